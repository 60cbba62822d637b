// The element current bars and the log record viewer as the main window runs them.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>
#include <fstream>

#include "ansicht_fixture.h"
#include "frame/tastenleiste_qt.h"
#include "link/sps_daten.h"
#include "platform/twips.h"
#include "views/FX_Logdaten.h"
#include "views/FX_SNTStrom.h"

namespace {

using namespace ansicht;

// A frame world with the current bars registered on its own controller image, showing furnace 3
// (index 2) with `elemente` elements and full scale `voll`; words 280 to 297 of that furnace carry
// 60, 65, 70 … 145, so element i reads 60 + 5·i A unless a test overwrites it.
struct Balkenwelt : Rahmenwelt {
    fx::SPS_Abbild abbild;
    explicit Balkenwelt(const std::string& name, int elemente, std::int16_t voll = 150, int sprache = 0)
        : Rahmenwelt(name, sprache) {
        fx::FX_SNTStrom_Anmelden(*mdi, {.bild = &abbild});
        g->Ofen_Nr = 3;
        g->Ofen_Index = 2;
        g->Ofen_Name[2] = "Sinterofen 3";
        // Ofen_Art is indexed one above the furnace index, as Ofen_Eintragen also writes it.
        g->Ofen_Art[3] = 1;
        g->Element_Modus[2] = 1;
        g->Element_Anzahl[2] = static_cast<std::int16_t>(elemente);
        g->Strom_Max[2] = voll;
        for (int i = 0; i < 18; ++i) abbild(2, 280 + i) = static_cast<std::int16_t>(60 + 5 * i);
        mdi->show();
    }
    fx::FX_SNTStrom* oeffnen() {
        mdi->zeigen(fx::Fenster::SNTStrom);
        QApplication::processEvents();
        return qobject_cast<fx::FX_SNTStrom*>(mdi->fenster(fx::Fenster::SNTStrom));
    }
};

TEST(FX_SNTStrom, BarsScaleAndPlanOfTheSelectedFurnace) {
    Balkenwelt w("balken", 12);
    // Values outside zero to full scale are still shown as reported in the text: 250 lies above
    // the full scale of 150, and -3 lies below zero.
    w.abbild(2, 280) = 250;  // above full scale
    w.abbild(2, 281) = -3;
    fx::FX_SNTStrom* s = w.oeffnen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Stromwerte Sinterofen");
    EXPECT_EQ(s->titel()->text(), "Strom Heizelemente, Sinterofen 3    ");
    EXPECT_EQ(w.g->Fenster_Menuepunkt, 3);
    EXPECT_FALSE(w.menue.enabled(fx::Menue::mnuEinstellungen));
    EXPECT_FALSE(w.menue.enabled(fx::Menue::mnuform3));
    EXPECT_EQ(w.g->Aktives_Fenster, 6);
    EXPECT_EQ(s->plan(), fx::Balken_Plan::Zwoelf);
    // Only as many value labels as there are elements are shown: 12 of the 18.
    for (int i = 0; i < 18; ++i) EXPECT_EQ(s->stromwert(i)->isVisibleTo(s), i < 12) << i;
    EXPECT_EQ(s->stromwert(0)->text(), "250 A");
    EXPECT_EQ(s->stromwert(1)->text(), "-3 A");
    EXPECT_EQ(s->stromwert(2)->text(), "70 A");
    EXPECT_EQ(s->scale_y(4)->text(), " 150 A");
    EXPECT_EQ(s->scale_y(1)->text(), " 37.5 A");
    EXPECT_EQ(s->scale_y(0)->text(), "0 A");
    EXPECT_EQ(s->tasten().taste(7)->text(), "zur\u00fcck");
    EXPECT_TRUE(s->tasten().taste(0)->text().isEmpty());

    // The full bar is painted cyan up to its top; the empty bar shows nothing of it.
    const QImage bild = s->grab().toImage();
    const auto& l = s->balken().layout();
    // The bar layout is kept in twips; this turns a point of it into a pixel of the grabbed image.
    auto pixel = [](double x, double y) {
        return QPoint(fx::platform::twips_zu_pixel_x(x), fx::platform::twips_zu_pixel_y(y));
    };
    // Inside the bar, left of its caption.
    const QPoint voll = pixel(l.balken[0].left + 60, l.balken[0].top + 60);
    // Bar 1 holds -3, so even its middle shows none of the fill colour.
    const QPoint leer = pixel(l.balken[1].left + 60, l.balken[1].top + l.balken[1].height / 2);
    EXPECT_EQ(bild.pixelColor(voll), QColor(0, 255, 255));
    EXPECT_NE(bild.pixelColor(leer), QColor(0, 255, 255));
    s->parentWidget()->grab().save(artefakt(QStringLiteral("sntstrom_12_de.png")));

    // The next tick shows what the controller reports now.
    w.abbild(2, 282) = 41;
    ASSERT_EQ(s->timer()->interval(), 1000);
    // Running the tick directly checks the new value without waiting a second for the timer.
    s->Seite_Act();  // what the timer runs
    EXPECT_EQ(s->stromwert(2)->text(), "41 A");
    EXPECT_EQ(s->balken().balken()[2].letzter_wert, 41);

    // F8 closes the bars and shows the overview; the menu entries come back.
    taste(s, Qt::Key_F8);
    warten();
    EXPECT_EQ(w.mdi->fenster(fx::Fenster::SNTStrom), nullptr);
    EXPECT_NE(w.mdi->fenster(fx::Fenster::Menue), nullptr);
    EXPECT_TRUE(w.menue.enabled(fx::Menue::mnuEinstellungen));
    EXPECT_TRUE(w.menue.enabled(fx::Menue::mnuform3));
}

TEST(FX_SNTStrom, PlanFollowsTheElementCountAndNoElementsShowAMessage) {
    struct Fall {
        int elemente;
        fx::Balken_Plan plan;
        int sprache;
    };
    // Sixteen elements get their own plan; fourteen get none yet still lay out fourteen bars; none
    // get no plan and a message, read in English for language 1.
    for (const Fall& f : std::vector<Fall>{
             {16, fx::Balken_Plan::Sechzehn, 1}, {14, fx::Balken_Plan::Keiner, 0}, {0, fx::Balken_Plan::Keiner, 1}}) {
        SCOPED_TRACE(f.elemente);
        Balkenwelt w("plan" + std::to_string(f.elemente), f.elemente, 200, f.sprache);
        fx::FX_SNTStrom* s = w.oeffnen();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->plan(), f.plan);
        EXPECT_EQ(s->balken().layout().anzahl, f.elemente);
        EXPECT_EQ(s->meldung()->isVisibleTo(s), f.elemente == 0);
        if (f.elemente == 0) {
            EXPECT_EQ(s->meldung()->text(), "No heating elements reported");
        } else {
            // The last element's value, for 16 elements 60 + 5·15 = 135 A, shows that every bar up
            // to the count is filled.
            EXPECT_EQ(s->stromwert(f.elemente - 1)->text(), QString::number(60 + 5 * (f.elemente - 1)) + " A");
        }
        if (f.elemente == 16) s->parentWidget()->grab().save(artefakt(QStringLiteral("sntstrom_16_en.png")));
    }
}

TEST(FX_Logdaten, ListsEveryRecordOfTheRecordingFile) {
    Rahmenwelt w("log");
    fx::FX_Logdaten_Anmelden(*w.mdi, {});
    w.mdi->show();
    const fs::path datei = w.ordner / "D2401001ABC000017050324.CXD";
    {
        std::ofstream f(datei, std::ios::binary);
        // Fifty identical 22-byte records are written, so the list must hold one line per record;
        // the last line is checked against its expected text.
        for (int r = 0; r < 50; ++r) {
            const unsigned char satz[22] = {110, 0,    24,   5, 15, 6,    5,    3,    200, 0,    195,
                                            0,   0xD2, 0x04, 0, 0,  0xFB, 0xFF, 0xFF, 0,   0xFF, 0xFF};
            f.write(reinterpret_cast<const char*>(satz), 22);
        }
    }
    // The viewer opened by mnuform_Click(3) reads the recording file of the furnace in
    // Logdaten_Ofen, here furnace 2.
    w.g->Logdaten_Ofen = 2;
    w.g->Aufzeichnung_Datei[2] = datei.string();
    w.rahmen->mnuform_Click(3);
    auto* v = qobject_cast<fx::FX_Logdaten*>(w.mdi->fenster(fx::Fenster::Logdaten));
    ASSERT_NE(v, nullptr);
    // While the viewer is open its menu entry stays disabled; closing it enables the entry again.
    EXPECT_FALSE(w.menue.enabled(fx::Menue::mnuform3));
    EXPECT_EQ(v->windowTitle().toStdString(), "Logdaten: " + datei.string());
    ASSERT_EQ(v->liste()->count(), 50);
    EXPECT_EQ(v->liste()->item(49)->text(), "24.05.2015 06:05:03    110    200    195  1234     0    -5    FF  FFFF");
    v->parentWidget()->grab().save(artefakt(QStringLiteral("logdaten_de.png")));
    w.rahmen->mnuSchliessen_Click();
    warten();
    EXPECT_EQ(w.mdi->fenster(fx::Fenster::Logdaten), nullptr);
    EXPECT_TRUE(w.menue.enabled(fx::Menue::mnuform3));

    // A furnace without a recording file: the caption says so in the language, the line in German.
    w.g->Sprache = 1;
    // Furnace 4 has no recording file set, so the viewer lists a single line saying so, while the
    // caption follows the language.
    w.g->Logdaten_Ofen = 4;
    w.rahmen->mnuform_Click(3);
    v = qobject_cast<fx::FX_Logdaten*>(w.mdi->fenster(fx::Fenster::Logdaten));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), "log data: not available");
    ASSERT_EQ(v->liste()->count(), 1);
    EXPECT_EQ(v->liste()->item(0)->text(), "Logdatei:  , nicht vorhanden!");
    v->parentWidget()->grab().save(artefakt(QStringLiteral("logdaten_en.png")));
    w.rahmen->mnuSchliessen_Click();
    warten();

    // The dates carry "/" where the system writes its dates with slashes, else ".".
    for (const auto& [system, trenner] : {std::pair{'/', '/'}, std::pair{'-', '.'}}) {
        SCOPED_TRACE(system);
        w.g->Regional.datum = system;
        w.g->Logdaten_Ofen = 2;
        w.rahmen->mnuform_Click(3);
        v = qobject_cast<fx::FX_Logdaten*>(w.mdi->fenster(fx::Fenster::Logdaten));
        ASSERT_NE(v, nullptr);
        const std::string t(1, trenner);
        // Only the first 19 characters, the date and the time, are compared.
        EXPECT_EQ(v->liste()->item(0)->text().toStdString().substr(0, 19), "24" + t + "05" + t + "2015 06:05:03");
        w.rahmen->mnuSchliessen_Click();
        warten();
    }
}

}  // namespace
