// The overview in the main window with the online trend the link samples into, registered as the program
// registers them: what the operator sees after clicks, size changes, a furnace that drops out, in every
// language; and the main window's arrangement of its child windows and its keyboard access.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextDocument>
#include <memory>
#include <set>

#include "frame/FX_MDI.h"
#include "frame/fake_dialoge.h"
#include "frame/link_haken.h"
#include "frame/rahmen.h"
#include "frame/tastenleiste_qt.h"
#include "link/online_trend.h"
#include "link/sps_daten.h"
#include "overview/FX_Menue.h"
#include "overview/trend_view_qt.h"
#include "overview/uebersicht_fixture.h"
#include "platform/cp1252.h"
#include "platform/twips.h"
#include "support/eventually.h"

namespace fx {
namespace {

void warten() {
    for (int i = 0; i < 5; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

void taste(QWidget* w, Qt::Key key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
    QKeyEvent los(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &los);
}

// What a tool tip shows: Qt renders a tool tip that looks like markup as rich text.
QString angezeigt(const QString& tip) {
    if (!Qt::mightBeRichText(tip)) return tip;
    QTextDocument d;
    d.setHtml(tip);
    return d.toPlainText();
}

// The main window with the overview and its trend, as main() assembles them; furnace 1 of the default
// kind (channel 0 from image word 43).
struct Programm : test::Uebersicht_Welt {
    Hauptmenue menue;
    Rahmen rahmen{g, menue};
    test::FakeDialoge dialoge;
    std::unique_ptr<SPS_Abbild> abbild = std::make_unique<SPS_Abbild>();
    std::unique_ptr<Online_Trend> trend = std::make_unique<Online_Trend>();
    std::unique_ptr<FX_MDI> w;
    UebersichtTrendHaken haken{menue, rahmen.dienste()};

    Programm() {
        g.Kurve_Takt = 1;
        for (int f = 0; f < kOefen; ++f) g.Ofen_Art[static_cast<std::size_t>(f + 1)] = 0;
        w = std::make_unique<FX_MDI>(g, rahmen, dialoge);
        FX_Menue_Anmelden(*w, {.bild = abbild.get(), .trend = trend.get()});
        w->show();
        QApplication::setActiveWindow(w.get());
        rahmen.mnuform_Click(1);
        warten();
    }
    FX_Menue* uebersicht() const { return qobject_cast<FX_Menue*>(w->fenster(Fenster::Menue)); }
    TrendAnsicht* ansicht() const { return uebersicht()->trend(); }
    QPushButton* knopf(int k) const {
        return uebersicht()->findChild<QPushButton*>(QStringLiteral("OfenSelect_%1").arg(k));
    }
    // One sample of the link's trend (Kurve_Takt x 10 polling ticks).
    void abtasten() {
        for (int i = 0; i < 10; ++i) trend->Graph_Online(g, *abbild, &haken);
    }
    // The value the newest point of channel 0's trace is drawn at.
    float neuester_wert() const {
        const Trend_Zustand& z = ansicht()->zustand();
        return (z.Null_Y - z.spur[Spur_Ist(0)].Y2[kTrendSegmente - 1]) / z.Y_Faktor[0];
    }
};

TEST(UebersichtImProgramm, TrendKeepsItsNewestPointAndReadOutOverClicksAndResizes) {
    Programm p;
    for (auto& spur : p.trend->Kurve_Daten[0]) spur.fill(5000);
    p.trend->Belegt[0].set();  // an hour of samples
    p.trend->Kurve_Index = 100;
    p.knopf(0)->click();
    (*p.abbild)(0, 43) = 7000;  // 700.0 degC
    p.abtasten();
    ASSERT_NEAR(p.neuester_wert(), 700, 1);

    // A read-out point chosen with the left button.
    TrendAnsicht* a = p.ansicht();
    const QPointF punkt = a->bild_zu_pixel(a->geometrie().bild_breite() / 2, a->geometrie().bild_hoehe() / 2);
    QMouseEvent druck(QEvent::MouseButtonPress, punkt, a->mapToGlobal(punkt), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(a, &druck);
    const auto index = a->zustand().Mouse_Index;
    ASSERT_GT(index, 0);
    ASSERT_FALSE(a->zustand().MousePOS[12].empty());

    // Another furnace and back: the trend is drawn again at once, with the same newest point, and the
    // read-out keeps its point.
    p.knopf(1)->click();
    p.knopf(0)->click();
    EXPECT_NEAR(p.neuester_wert(), 700, 1);
    EXPECT_EQ(a->zustand().Mouse_Index, index);
    EXPECT_FALSE(a->zustand().MousePOS[12].empty());
    EXPECT_FALSE(a->zustand().MousePOS[1].empty());

    // A size change draws the traces for the new height at once.
    auto* rahmen = qobject_cast<QMdiSubWindow*>(p.uebersicht()->parentWidget());
    ASSERT_NE(rahmen, nullptr);
    rahmen->resize(rahmen->width(), rahmen->height() - 120);
    warten();
    EXPECT_FLOAT_EQ(a->zustand().Trend_Hoehe, a->geometrie().bild_hoehe());
    EXPECT_NEAR(p.neuester_wert(), 700, 1);
}

TEST(UebersichtImProgramm, ASelectionDroppedWhileOfflineShowsAsDropped) {
    Programm p;
    p.trend->Belegt[0].set();  // an hour of samples
    (*p.abbild)(0, 37) = 1;    // running: F3 halts
    p.knopf(0)->click();
    FX_Menue* m = p.uebersicht();
    ASSERT_EQ(p.g.Ofen_Nr, 1);
    ASSERT_FALSE(m->tastenleiste()->taste(2)->text().isEmpty());

    // The polling finds the furnace offline and drops the selection; the next refresh shows it.
    p.g.Ofen_Online[0] = false;
    p.g.Ofen_Nr = 0;
    m->Seite_Act();
    p.g.Ofen_Online[0] = true;
    m->Seite_Act();
    EXPECT_NE(m->anzeige().ofen[0].OfenSelect_Farbe, p.g.Farbe_Gruen);
    EXPECT_TRUE(m->tastenleiste()->taste(2)->text().isEmpty());
    for (const auto& spur : p.ansicht()->zustand().spur) {
        for (bool s : spur.sichtbar) ASSERT_FALSE(s);
    }
    // A click selects it again with its trend.
    p.knopf(0)->click();
    EXPECT_EQ(m->anzeige().ofen[0].OfenSelect_Farbe, p.g.Farbe_Gruen);
    EXPECT_TRUE(p.ansicht()->zustand().spur[Spur_Ist(0)].sichtbar[100]);
}

TEST(UebersichtImProgramm, TextsFromControllersAndFilesShowAsPlainTextInToolTips) {
    Programm p;
    p.g.Ofen_Name[0] = "<b>Ofen</b>";
    p.g.Ofen_Serie[0] = "<i>1</i>&amp;";
    p.knopf(0)->click();
    const QString tip = angezeigt(p.knopf(0)->toolTip());
    EXPECT_TRUE(tip.startsWith(QStringLiteral("<b>Ofen</b>"))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("  <i>1</i>&am"))) << tip.toStdString();
    EXPECT_EQ(angezeigt(platform::klartext_tip(QStringLiteral("a < b\n<h1>x</h1>"))),
              QStringLiteral("a < b\n<h1>x</h1>"));
    EXPECT_TRUE(platform::klartext_tip(QString()).isEmpty());
}

TEST(UebersichtImProgramm, RunningMarkAndLightPensStayReadable) {
    Programm p;
    p.w->panel_text(0, "Ofen1 Online   \x7F   ");
    EXPECT_FALSE(p.w->panel(0)->text().contains(QChar(0x7F)));
    EXPECT_TRUE(p.w->panel(0)->text().contains(QChar(0x25A0)));

    // Every pen yellow: the legend boxes are not white behind the yellow text.
    p.g.Farbtabelle.fill(0x00FFFF);
    p.knopf(0)->click();
    TrendAnsicht* a = p.ansicht();
    const QImage bild = a->grab().toImage();
    const Rechteck& r = a->geometrie().Label3[1];
    const QRect box(platform::twips_zu_pixel_x(r.left) + 2, platform::twips_zu_pixel_y(r.top) + 2,
                    platform::twips_zu_pixel_x(r.width) - 4, platform::twips_zu_pixel_y(r.height) - 4);
    ASSERT_TRUE(bild.rect().contains(box));
    int weiss = 0, gelb = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            weiss += c == QColor(Qt::white);
            gelb += c.red() > 200 && c.green() > 200 && c.blue() < 100;
        }
    }
    EXPECT_LT(weiss, box.width() * box.height() / 10);
    EXPECT_GT(gelb, 0);
}

TEST(UebersichtImProgramm, EveryLanguageNamesTargetAndSetPointApart) {
    for (int sprache = 0; sprache < kSprachen; ++sprache) {
        SCOPED_TRACE(sprache);
        Programm p;
        p.g.Sprache = static_cast<std::uint8_t>(sprache);
        p.w->schliessen(Fenster::Menue);
        warten();
        p.rahmen.mnuform_Click(1);
        FX_Menue* m = p.uebersicht();
        ASSERT_NE(m, nullptr);
        std::set<QString> kopf;
        for (int r = 0; r < 6; ++r) kopf.insert(m->findChild<QLabel*>(QStringLiteral("WERTTEXT_%1").arg(r))->text());
        EXPECT_EQ(kopf.size(), 6u);
    }
}

TEST(UebersichtImProgramm, WindowLayoutPutsColumnsOnThePitchAndKeepsTheTrendWhenTiled) {
    Programm p;
    (*p.abbild)(0, 37) = 1;
    (*p.abbild)(0, 41) = 1;
    (*p.abbild)(0, 42) = 1;
    p.g.Restzeit_Text[0] = "  8:30h";
    p.g.Ofen_Name2[0] = "Kammerofen 1    ";
    p.uebersicht()->Seite_Act();
    p.knopf(0)->click();
    FX_Menue* m = p.uebersicht();
    std::vector<int> links;
    for (int k = 0; k < kOefen; ++k) links.push_back(p.knopf(k)->geometry().left());
    const int teilung = links[1] - links[0];
    for (int k = 1; k < kOefen; ++k) EXPECT_NEAR(links[k] - links[k - 1], teilung, 1) << k;
    // Columns of the table under their buttons; the error list in the head above the table.
    auto* befehl = m->findChild<QLabel*>("Befehl_0");
    EXPECT_EQ(befehl->geometry().left(), p.knopf(0)->geometry().left());
    auto* liste = m->findChild<QListWidget*>("List1");
    EXPECT_LT(liste->geometry().bottom(), p.knopf(0)->geometry().top());
    // The trend's picture starts on the first column.
    const QRect bild = m->findChild<QWidget*>("picture1")->geometry();
    EXPECT_NEAR(bild.left() + p.ansicht()->bild_zu_pixel(0, 0).x(), links[0], 2);
    // The step text fits its label at the default size.
    EXPECT_EQ(befehl->text(), QStringLiteral("1 Rampe  (  8:30h)"));
    EXPECT_LE(befehl->fontMetrics().horizontalAdvance(befehl->text()), befehl->contentsRect().width());

    // Tiled with two other windows the trend keeps a picture.
    p.w->zeigen(Fenster::Alarme);
    p.w->zeigen(Fenster::Logdaten);
    p.w->mnuUntereinander_Click();
    warten();
    EXPECT_GE(p.ansicht()->geometrie().picture1.height, trend_mass::kBild_Min_Hoehe);
    EXPECT_TRUE(p.ansicht()->isVisible());
}

// The main window's arrangement: every child opens inside the area at a usable size, also while another
// is maximised; cascade and restore keep usable sizes.
TEST(UebersichtImProgramm, ChildWindowsOpenAndArrangeAtUsableSizesInsideTheArea) {
    Programm p;
    QWidget* bereich = p.w->mdiArea()->viewport();
    auto rahmen_von = [&](Fenster f) { return qobject_cast<QMdiSubWindow*>(p.w->fenster(f)->parentWidget()); };
    auto brauchbar = [&](QMdiSubWindow* s) {
        return s && s->width() >= 300 && s->height() >= 180 && bereich->rect().contains(s->geometry());
    };
    QMdiSubWindow* ueber = rahmen_von(Fenster::Menue);
    ueber->showMaximized();
    // F7 from the overview: the message window's stand-in replaces it.
    taste(p.uebersicht(), Qt::Key_F7);
    warten();
    ASSERT_NE(p.w->fenster(Fenster::Alarme), nullptr);
    QMdiSubWindow* alarme = rahmen_von(Fenster::Alarme);
    EXPECT_FALSE(alarme->isMaximized());
    EXPECT_TRUE(brauchbar(alarme)) << alarme->width() << "x" << alarme->height();

    p.rahmen.mnuform_Click(1);
    p.w->zeigen(Fenster::Logdaten);
    warten();
    for (Fenster f : {Fenster::Menue, Fenster::Alarme, Fenster::Logdaten}) EXPECT_TRUE(brauchbar(rahmen_von(f)));
    rahmen_von(Fenster::Logdaten)->showMaximized();
    p.w->zeigen(Fenster::SNTStrom);
    warten();
    EXPECT_FALSE(rahmen_von(Fenster::SNTStrom)->isMaximized());
    EXPECT_TRUE(brauchbar(rahmen_von(Fenster::SNTStrom)));

    p.w->mnuUeberlappend_Click();
    warten();
    std::set<std::pair<int, int>> ecken;
    for (QMdiSubWindow* s : p.w->mdiArea()->subWindowList()) {
        EXPECT_TRUE(brauchbar(s)) << s->objectName().toStdString() << " " << s->width() << "x" << s->height();
        ecken.insert({s->x(), s->y()});
    }
    EXPECT_EQ(ecken.size(), static_cast<std::size_t>(p.w->mdiArea()->subWindowList().size()));

    // Maximised and restored: back at a usable size.
    QMdiSubWindow* s = rahmen_von(Fenster::Alarme);
    s->showMaximized();
    s->showNormal();
    warten();
    EXPECT_TRUE(brauchbar(s)) << s->width() << "x" << s->height();
}

TEST(UebersichtImProgramm, MenusAreReachedFromTheKeyboardInEveryLanguage) {
    Programm p;
    for (int sprache = 0; sprache < kSprachen; ++sprache) {
        SCOPED_TRACE(sprache);
        p.g.Sprache = static_cast<std::uint8_t>(sprache);
        p.w->Sprachumschalt();
        auto kuerzel = [](const QAction* a) {
            const QString t = a->text();
            for (qsizetype i = 0; i + 1 < t.size(); ++i) {
                if (t[i] == QLatin1Char('&') && t[i + 1] != QLatin1Char('&')) return t[i + 1].toLower();
                if (t[i] == QLatin1Char('&')) ++i;
            }
            return QChar();
        };
        std::set<QChar> oben;
        for (QAction* a : p.w->menuBar()->actions()) {
            if (!a->isVisible() || !a->text().contains(QRegularExpression(QStringLiteral("\\w")))) continue;
            const QChar k = kuerzel(a);
            EXPECT_FALSE(k.isNull()) << a->text().toStdString();
            EXPECT_TRUE(oben.insert(k).second) << a->text().toStdString();
            if (!a->menu()) continue;
            std::set<QChar> innen;
            for (QAction* e : a->menu()->actions()) {
                if (e->isSeparator() || !e->isVisible()) continue;
                const QChar ek = kuerzel(e);
                EXPECT_FALSE(ek.isNull()) << e->text().toStdString();
                EXPECT_TRUE(innen.insert(ek).second) << e->text().toStdString();
            }
        }
    }
    // F10 opens the first menu whatever has the keyboard, in the active main window.
    ASSERT_EVENTUALLY(p.w->isActiveWindow());
    taste(p.uebersicht(), Qt::Key_F10);
    auto* offen = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(offen, nullptr);
    EXPECT_EQ(offen->menuAction(), p.w->aktion(Menue::mnuDatei));
    offen->close();
}

// Pictures of the overview at the default size in German and English, into FX_BILDER when it is set.
TEST(UebersichtImProgramm, PicturesAtTheDefaultSize) {
    const QString ordner = qEnvironmentVariable("FX_BILDER");
    // The program's font, as main() sets it.
    const QFont vorher = QApplication::font();
    QFont schrift = vorher;
    schrift.setPointSizeF(8.0);
    QApplication::setFont(schrift);
    for (int sprache : {0, 1}) {
        Programm p;
        p.g.Sprache = static_cast<std::uint8_t>(sprache);
        p.w->Sprachumschalt();
        p.w->schliessen(Fenster::Menue);
        warten();
        p.rahmen.mnuform_Click(1);
        for (int f = 0; f < kOefen; ++f) {
            (*p.abbild)(f, 37) = static_cast<std::int16_t>(f % 3);
            (*p.abbild)(f, 41) = 1;
            (*p.abbild)(f, 42) = static_cast<std::int16_t>(1 + f % 2);
            (*p.abbild)(f, 43) = 8000;
            (*p.abbild)(f, 44) = 7985;
            p.g.Restzeit_Text[static_cast<std::size_t>(f)] = "  8:30h";
        }
        p.uebersicht()->Seite_Act();
        p.knopf(1)->click();
        for (int i = 0; i < 30; ++i) p.abtasten();
        warten();
        const QImage bild = p.w->grab().toImage();
        EXPECT_FALSE(bild.isNull());
        if (!ordner.isEmpty()) bild.save(QDir(ordner).filePath(QStringLiteral("uebersicht_%1.png").arg(sprache)));
    }
    QApplication::setFont(vorher);
}

}  // namespace
}  // namespace fx
