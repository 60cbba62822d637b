// The demonstration set-up end to end: demo-config writes a data folder whose eight furnaces point at
// eight simulated controllers, and the program goes online with all of them.
//  - In this process: the main window, the overview and the link, started by the start-up sequence from
//    that data folder as the program starts; every status-bar panel must report its furnace online. A
//    picture of the main window is kept under artifacts/ next to the test program.
//  - The built program on an X display (Xvfb): with HOME at that data folder and FX_PORT_OFFSET naming the
//    simulator's ports, every controller must be polled; a screenshot is kept under artifacts/.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/FX_MDI.h"
#include "frame/globale_daten.h"
#include "frame/hauptmenue.h"
#include "frame/konfig.h"
#include "frame/rahmen.h"
#include "frame/startup.h"
#include "frame/system_uhr.h"
#include "furnace-sim/simulator.h"
#include "link/link_daten.h"
#include "overview/FX_Menue.h"
#include "platform/link_runner.h"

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

// Runs the event loop (the simulator lives in this thread) until the condition holds or ms have passed.
bool warte_auf(const std::function<bool()>& bedingung, int ms) {
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < ms) {
        if (bedingung()) return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return bedingung();
}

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
        ASSERT_TRUE(p.waitForFinished(10000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    QTemporaryDir heim_;
    std::unique_ptr<fxsim::Simulator> sim_;
};

TEST_F(Demo, EveryStatusPanelReportsItsFurnaceOnline) {
    const QByteArray altes_heim = qgetenv("HOME");
    qputenv("HOME", heim_.path().toLocal8Bit());
    struct HeimZurueck {
        QByteArray wert;
        ~HeimZurueck() { qputenv("HOME", wert); }
    } zurueck{altes_heim};

    // The program's wiring of frame, main window, overview and link, without the recorders.
    auto g = std::make_unique<Globale_Daten>();
    auto d = std::make_unique<Link_Daten>();
    Hauptmenue menue;
    Rahmen rahmen(*g, menue);
    SystemUhr uhr;
    MerkendeDialoge dialoge;
    FX_MDI fenster(*g, rahmen, dialoge);
    rahmen.haken().konfig_laden = [&] { Konfig_laden(*g, dialoge, uhr); };
    platform::LinkRunner link(*g, *d, nullptr, &fenster);
    Port_Plan plan;
    plan.versatz = sim_->config().portOffset;
    link.set_port_plan(plan);
    FX_Menue_Anmelden(fenster, d->SPS_Daten,
                      [&](int ofen_nr, int wort, std::int16_t wert) { link.link().SEND_BEF(ofen_nr, wort, wert); });
    fenster.set_timer_handler([&] { link.scheduler().Timer1_Timer(); }, [] {});
    StartRoutinen routinen;
    routinen.winsock_verbinden = [&](int f) { link.link().Winsock_Verbinden(f); };
    Startablauf start(*g, rahmen, dialoge, uhr, routinen);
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
    const bool alle = warte_auf(
        [&] {
            for (int f = 0; f < kOefen; ++f) {
                if (!panel_online(f)) return false;
            }
            return true;
        },
        15000);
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
    ASSERT_TRUE(xvfb.waitForStarted(5000)) << "Xvfb missing (scripts/setup installs it)";
    Beenden xvfb_ende{xvfb};
    QByteArray ausgabe;
    ASSERT_TRUE(warte_auf(
        [&] {
            xvfb.waitForReadyRead(20);
            ausgabe += xvfb.readAllStandardOutput();
            return ausgabe.contains('\n');
        },
        10000))
        << "Xvfb did not report its display";

    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(ausgabe.trimmed()));
    umgebung.insert(QStringLiteral("HOME"), heim_.path());
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    umgebung.insert(QStringLiteral("FX_PORT_OFFSET"), QString::number(sim_->config().portOffset));
    QProcess fx;
    fx.setProcessEnvironment(umgebung);
    fx.start(programm, {});
    ASSERT_TRUE(fx.waitForStarted(5000));
    Beenden fx_ende{fx};

    // Each controller has been connected to and read repeatedly: the program polls all eight.
    auto gepollt = [&] {
        std::array<int, kOefen> anfragen{};
        for (const auto& [index, anfrage] : sim_->requestLog()) {
            if (index >= 0 && index < kOefen) ++anfragen[static_cast<std::size_t>(index)];
        }
        return anfragen;
    };
    warte_auf(
        [&] {
            for (int n : gepollt()) {
                if (n < 3) return false;
            }
            return true;
        },
        15000);

    const QString bild_datei = artefakt(QStringLiteral("demo_screen.png"));
    QProcess import;
    import.setProcessEnvironment(umgebung);
    import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), bild_datei});
    // The simulator must go on answering while the screenshot is taken.
    ASSERT_TRUE(warte_auf([&] { return import.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(import.exitCode(), 0) << import.readAllStandardError().toStdString();
    EXPECT_FALSE(QImage(bild_datei).isNull());

    const auto anfragen = gepollt();
    for (int f = 0; f < kOefen; ++f) {
        EXPECT_GE(anfragen[static_cast<std::size_t>(f)], 3) << "controller " << f << " was not polled";
    }
    EXPECT_EQ(fx.state(), QProcess::Running) << fx.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace fx
