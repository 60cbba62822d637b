// Drawing of the online trend: ranges, axes, zero line, the walk over the ring, dashes, set-point dots
// and time labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "base/datum.h"
#include "overview/trend_fixture.h"

namespace fx {
namespace {

using test::kGradC;
using test::Trend_Welt;

struct Bereich_Fall {
    std::int16_t hoch, tief, kurve_min;
    std::int32_t y_max, y_min;
};

TEST(TrendZeichnen, RangesRoundUpToTensWithHeadroomAndClampAtTheMinimum) {
    const Bereich_Fall faelle[] = {
        {0, 0, 0, 120, 0},   // a ring of zeros
        {25, 0, 0, 120, 0},  // 125 down to a multiple of ten
        {29, 0, 0, 120, 0},        {30, 0, 0, 130, 0},
        {1234, 0, 0, 1330, 0},     {100, -5, 0, 200, 0},  // below zero is cut at the minimum of 0
        {100, -5, -100, 200, -20}, {-50, -300, -1000, 120, -310},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(testing::Message() << c.hoch << " / " << c.tief << " min " << c.kurve_min);
        Trend_Welt w(6);
        w.g.Kurve_Min = c.kurve_min;
        // Channel 5 has a unit of its own, so its range is not widened by an axis group.
        w.g.Kanal_Einheit[1][5] = "bar  ";
        w.ringe.Kurve_Daten[0][5].fill(c.hoch);
        w.ringe.Kurve_Soll[0][5][200] = c.tief;  // set points count for the range
        w.ringe.Kurve_Stell[0][5].fill(9999);    // outputs do not
        w.ringe.Kurve_Daten[0][11].fill(9999);   // neither does the extra track
        w.zeichnen();
        EXPECT_EQ(w.z.Y_Max[5], c.y_max);
        EXPECT_EQ(w.z.Y_Min[5], c.y_min);
        const float r = static_cast<float>(-c.y_min) / static_cast<float>(c.y_max);
        EXPECT_FLOAT_EQ(w.z.Null_Y, 3000 / (1 + r));
        EXPECT_FLOAT_EQ(w.z.Y_Faktor[5], w.z.Null_Y / static_cast<float>(c.y_max));
        EXPECT_FLOAT_EQ(w.z.NullLine.y1, w.z.Null_Y);
        EXPECT_EQ(w.z.NullLine.x2, 3600);
        EXPECT_TRUE(w.z.NullLine_sichtbar);
    }
}

TEST(TrendZeichnen, AZeroRingPutsEveryTraceOnTheBottomEdge) {
    Trend_Welt w;
    w.zeichnen();
    EXPECT_FLOAT_EQ(w.z.Null_Y, 3000);
    for (int t = 0; t < kTrendSpuren; ++t) {
        for (int i = 0; i < kTrendSegmente; ++i) {
            ASSERT_EQ(w.z.spur[t].Y1[i], 3000) << t << " " << i;
            ASSERT_EQ(w.z.spur[t].Y2[i], 3000) << t << " " << i;
        }
    }
}

TEST(TrendZeichnen, ChannelsOfOneUnitShareAnAxisAndStatusChannelsOpenNone) {
    Trend_Welt w(11);
    for (int k = 3; k < 11; ++k) w.g.Kanal_Status[1][k] = true;
    w.g.Kanal_Einheit[1][2] = "bar  ";
    w.g.Kanal_Teiler[1][2] = 100;
    w.fuellen(0, 800, 0, 0);
    w.fuellen(1, 1234, 0, 0);
    w.fuellen(2, 250, 0, 0);
    w.fuellen(4, 50, 0, 0);
    w.zeichnen();
    EXPECT_EQ(w.z.Achsen_Anzahl, 2);
    EXPECT_EQ(w.z.Achse_Kanal[0], 0);
    EXPECT_EQ(w.z.Achse_Kanal[1], 2);
    EXPECT_EQ(w.z.Y_Max[0], 1330);
    EXPECT_EQ(w.z.Y_Max[1], 1330);
    EXPECT_EQ(w.z.Y_Max[2], 350);
    EXPECT_EQ(w.z.Y_Max[4], 150);  // a status channel keeps its own range
    EXPECT_EQ(w.z.EinhTXT[0], "1330" + kGradC);
    EXPECT_EQ(w.z.EinhTXT[1], "3.50bar  ");
    // The scale text follows the system's decimal separator.
    w.g.Regional.dezimal = ',';
    w.zeichnen();
    EXPECT_EQ(w.z.EinhTXT[1], "3,50bar  ");
    w.g.Regional.dezimal = '.';
    w.zeichnen();
    EXPECT_TRUE(w.z.EinhTXT_sichtbar[0]);
    EXPECT_TRUE(w.z.EinhTXT_sichtbar[1]);
    for (int k = 2; k < 11; ++k) EXPECT_FALSE(w.z.EinhTXT_sichtbar[k]) << k;
    EXPECT_EQ(w.z.Label1[5], "0" + kGradC);
    // Each channel's values scale to its range: the top of the range on the top edge.
    EXPECT_FLOAT_EQ(w.z.Y_Faktor[1], 3000.0F / 1330);
    EXPECT_FLOAT_EQ(w.z.spur[Spur_Ist(1)].Y1[100], 3000 - 1234 * (3000.0F / 1330));

    // With only status channels there is no axis: no scale text at all.
    for (int k = 0; k < 11; ++k) w.g.Kanal_Status[1][k] = true;
    w.zeichnen();
    EXPECT_EQ(w.z.Achsen_Anzahl, 0);
    EXPECT_EQ(w.z.Label1[5], "");
    for (bool s : w.z.EinhTXT_sichtbar) EXPECT_FALSE(s);
}

TEST(TrendZeichnen, WalkStartsAfterTheNewestSampleAndDrawsPointsOneSampleLate) {
    struct Fall {
        std::int16_t kurve_index;
        int aelteste;
    };
    for (const Fall c : {Fall{360, 0}, Fall{361, 0}, Fall{101, 101}, Fall{1, 1}, Fall{0, 1}}) {
        SCOPED_TRACE(c.kurve_index);
        Trend_Welt w;
        w.fuellen(0, 0, 0, 0);
        // Each position holds its own number: actual value p, set point p + 1000, output p / 2.
        for (int p = 0; p < kKurvePunkte; ++p) {
            w.ringe.Kurve_Daten[0][0][p] = static_cast<std::int16_t>(p);
            w.ringe.Kurve_Daten[0][11][p] = static_cast<std::int16_t>(p);
            w.ringe.Kurve_Soll[0][0][p] = static_cast<std::int16_t>(p + 1000);
            w.ringe.Kurve_Stell[0][0][p] = static_cast<std::int16_t>(p / 2);
        }
        w.ringe.Kurve_Index = c.kurve_index;
        w.zeichnen();
        const auto& z = w.z;
        auto wert = [&](float y) { return (z.Null_Y - y) / z.Y_Faktor[0]; };
        auto position = [&](int punkt) { return (c.aelteste + std::max(punkt - 1, 0)) % 360; };
        for (int i = 0; i < kTrendSegmente; ++i) {
            ASSERT_NEAR(wert(z.spur[Spur_Ist(0)].Y1[i]), position(i), 1e-3) << i;
            ASSERT_NEAR(wert(z.spur[Spur_Ist(0)].Y2[i]), position(i + 1), 1e-3) << i;
            ASSERT_NEAR(wert(z.spur[kSpur_Extra].Y1[i]), position(i), 1e-3) << i;
            ASSERT_NEAR((z.Null_Y - z.spur[Spur_Stell(0)].Y1[i]) / z.Y_Faktor_Stell, position(i) / 2, 1e-3) << i;
            // Marker i shows point i; marker 359 the last point.
            const int punkt = i == 359 ? 360 : i;
            ASSERT_NEAR(wert(z.marker_oben[0][i]), position(punkt) + 1000, 1e-2) << i;
            ASSERT_TRUE(z.spur[Spur_Ist(0)].sichtbar[i]);
        }
    }
}

// Shortly after the start only the newest positions hold samples: nothing is drawn before the first one,
// no segment runs down from a position without a sample, and such a point reads as nothing.
TEST(TrendZeichnen, PointsWithoutASampleAreNeitherDrawnNorRead) {
    Trend_Welt w;
    w.fuellen(0, 200, 250, 40);
    w.ringe.Kurve_Daten[0][11].fill(200);
    w.ringe.Belegt[0].reset();
    // Samples at positions 0..9; position 5 was taken while the furnace was offline.
    for (int p = 0; p < 10; ++p) w.ringe.Belegt[0].set(static_cast<std::size_t>(p));
    w.ringe.Belegt[0].reset(5);
    w.ringe.Kurve_Index = 10;
    w.zeichnen();
    // The walk starts at position 10: points 1..350 show positions 10..359, points 351..360 positions 0..9.
    auto punkt_zu_position = [](int punkt) { return (10 + std::max(punkt - 1, 0)) % 360; };
    auto position_belegt = [](int pos) { return pos >= 0 && pos <= 9 && pos != 5; };
    int gezeichnet = 0;
    for (int i = 0; i < kTrendSegmente; ++i) {
        const bool erwartet = position_belegt(punkt_zu_position(i)) && position_belegt(punkt_zu_position(i + 1));
        for (int t : {Spur_Ist(0), Spur_Stell(0)}) ASSERT_EQ(w.z.spur[t].sichtbar[i], erwartet) << t << " " << i;
        ASSERT_FALSE(w.z.spur[kSpur_Extra].sichtbar[i]);  // the default kind draws no extra trace
        ASSERT_TRUE(!w.z.marker_sichtbar[0][i] || position_belegt(punkt_zu_position(i))) << i;
        gezeichnet += erwartet;
    }
    EXPECT_EQ(gezeichnet, 7);  // 0-1 .. 3-4 and 6-7 .. 8-9

    // A point before the first sample tells nothing; a sampled one its values.
    w.z.Mouse_Index = 100;
    Pos_Daten(w.z, w.geo, w.g);
    EXPECT_EQ(w.z.MousePOS[1], "");
    EXPECT_EQ(w.z.Soll_POS[0], "");
    EXPECT_NE(w.z.MousePOS[0], "");  // the time of the point is shown all the same
    w.z.Mouse_Index = 355;  // position 4
    Pos_Daten(w.z, w.geo, w.g);
    EXPECT_EQ(w.z.MousePOS[1], "200" + kGradC);
    EXPECT_EQ(w.z.Soll_POS[0], "250" + kGradC + "  40%");
}

TEST(TrendZeichnen, OutputsShareAScaleWithThreeHundredOnTheTopEdge) {
    Trend_Welt w;
    w.ringe.Kurve_Stell[0][2].fill(300);
    w.ringe.Kurve_Stell[0][3].fill(150);
    w.zeichnen();
    EXPECT_FLOAT_EQ(w.z.spur[Spur_Stell(2)].Y1[50], 0);
    EXPECT_FLOAT_EQ(w.z.spur[Spur_Stell(3)].Y2[50], 1500);
}

TEST(TrendZeichnen, DashPatternsDependOnTheFurnaceKind) {
    struct Fall {
        std::int16_t art;
        const char* extra;  // segments 0..11 of the extra trace, 1 = shown
        const char* stell;  // and of an output trace
    };
    // The extra trace belongs to the kinds 1 and 2 only, whose sampler fills it.
    const Fall faelle[] = {
        {2, "101100110011", "101010101010"},
        {1, "100000000000", "101010101010"},
        {0, "000000000000", "111111111111"},
        {-10, "000000000000", "111111111111"},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.art);
        Trend_Welt w(8);
        w.g.Ofen_Art[1] = c.art;
        w.zeichnen();
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(w.z.spur[kSpur_Extra].sichtbar[i], c.extra[i] == '1') << i;
            EXPECT_EQ(w.z.spur[Spur_Stell(7)].sichtbar[i], c.stell[i] == '1') << i;
            EXPECT_TRUE(w.z.spur[Spur_Ist(7)].sichtbar[i]);
        }
        EXPECT_EQ(w.z.spur[kSpur_Extra].sichtbar[359], c.art == 2);
    }
}

TEST(TrendZeichnen, SetPointDotsRotateOverTheChannelsOutsideTheZeroBand) {
    Trend_Welt w(11);
    // Channel 0's range is 0..300, so one unit is 10 twips; the zero line lies on the bottom edge (3000).
    w.ringe.Kurve_Daten[0][0].fill(200);
    w.ringe.Kurve_Soll[0][0].fill(50);
    w.ringe.Kurve_Soll[0][3].fill(50);
    w.g.Kanal_Einheit[1][3] = "V    ";
    w.ringe.Kurve_Daten[0][3].fill(200);
    w.zeichnen();
    for (int i = 0; i < kTrendSegmente; ++i) {
        ASSERT_EQ(w.z.marker_sichtbar[3][i], i % 11 == 3) << i;
        ASSERT_EQ(w.z.marker_sichtbar[0][i], i % 11 == 0) << i;
        ASSERT_FALSE(w.z.marker_sichtbar[1][i]);  // set point 0 lies on the zero line
    }

    // The band around the zero line is 90 twips to either side, its edges included.
    struct Fall {
        std::int16_t soll;
        bool sichtbar;
    };
    for (const Fall c : {Fall{9, false}, Fall{10, true}, Fall{-9, false}, Fall{-10, true}}) {
        w.ringe.Kurve_Soll[0][0].fill(c.soll);
        w.zeichnen();
        EXPECT_EQ(w.z.marker_sichtbar[0][11], c.sichtbar) << c.soll << " top " << w.z.marker_oben[0][11];
    }

    // No set points on the channel, or the channel beyond the count: no dots.
    w.ringe.Kurve_Soll[0][0].fill(50);
    w.g.Kanal_SP_Da[1][0] = false;
    w.g.Kanal_Anzahl[1] = 3;
    w.zeichnen();
    for (int i = 0; i < kTrendSegmente; ++i) {
        ASSERT_FALSE(w.z.marker_sichtbar[0][i]);
        ASSERT_FALSE(w.z.marker_sichtbar[3][i]);
    }
}

// Only what has a legend column is drawn: the actual values of the furnace's channels, the outputs of
// those that have one, the extra trace of the kinds 1 and 2. Axes come from these channels alone, each
// labelled in the colour of the channel that opened it; the rings' other tracks open none, move no zero
// line and draw nothing.
TEST(TrendZeichnen, OnlyTheFurnacesOwnChannelsAreDrawnAndOpenAxes) {
    struct Fall {
        const char* name;
        int kanaele;
        std::int16_t art;
        const char* mit_ausgang;  // channels 0..10 with an output
        const char* ist;          // actual-value traces drawn
        const char* stell;        // output traces drawn
        bool extra;
        int achsen;
        std::array<int, 3> farbkanal;
    };
    const Fall faelle[] = {
        // the fixed layout: set point and actual value in degrees, the output in percent, the status
        {"fixed_layout", 4, 0, "00000000000", "11110000000", "00000000000", false, 2, {0, 2, 0}},
        {"kind2_with_outputs", 4, 2, "11111111111", "11110000000", "11110000000", true, 2, {0, 2, 0}},
        {"seven_channels", 7, -10, "10100100000", "11111110000", "10100100000", false, 4, {0, 2, 4}},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        Trend_Welt w(c.kanaele);
        w.g.Ofen_Art[1] = c.art;
        w.g.Kanal_Status[1][3] = true;
        const char* einheiten[] = {" \xB0" "C  ", " \xB0" "C  ", " %   ", "     ", " bar ", " %   ", "L/Min",
                                   "     ", " A   ", " V   ", " Ohm "};
        for (int k = 0; k < 11; ++k) {
            w.g.Kanal_Einheit[1][k] = einheiten[k];
            w.g.Kanal_Y_Da[1][k] = c.mit_ausgang[k] == '1';
            w.fuellen(k, static_cast<std::int16_t>(100 * (k + 1)), 0, 50);
        }
        // Tracks of no channel shown, some below zero: they must not lower the zero line.
        w.fuellen(9, -900, -900, 50);
        w.ringe.Kurve_Daten[0][11].fill(70);
        w.g.Farbtabelle[5] = 0x123456;
        w.g.Kanal_Farbe[1][2] = 5;
        w.zeichnen();
        for (int k = 0; k < 11; ++k) {
            EXPECT_EQ(w.z.spur[Spur_Ist(k)].sichtbar[100], c.ist[k] == '1') << k;
            EXPECT_EQ(w.z.spur[Spur_Stell(k)].sichtbar[100], c.stell[k] == '1') << k;
        }
        EXPECT_EQ(w.z.spur[kSpur_Extra].sichtbar[2], c.extra);
        EXPECT_EQ(w.z.Achsen_Anzahl, c.achsen);
        for (int a = 0; a < 11; ++a) EXPECT_EQ(w.z.EinhTXT_sichtbar[a], a < c.achsen) << a;
        for (int a = 0; a < std::min(c.achsen, 3); ++a) EXPECT_EQ(w.z.Achse_Farbkanal[a], c.farbkanal[a]) << a;
        EXPECT_FLOAT_EQ(w.z.Null_Y, 3000) << "a track of no channel shown moved the zero line";
        // The axis opened by channel 2 is painted in its pen's colour.
        Trend_Farben farben;
        Menue_Farbe(farben, w.g);
        EXPECT_EQ(farben.Label3[w.z.Achse_Farbkanal[1] + 1], 0x123456U);
    }
}

TEST(TrendZeichnen, SetPointReadOutsFollowTheChannelCount) {
    Trend_Welt w(4);
    w.zeichnen();
    for (int k = 0; k < 11; ++k) EXPECT_EQ(w.geo.Soll_POS_sichtbar[k], k < 4) << k;
    w.g.Ofen_SP_Da[1] = false;
    w.zeichnen();
    for (bool s : w.geo.Soll_POS_sichtbar) EXPECT_FALSE(s);
}

TEST(TrendZeichnen, TimeLabelsAndBatchStart) {
    Trend_Welt w;
    w.g.Charge_Start[0] = "05.03.2026 09:07:33";
    w.zeichnen();
    EXPECT_EQ(w.z.Label2_2, "05.03.26 09:07");
    const std::array<std::string, 5> zeiten = {"09:00", "09:15", "09:30", "09:45", "10:00"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(w.z.Label1[k], zeiten[k]);
        EXPECT_TRUE(w.z.Label1_sichtbar[k]);
    }
    EXPECT_EQ(w.z.Kurve_Start, "13.12.2026 09:00:00");

    // A batch start that is no date shows nothing; with the plant picture up the labels are hidden.
    w.g.Charge_Start[0] = "kein Datum";
    Kurve_Online(w.z, w.geo, w.g, w.ringe, 1, w.jetzt, false);
    EXPECT_EQ(w.z.Label2_2, "");
    EXPECT_FALSE(w.z.Label1_sichtbar[2]);
    EXPECT_FALSE(w.z.EinhTXT_sichtbar[0]);
}

TEST(TrendZeichnen, FurnaceZeroHidesTracesAndDotsButRefreshesTheTime) {
    Trend_Welt w;
    w.ringe.Kurve_Daten[0][0].fill(500);
    w.ringe.Kurve_Soll[0][0].fill(400);
    w.g.Charge_Start[0] = "05.03.2026 09:07:33";
    w.zeichnen();
    const Trend_Zustand vorher = w.z;
    const auto soll_pos = w.geo.Soll_POS_sichtbar;

    w.jetzt = DateTime{2026, 12, 13, 11, 30, 0};
    w.zeichnen(0);
    for (const auto& s : w.z.spur)
        for (bool v : s.sichtbar) ASSERT_FALSE(v);
    for (const auto& m : w.z.marker_sichtbar)
        for (bool v : m) ASSERT_FALSE(v);
    // Everything else stays: y coordinates, zero line, scale texts, batch start, set-point read-outs.
    EXPECT_EQ(w.z.spur[Spur_Ist(0)].Y1, vorher.spur[Spur_Ist(0)].Y1);
    EXPECT_EQ(w.z.NullLine, vorher.NullLine);
    EXPECT_EQ(w.z.EinhTXT, vorher.EinhTXT);
    EXPECT_EQ(w.z.Label1[5], vorher.Label1[5]);
    EXPECT_EQ(w.z.Label2_2, vorher.Label2_2);
    EXPECT_EQ(w.geo.Soll_POS_sichtbar, soll_pos);
    EXPECT_EQ(w.z.Label1[4], "11:30");
    EXPECT_EQ(w.z.Kurve_Start, "13.12.2026 10:30:00");

    // A furnace number beyond the eight changes nothing.
    const Trend_Zustand davor = w.z;
    w.zeichnen(9);
    EXPECT_EQ(w.z.Kurve_Start, davor.Kurve_Start);
    EXPECT_EQ(w.z.spur[1].sichtbar, davor.spur[1].sichtbar);
}

}  // namespace
}  // namespace fx
