// The settings window, the controller-parameter window, the message window in both modes and the about
// window in the program as main() builds it (fx::Anwendung), against eight simulated controllers, driven
// with clicks and keys as an operator drives them:
//  - the message window's F7 names the furnace selected in the overview, follows that selection while the
//    window is open, and acknowledges exactly the furnace it names; the furnace names in its head are
//    shown whole, at the design size and smaller;
//  - the controller-parameter window opens on the furnace selected in the overview, and a value typed
//    there reaches that furnace's controller;
//  - no caption is an internal name, and the program is called Furnalytix in every one but the card
//    window's, which carries the controller family's name;
//  - the caption drawn in the chosen pot's colour is readable for every pot;
//  - every control of these windows, on every page and in both modes, has a name in the chosen language,
//    and every text follows a language change at once, the settings window's own language keys included.
// Pictures of every window and page in German and English, at the main window's design size and smaller,
// are kept under artifacts/ beside the test program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "app/anwendung.h"
#include "base/farbkontrast.h"
#include "frame/FX_INFO.h"
#include "frame/FX_MDI.h"
#include "frame/fake_dialoge.h"
#include "frame/globale_daten.h"
#include "frame/hauptmenue.h"
#include "frame/rahmen.h"
#include "frame/tastenleiste_qt.h"
#include "frame/ui_text.h"
#include "furnace-sim/simulator.h"
#include "platform/cp1252.h"
#include "settings/FX_Alarme.h"
#include "settings/FX_Parameter.h"
#include "settings/FX_RegPar.h"
#include "settings/einstellungen.h"
#include "support/net_test_util.h"
#include "support/weitere_anfragen.h"
#include "support/zugang_pruefung.h"

namespace fx {
namespace {

using fxtest::pump;
using fxtest::waitUntil;

constexpr int kKommando = 30;  // command word; 4 acknowledges the furnace's messages
// Requests each controller answers after a key before what must not have been sent is checked: a word sent
// on the key goes out on the furnace's connection ahead of the next poll, a word sent again within a few.
constexpr std::size_t kNachRunden = 3;

QString artefakt(const QString& name) {
    const QString ordner = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(ordner);
    return ordner + QLatin1Char('/') + name;
}

void klick(QWidget* w) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    QApplication::processEvents();
}

class ImProgramm : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(heim_.isValid());
        fxsim::SimulatorConfig config;
        config.base = fxsim::uniqueLoopbackBase();
        config.portOffset = fxsim::usablePortOffset();
        sim_ = std::make_unique<fxsim::Simulator>(config);
        QString fehler;
        ASSERT_TRUE(sim_->start(&fehler)) << fehler.toStdString();
        const QString werkzeug = QCoreApplication::applicationDirPath() + QStringLiteral("/demo-config");
        ASSERT_TRUE(QFile::exists(werkzeug)) << werkzeug.toStdString();
        QProcess p;
        p.start(werkzeug, {QStringLiteral("--base"), config.base.toString(), heim_.path()});
        ASSERT_TRUE(p.waitForFinished(10000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

        altes_heim_ = qgetenv("HOME");
        qputenv("HOME", heim_.path().toLocal8Bit());
        programm_ = std::make_unique<Anwendung>(
            Anwendung_Optionen{.dialoge = &dialoge_, .port_versatz = config.portOffset, .signale = false});
        ASSERT_TRUE(programm_->starten());
        // A quicker polling tick keeps the test within seconds; the order of the work is the same.
        mdi().timer1()->setInterval(10);
        mdi().activateWindow();
        ASSERT_TRUE(waitUntil([&] { return alle_online(); })) << "not every furnace went online";
        // The clicks and keys of the tests go to the active main window, which the platform activates through
        // the event loop.
        ASSERT_EVENTUALLY(mdi().isActiveWindow());
    }

    void TearDown() override {
        if (programm_) programm_->fenster().timer_stoppen();
        programm_.reset();
        qputenv("HOME", altes_heim_);
    }

    Globale_Daten& g() { return programm_->g(); }
    FX_MDI& mdi() { return programm_->fenster(); }

    bool alle_online() {
        for (bool online : g().Ofen_Online) {
            if (!online) return false;
        }
        return true;
    }

    // The furnace's name as the windows show it, without its padding.
    QString ofen_name(int nr) {
        return platform::fromCp1252(g().Ofen_Name[static_cast<std::size_t>(nr - 1)].str()).trimmed();
    }

    void menue(Menue m) {
        QAction* a = mdi().aktion(m);
        ASSERT_TRUE(a->isEnabled()) << static_cast<int>(m);
        a->trigger();
        pump(50);
    }

    QWidget* ueberblick() { return mdi().fenster(Fenster::Menue); }

    // The main window at a new size. Its work area follows through the event loop: the status bar lies along
    // the new bottom once the platform has reported the size back, and a scroll bar shows a turn later where
    // the windows in the area reach beyond it.
    ::testing::AssertionResult groesse_setzen(QSize haupt) {
        mdi().resize(haupt);
        return fxtest::eventually(
            [&] {
                const QMdiArea* area = mdi().mdiArea();
                const QRect sicht = area->viewport()->rect();
                const QRect inhalt = area->viewport()->childrenRect();
                const bool waagrecht = inhalt.left() < sicht.left() || inhalt.right() > sicht.right();
                const bool senkrecht = inhalt.top() < sicht.top() || inhalt.bottom() > sicht.bottom();
                return mdi().statusBar()->geometry().bottom() == haupt.height() - 1 && area->width() == haupt.width() &&
                       area->horizontalScrollBar()->isVisible() == waagrecht &&
                       area->verticalScrollBar()->isVisible() == senkrecht;
            },
            "the work area laid out for the new size");
    }

    // A click on the furnace's button in the overview.
    void ofen_waehlen(int nr) {
        QWidget* u = ueberblick();
        ASSERT_NE(u, nullptr);
        klick(u->findChild<QPushButton*>(QStringLiteral("OfenSelect_%1").arg(nr - 1)));
        pump(50);
    }

    // F(k + 1) pressed while the window is the one in front.
    void taste(QWidget* fenster, int k) {
        activate(fenster);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : fenster,
                        static_cast<Qt::Key>(Qt::Key_F1 + k));
        pump(30);
    }

    // A click into the window's frame brings it to the front, as the operator does before using it.
    void activate(QWidget* fenster) {
        auto* sub = qobject_cast<QMdiSubWindow*>(fenster->parentWidget());
        ASSERT_NE(sub, nullptr);
        QTest::mouseClick(sub, Qt::LeftButton, Qt::NoModifier, QPoint(sub->width() / 2, 8));
        ASSERT_EVENTUALLY_EQ(mdi().mdiArea()->activeSubWindow(), sub);
    }

    int quittiert(int nr) { return sim_->controller(nr - 1).writeCount(kKommando, 4); }

    // The window as a screen reader finds it: nothing nameless, nothing outside, no name shared.
    void zugang(QWidget* w, const std::string& wo) {
        const test::Zugangs_Befund b = test::zugang_pruefen(w);
        EXPECT_TRUE(b.sauber()) << wo << ":\n" << b.bericht().toStdString();
    }

    void bild(const QString& name) { EXPECT_TRUE(mdi().grab().save(artefakt(name + QStringLiteral(".png")))); }

    QTemporaryDir heim_;
    QByteArray altes_heim_;
    std::unique_ptr<fxsim::Simulator> sim_;
    test::FakeDialoge dialoge_;
    std::unique_ptr<Anwendung> programm_;
};

TEST_F(ImProgramm, F7OfTheMessageWindowNamesTheSelectedFurnaceAndAcknowledgesOnlyThatOne) {
    // Nothing selected: the overview's F7 opens the messages with an F7 that names nobody and sends nothing.
    taste(ueberblick(), 6);
    auto* alarme = qobject_cast<FX_Alarme*>(mdi().fenster(Fenster::Alarme));
    ASSERT_NE(alarme, nullptr);
    QPushButton* f7 = alarme->tastenleiste()->taste(6);
    EXPECT_EQ(f7->text(), QString());
    const fxtest::Anfragen_Stand stand(*sim_);
    taste(alarme, 6);
    klick(f7);
    ASSERT_TRUE(stand.weitere(kNachRunden));
    for (int nr = 1; nr <= kOefen; ++nr) EXPECT_EQ(quittiert(nr), 0) << nr;

    // Back to the overview, furnace 2 selected: F7 names it and acknowledges it, once.
    taste(alarme, 7);
    ASSERT_EQ(mdi().fenster(Fenster::Alarme), nullptr);
    ofen_waehlen(2);
    taste(ueberblick(), 6);
    alarme = qobject_cast<FX_Alarme*>(mdi().fenster(Fenster::Alarme));
    ASSERT_NE(alarme, nullptr);
    f7 = alarme->tastenleiste()->taste(6);
    EXPECT_EQ(f7->text(), QStringLiteral("Quitt ") + ofen_name(2));
    taste(alarme, 6);
    ASSERT_TRUE(waitUntil([&] { return quittiert(2) == 1; }));

    // The overview shown beside the messages selects furnace 5: F7 follows without reopening, and
    // acknowledges furnace 5, not the furnace it named before.
    menue(Menue::mnuform1);
    ASSERT_NE(ueberblick(), nullptr);
    ASSERT_EQ(mdi().fenster(Fenster::Alarme), alarme);
    ofen_waehlen(5);
    ASSERT_EQ(g().Ofen_Nr, 5);
    // The window looks for a new selection four times a second.
    EXPECT_TRUE(waitUntil([&] { return f7->text() == QStringLiteral("Quitt ") + ofen_name(5); }))
        << f7->text().toStdString();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f7)->text(QAccessible::Name),
              QStringLiteral("F7 Quitt ") + ofen_name(5));
    klick(f7);
    ASSERT_TRUE(waitUntil([&] { return quittiert(5) == 1; }));
    ASSERT_TRUE(fxtest::Anfragen_Stand(*sim_).weitere(kNachRunden));
    EXPECT_EQ(quittiert(2), 1);

    // Furnace 5 drops out: the polling clears the selection, and F7 names nobody and sends nothing.
    sim_->controller(4).stop();
    ASSERT_TRUE(waitUntil([&] { return g().Ofen_Nr == 0; })) << "the selection stays";
    EXPECT_TRUE(waitUntil([&] { return f7->text().isEmpty(); })) << f7->text().toStdString();
    const fxtest::Anfragen_Stand nachher(*sim_);
    taste(alarme, 6);
    // Every controller but the stopped one.
    ASSERT_TRUE(nachher.weitere(kNachRunden, {4}));
    for (int nr = 1; nr <= kOefen; ++nr) EXPECT_EQ(quittiert(nr), nr == 2 || nr == 5 ? 1 : 0) << nr;
}

TEST_F(ImProgramm, TheFurnaceNamesInTheMessageWindowsHeadAreShownWhole) {
    for (QSize haupt : {QSize(1024, 768), QSize(1024, 700), QSize(800, 600)}) {
        ASSERT_TRUE(groesse_setzen(haupt));
        menue(Menue::mnuMeldConfig);
        auto* alarme = qobject_cast<FX_Alarme*>(mdi().fenster(Fenster::Alarme));
        ASSERT_NE(alarme, nullptr);
        pump(50);
        const QString name = QStringLiteral("%1x%2").arg(haupt.width()).arg(haupt.height());
        bild(QStringLiteral("meldungen_kopf_") + name);
        for (int f = 0; f < kOefen; ++f) {
            QCheckBox* c = alarme->check(f);
            EXPECT_TRUE(c->text().endsWith(ofen_name(f + 1))) << c->text().toStdString();
            EXPECT_GE(c->width(), c->sizeHint().width()) << name.toStdString() << " " << c->text().toStdString();
            EXPECT_LE(c->geometry().right(), alarme->liste()->geometry().right()) << f;
            EXPECT_LT(c->geometry().bottom(), alarme->liste()->geometry().top()) << f;
            for (int k = 0; k < f; ++k) EXPECT_FALSE(c->geometry().intersects(alarme->check(k)->geometry())) << f << k;
        }
        taste(alarme, 7);
        ASSERT_EQ(mdi().fenster(Fenster::Alarme), nullptr);
    }
}

TEST_F(ImProgramm, ControllerParametersOpenOnTheFurnaceSelectedInTheOverview) {
    ofen_waehlen(8);
    menue(Menue::mnuRegler);
    auto* regpar = qobject_cast<FX_RegPar*>(mdi().fenster(Fenster::RegPar));
    ASSERT_NE(regpar, nullptr);
    EXPECT_EQ(regpar->windowTitle(), QStringLiteral("Regelparameter ") + ofen_name(8));
    EXPECT_EQ(regpar->ofen_wahl()->currentText(), ofen_name(8));
    // A screen reader reads the furnace box's name, then the furnace it shows.
    EXPECT_EQ(test::auswahl_lesen(regpar->ofen_wahl()).name, QStringLiteral("Ofen: ") + ofen_name(8));

    // Tn typed and entered reaches furnace 8's controller, and no other; typed once the window shows the
    // controller's values, as an operator types it.
    QLineEdit* tn = regpar->eingabe(1);
    ASSERT_EVENTUALLY(!tn->text().trimmed().isEmpty());
    klick(tn);
    tn->selectAll();
    QTest::keyClicks(tn, QStringLiteral("2,5"));
    QTest::keyClick(tn, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return sim_->controller(7).writeCount(48, 25) == 1; }));
    for (int i = 0; i < 7; ++i) EXPECT_EQ(sim_->controller(i).writeCount(48), 0) << i;
    klick(regpar->schliessen_knopf());
    pump(50);
    ASSERT_EQ(mdi().fenster(Fenster::RegPar), nullptr);

    // Another furnace selected: the window opens on it rather than on the one it showed last.
    ofen_waehlen(3);
    menue(Menue::mnuRegler);
    regpar = qobject_cast<FX_RegPar*>(mdi().fenster(Fenster::RegPar));
    ASSERT_NE(regpar, nullptr);
    EXPECT_EQ(regpar->ofen_wahl()->currentText(), ofen_name(3));
    // Another furnace chosen with the arrow keys: its name is read at once, and the list holds every furnace.
    regpar->ofen_wahl()->setFocus();
    QTest::keyClick(regpar->ofen_wahl(), Qt::Key_Down);
    EXPECT_EQ(regpar->ofen_wahl()->currentText(), ofen_name(4));
    const test::Auswahl_Lesung wahl = test::auswahl_lesen(regpar->ofen_wahl());
    EXPECT_TRUE(wahl.fehler.isEmpty()) << wahl.fehler.join(u'\n').toStdString();
    EXPECT_EQ(wahl.name, QStringLiteral("Ofen: ") + ofen_name(4));
    EXPECT_EQ(wahl.eintraege.size(), 8);
}

TEST_F(ImProgramm, CaptionsAreReadableAndNameTheProductFurnalytix) {
    menue(Menue::mnuMeldConfig);
    QWidget* alarme = mdi().fenster(Fenster::Alarme);
    ASSERT_NE(alarme, nullptr);
    EXPECT_EQ(alarme->windowTitle(), QStringLiteral("ConfigMeldungen"));
    g().Sprache = 1;
    programm_->rahmen().Sprachumschalt();
    EXPECT_EQ(alarme->windowTitle(), QStringLiteral("Configmessages"));
    g().Sprache = 0;
    programm_->rahmen().Sprachumschalt();
    mdi().schliessen(Fenster::Alarme);
    pump(50);

    menue(Menue::mnuINFO);
    auto* info = qobject_cast<FX_INFO*>(mdi().fenster(Fenster::INFO));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->label(0)->text(), QStringLiteral("Caldorinex"));
    EXPECT_EQ(info->label(2)->text(), QString::fromUtf8("Verbindung \u00d6fen"));
    EXPECT_EQ(info->windowTitle(), QString::fromUtf8("\u00dcber Furnalytix"));
    zugang(info, "FX_INFO (language 0)");
    EXPECT_TRUE(info->grab().save(artefakt(QStringLiteral("info_de.png"))));
    g().Sprache = 1;
    programm_->rahmen().Sprachumschalt();
    EXPECT_EQ(info->windowTitle(), QStringLiteral("About Furnalytix"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(info->text(2))->text(QAccessible::Name), QStringLiteral("version"));
    zugang(info, "FX_INFO (language 1)");
    EXPECT_TRUE(info->grab().save(artefakt(QStringLiteral("info_en.png"))));
    klick(info->command1());
    pump(50);

    // Every window of the program: the controller family named only where the card window prepares the
    // controller's own settings (offered while its source folder exists), no caption that is an internal
    // name, and no label waiting for its value but the channel value table's "Furnalytix: " before the
    // batch file it shows.
    std::filesystem::create_directories(g().MemCard_Pfad[0]);
    bool karte_gesehen = false;
    for (int n = 0; n < static_cast<int>(kFensterAnzahl); ++n) {
        const auto f = static_cast<Fenster>(n);
        if (f == Fenster::COUNTER) continue;  // shown only while a transfer runs
        mdi().zeigen(f);
        pump(30);
        QWidget* w = mdi().fenster(f);
        if (!w) continue;
        const QString titel = w->windowTitle();
        if (f == Fenster::System) {
            karte_gesehen = true;
            EXPECT_EQ(titel, QStringLiteral("Caldorinex Systemeinstellungen"));
        } else {
            EXPECT_FALSE(titel.contains(QStringLiteral("Caldorinex"))) << fenster_name(f);
        }
        if (f == Fenster::List16) {
            EXPECT_TRUE(titel.startsWith(QStringLiteral("Furnalytix: "))) << titel.toStdString();
        } else {
            EXPECT_FALSE(titel.trimmed().endsWith(u':')) << fenster_name(f) << ": " << titel.toStdString();
        }
        EXPECT_FALSE(titel.startsWith(QStringLiteral("FX_"))) << fenster_name(f) << ": " << titel.toStdString();
        // Only the message window in configuration mode begins with "Config", glued to text 48.
        if (titel.startsWith(QStringLiteral("Config"))) {
            EXPECT_EQ(f, Fenster::Alarme) << titel.toStdString();
            EXPECT_EQ(titel, QStringLiteral("ConfigMeldungen"));
        }
        mdi().schliessen(f);
        pump(30);
    }
    EXPECT_TRUE(karte_gesehen) << "the card window did not open";
}

TEST_F(ImProgramm, TheCaptionInTheChosenColourIsReadableForEveryPot) {
    menue(Menue::mnuEinstellungen);
    auto* w = qobject_cast<FX_Parameter*>(mdi().fenster(Fenster::Parameter));
    ASSERT_NE(w, nullptr);
    QTabBar* tabs = w->tabs();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
    pump(30);
    ASSERT_EQ(w->vorne(), w->rahmen(0));
    QLabel* titel = w->farb_titel(1);
    for (int k = 0; k < kFarben; ++k) {
        SCOPED_TRACE(k);
        klick(w->topf(k));
        const std::uint32_t farbe = g().Farbtabelle[static_cast<std::size_t>(k)];
        const QColor text(static_cast<int>(farbe & 0xFF), static_cast<int>((farbe >> 8) & 0xFF),
                          static_cast<int>((farbe >> 16) & 0xFF));
        // The caption is drawn again until it shows the pot's colour or the time is up; the checks read the
        // last picture.
        QColor grund;
        std::uint32_t grund_bgr = 0;
        int striche = 0;
        waitUntil([&] {
            const QImage b = titel->grab().toImage();
            grund = b.pixelColor(1, 1);
            grund_bgr = static_cast<std::uint32_t>(grund.red()) | (static_cast<std::uint32_t>(grund.green()) << 8) |
                        (static_cast<std::uint32_t>(grund.blue()) << 16);
            striche = 0;
            for (int y = 0; y < b.height(); ++y) {
                for (int x = 0; x < b.width(); ++x) striche += b.pixelColor(x, y) == text;
            }
            return Kontrast(farbe, grund_bgr) >= 4.5 && striche > 10;
        });
        EXPECT_GE(Kontrast(farbe, grund_bgr), 4.5) << text.name().toStdString() << " on " << grund.name().toStdString();
        // The caption keeps the pot's colour: its strokes are drawn in it.
        EXPECT_GT(striche, 10) << text.name().toStdString();
        if (k == 0) bild(QStringLiteral("einstellungen_farbe_weiss"));
    }
}

// Every control of the settings window on every page, the controller parameters and the message window
// in both modes: named, in German and in English, and every text follows the language at once, switched
// by the settings window's own language keys while all of them are open.
TEST_F(ImProgramm, EveryControlIsNamedAndEveryTextFollowsTheLanguageAtOnce) {
    ofen_waehlen(2);
    menue(Menue::mnuMeldConfig);
    auto* alarme = qobject_cast<FX_Alarme*>(mdi().fenster(Fenster::Alarme));
    ASSERT_NE(alarme, nullptr);
    klick(alarme->check(1));
    ASSERT_GT(alarme->liste()->count(), 0);
    menue(Menue::mnuRegler);
    auto* regpar = qobject_cast<FX_RegPar*>(mdi().fenster(Fenster::RegPar));
    ASSERT_NE(regpar, nullptr);
    menue(Menue::mnuEinstellungen);
    auto* w = qobject_cast<FX_Parameter*>(mdi().fenster(Fenster::Parameter));
    ASSERT_NE(w, nullptr);

    struct Sprache {
        int nr;
        const char* kuerzel;
        QString einstellungen, ok, regelparameter, proportional, meldungen, zurueck, meldungen_titel;
    };
    const Sprache sprachen[] = {
        {1, "en", "settings", "OK", "PID parameters", "proportional coefficient", "message configuration", "back",
         "Configmessages"},
        {0, "de", "Einstellungen", "OK", "Regelparameter", "Proportionalbeiwert", "Meldungskonfiguration",
         QString::fromUtf8("zur\u00fcck"), "ConfigMeldungen"},
    };
    for (const Sprache& s : sprachen) {
        SCOPED_TRACE(s.kuerzel);
        // The language key of the settings window, clicked on its system page.
        activate(w);
        QTest::mouseClick(w->tabs(), Qt::LeftButton, Qt::NoModifier, w->tabs()->tabRect(0).center());
        klick(w->sprache(s.nr));
        ASSERT_EQ(g().Sprache, s.nr);
        EXPECT_EQ(w->windowTitle(), s.einstellungen);
        EXPECT_EQ(w->knopf(0)->text(), s.ok);
        EXPECT_EQ(w->tabs()->tabText(0), platform::fromCp1252(Text_Nr(g(), 70)));
        EXPECT_TRUE(regpar->windowTitle().startsWith(s.regelparameter)) << regpar->windowTitle().toStdString();
        EXPECT_EQ(regpar->findChild<QLabel*>(QStringLiteral("Label1_0"))->text(), s.proportional);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(regpar->eingabe(0))->text(QAccessible::Name), s.proportional);
        EXPECT_EQ(alarme->windowTitle(), s.meldungen_titel);
        EXPECT_EQ(alarme->tastenleiste()->taste(7)->text(), s.zurueck);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(alarme->liste())->text(QAccessible::Name), s.meldungen);

        const QString k = QString::fromLatin1(s.kuerzel);
        zugang(w, std::string("FX_Parameter system page ") + s.kuerzel);
        bild(QStringLiteral("einstellungen_system_") + k);
        for (int tab = 1; tab <= kOefen; ++tab) {
            QTest::mouseClick(w->tabs(), Qt::LeftButton, Qt::NoModifier, w->tabs()->tabRect(tab).center());
            pump(20);
            ASSERT_EQ(w->vorne(), w->rahmen(0)) << tab;
            zugang(w, "FX_Parameter furnace page " + std::to_string(tab) + " " + s.kuerzel);
            if (tab == 2) bild(QStringLiteral("einstellungen_ofen_") + k);
        }
        klick(w->knopf(2));  // PLC-Info of furnace 8
        ASSERT_EQ(w->vorne(), w->rahmen(2));
        for (int seite = 0; seite < 5; ++seite) {
            pump(20);
            zugang(w, "FX_Parameter information page " + std::to_string(w->info_seite()) + " " + s.kuerzel);
            bild(QStringLiteral("einstellungen_info%1_").arg(w->info_seite()) + k);
            klick(w->mtxt_button(1));
        }
        zugang(regpar, std::string("FX_RegPar ") + s.kuerzel);
        activate(regpar);
        bild(QStringLiteral("regelparameter_") + k);
        zugang(alarme, std::string("FX_Alarme configuration ") + s.kuerzel);
        activate(alarme);
        klick(alarme->liste());
        QTest::keyClick(alarme->liste(), Qt::Key_Down);
        pump(30);
        EXPECT_FALSE(alarme->tastenleiste()->taste(2)->text().isEmpty()) << "F3 names the SMS switch";
        zugang(alarme, std::string("FX_Alarme configuration, a row selected ") + s.kuerzel);
        bild(QStringLiteral("meldungen_konfiguration_") + k);
    }

    // Display mode, from the overview's F7, with the language switched while it is open.
    mdi().schliessen(Fenster::Alarme);
    if (!ueberblick()) menue(Menue::mnuform1);
    taste(ueberblick(), 6);
    alarme = qobject_cast<FX_Alarme*>(mdi().fenster(Fenster::Alarme));
    ASSERT_NE(alarme, nullptr);
    EXPECT_TRUE(alarme->check(1)->isChecked()) << "the choice of the configuration mode is kept";
    for (int nr : {0, 1}) {
        g().Sprache = static_cast<std::uint8_t>(nr);
        programm_->rahmen().Sprachumschalt();
        EXPECT_EQ(alarme->windowTitle(), platform::fromCp1252(Text_Nr(g(), 48)));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(alarme->liste())->text(QAccessible::Name),
                  alarme->windowTitle());
        zugang(alarme, "FX_Alarme display " + std::to_string(nr));
        bild(QStringLiteral("meldungen_anzeige_%1").arg(nr == 0 ? QStringLiteral("de") : QStringLiteral("en")));
    }
}

}  // namespace
}  // namespace fx

namespace fx {
namespace {

// Each window inside the work area with room for everything it lays out, at the main window's design
// size and smaller.
TEST_F(ImProgramm, WindowsFitTheWorkAreaAtTheDesignSizeAndSmaller) {
    for (QSize haupt : {QSize(1024, 768), QSize(1024, 700), QSize(800, 600)}) {
        const QString groesse = QStringLiteral("%1x%2").arg(haupt.width()).arg(haupt.height());
        SCOPED_TRACE(groesse.toStdString());
        ASSERT_TRUE(groesse_setzen(haupt));
        for (Fenster f : {Fenster::Parameter, Fenster::RegPar, Fenster::Alarme}) {
            if (f == Fenster::Alarme) {
                menue(Menue::mnuMeldConfig);
            } else {
                mdi().zeigen(f);
            }
            pump(50);
            QWidget* w = mdi().fenster(f);
            ASSERT_NE(w, nullptr);
            auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
            ASSERT_NE(sub, nullptr);
            const QRect bereich(QPoint(0, 0), mdi().mdiArea()->viewport()->size());
            EXPECT_TRUE(bereich.contains(sub->geometry())) << fenster_name(f);
            if (w->layout()) {
                EXPECT_GE(w->width(), w->layout()->minimumSize().width()) << fenster_name(f);
                EXPECT_GE(w->height(), w->layout()->minimumSize().height()) << fenster_name(f);
            }
            if (auto* p = qobject_cast<FX_Parameter*>(w)) {
                for (int tab : {0, 1}) {
                    QTest::mouseClick(p->tabs(), Qt::LeftButton, Qt::NoModifier, p->tabs()->tabRect(tab).center());
                    pump(20);
                    bild(QStringLiteral("klein_einstellungen_%1_").arg(tab) + groesse);
                }
            } else {
                bild(QStringLiteral("klein_%1_").arg(QString::fromLatin1(fenster_name(f))) + groesse);
            }
            mdi().schliessen(f);
            pump(30);
        }
    }
}

}  // namespace
}  // namespace fx
