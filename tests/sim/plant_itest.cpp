// The plant furnace-sim runs: a line controller keeps the station table it describes its line with, and
// every controller, the line controller too, answers the jobs of the message text upload; a line controller
// answers job 122 with its station table as its channel table, as the program compares it.
#include "furnace-sim/plant.h"

#include <gtest/gtest.h>

#include <vector>

namespace fxsim {
namespace {

constexpr int kTabelle = 50;  // the line's station table: 11 pairs of code and address words
constexpr int kTabellenWorte = 22;

TEST(Plant, TheLineControllerKeepsItsStationTableAndAnswersTheUploadWithIt) {
    SimulatorConfig config;
    config.furnaces = 2;
    config.dynamics = false;
    Simulator sim(config);
    sim.makeLineController(1);
    Plant anlage(sim);
    WordStore& ofen = sim.controller(0).store();
    WordStore& linie = sim.controller(1).store();
    const std::vector<std::int16_t> tabelle = linie.words(kTabelle, kTabellenWorte);

    // A quarter of an hour of dynamics: the furnace's program runs (its remaining time moves), the line's
    // words of the same numbers are left alone.
    const std::int16_t restzeit = ofen.word(57);
    for (int i = 0; i < 90; ++i) {
        for (int k = 0; k < 2; ++k) sim.controller(k).model().advance(10.0);
        sim.line(1)->advance(10.0);
    }
    EXPECT_NE(ofen.word(57), restzeit);
    EXPECT_EQ(linie.words(kTabelle, kTabellenWorte), tabelle);

    // The upload's jobs as the program writes them: 122, then the text blocks 121 .. 110 (48 messages).
    struct Fall {
        int regler;
        std::vector<std::int16_t> kanaele;  // words 348..369 after the answer to 122
        const char* meldung1;
    };
    std::vector<std::int16_t> beispiel;
    for (const auto& [code, adresse] : ControllerTexts::sample("").channels) {
        beispiel.push_back(code);
        beispiel.push_back(adresse);
    }
    const Fall faelle[] = {{0, beispiel, "Meldung 1 Ofen 1"}, {1, tabelle, "Meldung 1 Linie 2"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.regler);
        WordStore& s = sim.controller(f.regler).store();
        std::vector<int> jobs = {122};
        s.writeFromPeer(388, {122});
        EXPECT_EQ(s.word(388), 1122);
        EXPECT_EQ(s.words(348, kTabellenWorte), f.kanaele);
        for (int job = 121; job >= 110; --job) {
            s.writeFromPeer(388, {static_cast<std::int16_t>(job)});
            EXPECT_EQ(s.word(388), job + 1000);
            jobs.push_back(job);
        }
        // The block of job 110: messages 1..4, named after their controller.
        EXPECT_EQ(s.text(300, 11).rfind(f.meldung1, 0), 0u) << s.text(300, 11);
        EXPECT_EQ(anlage.jobs(f.regler).answered(), jobs);
    }
    EXPECT_EQ(anlage.recording(0), nullptr);
}

}  // namespace
}  // namespace fxsim
