// Mouse read-out of the online trend: the chosen point, the values read back from the drawing, the height
// read-out on both axes and the reset.
#include <gtest/gtest.h>

#include "overview/trend_fixture.h"

namespace fx {
namespace {

using test::kGradC;
using test::Trend_Welt;

TEST(TrendAblesung, NumberFormatFollowsTheDivisor) {
    Trend_Welt w;
    const std::pair<std::int16_t, const char*> faelle[] = {{1, "#0"}, {10, "#0.0"}, {100, "#0.00"}, {1000, "#0.000"},
                                                           {2, "#0"}, {0, "#0"},    {-10, "#0"}};
    for (const auto& [teiler, muster] : faelle) {
        EXPECT_EQ(FormatTEXT(teiler), muster) << teiler;
    }
    EXPECT_EQ(Wert_Text(37.6, "#0"), "38");
    EXPECT_EQ(Wert_Text(850.29995, "#0.0"), "850.3");
    EXPECT_EQ(Wert_Text(0.5, "#0.000"), "0.500");
}

// A drawn trend of four channels whose scale the tests set by hand: zero line at 3000, one raw unit is
// 2 twips on every channel, one output percent 10 twips.
struct Ablesung : ::testing::Test {
    Trend_Welt w;
    Trend_Zustand& z = w.z;

    void SetUp() override {
        w.zeichnen();
        z.Null_Y = 3000;
        z.Y_Faktor.fill(2);
        z.Y_Faktor_Stell = 10;
        for (auto& s : z.spur) {
            s.Y1.fill(3000);
            s.Y2.fill(3000);
        }
        for (auto& m : z.marker_oben) m.fill(3000);
    }
    // Segment i of trace t from raw value a to raw value b.
    void segment(int t, int i, float a, float b, float faktor = 2) {
        z.spur[t].Y1[i] = 3000 - a * faktor;
        z.spur[t].Y2[i] = 3000 - b * faktor;
    }
    void links(float x) { Mouse_Werte(z, w.geo, w.g, 1, x, 100); }
};

TEST_F(Ablesung, LeftButtonPicksThePointAtOrRightOfTheMouse) {
    struct Fall {
        float x;
        int punkt;
    };
    for (const Fall c : {Fall{0, 1}, Fall{-50, 1}, Fall{10, 1}, Fall{10.5F, 2}, Fall{50, 5}, Fall{3580, 358}}) {
        links(c.x);
        EXPECT_EQ(z.Mouse_Index, c.punkt) << c.x;
        EXPECT_EQ(z.MouseLine1.x1, c.x);
        EXPECT_EQ(z.MouseLine1.x2, c.x);
    }
    // Beyond point 358 nothing is chosen: the line moves, the labels keep their texts.
    links(50);
    const auto texte = z.MousePOS;
    links(3580.5F);
    EXPECT_EQ(z.Mouse_Index, 0);
    EXPECT_EQ(z.MouseLine1.x1, 3580.5F);
    EXPECT_EQ(z.MousePOS, texte);
    EXPECT_NE(texte[0], "");
}

TEST_F(Ablesung, PointShowsTimeValueSetPointAndOutput) {
    w.g.Kanal_Teiler[1][0] = 10;
    // The larger segment end is shown: 8495 -> 8503 reads 850.3.
    segment(Spur_Ist(0), 5, 8495, 8503);
    z.marker_oben[0][5] = 3000 - 8500 * 2;
    segment(Spur_Stell(0), 5, 37.6F, 30, 10);
    links(50);
    EXPECT_EQ(z.MousePOS[0], "13.12.26");
    EXPECT_EQ(z.MousePOS[12], "09:00");  // the left edge 09:00:00 plus five periods
    EXPECT_EQ(z.MousePOS[1], "850.3" + kGradC);
    EXPECT_EQ(z.Soll_POS[0], "850.0" + kGradC + "  38%");
    EXPECT_EQ(FormatTEXT(w.g.Kanal_Teiler[1][kTrendKanaele - 1]), "#0");  // the last channel's format

    // Below the zero line values read as the minimum, outputs as 0.
    segment(Spur_Ist(1), 5, -40, -30);
    z.marker_oben[1][5] = 3000 + 20;
    segment(Spur_Stell(1), 5, -5, -3, 10);
    // A set point without an output shows no percent; a channel without set point an empty label.
    w.g.Kanal_Y_Da[1][2] = false;
    z.marker_oben[2][5] = 3000 - 123 * 2;
    w.g.Kanal_SP_Da[1][3] = false;
    z.Soll_POS[3] = "alt";
    links(50);
    EXPECT_EQ(z.MousePOS[2], "0" + kGradC);
    EXPECT_EQ(z.Soll_POS[1], "0" + kGradC + "  0%");
    EXPECT_EQ(z.Soll_POS[2], "123" + kGradC);
    EXPECT_EQ(z.Soll_POS[3], "");
}

TEST_F(Ablesung, TheTimeIsTheLeftEdgePlusThePointsPeriods) {
    z.Kurve_Start = "31.12.2026 23:59:00";
    links(60);  // point 6: 60 s later
    EXPECT_EQ(z.MousePOS[0], "01.01.27");
    EXPECT_EQ(z.MousePOS[12], "00:00");
    // Without a drawn trend there is no time: date and time are emptied, the values stay.
    z.MousePOS[1] = "alt";
    z.Kurve_Start.clear();
    links(60);
    EXPECT_EQ(z.MousePOS[0], "");
    EXPECT_EQ(z.MousePOS[12], "");
    EXPECT_EQ(z.MousePOS[1], "alt");
}

TEST_F(Ablesung, StatusChannelsShowTheirLevelAsText) {
    for (int k = 0; k < 4; ++k) w.g.Kanal_Status[1][k] = true;
    struct Fall {
        float stufe;
        const char* text;
    };
    // Level 0 is a point the sampler has not filled (before the first sample, or the furnace offline).
    const Fall faelle[] = {{10, "Ein"}, {6, "Halt"}, {2, "Aus"},     {4, "Aus"}, {8, "Aus"},
                           {12, "Aus"}, {11.9F, "Ein"}, {1, "Aus"}, {0, ""},    {0.4F, ""}};
    // A scale that is no power of two, as a real picture height gives it.
    z.Null_Y = 2987.3F;
    z.Y_Faktor.fill(2987.3F / 110);
    for (const auto& c : faelle) {
        for (int k = 0; k < 3; ++k) {
            z.spur[Spur_Ist(k)].Y1[7] = z.Null_Y - c.stufe * z.Y_Faktor[0];
            z.spur[Spur_Ist(k)].Y2[7] = z.spur[Spur_Ist(k)].Y1[7];
        }
        z.Soll_POS[0] = "bleibt";
        links(70);
        EXPECT_EQ(z.MousePOS[1], c.text) << c.stufe;
        EXPECT_EQ(z.MousePOS[3], c.text) << c.stufe;
        EXPECT_EQ(z.Soll_POS[0], "bleibt");
    }
    // Every status channel reads its level at the point itself, as a recorded batch marks the state of its
    // moment: a program that starts at the next point is not yet "on" here. A value channel reads the upper
    // end of the segment.
    for (int k : {2, 3}) {
        z.spur[Spur_Ist(k)].Y1[7] = z.Null_Y - 6 * z.Y_Faktor[0];
        z.spur[Spur_Ist(k)].Y2[7] = z.Null_Y - 10 * z.Y_Faktor[0];
    }
    links(70);
    EXPECT_EQ(z.MousePOS[3], "Halt");
    EXPECT_EQ(z.MousePOS[4], "Halt");
    w.g.Kanal_Status[1][2] = false;
    links(70);
    EXPECT_EQ(z.MousePOS[3], "10" + kGradC);
}

TEST_F(Ablesung, OnlyTheFurnacesChannelsAreWrittenAndABrokenDivisorKeepsTheText) {
    for (auto& t : z.MousePOS) t = "x";
    for (auto& t : z.Soll_POS) t = "x";
    w.g.Kanal_Teiler[1][1] = 0;
    links(50);
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(z.MousePOS[j] == "x", j == 2) << j;
    for (int j = 5; j <= 11; ++j) EXPECT_EQ(z.MousePOS[j], "x") << j;
    for (int k = 4; k < 11; ++k) EXPECT_EQ(z.Soll_POS[k], "x") << k;
    EXPECT_EQ(z.Soll_POS[1], "x");
}

TEST_F(Ablesung, RightButtonShowsTheHeightOnBothAxes) {
    w.g.Kanal_Teiler[1][2] = 10;
    w.g.Kanal_Einheit[1][2] = "bar  ";
    z.Achse_Kanal = {0, 2};
    z.Y_Faktor[2] = 0.5F;
    struct Fall {
        float y;
        const char* links;
        const char* rechts;
        float oben;
    };
    const Fall faelle[] = {
        {2800, "100", "40.0", 2800 - 255},   // 200 above the zero line: labels above the line
        {2600, "200", "80.0", 2600},         // 400 above: below the line
        {3100, "-50", "-20.0", 3100 - 255},  // below the zero line: negative, not clamped
    };
    for (const auto& c : faelle) {
        Mouse_Werte(z, w.geo, w.g, 2, 1234, c.y);
        EXPECT_EQ(z.MouseLine0.y1, c.y);
        EXPECT_EQ(z.MouseLine0.y2, c.y);
        EXPECT_EQ(z.Einheit[1].text, c.links + kGradC);
        EXPECT_EQ(z.Einheit[1].tip, z.Einheit[1].text);
        EXPECT_EQ(z.Einheit[0].text, std::string(c.rechts) + "bar  ");
        EXPECT_TRUE(z.Einheit[0].sichtbar);
        EXPECT_TRUE(z.Einheit[1].sichtbar);
        EXPECT_EQ(z.Einheit[1].ort.left, 0);
        EXPECT_EQ(z.Einheit[0].ort.left, 3600 - z.Einheit[0].ort.width);
        EXPECT_EQ(z.Einheit[0].ort.top, c.oben);
        EXPECT_EQ(z.Einheit[1].ort.top, c.oben);
    }
}

TEST_F(Ablesung, OtherButtonsOnlyParkTheFocusAndTheResetParksTheLines) {
    links(50);
    const Trend_Zustand vorher = z;
    w.g.Fokus_Geparkt = false;
    EXPECT_TRUE(Mouse_Werte(z, w.geo, w.g, 0, 900, 900));
    EXPECT_TRUE(w.g.Fokus_Geparkt);
    EXPECT_FALSE(Mouse_Werte(z, w.geo, w.g, 3, 900, 900));
    EXPECT_FALSE(Mouse_Werte(z, w.geo, w.g, 4, 900, 900));
    EXPECT_EQ(z.MousePOS, vorher.MousePOS);
    EXPECT_EQ(z.MouseLine0, vorher.MouseLine0);
    EXPECT_EQ(z.MouseLine1, vorher.MouseLine1);

    // Scales that were never drawn become 1 so that nothing divides by zero.
    z.Y_Faktor.fill(0);
    z.Y_Faktor[4] = -3;
    Mouse_Werte(z, w.geo, w.g, 0, 0, 0);
    for (float f : z.Y_Faktor) EXPECT_EQ(f, 1);

    MAUS_AUS(z, w.geo);
    EXPECT_EQ(z.Mouse_Index, 0);
    for (const auto& t : z.MousePOS) EXPECT_EQ(t, "");
    for (const auto& t : z.Soll_POS) EXPECT_EQ(t, "");
    EXPECT_EQ(z.MouseLine0.y1, 2900);
    EXPECT_EQ(z.MouseLine1.x1, -100);
    EXPECT_FALSE(z.Einheit[0].sichtbar);
    EXPECT_EQ(z.Einheit[1].text, "");
}

TEST(TrendAblesungLive, TheChosenPointFollowsEveryRedraw) {
    Trend_Welt w;
    w.g.Kanal_Teiler[1][0] = 10;
    w.ringe.Kurve_Index = 360;  // newest sample at 359, oldest position 0: point i shows position i - 1
    w.ringe.Kurve_Daten[0][0].fill(1000);
    w.ringe.Kurve_Daten[0][0][99] = 8495;
    w.ringe.Kurve_Daten[0][0][100] = 8503;
    w.ringe.Kurve_Daten[0][0][101] = 8510;
    w.zeichnen();
    Mouse_Werte(w.z, w.geo, w.g, 1, 1000, 0);  // point 100: segment from position 99 to 100
    EXPECT_EQ(w.z.Mouse_Index, 100);
    EXPECT_EQ(w.z.MousePOS[1], "850.3" + kGradC);
    EXPECT_EQ(w.z.MousePOS[12], "09:16");

    // The next sample shifts the trend by one position; the read-out stays at the point on screen.
    w.ringe.Kurve_Index = 1;
    w.jetzt.sekunde = 10;
    w.zeichnen();
    EXPECT_EQ(w.z.MousePOS[1], "851.0" + kGradC);
}

}  // namespace
}  // namespace fx
