// The supervision pass: clock text and type-500 clock correction, remaining time and program end, heating
// elements, the identity check with its mismatch codes and the take-over after two checks in a row.
#include "link/ueberwachung.h"

#include <gtest/gtest.h>

#include "base/codecs.h"
#include "link/poll_scheduler.h"
#include "reply_fakes.h"

namespace fx::test {
namespace {

// Each case pairs a controller clock with the PC clock and the bit Uhr_Stell_Bit must return for
// the largest unit that differs, with its direction: minutes ahead give 256 and behind 512, an
// hour ahead 64, a day behind 32, a month ahead 4, a year behind 2. Equal minutes give 0 even when
// the seconds differ. Dec 31 23:59 against Jan 1 00:00 is one minute apart but in another year, so
// it gives the year bit 2.
TEST(Uhrkorrektur, LargestDifferingUnitGivesTheBit) {
    struct Fall {
        DateTime regler, pc;
        std::int16_t bit;
    };
    const Fall faelle[] = {
        {{2026, 3, 5, 10, 5, 0}, {2026, 3, 5, 10, 2, 0}, 256},  // 3 minutes ahead
        {{2026, 3, 5, 10, 0, 0}, {2026, 3, 5, 10, 2, 0}, 512},  // minutes behind
        {{2025, 3, 5, 10, 2, 0}, {2026, 3, 5, 10, 2, 0}, 2},    // a year behind
        {{2026, 12, 31, 23, 59, 0}, {2027, 1, 1, 0, 0, 0}, 2},  // one minute, but across the year
        {{2026, 4, 5, 10, 2, 0}, {2026, 3, 5, 10, 2, 0}, 4},    // month ahead
        {{2026, 3, 4, 10, 2, 0}, {2026, 3, 5, 10, 2, 0}, 32},   // day behind
        {{2026, 3, 5, 11, 0, 0}, {2026, 3, 5, 10, 59, 0}, 64},  // hour ahead
        {{2026, 3, 5, 10, 2, 0}, {2026, 3, 5, 10, 2, 50}, 0},   // the same minute
    };
    // The controller's date goes into the failure message so that a failing row can be told apart.
    for (const auto& fall : faelle)
        EXPECT_EQ(Uhr_Stell_Bit(fall.regler, fall.pc), fall.bit)
            << fall.regler.jahr << "-" << fall.regler.monat << "-" << fall.regler.tag << " " << fall.regler.stunde
            << ":" << fall.regler.minute;
}

// The cases read word 57 as hundredths of an hour. 1234 is 12.34 h, and 0.34 h is 20.4 minutes,
// shown as 20. 32767 gives 327.67 h, and 0.67 h is 40.2 minutes, shown as 40. The text is always
// seven characters, right-aligned.
TEST(Restzeit, HoursAndMinutesInSevenCharacters) {
    const std::pair<std::int16_t, const char*> faelle[] = {
        {150, "  1:30h"}, {1234, " 12:20h"}, {0, "  0:00h"}, {99, "  0:59h"}, {32767, "327:40h"}, {-150, " -2:30h"},
    };
    for (const auto& [wort57, text] : faelle) EXPECT_EQ(Restzeit_Text(wort57), text) << wort57;
    // Hours become whole minutes rounded to the nearest minute, ties going to the even minute.
    EXPECT_EQ(Stunden_in_Minuten(2.0), 120);
    EXPECT_EQ(Stunden_in_Minuten(0.0125), 1);     // 0.75 minutes
    EXPECT_EQ(Stunden_in_Minuten(1.0 / 120), 0);  // half a minute: to the even neighbour
    EXPECT_EQ(Stunden_in_Minuten(3.0 / 120), 2);  // one and a half minutes
}

// Pass drives one supervision pass over furnace 1. F is the number given to wort and text, and Fi
// is the index into the per-furnace arrays of the global data. Ofen_Art, Kanal_Code and
// Kanal_Adresse are indexed with Fi + 1 throughout.
class Pass : public ::testing::Test, public Antwort_Fixture {
protected:
    static constexpr int F = 1;
    static constexpr std::size_t Fi = 1;

    // The image starts out matching the configuration in every compared field, so a check over
    // fresh blocks gives mismatch code 0 unless a test changes something.
    Pass() : Antwort_Fixture(::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        g.Ofen_Online[Fi] = true;
        uhr.zeit = {2026, 3, 5, 10, 2, 0};
        // A fixed-layout controller whose identity matches the configuration.
        g.Ofen_Art[Fi + 1] = 0;
        wort(F, 29) = 0;
        g.Ofen_Name[Fi] = "Haerteofen 2";
        g.Ofen_Serie[Fi] = "2603-001-ABC";
        // The configured options must equal word 214 byte for byte, as
        // OptionWordIsComparedAsItsRawBytes shows.
        g.Ofen_Optionen[Fi] = MKI(0x0300);
        // The controller's name is padded with spaces to 16 characters, yet the "none" mismatch
        // case still expects code 0 against the unpadded configured name.
        text(F, 200, "Haerteofen 2    ");
        text(F, 208, "2603-001-ABC");
        wort(F, 214) = 0x0300;
        // Each chained assignment puts the same value into the configuration and into the
        // controller word, so these fields agree from the start.
        g.Max_Temp[Fi] = wort(F, 216) = 12000;
        g.Tuer_Freigabe[Fi] = wort(F, 217) = 500;
        g.Max_Steigung[Fi] = wort(F, 218) = 3000;
    }

    // Neu_Datum must be raised for the clock part of the pass to run at all; without it the pass
    // changes no clock state.
    void regler_zeit(const DateTime& t) {
        e.SPS_Zeit[Fi] = t;
        e.Neu_Datum[Fi] = true;
    }
    // The identity check waits until all three flags are set, and it clears them after it runs.
    void neue_bloecke() { e.Neu_Wort99[Fi] = e.Neu_Kanaltabelle[Fi] = e.Neu_Wort299[Fi] = true; }
    void pass() { ueberwachung.Durchlauf(); }
};

// The flags stay raised while the furnace is offline, so the pending work waits for it to come
// back online.
TEST_F(Pass, FurnaceOfflineGetsAnEmptyClockAndKeepsTheRest) {
    u.SPS_Uhr_Text[Fi] = "05.03.26 10:00";
    u.Restzeit_Text[Fi] = "  1:00h";
    g.Ofen_Online[Fi] = false;
    regler_zeit({2026, 3, 5, 10, 5, 0});
    neue_bloecke();
    pass();
    EXPECT_EQ(u.SPS_Uhr_Text[Fi], "");
    EXPECT_EQ(u.Restzeit_Text[Fi], "  1:00h");
    EXPECT_TRUE(e.Neu_Datum[Fi]);
    EXPECT_TRUE(e.Neu_Wort99[Fi]);
}

// With word 41 at 0, the end is the clock plus the remaining time: 10:05 plus 1:30 gives 11:35,
// and the seconds are dropped.
TEST_F(Pass, TheOverviewGetsClockRemainingTimeAndProgramEnd) {
    wort(F, 57) = 150;
    wort(F, 41) = 0;
    regler_zeit({2026, 3, 5, 10, 5, 30});
    pass();
    EXPECT_EQ(g.SPS_Uhr_Text[Fi], "05.03.26 10:05");
    EXPECT_EQ(std::string(g.Restzeit_Text[Fi].view()), "  1:30h");
    EXPECT_EQ(g.Prog_Ende_Text[Fi], "05.03.26 11:35");

    // Offline: the clock goes blank, the last remaining time and end stay as they were.
    g.Ofen_Online[Fi] = false;
    pass();
    EXPECT_EQ(g.SPS_Uhr_Text[Fi], "");
    EXPECT_EQ(std::string(g.Restzeit_Text[Fi].view()), "  1:30h");
    EXPECT_EQ(g.Prog_Ende_Text[Fi], "05.03.26 11:35");
}

// The controller runs 3 minutes ahead, so bit 256 goes to word 58 and the request goes out through
// Anf_Code 58 with Anforderung 1. Neu_Datum is consumed by the pass.
TEST_F(Pass, ClockCorrectionOfTypeFiveHundredGoesThroughTheOutbox) {
    g.SPS_Typ[Fi] = 500;
    regler_zeit({2026, 3, 5, 10, 5, 30});
    pass();
    EXPECT_EQ(u.SPS_Uhr_Text[Fi], "05.03.26 10:05");
    EXPECT_FALSE(e.Neu_Datum[Fi]);
    EXPECT_TRUE(u.Uhr_Stellen[Fi]);
    EXPECT_EQ(wort(F, 58), 256);
    EXPECT_EQ(g.Anf_Code[Fi], 58);
    EXPECT_EQ(g.Anforderung[Fi], 1);

    // Sent; the next read still shows 256: queued again, no bit added.
    g.Anforderung[Fi] = 0;
    // At 10:04 the controller is still 2 minutes ahead, so the same bit is queued again. Word 58
    // keeps 256 and gets no second bit.
    regler_zeit({2026, 3, 5, 10, 4, 0});
    pass();
    EXPECT_EQ(wort(F, 58), 256);
    EXPECT_EQ(g.Anforderung[Fi], 1);

    // Outbox busy: nothing.
    g.Anf_Code[Fi] = 300;
    g.Anforderung[Fi] = 50;
    wort(F, 58) = 0;
    regler_zeit({2026, 3, 5, 10, 4, 0});
    pass();
    EXPECT_EQ(wort(F, 58), 0);
    EXPECT_EQ(g.Anf_Code[Fi], 300);

    // Without a new date nothing runs at all.
    g.Anforderung[Fi] = 0;
    pass();
    EXPECT_EQ(g.Anforderung[Fi], 0);
}

TEST_F(Pass, ClockFlagStartsBeyondOneMinuteAndRunsUntilTheMinutesAgree) {
    struct Schritt {
        DateTime regler;
        bool flag_nach;
        std::int16_t wort58;
    };
    g.SPS_Typ[Fi] = 500;
    uhr.zeit = {2026, 3, 5, 10, 2, 30};
    const Schritt schritte[] = {
        {{2026, 3, 5, 10, 1, 40}, false, 0},   // 50 s behind: dn = -1, no correction starts
        {{2025, 3, 5, 10, 2, 0}, true, 2},     // a year behind: the year bit first
        {{2026, 3, 5, 10, 1, 40}, true, 512},  // dn = -1 now keeps the started correction going
        {{2026, 3, 5, 10, 2, 10}, false, 0},   // same minute: done
    };
    // Word 58 and the outbox are reset before each step, so each step sees only what its own pass
    // wrote. Uhr_Stellen carries over between steps, which is what the third step relies on.
    for (const auto& s : schritte) {
        wort(F, 58) = 0;
        g.Anforderung[Fi] = 0;
        regler_zeit(s.regler);
        pass();
        EXPECT_EQ(u.Uhr_Stellen[Fi], s.flag_nach) << s.regler.jahr << " " << s.regler.minute;
        EXPECT_EQ(wort(F, 58), s.wort58) << s.regler.jahr << " " << s.regler.minute;
    }
}

TEST_F(Pass, OtherControllerTypesAreNeverCorrected) {
    // A clock years off would start a correction on type 500, so these types must show that
    // nothing is written at all.
    for (std::int16_t typ : {0, 50, 400}) {
        g.SPS_Typ[Fi] = typ;
        regler_zeit({2020, 1, 1, 0, 0, 0});
        pass();
        EXPECT_EQ(wort(F, 58), 0) << typ;
        EXPECT_EQ(g.Anforderung[Fi], 0) << typ;
    }
}

// Word 41 is the current step. The step tables start at words 100 (command), 120 (set point) and
// 140, each indexed by step number. The expected end adds the steps from the current one onward to
// the remaining time of word 57 (50, shown as 0:30h).
TEST_F(Pass, RemainingTimeAndProgramEnd) {
    const DateTime t{2026, 3, 5, 10, 5, 30};
    wort(F, 57) = 50;
    wort(F, 41) = 3;
    wort(F, 100 + 3) = 0x21;  // ramp (command in the low 4 bits)
    wort(F, 120 + 2) = 800;
    wort(F, 120 + 3) = 1000;
    wort(F, 140 + 3) = 1000;
    wort(F, 100 + 4) = 2;  // hold 1.5 h
    wort(F, 120 + 4) = 1000;
    wort(F, 140 + 4) = 15;
    wort(F, 100 + 5) = 0;  // end
    wort(F, 100 + 6) = 2;
    wort(F, 140 + 6) = 100;
    regler_zeit(t);
    pass();
    EXPECT_EQ(u.Restzeit_Text[Fi], "  0:30h");
    EXPECT_EQ(u.Prog_Ende_Text[Fi], "05.03.26 14:05");  // t + 30 + 120 + 90 minutes, seconds dropped

    // A ramp without gradient and a cycle add nothing; manual and jump steps use fixed rates.
    wort(F, 140 + 3) = 0;
    wort(F, 100 + 5) = 5;
    wort(F, 100 + 6) = 3;  // manual 1000 -> 500: 500 * 10 / 1000 = 5 h
    wort(F, 120 + 6) = 500;
    wort(F, 100 + 7) = 4;  // jump 500 -> 1000: 1 h
    wort(F, 120 + 7) = 1000;
    wort(F, 100 + 8) = 6;
    regler_zeit(t);
    pass();
    EXPECT_EQ(u.Prog_Ende_Text[Fi], "05.03.26 18:05");  // 30 + 90 + 300 + 60 minutes

    // With word 41 at 0 only the remaining time counts: 23:50 plus 30 minutes crosses midnight, so
    // the date moves on to 06.03.
    wort(F, 41) = 0;
    regler_zeit({2026, 3, 5, 23, 50, 0});
    pass();
    EXPECT_EQ(u.Prog_Ende_Text[Fi], "06.03.26 00:20");
}

TEST_F(Pass, HeatingElementWord) {
    struct Fall {
        std::int16_t w278;
        std::int16_t modus, anzahl, strom;
    };
    // Strom_Max takes word 279 only while word 278 is positive. Both 0 and -3 leave mode, count
    // and current at 0.
    const Fall faelle[] = {{412, 4, 12, 250}, {200, 1, 18, 250}, {17, 0, 17, 250}, {0, 0, 0, 0}, {-3, 0, 0, 0}};
    wort(F, 279) = 250;
    for (const auto& fall : faelle) {
        wort(F, 278) = fall.w278;
        neue_bloecke();
        pass();
        EXPECT_EQ(g.Element_Modus[Fi], fall.modus) << fall.w278;
        EXPECT_EQ(g.Element_Anzahl[Fi], fall.anzahl) << fall.w278;
        EXPECT_EQ(g.Strom_Max[Fi], fall.strom) << fall.w278;
    }
}

// Two of the three flags are not enough: nothing is compared, the counter stays at 0, and
// Neu_Wort99 stays raised.
TEST_F(Pass, IdentityCheckNeedsAllThreeBlocks) {
    g.Ofen_Name[Fi] = "Anderer Name";
    e.Neu_Wort99[Fi] = e.Neu_Wort299[Fi] = true;
    pass();
    EXPECT_EQ(d.Konfig_Abweichung[Fi], 0);
    EXPECT_EQ(u.Abweichung_Zaehler[Fi], 0);
    EXPECT_TRUE(e.Neu_Wort99[Fi]);
    e.Neu_Kanaltabelle[Fi] = true;
    pass();
    EXPECT_EQ(d.Konfig_Abweichung[Fi], 2);
    EXPECT_FALSE(e.Neu_Wort99[Fi] || e.Neu_Kanaltabelle[Fi] || e.Neu_Wort299[Fi]);
}

TEST_F(Pass, MismatchCodes) {
    struct Fall {
        const char* name;
        std::int16_t typ;
        std::function<void(Pass&)> aendern;
        std::int16_t code;
    };
    const Fall faelle[] = {
        {"none", 0, [](Pass&) {}, 0},
        {"layout", 0, [](Pass& p) { p.g.Ofen_Art[Fi + 1] = 1; }, 1},
        {"name", 0, [](Pass& p) { p.text(F, 200, "Haerteofen 3"); }, 2},
        {"serial", 0, [](Pass& p) { p.text(F, 208, "2603-002-ABC"); }, 3},
        {"options", 0, [](Pass& p) { p.wort(F, 214) = 0x0100; }, 4},
        {"max temp", 0, [](Pass& p) { p.wort(F, 216) = 1; }, 5},
        {"door", 0, [](Pass& p) { p.wort(F, 217) = 1; }, 6},
        {"gradient", 0, [](Pass& p) { p.wort(F, 218) = 1; }, 7},
        {"last found wins", 0,
         [](Pass& p) {
             p.g.Ofen_Art[Fi + 1] = 1;
             p.wort(F, 217) = 1;
         },
         6},
        {"type 50 skips options and limits", 50,
         [](Pass& p) {
             p.wort(F, 214) = 0;
             p.wort(F, 218) = 1;
         },
         0},
        {"type 50 compares the name", 50, [](Pass& p) { p.text(F, 200, "X"); }, 2},
        {"channel code", 400, [](Pass& p) { p.wort(F, 400 + 4) = 99; }, 8},
        {"channel address", 400, [](Pass& p) { p.wort(F, 400 + 21) = 99; }, 8},
        {"channel word 0 never differs", 400, [](Pass& p) { p.wort(F, 400 + 6) = 0; }, 0},
    };
    // Each case starts from the matching image. It fills the channel table in matching form,
    // applies its one change, and then checks once.
    for (const auto& fall : faelle) {
        Pass& p = *this;
        p.g.Ofen_Art[Fi + 1] = 0;
        p.text(F, 200, "Haerteofen 2    ");
        p.text(F, 208, "2603-001-ABC");
        p.wort(F, 214) = 0x0300;
        p.wort(F, 216) = 12000;
        p.wort(F, 217) = 500;
        p.wort(F, 218) = 3000;
        p.g.SPS_Typ[Fi] = fall.typ;
        // Eleven channels, each holding its code at word 400 + 2k and its address at 401 + 2k. So
        // 404 is channel 2's code, 421 is channel 10's address, and 406 is channel 3's code.
        for (int k = 0; k <= 10; ++k) {
            p.g.Kanal_Code[Fi + 1][static_cast<std::size_t>(k)] = p.wort(F, 400 + 2 * k) =
                static_cast<std::int16_t>(k + 1);
            p.g.Kanal_Adresse[Fi + 1][static_cast<std::size_t>(k)] = p.wort(F, 401 + 2 * k) =
                static_cast<std::int16_t>(k + 40);
        }
        fall.aendern(p);
        // A counter left at 2 would start the take-over, so each case is judged as a first check.
        u.Abweichung_Zaehler[Fi] = 0;
        neue_bloecke();
        pass();
        EXPECT_EQ(d.Konfig_Abweichung[Fi], fall.code) << fall.name;
    }
}

TEST_F(Pass, OptionWordIsComparedAsItsRawBytes) {
    // Bytes below 32 are kept: 0x0300 and 0x0100 are different option words.
    neue_bloecke();
    pass();
    EXPECT_EQ(d.Konfig_Abweichung[Fi], 0);
    // The low byte comes first in the string: 0x0300 becomes 0x00 followed by 0x03.
    EXPECT_EQ(u.SPS_Optionen[Fi], std::string("\x00\x03", 2));
    wort(F, 214) = 0x0100;
    neue_bloecke();
    pass();
    EXPECT_EQ(d.Konfig_Abweichung[Fi], 4);
    EXPECT_EQ(u.SPS_Optionen[Fi], std::string("\x00\x01", 2));
}

TEST_F(Pass, ProgramNameContinuesInWords90To96OnlyWithTheLargeLayout) {
    text(F, 180, "Gluehen 850 Grad");
    text(F, 90, " lang Stufe 2 ");
    neue_bloecke();
    pass();
    // Without the large layout, only the 16 characters from word 180 are used, padded with spaces
    // to 30. With Prog_Gross the 14 characters from word 90 fill those 30 instead.
    EXPECT_EQ(u.SPS_Progname[Fi], "Gluehen 850 Grad              ");
    g.Prog_Gross[Fi] = true;
    neue_bloecke();
    pass();
    EXPECT_EQ(u.SPS_Progname[Fi], "Gluehen 850 Grad lang Stufe 2 ");
}

TEST_F(Pass, MismatchIsTakenOverOnTheSecondCheck) {
    text(F, 200, "Neuer Name      ");
    neue_bloecke();
    pass();
    EXPECT_EQ(d.Konfig_Abweichung[Fi], 2);
    EXPECT_EQ(u.Abweichung_Zaehler[Fi], 1);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(u.Uebernahme_Anstehend);
    EXPECT_EQ(u.SPS_Ofenname[Fi], "Neuer Name      ");

    neue_bloecke();
    pass();
    EXPECT_EQ(u.Abweichung_Zaehler[Fi], 2);
    EXPECT_TRUE(u.Uebernahme_Anstehend);
    EXPECT_EQ(journal, Journal{"Konfig_Sichern"});

    // Until the take-over clears the counter, every pass acts again, also without a new check.
    journal.clear();
    pass();
    EXPECT_EQ(journal, Journal{"Konfig_Sichern"});

    // A check without mismatch ends it.
    journal.clear();
    text(F, 200, "Haerteofen 2    ");
    neue_bloecke();
    pass();
    EXPECT_EQ(u.Abweichung_Zaehler[Fi], 0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Pass, ChannelConfiguredFurnaceStartsTheUploadInstead) {
    // Ofen_Art and word 29 hold the same value, so the layout itself matches. Word 216 = 1 makes
    // the maximum temperature differ, so every check mismatches.
    g.Ofen_Art[Fi + 1] = static_cast<std::int16_t>(0x8190);
    wort(F, 29) = static_cast<std::int16_t>(0x8190);
    g.SPS_Typ[Fi] = 0x190;
    wort(F, 216) = 1;
    for (int i = 0; i < 2; ++i) {
        neue_bloecke();
        pass();
    }
    EXPECT_EQ(g.Text_Status[Fi], 13);
    EXPECT_TRUE(journal.empty());

    // While the upload runs it is not started again; the counter keeps running, at most 10.
    g.Text_Status[Fi] = 5;
    for (int i = 0; i < 12; ++i) {
        neue_bloecke();
        pass();
    }
    EXPECT_EQ(g.Text_Status[Fi], 5);
    EXPECT_EQ(u.Abweichung_Zaehler[Fi], 10);
}

TEST_F(Pass, FailureCarriesThePositionMarker) {
    class Kaputt : public Konfig_Speicher {
    public:
        void Konfig_Sichern_Uebernahme() override { throw std::runtime_error("disk full"); }
        void Kanaltabelle_Erneuern(int) override {}
    } kaputt;
    Ueberwachung pass_kaputt{g, d, e, u, kaputt, uhr};
    // A counter already at 2 makes the pass act at once, without new blocks, so this single pass
    // reaches the failing save.
    u.Abweichung_Zaehler[Fi] = 2;
    d.Konfig_Abweichung[Fi] = 3;
    try {
        pass_kaputt.Durchlauf();
        FAIL() << "no error";
    } catch (const Tick_Fehler& f) {
        EXPECT_EQ(f.marke(), 300);
        EXPECT_EQ(f.nummer(), 5);
    }
}

}  // namespace
}  // namespace fx::test
