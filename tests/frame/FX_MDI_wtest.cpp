#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "frame/FX_INFO.h"
#include "frame/FX_MDI.h"
#include "frame/fake_dialoge.h"
#include "frame/fenster_tabelle.h"
#include "frame/hauptmenue.h"
#include "frame/rahmen.h"
#include "frame/startup.h"
#include "frame/system_uhr.h"
#include "frame/texte.h"
#include "platform/cp1252.h"
#include "platform/twips.h"
#include "support/ereignis_zaehler.h"
#include "support/eventually.h"

namespace fx {
namespace {

// A menu caption as the user reads it, without the marker of its keyboard mnemonic.
QString lesbar(const QAction* a) {
    QString t = a->text();
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
    return t.replace(QChar(1), QLatin1Char('&'));
}

struct MdiUmgebung {
    std::unique_ptr<Globale_Daten> g = std::make_unique<Globale_Daten>();
    Hauptmenue menue;
    Rahmen rahmen{*g, menue};
    test::FakeDialoge dialoge;
    FX_MDI w{*g, rahmen, dialoge};

    QStringList offene() const {
        QStringList namen;
        for (QMdiSubWindow* s : w.mdiArea()->subWindowList()) namen << s->widget()->objectName();
        namen.sort();
        return namen;
    }
    void klick(Menue m) { w.aktion(m)->trigger(); }
    void ansicht(int index) {
        Menue m;
        ASSERT_TRUE(mnuform(index, m));
        klick(m);
    }
};

// A step editor whose program was changed: its close request asks whether to save and a cancel keeps it
// open, as the real editor does.
class GeaenderterEditor : public QWidget {
public:
    explicit GeaenderterEditor(Dialoge& d) : d_(d) { setObjectName(QStringLiteral("FX_Schritte")); }

protected:
    void closeEvent(QCloseEvent* e) override {
        if (d_.frage("Programm geändert!", {"Ofen 1, Programm Nr. 4"}, 3) == Antwort::Abbruch) {
            e->ignore();
        } else {
            e->accept();
        }
    }

private:
    Dialoge& d_;
};

TEST(FX_MDI, ShowsCaptionEmptyAreaAndEightPanels) {
    MdiUmgebung u;
    u.w.show();
    EXPECT_EQ(u.w.windowTitle(), "Furnalytix");
    EXPECT_TRUE(u.w.mdiArea()->subWindowList().isEmpty());
    auto panels = u.w.statusBar()->findChildren<QLabel*>(QRegularExpression("^Panel[1-8]$"));
    EXPECT_EQ(panels.size(), 8);
    QImage shot = u.w.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_GT(shot.width(), 0);
}

TEST(FX_MDI, StartUpInAnEmptyHomeShowsOnlyTheOverviewAndThenStartsTheTimers) {
    QTemporaryDir heim;
    ASSERT_TRUE(heim.isValid());
    const QByteArray alt = qgetenv("HOME");
    qputenv("HOME", heim.path().toLocal8Bit());
    MdiUmgebung u;
    SystemUhr uhr;
    Startablauf start(*u.g, u.rahmen, u.dialoge, uhr);
    u.w.show();
    EXPECT_FALSE(u.w.timer1()->isActive());
    const bool ok = u.w.MDIForm_Load(start);
    qputenv("HOME", alt);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(QFile::exists(heim.filePath("Furnalytix/Furnalytix.DAT")));
    EXPECT_TRUE(QFile::exists(heim.filePath("Furnalytix/Furnalytix.mld")));
    EXPECT_EQ(u.offene(), QStringList{"FX_Menue"});
    EXPECT_TRUE(u.w.timer1()->isActive());
    EXPECT_TRUE(u.w.timer2()->isActive());
    EXPECT_EQ(lesbar(u.w.aktion(Menue::mnuDatei)).toStdString(), u.g->Texte[u.g->Sprache][20]);
}

TEST(FX_MDI, MenuBarMirrorsTheMenuModel) {
    MdiUmgebung u;
    QStringList oben;
    for (QAction* a : u.w.menuBar()->actions()) oben << a->text();
    EXPECT_EQ(oben, (QStringList{"&Datei", "&Bearbeiten", "E&xtras", "&Fenster", "?"}));
    EXPECT_EQ(lesbar(u.w.aktion(Menue::mnuform1)), QString::fromUtf8("Men\u00fc"));
    EXPECT_TRUE(u.w.aktion(Menue::mnuL1)->isSeparator());
    for (Menue m : {Menue::mnuform5, Menue::mnuform9, Menue::mnuform10}) {
        EXPECT_FALSE(u.w.aktion(m)->isVisible());
    }
    u.menue.set_enabled(Menue::mnuRegler, false);
    u.menue.set_visible(Menue::mnuform3, false);
    EXPECT_FALSE(u.w.aktion(Menue::mnuRegler)->isEnabled());
    EXPECT_FALSE(u.w.aktion(Menue::mnuform3)->isVisible());
    u.w.zeigen(Fenster::Menue);
    EXPECT_FALSE(u.w.aktion(Menue::mnuform1)->isEnabled());
}

TEST(FX_MDI, ViewMenuSwitchesBetweenOverviewAndCurveWindow) {
    MdiUmgebung u;
    u.w.show();
    u.w.zeigen(Fenster::Menue);
    EXPECT_EQ(u.offene(), QStringList{"FX_Menue"});
    EXPECT_EQ(u.g->Aktives_Fenster, 3);
    // The child keeps the size it gave itself inside its frame.
    EXPECT_EQ(u.w.fenster(Fenster::Menue)->size(), QSize(640, 420));
    // "Menü" while the overview is open (its entry is disabled then, so only the program itself can ask
    // for it) closes the other views and opens no second overview.
    u.w.zeigen(Fenster::Schritte);
    EXPECT_FALSE(u.w.aktion(Menue::mnuform1)->isEnabled());
    u.rahmen.mnuform_Click(1);
    EXPECT_EQ(u.offene(), QStringList{"FX_Menue"});
    u.ansicht(2);
    EXPECT_EQ(u.offene(), QStringList{"FX_Kurve"});
    EXPECT_FALSE(u.w.aktion(Menue::mnuform2)->isEnabled());
    EXPECT_TRUE(u.w.aktion(Menue::mnuform1)->isEnabled());
    EXPECT_EQ(u.g->Aktives_Fenster, 2);
    u.ansicht(1);
    EXPECT_EQ(u.offene(), QStringList{"FX_Menue"});
    EXPECT_TRUE(u.w.aktion(Menue::mnuform2)->isEnabled());
}

TEST(FX_MDI, SchliessenClosesTheCurveWindowAndKeepsTheOverview) {
    MdiUmgebung u;
    u.w.show();
    u.w.zeigen(Fenster::Menue);
    u.klick(Menue::mnuSchliessen);
    EXPECT_EQ(u.offene(), QStringList{"FX_Menue"});
    u.w.zeigen(Fenster::Kurve);
    u.w.zeigen(Fenster::Logdaten);
    u.klick(Menue::mnuSchliessen);
    EXPECT_EQ(u.offene(), QStringList{"FX_Menue"});
    EXPECT_TRUE(u.w.aktion(Menue::mnuform2)->isEnabled());
}

// Each poll moves one panel's running mark. A new text is shown at once when the panels were not shown
// for a while; texts that come sooner wait, the newest of each panel, and are shown together: with the
// window's next repaint when one comes anyway (the first text's, an overview value's), else when the
// period is up. So the panels repaint the window a few times a second at most, not on every poll. What a
// reader hears follows at once.
TEST(FX_MDI, PanelTextsOfOnePeriodAreShownTogether) {
    MdiUmgebung u;
    u.w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&u.w, fxtest::kDeadlineMs));
    QApplication::processEvents();
    ::test::Ereigniszaehler gemalt(u.w.findChild<QWidget*>(QStringLiteral("Panelleiste")), QEvent::Paint);
    QElapsedTimer uhr;
    uhr.start();
    u.w.panel_text(0, "T:1Online \x7F  ");
    EXPECT_EQ(u.w.panel(0)->text(), QStringLiteral("T:1Online \u25A0  ")) << "the first text is shown at once";
    u.w.panel_text(1, "T:2Online \x7F  ");
    u.w.panel_text(0, "T:1Online  \x7F ");
    u.w.panel_text(0, "T:1Online   \x7F");
    u.w.panel_text(2, "T:3Connect");
    u.w.panel_text(2, "T:3Online \x7F  ");
    EXPECT_EQ(u.w.panel(0)->accessibleName(), QStringLiteral("T:1Online"));
    // Unless the machine held this test up for the whole period, after which the texts are due.
    if (uhr.elapsed() < FX_MDI::kPanelTakt) {
        EXPECT_EQ(u.w.panel(0)->text(), QStringLiteral("T:1Online \u25A0  ")) << "later texts wait";
        EXPECT_EQ(u.w.panel(1)->text(), QString());
    }
    ASSERT_TRUE(fxtest::eventually([&] { return gemalt.anzahl > 0; }, "the repaint of the first text"));
    EXPECT_EQ(u.w.panel(0)->text(), QStringLiteral("T:1Online   \u25A0")) << "shown with the first text's repaint";
    EXPECT_EQ(u.w.panel(1)->text(), QStringLiteral("T:2Online \u25A0  "));
    EXPECT_EQ(u.w.panel(2)->text(), QStringLiteral("T:3Online \u25A0  "));
    EXPECT_EQ(gemalt.anzahl, 1);

    // With no repaint coming, a text waits for the period's end.
    u.w.panel_text(1, "T:2Online  \x7F ");
    if (uhr.elapsed() < FX_MDI::kPanelTakt) {
        EXPECT_EQ(u.w.panel(1)->text(), QStringLiteral("T:2Online \u25A0  "));
    }
    EXPECT_EVENTUALLY_EQ(u.w.panel(1)->text(), QStringLiteral("T:2Online  \u25A0 "));
    EXPECT_GE(uhr.elapsed(), FX_MDI::kPanelTakt * 9 / 10) << "a coarse timer may fire a little early";
    EXPECT_EVENTUALLY_EQ(gemalt.anzahl, 2);
    // After a quiet period a new text is shown at once again.
    fxtest::pump(FX_MDI::kPanelTakt + 20);
    u.w.panel_text(5, "T:6Offline");
    EXPECT_EQ(u.w.panel(5)->text(), QStringLiteral("T:6Offline"));
    QApplication::processEvents();  // its repaint

    // While the link's timer runs, its ticks show the waiting texts; stopping it shows what still waits.
    int ticks = 0;
    u.w.set_timer_handler([&] { ++ticks; }, [] {});
    u.w.timer_starten();
    u.w.panel_text(6, "T:7Online \x7F  ");
    u.w.panel_text(7, "T:8Online \x7F  ");
    EXPECT_EVENTUALLY_EQ(u.w.panel(7)->text(), QStringLiteral("T:8Online \u25A0  "));
    EXPECT_GT(ticks, 0);
    u.w.panel_text(7, "T:8Online  \x7F ");
    u.w.timer_stoppen();
    EXPECT_EQ(u.w.panel(7)->text(), QStringLiteral("T:8Online  \u25A0 "));
}

// Panels whose texts changed in one period are painted together, each from its kept picture: what the
// window then shows of the strip is what a whole repaint of the strip shows, panels and gaps alike.
TEST(FX_MDI, PanelsPaintedTogetherShowWhatAWholeRepaintShows) {
    MdiUmgebung u;
    u.w.resize(1000, 600);
    u.w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&u.w, fxtest::kDeadlineMs));
    auto* leiste = u.w.findChild<QWidget*>(QStringLiteral("Panelleiste"));
    ASSERT_NE(leiste, nullptr);
    const auto sichtbar = [&] {
        const QRect r(leiste->mapTo(&u.w, QPoint(0, 0)), leiste->size());
        return u.w.screen()->grabWindow(u.w.winId(), r.x(), r.y(), r.width(), r.height()).toImage();
    };
    for (int f = 0; f < 8; ++f) u.w.panel_text(f, "T:" + std::to_string(f + 1) + "Online \x7F  ");
    u.w.timer_stoppen();  // shows what waits
    QApplication::processEvents();
    for (const char* text : {"Online  \x7F ", "Online   \x7F", "Connect", "Online \x7F  "}) {
        SCOPED_TRACE(text);
        fxtest::pump(FX_MDI::kPanelTakt + 20);  // the period passes
        ::test::Ereigniszaehler gemalt(leiste, QEvent::Paint);
        QElapsedTimer uhr;
        uhr.start();
        u.w.panel_text(0, std::string("T:1") + text);  // shown at once
        ASSERT_TRUE(fxtest::eventually([&] { return gemalt.anzahl > 0; }, "the repaint of the first panel"));
        for (int f : {2, 3, 5, 7}) u.w.panel_text(f, "T:" + std::to_string(f + 1) + text);  // wait together
        const QString erwartet = platform::fromCp1252(std::string("T:8") + text).replace(QChar(0x7F), QChar(0x25A0));
        // Unless the repaint came only after the whole period, when the texts are due at once.
        if (uhr.elapsed() < FX_MDI::kPanelTakt) {
            EXPECT_NE(u.w.panel(7)->text(), erwartet) << "the texts wait for the period";
        }
        const int vorher = gemalt.anzahl;
        u.w.timer_stoppen();
        ASSERT_EQ(u.w.panel(7)->text(), erwartet);
        ASSERT_TRUE(fxtest::eventually([&] { return gemalt.anzahl > vorher; }, "the repaint of the waiting panels"));
        const QImage teilweise = sichtbar();
        leiste->repaint();
        EXPECT_EQ(teilweise, sichtbar());
    }
}

TEST(FX_MDI, PanelWidthsFollowTheWindowWidth) {
    MdiUmgebung u;
    u.w.show();
    // At each width the eight panels share one fixed width, lie side by side without overlapping and end
    // inside the status bar; a wider window gives wider panels.
    int vorher = 0;
    for (const int twips : {8000, 12000, 16000}) {
        u.w.resize(platform::twips_zu_pixel_x(twips), 500);
        QApplication::sendPostedEvents();
        u.w.statusBar()->layout()->activate();
        const QRect bar = u.w.statusBar()->contentsRect();
        const int breite = u.w.panel(0)->width();
        EXPECT_GT(breite, vorher) << twips;
        vorher = breite;
        for (int i = 0; i < FX_MDI::kPanels; ++i) {
            const QLabel* p = u.w.panel(i);
            EXPECT_EQ(p->minimumWidth(), p->maximumWidth()) << i;
            EXPECT_EQ(p->width(), breite) << i;
            const QRect r(p->mapTo(u.w.statusBar(), QPoint(0, 0)), p->size());
            EXPECT_TRUE(bar.contains(r)) << twips << " panel " << i;
            if (i > 0) {
                const QLabel* l = u.w.panel(i - 1);
                EXPECT_GT(p->x(), l->x() + l->width()) << twips << " panel " << i << " overlaps the one before";
            }
        }
    }
    // A new text, however long, keeps every panel where it was.
    const QRect vor = u.w.panel(3)->geometry();
    u.w.panel_text(3, "T:4Online   L  \x7F   Fehler 71 und ein sehr langer Text");
    QApplication::sendPostedEvents();
    EXPECT_EQ(u.w.panel(3)->geometry(), vor);
    u.w.panel_text(2, "Online");
    u.w.panel_tooltip(2, "Ofen3 IP: 10.0.0.3");
    // Shown with the next round of panel texts.
    EXPECT_EVENTUALLY_EQ(u.w.panel(2)->text(), "Online");
    EXPECT_EQ(u.w.panel(2)->toolTip(), "Ofen3 IP: 10.0.0.3");
    // The link switches the controller-parameter entry through the same port.
    Link_Anzeige& anzeige = u.w;
    anzeige.regler_menue(true);
    EXPECT_TRUE(u.w.aktion(Menue::mnuRegler)->isEnabled());
    anzeige.regler_menue(false);
    EXPECT_FALSE(u.w.aktion(Menue::mnuRegler)->isEnabled());
}

TEST(FX_MDI, LanguageSwitchRenamesTheMenuButNotTheFixedEntries) {
    MdiUmgebung u;
    Texte_Init(*u.g);
    u.g->Sprache = 1;
    u.w.Sprachumschalt();
    EXPECT_EQ(lesbar(u.w.aktion(Menue::mnuDatei)), "file");
    EXPECT_EQ(lesbar(u.w.aktion(Menue::mnuform4)), "Programm Edit");
    EXPECT_EQ(lesbar(u.w.aktion(Menue::mnuSYSTEM)), "CF-Card-Copy");
    EXPECT_EQ(lesbar(u.w.aktion(Menue::mnuMeldConfig)), "Meldungen");
    EXPECT_EQ(lesbar(u.w.aktion(Menue::mnuINFO)), "?");
}

TEST(FX_MDI, CancelInTheStepEditorsQuestionKeepsTheProgramRunning) {
    MdiUmgebung u;
    u.w.fenster_anmelden(Fenster::Schritte, [](FX_MDI& m) { return new GeaenderterEditor(m.dialoge()); });
    u.w.show();
    u.w.zeigen(Fenster::Menue);
    u.w.zeigen(Fenster::Schritte);
    u.w.timer_starten();
    u.dialoge.antwort = Antwort::Abbruch;
    EXPECT_FALSE(u.w.close());
    EXPECT_TRUE(u.w.isVisible());
    EXPECT_TRUE(u.w.timer1()->isActive());
    EXPECT_TRUE(u.w.timer2()->isActive());
    EXPECT_EQ(u.offene(), (QStringList{"FX_Menue", "FX_Schritte"}));
    ASSERT_EQ(u.dialoge.fragen.size(), 1u);
    EXPECT_EQ(u.dialoge.fragen[0].modus, 3);

    u.dialoge.antwort = Antwort::Nein;
    EXPECT_TRUE(u.w.close());
    EXPECT_FALSE(u.w.timer1()->isActive());
}

// Every window opens where its row puts it (inside the MDI area or on its own), is shown by the menu entry its
// row names, and reports its closing to the menu registry.
TEST(FX_MDI, EachWindowOpensWhereItsRowSaysAndFromItsMenuEntry) {
    for (const Fensterzeile& z : fenster_tabelle()) {
        SCOPED_TRACE(z.name);
        MdiUmgebung u;
        u.w.show();
        const Fenster f = z.fenster;
        u.w.fenster_anmelden(f, [name = z.name](FX_MDI&) -> QWidget* {
            auto* w = new QWidget;
            w->setObjectName(QString::fromLatin1(name));
            return w;
        });
        if (z.zeigen_aus != Menue::mnuDatei) {
            u.klick(z.zeigen_aus);
        } else {
            u.w.zeigen(f);
        }
        QWidget* w = u.w.fenster(f);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(u.menue.offen(f));
        EXPECT_EQ(qobject_cast<QMdiSubWindow*>(w->parentWidget()) != nullptr, z.im_mdi);
        EXPECT_EQ(u.offene().contains(QString::fromLatin1(z.name)), z.im_mdi);
        EXPECT_TRUE(u.w.schliessen(f));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(u.menue.offen(f));
        EXPECT_EQ(u.w.fenster(f), nullptr);
    }
}

TEST(FX_MDI, AboutWindowDisablesItsEntryWhileOpen) {
    MdiUmgebung u;
    u.w.show();
    u.klick(Menue::mnuINFO);
    auto* info = qobject_cast<FX_INFO*>(u.w.fenster(Fenster::INFO));
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(u.w.aktion(Menue::mnuINFO)->isEnabled());
    EXPECT_EQ(info->text(2)->text(), "V5.5 -  2.12.2015   ");
    EXPECT_EQ(info->label(0)->text(), "Caldorinex");
    info->command1()->click();
    EXPECT_TRUE(u.w.aktion(Menue::mnuINFO)->isEnabled());
    EXPECT_EQ(u.w.fenster(Fenster::INFO), nullptr);
}

TEST(FX_MDI, AboutWindowClosesWhenItLosesTheFocus) {
    MdiUmgebung u;
    u.w.show();
    u.klick(Menue::mnuINFO);
    QWidget* info = u.w.fenster(Fenster::INFO);
    ASSERT_NE(info, nullptr);
    QApplication::setActiveWindow(info);
    QApplication::setActiveWindow(&u.w);
    QApplication::processEvents();
    EXPECT_EQ(u.w.fenster(Fenster::INFO), nullptr);
    EXPECT_TRUE(u.w.aktion(Menue::mnuINFO)->isEnabled());
}

TEST(FX_MDI, ArrangesWindowsOneBelowTheOtherAndSideBySide) {
    MdiUmgebung u;
    u.w.show();
    for (Fenster f : {Fenster::Menue, Fenster::Alarme, Fenster::Logdaten}) u.w.zeigen(f);
    const QSize v = u.w.mdiArea()->viewport()->size();
    u.klick(Menue::mnuUntereinander);
    auto subs = u.w.mdiArea()->subWindowList();
    ASSERT_EQ(subs.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(subs[i]->geometry().width(), v.width());
        EXPECT_NEAR(subs[i]->geometry().top(), v.height() * i / 3.0, 1) << i;
    }
    u.klick(Menue::mnuNebeneinander);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(subs[i]->geometry().left(), v.width() * i / 3.0, 1) << i;
        EXPECT_EQ(subs[i]->geometry().height(), v.height());
    }
    u.klick(Menue::mnuUeberlappend);
    EXPECT_NE(subs[0]->geometry().topLeft(), subs[1]->geometry().topLeft());
}

TEST(FX_MDI, TimersRunTheirHandlersAsTimerPaths) {
    MdiUmgebung u;
    EXPECT_EQ(u.w.timer1()->interval(), 100);
    EXPECT_EQ(u.w.timer2()->interval(), 1000);
    int t1 = 0, t2 = 0;
    u.w.set_timer_handler([&] { ++t1; }, [&] { ++t2; });
    u.w.timer_starten();
    EXPECT_EVENTUALLY(t1 >= 5);
    EXPECT_EVENTUALLY(t2 >= 1);
}

}  // namespace
}  // namespace fx
