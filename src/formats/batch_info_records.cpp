/*
 * Finds where the 16 information records of a batch go and builds them. info_run_position scans
 * the existing records for an earlier run of codes kCodeInfoErster onward, and info_records
 * numbers the new records consecutively from that position, so a caller writes them at the
 * returned record numbers.
 */
#include "formats/batch_info_records.h"

namespace fx {

std::uint64_t info_run_position(std::span<const Chargen_Satz> s) {
    const std::uint64_t n = s.size();
    // An earlier save left a run of 9001..9016; a lone 9001 (the controller's pair) is not such a run.
    std::uint64_t p = 0;
    // r is 1-based (s[r - 1] is record r); the bound keeps the run's last record within n, and p
    // != 0 stops at the first run found.
    for (std::uint64_t r = kCxdAlteFormDatenBeginn; r + kInfoSaetze - 1 <= n && p == 0; ++r) {
        bool lauf = true;
        for (int k = 0; k < kInfoSaetze && lauf; ++k) lauf = s[r - 1 + k].code == kCodeInfoErster + k;
        if (lauf) p = r;
    }
    if (p == 0) p = n + 1 < kCxdAlteFormDatenBeginn ? kCxdAlteFormDatenBeginn : n + 1;
    return p;
}

std::vector<Nummerierter_Satz> info_records(std::uint64_t position, std::string_view text) {
    std::vector<Nummerierter_Satz> neu;
    for (int k = 0; k < kInfoSaetze; ++k) {
        Chargen_Satz satz;
        satz.code = static_cast<std::int16_t>(kCodeInfoErster + k);
        // Record k carries characters 10k..10k+9 of the text.
        Info_Teil_Packen(satz, text.substr(static_cast<std::size_t>(k) * 10, 10));
        neu.push_back({position + static_cast<std::uint64_t>(k), satz});
    }
    return neu;
}

}  // namespace fx
