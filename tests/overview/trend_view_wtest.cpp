// The painted trend view: what lands on the pixels, and mouse presses at computed pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <cmath>
#include <memory>

#include "frame/globale_daten.h"
#include "frame/texte.h"
#include "link/online_trend.h"
#include "link/sps_daten.h"
#include "overview/FX_Menue.h"
#include "overview/trend_view_qt.h"
#include "overview/uebersicht_fixture.h"

namespace fx {
namespace {

const std::string kGradC =
    " \xB0"
    "C  ";

QColor rgb(std::uint32_t c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

struct TrendView : ::testing::Test {
    std::unique_ptr<Globale_Daten> gp = std::make_unique<Globale_Daten>();
    Globale_Daten& g = *gp;
    std::unique_ptr<Online_Trend> rp = std::make_unique<Online_Trend>();
    Online_Trend& ringe = *rp;
    std::unique_ptr<TrendAnsicht> view;
    int geparkt = 0;

    void SetUp() override {
        Texte_Init(g);
        g.Kurve_Takt = 10;
        g.Ofen_Nr = 2;
        g.Ofen_SP_Da[2] = true;
        g.Kanal_Anzahl[2] = 4;
        for (int k = 0; k < 12; ++k) {
            g.Kanal_Name[2][k] = "Zone " + std::to_string(k + 1);
            g.Kanal_Einheit[2][k] = kGradC;
            g.Kanal_Teiler[2][k] = 1;
            g.Kanal_SP_Da[2][k] = true;
            g.Kanal_Y_Da[2][k] = true;
            g.Kanal_Farbe[2][k] = static_cast<std::uint8_t>(k);
        }
        // Clearly distinct pens: pure red, green and blue for channels 0..2, others dark.
        g.Farbtabelle = {};
        g.Farbtabelle[0] = 0x0000FF;
        g.Farbtabelle[1] = 0x00FF00;
        g.Farbtabelle[2] = 0xFF0000;
        for (int i = 3; i < kFarben; ++i) g.Farbtabelle[i] = 0xA0A0A0U + static_cast<std::uint32_t>(i);
        ringe.Kurve_Index = 360;  // newest sample at 359, oldest position 0: point i shows position i - 1
        ringe.Belegt[1].set();    // an hour of samples of furnace 2
        view = std::make_unique<TrendAnsicht>(g, ringe);
        view->set_uhr([] { return DateTime{2026, 12, 13, 10, 0, 0}; });
        view->set_fokus_parken([this] { ++geparkt; });
        view->resize(1000, 560);
        view->Menue_Farbe();
        view->KurveInit();
    }

    QImage bild() { return view->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // True when a pixel of colour c lies within d pixels of the point (picture coordinates).
    static bool farbe_nahe(const QImage& im, QPointF p, QColor c, int d = 1) {
        const int x0 = static_cast<int>(std::floor(p.x()));
        const int y0 = static_cast<int>(std::floor(p.y()));
        for (int y = y0 - d; y <= y0 + d; ++y)
            for (int x = x0 - d; x <= x0 + d; ++x)
                if (im.valid(x, y) && QColor(im.pixel(x, y)) == c) return true;
        return false;
    }

    // A press of button b at the pixel whose picture x falls on point i (and at picture height y). Returns
    // the picture coordinates of that pixel.
    QPointF druecken(Qt::MouseButton b, int punkt, float y) {
        const auto& geo = view->geometrie();
        const QPointF ziel = view->bild_zu_pixel(Segment_X1(geo.Segment_Breite, punkt), y);
        const QPointF pixel(std::floor(ziel.x()), std::floor(ziel.y()));
        QMouseEvent druck(QEvent::MouseButtonPress, pixel, view->mapToGlobal(pixel), b, b, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &druck);
        QMouseEvent los(QEvent::MouseButtonRelease, pixel, view->mapToGlobal(pixel), b, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &los);
        return view->pixel_zu_bild(pixel);
    }
};

TEST_F(TrendView, ZeroLineAndTracesLieWhereTheModelPutsThem) {
    // A range below zero lifts the zero line off the bottom edge.
    g.Kurve_Min = -1000;
    ringe.Kurve_Daten[1][0].fill(500);
    ringe.Kurve_Daten[1][1].fill(-200);
    ringe.Kurve_Daten[1][2].fill(250);
    // Everything else off the zero line, so that the line itself shows.
    for (int k = 3; k < 11; ++k) ringe.Kurve_Daten[1][k].fill(700);
    ringe.Kurve_Daten[1][11].fill(100);
    for (auto& stell : ringe.Kurve_Stell[1]) stell.fill(77);
    view->Kurve_Online(2);
    const Trend_Zustand& z = view->zustand();
    const Trend_Geometrie& geo = view->geometrie();
    ASSERT_LT(z.Null_Y, geo.bild_hoehe() - 300);
    const QImage im = bild();

    // The zero line runs across the picture at its row; 20 pixels higher there is none.
    for (float x : {100.0F, 3000.0F, geo.bild_breite() - 100}) {
        EXPECT_TRUE(farbe_nahe(im, view->bild_zu_pixel(x, z.Null_Y), Qt::black)) << x;
        EXPECT_FALSE(farbe_nahe(im, view->bild_zu_pixel(x, z.Null_Y) - QPointF(0, 20), Qt::black)) << x;
    }
    // Each channel's trace in its pen colour at the model's y, and not at another channel's.
    for (int k = 0; k < 3; ++k) {
        const QColor c = rgb(g.Farbtabelle[k]);
        for (int i : {20, 150, 340}) {
            const float x = Segment_X1(geo.Segment_Breite, i) + geo.Segment_Breite / 2;
            const float y = z.spur[Spur_Ist(k)].Y1[i];
            EXPECT_TRUE(farbe_nahe(im, view->bild_zu_pixel(x, y), c)) << k << " " << i;
            const float y_anders = z.spur[Spur_Ist((k + 1) % 3)].Y1[i];
            EXPECT_FALSE(farbe_nahe(im, view->bild_zu_pixel(x, y_anders), c)) << k << " " << i;
        }
    }
    // Nothing is drawn outside the picture: the row above it stays free of trace colours.
    const QPointF ueber = view->bild_zu_pixel(2000, -3);
    EXPECT_FALSE(farbe_nahe(im, ueber, rgb(g.Farbtabelle[0]), 0));
}

TEST_F(TrendView, SetPointDotsAppearOnlyAtTheirSlots) {
    ringe.Kurve_Daten[1][1].fill(900);
    ringe.Kurve_Soll[1][1].fill(400);
    view->Kurve_Online(2);
    const Trend_Zustand& z = view->zustand();
    const Trend_Geometrie& geo = view->geometrie();
    const QImage im = bild();
    const QColor gruen = rgb(g.Farbtabelle[1]);
    int gezaehlt = 0;
    for (int i = 0; i < kTrendSegmente; ++i) {
        const QPointF mitte = view->bild_zu_pixel(Segment_X1(geo.Segment_Breite, i) + 30, z.marker_oben[1][i] + 30);
        if (i % 11 == 1) {
            ASSERT_TRUE(z.marker_sichtbar[1][i]);
            EXPECT_TRUE(farbe_nahe(im, mitte, gruen, 0)) << i;
            ++gezaehlt;
        } else if (i % 11 == 6) {
            // Halfway between two dots of the channel the set-point row is empty.
            EXPECT_FALSE(farbe_nahe(im, mitte, gruen, 1)) << i;
        }
    }
    EXPECT_EQ(gezaehlt, 33);
}

TEST_F(TrendView, LeftPressReadsThePointBackFromTheDrawing) {
    g.Kanal_Teiler[2][0] = 10;
    ringe.Kurve_Daten[1][0].fill(8000);
    ringe.Kurve_Daten[1][0][99] = 8495;
    ringe.Kurve_Daten[1][0][100] = 8503;
    ringe.Kurve_Soll[1][0].fill(8500);
    ringe.Kurve_Stell[1][0].fill(38);
    // Channel 1 is a status channel; its level is set per case below.
    g.Kanal_Status[2][1] = true;
    struct Fall {
        std::int16_t stufe;
        const char* text;
    };
    for (const Fall c : {Fall{4, "Aus"}, Fall{8, "Aus"}, Fall{12, "Aus"}, Fall{10, "Ein"}, Fall{6, "Halt"}}) {
        ringe.Kurve_Daten[1][1].fill(c.stufe);
        view->Kurve_Online(2);
        druecken(Qt::LeftButton, 100, 500);
        const Trend_Zustand& z = view->zustand();
        EXPECT_EQ(z.Mouse_Index, 100);
        EXPECT_EQ(z.MousePOS[2], c.text) << c.stufe;
        EXPECT_EQ(z.MousePOS[1], "850,3" + kGradC);  // the model's German form
        EXPECT_EQ(z.Soll_POS[0], "850,0" + kGradC + "  38%");
        EXPECT_EQ(z.MousePOS[0], "13.12.26");
        EXPECT_EQ(z.MousePOS[12], "09:16");
    }
    // The vertical line sits at the mouse and is painted there.
    const Trend_Zustand& z = view->zustand();
    const QImage im = bild();
    EXPECT_TRUE(farbe_nahe(im, view->bild_zu_pixel(static_cast<float>(z.MouseLine1.x1), 1000), QColor(64, 64, 64)));
    if (qEnvironmentVariableIsSet("FX_SHOT")) im.save(qEnvironmentVariable("FX_SHOT"));
    EXPECT_EQ(geparkt, 1);  // the first press parked the focus, the others found it parked
    EXPECT_TRUE(g.Fokus_Geparkt);
}

TEST_F(TrendView, RightPressShowsTheHeightOnBothAxes) {
    ringe.Kurve_Daten[1][0].fill(1234);
    g.Kanal_Einheit[2][1] = "bar  ";
    g.Kanal_Teiler[2][1] = 100;
    ringe.Kurve_Daten[1][1].fill(250);
    view->Kurve_Online(2);
    const Trend_Zustand& z0 = view->zustand();
    ASSERT_EQ(z0.Achse_Kanal[1], 1);
    // Two thirds of the way up to the top of the first axis (1330).
    const float y = z0.Null_Y / 3;
    const float gelesen_y = static_cast<float>(druecken(Qt::RightButton, 200, y).y());
    const Trend_Zustand& z = view->zustand();
    const int erwartet = static_cast<int>(std::lround((z.Null_Y - gelesen_y) / z.Y_Faktor[0]));
    EXPECT_EQ(z.Einheit[1].text, std::to_string(erwartet) + kGradC);
    EXPECT_NEAR(erwartet, 1330.0 * 2 / 3, 15);
    EXPECT_TRUE(z.Einheit[0].sichtbar);
    EXPECT_EQ(z.Einheit[0].text.substr(z.Einheit[0].text.size() - 5), "bar  ");
    EXPECT_EQ(z.MouseLine0.y1, gelesen_y);
}

TEST_F(TrendView, NoFurnaceHidesTheTracesAndKeepsTheLegendEmpty) {
    ringe.Kurve_Daten[1][0].fill(500);
    view->Kurve_Online(2);
    g.Ofen_Nr = 0;
    view->KurveInit();
    view->Menue_Farbe();
    view->Kurve_Online(0);
    const QImage im = bild();
    const auto& geo = view->geometrie();
    for (int j = 1; j <= 11; ++j) EXPECT_EQ(geo.Label3_Text[j], "");
    for (int i : {20, 150, 340}) {
        const float x = Segment_X1(geo.Segment_Breite, i);
        for (int k = 0; k < 3; ++k) {
            EXPECT_FALSE(
                farbe_nahe(im, view->bild_zu_pixel(x, view->zustand().spur[Spur_Ist(0)].Y1[i]), rgb(g.Farbtabelle[k])));
        }
    }
}

TEST(TrendImUebersichtsfenster, TheSelectedFurnacesTrendFillsThePictureArea) {
    test::Uebersicht_Welt welt;
    Globale_Daten& g = welt.g;
    g.Kurve_Takt = 10;
    auto abbild = std::make_unique<SPS_Abbild>();
    auto ringe = std::make_unique<Online_Trend>();
    ringe->Kurve_Daten[2][0].fill(500);
    ringe->Belegt[2].set();
    FX_Menue_Dienste d;
    d.trend = ringe.get();
    FX_Menue w(g, *abbild, std::move(d));
    w.show();
    QApplication::processEvents();
    auto* trend = w.findChild<TrendAnsicht*>();
    ASSERT_NE(trend, nullptr);
    EXPECT_EQ(trend->parentWidget(), w.findChild<QWidget*>("picture1"));
    EXPECT_GT(trend->width(), 300);
    // Loaded with no furnace: nothing drawn yet, the time labels already set.
    EXPECT_FALSE(trend->zustand().spur[Spur_Ist(0)].sichtbar[10]);
    EXPECT_FALSE(trend->zustand().Kurve_Start.empty());

    w.OfenSelect_Click(2);
    ASSERT_EQ(g.Ofen_Nr, 3);
    const Trend_Zustand& z = trend->zustand();
    EXPECT_TRUE(z.spur[Spur_Ist(0)].sichtbar[10]);
    EXPECT_FLOAT_EQ(z.spur[Spur_Ist(0)].Y1[10], z.Null_Y - 500 * z.Y_Faktor[0]);
    EXPECT_GE(trend->geometrie().Kanaele, 4);
    for (int j = 1; j <= trend->geometrie().Kanaele; ++j)
        EXPECT_EQ(trend->geometrie().Label3_Text[j], g.Kanal_Name[3][j - 1]);

    // The sampler's call redraws from the rings as they are now; a left press reads the point back.
    ringe->Kurve_Daten[2][0].fill(700);
    w.Kurve_Online(3);
    EXPECT_FLOAT_EQ(z.spur[Spur_Ist(0)].Y1[10], z.Null_Y - 700 * z.Y_Faktor[0]);
    const QPointF pixel = trend->bild_zu_pixel(Segment_X1(trend->geometrie().Segment_Breite, 100) - 1, 200);
    QMouseEvent druck(QEvent::MouseButtonPress, pixel, trend->mapToGlobal(pixel), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(trend, &druck);
    EXPECT_EQ(z.Mouse_Index, 100);
    EXPECT_EQ(z.MousePOS[1], "700" + g.Kanal_Einheit[3][0].str());
}

}  // namespace
}  // namespace fx
