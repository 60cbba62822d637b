// The message state file: one 62-byte record per furnace and message, kept open for the whole run.
//
// Record numbers (1-based), f = furnace index: f * 100 + m for message m = 1..48, f * 100 + 97 for the four
// track names (8 characters each), f * 100 + 98 for the two set-point names (16 characters each).
//
// Record layout (offsets in bytes):
//    0  text, 40 characters, blank padded (records 97/98: the names in characters 1..32)
//   40  active byte: 1 = came and not gone
//   41  9 bytes never changed by the program (written back as read)
//   50  come time: day, month, year - 2000, hour, minute, second
//   56  go time, same form
//
// A record beyond the end of the file reads as zero bytes. A failed access throws Meldedatei_Fehler.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "base/record_file.h"

namespace fx {

class Meldedatei_Fehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One record of the message state file.
struct MLD_Satz {
    static constexpr std::size_t kLaenge = 62;
    static constexpr std::size_t kTextLaenge = 40;

    std::array<char, kTextLaenge> text{};  // blank padded; records 97/98 hold names in characters 1..32
    std::uint8_t aktiv = 0;                // 1 = came and not gone
    std::array<std::uint8_t, 9> frei{};    // never changed: written back as read
    std::array<std::uint8_t, 6> kommt{};   // day, month, year - 2000, hour, minute, second
    std::array<std::uint8_t, 6> geht{};

    std::array<std::uint8_t, kLaenge> bytes() const;
    static MLD_Satz aus_bytes(std::span<const std::uint8_t> daten);
    std::string text_str() const { return std::string(text.data(), text.size()); }
};

inline constexpr int kMLD_Satz_Spuren = 97;
inline constexpr int kMLD_Satz_Zusatz = 98;
inline int mld_satznummer(int f, int nr) { return f * 100 + nr; }

// Reads record nr of the open file. Throws Meldedatei_Fehler when the file is not open or the record
// cannot be read.
MLD_Satz mld_lesen(const RecordFile& datei, int nr);

// Writes record nr and, when sofort, forces it to disk. Throws Meldedatei_Fehler on failure.
void mld_schreiben(RecordFile& datei, int nr, const MLD_Satz& satz, bool sofort);

}  // namespace fx
