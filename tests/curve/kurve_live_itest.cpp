// A running batch followed live: a simulated controller posts a batch start and samples through its
// mailbox, the real link polls it and the batch recorder writes the batch file. The curve window, opened on
// that file as the batch picker opens it, must take in the samples recorded afterwards through the
// recorder's window hook (the one the program wires up), without the batch being loaded again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../frame/fake_dialoge.h"
#include "curve/FX_Kurve.h"
#include "frame/fenster_schnittstellen.h"
#include "frame/hauptmenue.h"
#include "frame/link_haken.h"
#include "frame/rahmen.h"
#include "frame/texte.h"
#include "furnace-sim/mailbox.h"
#include "furnace-sim/simulator.h"
#include "link/batch_recorder.h"
#include "link/reply_anbindung.h"
#include "link/reply_fakes.h"
#include "link/link_runner_qt.h"
#include "support/net_test_util.h"
#include "support/weitere_anfragen.h"

namespace fs = std::filesystem;
using fxsim::MailboxEvent;

namespace {

// The curve window counting how often it is loaded and refreshed.
class Zaehlende_Kurve : public fx::FX_Kurve {
public:
    using fx::FX_Kurve::FX_Kurve;
    void Charge_geladen() override {
        ++geladen;
        fx::FX_Kurve::Charge_geladen();
    }
    void Charge_Online() override {
        ++online;
        fx::FX_Kurve::Charge_Online();
    }
    int geladen = 0;
    int online = 0;
};

struct Keine_Steuerung : fx::FensterSteuerung {
    void zeigen(fx::Fenster) override {}
    bool schliessen(fx::Fenster) override { return true; }
};

// Entries of all value lists of the shown batch.
std::size_t eintraege(fx::Geladene_Charge& c) {
    std::size_t n = 0;
    for (int k = 0; k < fx::kKurvenKanaele; ++k) n += c.Wertliste(k).size();
    return n;
}

// Drawn segments of all channels' traces.
int sichtbare_segmente(const fx::FX_Kurve& kurve) {
    int n = 0;
    for (const auto& kanal : kurve.bild().wert_sichtbar)
        for (bool s : kanal) n += s;
    return n;
}

TEST(KurveLive, RecordedSamplesAppearInTheOpenCurveWindowWithoutReloading) {
    fxsim::SimulatorConfig config;
    config.furnaces = 1;
    config.base = fxsim::uniqueLoopbackBase();
    config.portOffset = fxsim::usablePortOffset();
    config.dynamics = false;
    fxsim::Simulator sim(config);
    QString error;
    ASSERT_TRUE(sim.start(&error)) << error.toStdString();
    constexpr int B = 90;  // the mailbox of a fixed-layout controller on Modbus/TCP
    fxsim::Mailbox box(sim.controller(0).store(), B, fxsim::Mailbox::kFixedLayoutWords);

    fx::test::Antwort_Fixture fx_("kurve_live");
    fx_.uhr.zeit = {2026, 3, 5, 23, 0, 0};
    auto& g = fx_.g;
    fx::Texte_Init(g);
    g.Status_Wort[0] = B;
    g.Ofen_Art[1] = 0;
    g.Log_Schreiben[0] = true;
    g.Ofen_Serie[0] = "1206-042-XYZ";
    g.Ofen_Name[0] = "Schachtofen 7";
    g.Pfad[0] = fx_.ordner.string();
    g.Pfad[1] = (fx_.ordner / "log").string();
    g.Pfad[3] = (fx_.ordner / "csv").string();
    const quint32 a = sim.addressOf(0).toIPv4Address();
    g.IP_Adresse[0] = {static_cast<std::uint8_t>(a >> 24), static_cast<std::uint8_t>(a >> 16),
                       static_cast<std::uint8_t>(a >> 8), static_cast<std::uint8_t>(a)};
    g.Ofen_Aktiv_Option[0] = true;

    // The curve window and the recorder wired as the program wires them: through the frame's hook.
    fx::Hauptmenue menue;
    fx::Rahmen rahmen{g, menue};
    fx::test::FakeDialoge dialoge;
    Keine_Steuerung steuerung;
    fx::FX_Kurve::Dienste dienste;
    dienste.rahmen = &rahmen;
    dienste.steuerung = &steuerung;
    dienste.dialoge = &dialoge;
    Zaehlende_Kurve kurve(g, std::move(dienste));
    kurve.resize(3300, 1500);
    menue.geoeffnet(fx::Fenster::Kurve);
    fx::KurvenFensterHaken haken(menue, rahmen.dienste());
    ASSERT_TRUE(haken.offen());

    fx::Chargen_Aufzeichnung recorder(g, fx_.uhr);
    recorder.Kurve_Setzen(&haken);
    fx::Recorder_Anbindung anbindung(recorder, fx_.d);
    fx_.auswertung.set_recorder(&anbindung);

    // The recorder writes the channel header, so the window decodes the measurement records (code 110).
    box.enqueue({
        MailboxEvent::batchStart(3, {2026, 3, 5, 9, 0, 0}),
        MailboxEvent::sample(110, {2026, 3, 5, 9, 0, 30}, {200, 210, 1, 2, 3, 4, 5}),
        MailboxEvent::sample(110, {2026, 3, 5, 9, 1, 0}, {400, 410, 25, 35, 300, 301, 302}),
    });
    fx::platform::LinkRunner runner(g, fx_.d, &fx_.auswertung);
    fx::Port_Plan plan;
    plan.versatz = config.portOffset;
    runner.set_port_plan(plan);
    runner.einrichten();
    runner.start(20);

    ASSERT_TRUE(fxtest::eventually([&] { return box.drained(); }, "the controller's mailbox drained"))
        << "the first samples were not taken";
    const std::string datei = g.Aufzeichnung_Datei[0];
    ASSERT_TRUE(fs::exists(datei)) << datei;

    // Opened as the batch picker opens it.
    g.Chargen_Datei = datei;
    g.Charge_Serie = "1206-042-XYZ";
    g.Charge_Nr_Datei = 3;
    kurve.Charge_geladen();
    ASSERT_TRUE(g.Kurve_Aktiv);
    const std::uint64_t saetze_vorher = kurve.charge().Letzter_Satz();
    const std::size_t eintraege_vorher = eintraege(kurve.charge());
    const int segmente_vorher = sichtbare_segmente(kurve);
    const std::string ende_vorher = kurve.charge().Label_Ende();
    ASSERT_GT(eintraege_vorher, 0u) << "the window shows nothing of " << datei;
    ASSERT_EQ(kurve.charge().Wertliste(0).eintraege().back().wert, 40);

    box.enqueue({
        MailboxEvent::sample(110, {2026, 3, 5, 9, 2, 0}, {600, 610, 50, 40, 303, 304, 305}),
        MailboxEvent::sample(110, {2026, 3, 5, 9, 3, 0}, {800, 810, 75, 45, 306, 307, 308}),
        MailboxEvent::sample(110, {2026, 3, 5, 9, 4, 0}, {1000, 1010, 99, 50, 309, 310, 311}),
    });
    ASSERT_TRUE(fxtest::eventually([&] { return box.drained(); }, "the controller's mailbox drained"))
        << "the later samples were not taken";
    // The recorder tells the window of each sample it records. Then the link polls the controller a few
    // times more: a sample recorded twice, or a load of the batch instead of its refresh, would come by then.
    EXPECT_TRUE(
        fxtest::eventually([&] { return kurve.online >= 3 && kurve.charge().Letzter_Satz() >= saetze_vorher + 3; },
                           "the window taking in the three later samples"));
    ASSERT_TRUE(fxtest::weitere_anfragen(sim.controller(0), 3));
    runner.stop();

    EXPECT_EQ(kurve.geladen, 1) << "the batch was loaded again";
    EXPECT_GE(kurve.online, 3) << "the recorder did not tell the window of each recorded sample";
    EXPECT_EQ(kurve.charge().Letzter_Satz(), saetze_vorher + 3);
    EXPECT_GT(eintraege(kurve.charge()), eintraege_vorher);
    // The first channel's list ends with the last sample's first value (the recorder keeps it in degrees).
    EXPECT_EQ(kurve.charge().Wertliste(0).eintraege().back().wert, 100);
    EXPECT_NE(kurve.charge().Label_Ende(), ende_vorher);
    EXPECT_GT(sichtbare_segmente(kurve), segmente_vorher);
}

}  // namespace
