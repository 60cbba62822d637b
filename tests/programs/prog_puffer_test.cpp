/*
 * Tests the clip buffer of program steps, which is filled from the controller image by
 * ProgCopy_aus_SPS or from an editor program by ProgCopy_aus_PC and written back into an editor
 * program by Puffer_Einfuegen. The image is built with Prog_Welt's schritt and text helpers. Step
 * index k lands in buffer record k+1, and record 0 is never written. The fixture's prefill makes
 * any field a copy leaves alone show up as a stale value.
 */
#include "programs/prog_puffer.h"

#include <gtest/gtest.h>

#include "programs/prog_fixture.h"

namespace fx {
namespace {

class ProgPuffer : public ::testing::Test, protected test::Prog_Welt {
protected:
    Prog_Puffer p;
    // A buffer that an earlier copy filled with values in every field.
    void vorbelegen() {
        for (auto& s : p.Satz) {
            s.Befehl = 1, s.Sollwert = 999, s.Zeit = 77, s.Gradient = 55, s.MaxOut = 9, s.Zuluft = 44;
            s.Ausgang = 15, s.Analog_Hoch = 3, s.Analog_Tief = 4, s.Prog_Nr = 8;
        }
    }
};

TEST_F(ProgPuffer, NonCommandsBecomeEndStepsWithEveryFieldCleared) {
    vorbelegen();
    for (int r = 0; r < 20; ++r) schritt(r, 1, 500, 100, 50, 60, 300);
    // r/2 maps steps 0, 1 and 2 onto words 190, 190 and 191, so the outputs of steps 0 to 3 are
    // all set and must still come out cleared.
    for (int r : {0, 1, 2}) bild(0, 190 + r / 2) = 0xFF;
    schritt(0, 0, 500, 100, 50, 60, 300);
    schritt(1, 6, 500, 100, 50, 60, 300);
    schritt(2, 7, 500, 100, 50, 60, 300);
    schritt(3, 9, 500, 100, 50, 60, 300);  // three bits would read a ramp
    ASSERT_TRUE(ProgCopy_aus_SPS(p, bild, 0, 0, false, false));
    // Records 1 to 4 hold steps 0 to 3; each must equal a default record, outputs included.
    for (std::size_t i = 1; i <= 4; ++i) EXPECT_EQ(p.Satz[i], Puffer_Satz{}) << i;
    EXPECT_EQ(p.Satz[5].Befehl, 1);
    EXPECT_EQ(p.Satz[0].Sollwert, 999) << "record 0 is not the buffer's";
    EXPECT_TRUE(p.Puffer_Gefuellt);
}

TEST_F(ProgPuffer, FieldsByCommandFromAClearedRecord) {
    vorbelegen();
    // The analog value 1000 is 0x3E8, so it splits into a high byte of 3 and a low byte of 0xE8.
    schritt(0, 1, 900, 1255, 80, 30, 1000);
    schritt(1, 2, 1234, 25, 70, 10);
    schritt(2, 3, 500, 7, 40);
    schritt(3, 4, 300, 8, 90);
    // Here the gradient word goes to Gradient, the low byte to MaxOut and the high byte to Zuluft,
    // while the setpoint 777 is dropped.
    schritt(4, 5, 777, 3, 2, 50);  // cycle at step index 4: target 2, supply air 50
    ASSERT_TRUE(ProgCopy_aus_SPS(p, bild, 0, 0, false, false));
    const auto& s = p.Satz;
    EXPECT_EQ(s[1].Befehl, 1);
    EXPECT_EQ(s[1].Sollwert, 900);
    EXPECT_EQ(s[1].Gradient, 1255);
    EXPECT_EQ(s[1].Zeit, 0);
    EXPECT_EQ(s[1].MaxOut, 80);
    EXPECT_EQ(s[1].Zuluft, 30);
    EXPECT_EQ(s[1].Analog_Hoch, 3);
    EXPECT_EQ(s[1].Analog_Tief, 0xE8);
    EXPECT_EQ(s[1].Analog(), 1000);
    EXPECT_EQ(s[2].Zeit, 25);
    EXPECT_EQ(s[2].Gradient, 0);
    EXPECT_EQ(s[2].Sollwert, 1234);
    EXPECT_EQ(s[3].Gradient, 0);
    EXPECT_EQ(s[3].MaxOut, 40);
    EXPECT_EQ(s[4].Sollwert, 300);
    EXPECT_EQ(s[5].Befehl, 5);
    EXPECT_EQ(s[5].Gradient, 3);
    EXPECT_EQ(s[5].MaxOut, 2);
    EXPECT_EQ(s[5].Zuluft, 50);
    EXPECT_EQ(s[5].Sollwert, 0);
    for (std::size_t i = 1; i <= 5; ++i) EXPECT_EQ(s[i].Prog_Nr, 0);

    // Kind 1 stores the supply air halved: the buffer holds the editor's value.
    ASSERT_TRUE(ProgCopy_aus_SPS(p, bild, 0, 0, false, true));
    EXPECT_EQ(p.Satz[5].Zuluft, 100);
}

TEST_F(ProgPuffer, OutputNibblesOfEvenAndOddSteps) {
    schritt(0, 1, 100, 10);
    schritt(1, 1, 100, 10);
    // Step 0 takes the low nibble (8) and step 1 the next nibble (5) of the same word.
    bild(0, 190) = 0x0058;
    ASSERT_TRUE(ProgCopy_aus_SPS(p, bild, 0, 0, false, false));
    EXPECT_EQ(p.Satz[1].Ausgang, 8);
    EXPECT_EQ(p.Satz[2].Ausgang, 5);
}

TEST_F(ProgPuffer, NameOfSixteenOrThirtyCharacters) {
    text(1080, "Sechzehn Zeichen");
    text(990, "und vierzehn..", 0, 7);
    // Base 900 puts the first 16 characters at 1080 and the next 14 at 990; true joins both parts
    // into a 30-character name.
    ASSERT_TRUE(ProgCopy_aus_SPS(p, bild, 0, 900, true, false));
    EXPECT_EQ(p.Prog_Puffer_Name, "Sechzehn Zeichenund vierzehn..");
    // With false only the first 16 characters are read, and the name is padded with blanks to 30.
    ASSERT_TRUE(ProgCopy_aus_SPS(p, bild, 0, 900, false, false));
    EXPECT_EQ(p.Prog_Puffer_Name, "Sechzehn Zeichen" + std::string(14, ' '));
}

TEST_F(ProgPuffer, MemoryAreaAndAnAreaOutsideTheImage) {
    schritt(0, 4, 650, 0, 10, 0, 0, 1, 200);
    ASSERT_TRUE(ProgCopy_aus_SPS(p, bild, 1, 200, false, false));
    EXPECT_EQ(p.Satz[1].Sollwert, 650);

    const Prog_Puffer vorher = p;
    // Base 1000 and furnace index 8 are both refused, and neither call changes the records.
    EXPECT_FALSE(ProgCopy_aus_SPS(p, bild, 1, 1000, false, false));
    EXPECT_FALSE(ProgCopy_aus_SPS(p, bild, 8, 0, false, false));
    EXPECT_EQ(p.Satz, vorher.Satz);
}

// The editor's copy takes every field whatever the command, so fields a ramp does not use (its hold time)
// survive a copy and paste; the name characters and the program number stay as the buffer held them.
TEST_F(ProgPuffer, CopyFromTheEditorTakesEveryFieldAndPadsTheName) {
    vorbelegen();
    Programm prog;
    prog.Name = "Zwoelf Zeich";
    auto& s = prog.Schritte;
    s[0] = {Rampe, 900, 17, 1255, 80, 30, 1000, 0x09, 0};
    s[1] = {Zyklus, 555, 0, 3, 2, 400, 0x7FF, 0x0F, 0};
    // A MaxOut of 300 is kept only as its low byte, 300 & 0xFF = 44.
    s[2] = {Befehl_Ende, 0, 0, 0, 300, 0, 0, 0, 0};  // an output above a byte keeps its low byte
    ProgCopy_aus_PC(p, prog);
    EXPECT_TRUE(p.Puffer_Gefuellt);
    EXPECT_EQ(p.Prog_Puffer_Name, "Zwoelf Zeich" + std::string(18, ' '));
    const auto& r = p.Satz;
    EXPECT_EQ(r[1].Befehl, Rampe);
    EXPECT_EQ(r[1].Sollwert, 900);
    EXPECT_EQ(r[1].Zeit, 17);
    EXPECT_EQ(r[1].Gradient, 1255);
    EXPECT_EQ(r[1].MaxOut, 80);
    EXPECT_EQ(r[1].Zuluft, 30);
    EXPECT_EQ(r[1].Analog_Hoch, 3);
    EXPECT_EQ(r[1].Analog_Tief, 0xE8);
    EXPECT_EQ(r[1].Ausgang, 0x09);
    EXPECT_EQ(r[2].Sollwert, 555);
    EXPECT_EQ(r[2].Zuluft, 400);
    EXPECT_EQ(r[2].Analog(), 0x7FF);
    EXPECT_EQ(r[3].MaxOut, 300 & 0xFF);
    // Step index 19 is an unset step of a default Programm, and its defaults are not all zero.
    EXPECT_EQ(r[20], (Puffer_Satz{0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 100, 0, 0})) << "an empty step record";
    EXPECT_EQ(r[0].Sollwert, 999) << "record 0 is not the buffer's";

    prog.Name = "Ein Name, der laenger ist als dreissig Zeichen";
    ProgCopy_aus_PC(p, prog);
    // Names longer than 30 characters are cut to their first 30.
    EXPECT_EQ(p.Prog_Puffer_Name, "Ein Name, der laenger ist als ");
}

TEST_F(ProgPuffer, PasteRebuildsTheStepsAndKeepsWhatTheEditorLoaded) {
    Programm quelle;
    quelle.Name = "Quelle";
    quelle.Schritte[0] = {Rampe, 900, 17, 1255, 80, 30, 1000, 0x09, 0};
    quelle.Schritte[19] = {Haltezeit, 1200, 25, 0, 100, 250, 12, 0x06, 0};
    ProgCopy_aus_PC(p, quelle);
    p.Satz[2].Analog_Hoch = 0xFF;  // bits above 10 are not the analog value's
    p.Satz[2].Analog_Tief = 0xFF;
    p.Satz[2].Befehl = Manuell;

    Programm ziel;
    ziel.Name = "Alt";
    ziel.Datum = DateTime{2024, 3, 5, 14, 30, 59};
    // Befehl_Alt is set in the target to show that a paste leaves that field as it was.
    for (auto& s : ziel.Schritte) s.Befehl_Alt = Rampe;
    Puffer_Einfuegen(p, ziel);
    // Puffer_Einfuegen takes the buffer's 30-character padded name but keeps the target's own
    // date.
    EXPECT_EQ(ziel.Name, "Quelle" + std::string(24, ' '));
    EXPECT_EQ(ziel.Datum, (DateTime{2024, 3, 5, 14, 30, 59}));
    for (std::size_t k : {std::size_t{0}, std::size_t{19}}) {
        Programm_Schritt erwartet = quelle.Schritte[k];
        erwartet.Befehl_Alt = Rampe;
        EXPECT_EQ(ziel.Schritte[k], erwartet) << k;
    }
    EXPECT_EQ(ziel.Schritte[1].Befehl, Manuell);
    EXPECT_EQ(ziel.Schritte[1].Analog, 0x7FF);
    EXPECT_EQ(ziel.Schritte[1].Befehl_Alt, Rampe);
}

}  // namespace
}  // namespace fx
