// Geometry and colours of the overview's online trend.
#include "overview/trend_layout.h"

#include <gtest/gtest.h>

#include <memory>

#include "frame/globale_daten.h"

namespace fx {
namespace {

float rechts(const Rechteck& r) { return static_cast<float>(r.left + r.width); }

struct Layout : ::testing::Test {
    std::unique_ptr<Globale_Daten> gp = std::make_unique<Globale_Daten>();
    Globale_Daten& g = *gp;
    Menue_Geometrie m;

    void furnace(int n, int kanaele, bool sp) {
        g.Ofen_Nr = static_cast<std::uint8_t>(n);
        g.Kanal_Anzahl[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(kanaele);
        g.Ofen_SP_Da[static_cast<std::size_t>(n)] = sp;
        for (int k = 0; k < 12; ++k)
            g.Kanal_Name[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)] = "Zone " + std::to_string(k);
    }
};

struct Fenster_Fall {
    float breite, hoehe;
    bool sp;
    int gespeichert;  // stored channel count
    int kanaele;      // columns shown
};

TEST_F(Layout, PictureColumnsAndPitchesFollowTheWindowAndEndFlushRight) {
    const Fenster_Fall faelle[] = {
        {15000, 9000, true, 7, 7},     // ordinary window, seven channels
        {15000, 9000, false, 11, 11},  // all channels, no set points
        {12345, 8000, true, 3, 4},     // three stored channels are raised to four
        {100, 100, true, 4, 4},        // far too small: minimum picture 3000 x 300
        {3500, 7000, false, 5, 5},     // narrower than the minimum picture width
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(testing::Message() << c.breite << " x " << c.hoehe << " N=" << c.gespeichert);
        furnace(2, c.gespeichert, c.sp);
        KurveInit(m, g, c.breite, c.hoehe);
        const Trend_Geometrie& t = m.trend;
        const Tastenleiste k = Tastenleiste_Anordnen(0, c.breite, c.hoehe);

        EXPECT_EQ(g.Kanal_Anzahl[2], c.kanaele);
        EXPECT_EQ(t.Kanaele, c.kanaele);
        // Picture: 60 right of the scale column, to the last key's right edge, at least 3000 x 300.
        const float w = std::max(3000.0F, static_cast<float>(k.taste[7].left + k.taste[7].width) - 960.0F);
        const float top = c.sp ? 4920.0F : 4605.0F;
        const float h = std::max(300.0F, static_cast<float>(k.f_text[0].top) - 360.0F - top);
        EXPECT_FLOAT_EQ(t.picture1.left, 960);
        EXPECT_FLOAT_EQ(t.picture1.top, top);
        EXPECT_FLOAT_EQ(t.picture1.width, w);
        EXPECT_FLOAT_EQ(t.picture1.height, h);
        EXPECT_FLOAT_EQ(t.Bild_Raster, w / 9);
        EXPECT_FLOAT_EQ(t.Segment_Breite, w / 360);

        // Furnace columns: pitch (w + 45) / 8, 45 narrower; the last button ends at the picture's edge.
        const float p8 = (w + 45) / 8;
        for (int f = 0; f < 8; ++f) {
            EXPECT_FLOAT_EQ(m.OfenSelect[f].width, p8 - 45);
            EXPECT_FLOAT_EQ(m.OfenSelect[f].left, 960 + f * p8);
            for (int z = 0; z < 6; ++z) {
                EXPECT_EQ(m.Tabelle[z][f].left, m.OfenSelect[f].left);
                EXPECT_EQ(m.Tabelle[z][f].width, m.OfenSelect[f].width);
                EXPECT_EQ(m.Tabelle[z][f].top, m.WERTTEXT[z].top);
            }
        }
        EXPECT_NEAR(rechts(m.OfenSelect[7]), rechts(t.picture1), 0.01);

        // Channel columns: pitch (w + 45) / N; the last read-out ends at the picture's edge.
        const float pc = (w + 45) / static_cast<float>(c.kanaele);
        for (int j = 1; j <= 11; ++j) {
            EXPECT_FLOAT_EQ(t.MousePOS[j].width, pc - 45);
            EXPECT_FLOAT_EQ(t.Soll_POS[j - 1].width, pc - 45);
            EXPECT_FLOAT_EQ(t.Label3[j].width, pc - 45);
            const bool da = j <= c.kanaele;
            EXPECT_EQ(t.MousePOS_sichtbar[j], da);
            EXPECT_EQ(t.Label3_sichtbar[j], da);
            EXPECT_EQ(t.Soll_POS_sichtbar[j - 1], da && c.sp);
            if (da) {
                EXPECT_FLOAT_EQ(t.MousePOS[j].left, 960 + (j - 1) * pc);
                EXPECT_EQ(t.Label3[j].left, t.MousePOS[j].left);
                EXPECT_EQ(t.Soll_POS[j - 1].left, t.MousePOS[j].left);
            }
        }
        EXPECT_NEAR(rechts(t.MousePOS[c.kanaele]), rechts(t.picture1), 0.01);
        // The last segment ends at the picture's scale width.
        EXPECT_NEAR(Segment_X2(t.Segment_Breite, 359), t.picture1.width, 0.01);
        EXPECT_EQ(t.MouseLine0.x2, t.picture1.width);
        EXPECT_EQ(t.MouseLine1.y2, t.picture1.height);
    }
}

TEST_F(Layout, RowsRunTopDownAndSetPointsAddOneReadOutRow) {
    furnace(1, 4, true);
    KurveInit(m, g, 15000, 9000);
    const Trend_Geometrie mit = m.trend;
    EXPECT_EQ(m.Image1.top, 60);
    EXPECT_EQ(m.List1.top, 60);
    EXPECT_FLOAT_EQ(m.Image1.width, 1425.0F * 1024 / 795);
    EXPECT_FLOAT_EQ(mit.Label3[0].left, rechts(m.Image1) + 300);
    EXPECT_EQ(mit.Label3[12].top, 360);
    EXPECT_EQ(m.Label2_1.top, 720);
    EXPECT_FLOAT_EQ(m.Label2_2.left, mit.Label3[0].left + 675 + 120);
    EXPECT_EQ(m.OfenSelect[5].top, 1515);
    EXPECT_EQ(m.WERTTEXT[0].top, 2025);
    EXPECT_EQ(m.WERTTEXT[5].top, 3525);
    EXPECT_EQ(mit.Label3[1].top, 3885);
    EXPECT_EQ(mit.Label3[11].top, 3885);
    EXPECT_EQ(mit.MousePOS[0].top, 3885);
    EXPECT_EQ(mit.MousePOS[12].top, 4245);
    EXPECT_EQ(mit.Soll_POS[0].top, 4245);
    EXPECT_EQ(mit.MousePOS[1].top, 4560);

    furnace(1, 4, false);
    KurveInit(m, g, 15000, 9000);
    const Trend_Geometrie& ohne = m.trend;
    EXPECT_EQ(ohne.MousePOS[1].top, ohne.MousePOS[12].top);
    EXPECT_EQ(mit.picture1.top - ohne.picture1.top, 315);
    for (bool s : ohne.Soll_POS_sichtbar) EXPECT_FALSE(s);

    // Scale column left of the picture; time labels 45 below it on the edges and quarter points.
    EXPECT_EQ(ohne.EinhTXT[0].top, ohne.picture1.top);
    EXPECT_EQ(ohne.EinhTXT[10].top, ohne.picture1.top + 10 * 255);
    EXPECT_EQ(ohne.EinhTXT[4].width, 900);
    EXPECT_EQ(ohne.Label1[5].top + 195, ohne.picture1.top + ohne.picture1.height);
    EXPECT_FLOAT_EQ(ohne.Label1[0].left, 960 - 2055.0F / 2);
    EXPECT_FLOAT_EQ(ohne.Label1[2].left + 2055.0F / 2, 960 + static_cast<float>(ohne.picture1.width) / 2);
    EXPECT_FLOAT_EQ(rechts(ohne.Label1[4]), rechts(ohne.picture1));
    EXPECT_EQ(ohne.Label1[3].top, ohne.picture1.top + ohne.picture1.height + 45);
}

TEST_F(Layout, LegendShowsTheStoredNamesAndNoFurnaceShowsRowZero) {
    furnace(4, 3, true);
    KurveInit(m, g, 15000, 9000);
    EXPECT_EQ(g.Kanal_Anzahl[4], 4);
    EXPECT_EQ(m.trend.Label3_Text[4], "Zone 3");
    EXPECT_TRUE(m.trend.Label3_sichtbar[4]);
    EXPECT_FALSE(m.trend.Label3_sichtbar[5]);
    EXPECT_EQ(m.trend.Label3_Text[11], "Zone 10");  // hidden columns get their caption too

    // A hidden column keeps its place from the layout before.
    furnace(4, 11, true);
    KurveInit(m, g, 15000, 9000);
    const double links_9 = m.trend.MousePOS[9].left;
    furnace(4, 6, true);
    KurveInit(m, g, 15000, 9000);
    EXPECT_EQ(m.trend.MousePOS[9].left, links_9);

    g.Ofen_Nr = 0;
    g.Ofen_SP_Da[0] = true;
    g.Kanal_Anzahl[0] = 0;
    KurveInit(m, g, 15000, 9000);
    EXPECT_EQ(g.Kanal_Anzahl[0], 4);
    EXPECT_EQ(m.trend.Kanaele, 4);
    for (int j = 1; j <= 11; ++j) EXPECT_EQ(m.trend.Label3_Text[j], "");
    for (bool s : m.trend.Soll_POS_sichtbar) EXPECT_FALSE(s);
}

TEST_F(Layout, ErrorListKeepsItsWidthWhenLittleRoomRemains) {
    furnace(1, 4, false);
    KurveInit(m, g, 15000, 9000);
    const float bis = static_cast<float>(m.tasten.taste[7].left + m.tasten.taste[7].width);
    EXPECT_FLOAT_EQ(m.List1.left, m.OfenSelect[3].left + m.OfenSelect[3].width / 2);
    EXPECT_FLOAT_EQ(rechts(m.List1), bis);
    const double breit = m.List1.width;
    // In a tiny window the picture is wider than the window and the list's left edge is past the keys.
    KurveInit(m, g, 1000, 1000);
    EXPECT_EQ(m.List1.width, breit);
    Menue_Geometrie neu;
    KurveInit(neu, g, 1000, 1000);
    EXPECT_EQ(neu.List1.width, 5295);
}

TEST_F(Layout, ColoursComeFromTheLegendOfEachChannel) {
    for (int i = 0; i < kFarben; ++i) g.Farbtabelle[i] = 0x010000U * static_cast<std::uint32_t>(i + 1);
    Trend_Farben fa;
    // No furnace: palette entries 8..19 on legend labels 0..11, the title label included.
    g.Ofen_Nr = 0;
    Menue_Farbe(fa, g);
    for (int j = 0; j <= 11; ++j) EXPECT_EQ(fa.Label3[j], g.Farbtabelle[j + 8]);
    EXPECT_EQ(fa.Label3[12], 0U);

    g.Ofen_Nr = 5;
    for (int c = 0; c < kStifte; ++c) g.Kanal_Farbe[5][c] = static_cast<std::uint8_t>(23 - c);
    Menue_Farbe(fa, g);
    EXPECT_EQ(fa.Label3[0], g.Farbtabelle[8]);  // titles keep their colour
    for (int k = 0; k < 11; ++k) {
        const std::uint32_t soll = g.Farbtabelle[23 - k];
        EXPECT_EQ(fa.Label3[k + 1], soll);
        EXPECT_EQ(fa.MousePOS[k + 1], soll);
        EXPECT_EQ(fa.Soll_POS[k], soll);
        EXPECT_EQ(fa.Spur[Spur_Ist(k)], soll);
        EXPECT_EQ(fa.Spur[Spur_Stell(k)], soll);
        EXPECT_EQ(fa.Marker[k], soll);
    }
    EXPECT_EQ(fa.Spur[kSpur_Extra], g.Farbtabelle[23]);

    // Pens 11..17 belong to other views; pen 0 also recolours the extra trace.
    const Trend_Farben vorher = fa;
    g.Kanal_Farbe[5][11] = 0;
    g.Kanal_Farbe[5][17] = 1;
    Menue_Farbe(fa, g);
    EXPECT_EQ(fa.Spur, vorher.Spur);
    EXPECT_EQ(fa.Label3, vorher.Label3);
    g.Kanal_Farbe[5][0] = 2;
    Menue_Farbe(fa, g);
    EXPECT_EQ(fa.Spur[kSpur_Extra], g.Farbtabelle[2]);
    EXPECT_EQ(fa.Marker[0], g.Farbtabelle[2]);
}

}  // namespace
}  // namespace fx
