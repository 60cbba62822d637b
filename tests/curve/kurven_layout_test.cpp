#include "curve/kurven_layout.h"

#include <gtest/gtest.h>

namespace {

using fx::Fenster_Anordnen;
using fx::Kurven_Layout;
using fx::Kurven_Layout_Eingabe;

// The window width whose function-key bar ends picture_breite to the right of the curve area's left edge
// (960): the bar's right edge is 8.075 key pitches minus 30, a pitch being the width / 8.1.
double breite_fuer(double picture_breite) { return 8.1 * (picture_breite + 960 + 30) / 8.075; }

Kurven_Layout anordnen(Kurven_Layout_Eingabe e) {
    float top = 0;
    bool zurueck = false;
    return Fenster_Anordnen(e, top, zurueck);
}

TEST(KurvenLayout, FourChannelsShareANineThousandTwipCurveArea) {
    Kurven_Layout_Eingabe e;
    e.breite = breite_fuer(9000);
    e.hoehe = 9000;
    e.kanaele = 4;
    const Kurven_Layout l = anordnen(e);
    EXPECT_NEAR(l.picture.left, 960, 1e-6);
    EXPECT_NEAR(l.picture.width, 9000, 0.01);
    const double links[] = {960, 3221.25, 5482.5, 7743.75};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(l.wertliste[k].left, links[k], 0.01);
        EXPECT_NEAR(l.wertliste[k].width, 2216.25, 0.01);
        EXPECT_EQ(l.label3[k + 1].left, l.wertliste[k].left);
        EXPECT_EQ(l.mousepos[k + 1].left, l.wertliste[k].left);
        EXPECT_TRUE(l.spalte_sichtbar[k]);
    }
    for (int k = 4; k < 11; ++k) EXPECT_FALSE(l.spalte_sichtbar[k]) << k;
    EXPECT_NEAR(l.slot_breite, 25, 0.001);
    // Four time labels centred on the quarter marks, the fifth right-aligned at the end.
    EXPECT_NEAR(l.label1[0].left, 960 - 2055 / 2.0, 0.01);
    EXPECT_NEAR(l.label1[2].left, 960 + 4500 - 2055 / 2.0, 0.01);
    EXPECT_NEAR(l.label1[4].left, 960 + 9000 - 2100, 0.01);
    // Header band: picture 6 title heights high, aspect 1024:795, title 300 to its right.
    EXPECT_EQ(l.bild.top, 60);
    EXPECT_EQ(l.bild.height, 1530);
    EXPECT_NEAR(l.label3[0].left, l.bild.left + 1530 * 1024.0 / 795.0 + 300, 0.01);
    EXPECT_EQ(l.label2[2].left, l.label3[0].left + 675 + 120);
    EXPECT_EQ(l.label2[4].top, l.label3[12].top + 900);
}

TEST(KurvenLayout, NarrowAndLowWindowsKeepTheMinimumCurveArea) {
    struct Fall {
        double breite, hoehe;
        double picture_breite, picture_hoehe;
    };
    const Fall faelle[] = {
        {3000, 9000, 3000, -1},    // narrow: 3000 wide, reaching past the key bar
        {breite_fuer(9000), 3000, 9000, 245},  // low: 500 - 255 high
        {2000, 2000, 3000, 245},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.breite);
        Kurven_Layout_Eingabe e;
        e.breite = f.breite;
        e.hoehe = f.hoehe;
        e.kanaele = 5;
        const Kurven_Layout l = anordnen(e);
        EXPECT_NEAR(l.picture.width, f.picture_breite, 0.01);
        if (f.picture_hoehe >= 0) {
            EXPECT_NEAR(l.picture.height, f.picture_hoehe, 0.01);
        }
        // The value boxes fill exactly the curve area's width.
        EXPECT_NEAR(l.wertliste[4].left + l.wertliste[4].width, l.picture.left + l.picture.width, 0.01);
        EXPECT_NEAR(l.label1[0].top, l.picture.top + l.picture.height + 285, 0.01);
        EXPECT_NEAR(l.bild_unten, l.picture.top + l.picture.height, 0.01);
    }
}

TEST(KurvenLayout, CurveAreaTopFollowsTheBatchKindAndSetPointsMoveOnlyTheReadoutRow) {
    struct Fall {
        std::int16_t art;
        bool kopf;
        int zeilen;
    };
    for (const Fall& f : {Fall{-10, true, 4}, Fall{-10, false, 3}, Fall{0, true, 2}, Fall{0, false, 2}}) {
        for (bool soll : {false, true}) {
            Kurven_Layout_Eingabe e;
            e.breite = 15000;
            e.hoehe = 11000;
            e.kanaele = 11;
            e.ofen_art = f.art;
            e.kopf_gelesen = f.kopf;
            e.sollwerte = soll;
            e.soll_top_alt.fill(-1);
            const Kurven_Layout l = anordnen(e);
            const double werte_top = 60 + 1530 + 30 + 360;
            EXPECT_EQ(l.wertliste[0].top, werte_top);
            EXPECT_EQ(l.picture.top, werte_top + f.zeilen * 330);
            EXPECT_EQ(l.mousepos[5].top, werte_top + 315 + 30 + (soll ? 315 : 0));
            EXPECT_EQ(l.soll_pos[5].top, soll ? werte_top + 345 : -1);  // kept without set points
        }
    }
}

TEST(KurvenLayout, NoChannelsHidesEveryColumnAndKeepsTheValueBoxes) {
    Kurven_Layout_Eingabe e;
    e.breite = 15000;
    e.hoehe = 11000;
    e.kanaele = 0;
    e.wertliste_alt[3] = {111, 0, 222, 315};
    const Kurven_Layout l = anordnen(e);
    for (int k = 0; k < 11; ++k) EXPECT_FALSE(l.spalte_sichtbar[k]);
    EXPECT_EQ(l.wertliste[3].left, 111);
    EXPECT_EQ(l.wertliste[3].width, 222);
}

TEST(KurvenLayout, InformationTextKeepsItsWidthWhenTheBarLeavesNoRoom) {
    Kurven_Layout_Eingabe e;
    e.breite = 1000;  // 3.95 key pitches = 488 from the fifth key to the end of the eighth
    e.hoehe = 9000;
    e.infotext_breite_alt = 4321;
    EXPECT_EQ(anordnen(e).infotext.width, 4321);
    e.breite = 15000;
    const Kurven_Layout l = anordnen(e);
    EXPECT_NEAR(l.infotext.left + l.infotext.width, l.leiste.taste[7].left + l.leiste.taste[7].width, 0.01);
}

TEST(KurvenLayout, AxisLabelColumnStaysInsideTheCurveArea) {
    struct Fall {
        float wunsch, oben, unten;
        float top0, einheit_top;
        bool zurueck;
    };
    const Fall faelle[] = {
        {100, 3000, 9000, 3000, 3000, true},    // above the area: its top, captions restored
        {8500, 3000, 9000, 8220, 8500, false},  // lower than four labels above the bottom
        {9999, 3000, 9000, 8220, 9000, false},  // below the area: clamped to its bottom
        {5000, 3000, 9000, 5000, 5000, false},
        {3000, 3000, 3500, 2720, 3000, false},  // an area lower than four labels: above its top
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wunsch);
        float top = f.wunsch;
        bool zurueck = false;
        EXPECT_EQ(fx::Seite_Act(top, f.oben, f.unten, 195, zurueck), f.top0);
        EXPECT_EQ(top, f.einheit_top);
        EXPECT_EQ(zurueck, f.zurueck);
    }
    // The column is gapless, one label height apart.
    Kurven_Layout_Eingabe e;
    e.breite = 15000;
    e.hoehe = 11000;
    const Kurven_Layout l = anordnen(e);
    EXPECT_EQ(l.einh[0].top, l.bild_oben);
    EXPECT_EQ(l.einh[10].top, l.bild_oben + 1950);
}

TEST(KurvenLayout, NumberPatternOfADivisor) {
    const std::pair<std::int16_t, const char*> faelle[] = {{10, "#0.0"}, {100, "#0.00"}, {1000, "#0.000"},
                                                            {1, "#0"},    {0, "#0"},      {-10, "#0"},
                                                            {10000, "#0"}};
    for (const auto& [t, m] : faelle) EXPECT_EQ(fx::FormatTEXT(t), m) << t;
}

}  // namespace
