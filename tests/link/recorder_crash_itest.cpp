// The built program records the events of a simulated controller while it is killed (SIGKILL) again and
// again at random points and started anew. Whatever the controller saw acknowledged must be in the batch
// file exactly once, and the file must read cleanly: an event is acknowledged only after its record is on
// disk, and an event met again after a crash between the write and the acknowledgement is not doubled.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <map>
#include <memory>
#include <random>

#include "base/codecs.h"
#include "frame/globale_daten.h"
#include "frame/konfig.h"
#include "frame/pfade.h"
#include "frame/system_uhr.h"
#include "furnace-sim/mailbox.h"
#include "furnace-sim/sim_jobs.h"
#include "furnace-sim/simulator.h"
#include "formats/batch_file.h"
#include "support/net_test_util.h"

namespace fs = std::filesystem;
using fxsim::MailboxEvent;

namespace {

constexpr int B = 90;  // the mailbox of a fixed-layout controller on Modbus/TCP

class JaDialoge : public fx::Dialoge {
public:
    void meldung(const std::string&, const std::string&) override {}
    fx::Antwort frage(const std::string&, const std::vector<std::string>&, int) override { return fx::Antwort::Ja; }
};

// Writes the program's configuration into `heim`: furnace 1 is the simulated controller (its identity as
// the simulator reports it, fixed layout, recording on), the others are switched off.
bool konfigurieren(const QString& heim, const QHostAddress& adresse, const fxsim::Identity& id) {
    const QByteArray alt = qgetenv("HOME");
    qputenv("HOME", heim.toLocal8Bit());
    auto g = std::make_unique<fx::Globale_Daten>();
    fx::Dateifehler fe;
    JaDialoge dialoge;
    fx::SystemUhr uhr;
    bool ok = fx::Pfade_INIT(*g, &fe) && fx::Konfig_laden(*g, dialoge, uhr, &fe);
    if (ok) {
        const quint32 a = adresse.toIPv4Address();
        for (std::size_t f = 0; f < fx::kOefen; ++f) g->Ofen_Aktiv_Option[f] = false;
        g->IP_Adresse[0] = {static_cast<std::uint8_t>(a >> 24), static_cast<std::uint8_t>(a >> 16),
                            static_cast<std::uint8_t>(a >> 8), static_cast<std::uint8_t>(a)};
        g->IP_Modus[0] = false;
        g->Ofen_Aktiv_Option[0] = true;
        g->Log_Schreiben[0] = true;
        g->Ofen_Name[0] = id.name;
        g->Ofen_Name2[0] = id.name;
        g->Ofen_Serie[0] = id.serial;
        g->Ofen_Optionen[0] = fx::MKI(id.optionWord);
        g->Ofen_Art[1] = 0;
        g->Max_Temp[0] = id.maxTemperature;
        g->Tuer_Freigabe[0] = id.doorTemperature;
        g->Max_Steigung[0] = id.maxGradient;
        ok = fx::Konfig_Sichern(*g, &fe);
    }
    if (!ok) ADD_FAILURE() << fe.text;
    qputenv("HOME", alt);
    return ok;
}

TEST(RecorderCrash, EveryAcknowledgedEventIsInTheBatchFileOnceAfterKillsAtRandomPoints) {
    const QString programm = QCoreApplication::applicationDirPath() + QStringLiteral("/furnalytix");
    ASSERT_TRUE(QFile::exists(programm)) << programm.toStdString();

    fxsim::SimulatorConfig config;
    config.furnaces = 1;
    config.base = fxsim::uniqueLoopbackBase();
    config.portOffset = fxsim::usablePortOffset();
    config.dynamics = false;
    fxsim::Simulator sim(config);
    QString error;
    ASSERT_TRUE(sim.start(&error)) << error.toStdString();
    auto& steuerung = sim.controller(0);
    fxsim::JobResponder jobs(steuerung.store());
    fxsim::Mailbox box(steuerung.store(), B, fxsim::Mailbox::kFixedLayoutWords);

    QTemporaryDir heim;
    ASSERT_TRUE(heim.isValid());
    ASSERT_TRUE(konfigurieren(heim.path(), sim.addressOf(0), steuerung.identity()));

    // Batch 5, then samples 2 s apart, each with its own number in B+5 (V12 of its record).
    constexpr int kProben = 400;
    std::vector<MailboxEvent> skript{MailboxEvent::batchStart(5, {2026, 3, 5, 6, 0, 0})};
    for (int i = 1; i <= kProben; ++i) {
        const int s = 2 * i;
        skript.push_back(
            MailboxEvent::sample(17, {2026, 3, 5, 6 + s / 3600, s / 60 % 60, s % 60},
                                 {static_cast<std::int16_t>(8000 + i), 8000, static_cast<std::int16_t>(i)}));
    }
    box.enqueue(skript);

    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("HOME"), heim.path());
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    umgebung.insert(QStringLiteral("FX_PORT_OFFSET"), QString::number(config.portOffset));
    const auto quittiert = [&] { return static_cast<int>(box.acknowledged().size()); };

    std::mt19937 zufall(20261213);
    constexpr int kRunden = 5;
    int getoetet = 0;
    for (int runde = 0; runde < kRunden; ++runde) {
        QProcess p;
        p.setProcessEnvironment(umgebung);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(programm, {});
        ASSERT_TRUE(p.waitForStarted(fxtest::kDeadlineMs));
        // The program visits the furnace every 800 ms and reads the mailbox block 0..99 once in six visits;
        // it records the event when that block arrives and writes the acknowledgement at the next visit.
        // The kill falls at a random point within two visits after that read: before, during or after the
        // records are written, before or after the acknowledgement.
        const std::size_t ab = steuerung.requests().size();
        const auto mailbox_gelesen = [&] {
            const auto& r = steuerung.requests();
            for (std::size_t k = ab; k < r.size(); ++k)
                if (!r[k].info.write && r[k].info.first <= B && B + 2 < r[k].info.first + r[k].info.count) return true;
            return false;
        };
        const bool gelesen = fxtest::waitUntil([&] { return mailbox_gelesen() || p.state() != QProcess::Running; });
        ASSERT_EQ(p.state(), QProcess::Running) << "the program ended by itself in round " << runde;
        ASSERT_TRUE(gelesen) << "the mailbox was not read in round " << runde << " (connections "
                             << steuerung.acceptedCount() << ", requests " << steuerung.requests().size() << ")";
        fxtest::pump(std::uniform_int_distribution<int>(0, 1700)(zufall));
        p.kill();  // SIGKILL
        ASSERT_TRUE(p.waitForFinished(fxtest::kDeadlineMs));
        ++getoetet;
        // The controller takes what the killed program sent before it died (an acknowledgement among it) and
        // sees its connection end; only then does the next round count its own requests.
        ASSERT_TRUE(fxtest::eventually([&] { return steuerung.connectionCount() == 0; },
                                       "the controller sees the killed program's connection end"))
            << "round " << runde;
    }

    fs::path datei;
    for (const auto& e : fs::recursive_directory_iterator(heim.path().toStdString())) {
        if (e.path().extension() != ".CXD") continue;
        EXPECT_TRUE(datei.empty()) << "a second batch file " << e.path();
        datei = e.path();
    }
    ASSERT_FALSE(datei.empty());
    EXPECT_EQ(datei.filename(), fx::Chargen_Dateiname(steuerung.identity().serial, 5, {2026, 3, 5, 6, 0, 0}));
    fx::Cxd_Inhalt inhalt;
    std::string fehler;
    ASSERT_TRUE(fx::Cxd_Lesen(datei, inhalt, &fehler)) << fehler;
    EXPECT_TRUE(inhalt.kopf.vorhanden);

    std::map<int, int> im_file;  // sample number -> records
    for (std::size_t r = 40; r <= inhalt.saetze.size(); ++r) {
        const auto& s = inhalt.saetze[r - 1];
        ASSERT_EQ(s.code, 17) << "record " << r;
        ++im_file[s.v[fx::Chargen_Satz::V12]];
    }
    const int n = quittiert();
    EXPECT_GE(n, 2) << "the program took hardly any events";
    EXPECT_EQ(box.strayAcknowledgements(), 0);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(box.acknowledgements(i), 1) << box.posted()[static_cast<std::size_t>(i)].label;
        if (i > 0) {
            EXPECT_EQ(im_file[i], 1) << "sample " << i << " acknowledged";
        }
    }
    // Only the event in the mailbox at the last kill may be in the file without its acknowledgement.
    for (const auto& [nr, anzahl] : im_file) {
        EXPECT_EQ(anzahl, 1) << "sample " << nr;
        EXPECT_LE(nr, n) << "sample " << nr << " recorded but never posted";
    }
    RecordProperty("kills", getoetet);
    RecordProperty("acknowledged", n);
}

}  // namespace
