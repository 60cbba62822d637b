// The demonstration set-up end to end: demo-config writes a data folder whose eight furnaces point at
// eight simulated controllers, and the program goes online with all of them.
//  - In this process: the main window, the overview and the link, started by the start-up sequence from
//    that data folder as the program starts; every status-bar panel must report its furnace online. A
//    picture of the main window is kept under artifacts/ next to the test program.
//  - The built program on an X display (Xvfb): with HOME at that data folder and FX_PORT_OFFSET naming the
//    simulator's ports, every controller must be polled; a screenshot is kept under artifacts/.
//  - With the link assembled as main() assembles it (Link_Aufbau) and the simulated controllers recording
//    as furnace-sim --record makes them: a batch is recorded, and opened through the menu and the batch picker it shows
//    curves, start, end and duration in the curve window.
//  - The program as main() builds it, with its own boxes: a job that a controller leaves unanswered is one line
//    of the overview's error list, no box takes the keys, and F3 still halts a furnace.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/anwendung.h"
#include "curve/FX_Kurve.h"
#include "curve/FX_Liste.h"
#include "frame/FX_MDI.h"
#include "frame/globale_daten.h"
#include "frame/hauptmenue.h"
#include "frame/konfig.h"
#include "frame/link_haken.h"
#include "frame/rahmen.h"
#include "frame/startup.h"
#include "frame/system_uhr.h"
#include "frame/tastenleiste_qt.h"
#include "frame/ui_text.h"
#include "furnace-sim/line_model.h"
#include "furnace-sim/plant.h"
#include "furnace-sim/recording.h"
#include "furnace-sim/simulator.h"
#include "link/batch_recorder.h"
#include "link/link_aufbau.h"
#include "link/link_daten.h"
#include "link/link_runner_qt.h"
#include "link/meldetext_upload.h"
#include "link/meldungen.h"
#include "link/reply_anbindung.h"
#include "link/reply_processing.h"
#include "link/ueberwachung.h"
#include "overview/FX_Menue.h"
#include "overview/plant_view_qt.h"
#include "overview/uebersicht.h"
#include "support/eventually.h"
#include "support/programm_link.h"
#include "views/FX_TempDatei.h"

namespace fx {
namespace {

// Every notice and question the program would show; the demonstration must start without any.
class MerkendeDialoge : public Dialoge {
public:
    void meldung(const std::string& text, const std::string&) override { gesehen.push_back(text); }
    Antwort frage(const std::string& titel, const std::vector<std::string>&, int) override {
        gesehen.push_back(titel);
        return Antwort::Ja;
    }
    std::vector<std::string> gesehen;
};

// The simulator lives in this thread: waiting runs the event loop (support/eventually.h).
using fxtest::waitUntil;

QString artefakt(const QString& name) {
    const QString ordner = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(ordner);
    return ordner + QLatin1Char('/') + name;
}

struct Beenden {
    QProcess& p;
    ~Beenden() {
        if (p.state() != QProcess::NotRunning) {
            p.terminate();
            if (!p.waitForFinished(3000)) {
                p.kill();
                p.waitForFinished(3000);
            }
        }
    }
};

// HOME points at the demonstration's data folder while it lives, as the program finds its data there.
struct Heim_Umgebung {
    explicit Heim_Umgebung(const QString& pfad) : alt(qgetenv("HOME")) { qputenv("HOME", pfad.toLocal8Bit()); }
    ~Heim_Umgebung() { qputenv("HOME", alt); }
    Heim_Umgebung(const Heim_Umgebung&) = delete;
    Heim_Umgebung& operator=(const Heim_Umgebung&) = delete;
    QByteArray alt;
};

class Demo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(heim_.isValid());
        fxsim::SimulatorConfig config;
        config.base = fxsim::uniqueLoopbackBase();
        // Ports moved off 502 and 1024 always, so that the offset is followed through even when run as root.
        config.portOffset = 20000;
        sim_ = std::make_unique<fxsim::Simulator>(config);
        QString fehler;
        ASSERT_TRUE(sim_->start(&fehler)) << fehler.toStdString();

        const QString werkzeug = QCoreApplication::applicationDirPath() + QStringLiteral("/demo-config");
        ASSERT_TRUE(QFile::exists(werkzeug)) << werkzeug.toStdString();
        QProcess p;
        p.start(werkzeug, {QStringLiteral("--base"), config.base.toString(), heim_.path()});
        ASSERT_TRUE(p.waitForFinished(fxtest::kDeadlineMs));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    QTemporaryDir heim_;
    std::unique_ptr<fxsim::Simulator> sim_;
};

TEST_F(Demo, EveryStatusPanelReportsItsFurnaceOnline) {
    const Heim_Umgebung heim(heim_.path());

    // The program's wiring of frame, main window, overview and the link as main() assembles it.
    auto g = std::make_unique<Globale_Daten>();
    auto d = std::make_unique<Link_Daten>();
    Hauptmenue menue;
    Rahmen rahmen(*g, menue);
    SystemUhr uhr;
    MerkendeDialoge dialoge;
    FX_MDI fenster(*g, rahmen, dialoge);
    Konfig_Meldung konfig_meldung;
    rahmen.haken().konfig_laden = [&] { Konfig_Neu_Laden(*g, dialoge, uhr, konfig_meldung); };
    test::Programm_Link link(*g, *d, rahmen, fenster, uhr, sim_->config().portOffset, &konfig_meldung);
    FX_Menue_Anmelden(fenster, {.bild = &d->SPS_Daten, .SEND_BEF = [&](int ofen_nr, int wort, std::int16_t wert) {
                                    return link.SEND_BEF(ofen_nr, wort, wert);
                                }});
    Startablauf start(*g, rahmen, dialoge, uhr, link.routinen(*g, &konfig_meldung));
    fenster.show();
    ASSERT_TRUE(fenster.MDIForm_Load(start));
    ASSERT_NE(fenster.fenster(Fenster::Menue), nullptr) << "the overview is not open";

    // The loaded configuration is the one demo-config wrote.
    for (int f = 0; f < kOefen; ++f) {
        const auto fi = static_cast<std::size_t>(f);
        EXPECT_TRUE(g->Ofen_Aktiv_Option[fi]) << f;
        EXPECT_FALSE(g->IP_Modus[fi]) << f;
        EXPECT_EQ(QHostAddress((quint32(g->IP_Adresse[fi][0]) << 24) | (quint32(g->IP_Adresse[fi][1]) << 16) |
                               (quint32(g->IP_Adresse[fi][2]) << 8) | g->IP_Adresse[fi][3]),
                  sim_->addressOf(f))
            << f;
        EXPECT_EQ(std::string(g->Ofen_Name[fi].view()).substr(0, 12), "Kammerofen " + std::to_string(f + 1));
    }

    const std::string online = g->Texte[g->Sprache][9];
    ASSERT_FALSE(online.empty());
    auto panel_online = [&](int f) {
        const std::string erwartet = "T:" + std::to_string(f + 1) + online;
        const QString text = fenster.panel(f)->text();
        return g->Ofen_Online[static_cast<std::size_t>(f)] && text.startsWith(QString::fromLatin1(erwartet)) &&
               !text.contains(QStringLiteral("Fehler"));
    };
    const bool alle = waitUntil(
        [&] {
            for (int f = 0; f < kOefen; ++f) {
                if (!panel_online(f)) return false;
            }
            return true;
        });
    fenster.grab().save(artefakt(QStringLiteral("demo_main_window.png")));
    for (int f = 0; f < kOefen; ++f) {
        EXPECT_TRUE(panel_online(f)) << "furnace " << f + 1 << ": " << fenster.panel(f)->text().toStdString();
    }
    EXPECT_TRUE(alle);
    EXPECT_TRUE(dialoge.gesehen.empty()) << dialoge.gesehen.front();
    fenster.timer_stoppen();
}

TEST_F(Demo, TheBuiltProgramPollsEverySimulatedFurnace) {
    const QString programm = QCoreApplication::applicationDirPath() + QStringLiteral("/furnalytix");
    ASSERT_TRUE(QFile::exists(programm)) << programm.toStdString();

    // Xvfb picks a free display itself and writes its number to standard output.
    QProcess xvfb;
    xvfb.start(QStringLiteral("Xvfb"),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(xvfb.waitForStarted(fxtest::kDeadlineMs)) << "Xvfb missing (scripts/setup installs it)";
    Beenden xvfb_ende{xvfb};
    QByteArray ausgabe;
    ASSERT_TRUE(waitUntil(
        [&] {
            xvfb.waitForReadyRead(20);
            ausgabe += xvfb.readAllStandardOutput();
            return ausgabe.contains('\n');
        }))
        << "Xvfb did not report its display";

    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(ausgabe.trimmed()));
    umgebung.insert(QStringLiteral("HOME"), heim_.path());
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    umgebung.insert(QStringLiteral("FX_PORT_OFFSET"), QString::number(sim_->config().portOffset));
    QProcess fx;
    fx.setProcessEnvironment(umgebung);
    fx.start(programm, {});
    ASSERT_TRUE(fx.waitForStarted(fxtest::kDeadlineMs));
    Beenden fx_ende{fx};

    // Each controller has been connected to and read repeatedly: the program polls all eight.
    auto gepollt = [&] {
        std::array<int, kOefen> anfragen{};
        for (const auto& [index, anfrage] : sim_->requestLog()) {
            if (index >= 0 && index < kOefen) ++anfragen[static_cast<std::size_t>(index)];
        }
        return anfragen;
    };
    waitUntil(
        [&] {
            for (int n : gepollt()) {
                if (n < 3) return false;
            }
            return true;
        });

    const QString bild_datei = artefakt(QStringLiteral("demo_screen.png"));
    QProcess import;
    import.setProcessEnvironment(umgebung);
    import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), bild_datei});
    // The simulator must go on answering while the screenshot is taken.
    ASSERT_TRUE(waitUntil([&] { return import.state() == QProcess::NotRunning; }));
    EXPECT_EQ(import.exitCode(), 0) << import.readAllStandardError().toStdString();
    EXPECT_FALSE(QImage(bild_datei).isNull());

    const auto anfragen = gepollt();
    for (int f = 0; f < kOefen; ++f) {
        EXPECT_GE(anfragen[static_cast<std::size_t>(f)], 3) << "controller " << f << " was not polled";
    }
    EXPECT_EQ(fx.state(), QProcess::Running) << fx.readAllStandardError().toStdString();
}

TEST_F(Demo, ARecordedDemoBatchOpensInTheCurveWindowWithCurvesStartEndAndDuration) {
    const Heim_Umgebung heim(heim_.path());

    // The controllers' clocks stand a few seconds before a full minute (less than a minute off, so the
    // program does not correct them), so that the batch spans two minutes within seconds.
    const std::time_t jetzt = std::time(nullptr);
    std::tm t{};
    localtime_r(&jetzt, &t);
    for (int f = 0; f < kOefen; ++f) sim_->controller(f).model().setClockOffset(55 - t.tm_sec);
    std::vector<std::unique_ptr<fxsim::BatchRecording>> aufnahmen;
    for (int f = 0; f < kOefen; ++f) {
        aufnahmen.push_back(
            std::make_unique<fxsim::BatchRecording>(sim_->controller(f).store(), std::chrono::milliseconds(3000)));
    }

    // The program's wiring as main() builds it: frame, main window, overview, curve window, picker, and the
    // link with the assembly of reply processing and recorders.
    auto g = std::make_unique<Globale_Daten>();
    auto d = std::make_unique<Link_Daten>();
    Hauptmenue menue;
    Rahmen rahmen(*g, menue);
    SystemUhr uhr;
    MerkendeDialoge dialoge;
    FX_MDI fenster(*g, rahmen, dialoge);
    FX_Kurve_Anmelden(fenster, {});
    FX_Liste_Anmelden(fenster, {});
    FX_TempDatei_Anmelden(fenster, {});
    Konfig_Meldung konfig_meldung;
    rahmen.haken().konfig_laden = [&] { Konfig_Neu_Laden(*g, dialoge, uhr, konfig_meldung); };
    test::Programm_Link link(*g, *d, rahmen, fenster, uhr, sim_->config().portOffset, &konfig_meldung);
    FX_Menue_Anmelden(fenster, {.bild = &d->SPS_Daten, .SEND_BEF = [&](int ofen_nr, int wort, std::int16_t wert) {
                                    return link.SEND_BEF(ofen_nr, wort, wert);
                                }});
    Startablauf start(*g, rahmen, dialoge, uhr, link.routinen(*g, &konfig_meldung));
    fenster.show();
    ASSERT_TRUE(fenster.MDIForm_Load(start));
    for (int f = 0; f < kOefen; ++f) {
        EXPECT_TRUE(g->Log_Schreiben[static_cast<std::size_t>(f)]) << "recording is off for furnace " << f + 1;
        EXPECT_TRUE(g->CSV_Schreiben[static_cast<std::size_t>(f)]) << "the protocol is off for furnace " << f + 1;
    }

    // Furnace 1 records until its acknowledged samples lie in two minutes, so that start and end differ.
    auto& box = aufnahmen[0]->mailbox();
    auto minute = [](std::int16_t zeitwort) { return (static_cast<std::uint16_t>(zeitwort) >> 5) & 63; };
    const bool zwei_minuten = waitUntil(
        [&] {
            const auto& q = box.acknowledged();
            if (q.size() < 3) return false;
            const auto& erste = box.posted()[1];  // the first sample after the batch start
            const auto& letzte = box.posted()[static_cast<std::size_t>(q.back())];
            return minute(letzte.timeWord) != minute(erste.timeWord);
        },
        40000);
    ASSERT_TRUE(zwei_minuten) << box.acknowledged().size() << " events acknowledged; "
                              << (dialoge.gesehen.empty() ? "" : dialoge.gesehen.front());
    const std::string datei = g->Aufzeichnung_Datei[0];
    ASSERT_TRUE(std::filesystem::exists(datei)) << datei;
    // The overview shows the batch number the recorder files the batch under.
    EXPECT_EQ(g->Charge_Nr[0], aufnahmen[0]->batch());
    EXPECT_EQ(g->Charge_Nr_Gespeichert[0], aufnahmen[0]->batch());

    // Opened as a user opens it: "Temperaturkurve", F3, the batch of furnace 1, OK.
    rahmen.mnuform_Click(2);
    auto* kurve = qobject_cast<FX_Kurve*>(fenster.fenster(Fenster::Kurve));
    ASSERT_NE(kurve, nullptr);
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    QApplication::sendEvent(kurve, &f3);
    auto* picker = qobject_cast<FX_TempDatei*>(fenster.fenster(Fenster::TempDatei));
    ASSERT_NE(picker, nullptr);
    int zeile = -1;
    const QString name = QString::fromStdString(std::filesystem::path(datei).filename().string());
    const bool gelistet = waitUntil(
        [&] {
            picker->Dateiliste_aufbauen();
            for (int i = 0; i < picker->liste()->count() && zeile < 0; ++i) {
                // A row names its file; the batch number alone also stands in other rows' names and dates.
                if (picker->liste()->item(i)->text().contains(name, Qt::CaseInsensitive)) zeile = i;
            }
            return zeile >= 0;
        });
    ASSERT_TRUE(gelistet) << "the picker does not list " << datei << " (" << picker->liste()->count() << " rows)";
    picker->Zeile_Klicken(zeile);
    picker->OK_Click();

    EXPECT_EQ(g->Chargen_Datei, datei);
    const Geladene_Charge& c = kurve->charge();
    EXPECT_FALSE(c.Label_Start().empty()) << "no start";
    EXPECT_FALSE(c.Label_Ende().empty()) << "no end";
    EXPECT_NE(c.Label_Start(), c.Label_Ende());
    // Days, hours and minutes from start to end: under a minute here.
    EXPECT_EQ(c.Label_Dauer(), "0,00:00");
    // Set point and actual value are drawn: both channels have visible segments.
    for (int k : {0, 1}) {
        int segmente = 0;
        for (bool sichtbar : kurve->bild().wert_sichtbar[static_cast<std::size_t>(k)]) segmente += sichtbar;
        EXPECT_GT(segmente, 0) << "channel " << k << " draws no curve";
        EXPECT_GE(c.Wertliste(k).size(), 2u) << "channel " << k;
    }
    EXPECT_GT(c.Wertliste(0).eintraege().back().wert, 0) << "set point in whole degrees";
    kurve->grab().save(artefakt(QStringLiteral("demo_curve_window.png")));
    fenster.grab().save(artefakt(QStringLiteral("demo_main_window_curve.png")));
    fenster.timer_stoppen();
}

// A controller that shows a job in its job word and never answers it (job 3, "store program memory 3", as
// another station may leave it): after the time-out the program lists it once in the overview's error list.
// It runs inside a socket's receive event, so no box may appear there; the function keys of the overview
// go on working, which a box standing in front of the main window would prevent.
// The one box of the link is the system's own notice of operator-panel servers that differ: the program's
// assembly hands the reply processing its boxes for it, and lists nothing for it.
TEST_F(Demo, DifferingOperatorPanelServersShowTheSystemsBoxThroughTheProgramsBoxes) {
    const Heim_Umgebung heim(heim_.path());
    MerkendeDialoge dialoge;
    Anwendung programm({.dialoge = &dialoge, .port_versatz = sim_->config().portOffset, .signale = false});
    ASSERT_TRUE(programm.starten());
    Globale_Daten& g = programm.g();
    ASSERT_TRUE(waitUntil([&] { return g.Ofen_Online[0] && g.Ofen_Online[1]; }));
    dialoge.gesehen.clear();
    const std::size_t zeilen = g.Fehlerliste.size();

    // Furnace 1 names server byte 20 in its word 215, furnace 2 stands behind server byte 21.
    g.HMI_Oktett[1] = 21;
    programm.link_daten().SPS_Daten(0, 215) = 0x5014;
    programm.aufbau().antwort().Empfang_Auswerten(0, 200, 100);
    ASSERT_EQ(dialoge.gesehen.size(), 1u);
    EXPECT_EQ(dialoge.gesehen[0].substr(0, 19), "HMI Server, Kanal 2");
    EXPECT_NE(dialoge.gesehen[0].find("wrong IP-adress, Kanal 1"), std::string::npos);
    EXPECT_EQ(g.Fehlerliste.size(), zeilen);
    programm.fenster().timer_stoppen();
}

TEST_F(Demo, AJobTheControllerLeavesUnansweredIsOneErrorLineAndTakesNoKeys) {
    const Heim_Umgebung heim(heim_.path());
    sim_->controller(0).setWord(388, 3);

    // No dialog port of the test's own: the boxes are the program's.
    Anwendung programm({.port_versatz = sim_->config().portOffset, .signale = false});
    ASSERT_TRUE(programm.starten());
    Globale_Daten& g = programm.g();
    ASSERT_TRUE(waitUntil([&] { return g.Ofen_Online[0] && g.Ofen_Online[1]; }));
    auto* uebersicht = qobject_cast<FX_Menue*>(programm.fenster().fenster(Fenster::Menue));
    ASSERT_NE(uebersicht, nullptr);

    const std::string erwartet =
        "Ofen 1: job 3 (Upload Prog 3) not answered by the controller within 30 s; the job word is taken as free "
        "again.";
    auto zeilen = [&] {
        int n = 0;
        for (const std::string& z : g.Fehlerliste) n += z.find(erwartet) != std::string::npos;
        return n;
    };
    auto boxen = [] {
        QStringList texte;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) texte << box->text();
        }
        return texte;
    };
    ASSERT_TRUE(waitUntil([&] { return zeilen() > 0; }, Antwort_Auswertung::kAuftrag_Frist_ms + 30000))
        << "not listed; the error list holds " << g.Fehlerliste.size() << " lines";
    // The controller keeps showing the job: a few more reads of its job word list nothing more.
    const std::size_t gelesen = sim_->controller(0).requests().size();
    waitUntil([&] { return sim_->controller(0).requests().size() >= gelesen + 12; });
    EXPECT_EQ(zeilen(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(QStringLiteral(" | ")).toStdString();
    // The overview shows it.
    auto* liste = uebersicht->findChild<QListWidget*>(QStringLiteral("List1"));
    ASSERT_NE(liste, nullptr);
    EXPECT_EVENTUALLY(!liste->findItems(QString::fromLatin1(erwartet), Qt::MatchContains).isEmpty());
    EXPECT_EQ(liste->count(), static_cast<int>(g.Fehlerliste.size()));

    // F3 as the operator presses it, on whatever has the keyboard: furnace 2, running, is halted.
    auto* knopf = uebersicht->findChild<QPushButton*>(QStringLiteral("OfenSelect_1"));
    ASSERT_NE(knopf, nullptr);
    QTest::mouseClick(knopf, Qt::LeftButton);
    ASSERT_EQ(g.Ofen_Nr, 2);
    ASSERT_TRUE(waitUntil([&] { return g.Anforderung[1] <= 0; }));
    ASSERT_EQ(uebersicht->tastenleiste()->taste(2)->text().left(4), QStringLiteral("Halt"));
    QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : uebersicht;
    QTest::keyClick(ziel, Qt::Key_F3);
    EXPECT_TRUE(waitUntil([&] { return sim_->controller(1).writeCount(30, 1) == 1; })) << "F3 sent nothing";
    programm.fenster().timer_stoppen();
}

// The demonstration as scripts/run builds it: furnace-sim's plant of eight controllers (program memories and
// text jobs on every one, a batch sample every 10 s, controller index 7 its line controller) and the data
// folder demo-config writes for it with --line 7; HOME points at that folder while a test runs.
class Demonstration : public ::testing::Test {
protected:
    static constexpr int kLinie = 7;

    void SetUp() override {
        ASSERT_TRUE(heim_.isValid());
        fxsim::SimulatorConfig config;
        config.base = fxsim::uniqueLoopbackBase();
        config.portOffset = 20000;
        sim_ = std::make_unique<fxsim::Simulator>(config);
        sim_->makeLineController(kLinie);
        anlage_ = std::make_unique<fxsim::Plant>(*sim_, fxsim::PlantOptions{.recordInterval = probe_takt_});
        QString fehler;
        ASSERT_TRUE(sim_->start(&fehler)) << fehler.toStdString();

        QProcess p;
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/demo-config"),
                {QStringLiteral("--base"), config.base.toString(), QStringLiteral("--line"), QString::number(kLinie),
                 heim_.path()});
        ASSERT_TRUE(p.waitForFinished(fxtest::kDeadlineMs));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        altes_heim_ = qgetenv("HOME");
        qputenv("HOME", heim_.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("HOME", altes_heim_); }

    // Every furnace of the program is online.
    static bool alle_online(const Globale_Daten& g) {
        for (int f = 0; f < kOefen; ++f) {
            if (!g.Ofen_Online[static_cast<std::size_t>(f)]) return false;
        }
        return true;
    }

    // How often each controller posts a batch sample (and the program acknowledges one).
    std::chrono::milliseconds probe_takt_ = std::chrono::seconds(10);
    QTemporaryDir heim_;
    QByteArray altes_heim_;
    std::unique_ptr<fxsim::Simulator> sim_;
    std::unique_ptr<fxsim::Plant> anlage_;
};

// The demonstration with a sample every three seconds: an acknowledgement waits in some furnace's outbox
// every few hundred milliseconds.
class DemonstrationHaeufigeProben : public Demonstration {
protected:
    DemonstrationHaeufigeProben() { probe_takt_ = std::chrono::seconds(3); }
};

// Furnace 8 is the simulator's line controller and demo-config names it and gives it the line's layout word.
// In the program as main() builds it, all eight go online, and selecting furnace 8 in the overview shows the
// plant picture with its five stations.
TEST_F(Demonstration, TheLineControllerShowsThePlantPicture) {
    MerkendeDialoge dialoge;
    Anwendung programm({.dialoge = &dialoge, .port_versatz = sim_->config().portOffset, .signale = false});
    ASSERT_TRUE(programm.starten());
    Globale_Daten& g = programm.g();
    // Before the first poll: what demo-config wrote is what the simulated line controller reports.
    const fxsim::Identity id = sim_->controller(kLinie).identity();
    EXPECT_EQ(std::string(g.Ofen_Name[kLinie].view()), id.name);
    EXPECT_EQ(g.Ofen_Art[kLinie + 1], id.layoutWord);
    EXPECT_EQ(id.layoutWord, fxsim::LineModel::kLayoutWord);
    EXPECT_EQ(std::string(g.Ofen_Serie[kLinie].view()), id.serial);

    ASSERT_TRUE(waitUntil([&] { return alle_online(g); }));
    // Selected with its button, as the operator does: the plant picture covers the trend.
    auto* uebersicht = qobject_cast<FX_Menue*>(programm.fenster().fenster(Fenster::Menue));
    ASSERT_NE(uebersicht, nullptr);
    auto* knopf = uebersicht->findChild<QPushButton*>(QStringLiteral("OfenSelect_%1").arg(kLinie));
    ASSERT_NE(knopf, nullptr);
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(g.Ofen_Nr, kLinie + 1);
    ASSERT_NE(uebersicht->anlage(), nullptr);
    EXPECT_TRUE(waitUntil(
        [&] { return uebersicht->anlage()->isVisible() && uebersicht->anlage()->zustand().Stationen_Anzahl == 5; }));
    programm.fenster().grab().save(artefakt(QStringLiteral("demo_plant_picture.png")));

    EXPECT_TRUE(dialoge.gesehen.empty()) << dialoge.gesehen.front();
    programm.fenster().timer_stoppen();
}

// The line controller reports a channel table of its own (its station table), which the configuration
// demo-config wrote does not hold: the program fetches it with the message text upload, as it does for any
// channel-configured controller it meets first. The simulated line controller answers every job of it, the
// upload ends with the table in the configuration, and the identity check then finds nothing more to fetch;
// the error list holds no line of the demonstration's making.
TEST_F(Demonstration, TheLineControllerAnswersTheMessageTextUploadAndMatchesAfterwards) {
    MerkendeDialoge dialoge;
    Anwendung programm({.dialoge = &dialoge, .port_versatz = sim_->config().portOffset, .signale = false});
    ASSERT_TRUE(programm.starten());
    Globale_Daten& g = programm.g();
    const fxsim::JobResponder& jobs = anlage_->jobs(kLinie);
    // Job 122 (names and channel table), then the 48 messages of a controller of type 50 (121 .. 110).
    std::vector<int> alle_jobs = {122};
    for (int job = 121; job >= 110; --job) alle_jobs.push_back(job);

    ASSERT_TRUE(waitUntil([&] { return g.Text_Status[kLinie] > 0; }, 30000)) << "no upload started";
    const bool fertig =
        waitUntil([&] { return g.Text_Status[kLinie] < 0 && jobs.answered().size() >= alle_jobs.size(); }, 120000);
    ASSERT_TRUE(fertig) << "upload state " << g.Text_Status[kLinie] << ", " << jobs.answered().size()
                        << " jobs answered, job word " << sim_->controller(kLinie).word(388);
    EXPECT_EQ(jobs.answered(), alle_jobs);
    for (int k = 0; k <= 10; ++k) {
        const auto ki = static_cast<std::size_t>(k);
        EXPECT_EQ(g.Kanal_Code[kLinie + 1][ki], sim_->controller(kLinie).word(50 + 2 * k)) << k;
        EXPECT_EQ(g.Kanal_Adresse[kLinie + 1][ki], sim_->controller(kLinie).word(51 + 2 * k)) << k;
    }
    EXPECT_EQ(std::string(g.MLD_Text_SPS[kLinie + 1][0].view()).substr(0, 17), "Meldung 1 Linie 8");

    // Two further identity checks of the line (each after a read cycle of its blocks) find it matching.
    const std::size_t anfragen = sim_->controller(kLinie).requests().size();
    waitUntil([&] { return sim_->controller(kLinie).requests().size() >= anfragen + 10; }, 30000);
    EXPECT_EQ(programm.link_daten().Konfig_Abweichung[kLinie], 0);
    EXPECT_LT(g.Text_Status[kLinie], 0) << "the upload started again";
    for (const std::string& z : g.Fehlerliste) ADD_FAILURE() << z;
    EXPECT_TRUE(dialoge.gesehen.empty()) << dialoge.gesehen.front();
    programm.fenster().timer_stoppen();
}

// Halt and continue as an operator gives them, with F3 and F2 and with clicks on the keys, to the
// demonstration's seven furnaces in turn, three rounds. A press on a furnace with nothing else pending (its
// outbox empty, its keys as its state gives them) goes out at once: the press itself spends the key and the
// simulated controller sees the command word. The furnace's keys and its row then follow its new state; until
// the state read after the command has come, its keys offer nothing, never the command just sent again.
TEST_F(Demonstration, EveryHaltAndContinueOnAFurnaceWithNothingPendingIsSentAndFollowed) {
    MerkendeDialoge dialoge;
    Anwendung programm({.dialoge = &dialoge, .port_versatz = sim_->config().portOffset, .signale = false});
    ASSERT_TRUE(programm.starten());
    Globale_Daten& g = programm.g();
    ASSERT_TRUE(waitUntil([&] { return alle_online(g); }));
    auto* uebersicht = qobject_cast<FX_Menue*>(programm.fenster().fenster(Fenster::Menue));
    ASSERT_NE(uebersicht, nullptr);
    Tastenleiste_Qt* leiste = uebersicht->tastenleiste();

    const std::string halt = Text_Nr(g, 57) + " ", weiter = Text_Nr(g, 17) + " ", abbruch = Text_Nr(g, 62) + " ";
    constexpr std::int16_t kLaeuft = 1, kAngehalten = 2;  // word 37
    auto taste = [&](int k) { return leiste->taste(k)->text().toStdString(); };
    auto beginnt = [](const std::string& t, const std::string& vorn) { return t.rfind(vorn, 0) == 0; };
    // The keys of the selected furnace as the state gives them, and its row's state.
    auto tasten_wie = [&](std::int16_t zustand) {
        return zustand == kLaeuft ? taste(1).empty() && beginnt(taste(2), halt)
                                  : beginnt(taste(1), weiter) && beginnt(taste(2), abbruch);
    };
    auto zeile_wie = [&](int f, std::int16_t zustand) {
        return uebersicht->anzeige().ofen[static_cast<std::size_t>(f)].Status ==
               Text_Nr(g, zustand == kLaeuft ? 100 : 101);
    };
    auto waehlen = [&](int f) {
        QTest::mouseClick(uebersicht->findChild<QPushButton*>(QStringLiteral("OfenSelect_%1").arg(f)), Qt::LeftButton);
    };

    int druecke = 0;
    std::set<std::string> befunde;
    for (int runde = 0; runde < 3; ++runde) {
        const std::int16_t vorher = runde % 2 == 0 ? kLaeuft : kAngehalten;
        const std::int16_t nachher = vorher == kLaeuft ? kAngehalten : kLaeuft;
        const int k = vorher == kLaeuft ? 2 : 1;  // F3 halts a running program, F2 continues a halted one
        const std::int16_t befehl = vorher == kLaeuft ? 1 : 2;
        for (int f = 0; f < kLinie; ++f) {
            SCOPED_TRACE(testing::Message() << "round " << runde << ", furnace " << f + 1);
            waehlen(f);
            ASSERT_EQ(g.Ofen_Nr, f + 1);
            // Nothing else pending; the recording's acknowledgement of a sample holds the outbox now and then.
            ASSERT_TRUE(waitUntil(
                [&] { return sim_->controller(f).word(37) == vorher && g.Anforderung[f] <= 0 && tasten_wie(vorher); }))
                << "F2 '" << taste(1) << "', F3 '" << taste(2) << "', outbox " << g.Anforderung[f];
            const int gesehen = sim_->controller(f).writeCount(30, befehl);
            if (druecke++ % 2 == 0) {
                QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : uebersicht;
                QTest::keyClick(ziel, k == 1 ? Qt::Key_F2 : Qt::Key_F3);
            } else {
                QTest::mouseClick(leiste->taste(k), Qt::LeftButton);
            }
            EXPECT_EQ(taste(k), "") << "the press did not spend the key";
            EXPECT_EQ(taste(3 - k), "") << "the other key still offers what the state before the command gave";
            EXPECT_TRUE(waitUntil([&] { return sim_->controller(f).writeCount(30, befehl) == gesehen + 1; }))
                << "the controller did not get the command";
        }

        // Each furnace, looked at in turn as the operator clicks through them, until all show the new state.
        std::set<int> offen;
        for (int f = 0; f < kLinie; ++f) offen.insert(f);
        QElapsedTimer takt;
        takt.start();
        const bool gefolgt = waitUntil(
            [&] {
                if (takt.elapsed() < 400) return false;
                takt.restart();
                for (int f : std::set<int>(offen)) {
                    waehlen(f);
                    if (tasten_wie(vorher))
                        befunde.insert("furnace " + std::to_string(f + 1) + " offers its old command again: F2 '" +
                                       taste(1) + "', F3 '" + taste(2) + "'");
                    if (sim_->controller(f).word(37) == nachher && tasten_wie(nachher) && zeile_wie(f, nachher))
                        offen.erase(f);
                }
                return offen.empty();
            },
            30000);
        EXPECT_TRUE(gefolgt) << offen.size() << " furnaces do not show their new state, furnace "
                             << (offen.empty() ? 0 : *offen.begin() + 1);
    }
    EXPECT_EQ(druecke, 21);
    for (const std::string& b : befunde) ADD_FAILURE() << b;
    for (const std::string& z : g.Fehlerliste) ADD_FAILURE() << z;
    EXPECT_TRUE(dialoge.gesehen.empty()) << dialoge.gesehen.front();
    programm.fenster().timer_stoppen();
}

// Clicks on the overview's halt and continue keys as an operator makes them, fifty across the seven furnaces
// with a program, whatever the overview and the link do meanwhile: some held down over a refresh of the
// rows (the press before it, the release after), some right after the furnace was selected (its first
// read), some while a block (a sample's acknowledgement) waits in the furnace's outbox, some quick. Each
// shows the key pressed while it is held and goes out once, after any block that waited; the furnace then
// offers the other command.
TEST_F(DemonstrationHaeufigeProben, EveryClickOnHaltOrContinueGoesOutOverRefreshesSelectionsAndPendingBlocks) {
    MerkendeDialoge dialoge;
    Anwendung programm({.dialoge = &dialoge, .port_versatz = sim_->config().portOffset, .signale = false});
    ASSERT_TRUE(programm.starten());
    Globale_Daten& g = programm.g();
    ASSERT_TRUE(fxtest::eventually([&] { return alle_online(g); }, "all furnaces online"));
    auto* uebersicht = qobject_cast<FX_Menue*>(programm.fenster().fenster(Fenster::Menue));
    ASSERT_NE(uebersicht, nullptr);
    Tastenleiste_Qt* leiste = uebersicht->tastenleiste();
    const std::string halt = Text_Nr(g, 57) + " ", weiter = Text_Nr(g, 17) + " ";
    auto taste = [&](int k) { return leiste->taste(k)->text().toStdString(); };
    auto beginnt = [](const std::string& t, const std::string& vorn) { return t.rfind(vorn, 0) == 0; };
    auto waehlen = [&](int f) {
        QTest::mouseClick(uebersicht->findChild<QPushButton*>(QStringLiteral("OfenSelect_%1").arg(f)), Qt::LeftButton);
    };
    // The key the selected furnace's state offers: F3 halts a running program, F2 continues a halted one.
    auto angeboten = [&]() -> int {
        if (beginnt(taste(2), halt)) return 2;
        if (beginnt(taste(1), weiter)) return 1;
        return -1;
    };
    // Writes the controller got, in order: (first word, count).
    auto schreiben = [&](int f) {
        std::vector<std::pair<int, int>> w;
        for (const fxsim::RequestRecord& r : sim_->controller(f).requests())
            if (r.info.write) w.emplace_back(r.info.first, r.info.count);
        return w;
    };

    enum class Art { Ueber_Auffrischung, Nach_Auswahl, Block_Wartet, Kurz };
    const char* namen[] = {"held over a refresh", "right after the selection", "with a block in the outbox", "quick"};
    std::array<int, 4> anzahl{};
    int auffrischungen_gehalten = 0, bloecke_vorher = 0;
    for (int klick = 0; klick < 50; ++klick) {
        const auto art = static_cast<Art>(klick % 4);
        SCOPED_TRACE(testing::Message() << "click " << klick + 1 << ", " << namen[klick % 4]);
        int f = klick % kLinie;
        if (art == Art::Block_Wartet) {
            // The first furnace whose outbox holds a block (the recording acknowledges a sample of each
            // furnace every three seconds; the block waits for the furnace's next visit), selected then.
            ASSERT_TRUE(fxtest::eventually(
                [&] {
                    for (int k = 0; k < kLinie; ++k) {
                        if (g.Anforderung[static_cast<std::size_t>(k)] > 0) {
                            waehlen(k);
                            if (g.Anforderung[static_cast<std::size_t>(k)] > 0 && angeboten() > 0) {
                                f = k;
                                return true;
                            }
                        }
                    }
                    return false;
                },
                "a furnace with a block in its outbox and a command on its keys"));
        } else {
            // From this click's furnace on, the first whose keys offer a command (the state read after its
            // last command has come), so that the clicks go round the furnaces without waiting for one.
            const int erster = f;
            ASSERT_TRUE(fxtest::eventually(
                [&] {
                    for (int d = 0; d < kLinie; ++d) {
                        waehlen((erster + d) % kLinie);
                        if (angeboten() > 0) {
                            f = (erster + d) % kLinie;
                            return true;
                        }
                    }
                    return false;
                },
                "a furnace whose keys offer halt or continue"))
                << "F2 '" << taste(1) << "', F3 '" << taste(2) << "'";
            ASSERT_EQ(g.Ofen_Nr, f + 1);
            if (art == Art::Nach_Auswahl) {
                // Selected anew: the keys come with the selection itself.
                waehlen((f + 1) % kLinie);
                waehlen(f);
                ASSERT_GT(angeboten(), 0) << "the selection offers no command";
            }
        }
        const int k = angeboten();
        const std::int16_t befehl = k == 2 ? 1 : 2;
        const int gesehen = sim_->controller(f).writeCount(30, befehl);
        const bool block = g.Anforderung[static_cast<std::size_t>(f)] > 0;
        const int block_start = g.Anf_Code[static_cast<std::size_t>(f)];
        const std::size_t schreiben_vorher = schreiben(f).size();
        QPushButton* knopf = leiste->taste(k);
        const QPoint mitte = knopf->rect().center();
        QTest::mousePress(knopf, Qt::LeftButton, Qt::NoModifier, mitte);
        EXPECT_TRUE(knopf->isDown()) << "the press shows no pressed key";
        if (art == Art::Ueber_Auffrischung) {
            // Held until the overview has refreshed its rows: the refresh sets the polling count-down anew.
            std::int16_t vorher = g.Seite_Zaehler;
            bool aufgefrischt = false;
            ASSERT_TRUE(fxtest::eventually(
                [&] {
                    aufgefrischt = aufgefrischt || g.Seite_Zaehler > vorher;
                    vorher = g.Seite_Zaehler;
                    return aufgefrischt;
                },
                "a refresh of the overview's rows while the key is held"));
            ++auffrischungen_gehalten;
            EXPECT_TRUE(knopf->isDown()) << "the refresh released the held key";
        }
        QTest::mouseRelease(knopf, Qt::LeftButton, Qt::NoModifier, mitte);
        ++anzahl[klick % 4];
        EXPECT_EQ(taste(k), "") << "the click did not spend the key";
        ASSERT_TRUE(fxtest::eventually([&] { return sim_->controller(f).writeCount(30, befehl) == gesehen + 1; },
                                       "furnace " + std::to_string(f + 1) + " got the command " + std::to_string(befehl)))
            << "F2 '" << taste(1) << "', F3 '" << taste(2) << "', outbox " << g.Anforderung[static_cast<std::size_t>(f)];
        if (block) {
            // The block that waited went out first, then the command.
            ++bloecke_vorher;
            const auto w = schreiben(f);
            std::size_t an_block = w.size(), an_befehl = w.size();
            for (std::size_t i = w.size(); i-- > schreiben_vorher;) {
                if (w[i].first == block_start) an_block = i;
                if (w[i] == std::pair<int, int>(30, 1)) an_befehl = i;
            }
            EXPECT_LT(an_block, an_befehl) << "block at word " << block_start;
            EXPECT_LT(an_befehl, w.size());
        }
    }
    EXPECT_EQ(anzahl, (std::array<int, 4>{13, 13, 12, 12}));
    EXPECT_EQ(auffrischungen_gehalten, 13);
    EXPECT_GE(bloecke_vorher, 12);
    // Every click went out once, and nothing else wrote a command.
    int befehle = 0;
    for (int f = 0; f < kOefen; ++f) befehle += sim_->controller(f).writeCount(30);
    EXPECT_EQ(befehle, 50);
    for (const std::string& z : g.Fehlerliste) ADD_FAILURE() << z;
    EXPECT_TRUE(dialoge.gesehen.empty()) << dialoge.gesehen.front();
    programm.fenster().timer_stoppen();
}

}  // namespace
}  // namespace fx
