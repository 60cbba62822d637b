/*
 * Checks the built-in text table and what Texte_Init makes of it: the per-language texts, the
 * maximum lengths and the per-furnace message texts. It then checks Sprachumschalt, which builds
 * the padded command names, the 22-character shown message texts, the on/halt/off markers and the
 * menu captions for the current language. Finally it checks the lookups Text_Nr, Sprach_Index and
 * ui_text, including their fallbacks for a language or number outside the table. Every test starts
 * from a freshly initialised table made by the fixture.
 */
#include "frame/texte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "frame/ui_text.h"

namespace {

using fx::kMeldungen;
using fx::kOefen;
using fx::kSprachen;
using fx::kTexte;

// Pads s with blanks to exactly n characters; a longer string is cut, so "Haltezeit lang" at 9
// becomes "Haltezeit".
std::string gepolstert(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

// Removes only trailing blanks; leading blanks stay, as the shown message texts require.
std::string ohne_rechte_blanks(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

class Texte : public ::testing::Test {
protected:
    void SetUp() override {
        // Sprache is set to a non-German value before initialising so the test can prove that
        // Texte_Init resets it to 0.
        t->Sprache = 4;  // Texte_Init starts in German whatever was there before
        fx::Texte_Init(*t);
    }
    std::unique_ptr<fx::Text_Tabellen> t = std::make_unique<fx::Text_Tabellen>();
};

// Each entry's nummer equals its index and its max_laenge becomes Text_Laenge. Text 98 is empty in
// every language, and text 77 exists only in German ("Russia"); every other text is filled in all
// kSprachen languages.
TEST_F(Texte, TableHoldsEveryNumberInEveryLanguageButTheUnusedOnes) {
    ASSERT_EQ(fx::Text_Tabelle().size(), 172u);
    EXPECT_EQ(t->Sprache, 0);
    for (std::size_t n = 0; n < kTexte; ++n) {
        EXPECT_EQ(fx::Text_Tabelle()[n].nummer, static_cast<int>(n));
        EXPECT_EQ(t->Text_Laenge[n], fx::Text_Tabelle()[n].max_laenge) << n;
        for (std::size_t l = 0; l < kSprachen; ++l) {
            const bool leer = n == 98 || (n == 77 && l > 0);
            EXPECT_EQ(t->Texte[l][n].empty(), leer) << "text " << n << " language " << l;
        }
    }
    EXPECT_EQ(t->Text_Laenge[98], 0);
    EXPECT_EQ(t->Texte[0][77], "Russia");
    EXPECT_EQ(t->Text_Laenge[0], 8);
    EXPECT_EQ(t->Text_Laenge[167], 11);
    EXPECT_EQ(t->Text_Laenge[168], 12);
    EXPECT_EQ(t->Text_Laenge[148], 40);
}

// Fixed texts, as CP-1252 bytes: the rows given in all six languages and German texts with umlauts and
// significant blanks.
TEST_F(Texte, FixedTextsStandAsWrittenInCp1252) {
    struct Zeile {
        int n;
        // In an aggregate initialiser, languages that are not listed are value-initialised to
        // nullptr, so rows given only in German or in two languages skip the rest.
        std::array<const char*, kSprachen> text;  // nullptr: not checked
    };
    // A hex escape such as \xFC would swallow the hex letters after it, so literals like "\xFC"
    // "berlappend" are split in two. The compiler joins them back into one string.
    const Zeile zeilen[] = {
        {0, {"Ofen", "furnace", "Four", "Horno", "forno", "Oven"}},
        {7, {"Connect", "search", "Recherche", "Buscar", "cercare", "Zoeken"}},
        {16, {"OK", "OK", "OK", "OK", "ok", "OK"}},
        {56, {"Aus", "off", "Off", "off", "off", "uit"}},
        {57, {"Halt", "stopped", "Pause", "Parada", "Stop", "Stop"}},
        {58, {"Ein", "on", "On", "on", "on", "in"}},
        {71, {"Deutsch", "german", "Allemand", "Alem\xE1n", "tedesco", "Duits"}},
        {72, {"Englisch", "English", "Anglais", "Ingl\xE9s", "inglese", "Engels"}},
        {73,
         {"Franz\xF6sisch", "French",
          "Fran\xE7"
          "ais",
          "Franc\xE9s", "francese", "Frans"}},
        {74, {"Spanisch", "Spanish", "Espagnol", "Espa\xF1ol", "spagnolo", "Spaans"}},
        {75, {"Italienisch", "Italian", "Italien", "Italiano", "Italiano", "Italiaans"}},
        {76, {"Niederl\xE4ndisch", "Dutch", "Hollandais", "Neerland\xE9s", "olandese", "Nederlands"}},
        {100, {"Automatik", "automatic", "Automatique", "Autom\xE1tico", "automatico", "Automatisch"}},
        {103,
         {"Bimetall ausgel\xF6st", " bimetal switch fault", "Erreur interrupteur \xE0 bilame",
          "Error interrup.bimet\xE1lico", "errore interruttore bimetallico", "Fout bimetaalschakelaar"}},
        {119,
         {"K\xFChlwasser pr\xFC"
          "fen",
          "check cooling water", "check cooling water", "check cooling water", "check cooling water",
          "check cooling water"}},
        {156, {"Info Charge", "info batch", "Infos lot", "Info.carga", "Info lotto", "Info Charge"}},
        {157,
         {"Proportionalbeiwert", "proportional coefficient", "Fact.correct.proport.", "Coeficiente proporcional",
          "coefficiente proporzionale", "Proportionele bijwaarde"}},
        {161, {"Kammer    ", "chamber   ", "chamber   ", "chamber   ", "chamber   ", "chamber   "}},
        {163, {"K\xFChlung   ", "cooling   ", "cooling   ", "cooling   ", "cooling   ", "cooling   "}},
        {34, {"untereinander", "underneath each other"}},
        {20, {"Datei", "file"}},
        {39, {"Ende", "end"}},
        {166, {"Zuluft    ", "air in    "}},
        {167, {"Abluft     ", "air out    "}},
        {26, {"Men\xFC"}},
        {33,
         {"\xFC"
          "berlappend"}},
        {60,
         {"\xD6"
          "ffnen"}},
        {90, {"Auswahl Progamme"}},
        {92, {"wirklich gel\xF6scht werden"}},
        {93,
         {"\xDC"
          "bertrage"}},
        {117, {"Drehzahl Kammerk\xFChlung"}},
        {148, {"Das Programm ist f\xFCr diesen Ofen ung\xFCltig!"}},
        {162, {"Vorw\xE4rm   "}},
        {168, {"Umluft    "}},
        {170, {"Aufgabe "}},
    };
    for (const auto& z : zeilen) {
        for (std::size_t l = 0; l < kSprachen; ++l) {
            if (z.text[l] == nullptr) continue;
            EXPECT_EQ(t->Texte[l][static_cast<std::size_t>(z.n)], z.text[l]) << "text " << z.n << " language " << l;
        }
    }
}

// The source table holds UTF-8, while Texte holds one byte per character. A text longer than its
// maximum length is allowed only for the listed (number, language) pairs, and those are kept whole
// rather than cut.
TEST_F(Texte, EveryTextConvertsWithoutLossAndFitsItsMaximum) {
    // Built-in texts that are longer than their maximum length, kept whole as they are.
    const std::set<std::pair<int, int>> laenger = {{7, 2},   {34, 1},  {103, 4}, {148, 0}, {157, 1},
                                                   {157, 2}, {157, 3}, {157, 4}, {157, 5}};
    for (std::size_t n = 0; n < kTexte; ++n) {
        for (std::size_t l = 0; l < kSprachen; ++l) {
            const std::string_view quelle = fx::Text_Tabelle()[n].text[l];
            const std::string& text = t->Texte[l][n];
            // One byte per character: no character lost to '?' and none split into several bytes.
            const auto zeichen = std::count_if(quelle.begin(), quelle.end(),
                                               [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
            EXPECT_EQ(static_cast<std::ptrdiff_t>(text.size()), zeichen) << "text " << n << " language " << l;
            // An equal count of '?' shows that no character was replaced on conversion.
            EXPECT_EQ(std::count(text.begin(), text.end(), '?'), std::count(quelle.begin(), quelle.end(), '?'))
                << "text " << n << " language " << l;
            EXPECT_TRUE(
                std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }));
            const bool darf_laenger = laenger.count({static_cast<int>(n), static_cast<int>(l)}) > 0;
            // Text_Laenge is a limit that is checked here, not one that is enforced: a text may
            // exceed it only when it is in the listed set.
            EXPECT_EQ(text.size() > t->Text_Laenge[n], darf_laenger) << "text " << n << " language " << l;
        }
    }
}

// Texts 161 to 171 are given in English for every non-German language, while German has its own
// text for each.
TEST_F(Texte, PlantPartLabelsRepeatTheEnglishText) {
    for (std::size_t n = 161; n <= 171; ++n) {
        for (std::size_t l = 2; l < kSprachen; ++l) EXPECT_EQ(t->Texte[l][n], t->Texte[1][n]) << n;
        EXPECT_NE(t->Texte[0][n], t->Texte[1][n]) << n;
    }
}

// Message m of every furnace starts as text 100 + m. For example, message 8 is text 108, and
// message 20 is text 120, the placeholder "Meldung 21".
TEST_F(Texte, EveryFurnaceStartsWithTheDefaultMessageTexts) {
    for (std::size_t f = 0; f < kOefen; ++f) {
        for (std::size_t l = 0; l < kSprachen; ++l) {
            for (std::size_t m = 0; m < kMeldungen; ++m) {
                ASSERT_EQ(t->MLD_Text[f][l][m], t->Texte[l][100 + m]) << f << " " << l << " " << m;
            }
        }
    }
    EXPECT_EQ(t->MLD_Text[7][0][8], "Endschalter eingeschwenkt");
    EXPECT_EQ(t->MLD_Text[3][0][31], "Fehler USB-Stick");
    EXPECT_EQ(t->MLD_Text[3][0][20], "Meldung 21");
    EXPECT_EQ(t->MLD_Text[0][0][47], "Meldung 48");
}

// What the language switch must produce in each language; the German and English rows are fixed by the
// program's texts.
struct Sprachfall {
    std::uint8_t sprache;
    const char* datei;        // caption of the file menu
    const char* befehl_ende;  // Befehl_Text(0), 9 characters
    // The markers come from texts 58, 57 and 56, with two leading blanks and one trailing blank,
    // as in "  ---Ein--- ".
    const char* marke_ein;
    const char* marke_halt;
    const char* marke_aus;
};

// Inherits the Texte fixture, so each language case starts from a fresh Texte_Init.
class Sprachumschalt : public Texte, public ::testing::WithParamInterface<Sprachfall> {};

TEST_P(Sprachumschalt, AppliesTheLanguageToCommandsMenusMessagesAndMarkers) {
    const Sprachfall& fall = GetParam();
    const std::size_t l = fall.sprache;
    // Entry 6 is not one the switch fills, but the switch still pads it to 9 characters.
    t->Befehl_Text[6] = "Sonder";
    for (std::size_t m = 0; m < kMeldungen; ++m) {
        // Column 0 of MLD_Text_SPS is only padded, never replaced. Columns 1 to kOefen are
        // furnaces 0 to kOefen-1 and get the texts of the current language.
        t->MLD_Text_SPS[0][m] = "Vorgabe";
        for (std::size_t n = 1; n <= kOefen; ++n) t->MLD_Text_SPS[n][m] = "aus der Meldedatei";
    }
    t->Sprache = fall.sprache;
    const auto menue = fx::Sprachumschalt(*t);
    const auto& texte = t->Texte[l];

    EXPECT_EQ(t->Befehl_Text[0], fall.befehl_ende);
    for (std::size_t k = 0; k <= 5; ++k) {
        // Command 0 comes from text 39 and commands 1 to 5 from texts 10 to 14, each padded or cut
        // to 9 characters. For example, German "Ende" becomes "Ende     ".
        EXPECT_EQ(t->Befehl_Text[k], gepolstert(texte[k == 0 ? 39 : 9 + k], 9)) << k;
    }
    EXPECT_EQ(t->Befehl_Text[6], "Sonder   ");

    // The menu list mirrors kMenue_Texte in order; each entry's caption is the text at its text_nr
    // in the current language.
    ASSERT_EQ(menue.size(), fx::kMenue_Texte.size());
    EXPECT_EQ(menue[0].eintrag, "mnuDatei");
    EXPECT_EQ(menue[0].text, fall.datei);
    for (std::size_t i = 0; i < menue.size(); ++i) {
        EXPECT_EQ(menue[i].eintrag, fx::kMenue_Texte[i].eintrag);
        EXPECT_EQ(menue[i].text, texte[static_cast<std::size_t>(fx::kMenue_Texte[i].text_nr)]);
    }

    for (std::size_t m = 0; m < kMeldungen; ++m) {
        EXPECT_EQ(t->MLD_Text_SPS[0][m], gepolstert("Vorgabe", 22)) << "column 0 is not the switch's";
        // The shown message text is the language text with its trailing blanks removed, then
        // padded to 22 characters.
        const std::string erwartet = gepolstert(ohne_rechte_blanks(texte[100 + m]), 22);
        for (std::size_t n = 1; n <= kOefen; ++n) EXPECT_EQ(t->MLD_Text_SPS[n][m], erwartet) << n << " " << m;
    }

    EXPECT_EQ(t->Marke_Ein, fall.marke_ein);
    EXPECT_EQ(t->Marke_Halt, fall.marke_halt);
    EXPECT_EQ(t->Marke_Aus, fall.marke_aus);
    EXPECT_EQ(t->Sprache, fall.sprache);

    // Applying the same language again changes nothing.
    const auto vorher = std::make_unique<fx::Text_Tabellen>(*t);
    EXPECT_EQ(fx::Sprachumschalt(*t).size(), menue.size());
    EXPECT_EQ(t->Befehl_Text, vorher->Befehl_Text);
    EXPECT_EQ(t->MLD_Text_SPS, vorher->MLD_Text_SPS);
    EXPECT_EQ(t->MLD_Text, vorher->MLD_Text);
    EXPECT_EQ(t->Marke_Ein, vorher->Marke_Ein);
    EXPECT_EQ(t->Marke_Halt, vorher->Marke_Halt);
    EXPECT_EQ(t->Marke_Aus, vorher->Marke_Aus);
}

INSTANTIATE_TEST_SUITE_P(
    AlleSprachen, Sprachumschalt,
    ::testing::Values(Sprachfall{0, "Datei", "Ende     ", "  ---Ein--- ", "  ---Halt--- ", "  ---Aus--- "},
                      Sprachfall{1, "file", "end      ", "  ---on--- ", "  ---stopped--- ", "  ---off--- "},
                      Sprachfall{2, "Fichier", "Fin      ", "  ---On--- ", "  ---Pause--- ", "  ---Off--- "},
                      Sprachfall{3, "Archivo", "Fin      ", "  ---on--- ", "  ---Parada--- ", "  ---off--- "},
                      Sprachfall{4, "file", "fine     ", "  ---on--- ", "  ---Stop--- ", "  ---off--- "},
                      Sprachfall{5, "Bestand", "Einde    ", "  ---in--- ", "  ---Stop--- ", "  ---uit--- "}),
    [](const ::testing::TestParamInfo<Sprachfall>& info) {
        // kSprachKuerzel gives each instantiated case its readable name.
        return std::string(fx::kSprachKuerzel[info.param.sprache]);
    });

// With the fixture's German setting, the switch returns these 19 entries in this order.
TEST_F(Texte, MenuCaptionsAreTheMainWindowEntriesInGerman) {
    struct Eintrag {
        const char* name;
        const char* text;
    };
    const Eintrag erwartet[] = {
        {"mnuDatei", "Datei"},
        {"mnuOeffnen", "Programme"},
        {"mnuPrintForm", "Seite Drucken"},
        {"mnuSchliessen", "Schliessen"},
        {"mnuBeenden", "Beenden"},
        {"mnuAnsicht", "Bearbeiten"},
        {"mnuform(1)", "Men\xFC"},
        {"mnuform(2)", "Temperaturkurve"},
        {"mnuform(3)", "Logdaten"},
        {"mnuform(6)", "Kopieren"},
        {"mnuform(7)", "Einf\xFCgen"},
        {"mnuEinstellungen", "Einstellungen"},
        {"mnuRegler", "Regelparameter"},
        {"mnuChargendaten", "Chargendaten"},
        {"mnuUeberlappend",
         "\xFC"
         "berlappend"},
        {"mnuUntereinander", "untereinander"},
        {"mnuNebeneinander", "nebeneinander"},
        {"mnuExtras", "Extras"},
        {"mnuFenster", "Fenster"},
    };
    const auto menue = fx::Sprachumschalt(*t);
    ASSERT_EQ(menue.size(), std::size(erwartet));
    for (std::size_t i = 0; i < menue.size(); ++i) {
        EXPECT_EQ(menue[i].eintrag, erwartet[i].name) << i;
        EXPECT_EQ(menue[i].text, erwartet[i].text) << i;
    }
}

TEST_F(Texte, SwitchCleansAndCutsMessageTexts) {
    // A control character in a message text is removed in place (the text keeps its length) and the
    // shown text closes up; a text longer than 22 characters stays whole and is shown cut.
    t->MLD_Text[2][1][5] = "A\tB\x01 C  ";
    t->MLD_Text[2][0][5] = "X\tY";
    t->Sprache = 1;
    fx::Sprachumschalt(*t);
    EXPECT_EQ(t->MLD_Text[2][1][5], "AB C    ");
    EXPECT_EQ(t->MLD_Text_SPS[3][5], gepolstert("AB C", 22));
    EXPECT_EQ(t->MLD_Text[2][0][5], "X\tY") << "other languages are not touched";
    // Message 3 is English text 103, whose leading blank survives; only trailing blanks are
    // dropped before padding to 22.
    EXPECT_EQ(t->MLD_Text_SPS[1][3], " bimetal switch fault ") << "leading blanks stay";

    t->Sprache = 0;
    fx::Sprachumschalt(*t);
    EXPECT_EQ(t->MLD_Text[0][0][8], "Endschalter eingeschwenkt");
    // The 25-character message stays whole in MLD_Text but is cut to 22 characters in the shown
    // copy.
    EXPECT_EQ(t->MLD_Text_SPS[1][8], "Endschalter eingeschwe");
    // The German switch cleans the German text it had left alone before; "X\tY" keeps its length
    // of 3 as "XY ".
    EXPECT_EQ(t->MLD_Text[2][0][5], "XY ");
    EXPECT_EQ(t->MLD_Text_SPS[3][5], gepolstert("XY", 22));
}

TEST_F(Texte, SwitchCutsLongCommandNamesAndSurvivesABadLanguage) {
    t->Texte[0][11] = "Haltezeit lang";
    // Language 9 is outside the table, so every result here is the German one.
    t->Sprache = 9;  // never stored by the loaders; must not read past the table
    fx::Sprachumschalt(*t);
    EXPECT_EQ(t->Befehl_Text[0], "Ende     ");
    // Command 2 is text 11, cut to 9 characters.
    EXPECT_EQ(t->Befehl_Text[2], "Haltezeit");
    EXPECT_EQ(t->Marke_Halt, "  ---Halt--- ");
}

}  // namespace

namespace {

// The one text lookup: the current language, German for a language outside the table, "" for a number
// outside it; the frame's lookup with its built-in captions falls back only where the table has nothing.
TEST_F(Texte, LookupByNumberInTheCurrentLanguageStaysInsideTheTable) {
    struct Fall {
        std::uint8_t sprache;
        int nr;
        std::string text;
    };
    t->Texte[0][62] = "Abbruch";
    t->Texte[1][62] = "Cancel";
    t->Texte[5][62] = "Annuleren";
    // Languages 6 and 255 fall back to German, and numbers -1 and kTexte give an empty string.
    // Sprach_Index reports the index actually used.
    const Fall faelle[] = {
        {0, 62, "Abbruch"}, {1, 62, "Cancel"}, {5, 62, "Annuleren"}, {6, 62, "Abbruch"}, {255, 62, "Abbruch"},
        {1, -1, ""},        {1, kTexte, ""},
    };
    for (const Fall& f : faelle) {
        t->Sprache = f.sprache;
        EXPECT_EQ(fx::Text_Nr(*t, f.nr), f.text) << int{f.sprache} << " " << f.nr;
        EXPECT_EQ(fx::Sprach_Index(*t), f.sprache < kSprachen ? f.sprache : 0u) << int{f.sprache};
    }

    auto g = std::make_unique<fx::Globale_Daten>();
    // Globale_Daten is initialised with the same Texte_Init, so ui_text reads the same table.
    fx::Texte_Init(*g);
    g->Sprache = 1;
    g->Texte[1][62].clear();
    // An empty table entry makes ui_text use its built-in caption; a filled entry wins over that
    // caption.
    EXPECT_EQ(fx::ui_text(*g, 62), "Abbruch");  // the table has nothing: the built-in caption
    g->Texte[1][62] = "Cancel";
    EXPECT_EQ(fx::ui_text(*g, 62), "Cancel");
    g->Sprache = 9;
    EXPECT_EQ(fx::ui_text(*g, 62), "Abbruch");
}

}  // namespace
