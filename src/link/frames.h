// Request frames of the two controller protocols: Modbus/TCP (read holding registers, write
// multiple registers, unit 1) and the telegram protocol of the operator-panel servers (ESC "R" read,
// ESC "W" write). All multi-byte fields go high byte first; words go out as their 16-bit two's
// complement. The Modbus transaction identifier is chosen by the caller (one counter per socket),
// so that a reply can be matched to the request it answers.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace fx {

using Bytes = std::vector<std::uint8_t>;

// Largest block a single Modbus write may carry: the length field's high byte is always 0,
// so 2n + 7 must fit into one byte.
inline constexpr int Modbus_Max_Schreibworte = 124;

// 12 bytes: read n words from start.
Bytes modbus_lesen(std::uint16_t transaktion, int start, int anzahl);
// 13 + 2n bytes: write the given words from start. Throws std::invalid_argument for n outside 1..124.
Bytes modbus_schreiben(std::uint16_t transaktion, int start, std::span<const std::int16_t> worte);
// 15 bytes: write one word.
Bytes modbus_befehl(std::uint16_t transaktion, int wort, std::int16_t wert);

// 14 bytes: read telegram for n words at a server (or own-connection) address.
Bytes hmi_lesen(int adresse, int anzahl);
// 14 + 2n bytes: write telegram of the given words at an address.
Bytes hmi_schreiben(int adresse, std::span<const std::int16_t> worte);
// 16 bytes: write telegram of one word.
Bytes hmi_befehl(int adresse, std::int16_t wert);

}  // namespace fx
