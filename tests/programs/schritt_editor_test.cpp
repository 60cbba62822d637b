// The step editor's field rules, command lists, key captions and display pass.
#include "programs/schritt_editor.h"

#include <gtest/gtest.h>

#include <memory>

#include "frame/texte.h"

namespace fx {
namespace {

// Fixed time passed to leeres_programm, so every test starts from the same empty program.
const DateTime kJetzt{2024, 3, 5, 14, 30, 59};

// Builds a step from plain ints, narrowing each one to the width its field stores. Fields it does
// not set (Zuluft, Analog, Ausgang, Befehl_Alt) stay as a default-constructed Programm_Schritt
// leaves them. Callers set those fields themselves where a test depends on them.
Programm_Schritt S(int befehl, int soll, int zeit, int grad, int maxout) {
    Programm_Schritt s;
    s.Befehl = static_cast<std::uint8_t>(befehl);
    s.Sollwert = static_cast<std::int16_t>(soll);
    s.Zeit = static_cast<std::int16_t>(zeit);
    s.Gradient = static_cast<std::int16_t>(grad);
    s.MaxOut = static_cast<std::int16_t>(maxout);
    return s;
}

// Shared text fixture: Texte_Init fills the table, then captions for command codes 0 to 5 and both
// names of furnace index 2 are overwritten. Tests that pass furnace number 3 therefore see
// "Haertung" and "Kammer 3" in their expected strings.
struct Texte_Welt {
    std::unique_ptr<Globale_Daten> g = std::make_unique<Globale_Daten>();
    Texte_Welt() {
        Texte_Init(*g);
        const char* namen[] = {"Ende", "Rampe", "Haltezeit", "Manuell", "Sprung", "Zyklus"};
        for (std::size_t i = 0; i < 6; ++i) g->Befehl_Text[i] = namen[i];
        g->Ofen_Name[2] = "Haertung";
        g->Ofen_Name2[2] = "Kammer 3";
    }
};

TEST(SchrittFelder, TypedValuesAreCorrectedToTheirLimits) {
    Editor_Ofen o;
    o.Max_Temp = 12000;
    Editor_Ofen art1 = o;
    art1.Art_Ist1 = true;
    // One typed entry: the command of the step, the field it was typed into, the text, the furnace
    // limits and the step member that must hold the result.
    struct Fall {
        int befehl;
        char feld;  // S set point, G gradient, M max, Z supply air, A analog
        const char* text;
        const Editor_Ofen* ofen;
        // Member pointer read back after the call. A field's text does not always land in the
        // member of the same name: a cycle's set-point text goes to MaxOut, a hold's gradient text
        // to Zeit, and a manual step's gradient text to MaxOut.
        std::int16_t Programm_Schritt::*wert;
        int erwartet;
    };
    // Set points are stored in degrees and capped at Max_Temp / 10, so 12000 gives a cap of 1200.
    // Comma and point both parse. Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives
    // 14. Times and gradients are kept in tenths, so "1.5" gives 15 and "100" gives 1000, capped
    // at 9999. A cycle count lies in 1..99, outputs in 0..100, supply air in 0..250 or 0..400 on a
    // kind-1 furnace, and analog values in 0..1000.
    const Fall faelle[] = {
        {Rampe, 'S', "12,5", &o, &Programm_Schritt::Sollwert, 12},
        {Rampe, 'S', "12.5", &o, &Programm_Schritt::Sollwert, 12},
        {Rampe, 'S', "13.5", &o, &Programm_Schritt::Sollwert, 14},
        {Rampe, 'S', "1500", &o, &Programm_Schritt::Sollwert, 1200},
        {Rampe, 'S', "-7", &o, &Programm_Schritt::Sollwert, 0},
        {Zyklus, 'S', "9", &o, &Programm_Schritt::MaxOut, 3},  // step 4 (index 3)
        {Zyklus, 'S', "abc", &o, &Programm_Schritt::MaxOut, 1},
        {Haltezeit, 'G', "1000", &o, &Programm_Schritt::Zeit, 9999},
        {Haltezeit, 'G', "1.5", &o, &Programm_Schritt::Zeit, 15},
        {Rampe, 'G', "-5", &o, &Programm_Schritt::Gradient, 0},
        {Rampe, 'G', "999.9", &o, &Programm_Schritt::Gradient, 9999},
        {Rampe, 'G', "100", &o, &Programm_Schritt::Gradient, 1000},
        {Zyklus, 'G', "0", &o, &Programm_Schritt::Gradient, 1},
        {Zyklus, 'G', "150", &o, &Programm_Schritt::Gradient, 99},
        {Manuell, 'G', "120", &o, &Programm_Schritt::MaxOut, 100},
        {Manuell, 'G', "40.5", &o, &Programm_Schritt::MaxOut, 40},
        {Rampe, 'M', "101", &o, &Programm_Schritt::MaxOut, 100},
        {Rampe, 'M', "3", &o, &Programm_Schritt::MaxOut, 3},
        {Rampe, 'Z', "300", &o, &Programm_Schritt::Zuluft, 250},
        {Rampe, 'Z', "300", &art1, &Programm_Schritt::Zuluft, 300},
        {Rampe, 'Z', "450", &art1, &Programm_Schritt::Zuluft, 400},
        {Rampe, 'A', "1200", &o, &Programm_Schritt::Analog, 1000},
        {Rampe, 'A', "-3", &o, &Programm_Schritt::Analog, 0},
    };
    for (const Fall& f : faelle) {
        // Every case starts from MaxOut 50, so a cycle target of "abc" ending at 1 shows that
        // unreadable text falls to the lower limit rather than leaving the old value.
        Programm_Schritt s = S(f.befehl, 0, 0, 0, 50);
        switch (f.feld) {
            case 'S':
                // The 3 is the step index; a cycle's target is capped at it, which is why "9"
                // becomes 3.
                SollwertFormat(s, 3, f.text, *f.ofen);
                break;
            case 'G':
                // No furnace is passed; the step's command alone picks the member and the range
                // (hold time, ramp gradient, cycle count or manual output).
                GradientFormat(s, f.text);
                break;
            case 'M':
                MaxOutFormat(s, f.text);
                break;
            case 'Z':
                // The furnace is passed because Art_Ist1 raises the supply-air limit from 250 to
                // 400.
                ZuluftFormat(s, f.text, *f.ofen);
                break;
            default:
                // Reached only by the 'A' cases.
                AnalogFormat(s, f.text);
                break;
        }
        EXPECT_EQ(s.*f.wert, f.erwartet) << f.feld << " " << f.text;
    }
}

// Before a save or a transfer every step is held to the limits its fields would have given a typed value,
// by its command; values its fields do not show stay as they are.
TEST(SchrittFelder, WholeProgramIsHeldToTheFieldLimitsBeforeItLeavesTheEditor) {
    Editor_Ofen o;
    o.Max_Temp = 12000;
    Editor_Ofen art1 = o;
    art1.Art_Ist1 = true;
    Editor_Ofen unbekannt;  // the furnace's maximum temperature not known yet
    struct Fall {
        const char* was;
        int k;  // step index
        Programm_Schritt vorher;
        const Editor_Ofen* ofen;
        Programm_Schritt nachher;
    };
    // Sets the two fields that S leaves alone, so the cases can check supply air and analog limits
    // as well.
    auto mit = [](Programm_Schritt s, std::int16_t zuluft, std::int16_t analog) {
        s.Zuluft = zuluft;
        s.Analog = analog;
        return s;
    };
    // Traces: a ramp at index 14 goes 1500→1200, gradient 12000→9999, MaxOut 150→100, air 300→250
    // and analog 2047→1000, while Zeit 77 stays because a ramp shows no time. Negative values rise
    // to 0 except Zeit. A hold caps Zeit, not Gradient. A manual step caps only MaxOut. A cycle at
    // index 4 caps its count at 99 and its target at 4, raises both to at least 1, and leaves
    // Sollwert alone. With a default furnace, 1500 is not capped.
    const std::vector<Fall> faelle = {
        {"ramp above every limit", 14, mit(S(Rampe, 1500, 77, 12000, 150), 300, 2047), &o,
         mit(S(Rampe, 1200, 77, 9999, 100), 250, 1000)},
        {"ramp below every limit", 5, mit(S(Rampe, -5, -3, -40, -1), -2, -9), &o, mit(S(Rampe, 0, -3, 0, 0), 0, 0)},
        {"ramp within the limits", 5, mit(S(Rampe, 1200, 0, 9999, 100), 250, 1000), &o,
         mit(S(Rampe, 1200, 0, 9999, 100), 250, 1000)},
        {"supply air on a furnace of kind 1", 5, mit(S(Rampe, 100, 0, 10, 50), 450, 0), &art1,
         mit(S(Rampe, 100, 0, 10, 50), 400, 0)},
        {"hold: time, not gradient", 2, S(Haltezeit, 0, 12000, 12000, 100), &o, S(Haltezeit, 0, 9999, 12000, 100)},
        {"manual output", 3, S(Manuell, 500, 0, 12000, 140), &o, S(Manuell, 500, 0, 12000, 100)},
        {"cycle: target and count", 4, S(Zyklus, 1500, 0, 150, 9), &o, S(Zyklus, 1500, 0, 99, 4)},
        {"cycle: target and count below", 4, S(Zyklus, 0, 0, 0, 0), &o, S(Zyklus, 0, 0, 1, 1)},
        {"unknown maximum temperature", 0, S(Rampe, 1500, 0, 100, 100), &unbekannt, S(Rampe, 1500, 0, 100, 100)},
    };
    for (const Fall& f : faelle) {
        // A fresh 16-step program per case keeps one case's repairs from leaking into the next.
        Programm p = leeres_programm(16, kJetzt);
        p.Schritte[static_cast<std::size_t>(f.k)] = f.vorher;
        // The expectation differs from the input only at step k, so the whole-program comparison
        // also proves that no other step was touched.
        Programm erwartet = p;
        erwartet.Schritte[static_cast<std::size_t>(f.k)] = f.nachher;
        feldgrenzen_anwenden(p, *f.ofen);
        EXPECT_EQ(p, erwartet) << f.was;
    }
}

TEST(SchrittFelder, CommandListsSegmentsKeysAndTheCloseQuestion) {
    Texte_Welt t;
    // Keeps only the second element of each entry, the command code, so the lists compare as
    // numbers.
    auto namen = [](const std::vector<std::pair<std::string, std::uint8_t>>& l) {
        std::vector<int> c;
        for (const auto& e : l) c.push_back(e.second);
        return c;
    };
    // Mask 3 lists codes 0 to 2. Adding bits 4 and 16 brings codes 3 and 5, but code 5 is left out
    // when the step index is 0.
    EXPECT_EQ(namen(befehl_liste(*t.g, 3, 4)), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(namen(befehl_liste(*t.g, 3 | 4 | 16, 4)), (std::vector<int>{0, 1, 2, 3, 5}));
    EXPECT_EQ(namen(befehl_liste(*t.g, 3 | 4 | 16, 0)), (std::vector<int>{0, 1, 2, 3}));  // no cycle in step 1
    // Captions come padded to nine characters.
    EXPECT_EQ(befehl_liste(*t.g, 3, 1)[1].first, "Rampe    ");

    // The second argument decides whether a ramp shows its maximum field. A hold's set point is
    // not editable, a cycle relabels its fields, a jump hides its gradient, and code 7 shows no
    // set point.
    EXPECT_EQ(Segment(Rampe, false).max_sichtbar, false);
    EXPECT_EQ(Segment(Rampe, true).max_sichtbar, true);
    EXPECT_FALSE(Segment(Haltezeit, true).soll_editierbar);
    EXPECT_EQ(Segment(Zyklus, false).soll_einheit, "Ziel");
    EXPECT_EQ(Segment(Zyklus, false).grad_einheit, "Anzahl");
    EXPECT_FALSE(Segment(Sprung, false).grad_sichtbar);
    EXPECT_FALSE(Segment(7, true).soll_sichtbar);

    struct Fall {
        Tasten_Lage lage;
        std::string f1, f7;
    };
    // Built from furnace number 3 and the second name of index 2, padded to 16 characters.
    const std::string laden = "Laden 3:Kammer 3        ";
    // Going by the case comments, the flags are paste mode, modified, online and program running,
    // followed by the furnace number. Paste mode always offers the load.
    const Fall faelle[] = {
        {{false, false, true, false, 3}, "Laden Speicher 1", laden},
        {{false, false, true, true, 3}, "Laden Speicher 1", ""},  // a program runs: no working-program load
        {{false, false, false, false, 3}, "", ""},               // offline
        {{false, true, true, false, 3}, "", "speichern"},        // modified: save only
        {{true, true, false, true, 3}, "", laden},               // paste mode: always load
    };
    // Indexes 0, 6 and 7 are the F1, F7 and F8 captions; F8 stays "Ende" in every case.
    for (const Fall& f : faelle) {
        const auto k = Loadtaste(*t.g, f.lage);
        EXPECT_EQ(k[0], f.f1);
        EXPECT_EQ(k[6], f.f7);
        EXPECT_EQ(k[7], "Ende");
    }
    // The first name of index 2 is padded to 16 characters before the program number is appended.
    const Schliess_Frage q = schliess_frage(*t.g, 3, 5);
    EXPECT_EQ(q.titel, "Programm ge\xE4ndert!");
    EXPECT_EQ(q.zeilen, (std::vector<std::string>{"Haertung        , Programm Nr. 5", "ge\xE4ndert !", "",
                                                  "Programm speichern? "}));
    // name_auf_laenge pads or cuts to exactly the given length. name_feld turns the control byte
    // into a space and drops trailing spaces, so a name of only blanks becomes empty.
    EXPECT_EQ(name_auf_laenge("Abc", 5), "Abc  ");
    EXPECT_EQ(name_auf_laenge("Abcdefg", 5), "Abcde");
    EXPECT_EQ(name_feld(std::string("Ab\x01 c   ", 8), 16), "Ab  c");
    EXPECT_EQ(name_feld("      ", 16), "");
}

// Display fixture: an empty 16-step program on a furnace capped at 1200 degrees. Ausgabe_AKT
// writes the change flag back into geaendert, and tests read it after each pass.
struct Anzeige_Welt : Texte_Welt {
    Programm p = leeres_programm(16, kJetzt);
    Editor_Ofen o;
    Ausgang_Konfig k;
    bool geaendert = false;
    Anzeige_Welt() { o.Max_Temp = 12000; }
    // Ausgabe_AKT both builds the display and repairs the program in place, so later calls see the
    // repaired steps.
    Anzeige zeigen(int erster = 0, char dezimal = ',') { return Ausgabe_AKT(p, erster, o, k, geaendert, *g, dezimal); }
};

TEST(SchrittAnzeige, EmptyProgramShowsOnlyTheFirstCommandBox) {
    Anzeige_Welt t;
    const Anzeige a = t.zeigen();
    // With no steps, only the first command box shows and the axis falls back to 0..400.
    EXPECT_EQ(a.ende, 0);
    EXPECT_TRUE(a.spalten[0].befehl_sichtbar);
    EXPECT_FALSE(a.spalten[0].soll_sichtbar);
    EXPECT_FALSE(a.spalten[0].linie_sichtbar);
    EXPECT_FALSE(a.spalten[1].befehl_sichtbar);
    EXPECT_EQ(a.zeit_marken[0], "0:00h");
    EXPECT_EQ(a.achse, (std::array<std::string, 5>{"0", "100", "200", "300", "400"}));
    EXPECT_FALSE(t.geaendert);
}

TEST(SchrittAnzeige, DurationsTimeMarksAxisAndRepairs) {
    Anzeige_Welt t;
    t.p.Schritte[0] = S(Rampe, 1020, 0, 1000, 0);  // 20 -> 1020 at 100.0 K/h: 600 min; max 0 -> 100 -> shown 100
    t.p.Schritte[1] = S(Haltezeit, 5, 15, 0, 3);    // 1.5 h, takes 1020
    t.p.Schritte[2] = S(Rampe, 1150, 0, 0, 3);      // gradient 0: no time; max 3 -> 5
    t.p.Schritte[3] = S(Rampe, 800, 0, 35, 50);
    t.p.Schritte[4] = S(Zyklus, 0, 0, 2, 3);        // twice steps 3..4
    t.p.Schritte[5] = S(7, 0, 0, 0, 0);             // command 7 ends the program
    t.p.Schritte[5].Befehl_Alt = 7;
    // Makes every loaded command equal the current one, so the change flag reacts only to repairs
    // made by the display pass.
    for (auto& s : t.p.Schritte) s.Befehl_Alt = s.Befehl;
    t.o.Max_Temp = 11000;
    const Anzeige a = t.zeigen(0, ',');
    // Cumulative marks: 600 minutes of ramp, then a 1.5 h hold gives 11:30h. The gradient-0 ramp
    // adds nothing, so mark 3 repeats it.
    EXPECT_EQ(a.zeit_marken[1], "10:00h");
    EXPECT_EQ(a.zeit_marken[2], "11:30h");
    EXPECT_EQ(a.zeit_marken[3], "11:30h");
    // 350 K at 3.5 K/h = 6000 min; the cycle adds 2 * (0 + 6000).
    EXPECT_EQ(a.dauer[4], 6000);
    // The cycle's own duration is its count times the sum of the steps it repeats: 2 * 6000.
    EXPECT_EQ(a.dauer[5], 12000);
    EXPECT_EQ(a.zeit_bis[5], 600 + 90 + 6000 + 12000);
    EXPECT_EQ(a.ende, 5);
    EXPECT_EQ(t.p.Schritte[5].Befehl, Befehl_Ende);
    // A hold takes the level it holds, 1020, in place of its stored 5.
    EXPECT_EQ(t.p.Schritte[1].Sollwert, 1020);
    EXPECT_EQ(a.spalten[1].sollwert, "1020");
    EXPECT_EQ(a.spalten[1].gradient, "1.5");  // a point whatever the system's separator
    EXPECT_EQ(t.p.Schritte[0].MaxOut, 100);
    EXPECT_EQ(t.p.Schritte[2].MaxOut, 5);
    // MaxOut is repaired to 5 in the step, but without Langname the field text still reads 100.
    EXPECT_EQ(a.spalten[2].maxout, "100");  // without the large area the field shows 100
    EXPECT_EQ(a.spalten[0].soll_tipp, "Sollwert 0 - 1100");
    // A cycle's target may range from 1 to its own step index, 4.
    EXPECT_EQ(a.spalten[4].soll_tipp, " 1 - 4");
    EXPECT_EQ(a.spalten[4].sollwert, "3");
    // Highest set point 1150 gives 1200, held to the furnace's 1100.
    EXPECT_EQ(a.skala_max, 1100);
    EXPECT_EQ(a.achse, (std::array<std::string, 5>{"0", "275", "550", "825", "1100"}));
    EXPECT_TRUE(a.spalten[4].linie_sichtbar);
    EXPECT_FALSE(a.spalten[5].linie_sichtbar);
    EXPECT_TRUE(a.spalten[5].befehl_sichtbar);
    EXPECT_FALSE(a.spalten[5].soll_sichtbar);
    EXPECT_FALSE(a.spalten[6].befehl_sichtbar);
    // The first ramp is drawn from 20 up to its set point of 1020.
    EXPECT_EQ(a.spalten[0].pegel_links, 20);
    EXPECT_EQ(a.spalten[0].pegel_rechts, 1020);
    EXPECT_FALSE(t.geaendert);  // step 5 read 7 and 7 before it became the end command

    // A second pass on the same, already repaired program, with a higher furnace limit and
    // Langname set.
    t.o.Max_Temp = 13000;
    t.o.Langname = true;
    const Anzeige b = t.zeigen(0, ',');
    EXPECT_EQ(b.skala_max, 1200);
    EXPECT_EQ(b.spalten[0].soll_tipp, "Sollwert 0 - 1300");
    EXPECT_EQ(b.spalten[2].maxout, "5");
    EXPECT_TRUE(t.geaendert);  // the end command now differs from the loaded 7
    EXPECT_TRUE(b.jetzt_geaendert);
    t.o.Max_Temp = 12345;
    // Raising the highest set point to 1200 lifts the scale candidate to 1300, above the new
    // furnace limit of 1234.5, so the cap decides.
    t.p.Schritte[0].Sollwert = 1200;
    t.p.Schritte[2].Sollwert = 1200;
    const Anzeige c = t.zeigen(0, ',');
    EXPECT_EQ(c.spalten[0].soll_tipp, "Sollwert 0 - 1234.5");
    EXPECT_EQ(c.skala_max, 1234);  // 1300 above the furnace's 1234.5: rounded half to even
}

TEST(SchrittAnzeige, GermanAxisLabelsOutputsAndLongPrograms) {
    Anzeige_Welt t;
    t.p.Schritte[0] = S(Rampe, 1150, 0, 1000, 100);
    t.o.Max_Temp = 12500;
    t.p.Schritte[1] = S(Rampe, 1240, 0, 1000, 100);
    // The highest set point, 1240, gives a scale capped by the furnace at 1250; with the comma
    // separator its quarters read 312,5 and 937,5.
    EXPECT_EQ(t.zeigen(0, ',').achse, (std::array<std::string, 5>{"0", "312,5", "625", "937,5", "1250"}));

    // Interlocks in view: output 1 excludes output 2; output 1 needs supply air; Argon captions.
    t.k.Ausgang_Sperre[1][0] = 1;
    // Entries set as the comment above describes; the pass then clears bits in Ausgang.
    t.k.Ausgang_SperreAnalog[0][0] = 1;
    t.o.Mit_Argon = true;
    // 0x0B has outputs 1, 2 and 4 on. Output 1 has supply air 10, so it stays on and clears output
    // 2, leaving 0x09. Output 4 is captioned for argon because Mit_Argon is set.
    t.p.Schritte[0].Ausgang = 0x0B;
    t.p.Schritte[0].Zuluft = 10;
    // 0x03 with no supply air loses output 1, and output 2 is still cleared, leaving 0x00.
    t.p.Schritte[1].Ausgang = 0x03;
    t.p.Schritte[1].Zuluft = 0;
    const Anzeige a = t.zeigen();
    EXPECT_EQ(t.p.Schritte[0].Ausgang, 0x09);
    EXPECT_EQ(a.spalten[0].ausgang_text, (std::array<std::string, 4>{"-1-", "-0-", "-0-", "-Ar-"}));
    EXPECT_EQ(t.p.Schritte[1].Ausgang, 0x00);  // output 1 lost its air and still cleared output 2
    EXPECT_EQ(a.spalten[1].ausgang_text[3], "-N2-");

    // Two ramps of 1700 K at 0.1 K/h: 34,000 h, beyond a 16-bit hour count.
    Anzeige_Welt lang;
    // Each ramp covers 1700 K at 0.1 K/h, which is 17000 h; Max_Temp 17200 keeps the 1720 set
    // point uncapped.
    lang.p.Schritte[0] = S(Rampe, 1720, 0, 1, 100);
    lang.p.Schritte[1] = S(Rampe, 20, 0, 1, 100);
    lang.o.Max_Temp = 17200;
    EXPECT_EQ(lang.zeigen().zeit_marken[2], "34000:00h");

    // Twenty nested cycles of 99 over a long ramp: the total saturates, never wraps negative.
    Anzeige_Welt tief;
    tief.p.Schritte[0] = S(Rampe, 1720, 0, 1, 100);
    for (int s = 1; s < 20; ++s) tief.p.Schritte[static_cast<std::size_t>(s)] = S(Zyklus, 0, 0, 99, 1);
    // Display starting at step 12, so column 7 shows step 19 and mark 8 is the boundary after it.
    const Anzeige d = tief.zeigen(12);
    EXPECT_GT(d.dauer[0], 0);
    // Each cumulative total is at least the one before, even where the cycles push it to its
    // limit.
    for (int s = 1; s <= 20; ++s) EXPECT_GE(d.zeit_bis[static_cast<std::size_t>(s)], d.zeit_bis[static_cast<std::size_t>(s - 1)]);
    EXPECT_EQ(d.spalten[7].schritt, 19);
    EXPECT_EQ(d.zeit_marken[8].back(), 'h');
}

}  // namespace
}  // namespace fx
