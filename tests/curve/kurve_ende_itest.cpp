// Where a trace ends, seen in the running program (the whole program object that main() builds): a
// batch's traces end at its last sample, drawn at that sample's value as the value list shows it, and
// nothing is drawn after it; a running batch that the simulated controller records ends at its newest
// sample while it grows. Checked on the pixels the curve area paints.
#include <gtest/gtest.h>

// Before any Qt header: the batch helpers use a member named like one of Qt's keywords.
#include "charge_bau.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <string>

#include "app/anwendung.h"
#include "curve/FX_Kurve.h"
#include "frame/FX_MDI.h"
#include "frame/fake_dialoge.h"
#include "frame/fenster_schnittstellen.h"
#include "frame/globale_daten.h"
#include "frame/rahmen.h"
#include "furnace-sim/mailbox.h"
#include "furnace-sim/simulator.h"
#include "link/link_runner_qt.h"
#include "support/net_test_util.h"

namespace fx {
namespace {

using fxsim::MailboxEvent;

struct HeimZurueck {
    QByteArray alt = qgetenv("HOME");
    ~HeimZurueck() { qputenv("HOME", alt); }
};

QColor farbe(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// The curve window of the program, opened as the menu opens it and loaded as the batch picker loads a batch.
FX_Kurve* kurve_mit(Anwendung& programm, const std::string& datei, const std::string& serie, int nummer) {
    programm.fenster().zeigen(Fenster::Kurve);
    auto* kurve = qobject_cast<FX_Kurve*>(programm.fenster().fenster(Fenster::Kurve));
    if (!kurve) return nullptr;
    programm.g().Chargen_Datei = datei;
    programm.g().Charge_Serie = serie;
    programm.g().Charge_Nr_Datei = nummer;
    if (KurvenDienste* k = programm.rahmen().dienste().kurve) k->Charge_geladen();
    QApplication::processEvents();
    return kurve;
}

// The last slot of channel k that holds a value, -1 when none does.
int letzter_slot(const FX_Kurve& kurve, int k) {
    const auto& leer = kurve.bild().leer[static_cast<std::size_t>(k)];
    for (int s = kSlots - 1; s >= 0; --s)
        if (!leer[static_cast<std::size_t>(s)]) return s;
    return -1;
}

// What the curve area paints right of slot `ab` above the zero line: pixels other than the white ground
// and the red read-out line.
int gemalt_rechts_von(FX_Kurve& kurve, int ab) {
    const QImage bild = kurve.flaeche()->grab().toImage();
    const float sb = static_cast<float>(kurve.layout().slot_breite);
    const int x0 = kurve.pixel(static_cast<float>(ab) * sb, 0).x() + 3;
    const int y_null = kurve.pixel(0, kurve.bild().null_y).y();
    const int y_rot = kurve.pixel(0, kurve.waagrecht_y()).y();
    int n = 0;
    for (int y = 0; y < std::min(y_null, bild.height()) - 2; ++y) {
        if (std::abs(y - y_rot) <= 1) continue;
        for (int x = x0; x < bild.width(); ++x) n += bild.pixelColor(x, y) != QColor(Qt::white);
    }
    return n;
}

// Whether channel k's pen paints within two pixels of the height of its value at slot s.
bool stift_bei(FX_Kurve& kurve, int k, int s) {
    const QImage bild = kurve.flaeche()->grab().toImage();
    const QColor c = farbe(kurve.charge().Kurve_Farbe()[static_cast<std::size_t>(k)]);
    const float sb = static_cast<float>(kurve.layout().slot_breite);
    const QPoint p = kurve.pixel(static_cast<float>(s) * sb, kurve.bild().wert_y[static_cast<std::size_t>(k)][static_cast<std::size_t>(s)]);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 0; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (bild.rect().contains(q) && bild.pixelColor(q) == c) return true;
        }
    return false;
}

QString letzter_eintrag(FX_Kurve& kurve, int k) {
    auto* liste = kurve.findChild<QComboBox*>(QStringLiteral("Wertliste_%1").arg(k));
    return liste && liste->count() > 0 ? liste->itemText(liste->count() - 1) : QString();
}

// A recorded and an imported batch of the fixed layout whose actual value rises to 80 °C (its set point to 85).
TEST(KurvenEnde, ARecordedOrImportedBatchEndsAtItsLastSampleAsTheValueListShowsIt) {
    QTemporaryDir heim;
    ASSERT_TRUE(heim.isValid());
    HeimZurueck zurueck;
    qputenv("HOME", heim.path().toLocal8Bit());
    test::FakeDialoge dialoge;
    // Nobody listens at this port offset: the furnaces stay offline.
    Anwendung programm({.dialoge = &dialoge, .port_versatz = 39100, .signale = false});
    ASSERT_TRUE(programm.starten());

    testbau::Datei d;
    Chargen_Satz kopf;
    kopf.zeit_setzen(testbau::zeit(2024, 3, 5, 8, 0, 0));
    Ofen_Name_Packen(kopf, "Kammerofen");
    d.setze(1, kopf);
    for (int i = 0; i <= 30; ++i) {
        // Set point 5 °C above the actual value, so that neither trace covers the other.
        const auto v = static_cast<std::int16_t>(20 + 2 * i);
        d.an(testbau::mess(110, testbau::zeit(2024, 3, 5, 8, i, 0), {static_cast<std::int16_t>(v + 5), v, 40, 0, 0, 1, 0}));
    }
    for (const char* name : {"D1206042XYZ000017050324.CXD", "US1206042XYZ00017050324.CXD"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path p = std::filesystem::path(heim.path().toStdString()) / name;
        d.schreiben(p);
        FX_Kurve* kurve = kurve_mit(programm, p.string(), "1206-042-XYZ", 17);
        ASSERT_NE(kurve, nullptr);
        ASSERT_EQ(kurve->charge().Wertliste(1).size(), 31u);
        EXPECT_TRUE(letzter_eintrag(*kurve, 1).endsWith(QStringLiteral("80\u00b0C"))) << letzter_eintrag(*kurve, 1).toStdString();
        for (int k : {0, 1}) {
            SCOPED_TRACE(k);
            const int l = letzter_slot(*kurve, k);
            ASSERT_GT(l, 0);
            EXPECT_EQ(kurve->charge().Slots().Slot_Ist[static_cast<std::size_t>(k)][static_cast<std::size_t>(l)], k == 0 ? 85 : 80);
            EXPECT_TRUE(stift_bei(*kurve, k, l)) << "the trace does not reach its last sample";
            EXPECT_EQ(gemalt_rechts_von(*kurve, l), 0) << "something is drawn after the last sample (slot " << l << ")";
        }
        // A picture of the window, into FX_BILDER when it is set.
        const QString ordner = qEnvironmentVariable("FX_BILDER");
        if (!ordner.isEmpty()) kurve->grab().save(ordner + QStringLiteral("/kurve_ende_%1.png").arg(QLatin1String(name).left(2)));
        programm.fenster().schliessen(Fenster::Kurve);
        QApplication::processEvents();
    }
}

// The simulated controller records a batch through the program's own link and recorder; the curve window
// shows the file while it grows.
TEST(KurvenEnde, ARunningBatchIsDrawnUpToItsNewestSample) {
    QTemporaryDir heim;
    ASSERT_TRUE(heim.isValid());
    HeimZurueck zurueck;
    qputenv("HOME", heim.path().toLocal8Bit());
    fxsim::SimulatorConfig config;
    config.base = fxsim::uniqueLoopbackBase();
    config.portOffset = fxsim::usablePortOffset();
    config.dynamics = false;
    fxsim::Simulator sim(config);
    QString fehler;
    ASSERT_TRUE(sim.start(&fehler)) << fehler.toStdString();
    const QString werkzeug = QCoreApplication::applicationDirPath() + QStringLiteral("/demo-config");
    ASSERT_TRUE(QFile::exists(werkzeug)) << werkzeug.toStdString();
    QProcess p;
    p.start(werkzeug, {QStringLiteral("--base"), config.base.toString(), heim.path()});
    ASSERT_TRUE(p.waitForFinished(fxtest::kDeadlineMs)) << "demo-config did not finish";
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    constexpr int B = 90;  // the mailbox of a fixed-layout controller
    fxsim::Mailbox box(sim.controller(0).store(), B, fxsim::Mailbox::kFixedLayoutWords);
    test::FakeDialoge dialoge;
    Anwendung programm({.dialoge = &dialoge, .port_versatz = config.portOffset, .signale = false});
    ASSERT_TRUE(programm.starten());
    // The controller's stamps: minutes of the last half hour, as its clock gave them.
    const QDateTime beginn = QDateTime::currentDateTime().addSecs(-1800);
    auto um = [&](int sekunden) {
        const QDateTime t = beginn.addSecs(sekunden);
        return fxsim::Stamp{t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                            t.time().second()};
    };
    box.enqueue({
        MailboxEvent::batchStart(5, um(0)),
        MailboxEvent::sample(110, um(30), {200, 150, 1, 2, 3, 4, 5}),
        MailboxEvent::sample(110, um(60), {400, 300, 25, 35, 300, 301, 302}),
    });
    ASSERT_TRUE(fxtest::waitUntil([&] { return box.drained(); }, 40000))
        << "the first samples were not taken: online " << programm.g().Ofen_Online[0] << ", posted " << box.posted().size()
        << ", acknowledged " << box.acknowledged().size() << ", recording " << programm.g().Log_Schreiben[0] << ", "
        << (dialoge.meldungen.empty() ? std::string() : dialoge.meldungen.front()) << " / "
        << (programm.g().Fehlerliste.empty() ? std::string() : programm.g().Fehlerliste.back());
    const std::string datei = programm.g().Aufzeichnung_Datei[0];
    ASSERT_TRUE(std::filesystem::exists(datei)) << datei;
    FX_Kurve* kurve = kurve_mit(programm, datei, programm.g().Ofen_Serie[0].str(), 5);
    ASSERT_NE(kurve, nullptr);
    ASSERT_EQ(kurve->charge().Wertliste(1).eintraege().back().wert, 30);

    // The batch grows while it is shown; the window follows it through the recorder.
    box.enqueue({
        MailboxEvent::sample(110, um(120), {600, 450, 50, 40, 303, 304, 305}),
        MailboxEvent::sample(110, um(180), {800, 600, 75, 45, 306, 307, 308}),
    });
    ASSERT_TRUE(fxtest::waitUntil([&] { return box.drained(); }, 40000)) << "the later samples were not taken";
    EXPECT_TRUE(fxtest::eventually([&] { return kurve->charge().Wertliste(1).size() >= 4; },
                                   "the curve window's value list taking in the two later samples"));
    programm.link().stop();
    ASSERT_EQ(kurve->charge().Wertliste(1).eintraege().back().wert, 60) << "the window did not follow the batch";
    EXPECT_TRUE(letzter_eintrag(*kurve, 1).endsWith(QStringLiteral("60\u00b0C"))) << letzter_eintrag(*kurve, 1).toStdString();
    for (int k : {0, 1}) {
        SCOPED_TRACE(k);
        const int l = letzter_slot(*kurve, k);
        ASSERT_GT(l, 0);
        EXPECT_EQ(kurve->charge().Slots().Slot_Ist[static_cast<std::size_t>(k)][static_cast<std::size_t>(l)], k == 0 ? 80 : 60);
        EXPECT_TRUE(stift_bei(*kurve, k, l)) << "the trace does not reach the newest sample";
        EXPECT_EQ(gemalt_rechts_von(*kurve, l), 0) << "something is drawn after the newest sample (slot " << l << ")";
    }
}

}  // namespace
}  // namespace fx
