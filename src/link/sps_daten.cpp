/*
 * Decodes two controller words: the layout word 29 into a Regler_Layout, and the high byte of word
 * 215 into the start of the furnace's server window.
 */
#include "link/sps_daten.h"

namespace fx {

Regler_Layout layout_aus_typwort(std::int16_t wort29) {
    Regler_Layout l;
    const auto bits = static_cast<std::uint16_t>(wort29);
    // Bit 15 must be set, else the defaults stay; e.g. 0x9005 gives type 5 with the large program
    // area.
    if (bits & 0x8000u) {
        l.SPS_Typ = static_cast<std::int16_t>(bits & 0x0FFFu);
        l.Prog_Gross = (bits & 0x1000u) != 0;
    }
    if (l.Prog_Gross) {
        l.Ofen_Namenlaenge = 30;
        l.Lade_Adresse = 1088;
        l.Speicher_Basis = 900;
    }
    return l;
}

std::int16_t hmi_basis_aus_kennung(std::uint16_t wort215, int f) {
    switch (static_cast<char>(wort215 >> 8)) {
        case 'H':
        case 'P':
            return 3000;
        case 'I':
            // Each furnace gets its own window, e.g. f = 2 gives 5000.
            if (f < 0 || f >= Ofen_Anzahl) return 0;
            return static_cast<std::int16_t>(3000 + 1000 * f);
        case 'Q':
            return 4000;
        case 'R':
            return 5000;
        case 'S':
            return 6000;
        case 'T':
            return 7000;
        case 'U':
            return 8000;
        case 'V':
            return 9000;
        default:
            return 0;
    }
}

}  // namespace fx
