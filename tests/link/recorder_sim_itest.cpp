// The batch recorder behind the real link: a simulated controller posts events in its mailbox, the link reads
// them, the reply processing hands them to the recorder and acknowledges them by writing 0 to the mailbox.
// Every acknowledgement must find its event already in the batch file, and a write failure must leave the
// event in the controller until it can be recorded, once.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <deque>
#include <filesystem>

#include "link/batch_test_files.h"
#include "base/datum.h"
#include "furnace-sim/simulator.h"
#include "formats/batch_file.h"
#include "link/batch_recorder.h"
#include "link/reply_anbindung.h"
#include "link/reply_fakes.h"
#include "link/link_runner_qt.h"
#include "support/net_test_util.h"

namespace fs = std::filesystem;

namespace {

constexpr int B = 400;

struct Ereignis {
    std::int16_t code;
    fx::DateTime zeit;
    std::int16_t wert;   // B+5
    std::uint64_t satz;  // record that must be in the file when the controller sees the acknowledgement
};

using fx::test::FileSizeLimit;

}  // namespace

TEST(RecorderOnSimulator, EventsAreAcknowledgedOnlyAfterTheyAreInTheBatchFile) {
    fxsim::SimulatorConfig config;
    config.furnaces = 1;
    config.base = fxsim::uniqueLoopbackBase();
    config.portOffset = fxsim::usablePortOffset();
    config.dynamics = false;
    fxsim::Simulator sim(config);
    QString error;
    ASSERT_TRUE(sim.start(&error)) << error.toStdString();
    auto& steuerung = sim.controller(0);

    fx::test::Antwort_Fixture fx_("recorder_sim");
    auto& g = fx_.g;
    g.Status_Wort[0] = B;
    g.Ofen_Art[1] = 0;  // fixed layout: a code 200 + m starts batch m
    g.Log_Schreiben[0] = true;
    g.Ofen_Serie[0] = "1206-042-XYZ";
    g.Pfad[1] = (fx_.ordner / "log").string();
    const quint32 a = sim.addressOf(0).toIPv4Address();
    g.IP_Adresse[0] = {static_cast<std::uint8_t>(a >> 24), static_cast<std::uint8_t>(a >> 16),
                       static_cast<std::uint8_t>(a >> 8), static_cast<std::uint8_t>(a)};
    g.Ofen_Aktiv_Option[0] = true;
    fx::Chargen_Aufzeichnung recorder(g, fx_.uhr);
    fx::Recorder_Anbindung anbindung(recorder, fx_.d);
    fx_.auswertung.set_recorder(&anbindung);

    const fx::DateTime start{2026, 3, 5, 9, 0, 0};
    const fs::path datei = fs::path(g.Pfad[1]) / "2026" / fx::Chargen_Dateiname("1206-042-XYZ", 3, start);
    std::deque<Ereignis> offen = {
        {203, start, 0, 0},
        {17, {2026, 3, 5, 9, 0, 2}, 101, 40},
        {17, {2026, 3, 5, 9, 0, 4}, 102, 41},
        {17, {2026, 3, 5, 9, 0, 6}, 103, 42},
    };
    auto posten = [&] {
        const Ereignis& e = offen.front();
        steuerung.setWord(B + 1, fx::Paketwort_Datum(e.zeit));
        steuerung.setWord(B + 2, fx::Paketwort_Zeit(e.zeit));
        steuerung.setWord(B + 5, e.wert);
        steuerung.setWord(B, e.code);
    };
    std::vector<std::string> befunde;
    bool begrenzt = false;
    std::unique_ptr<FileSizeLimit> limit;
    steuerung.store().addWriteListener([&](int first, int count) {
        if (first > B || first + count <= B || steuerung.word(B) != 0 || offen.empty()) return;
        // The controller sees the acknowledgement: the event must be in the file now.
        const Ereignis e = offen.front();
        if (e.satz > 0) {
            fx::Cxd_Inhalt inhalt;
            if (!fx::Cxd_Lesen(datei, inhalt) || inhalt.saetze.size() < e.satz ||
                inhalt.saetze[e.satz - 1].v[fx::Chargen_Satz::V12] != e.wert)
                befunde.push_back("acknowledged before record " + std::to_string(e.satz) + " was written");
        }
        offen.pop_front();
        if (offen.size() == 1 && !begrenzt) {
            // The disk is full for the next event: it must stay in the mailbox, unacknowledged.
            begrenzt = true;
            limit = std::make_unique<FileSizeLimit>(41 * 22);
        }
        if (!offen.empty()) posten();
    });
    posten();

    fx::platform::LinkRunner runner(g, fx_.d, &fx_.auswertung);
    fx::Port_Plan plan;
    plan.versatz = config.portOffset;
    runner.set_port_plan(plan);
    runner.einrichten();
    runner.start(20);

    // The third sample cannot be written: it is read again and again but never acknowledged.
    ASSERT_TRUE(fxtest::eventually([&] { return offen.size() == 1 && !recorder.letzter_fehler(0).empty(); },
                                   "the third sample read and its record failed"));
    // The failure shows in the furnace's status panel (the marker of a failed reply processing) and once in
    // the error list, however often the event is retried.
    EXPECT_TRUE(fxtest::eventually([&] { return runner.scheduler().panel(0).find(" Fehler 80") != std::string::npos; },
                                   "the panel shows the failed reply processing"))
        << runner.scheduler().panel(0);
    // Retried: the link reads the mailbox three times more (it sends a read only once the last one was
    // answered, so the replies of the first two have been processed).
    const std::size_t bisher = steuerung.requests().size();
    const auto postfach_gelesen = [&] {
        int n = 0;
        const auto& r = steuerung.requests();
        for (std::size_t k = bisher; k < r.size(); ++k)
            n += !r[k].info.write && r[k].info.first <= B && B < r[k].info.first + r[k].info.count;
        return n;
    };
    ASSERT_TRUE(fxtest::eventually([&] { return postfach_gelesen() >= 3; }, "three more reads of the mailbox"));
    EXPECT_EQ(offen.size(), 1u);
    EXPECT_EQ(steuerung.word(B), 17);
    ASSERT_EQ(g.Fehlerliste.size(), 1u);
    EXPECT_NE(g.Fehlerliste[0].find("Ofen 1: batch file not written"), std::string::npos) << g.Fehlerliste[0];
    limit.reset();
    EXPECT_TRUE(fxtest::eventually([&] { return offen.empty(); }, "the retried sample recorded and acknowledged"));
    runner.stop();

    EXPECT_TRUE(befunde.empty()) << befunde.front();
    fx::Cxd_Inhalt inhalt;
    ASSERT_TRUE(fx::Cxd_Lesen(datei, inhalt));
    ASSERT_EQ(inhalt.saetze.size(), 42u) << "each event once, the retried one too";
    EXPECT_TRUE(inhalt.kopf.vorhanden);
    for (int r = 40; r <= 42; ++r) EXPECT_EQ(inhalt.saetze[r - 1].v[fx::Chargen_Satz::V12], 101 + (r - 40)) << r;
}
