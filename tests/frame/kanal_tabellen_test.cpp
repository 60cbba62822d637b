/*
 * Checks how channel tables are derived from raw channel codes and addresses. Kanal_Texte fills
 * the names, units, divisors, data-word numbers and flags of one column. Ofen_Grundeinstellung
 * adds furnace-level values such as the status word, type code, output flags and controller list.
 * Every test starts from modell(), then writes codes, addresses and the layout word Ofen_Art into
 * the model before calling these functions. Per-furnace tables are indexed by column minus one, so
 * column 3 reads Ofen_Serie[2] and writes Status_Wort[2]. Flags such as Ausgaenge_Da, Analog_Da
 * and Ofen_SP_Da use the column itself.
 */
#include "frame/kanal_tabellen.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/codecs.h"
#include "frame/texte.h"

namespace {

// Every test builds its model here, so the texts are always loaded through Texte_Init before any
// channel is decoded.
std::unique_ptr<fx::Globale_Daten> modell() {
    auto g = std::make_unique<fx::Globale_Daten>();
    fx::Texte_Init(*g);
    return g;
}

struct Kanalfall {
    std::uint16_t code;
    std::uint16_t adresse;
    std::string name;
    std::string einheit;
    int teiler;
    std::array<int, 7> worte;  // SP, PV, Y, Xp, Tn, Tv, Ts
    bool y_da;
    bool sp_da;
    bool status;
};

// gtest uses this to name a failing parameter by its code and address in hex.
void PrintTo(const Kanalfall& f, std::ostream* os) { *os << std::hex << f.code << "/" << f.adresse; }

class KanalCodes : public ::testing::TestWithParam<Kanalfall> {};

TEST_P(KanalCodes, DecodesNameUnitDivisorAndWords) {
    const Kanalfall& fall = GetParam();
    auto g = modell();
    // Every case decodes channel 2 of column 3 under layout word -400; all other channels keep
    // code 0.
    g->Ofen_Art[3] = -400;
    g->Kanal_Code[3][2] = static_cast<std::int16_t>(fall.code);
    g->Kanal_Adresse[3][2] = static_cast<std::int16_t>(fall.adresse);
    fx::Kanal_Texte(*g, 3);
    EXPECT_EQ(g->Kanal_Name[3][2], fall.name);
    EXPECT_EQ(g->Kanal_Einheit[3][2], fall.einheit);
    EXPECT_EQ(g->Kanal_Teiler[3][2], fall.teiler);
    const std::array<int, 7> worte = {g->Kanal_Wort_SP[3][2], g->Kanal_Wort_PV[3][2], g->Kanal_Wort_Y[3][2],
                                      g->Kanal_Wort_Xp[3][2], g->Kanal_Wort_Tn[3][2], g->Kanal_Wort_Tv[3][2],
                                      g->Kanal_Wort_Ts[3][2]};
    // For code 0xC11A at address 0x012C (300) the seven words run 300 to 306; at 0x112C they run
    // 300, 310 up to 360. A channel with no set point and no output at address 0 gets 0 for SP and
    // Y, leaving 1, 3, 4, 5 and 6.
    EXPECT_EQ(worte, fall.worte);
    EXPECT_EQ(g->Kanal_Y_Da[3][2], fall.y_da);
    EXPECT_EQ(g->Kanal_SP_Da[3][2], fall.sp_da);
    // The furnace flag shows set points when any channel has one; with only channel 2 coded, it
    // follows that channel.
    EXPECT_EQ(g->Ofen_SP_Da[3], fall.sp_da);
    EXPECT_EQ(g->Kanal_Status[3][2], fall.status);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Beispiele, KanalCodes, ::testing::Values(
    // Set point and output, consecutive words; the same with the block layout (words 10 apart).
    Kanalfall{0xC11A, 0x012C, "Sollwert 1", " \xB0" "C  ", 1, {300, 301, 302, 303, 304, 305, 306}, true, true, false},
    Kanalfall{0xC11A, 0x112C, "Sollwert 1", " \xB0" "C  ", 1, {300, 310, 320, 330, 340, 350, 360}, true, true, false},
    // Two-digit marker; no set point and no output clear those words.
    Kanalfall{0x09C1, 0x0000, "Kammer  12", " bar ", 1, {0, 1, 0, 3, 4, 5, 6}, false, false, false},
    // Letter markers on zones replace the name; on other channels the last character.
    Kanalfall{0x1019, 0x0000, "TNV         ", "     ", 1, {0, 1, 0, 3, 4, 5, 6}, false, false, false},
    Kanalfall{0x1029, 0x0000, "C3H8        ", " ppm ", 1, {0, 1, 0, 3, 4, 5, 6}, false, false, false},
    Kanalfall{0x1039, 0x0000, "O2          ", "     ", 1, {0, 1, 0, 3, 4, 5, 6}, false, false, false},
    Kanalfall{0x1819, 0x0000, "Widerstand V", " Ohm ", 1, {0, 1, 0, 3, 4, 5, 6}, false, false, false},
    Kanalfall{0x1071, 0x0000, "Kammer Kat", "     ", 1, {0, 1, 0, 3, 4, 5, 6}, false, false, false},
    Kanalfall{0x1088, 0x0000, "KaT\xFCr", "     ", 1, {0, 1, 0, 3, 4, 5, 6}, false, false, false},
    // Divisors.
    Kanalfall{0x2000, 0x2000, std::string(10, ' '), "     ", 100, {0, 1, 0, 3, 4, 5, 6}, false, false, false},
    Kanalfall{0x2000, 0x0000, std::string(10, ' '), "     ", 10, {0, 1, 0, 3, 4, 5, 6}, false, false, false},
    Kanalfall{0x0000, 0x2000, std::string(10, ' '), "     ", 1, {0, 1, 0, 3, 4, 5, 6}, false, false, false},
    // Variants that depend on the function, and the status channel.
    Kanalfall{0x0603, 0x0000, "Begasung ", "L/Min", 1, {0, 1, 0, 3, 4, 5, 6}, false, false, false},
    Kanalfall{0x0604, 0x0000, "Vakuum    ", " V   ", 1, {0, 1, 0, 3, 4, 5, 6}, false, false, false},
    Kanalfall{0x400D, 0x0025, "Status  ", "     ", 1, {0, 38, 39, 40, 41, 42, 43}, true, false, true},
    Kanalfall{0x010D, 0x0000, "Heizung     ", " \xB0" "C  ", 1, {0, 1, 0, 3, 4, 5, 6}, false, false, false},
    Kanalfall{0x050F, 0x0000, "Strom  ", " A   ", 1, {0, 1, 0, 3, 4, 5, 6}, false, false, false},
    // Name replacements; a marker that does not fit an emptied name leaves it empty.
    Kanalfall{0x0B01, 0x0000, "Transport   ", "     ", 1, {0, 1, 0, 3, 4, 5, 6}, false, false, false},
    Kanalfall{0x0C01, 0x0000, "Aufgabe   ", "     ", 1, {0, 1, 0, 3, 4, 5, 6}, false, false, false},
    Kanalfall{0x0D01, 0x0000, "ENT   ", "     ", 1, {0, 1, 0, 3, 4, 5, 6}, false, false, false},
    Kanalfall{0x0E31, 0x0000, "SNT  3", "     ", 1, {0, 1, 0, 3, 4, 5, 6}, false, false, false},
    Kanalfall{0x0A51, 0x0000, "", "     ", 1, {0, 1, 0, 3, 4, 5, 6}, false, false, false},
    Kanalfall{0x1AF1, 0x0000, "", "     ", 1, {0, 1, 0, 3, 4, 5, 6}, false, false, false},
    Kanalfall{0x1A71, 0x0000, "", "     ", 1, {0, 1, 0, 3, 4, 5, 6}, false, false, false}));
// clang-format on

TEST(KanalTabellen, ChannelCountStopsAtTheFirstEmptyAddressAndIsClamped) {
    auto g = modell();
    g->Ofen_Art[2] = -400;
    // Counting stops at the first zero address, so only channels 0 and 1 count and the 400 at
    // index 3 is never reached.
    g->Kanal_Adresse[2] = {100, 200, 0, 400};
    fx::Kanal_Texte(*g, 2);
    EXPECT_EQ(g->Kanal_Anzahl[2], 4);  // two counted, raised to 4
    for (std::size_t k = 0; k < 12; ++k) g->Kanal_Adresse[2][k] = static_cast<std::int16_t>(100 + k);
    fx::Kanal_Texte(*g, 2);
    // With all twelve addresses set, the count is capped at 11. Six leading addresses give 6,
    // which lies between the floor of 4 and that cap.
    EXPECT_EQ(g->Kanal_Anzahl[2], 11);
    for (std::size_t k = 0; k < 12; ++k) g->Kanal_Adresse[2][k] = static_cast<std::int16_t>(k < 6 ? 100 + k : 0);
    fx::Kanal_Texte(*g, 2);
    EXPECT_EQ(g->Kanal_Anzahl[2], 6);
    // The layout values follow the layout word.
    g->Ofen_Art[2] = static_cast<std::int16_t>(0x9000 | 500);
    fx::Kanal_Texte(*g, 2);
    // Under 0x9000|500 the low part 500 lands in SPS_Typ of furnace index 1 (column 2), and the
    // other values shown follow from the same word.
    EXPECT_EQ(g->SPS_Typ[1], 500);
    EXPECT_TRUE(g->Prog_Gross[1]);
    EXPECT_EQ(g->Ofen_Namenlaenge[1], 30);
    EXPECT_EQ(g->Lade_Adresse[1], 1088);
    EXPECT_EQ(g->Speicher_Basis[1], 900);
}

TEST(KanalTabellen, ChannelConfiguredFurnaceOnServerOrModbus) {
    auto g = modell();
    // The same raw setup is decoded once with IP_Modus set and once without; for column 4 the
    // per-furnace tables use index 3.
    for (bool server : {true, false}) {
        SCOPED_TRACE(server);
        g->Ofen_Art[4] = -400;
        g->IP_Modus[3] = server;
        g->Kanal_Code[4][0] = static_cast<std::int16_t>(0xC11A);
        g->Kanal_Adresse[4][0] = 0x012C;
        g->Ofen_Optionen[3] = fx::MKI(0x0C00);
        // Codes, addresses and options are rewritten before each pass, so both passes decode the
        // same raw values.
        fx::Ofen_Grundeinstellung(*g, 4);
        EXPECT_EQ(g->Status_Wort[3], server ? 220 : 400);
        // With IP_Modus set, the controller words move to 630, 640, 650 and 660 and the status
        // word is 220. Without it, Xp to Ts keep the decoded 303 to 306 and the status word is
        // 400.
        EXPECT_EQ(g->Kanal_Wort_Xp[4][0], server ? 630 : 303);
        EXPECT_EQ(g->Kanal_Wort_Tn[4][0], server ? 640 : 304);
        EXPECT_EQ(g->Kanal_Wort_Tv[4][0], server ? 650 : 305);
        EXPECT_EQ(g->Kanal_Wort_Ts[4][0], server ? 660 : 306);
        EXPECT_EQ(g->Ofen_Typcode[3], "ADD 4");
        EXPECT_TRUE(g->Ausgaenge_Da[4]);
        EXPECT_TRUE(g->Analog_Da[4]);
    }
    // Option word 0x0C00 set both output flags; 0x0400 keeps Ausgaenge_Da but clears Analog_Da.
    g->Ofen_Optionen[3] = fx::MKI(0x0400);
    fx::Ofen_Grundeinstellung(*g, 4);
    EXPECT_TRUE(g->Ausgaenge_Da[4]);
    EXPECT_FALSE(g->Analog_Da[4]);
}

TEST(KanalTabellen, ControllerListTakesChannelsWithAnOutputUpToTen) {
    auto g = modell();
    g->Ofen_Art[1] = -400;
    for (std::size_t k = 0; k < 12; ++k) {
        g->Kanal_Code[1][k] = static_cast<std::int16_t>(0x4000 | 0x0100 | 0x0009);  // zone with output, degC
        g->Kanal_Adresse[1][k] = static_cast<std::int16_t>(100 + 10 * k);
    }
    g->Kanal_Code[1][3] = 0x0009;  // no output
    fx::Ofen_Grundeinstellung(*g, 1);
    // Channels 0..10 minus channel 3 have outputs: ten controllers, channel 11 is never listed.
    ASSERT_EQ(g->Regler_Anzahl[0], 10);
    // Regler_Kanal holds channel numbers, so skipping channel 3 shifts every later entry by one:
    // controller 3 is channel 4 and controller 9 is channel 10.
    EXPECT_EQ(g->Regler_Kanal[0][2], 2);
    EXPECT_EQ(g->Regler_Kanal[0][3], 4);
    EXPECT_EQ(g->Regler_Kanal[0][9], 10);
    EXPECT_EQ(g->Regler_Name[0][0], "Zone        ");
    EXPECT_EQ(g->Regler_Einheit[0][0],
              " \xB0"
              "C  ");

    // Outputs on all eleven channels 0..10: the eleventh does not fit and is left out.
    g->Kanal_Code[1][3] = static_cast<std::int16_t>(0x4109);
    fx::Ofen_Grundeinstellung(*g, 1);
    EXPECT_EQ(g->Regler_Anzahl[0], 10);
    // With channel 3 back, controllers 0 to 9 are channels 0 to 9, so channel 10 no longer fits.
    EXPECT_EQ(g->Regler_Kanal[0][9], 9);
}

TEST(KanalTabellen, FixedLayoutGetsTheDefaultTableAndKeepsItsLayoutWord) {
    struct Fall {
        std::string serie;
        int kanaele;
    };
    // The first series gets seven default channels, the other two get four.
    for (const Fall& fall : {Fall{"0708-001-QLR", 7}, Fall{"0708-002-QLR", 4}, Fall{"0709-001-QLR", 4}}) {
        SCOPED_TRACE(fall.serie);
        auto g = modell();
        g->Ofen_Art[3] = 2;
        g->Ofen_Serie[2] = fall.serie;
        g->Kanal_Code[3][7] = static_cast<std::int16_t>(0xC11A);
        g->Kanal_Adresse[3][7] = 0x012C;
        g->Kanal_Code[3][11] = static_cast<std::int16_t>(0x8000);
        // Channel 7 and channel 11 are coded before the call to show which channels the default
        // table overwrites and which keep their decoded values.
        fx::Ofen_Grundeinstellung(*g, 3);
        EXPECT_EQ(g->Kanal_Anzahl[3], fall.kanaele);
        // The layout word 2 is not rewritten by Ofen_Grundeinstellung, and Ofenart_Ist1 is false
        // for it.
        EXPECT_EQ(g->Ofen_Art[3], 2);
        EXPECT_TRUE(fx::Ofenart_Ist1(*g, 3) == false);
        // Type code, status word 90 and SPS_Typ 0 are the same for all three series.
        EXPECT_EQ(g->Ofen_Typcode[2], "DEN03");
        EXPECT_EQ(g->Status_Wort[2], 90);
        EXPECT_EQ(g->SPS_Typ[2], 0);
        // Default rows.
        EXPECT_EQ(g->Kanal_Name[3][0], "Sollwert");
        EXPECT_EQ(g->Kanal_Einheit[3][0],
                  " \xB0"
                  "C  ");
        EXPECT_EQ(g->Kanal_Wort_PV[3][0], 43);
        EXPECT_EQ(g->Kanal_Wort_Ts[3][1], 52);
        EXPECT_EQ(g->Kanal_Wort_PV[3][3], 37);
        EXPECT_TRUE(g->Kanal_Status[3][3]);
        EXPECT_EQ(g->Kanal_Teiler[3][4], 10);
        EXPECT_EQ(g->Kanal_Wort_PV[3][4], 64);
        EXPECT_EQ(g->Kanal_Wort_Xp[3][4], 0);
        EXPECT_EQ(g->Kanal_Teiler[3][6], 1000);
        EXPECT_EQ(g->Kanal_Einheit[3][6], " Ohm ");
        // Channel 7: empty name, divisor 1000, words and output as decoded, no set point.
        EXPECT_EQ(g->Kanal_Name[3][7], "");
        EXPECT_EQ(g->Kanal_Teiler[3][7], 1000);
        EXPECT_EQ(g->Kanal_Wort_PV[3][7], 301);
        EXPECT_EQ(g->Kanal_Wort_SP[3][7], 300);
        EXPECT_TRUE(g->Kanal_Y_Da[3][7]);
        EXPECT_FALSE(g->Kanal_SP_Da[3][7]);
        // Channels 10 and 11 stay as decoded: channel 11 has a set point, so set points are shown.
        EXPECT_TRUE(g->Kanal_SP_Da[3][11]);
        EXPECT_TRUE(g->Ofen_SP_Da[3]);
    }
    // Without any set-point channel a fixed-layout furnace shows none, whatever its layout word.
    auto g = modell();
    g->Ofen_Art[3] = 1;
    fx::Ofen_Grundeinstellung(*g, 3);
    // Layout word 1 with no set-point channel shows no set points, and Ofenart_Ist1 holds for it.
    EXPECT_FALSE(g->Ofen_SP_Da[3]);
    EXPECT_TRUE(fx::Ofenart_Ist1(*g, 3));
}

TEST(KanalTabellen, ColumnZeroOfTheBatchShownHasNoFurnaceTables) {
    auto g = modell();
    g->Ofen_Art[0] = 0;
    g->Kanal_Code[0][0] = static_cast<std::int16_t>(0xC11A);
    g->Kanal_Adresse[0][0] = 0x012C;
    fx::Ofen_Grundeinstellung(*g, 0);
    // With layout word 0, column 0 gets the default table, which gives Sollwert, four channels and
    // no status word.
    EXPECT_EQ(g->Kanal_Name[0][0], "Sollwert");
    EXPECT_EQ(g->Status_Wort[0], 0);
    EXPECT_EQ(g->Kanal_Anzahl[0], 4);
    g->Ofen_Art[0] = -400;  // not what callers pass, but it must not reach furnace tables
    fx::Ofen_Grundeinstellung(*g, 0);
    // Under -400 the channel is decoded from its code as in other columns, yet the controller list
    // at furnace index 0 stays empty.
    EXPECT_EQ(g->Kanal_Name[0][0], "Sollwert 1");
    EXPECT_EQ(g->Regler_Anzahl[0], 0);
    fx::Ofen_Grundeinstellung(*g, 9);  // out of range: ignored
}

TEST(KanalTabellen, TrackLabelsArgonAndSpecialSeries) {
    auto g = modell();
    g->Spur_Name[2] = {"        ", "x       ", "       .", "Argon1  "};
    g->Spur_Zusatz[2] = {"                ", "Gas"};
    fx::Spuren_Pruefen(*g, 2);
    // Track 0, all blanks, is inactive. Any visible character, even a lone dot at the end, makes a
    // track active.
    EXPECT_EQ(g->Spur_Aktiv[2], (std::array<bool, 6>{false, true, true, true, false, true}));
    fx::Spuren_Pruefen(*g, 5);  // fresh labels of code 0 are not blanks
    EXPECT_EQ(g->Spur_Aktiv[5], (std::array<bool, 6>{true, true, true, true, true, true}));

    // Argon is found from the Argon1 label, but ARGON1 does not match. With layout word 1 the
    // furnace counts as having argon whatever its labels say.
    EXPECT_TRUE(fx::Ofen_mit_Argon(*g, 2));
    g->Spur_Name[2][3] = "ARGON1";
    EXPECT_FALSE(fx::Ofen_mit_Argon(*g, 2));
    g->Ofen_Art[2] = 1;
    EXPECT_TRUE(fx::Ofen_mit_Argon(*g, 2));

    g->Ofen_Serie[0] = "1402-017-VMB";
    // The upper-case series sets the flag and the lower-case one clears it again, so each call
    // overwrites the earlier result and the check tells case apart.
    fx::Sonderserie_Pruefen(*g, 0);
    EXPECT_TRUE(g->Sonderserie_Flag[0]);
    g->Ofen_Serie[0] = "1402-017-vmb";
    fx::Sonderserie_Pruefen(*g, 0);
    EXPECT_FALSE(g->Sonderserie_Flag[0]);
}

}  // namespace
