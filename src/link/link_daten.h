// The controller data image together with the bookkeeping of the link: per socket the outstanding
// request (Modbus transaction, read range, telegram address), the decoder's error marker and the
// bytes of a reply that has not fully arrived; per furnace the words of the polling cycle. The reply
// processing and the supervision pass read and set some of these (status priority, read cycles), so
// they live here beside the image rather than inside the scheduler.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "link/sps_daten.h"

namespace fx {

inline constexpr int Socket_Anzahl = 9;
inline constexpr int Server_Socket = 8;

struct Link_Daten {
    SPS_Abbild SPS_Daten;
    HMI_Spiegel HMI_Daten;

    // Per socket 0..8.
    // (The start word of the outstanding Modbus read, Lese_Start, is a member of the global data model.)
    std::array<std::int16_t, Socket_Anzahl> Lese_Anzahl{};       // word count of the outstanding Modbus read
    std::array<std::int16_t, Socket_Anzahl> Telegramm_Lese_Adr;  // address of the last read telegram, -1 after a write
    std::array<std::int16_t, Socket_Anzahl> Telegramm_Lese_Anzahl{};  // its word count
    std::array<std::int16_t, Socket_Anzahl> Telegramm_Schreib_Adr;  // word of the last write telegram, -1 after a read
    std::array<bool, Socket_Anzahl> Telegramm_Offen{};              // a read telegram awaits its reply
    std::array<bool, Socket_Anzahl> Lesen_Gesendet{};               // the last Modbus request on this socket was a read
    std::array<std::uint16_t, Socket_Anzahl> Transaktion{};         // last Modbus transaction id sent
    std::array<std::uint16_t, Socket_Anzahl> Transaktion_Offen{};   // id of the request whose reply is awaited
    std::array<std::int16_t, Socket_Anzahl> Empfang_Fehler{};       // position marker of the last decoding failure
    std::array<std::vector<std::uint8_t>, Socket_Anzahl> Empfangs_Puffer;  // bytes of a partly arrived reply

    // Per furnace index 0..7.
    std::array<std::uint8_t, Ofen_Anzahl> Antwort_Wartezeit{};  // visits since the Modbus read was sent
    std::array<std::uint8_t, Ofen_Anzahl> Lese_Schritt{};
    std::array<std::int16_t, Ofen_Anzahl> Lese_Schritt_Max{};
    std::array<std::uint8_t, Ofen_Anzahl> Lese_Teilschritt{};
    std::array<std::uint8_t, Ofen_Anzahl> Lese_Zyklen{};        // completed read cycles, up to 10
    std::array<std::uint8_t, Ofen_Anzahl> Status_Vorrang{};     // visits left that read the mailbox block first
    std::array<std::int16_t, Ofen_Anzahl> Warte_Runden{};       // visits to skip after a failed connect
    std::array<std::int16_t, Ofen_Anzahl> Konfig_Abweichung{};  // identity mismatch code 0..8 of the supervision pass

    // Single words sent to the furnace's controller (SEND_BEF), counted; a read carries the count of its sending.
    std::array<std::uint32_t, Ofen_Anzahl> Befehle{};
    std::array<std::uint32_t, Ofen_Anzahl> Lese_Befehle{};  // the count when the outstanding Modbus read went out
    // Image words that still hold what the controller reported before the last single word sent to it: all are
    // set when a single word goes out, and a read sent after it clears the words it brings. A window that
    // offers a command by the controller's state waits for the state read after the command it sent.
    std::array<std::bitset<SPS_Wortanzahl>, Ofen_Anzahl> Vor_Befehl{};

    Link_Daten() {
        Telegramm_Lese_Adr.fill(-1);
        Telegramm_Schreib_Adr.fill(-1);
    }
};

}  // namespace fx
