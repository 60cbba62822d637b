// The built program run as a user runs it (offscreen), against a simulated controller that runs a program
// and posts batch events, with recording and the temperature protocol switched on in its configuration:
//  - the temperature protocol writes its file while the furnace is polled;
//  - a controller that posts the same sample twice gets both into the batch file, each acknowledged only
//    once it is there;
//  - SIGTERM ends the program as "Beenden" does, with exit code 0, also while a modal box waits for its OK;
//  - a controller that reports a layout word the program refuses does not get its configuration rewritten
//    again and again.
#include <gtest/gtest.h>
#include <sys/signal.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/datum.h"
#include "formats/batch_file.h"
#include "frame/globale_daten.h"
#include "frame/konfig.h"
#include "frame/pfade.h"
#include "frame/system_uhr.h"
#include "furnace-sim/simulator.h"
#include "support/eventually.h"
#include "support/ofen_eintrag.h"

namespace fx {
namespace {

namespace fs = std::filesystem;

class JaDialoge : public Dialoge {
public:
    void meldung(const std::string&, const std::string&) override {}
    Antwort frage(const std::string&, const std::vector<std::string>&, int) override { return Antwort::Ja; }
};

std::string lies(const fs::path& p) {
    QFile f(QString::fromStdString(p.string()));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

DateTime jetzt_auf_gerade_sekunde() {
    const QDateTime q = QDateTime::currentDateTime();
    const QTime t = q.time();
    return {q.date().year(), q.date().month(), q.date().day(), t.hour(), t.minute(), t.second() & ~1};
}

struct Ereignis {
    std::int16_t code;
    DateTime zeit;
    std::int16_t wert;  // mailbox word 3, the sample's first value
};

class ProgrammLauf : public ::testing::Test {
protected:
    static constexpr int B = 90;  // the mailbox of a fixed-layout controller

    void SetUp() override {
        ASSERT_TRUE(heim_.isValid());
        fxsim::SimulatorConfig config;
        config.furnaces = 1;
        config.base = fxsim::uniqueLoopbackBase();
        config.portOffset = 20000;
        config.dynamics = false;
        sim_ = std::make_unique<fxsim::Simulator>(config);
        QString fehler;
        ASSERT_TRUE(sim_->start(&fehler)) << fehler.toStdString();

        // The configuration the program will load, written by its own loader and writer.
        const QByteArray altes_heim = qgetenv("HOME");
        qputenv("HOME", heim_.path().toLocal8Bit());
        auto g = std::make_unique<Globale_Daten>();
        JaDialoge dialoge;
        SystemUhr uhr;
        ASSERT_TRUE(Pfade_INIT(*g));
        ASSERT_TRUE(Konfig_laden(*g, dialoge, uhr));
        const fxsim::Identity id = sim_->controller(0).identity();
        ::test::Ofen_Eintragen(*g, 0, sim_->addressOf(0), id);
        g->Log_Schreiben[0] = true;
        g->CSV_Schreiben[0] = true;
        g->Log_Intervall[0] = 5;
        ASSERT_TRUE(Konfig_Sichern(*g));
        konfig_datei_ = g->Konfig_Datei;
        log_ordner_ = g->Pfad[1];
        csv_ordner_ = g->Pfad[3];
        serie_ = id.serial;
        qputenv("HOME", altes_heim);
        ASSERT_FALSE(csv_ordner_.empty());
    }

    // Starts the built program with the data folder and the simulator's ports; locale, when given, is the
    // system locale the program sees (LC_ALL).
    void starten(const QString& locale = {}) {
        const QString programm = QCoreApplication::applicationDirPath() + QStringLiteral("/furnalytix");
        ASSERT_TRUE(QFile::exists(programm)) << programm.toStdString();
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("HOME"), heim_.path());
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        umgebung.insert(QStringLiteral("FX_PORT_OFFSET"), QString::number(sim_->config().portOffset));
        if (!locale.isEmpty()) umgebung.insert(QStringLiteral("LC_ALL"), locale);
        fx_.setProcessEnvironment(umgebung);
        fx_.start(programm, {});
        ASSERT_TRUE(fx_.waitForStarted(fxtest::kDeadlineMs));
    }

    void TearDown() override {
        if (fx_.state() != QProcess::NotRunning) {
            fx_.kill();
            fx_.waitForFinished(3000);
        }
    }

    QTemporaryDir heim_;
    std::unique_ptr<fxsim::Simulator> sim_;
    QProcess fx_;
    std::string konfig_datei_, log_ordner_, csv_ordner_, serie_;
};

TEST_F(ProgrammLauf, ProtocolAndBatchAreWrittenAndSigtermEndsTheProgramCleanly) {
    auto& regler = sim_->controller(0);
    // A program runs (word 37), batch 23 (words 7, 8), set point 800.0 and actual value 799.0.
    regler.setWord(7, 23);
    regler.setWord(8, 0);
    regler.setWord(37, 1);
    regler.setWord(43, 8000);
    regler.setWord(44, 7990);

    const DateTime t0 = jetzt_auf_gerade_sekunde();
    const DateTime t1 = add_seconds(t0, 2);
    // The batch starts (223), then one sample posted twice as the controller took it twice within its
    // second, then another sample.
    std::deque<Ereignis> offen = {{223, t0, 0}, {17, t1, 4711}, {17, t1, 4711}, {17, add_seconds(t0, 4), 4712}};
    std::vector<std::string> befunde;
    int quittiert = 0;
    auto posten = [&] {
        const Ereignis& e = offen.front();
        regler.setWord(B + 1, Paketwort_Datum(e.zeit));
        regler.setWord(B + 2, Paketwort_Zeit(e.zeit));
        regler.setWord(B + 3, e.wert);
        regler.setWord(B, e.code);
    };
    const fs::path datei = fs::path(log_ordner_) / std::to_string(t0.jahr) / Chargen_Dateiname(serie_, 23, t0);
    regler.store().addWriteListener([&](int first, int count) {
        if (first > B || first + count <= B || regler.word(B) != 0 || offen.empty()) return;
        // The controller sees the acknowledgement: a sample must be in the file by now, once per posting.
        if (offen.front().code == 17) {
            Cxd_Inhalt inhalt;
            const std::size_t erwartet = 39 + static_cast<std::size_t>(quittiert);
            if (!Cxd_Lesen(datei, inhalt) || inhalt.saetze.size() != erwartet)
                befunde.push_back("acknowledged with " + std::to_string(inhalt.saetze.size()) + " records, expected " +
                                  std::to_string(erwartet));
        }
        ++quittiert;
        offen.pop_front();
        if (!offen.empty()) posten();
    });
    posten();
    starten();

    ASSERT_TRUE(fxtest::eventually([&] { return offen.empty(); }, "every event acknowledged", 30000))
        << offen.size() << " events left; program says: " << fx_.readAllStandardError().toStdString();
    EXPECT_TRUE(befunde.empty()) << befunde.front();
    Cxd_Inhalt inhalt;
    ASSERT_TRUE(Cxd_Lesen(datei, inhalt));
    ASSERT_EQ(inhalt.saetze.size(), 42u) << "each posting is a record of its own";
    EXPECT_EQ(inhalt.saetze[39], inhalt.saetze[40]);
    EXPECT_EQ(inhalt.saetze[39].v[Chargen_Satz::V8], Zehntel_Runden(4711));
    EXPECT_EQ(inhalt.saetze[41].v[Chargen_Satz::V8], Zehntel_Runden(4712));

    // The temperature protocol of the running program: header of batch 23 and at least one line.
    const fs::path protokoll = fs::path(csv_ordner_) / "Temp-X1.TXT";
    // The decimal separator is the system's.
    auto zeile_da = [&] {
        const std::string t = lies(protokoll);
        return t.find("800,0\t 799,0\t   1,0\r\n") != std::string::npos ||
               t.find("800.0\t 799.0\t   1.0\r\n") != std::string::npos;
    };
    ASSERT_TRUE(fxtest::eventually(zeile_da, "a protocol line of 800.0 and 799.0", 60000))
        << "protocol: " << lies(protokoll);
    EXPECT_NE(lies(protokoll).find("Charge 23\r\n"), std::string::npos);

    // SIGTERM: the program ends as through "Beenden", without a question, with exit code 0.
    ASSERT_EQ(fx_.state(), QProcess::Running) << fx_.readAllStandardError().toStdString();
    ::kill(static_cast<pid_t>(fx_.processId()), SIGTERM);
    ASSERT_TRUE(fxtest::eventually([&] { return fx_.state() == QProcess::NotRunning; }, "the program's end"))
        << "still running after SIGTERM";
    EXPECT_EQ(fx_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(fx_.exitCode(), 0);
    // Its link has stopped: the controller hears nothing more from it, for longer than the 800 ms in which
    // the program reads a furnace.
    const std::size_t anfragen = regler.requests().size();
    EXPECT_TRUE(fxtest::holdsThroughout([&] { return regler.requests().size() == anfragen; },
                                        "no request after the end", 1000));

    // SIGINT likewise, on a second run.
    starten();
    ASSERT_TRUE(
        fxtest::eventually([&] { return regler.requests().size() > anfragen + 3; }, "four requests of the second run"));
    ::kill(static_cast<pid_t>(fx_.processId()), SIGINT);
    ASSERT_TRUE(fxtest::eventually([&] { return fx_.state() == QProcess::NotRunning; }, "the program's end"))
        << "still running after SIGINT";
    EXPECT_EQ(fx_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(fx_.exitCode(), 0);
}

TEST_F(ProgrammLauf, TheProtocolIsWrittenInTheSystemsRegionalForm) {
    auto& regler = sim_->controller(0);
    regler.setWord(7, 24);
    regler.setWord(8, 0);
    regler.setWord(37, 1);
    regler.setWord(43, 8000);
    regler.setWord(44, 7990);
    const fs::path protokoll = fs::path(csv_ordner_) / "Temp-X1.TXT";
    struct Fall {
        const char* locale;
        const char* zeile;  // set point, actual value, difference
        char datum;         // separator of the header's date
    };
    const Fall faelle[] = {
        {"de_DE.UTF-8", "800,0\t 799,0\t   1,0\r\n", '.'},
        {"en_US.UTF-8", "800.0\t 799.0\t   1.0\r\n", '/'},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.locale);
        std::error_code ec;
        fs::remove(protokoll, ec);  // a missing file starts again with its header
        starten(QString::fromLatin1(f.locale));
        ASSERT_TRUE(fxtest::eventually([&] { return lies(protokoll).find(f.zeile) != std::string::npos; },
                                       "the protocol line in the form", 60000))
            << "protocol: " << lies(protokoll) << "; program says: " << fx_.readAllStandardError().toStdString();
        // The second header line is the date and time of the file's start in the system's form.
        const std::string t = lies(protokoll);
        const auto zeile2 = t.find("\r\n") + 2;
        ASSERT_GE(t.size(), zeile2 + 19);
        EXPECT_EQ(t[zeile2 + 2], f.datum) << t;
        EXPECT_EQ(t[zeile2 + 5], f.datum) << t;
        EXPECT_EQ(t.substr(zeile2 + 10, 1), " ") << t;
        // The sixth is the batch start, day.month.yy hh:mm with points whatever the form.
        std::size_t zeile6 = 0;
        for (int k = 0; k < 5; ++k) zeile6 = t.find("\r\n", zeile6) + 2;
        ASSERT_GE(t.size(), zeile6 + 14);
        EXPECT_EQ(t[zeile6 + 2], '.') << t;
        EXPECT_EQ(t[zeile6 + 5], '.') << t;
        ::kill(static_cast<pid_t>(fx_.processId()), SIGTERM);
        ASSERT_TRUE(fxtest::eventually([&] { return fx_.state() == QProcess::NotRunning; }, "the program's end"));
    }
}

TEST_F(ProgrammLauf, ARefusedLayoutWordRewritesTheConfigurationAtMostOnce) {
    auto& regler = sim_->controller(0);
    fxsim::Identity id = regler.identity();
    id.layoutWord = static_cast<std::int16_t>(0x9FFF);  // a channel table beyond the data words
    regler.setIdentity(id);
    // No program runs and no batch: nothing else has a reason to save the configuration.
    regler.setWord(37, 0);
    regler.setWord(7, 0);
    regler.setWord(8, 0);
    starten();
    // Every whole rewrite puts a new file in place: count the files the name has stood for.
    std::set<ino_t> dateien;
    auto ansehen = [&] {
        struct stat st {};
        if (::stat(konfig_datei_.c_str(), &st) == 0) dateien.insert(st.st_ino);
        return false;
    };
    // Counted from the first reads on, after what the start-up itself saves. A furnace is read every 800 ms,
    // six blocks make a cycle of identity checks, and the take-over came every second cycle: nine cycles.
    // Looked at for 45 s and until the controller has answered more than 50 requests, however long a busy
    // machine takes for them.
    ASSERT_TRUE(fxtest::eventually([&] { return regler.requests().size() >= 2; }, "the first reads"));
    QElapsedTimer beobachtet;
    beobachtet.start();
    EXPECT_TRUE(fxtest::eventually(
        [&] {
            ansehen();
            return beobachtet.elapsed() >= 45000 && regler.requests().size() > 50u;
        },
        "45 s and more than 50 requests", 180000));
    EXPECT_GT(regler.requests().size(), 50u);
    EXPECT_LE(dateien.size(), 2u) << "the configuration was rewritten " << dateien.size() - 1 << " times";
    EXPECT_EQ(fx_.state(), QProcess::Running);
}

// A first start without a configuration shows "Datei nicht gefunden" and waits for its OK inside the
// start-up, before the main loop runs: SIGTERM and SIGINT end the program all the same, as "Beenden" does.
TEST(ProgrammLaufOhneKonfiguration, ATerminationSignalEndsTheProgramWhileAModalBoxWaits) {
    const QString programm = QCoreApplication::applicationDirPath() + QStringLiteral("/furnalytix");
    ASSERT_TRUE(QFile::exists(programm)) << programm.toStdString();
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        QTemporaryDir heim;
        ASSERT_TRUE(heim.isValid());
        const fs::path daten = fs::path(heim.path().toStdString()) / "Furnalytix";
        QProcess fx;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("HOME"), heim.path());
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        umgebung.insert(QStringLiteral("FX_PORT_OFFSET"), QStringLiteral("39000"));
        fx.setProcessEnvironment(umgebung);
        fx.start(programm, {});
        ASSERT_TRUE(fx.waitForStarted(fxtest::kDeadlineMs));
        struct Ende {
            QProcess& p;
            ~Ende() {
                if (p.state() != QProcess::NotRunning) {
                    p.kill();
                    p.waitForFinished(3000);
                }
            }
        } ende{fx};
        // The data folder is made before the configuration is looked for; the configuration is written only
        // after the notice's OK, so while it is missing the notice waits.
        ASSERT_TRUE(fxtest::eventually([&] { return fs::exists(daten); }, "the data folder"));
        // Running on, for a span in which it would long have written the configuration had it not waited.
        EXPECT_TRUE(fxtest::holdsThroughout(
            [&] { return fx.state() == QProcess::Running && !fs::exists(daten / "Furnalytix.DAT"); },
            "running without a configuration", 1500));
        ASSERT_EQ(fx.state(), QProcess::Running) << fx.readAllStandardError().toStdString();
        ASSERT_FALSE(fs::exists(daten / "Furnalytix.DAT")) << "the notice did not wait";

        ::kill(static_cast<pid_t>(fx.processId()), signal);
        ASSERT_TRUE(fxtest::eventually([&] { return fx.state() == QProcess::NotRunning; }, "the program's end"))
            << "still running after the signal";
        EXPECT_EQ(fx.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(fx.exitCode(), 0);
    }
}

}  // namespace
}  // namespace fx
