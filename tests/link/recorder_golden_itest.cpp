// Whole batches recorded through the real link: a simulated controller posts a scripted sequence of
// mailbox events with fixed time stamps, the link polls it, the reply processing hands each event to the
// batch recorder and acknowledges it. The batch files must equal the stored ones byte for byte, and every
// event must be acknowledged exactly once. Set FX_UPDATE_GOLDEN=1 to write the stored files anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "furnace-sim/mailbox.h"
#include "furnace-sim/simulator.h"
#include "formats/batch_file.h"
#include "link/batch_recorder.h"
#include "link/reply_anbindung.h"
#include "link/reply_fakes.h"
#include "link/link_runner_qt.h"
#include "support/net_test_util.h"
#include "support/weitere_anfragen.h"

namespace fs = std::filesystem;
using fxsim::MailboxEvent;
using fxsim::Stamp;

namespace {

std::map<std::string, std::string> filesUnder(const fs::path& folder) {
    std::map<std::string, std::string> out;
    if (!fs::exists(folder)) return out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file() || e.path().extension() != ".CXD") continue;
        std::ifstream in(e.path(), std::ios::binary);
        out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

struct Recorded {
    std::map<std::string, std::string> files;    // name -> content
    std::map<std::string, fx::Cxd_Inhalt> read;  // name -> as the batch-file library reads it
    std::vector<MailboxEvent> posted;
    std::vector<int> acknowledgements;  // per posted event
    int stray = 0;
    bool drained = false;
};

// Runs the script against one furnace whose kind word (Ofen_Art) is `art` and returns what was recorded. The
// mailbox lies where the program puts it for that kind on Modbus/TCP: word 90 for a fixed layout, 400 for
// a channel-configured controller.
Recorded record(const std::string& name, int art, const std::vector<MailboxEvent>& script) {
    const int B = art < 0 ? 400 : 90;
    fxsim::SimulatorConfig config;
    config.furnaces = 1;
    config.base = fxsim::uniqueLoopbackBase();
    config.portOffset = fxsim::usablePortOffset();
    config.dynamics = false;
    fxsim::Simulator sim(config);
    QString error;
    EXPECT_TRUE(sim.start(&error)) << error.toStdString();
    auto& steuerung = sim.controller(0);
    fxsim::Mailbox box(steuerung.store(), B, art < 0 ? fxsim::Mailbox::kWords : fxsim::Mailbox::kFixedLayoutWords);

    fx::test::Antwort_Fixture fx_(name);
    // The PC clock runs well after the events, so the link reads the mailbox with priority.
    fx_.uhr.zeit = {2026, 3, 5, 23, 0, 0};
    auto& g = fx_.g;
    g.Status_Wort[0] = B;
    g.Ofen_Art[1] = static_cast<std::int16_t>(art);
    g.Log_Schreiben[0] = true;
    g.Ofen_Serie[0] = "1206-042-XYZ";
    g.Ofen_Name[0] = "Schachtofen 7";
    g.Pfad[1] = (fx_.ordner / "log").string();
    const quint32 a = sim.addressOf(0).toIPv4Address();
    g.IP_Adresse[0] = {static_cast<std::uint8_t>(a >> 24), static_cast<std::uint8_t>(a >> 16),
                       static_cast<std::uint8_t>(a >> 8), static_cast<std::uint8_t>(a)};
    g.Ofen_Aktiv_Option[0] = true;
    fx::Chargen_Aufzeichnung recorder(g, fx_.uhr);
    fx::Recorder_Anbindung anbindung(recorder, fx_.d);
    fx_.auswertung.set_recorder(&anbindung);

    box.enqueue(script);
    fx::platform::LinkRunner runner(g, fx_.d, &fx_.auswertung);
    fx::Port_Plan plan;
    plan.versatz = config.portOffset;
    runner.set_port_plan(plan);
    runner.einrichten();
    runner.start(20);

    Recorded out;
    out.drained = fxtest::waitUntil([&] { return box.drained(); });
    // A late second acknowledgement would show now: the link has visited the furnace three times more, so
    // a reply that came after the last acknowledgement has been processed and what it queued has been sent.
    EXPECT_TRUE(fxtest::weitere_anfragen(steuerung, 3));
    runner.stop();
    out.files = filesUnder(fs::path(g.Pfad[1]));
    for (const auto& e : fs::recursive_directory_iterator(fs::path(g.Pfad[1]))) {
        if (e.path().extension() != ".CXD") continue;
        std::string fehler;
        EXPECT_TRUE(fx::Cxd_Lesen(e.path(), out.read[e.path().filename().string()], &fehler)) << fehler;
    }
    out.posted = box.posted();
    for (std::size_t i = 0; i < out.posted.size(); ++i) out.acknowledgements.push_back(box.acknowledgements(int(i)));
    out.stray = box.strayAcknowledgements();
    return out;
}

void expectEachEventAcknowledgedOnce(const Recorded& r, std::size_t events) {
    EXPECT_TRUE(r.drained) << "the program stopped taking events";
    ASSERT_EQ(r.posted.size(), events);
    for (std::size_t i = 0; i < r.posted.size(); ++i)
        EXPECT_EQ(r.acknowledgements[i], 1) << "event " << i << " (" << r.posted[i].label << ")";
    EXPECT_EQ(r.stray, 0);
}

void expectGolden(const Recorded& r, const std::string& set) {
    const fs::path dir = fs::path(FX_TEST_DATA) / "fixtures" / "link" / set;
    if (std::getenv("FX_UPDATE_GOLDEN")) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const auto& [name, content] : r.files) std::ofstream(dir / name, std::ios::binary) << content;
    }
    const auto golden = filesUnder(dir);
    ASSERT_FALSE(golden.empty()) << "no stored files in " << dir;
    std::vector<std::string> names, goldenNames;
    for (const auto& [n, c] : r.files) names.push_back(n);
    for (const auto& [n, c] : golden) goldenNames.push_back(n);
    ASSERT_EQ(names, goldenNames);
    for (const auto& [n, content] : golden) {
        const std::string& got = r.files.at(n);
        ASSERT_EQ(got.size(), content.size()) << n;
        for (std::size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i], content[i]) << n << ": first difference in record " << i / 22 + 1 << ", byte " << i % 22;
    }
}

fx::Cxd_Inhalt readBack(const Recorded& r, const std::string& name) {
    const auto it = r.read.find(name);
    EXPECT_NE(it, r.read.end()) << name;
    return it == r.read.end() ? fx::Cxd_Inhalt{} : it->second;
}

std::vector<std::int16_t> codes(const fx::Cxd_Inhalt& inhalt, std::size_t from) {
    std::vector<std::int16_t> out;
    for (std::size_t r = from; r <= inhalt.saetze.size(); ++r) out.push_back(inhalt.saetze[r - 1].code);
    return out;
}

TEST(RecorderGolden, FixedLayoutBatch) {
    const std::vector<MailboxEvent> script = {
        MailboxEvent::batchStart(3, {2026, 3, 5, 9, 0, 0}),
        MailboxEvent::sample(17, {2026, 3, 5, 9, 0, 30}, {205, 215, 1, 2, 3, 4, 5}),
        MailboxEvent::sample(17, {2026, 3, 5, 9, 1, 0}, {4005, 4015, 25, -35, 300, 301, 302}),
        MailboxEvent::unstamped(17, {9999, 9999}),  // acknowledged, not recorded
        MailboxEvent::sample(18, {2026, 3, 5, 9, 2, 0}, {8005, 7995, 100, 0, 0, 0, 9}),
        MailboxEvent::batchStart(3, {2026, 3, 5, 9, 2, 30}),  // the same batch again goes on in its file
        MailboxEvent::sample(17, {2026, 3, 5, 9, 3, 0}, {-15, -25, 7}),
        MailboxEvent::batchStart(4, {2026, 3, 5, 11, 0, 0}),  // the next batch gets its own file
        MailboxEvent::sample(17, {2026, 3, 5, 11, 0, 10}, {6000, 6010, 42}),
    };
    const Recorded r = record("golden_fixed", 0, script);
    expectEachEventAcknowledgedOnce(r, script.size());
    ASSERT_EQ(r.files.size(), 2u);
    const auto batch3 = readBack(r, "D1206042XYZ000003050326.CXD");
    EXPECT_TRUE(batch3.kopf.vorhanden);
    EXPECT_EQ(codes(batch3, 40), (std::vector<std::int16_t>{17, 17, 18, 17}));
    EXPECT_EQ(codes(readBack(r, "D1206042XYZ000004050326.CXD"), 40), (std::vector<std::int16_t>{17}));
    expectGolden(r, "recorder_golden_fixed");
}

TEST(RecorderGolden, ChannelConfiguredBatch) {
    const std::vector<MailboxEvent> script = {
        MailboxEvent::group(154, 57, 2, {2026, 3, 5, 10, 0, 0}, 1),  // no batch yet: 57 starts at once
        MailboxEvent::sample(17, {2026, 3, 5, 10, 0, 10}, {8000, 7990, 1, 2, 3}),
        MailboxEvent::compactGroup(57, 2, {2026, 3, 5, 10, 1, 0}, 2),
        MailboxEvent::group(160, 57, 2, {2026, 3, 5, 10, 2, 0}, 3),
        MailboxEvent::unstamped(17, {1, 2}),
        MailboxEvent::identification({2026, 3, 5, 10, 3, 0}, "Los 4711 Welle"),
        MailboxEvent::information({2026, 3, 5, 10, 4, 0}, "Einsatzhaerten 0.8mm"),
        MailboxEvent::sample(18, {2026, 3, 5, 10, 5, 0}, {8010, 8000}),
        MailboxEvent::information({2026, 3, 5, 10, 5, 30}, "Einsatzhaerten 1.0mm"),  // rewrites its records
        MailboxEvent::group(154, 58, 1, {2026, 3, 5, 10, 6, 0}, 4),                  // 58 seen once: refused
        MailboxEvent::sample(17, {2026, 3, 5, 10, 7, 0}, {7000, 6990}),
        MailboxEvent::group(154, 58, 1, {2026, 3, 5, 10, 8, 0}, 5),  // seen twice, 8 minutes on: batch 58
        MailboxEvent::sample(17, {2026, 3, 5, 10, 8, 30}, {500, 490}),
    };
    const Recorded r = record("golden_channel", -1, script);
    expectEachEventAcknowledgedOnce(r, script.size());
    ASSERT_EQ(r.files.size(), 2u);
    const auto batch57 = readBack(r, "D1206042XYZ000057050326.CXD");
    EXPECT_TRUE(batch57.kopf.vorhanden);
    EXPECT_EQ(codes(batch57, 40), (std::vector<std::int16_t>{154, 155, 156, 157, 17, 154, 155, 156, 157, 160, 161, 162,
                                                             163, 159, 9001, 9002, 18, 17}));
    EXPECT_EQ(fx::Info_Text_Aus(batch57.saetze).substr(0, 20), "Einsatzhaerten 1.0mm");
    EXPECT_EQ(codes(readBack(r, "D1206042XYZ000058050326.CXD"), 40),
              (std::vector<std::int16_t>{154, 155, 156, 157, 17}));
    expectGolden(r, "recorder_golden_channel");
}

}  // namespace
