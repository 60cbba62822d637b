/*
 * Converts message-state records between MLD_Satz and their 62-byte form, and reads or writes them
 * through a RecordFile that is already open. Every failure becomes a Meldedatei_Fehler.
 */
#include "formats/meldungs_datei.h"

#include <algorithm>
#include <vector>

namespace fx {

// Fields sit at fixed offsets 0, 40, 41, 50 and 56, and 40 + 1 + 9 + 6 + 6 = 62, so every byte is
// written.
std::array<std::uint8_t, MLD_Satz::kLaenge> MLD_Satz::bytes() const {
    std::array<std::uint8_t, kLaenge> b{};
    std::copy(text.begin(), text.end(), b.begin());
    b[40] = aktiv;
    std::copy(frei.begin(), frei.end(), b.begin() + 41);
    std::copy(kommt.begin(), kommt.end(), b.begin() + 50);
    std::copy(geht.begin(), geht.end(), b.begin() + 56);
    return b;
}

// A shorter span is padded with zero bytes, and bytes past 62 are ignored.
MLD_Satz MLD_Satz::aus_bytes(std::span<const std::uint8_t> d) {
    std::array<std::uint8_t, kLaenge> b{};
    std::copy_n(d.begin(), std::min(d.size(), kLaenge), b.begin());
    MLD_Satz s;
    std::copy_n(b.begin(), kTextLaenge, s.text.begin());
    s.aktiv = b[40];
    std::copy_n(b.begin() + 41, 9, s.frei.begin());
    std::copy_n(b.begin() + 50, 6, s.kommt.begin());
    std::copy_n(b.begin() + 56, 6, s.geht.begin());
    return s;
}

MLD_Satz mld_lesen(const RecordFile& datei, int nr) {
    if (!datei.is_open()) throw Meldedatei_Fehler("message state file is not open");
    std::vector<std::uint8_t> b;
    // Record numbers below 1 are refused before any file access, and the exception text carries
    // the file's error.
    if (nr < 1 || !datei.read(static_cast<std::uint64_t>(nr), b))
        throw Meldedatei_Fehler("message state file: record " + std::to_string(nr) + " unreadable: " + datei.error());
    return MLD_Satz::aus_bytes(b);
}

void mld_schreiben(RecordFile& datei, int nr, const MLD_Satz& satz, bool sofort) {
    if (!datei.is_open()) throw Meldedatei_Fehler("message state file is not open");
    const auto b = satz.bytes();
    // With sofort, a write that succeeds but cannot be flushed still throws, so a normal return
    // means flush_to_disk also succeeded.
    if (nr < 1 || !datei.write(static_cast<std::uint64_t>(nr), std::span<const std::uint8_t>(b)) ||
        (sofort && !datei.flush_to_disk()))
        throw Meldedatei_Fehler("message state file: record " + std::to_string(nr) + " not written: " + datei.error());
}

}  // namespace fx
