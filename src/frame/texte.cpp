/*
 * Turns the built-in UTF-8 text table into the model's CP-1252 texts and applies the chosen
 * language to the derived texts. Texte_Init fills Texte and Text_Laenge and seeds every furnace's
 * message texts; Sprachumschalt then reads those tables, so it relies on Init having run first.
 * Sprachumschalt writes back into the same Text_Tabellen and returns the menu captions.
 */
#include "frame/texte.h"

#include "base/codecs.h"
#include "base/utf8_cp1252.h"
#include "frame/ui_text.h"

namespace fx {

namespace {

// Frames a status word, e.g. "X" becomes "  ---X--- ", with two blanks in front and one behind.
std::string marke(const std::string& wort) { return "  ---" + wort + "--- "; }

}  // namespace

void Texte_Init(Text_Tabellen& t) {
    for (const Text_Zeile& zeile : Text_Tabelle()) {
        const auto n = static_cast<std::size_t>(zeile.nummer);
        t.Text_Laenge[n] = zeile.max_laenge;
        for (std::size_t l = 0; l < kSprachen; ++l) t.Texte[l][n] = utf8_zu_cp1252(zeile.text[l]);
    }
    for (auto& ofen : t.MLD_Text) {
        for (std::size_t l = 0; l < kSprachen; ++l) {
            // Message m of every furnace starts as text kText_Meldung_1 + m; with m = 0 that is
            // text 100.
            for (std::size_t m = 0; m < kMeldungen; ++m) ofen[l][m] = t.Texte[l][kText_Meldung_1 + m];
        }
    }
    t.Sprache = 0;
}

std::vector<Menue_Beschriftung> Sprachumschalt(Text_Tabellen& t) {
    // A Sprache outside the table falls back to index 0, so the row lookups below stay in range.
    const std::size_t l = Sprach_Index(t);
    const auto& texte = t.Texte[l];

    t.Befehl_Text[0] = texte[kText_Befehl_Ende];
    // k = 1 reads text 10 and k = 5 reads text 14.
    for (std::size_t k = 1; k <= 5; ++k) t.Befehl_Text[k] = texte[kText_Befehl_Rampe + k - 1];

    std::vector<Menue_Beschriftung> menue;
    menue.reserve(kMenue_Texte.size());
    for (const Menue_Text& m : kMenue_Texte) {
        menue.push_back({m.eintrag, texte[static_cast<std::size_t>(m.text_nr)]});
    }

    for (std::size_t f = 0; f < kOefen; ++f) {
        // Furnace index f goes to column f + 1, so column 0 of MLD_Text_SPS is never written here.
        for (std::size_t m = 0; m < kMeldungen; ++m) t.MLD_Text_SPS[f + 1][m] = Text_Bereinigen(t.MLD_Text[f][l][m]);
    }

    t.Marke_Ein = marke(texte[kText_Marke_Ein]);
    t.Marke_Halt = marke(texte[kText_Marke_Halt]);
    t.Marke_Aus = marke(texte[kText_Marke_Aus]);
    return menue;
}

}  // namespace fx
