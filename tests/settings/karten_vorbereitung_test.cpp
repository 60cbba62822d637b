#include "settings/karten_vorbereitung.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "frame/texte.h"

namespace {

TEST(KartenVorbereitung, LimitsAreTenthsRoundedToEvenAndClamped) {
    struct Fall {
        const char* text;
        int min, max;
        std::size_t breite;
        int wert;
        const char* anzeige;
    };
    const std::vector<Fall> faelle = {
        // In a box wide enough, the value with its leading blank.
        {"4000", fx::kMaxTempMin, fx::kMaxTempMax, 6, 30000, " 3000"},
        {"20", fx::kMaxTempMin, fx::kMaxTempMax, 6, 3000, " 300"},
        {"123.25", fx::kMaxTempMin, fx::kMaxTempMax, 6, 3000, " 300"},
        {"123.25", fx::kTuerMin, fx::kTuerMax, 6, 1232, " 123.2"},
        {"123.35", fx::kTuerMin, fx::kTuerMax, 6, 1234, " 123.4"},
        {"99999", fx::kSteigungMin, fx::kSteigungMax, 6, 32000, " 3200"},
        {"99999999999999999999999", fx::kTuerMin, fx::kTuerMax, 6, 5000, " 500"},
        {"abc", fx::kTuerMin, fx::kTuerMax, 6, 500, " 50"},
        {"  250.5 Grad", fx::kTuerMin, fx::kTuerMax, 6, 2505, " 250.5"},
        {"-7", fx::kTuerMin, fx::kTuerMax, 6, 500, " 50"},
        // The window's five-character boxes: the blank goes first, then the tenths; never a cut " 123.".
        {"123.25", fx::kTuerMin, fx::kTuerMax, 5, 1232, "123.2"},
        {"499.9", fx::kTuerMin, fx::kTuerMax, 5, 4999, "499.9"},
        {"1234.5", fx::kMaxTempMin, fx::kMaxTempMax, 5, 12345, " 1234"},
        {"1235.5", fx::kMaxTempMin, fx::kMaxTempMax, 5, 12355, " 1236"},
        {"3199.5", fx::kSteigungMin, fx::kSteigungMax, 5, 31995, " 3200"},
        {"1200", fx::kMaxTempMin, fx::kMaxTempMax, 5, 12000, " 1200"},
        // The number is read as the program number box reads it: exponents (E or D), blanks inside,
        // &H and &O; an exponent without digits ends the number.
        {"1e3", fx::kSteigungMin, fx::kSteigungMax, 5, 10000, " 1000"},
        {"1E3", fx::kSteigungMin, fx::kSteigungMax, 5, 10000, " 1000"},
        {"1.5e2", fx::kTuerMin, fx::kTuerMax, 5, 1500, " 150"},
        {"2D2", fx::kTuerMin, fx::kTuerMax, 5, 2000, " 200"},
        {"25e-1", fx::kSteigungMin, fx::kSteigungMax, 5, 1000, " 100"},
        {"1E300", fx::kTuerMin, fx::kTuerMax, 5, 5000, " 500"},
        {"1 2 3", fx::kTuerMin, fx::kTuerMax, 5, 1230, " 123"},
        {"&H64", fx::kTuerMin, fx::kTuerMax, 5, 1000, " 100"},
        {"2e", fx::kSteigungMin, fx::kSteigungMax, 5, 1000, " 100"},
        {"150e1x", fx::kMaxTempMin, fx::kMaxTempMax, 5, 15000, " 1500"},
    };
    for (const auto& f : faelle) {
        const fx::Karten_Grenze k = fx::Karten_Grenzwert(f.text, f.min, f.max, f.breite);
        EXPECT_EQ(k.wert, f.wert) << f.text << " in " << f.breite;
        EXPECT_EQ(k.anzeige, f.anzeige) << f.text << " in " << f.breite;
    }
}

TEST(KartenVorbereitung, LimitTextKeepsItsSignAndNeverExceedsItsWidth) {
    struct Fall {
        int zehntel;
        std::size_t breite;
        const char* anzeige;
    };
    for (const Fall& f : std::vector<Fall>{{-5, 5, "-0.5"},
                                           {-12345, 5, "-1234"},
                                           {-1230, 5, "-123"},
                                           {0, 5, " 0"},
                                           {12345, 7, " 1234.5"},
                                           {12345, 6, "1234.5"},
                                           {32767, 5, " 3277"}}) {
        EXPECT_EQ(fx::Grenze_Anzeige(static_cast<std::int16_t>(f.zehntel), f.breite), f.anzeige) << f.zehntel;
    }
}

// Every value a limit can hold, shown in its five-character box: the text fits, and read back it gives the
// value again, or (where the box has no room for the tenths) the nearest whole degree.
TEST(KartenVorbereitung, EveryLimitFitsItsBoxAndReadsBackToItsValue) {
    struct Grenze {
        int min, max;
    };
    for (const Grenze g : {Grenze{fx::kMaxTempMin, fx::kMaxTempMax}, Grenze{fx::kTuerMin, fx::kTuerMax},
                           Grenze{fx::kSteigungMin, fx::kSteigungMax}}) {
        for (int w = g.min; w <= g.max; ++w) {
            const std::string a = fx::Grenze_Anzeige(static_cast<std::int16_t>(w), fx::kGrenzeBreite);
            ASSERT_LE(a.size(), fx::kGrenzeBreite) << w;
            const int zurueck = fx::Karten_Grenzwert(a, g.min, g.max, fx::kGrenzeBreite).wert;
            if (a.find('.') != std::string::npos || w % 10 == 0) {
                ASSERT_EQ(zurueck, w) << a;
            } else {
                ASSERT_LE(std::abs(zurueck - w), 5) << a;
            }
        }
    }
}

TEST(KartenVorbereitung, IdentityTextsKeepOnlyCardCharacters) {
    EXPECT_EQ(fx::Karten_Text("1201-005-ABC", 12), "1201-005-ABC");
    EXPECT_EQ(fx::Karten_Text("../../x\t\x01y", 12), "xy");
    EXPECT_EQ(fx::Karten_Text("Typ A  ", 16), "Typ A");
    EXPECT_EQ(fx::Karten_Text("12345678901234567890", 16), "1234567890123456");

    struct Fall {
        const char* serie;
        bool ok;
    };
    for (const auto& f : std::vector<Fall>{{"1201005ABC", false}, {"1201-005-ABC", true}, {"1201-005.ABC", false},
                                          {"", false}}) {
        EXPECT_EQ(fx::Serie_Format_OK(f.serie), f.ok) << f.serie;
    }
}

// The type never reaches a path: every character but a control character stays as typed (CP-1252), then
// trailing blanks are removed; leading blanks stay.
TEST(KartenVorbereitung, TheTypeKeepsEveryCharacterButControlCharactersAndTrailingBlanks) {
    struct Fall {
        std::string getippt, typ;
    };
    const std::vector<Fall> faelle = {
        {"HT 16/17", "HT 16/17"},
        {"\xD6" "fen", "\xD6" "fen"},
        {"../x:*?\"<>|", "../x:*?\"<>|"},
        {"Typ A  ", "Typ A"},
        {" 7", " 7"},
        {"A\x01" "B\tC\r\n", "ABC"},
        {"\x1F A", " A"},
        {"   ", ""},
        {"12345678901234567890", "1234567890123456"},
        {"123456789012345 7", "123456789012345"},
        {"\x01\x02" "1234567890123456", "1234567890123456"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(fx::Karten_Typ_Text(f.getippt), f.typ) << f.getippt;
}

TEST(KartenVorbereitung, OptionWordFromBoxesAndBack) {
    struct Fall {
        fx::Options_Boxen boxen;
        std::uint16_t wort;
        fx::Options_Boxen danach;
    };
    const std::vector<Fall> faelle = {
        {{false, false, false, false, false, false}, 0x3030, {false, false, false, false, false, false}},
        {{true, false, false, false, false, false}, 0x3130, {true, false, false, false, false, false}},
        {{true, true, true, true, false, false}, 0x3F30, {true, true, true, true, false, false}},
        {{false, false, false, false, true, false}, 0x3031, {false, false, false, false, true, false}},
        // "P1 6 Programme" wins over "P1 4 Programme".
        {{false, false, false, false, true, true}, 0x3033, {false, false, false, false, false, true}},
        {{false, true, false, false, false, true}, 0x3233, {false, true, false, false, false, true}},
    };
    for (const auto& f : faelle) {
        const std::uint16_t w = fx::Optionswort(f.boxen);
        EXPECT_EQ(w, f.wort);
        EXPECT_EQ(fx::Options_Boxen_aus(w), f.danach);
    }
    EXPECT_EQ(fx::Freigabe_Text(0x3233), "32");  // low byte first
}

// The names a screen reader reads, in German and English: every control has one, no two controls share
// one, buttons and option boxes keep their caption, the entry boxes take their labels' UI texts, and the
// message-text box names the item it edits.
TEST(KartenVorbereitung, ControlNamesInTheChosenLanguage) {
    fx::Text_Tabellen t;
    fx::Texte_Init(t);
    struct Fall {
        std::uint8_t sprache;
        const char* quelle;
        const char* tuer;
        const char* ende;
        const char* option0;
        const char* eintrag;
    };
    const std::vector<Fall> faelle = {
        {0, "Quellverzeichnis",
         "Freigabe T\xFCr \xB0"
         "C",
         "Ende", "Befehl Manuell", "Text von Eintrag 50"},
        {1, "source folder",
         "door release \xB0"
         "C",
         "Ende (close the window)", "Befehl Manuell (command Manual allowed)", "text of item 50"},
    };
    for (const auto& f : faelle) {
        t.Sprache = f.sprache;
        for (const bool meld_48 : {false, true}) {
            const fx::Karten_Namen n = fx::Karten_Zugangsnamen(t, meld_48, 50);
            EXPECT_EQ(n.quelle, f.quelle);
            EXPECT_EQ(n.feld[4], f.tuer);
            EXPECT_EQ(n.knopf[0], f.ende);
            EXPECT_EQ(n.option[0], f.option0);
            EXPECT_EQ(n.eintrag, f.eintrag);
            std::set<std::string> alle = {n.quelle, n.laufwerk, n.ziel, n.liste, n.eintrag};
            for (const auto& x : n.feld) alle.insert(x);
            for (const auto& x : n.option) alle.insert(x);
            for (const auto& x : n.knopf) alle.insert(x);
            EXPECT_EQ(alle.size(), 5u + 6u + 6u + 8u) << "a name is shared or empty";
            EXPECT_EQ(alle.count(""), 0u);
            for (std::size_t i = 0; i < 6; ++i) EXPECT_NE(n.option[i].find(fx::kKartenOption[i]), std::string::npos);
            for (std::size_t i = 0; i < 7; ++i) EXPECT_NE(n.knopf[i].find(fx::kKartenKnopf[i]), std::string::npos);
            EXPECT_NE(n.knopf[7].find(fx::Meldungen_Knopf(meld_48)), std::string::npos);
        }
    }
    // Every language of the table gets a name for every control; without an item the box reads no number.
    for (std::uint8_t s = 0; s < fx::kSprachen; ++s) {
        t.Sprache = s;
        const fx::Karten_Namen n = fx::Karten_Zugangsnamen(t, false, 0);
        for (const std::string* x : {&n.quelle, &n.laufwerk, &n.ziel, &n.liste, &n.eintrag}) EXPECT_FALSE(x->empty());
        for (const auto& x : n.feld) EXPECT_FALSE(x.empty()) << int(s);
        EXPECT_EQ(n.eintrag.find_first_of("0123456789"), std::string::npos);
    }
}

TEST(KartenVorbereitung, WritableAndRowMark) {
    EXPECT_FALSE(fx::Karte_Schreibbar("", "03"));
    EXPECT_TRUE(fx::Karte_Schreibbar(std::string(12, ' '), ""));
    EXPECT_FALSE(fx::Karte_Schreibbar("1201-005-ABC", "  "));
    EXPECT_TRUE(fx::Karte_Schreibbar("1201-005-ABC", "03"));
    EXPECT_EQ(fx::Eintrag_Marke(5), " 5:");
    EXPECT_EQ(fx::Eintrag_Marke(50), "50:");
}

}  // namespace
