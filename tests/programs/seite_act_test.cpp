/*
 * Checks Seite_Act, which reads a furnace's program and texts from the image held in
 * test::Prog_Welt via Seite_Eingabe_Aus and builds the page model. The tests cover which columns
 * show, step durations and cumulative time labels, the scale, per-command fields and tooltips,
 * output captions, header and keys. Fixture helpers write steps, output bytes and texts into the
 * image before each pass. Cases that need a clean image build their own Prog_Welt rather than
 * reusing the fixture.
 */
#include "programs/seite_act.h"

#include <gtest/gtest.h>

#include "programs/prog_fixture.h"

namespace fx {
namespace {

class SeiteAct : public ::testing::Test, protected test::Prog_Welt {
protected:
    // f selects the furnace image to read and speicher the program source: 0 reads the running
    // program, any other value reads that memory.
    Seite seite(std::uint8_t speicher = 0, int f = 0) { return Seite_Act(bild, Seite_Eingabe_Aus(g, f, speicher)); }
};

TEST_F(SeiteAct, FirstStepEndHidesEveryColumnAndEveryLabelButTheFirstBoundary) {
    // A blank image reads as an end step at index 0: no column shows, label 0 is "0:00" without
    // the h, and only label 1 is visible.
    const Seite s = seite();
    EXPECT_EQ(s.ende, 0);
    for (const auto& sp : s.spalte) {
        EXPECT_FALSE(sp.befehl_sichtbar || sp.soll_sichtbar || sp.gradient_sichtbar || sp.maxstrom_sichtbar ||
                     sp.linie_sichtbar);
    }
    EXPECT_EQ(s.zeit_text[0], "0:00");
    EXPECT_TRUE(s.zeit_sichtbar[1]);
    EXPECT_EQ(s.zeit_text[1], "0:00h");
    for (int b = 2; b <= 20; ++b) EXPECT_FALSE(s.zeit_sichtbar[static_cast<std::size_t>(b)]) << b;
}

TEST_F(SeiteAct, WithoutEndStepAllTwentyColumnsAreShown) {
    // Twenty jump steps with no end step: ende reaches 20 and step 20's set point reads 119.
    for (int r = 0; r < 20; ++r) schritt(r, 4, 100 + r, 0, 50);
    const Seite s = seite();
    EXPECT_EQ(s.ende, 20);
    for (const auto& sp : s.spalte) EXPECT_TRUE(sp.befehl_sichtbar && sp.soll_sichtbar && sp.maxstrom_sichtbar);
    EXPECT_EQ(s.spalte[19].soll, "119");
    EXPECT_FALSE(s.spalte[0].gradient_sichtbar) << "a jump has no gradient field";
}

// Durations and the cumulative labels at the step boundaries.
TEST_F(SeiteAct, DurationsAndTimeLabels) {
    struct Fall {
        const char* name;
        std::vector<std::array<int, 4>> schritte;  // command, set point, g, low byte
        int grenze;                                // boundary whose label is checked
        std::int64_t minuten;                      // duration of that step
        const char* label;
        bool sichtbar;
    };
    // Traces: 20→820 at 100.0 K/h is 480 min, and the way back at 200.0 K/h adds 240, giving
    // 12:00h. 9999 tenths of an hour is 59994 min. A ramp with gradient 0 adds 0, so its label is
    // hidden after the first ramp's 480 K at 288 min. A cycle to step 2 with count 2 repeats 60 +
    // 30 twice, adding 180, so 0 + 60 + 30 + 180 gives 4:30h. A ramp after an end step starts from
    // 0 degrees.
    const std::vector<Fall> faelle = {
        {"ramp up 800 K at 100.0 K/h", {{1, 820, 1000, 0}, {1, 20, 2000, 0}}, 1, 480, "8:00h", true},
        {"ramp down 800 K at 200.0 K/h", {{1, 820, 1000, 0}, {1, 20, 2000, 0}}, 2, 240, "12:00h", true},
        {"hold 999.9 h", {{2, 0, 9999, 0}}, 1, 59994, "999:54h", true},
        {"ramp with gradient 0 takes no time", {{1, 500, 1000, 0}, {1, 900, 0, 0}}, 2, 0, "4:48h", false},
        {"cycle of steps 2 and 3, twice",
         {{2, 0, 0, 0}, {2, 0, 10, 0}, {2, 0, 5, 0}, {5, 0, 2, 2}},
         4,
         180,
         "4:30h",
         true},
        {"cycle target after the cycle adds nothing", {{2, 0, 10, 0}, {5, 0, 3, 5}}, 2, 0, "1:00h", false},
        {"cycle target 0 counts from step 1", {{2, 0, 10, 0}, {5, 0, 1, 0}}, 2, 60, "2:00h", true},
        {"ramp after an end step counts from 0 degC", {{0, 0, 0, 0}, {1, 600, 1000, 0}}, 2, 360, "6:00h", true},
    };
    for (const Fall& fall : faelle) {
        Prog_Welt frisch;
        for (std::size_t r = 0; r < fall.schritte.size(); ++r) {
            const auto& s = fall.schritte[r];
            frisch.schritt(static_cast<int>(r), s[0], s[1], s[2], s[3]);
        }
        const Seite s = Seite_Act(frisch.bild, Seite_Eingabe_Aus(frisch.g, 0, 0));
        const auto b = static_cast<std::size_t>(fall.grenze);
        EXPECT_EQ(s.minuten[b], fall.minuten) << fall.name;
        EXPECT_EQ(s.zeit_text[b], fall.label) << fall.name;
        EXPECT_EQ(s.zeit_sichtbar[b], fall.sichtbar) << fall.name;
    }
}

TEST_F(SeiteAct, NestedCyclesOnAnyCountNeitherWrapNorStop) {
    // 32767 as both hold time and cycle count pushes the totals to the largest values the fields
    // allow.
    schritt(0, 2, 0, 32767);
    for (int r = 1; r < 20; ++r) schritt(r, 5, 0, 32767, 1);
    const Seite s = seite();
    for (std::size_t b = 1; b <= 20; ++b) EXPECT_GE(s.minuten[b], 0) << b;
    EXPECT_GT(s.minuten[0], 0);
    EXPECT_EQ(s.zeit_text[20].back(), 'h');
}

TEST_F(SeiteAct, ScaleFollowsTheHighestSetPointAndTheFurnaceMaximum) {
    struct Fall {
        int hoechster;
        std::int16_t max_temp;
        std::array<const char*, 5> labels;
    };
    // Traces: 1200 gives 1300, capped by furnace maxima of 1100 or 1250. A low 250 and a zero
    // maximum both fall back to 0..400.
    const std::vector<Fall> faelle = {
        {1200, 13500, {"0", "325", "650", "975", "1300"}}, {1200, 11000, {"0", "275", "550", "825", "1100"}},
        {250, 13500, {"0", "100", "200", "300", "400"}},   {1200, 12500, {"0", "312.5", "625", "937.5", "1250"}},
        {0, 0, {"0", "100", "200", "300", "400"}},
    };
    for (const Fall& fall : faelle) {
        Prog_Welt frisch;
        frisch.g.Max_Temp[0] = fall.max_temp;
        // Step 0 ramps to only half the highest value, so step 2 sets the scale.
        frisch.schritt(0, 1, fall.hoechster / 2, 1000);
        // A set point after the end counts too.
        frisch.schritt(2, 4, fall.hoechster, 0);
        const Seite s = Seite_Act(frisch.bild, Seite_Eingabe_Aus(frisch.g, 0, 0));
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(s.skala_text[i], fall.labels[i]) << fall.hoechster;
    }
}

// The page writes its decimal numbers (gradients, hold times, the scale) with the system's separator.
TEST_F(SeiteAct, DecimalNumbersTakeTheSystemsSeparator) {
    schritt(0, 1, 625, 1255, 80);
    schritt(1, 2, 1200, 25, 70);
    g.Max_Temp[0] = 12500;  // the scale ends at the furnace's maximum of 1250 degrees
    for (const char dezimal : {',', '.'}) {
        SCOPED_TRACE(dezimal);
        g.Regional.dezimal = dezimal;
        const Seite s = seite();
        const std::string d(1, dezimal);
        // 1255 tenths prints as 125.5 and a hold of 25 tenths as 2.5.
        EXPECT_EQ(s.spalte[0].gradient, "125" + d + "5");
        EXPECT_EQ(s.spalte[0].gradient_tip, "Rampe 125" + d + "5 K/h");
        EXPECT_EQ(s.spalte[1].gradient_tip, "Haltezeit 2" + d + "5 h");
        EXPECT_EQ(s.skala_text[1], "312" + d + "5");  // a quarter of the scale
    }
}

TEST_F(SeiteAct, FieldsByCommand) {
    // The trailing arguments are max output 80, supply air 30 and analog 1000, as the expectations
    // below read them.
    schritt(0, 1, 900, 1255, 80, 30, 1000);
    schritt(1, 2, 1234, 25, 70);
    schritt(2, 3, 500, 0, 40);
    schritt(3, 4, 300, 0, 90);
    // A cycle shows its target, 2, as its set point; 777 is not shown, and its count is 3.
    schritt(4, 5, 777, 3, 2);
    const Seite s = seite();
    EXPECT_EQ(s.ende, 5) << "the empty words after step 5 are end steps";
    const auto& c = s.spalte;
    EXPECT_EQ(c[0].befehl, "Rampe    ");
    EXPECT_EQ(c[0].soll, "900");
    EXPECT_EQ(c[0].soll_tip,
              "Sollwert 900 \xB0"
              "C");
    EXPECT_EQ(c[0].gradient, "125.5");
    EXPECT_EQ(c[0].gradient_tip, "Rampe 125.5 K/h");
    EXPECT_EQ(c[0].maxstrom, "80");
    EXPECT_EQ(c[0].maxstrom_tip, "Max Ausgangsleistung 80 %");
    EXPECT_EQ(c[0].zuluft, "30");
    EXPECT_EQ(c[0].analog, "1000");
    // A hold shows the set point it holds, not its own word, and has no maximum-output field.
    EXPECT_EQ(c[1].soll, "900");
    EXPECT_EQ(c[1].gradient_tip, "Haltezeit 2.5 h");
    EXPECT_FALSE(c[1].maxstrom_sichtbar);
    EXPECT_EQ(c[2].gradient, "40");
    EXPECT_EQ(c[2].gradient_tip, "Ausgangsleistung 40 %");
    EXPECT_FALSE(c[3].gradient_sichtbar);
    EXPECT_TRUE(c[3].maxstrom_sichtbar);
    EXPECT_EQ(c[4].soll, "2");
    EXPECT_EQ(c[4].soll_tip, "Zielsegment 2");
    EXPECT_EQ(c[4].gradient_tip, "Sprunganzahl 3");
    // Profile: each segment starts where the one before ended; a hold and a cycle stay level.
    EXPECT_EQ(c[0].soll_start, 20);
    EXPECT_EQ(c[0].soll_ende, 900);
    EXPECT_EQ(c[1].soll_start, 900);
    EXPECT_EQ(c[1].soll_ende, 900);
    EXPECT_EQ(c[4].soll_start, 300);
    EXPECT_EQ(c[4].soll_ende, 300);
}

TEST_F(SeiteAct, CommandValuesAboveFiveEndTheProgram) {
    // 9 = 1001b: read with three bits it would be a ramp.
    for (int wert : {6, 7, 9, 15}) {
        Prog_Welt frisch;
        frisch.schritt(0, 1, 500, 1000);
        frisch.schritt(1, wert, 800, 1000);
        frisch.schritt(2, 1, 900, 1000);
        const Seite s = Seite_Act(frisch.bild, Seite_Eingabe_Aus(frisch.g, 0, 0));
        EXPECT_EQ(s.ende, 1) << wert;
        EXPECT_EQ(s.spalte[1].befehl, "Ende     ") << wert;
    }
}

TEST_F(SeiteAct, OutputsOfOddAndEvenSteps) {
    for (int r = 0; r < 4; ++r) schritt(r, 4, 100, 0);
    // Each output byte carries two steps: the low nibble for the even index and the high nibble
    // for the odd one, with bit i for output i+1. 0x08 in byte 190 sets output 4 of step index 0,
    // and 0x50 in byte 191 sets outputs 1 and 3 of step index 3.
    bild(0, 190) = 0x08;  // step index 0: output 4 only
    bild(0, 191) = 0x50;  // step index 3: outputs 1 and 3
    const Seite s = seite();
    EXPECT_EQ(s.spalte[0].ausgang[3].text, "-1-");
    EXPECT_TRUE(s.spalte[0].ausgang[3].an);
    EXPECT_FALSE(s.spalte[0].ausgang[0].an);
    // The high nibble of 0x08 is zero, so every output of step index 1 reads off.
    for (const auto& a : s.spalte[1].ausgang) EXPECT_EQ(a.text, "-0-");
    EXPECT_TRUE(s.spalte[3].ausgang[0].an);
    EXPECT_FALSE(s.spalte[3].ausgang[1].an);
    EXPECT_TRUE(s.spalte[3].ausgang[2].an);
}

// The furnace whose image is shown decides, also after the link cleared the selection.
TEST_F(SeiteAct, FurnaceTablesOfTheShownImageAfterTheSelectionWasCleared) {
    g.Ofen_Nr = 0;
    g.Ofen_Index = 2;
    // The page for image 2 shows kind-1 behaviour: stored supply air 100 reads as 200, and output
    // 4 reads as argon, or nitrogen when off.
    g.Ofen_Art[3] = 1;  // kind 1: supply air stored halved, output 4 switches argon
    schritt(0, 1, 500, 1000, 0, 100, 0, 2);
    bild(2, 190) = 0x08;
    const Seite s = seite(0, 2);
    EXPECT_EQ(s.spalte[0].zuluft, "200");
    EXPECT_EQ(s.spalte[0].ausgang[3].text, "-Ar-");
    EXPECT_EQ(s.spalte[1].ausgang[3].text, "-N2-");
    // Titles use Ofen_Nr, now 0, while the tables come from image 2.
    EXPECT_EQ(s.titel, "Programm Ofen 0, aktuell");
    EXPECT_EQ(s.kopf, "Ofen 0 aktuell");
}

TEST_F(SeiteAct, HeaderKeysAndBaseOfRunningProgramAndMemory) {
    g.Ofen_Nr = 3;
    g.Ofen_Index = 2;
    // Byte 40 of image 2 gives the running program number, shown as " 7".
    bild(2, 40) = 7;
    text(180, "Laufend", 2);
    // For memory 3 the base is 200, so its name sits at 380, which is 200 + 180, the running
    // program's name address.
    text(380, "Speicher drei", 2);
    const Seite lauf = seite(0, 2);
    EXPECT_EQ(lauf.titel, "Programm Ofen 3, aktuell");
    EXPECT_EQ(lauf.nummer, " 7");
    EXPECT_EQ(lauf.basis, 0);
    EXPECT_EQ(lauf.gruene_taste, 6);
    // Only the running program offers the edit menu; both sources offer copying.
    EXPECT_TRUE(lauf.menue_edit && lauf.menue_kopieren);
    EXPECT_EQ(lauf.name, "Laufend         ");

    const Seite mem = seite(3, 2);
    EXPECT_EQ(mem.titel, "Programm Ofen 3, Speicher 3");
    EXPECT_EQ(mem.kopf, "Ofen 3 Programm 3");
    EXPECT_EQ(mem.nummer, " 3");
    EXPECT_EQ(mem.basis, 200);
    EXPECT_EQ(mem.gruene_taste, 2);
    EXPECT_FALSE(mem.menue_edit);
    EXPECT_TRUE(mem.menue_kopieren);
    EXPECT_EQ(mem.name, "Speicher drei   ");
}

TEST_F(SeiteAct, LargeAreaNameHasThirtyCharacters) {
    g.Prog_Gross[0] = true;
    g.Speicher_Basis[0] = 900;
    text(1080, "Sechzehn Zeichen");
    // With the large area at base 900, memory 1 joins 16 characters at 1080 (900 + 180) and 14 at
    // 990 (900 + 90) into a 30-character name.
    text(990, "und vierzehn..", 0, 7);
    EXPECT_EQ(seite(1).name, "Sechzehn Zeichenund vierzehn..");
}

}  // namespace
}  // namespace fx
