/*
 * Fills the model's message names, message texts, track labels and default channel words according
 * to each furnace's kind, then lets two optional plant files override them. Meldetexte_Laden reads
 * Ofen_Art, Ofen_Serie, MLD_Text_SPS and the language texts, so these must be set before it runs.
 * Reglernamen_Laden finds each section's furnace by its serial number. Parsing is done by
 * Textersatz_Datei and Reglernamen_Datei; the apply functions only place their results.
 */
#include "frame/meldetexte.h"

#include <filesystem>
#include <string>
#include <string_view>

#include "base/codecs.h"
#include "base/record_file.h"
#include "frame/textdateien.h"
#include "frame/ui_text.h"

namespace fx {

namespace {

bool datei_lesen(const std::string& pfad, std::string& inhalt) {
    std::error_code ec;
    // A missing path, an empty path or one that is not a regular file counts as no file, so the
    // defaults stay.
    if (pfad.empty() || !std::filesystem::is_regular_file(pfad, ec)) return false;
    return read_whole_file(pfad, inhalt);
}

void standardspuren(Globale_Daten& g, std::size_t n) {
    for (std::size_t t = 0; t < 4; ++t) g.Spur_Name[n][t] = "Spur " + std::to_string(t + 1);
    g.Spur_Zusatz[n][0] = "";
    g.Spur_Zusatz[n][1] = "";
}

// The default channel words of a kind-0 controller; one special furnace has three more channels.
void kanaele_art0(Globale_Daten& g, std::size_t n) {
    struct Paar {
        std::uint16_t code;
        std::uint16_t adresse;
    };
    static constexpr Paar kErste[4] = {{0x010A, 42}, {0x010B, 43}, {0x070C, 49}, {0x000D, 36}};
    for (std::size_t k = 0; k < 4; ++k) {
        g.Kanal_Code[n][k] = static_cast<std::int16_t>(kErste[k].code);
        g.Kanal_Adresse[n][k] = static_cast<std::int16_t>(kErste[k].adresse);
    }
    g.Kanal_Code[n][4] = 0x250F;
    // Only the furnace with this serial number gets channels 5 to 7 set here; every other furnace
    // gets channel 5 and keeps whatever the model holds for channels 6 and 7.
    if (g.Ofen_Serie[n - 1] == "0708-001-QLR") {
        g.Kanal_Adresse[n][4] = 84;
        g.Kanal_Code[n][5] = 0x060E;
        g.Kanal_Adresse[n][5] = 85;
        g.Kanal_Code[n][6] = 0x2809;
        g.Kanal_Adresse[n][6] = 0x2056;
    } else {
        g.Kanal_Adresse[n][4] = 63;
    }
}

}  // namespace

void Meldetexte_Laden(Globale_Daten& g) {
    const std::size_t sprache = Sprach_Index(g);
    // The first 32 names are copied from the first furnace's message texts in the current
    // language; the rest are numbered from 1, e.g. index 32 becomes Alarm33.
    for (std::size_t m = 0; m < 32; ++m) g.MLD_Name[m] = g.MLD_Text[0][sprache][m];
    for (std::size_t m = 32; m < kMeldungen; ++m) g.MLD_Name[m] = "Alarm" + std::to_string(m + 1);

    for (std::size_t n = 1; n <= kOefen; ++n) {
        const std::size_t f = n - 1;
        const std::int16_t art = g.Ofen_Art[n];
        // A negative kind has 48 messages, and every language gets the texts the controller
        // reported (MLD_Text_SPS). A kind above 2 matches no branch and keeps all its values.
        if (art < 0) {
            g.MLD_Anzahl[n] = 48;
            for (std::size_t l = 0; l < kSprachen; ++l) {
                for (std::size_t m = 0; m < kMeldungen; ++m) g.MLD_Text[f][l][m] = g.MLD_Text_SPS[n][m].str();
            }
        } else if (art == 0) {
            g.MLD_Anzahl[n] = 32;
            standardspuren(g, n);
            kanaele_art0(g, n);
        } else if (art == 1 || art == 2) {
            g.MLD_Anzahl[n] = 32;
            if (art == 1) {
                g.Spur_Name[n][0] = Text_Bereinigt(g.Texte[sprache][167]);
                g.Spur_Name[n][1] = "Akt.K\xFChlen";
                g.Spur_Name[n][2] = "Spur 3";
                g.Spur_Name[n][3] = "Spur 4";
                g.Spur_Zusatz[n][0] = Text_Bereinigt(g.Texte[sprache][166]) + " [m\xB3/h]";
                g.Spur_Zusatz[n][1] = "";
            } else {
                standardspuren(g, n);
            }
            for (std::size_t l = 0; l < kSprachen; ++l) {
                for (std::size_t m = 0; m < 32; ++m) g.MLD_Text[f][l][m] = g.MLD_Name[m];
            }
        }
    }

    std::string inhalt;
    // The override file is applied last, so its texts win over the kind defaults set above.
    if (datei_lesen(g.Meldetext_Datei, inhalt)) Textersatz_Anwenden(g, inhalt);
}

void Textersatz_Anwenden(Globale_Daten& g, std::string_view inhalt) {
    for (const Textersatz& t : Textersatz_Datei(inhalt)) {
        const auto l = static_cast<std::size_t>(t.sprache);
        const auto nr = static_cast<std::size_t>(t.textnummer - 1);
        // Each text is first cut to the length allowed for its number and then cleaned. Numbers
        // 101 to 132 are the 32 message texts, e.g. number 105 is message index 4.
        const std::string text = Text_Bereinigt(std::string_view(t.text).substr(0, g.Text_Laenge[nr]));
        const bool meldung = t.textnummer >= 101 && t.textnummer <= 132;
        if (meldung) {
            const auto m = static_cast<std::size_t>(t.textnummer - 101);
            // Furnace 0 sets a message text for every furnace and in the general text table; any
            // other furnace number sets it for that furnace only.
            if (t.ofen == 0) {
                for (std::size_t f = 0; f < kOefen; ++f) g.MLD_Text[f][l][m] = text;
                g.Texte[l][nr] = text;
            } else {
                g.MLD_Text[static_cast<std::size_t>(t.ofen - 1)][l][m] = text;
            }
        } else {
            g.Texte[l][nr] = text;
        }
    }
}

void Reglernamen_Laden(Globale_Daten& g) {
    for (std::size_t f = 0; f < kOefen; ++f)
        g.Regler_Einheit[f][0] =
            "\xB0"
            "C";
    std::string inhalt;
    if (datei_lesen(g.Funktion_Datei, inhalt)) Reglernamen_Anwenden(g, inhalt);
}

void Reglernamen_Anwenden(Globale_Daten& g, std::string_view inhalt) {
    for (const Reglerabschnitt& a : Reglernamen_Datei(inhalt)) {
        std::size_t f = 0;
        while (f < kOefen && !(g.Ofen_Serie[f] == a.serie)) ++f;
        if (f == kOefen) continue;  // no furnace has this serial number
        for (std::size_t n = 0; n < 6; ++n) {
            if (!a.namen[n]) continue;
            // Regler_Anzahl ends as the highest named position, e.g. names at positions 1 and 3
            // give 3 while position 2 keeps its old name.
            g.Regler_Anzahl[f] = static_cast<std::int16_t>(n + 1);
            g.Regler_Name[f][n] = *a.namen[n];
        }
        for (std::size_t n = 0; n < 6; ++n) {
            if (a.einheiten[n]) g.Regler_Einheit[f][n] = *a.einheiten[n];
        }
    }
}

}  // namespace fx
