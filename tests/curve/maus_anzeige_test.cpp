#include "curve/maus_anzeige.h"

#include <gtest/gtest.h>

namespace {

using fx::Kurven_Bild;
using fx::Maus_Eingabe;

const std::string kGrad = " \xB0" "C  ";

// A drawing of 4 channels in a 9000 x 6000 area (25 per slot), the zero line on the bottom edge:
// channel 0 (divisor 10) rises by 1 raw unit per slot, channel 1 a status channel, channel 2 without set
// point, channel 3 with set point and output.
struct Zeichnung {
    fx::Kurven_Slots s;
    fx::Kurven_Bild_Eingabe e;
    Kurven_Bild b;
    Maus_Eingabe m;

    Zeichnung() {
        e.kanaele = 4;
        e.ofen_art = -10;
        e.breite = 9000;
        e.hoehe = 6000;
        e.slot_breite = 25;
        for (int k = 0; k < 11; ++k) {
            e.einheit[k] = kGrad;
            e.teiler[k] = 1;
        }
        e.einheit[1] = " Zust";
        e.teiler[0] = 10;
        e.status[1] = true;
        e.sp_da = {true, false, false, true};
        for (int i = 0; i < 361; ++i) {
            s.Slot_Ist[0][i] = 1000 + i;
            s.Slot_Ist[3][i] = 500;
            s.Slot_Soll[3][i] = 600;
            s.Slot_Soll[0][i] = 1100;
            s.Slot_Wert2[3][i] = i < 200 ? 40 : -5;
        }
        zeichnen();
        m.slot_breite = 25;
        m.bild_top = 3000;
        m.skala = 60;
        m.zeit0 = fx::DateTime{2024, 3, 5, 23, 50, 0};
        m.einheit = e.einheit;
        m.teiler = e.teiler;
        m.status = e.status;
        m.sp_da = e.sp_da;
        m.y_da = {false, false, false, true};
    }
    void zeichnen() { b = fx::KurveAct(s, e); }
    fx::Maus_Anzeige links(float x) {
        m.knopf = 1;
        m.x = x;
        return fx::Mouse_Werte(b, m);
    }
};

TEST(MausAnzeige, LeftButtonReadsTheSlotAtOrRightOfThePointer) {
    struct Fall {
        float x;
        int slot;
    };
    const Fall faelle[] = {{-5, 1}, {0, 1}, {25, 1}, {25.5f, 2}, {100, 4}, {358 * 25, 358}, {358 * 25 + 1, 359},
                           {20000, 359}};
    Zeichnung z;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.x);
        const auto a = z.links(f.x);
        EXPECT_EQ(a.slot, f.slot);
        EXPECT_EQ(*a.senkrecht_x, f.x);  // the line follows the pointer, not the slot
    }
    // The higher end of the segment is shown: slot 4 ends at slot 5's value.
    EXPECT_EQ(*z.links(100).wert[0], "100.5" + kGrad);
    // Slot 359's segment has both ends at slot 359.
    EXPECT_EQ(*z.links(20000).wert[0], "135.9" + kGrad);
}

TEST(MausAnzeige, DateAndTimeAtThePointer) {
    Zeichnung z;
    auto a = z.links(250);  // 10 slots of 60 s: 00:00 the next day
    EXPECT_EQ(*a.datum, "06.03.24");
    EXPECT_EQ(*a.uhrzeit, "00:00");
    a = z.links(0);
    EXPECT_EQ(*a.datum, "");
    EXPECT_EQ(*a.uhrzeit, "");
    EXPECT_TRUE(a.wert[0].has_value());  // values of slot 1 still shown
    z.m.zeit0.reset();
    a = z.links(250);
    EXPECT_EQ(*a.datum, "");
    EXPECT_EQ(*a.uhrzeit, "");
}

TEST(MausAnzeige, StatusChannelShowsItsState) {
    const std::pair<int, const char*> faelle[] = {{8, "Aus"}, {12, "Aus"}, {4, "Aus"}, {10, "Ein"}, {9, "Ein"},
                                                  {6, "Halt"}, {0, "Aus"}};
    for (const auto& [v, text] : faelle) {
        Zeichnung z;
        for (auto& x : z.s.Slot_Ist[1]) x = v;
        z.zeichnen();
        const auto a = z.links(100);
        EXPECT_EQ(*a.wert[1], text) << v;
        EXPECT_FALSE(a.soll[1].has_value());  // a status channel keeps its set-point caption
    }
    // 9.5 lies between two slots' heights: the read-out takes the drawn height.
    Zeichnung z;
    const float y = z.b.null_y - 9.5f * z.b.y_faktor[1];
    for (auto& v : z.b.wert_y[1]) v = y;
    EXPECT_EQ(*z.links(100).wert[1], "Ein");
}

TEST(MausAnzeige, SetPointAndOutputOfTheSlot) {
    Zeichnung z;
    auto a = z.links(100);
    EXPECT_EQ(*a.soll[3], "600" + kGrad + "  40%");
    EXPECT_EQ(*a.soll[0], "110.0" + kGrad);  // no output for this channel
    EXPECT_EQ(*a.soll[2], "");               // no set point
    EXPECT_EQ(*a.wert[3], "500" + kGrad);
    // An output below the lower bound is shown as the bound, without decimals.
    a = z.links(300 * 25);
    EXPECT_EQ(*a.soll[3], "600" + kGrad + "  0%");
    z.m.kurve_min = 3;
    EXPECT_EQ(*z.links(300 * 25).soll[3], "600" + kGrad + "  3%");
}

TEST(MausAnzeige, RightButtonReadsEachAxisAtThePointersHeight) {
    Zeichnung z;
    z.m.knopf = 2;
    z.m.y = z.b.null_y - 500 * z.b.y_faktor[0];
    const auto a = fx::Mouse_Werte(z.b, z.m);
    EXPECT_EQ(*a.waagrecht_y, z.m.y);
    EXPECT_EQ(z.b.achsen_kanal[0], 0);
    EXPECT_EQ(*a.achse[0], "50.0" + kGrad);  // channel 0's divisor 10
    EXPECT_EQ(z.b.achsen_kanal[1], 1);
    EXPECT_EQ(*a.achse[1], "41 Zust");  // 500 of 1460 on an axis of 120
    EXPECT_FLOAT_EQ(*a.einheit_top, 3000 + z.m.y - 210);
    EXPECT_FALSE(a.datum.has_value());
}

TEST(MausAnzeige, OtherButtonsChangeNothingAndADivisorOfZeroKeepsTheCaption) {
    Zeichnung z;
    for (int knopf : {0, 3, 4}) {
        z.m.knopf = knopf;
        const auto a = fx::Mouse_Werte(z.b, z.m);
        EXPECT_FALSE(a.geaendert);
        EXPECT_FALSE(a.senkrecht_x.has_value());
        EXPECT_FALSE(a.waagrecht_y.has_value());
    }
    z.m.teiler[3] = 0;
    const auto a = z.links(100);
    EXPECT_FALSE(a.wert[3].has_value());
    EXPECT_TRUE(a.wert[0].has_value());
}

TEST(MausAnzeige, ASlotWithoutValueReadsEmptyAndTheLastSampleReadsWhole) {
    Zeichnung z;
    // Channel 3's samples end at slot 150 with 500; channel 0 keeps its values.
    for (int i = 151; i < fx::kSlots; ++i) {
        z.s.Slot_Leer[3][static_cast<std::size_t>(i)] = true;
        z.s.Slot_Ist[3][static_cast<std::size_t>(i)] = 0;
        z.s.Slot_Soll[3][static_cast<std::size_t>(i)] = 0;
        z.s.Slot_Wert2[3][static_cast<std::size_t>(i)] = 0;
    }
    z.zeichnen();
    struct Fall {
        int slot;
        std::string wert, soll;
    };
    for (const Fall& f : {Fall{150, "500" + kGrad, "600" + kGrad + "  40%"}, Fall{151, "", ""}, Fall{300, "", ""}}) {
        SCOPED_TRACE(f.slot);
        const auto a = z.links(static_cast<float>(f.slot) * 25);
        ASSERT_EQ(a.slot, f.slot);
        EXPECT_EQ(*a.wert[3], f.wert);
        EXPECT_EQ(*a.soll[3], f.soll);
        EXPECT_FALSE(a.wert[0]->empty());
    }
}

}  // namespace
