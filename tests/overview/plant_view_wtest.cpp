// The painted plant picture: what lands on the pixels at computed places, repaints only on change, and
// the overview switching between trend and plant picture from the selected controller's own words.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <memory>

#include "frame/globale_daten.h"
#include "frame/texte.h"
#include "link/online_trend.h"
#include "link/sps_daten.h"
#include "overview/FX_Menue.h"
#include "overview/plant_view_qt.h"
#include "overview/trend_view_qt.h"
#include "support/ereignis_zaehler.h"
#include "support/eventually.h"
#include "support/lesbarkeit.h"
#include "transport_fixture.h"

namespace fx {
namespace {

using test::Linien_Bild;

QColor rgb(std::uint32_t c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

struct PlantViewTest : ::testing::Test {
    std::unique_ptr<Globale_Daten> gp = std::make_unique<Globale_Daten>();
    Globale_Daten& g = *gp;
    std::unique_ptr<Online_Trend> rp = std::make_unique<Online_Trend>();
    Linien_Bild bild;
    std::unique_ptr<TrendAnsicht> trend;
    PlantView* view = nullptr;

    void SetUp() override {
        Texte_Init(g);
        g.Ofen_Nr = 1;
        g.Kanal_Anzahl[1] = 11;
        trend = std::make_unique<TrendAnsicht>(g, *rp);
        trend->resize(900, 520);
        trend->KurveInit();
        view = new PlantView(
            g, *trend, [this] { return bild.worte(); }, [] { return Transport_Werte{}; }, trend.get());
        bild.standard_linie();
    }

    QImage grab() {
        trend->show();
        QApplication::processEvents();
        return view->grab().toImage();
    }
    QColor an(const QImage& img, double x, double y) {
        const QPointF p = view->zu_pixel(x, y);
        return img.pixelColor(static_cast<int>(p.x()), static_cast<int>(p.y()));
    }
    QColor mitte(const QImage& img, const Rechteck& r) { return an(img, r.left + r.width / 2, r.top + r.height / 2); }
};

TEST_F(PlantViewTest, PaintsFramesLiftsMarkersAndCarriageWhereTheLayoutPutsThem) {
    bild.slot(3, 1100, 100, 1100, 2000);  // ENT 1 (position 2) at its lower end
    bild.slot(4, 100, 100, 1100, 3000);   // ENT 2 (position 3) at its upper end
    bild.slot(1, 0, 0, 0, 1000);
    bild.slot(5, 0, 0, 0, 4000);
    bild.slot(2, 0, 0, 0, 5000);
    bild.wagen(2500);                     // halfway between positions 2 and 3
    bild.wort(248, 1 << 2);               // carriage stop at ENT 1
    bild.wort(259, (1 << 6) | (1 << 9));  // ENT 1 upper end, ENT 2 lower end
    view->Transport_INIT();
    const Transport_Bild& b = view->zustand();
    ASSERT_EQ(b.Stationen_Anzahl, 5);
    // The columns stand under legend columns 2..6 and on the time labels' top edge.
    const Trend_Geometrie& geo = trend->geometrie();
    for (int k = 1; k <= 5; ++k) {
        EXPECT_DOUBLE_EQ(b.TransBild[static_cast<std::size_t>(k)].ort.left,
                         geo.Label3[static_cast<std::size_t>(k + 1)].left);
        EXPECT_DOUBLE_EQ(
            b.TransBild[static_cast<std::size_t>(k)].ort.top + b.TransBild[static_cast<std::size_t>(k)].ort.height,
            geo.Label1[0].top);
    }
    EXPECT_NEAR(b.Transport.ort.left, (b.TransBild[2].ort.left + b.TransBild[3].ort.left) / 2, 0.01);

    const QImage img = grab();
    const QColor plattform(40, 90, 160);
    // Platforms, looked at three quarters across (the carriage stop marker sits in the middle of the bottom).
    auto plattform_an = [&](const Rechteck& r) { return an(img, r.left + 0.75 * r.width, r.top + r.height / 2); };
    EXPECT_EQ(plattform_an(b.HUB[2].ort), plattform);
    EXPECT_EQ(plattform_an(b.HUB[3].ort), plattform);
    EXPECT_NEAR(b.HUB[2].ort.top, b.Hub_Unten[2], 0.01);
    EXPECT_NEAR(b.HUB[3].ort.top, b.Hub_Oben[3], 0.01);
    // ENT 1's lift has left its upper place.
    EXPECT_NE(plattform_an(Rechteck{b.HUB[2].ort.left, b.Hub_Oben[2], b.HUB[2].ort.width, b.HUB[2].ort.height}),
              plattform);
    EXPECT_EQ(mitte(img, b.EndW[2].ort), rgb(kTransport_Gruen));
    EXPECT_EQ(mitte(img, b.EndW[3].ort), rgb(kTransport_Rot));
    EXPECT_EQ(mitte(img, b.End0[2].ort), rgb(kTransport_Gruen));
    EXPECT_EQ(mitte(img, b.End1[2].ort), rgb(kTransport_Rot));
    EXPECT_EQ(mitte(img, b.End1[3].ort), rgb(kTransport_Gruen));
    EXPECT_EQ(mitte(img, b.OfenBild[2].ort), QColor(150, 70, 40));
    // The carriage's left post.
    EXPECT_EQ(an(img, b.Transport.ort.left + 20, b.Transport.ort.top + b.Transport.ort.height / 2),
              QColor(200, 150, 0));
}

TEST_F(PlantViewTest, RepaintsOnlyWhenTheStateChangesAndFollowsTheCarriage) {
    bild.slot(1, 0, 0, 0, 1000);
    bild.slot(3, 0, 0, 0, 2000);
    bild.wagen(1000);
    view->Transport_INIT();
    grab();
    ::test::Ereigniszaehler maler(view, QEvent::Paint);
    view->Transport_Aktual();
    // A repaint asked for by now would be done.
    ASSERT_TRUE(fxtest::postedEventsDone());
    EXPECT_EQ(maler.anzahl, 0);

    const double vorher = view->zustand().Transport.ort.left;
    bild.wagen(1500);
    view->Transport_Aktual();
    EXPECT_EVENTUALLY(maler.anzahl > 0);
    EXPECT_GT(view->zustand().Transport.ort.left, vorher);
    const QImage img = grab();
    const Rechteck& w = view->zustand().Transport.ort;
    EXPECT_EQ(an(img, w.left + 20, w.top + w.height / 2), QColor(200, 150, 0));
}

// The legend boxes above the plant picture are the trend's, written in the pens' colours: a pen that reads
// badly on their white (yellow, orange, red, grey, white itself) gets a ground it reads on and keeps its
// colour; a dark pen keeps the white box.
TEST_F(PlantViewTest, LegendTextsInEveryPenReadWellOnTheirBoxes) {
    const std::array<std::uint32_t, 11> stifte = {0x00FFFF, 0x0080FF, 0x0000FF, 0x808080, 0xFFFFFF, 0x00FF00,
                                                  0xFF00FF, 0x008080, 0xFF0000, 0x000000, 0x800000};
    for (std::size_t k = 0; k < stifte.size(); ++k) {
        g.Farbtabelle[k] = stifte[k];
        g.Kanal_Farbe[1][k] = static_cast<std::uint8_t>(k);
        g.Kanal_Name[1][k] = "Kanal " + std::to_string(k + 1);
    }
    trend->Menue_Farbe();
    trend->KurveInit();
    bild.slot(1, 0, 0, 0, 1000);
    view->Transport_INIT();
    const QImage img = grab().convertToFormat(QImage::Format_RGB32);
    const Trend_Geometrie& geo = trend->geometrie();
    int gelesen = 0;
    for (std::size_t j = 1; j <= stifte.size(); ++j) {
        if (!geo.Label3_sichtbar[j]) continue;
        ++gelesen;
        const QPointF a = view->zu_pixel(geo.Label3[j].left, geo.Label3[j].top);
        const QPointF e =
            view->zu_pixel(geo.Label3[j].left + geo.Label3[j].width, geo.Label3[j].top + geo.Label3[j].height);
        const QRect ort = QRectF(a, e).toRect().adjusted(1, 1, -1, -1);
        const QColor stift = rgb(stifte[j - 1]);
        const test::Lesbarkeit l = test::lesbarkeit(img, ort, stift);
        EXPECT_TRUE(l.lesbar()) << geo.Label3_Text[j] << ": " << l.bericht(stift).toStdString();
        if (Kontrast(stifte[j - 1], 0xFFFFFF) >= 4.5) {
            EXPECT_EQ(l.grund, QColor(Qt::white)) << geo.Label3_Text[j];
        }
    }
    EXPECT_EQ(gelesen, 11);

    // A column whose name is all blanks (a line controller's free columns) shows the plain white box.
    g.Kanal_Name[1][0] = "            ";
    trend->KurveInit();
    view->Transport_INIT();
    view->update();
    const QImage leer = grab().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(mitte(leer, geo.Label3[1]), QColor(Qt::white));
}

TEST(PlantViewMenue, OverviewShowsThePictureFromTheSelectedControllersOwnWords) {
    auto gp = std::make_unique<Globale_Daten>();
    Globale_Daten& g = *gp;
    Texte_Init(g);
    auto bild = std::make_unique<SPS_Abbild>();
    auto trend = std::make_unique<Online_Trend>();
    for (int f = 0; f < kOefen; ++f) g.Ofen_Online[static_cast<std::size_t>(f)] = true;
    // Furnace 1 is an ordinary furnace whose words would make a different line; furnace 3 is the line.
    Linien_Bild linie;
    linie.standard_linie();
    linie.slot(3, 600, 100, 1100, 2000);
    Linien_Bild fremd;
    for (int k = 1; k <= 8; ++k) fremd.eintrag(k, station_art::SNT, 9);
    fremd.slot(3, 1100, 100, 1100, 2000);
    for (int w = 0; w < 300; ++w) {
        (*bild)(2, w) = linie.w[static_cast<std::size_t>(w)];
        (*bild)(0, w) = fremd.w[static_cast<std::size_t>(w)];
    }
    g.SPS_Typ[2] = 50;
    g.Ofen_Art[3] = -4046;  // the layout word of a line controller, from which its channel table gives type 50
    g.Ofen_Nr = 3;
    g.Ofen_Index = 2;

    FX_Menue_Dienste d;
    d.trend = trend.get();
    FX_Menue w(g, *bild, std::move(d));
    w.resize(1000, 700);
    w.show();
    QApplication::processEvents();
    ASSERT_NE(w.anlage(), nullptr);
    EXPECT_FALSE(w.anlage()->isVisible());

    w.Seite_Act();
    ASSERT_TRUE(w.anlage()->isVisible());
    const Transport_Bild& b = w.anlage()->zustand();
    EXPECT_EQ(b.Stationen_Anzahl, 5);
    EXPECT_EQ(b.TXT_Ofen[2].text, "ENT 1");
    EXPECT_NEAR(b.HUB[2].ort.top, b.Hub_Oben[2] + (b.Hub_Unten[2] - b.Hub_Oben[2]) / 2, 0.01);
    EXPECT_EQ(w.anlage()->size(), w.trend()->size());

    // Later refreshes update from the same controller.
    (*bild)(2, 10 + 2 * 3) = 1100;
    w.Seite_Act();
    EXPECT_NEAR(w.anlage()->zustand().HUB[2].ort.top, w.anlage()->zustand().Hub_Unten[2], 0.01);

    // A language change names the loading and unloading stations in the new language at once.
    EXPECT_EQ(w.anlage()->zustand().TXT_Ofen[1].text, "Aufgabe");
    g.Sprache = 1;
    QEvent sprache(QEvent::LanguageChange);
    QApplication::sendEvent(&w, &sprache);
    EXPECT_EQ(w.anlage()->zustand().TXT_Ofen[1].text, "loading");
    EXPECT_EQ(w.anlage()->zustand().TXT_Ofen[5].text, "unloading");
    EXPECT_TRUE(w.anlage()->isVisible());
    g.Sprache = 0;
    QApplication::sendEvent(&w, &sprache);
    EXPECT_EQ(w.anlage()->zustand().TXT_Ofen[5].text, "Abgabe");

    // Another furnace selected: the trend comes back.
    g.Ofen_Nr = 1;
    g.Ofen_Index = 0;
    w.Seite_Act();
    EXPECT_FALSE(w.anlage()->isVisible());
    EXPECT_FALSE(w.anlage()->zustand().TransBild[1].sichtbar);
}

}  // namespace
}  // namespace fx
