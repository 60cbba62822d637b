#include "settings/karten_vorbereitung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(KartenVorbereitung, LimitsAreTenthsRoundedToEvenAndClamped) {
    struct Fall {
        const char* text;
        int min, max;
        int wert;
        const char* anzeige;
    };
    const std::vector<Fall> faelle = {
        {"4000", fx::kMaxTempMin, fx::kMaxTempMax, 30000, " 3000"},
        {"20", fx::kMaxTempMin, fx::kMaxTempMax, 3000, " 300"},
        {"123.25", fx::kMaxTempMin, fx::kMaxTempMax, 3000, " 300"},
        {"123.25", fx::kTuerMin, fx::kTuerMax, 1232, " 123.2"},
        {"123.35", fx::kTuerMin, fx::kTuerMax, 1234, " 123.4"},
        {"99999", fx::kSteigungMin, fx::kSteigungMax, 32000, " 3200"},
        {"99999999999999999999999", fx::kTuerMin, fx::kTuerMax, 5000, " 500"},
        {"abc", fx::kTuerMin, fx::kTuerMax, 500, " 50"},
        {"  250.5 Grad", fx::kTuerMin, fx::kTuerMax, 2505, " 250.5"},
        {"-7", fx::kTuerMin, fx::kTuerMax, 500, " 50"},
    };
    for (const auto& f : faelle) {
        const fx::Karten_Grenze k = fx::Karten_Grenzwert(f.text, f.min, f.max);
        EXPECT_EQ(k.wert, f.wert) << f.text;
        EXPECT_EQ(k.anzeige, f.anzeige) << f.text;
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

TEST(KartenVorbereitung, WritableAndRowMark) {
    EXPECT_FALSE(fx::Karte_Schreibbar("", "03"));
    EXPECT_TRUE(fx::Karte_Schreibbar(std::string(12, ' '), ""));
    EXPECT_FALSE(fx::Karte_Schreibbar("1201-005-ABC", "  "));
    EXPECT_TRUE(fx::Karte_Schreibbar("1201-005-ABC", "03"));
    EXPECT_EQ(fx::Eintrag_Marke(5), " 5:");
    EXPECT_EQ(fx::Eintrag_Marke(50), "50:");
}

}  // namespace
