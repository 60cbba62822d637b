// The simulated line controller: its table and places as the plant picture reads them, and a carriage
// that visits every station in turn while the lifts go down and up and the loads move along the line.
#include "furnace-sim/line_model.h"

#include <gtest/gtest.h>

#include <set>

#include "furnace-sim/simulator.h"

namespace fxsim {
namespace {

std::int32_t lang(const WordStore& s, int w) {
    return static_cast<std::int32_t>(static_cast<std::uint16_t>(s.word(w)) |
                                     (static_cast<std::uint32_t>(static_cast<std::uint16_t>(s.word(w + 1))) << 16));
}

TEST(LineModel, DescribesItsLineAndVisitsEveryStationWithLiftsAndLoads) {
    SimulatorConfig config;
    config.furnaces = 2;
    config.dynamics = false;
    Simulator sim(config);
    LineModel& line = sim.makeLineController(1);
    const WordStore& s = sim.controller(1).store();
    EXPECT_EQ(sim.line(0), nullptr);
    EXPECT_EQ(sim.line(1), &line);
    EXPECT_EQ(s.word(29), LineModel::kLayoutWord);
    EXPECT_EQ((static_cast<std::uint16_t>(s.word(50)) >> 8) & 0xF, 11);  // the carriage entry
    EXPECT_EQ((static_cast<std::uint16_t>(s.word(60)) >> 8) & 0xF, 15);  // entry 5: unloading station
    for (int p = 1; p <= LineModel::kStations; ++p) {
        EXPECT_EQ(lang(s, 98 + 2 * LineModel::slotOf(p)), LineModel::place(p));
        EXPECT_EQ(lang(s, 118 + 4 * LineModel::slotOf(p)), LineModel::kLiftLower);
    }
    EXPECT_EQ(lang(s, 10), LineModel::place(1));
    EXPECT_EQ(s.word(248) & 1, 1);  // stopped at the loading station

    // One round in steps of 0.1 s: the carriage stops at each station, each lift reaches its lower end,
    // the carriage never leaves the track, and loads get carried.
    std::set<int> gestoppt, unten;
    std::set<int> ladungen;
    std::int32_t vorher = lang(s, 10);
    bool bewegt = false;
    for (int i = 0; i < 600; ++i) {
        line.advance(0.1);
        const std::int32_t wagen = lang(s, 10);
        EXPECT_GE(wagen, LineModel::place(1));
        EXPECT_LE(wagen, LineModel::place(LineModel::kStations));
        bewegt = bewegt || wagen != vorher;
        vorher = wagen;
        for (int p = 1; p <= LineModel::kStations; ++p) {
            const int j = LineModel::slotOf(p);
            if (s.word(248) >> (j - 1) & 1) gestoppt.insert(p);
            if (s.word(259) >> (2 * j + 1) & 1) {
                unten.insert(p);
                EXPECT_EQ(lang(s, 10 + 2 * j), LineModel::kLiftLower);
            }
        }
        ladungen.insert(s.word(170));
    }
    EXPECT_TRUE(bewegt);
    EXPECT_EQ(gestoppt.size(), 5U);
    EXPECT_EQ(unten.size(), 5U);
    EXPECT_GE(ladungen.size(), 2U);  // the carriage carried something and was empty at times

    line.holdCarriage(4321);
    line.advance(1);
    EXPECT_EQ(lang(s, 10), 4321);
}

}  // namespace
}  // namespace fxsim
