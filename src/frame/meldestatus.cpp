#include "frame/meldestatus.h"

#include <exception>
#include <string_view>

#include "base/codecs.h"
#include "formats/meldungs_datei.h"

namespace fx {

namespace {

// Characters [von, von + anzahl) of a record's text field, control characters removed. Each name is cut
// from its own field first and cleaned afterwards: a control character in one name then cannot move the
// names behind it out of their fields.
std::string feld_text(const MLD_Satz& s, std::size_t von, std::size_t anzahl) {
    return Text_Bereinigt(std::string_view(s.text.data() + von, anzahl));
}

}  // namespace

std::vector<std::string> Meldezustaende_Laden(Globale_Daten& g, const RecordFile& datei) {
    std::vector<std::string> fehler;
    // An unreadable record is skipped (noted in the result) and the next one is read.
    auto lies = [&](int f, int nr, const auto& uebernehmen) {
        try {
            uebernehmen(mld_lesen(datei, mld_satznummer(f, nr)));
        } catch (const std::exception& e) {
            fehler.push_back("furnace " + std::to_string(f + 1) + ": " + e.what());
        }
    };
    for (int f = 0; f < kOefen; ++f) {
        const auto fi = static_cast<std::size_t>(f);
        const auto n = fi + 1;
        g.Meldebits_Alt[fi] = {0, 0, 0};
        for (int m = 1; m <= kMeldungen; ++m) {
            lies(f, m, [&](const MLD_Satz& s) {
                g.MLD_Text_SPS[n][static_cast<std::size_t>(m - 1)] = feld_text(s, 0, MLD_Satz::kTextLaenge);
                // Message m is bit (m - 1) % 16 of word (m - 1) / 16, as in the controller's message words.
                if (s.aktiv > 0) g.Meldebits_Alt[fi][static_cast<std::size_t>((m - 1) / 16)] |= 1 << ((m - 1) % 16);
            });
        }
        lies(f, kMLD_Satz_Spuren, [&](const MLD_Satz& s) {
            for (std::size_t t = 0; t < 4; ++t) g.Spur_Name[n][t] = feld_text(s, 8 * t, 8);
        });
        lies(f, kMLD_Satz_Zusatz, [&](const MLD_Satz& s) {
            for (std::size_t t = 0; t < 2; ++t) g.Spur_Zusatz[n][t] = feld_text(s, 16 * t, 16);
        });
    }
    return fehler;
}

}  // namespace fx
