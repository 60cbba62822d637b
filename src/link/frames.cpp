/*
 * Builds the request frames of both protocols byte by byte. A Modbus frame is its header
 * (transaction, protocol 0, length of what follows) and then its PDU; a telegram is the 14-byte
 * head and then any words. Every 16-bit field and word goes through put16, and the single-word
 * commands reuse the block writers with a one-element array.
 */
#include "link/frames.h"

#include <stdexcept>

namespace fx {
namespace {

// Only the low 16 bits are kept, so a negative word goes out as two's complement: -2 becomes
// 0xFFFE, sent as FF FE.
void put16(Bytes& b, int v) {
    const auto u = static_cast<std::uint16_t>(v);
    b.push_back(static_cast<std::uint8_t>(u >> 8));
    b.push_back(static_cast<std::uint8_t>(u & 0xFF));
}

// 14-byte head: 'B', 0, two zero words, then at bytes 6..7 laenge, the bytes after byte 7 (ESC,
// command, address, count and any words), so a read passes 6.
void telegramm_kopf(Bytes& b, int laenge, std::uint8_t befehl, int adresse, int anzahl) {
    b.push_back('B');
    b.push_back(0);
    put16(b, 0);
    put16(b, 0);
    put16(b, laenge);
    b.push_back(0x1B);
    b.push_back(befehl);
    put16(b, adresse);
    put16(b, anzahl);
}

}  // namespace

Bytes modbus_lesen(std::uint16_t transaktion, int start, int anzahl) {
    Bytes b;
    b.reserve(12);
    put16(b, transaktion);
    put16(b, 0);
    // Length 6 counts unit, function, start and count.
    put16(b, 6);
    b.push_back(1);
    b.push_back(3);
    put16(b, start);
    put16(b, anzahl);
    return b;
}

Bytes modbus_schreiben(std::uint16_t transaktion, int start, std::span<const std::int16_t> worte) {
    const int n = static_cast<int>(worte.size());
    if (n < 1 || n > Modbus_Max_Schreibworte) throw std::invalid_argument("Modbus write of more than 124 words");
    Bytes b;
    b.reserve(13 + 2 * worte.size());
    put16(b, transaktion);
    put16(b, 0);
    // 2n + 7 counts unit, function, start, count, the byte count and 2n data bytes; n = 124 gives
    // 255, the most one byte holds.
    put16(b, 2 * n + 7);
    b.push_back(1);
    b.push_back(16);
    put16(b, start);
    put16(b, n);
    b.push_back(static_cast<std::uint8_t>(2 * n));
    for (std::int16_t w : worte) put16(b, w);
    return b;
}

Bytes modbus_befehl(std::uint16_t transaktion, int wort, std::int16_t wert) {
    const std::int16_t w[1] = {wert};
    return modbus_schreiben(transaktion, wort, w);
}

Bytes hmi_lesen(int adresse, int anzahl) {
    Bytes b;
    b.reserve(14);
    telegramm_kopf(b, 6, 'R', adresse, anzahl);
    return b;
}

Bytes hmi_schreiben(int adresse, std::span<const std::int16_t> worte) {
    const int n = static_cast<int>(worte.size());
    Bytes b;
    b.reserve(14 + 2 * worte.size());
    telegramm_kopf(b, 2 * n + 6, 'W', adresse, n);
    for (std::int16_t w : worte) put16(b, w);
    return b;
}

Bytes hmi_befehl(int adresse, std::int16_t wert) {
    const std::int16_t w[1] = {wert};
    return hmi_schreiben(adresse, w);
}

}  // namespace fx
