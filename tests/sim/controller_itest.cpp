// The simulated controller's own behaviour: identity, clock, commands and moving values.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>

#include "sim/sim_fixture.h"

using namespace fxtest;
using fxsim::Identity;

namespace {

class SimController : public SimFixture {};

std::time_t unpack(std::int16_t dateWord, std::int16_t timeWord) {
    const auto d = static_cast<std::uint16_t>(dateWord), t = static_cast<std::uint16_t>(timeWord);
    std::tm tm{};
    tm.tm_mday = d >> 11;
    tm.tm_mon = ((d >> 7) & 15) - 1;
    tm.tm_year = (d & 0x7F) + 100;
    tm.tm_hour = t >> 11;
    tm.tm_min = (t >> 5) & 63;
    tm.tm_sec = 2 * (t & 31);
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

std::time_t now() { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); }

TEST_F(SimController, FillsAPlausibleWordMapPerController) {
    for (int i = 0; i < 2; ++i) {
        const auto& store = controller(i).store();
        EXPECT_EQ(store.text(200, 8), "Kammerofen " + std::to_string(i + 1) + "    ") << "name, blank padded";
        EXPECT_EQ(store.text(208, 6).size(), 12u);
        EXPECT_EQ(store.text(208, 6)[4], '-');
        EXPECT_EQ(store.word(29), 0) << "fixed layout";
        EXPECT_EQ(store.word(214), 0x0300);
        EXPECT_GT(store.word(216), store.word(217));
        EXPECT_EQ(static_cast<std::uint16_t>(store.word(699)) >> 8, 0xAB) << "reaction block valid";
        EXPECT_EQ(store.word(37), 1) << "program running";
        EXPECT_NEAR(static_cast<double>(unpack(store.word(80), store.word(81))), static_cast<double>(now()), 3.0);
    }
    EXPECT_NE(controller(0).word(7), controller(1).word(7)) << "batch numbers differ";
}

TEST_F(SimController, IdentityChangesAtRunTimeShowInTheNextRead) {
    auto client = modbusClient();
    Identity id = controller().identity();
    id.name = "AB";
    id.serial = "2612-001-400";
    id.layoutWord = static_cast<std::int16_t>(0x9190);
    id.optionWord = 0x0F00;
    controller().setIdentity(id);
    const QByteArray reply = client->exchange(modbusRead(200, 16), 41);
    ASSERT_EQ(reply.size(), 41);
    // Two characters per word, the first in the low byte, blanks after the text.
    EXPECT_EQ(reply.mid(9, 4), bytes({'B', 'A', ' ', ' '}));
    EXPECT_EQ(reply.mid(9 + 16, 4), bytes({'6', '2', '2', '1'}));
    EXPECT_EQ(reply.mid(9 + 28, 2), bytes({0x0F, 0x00}));
    EXPECT_EQ(client->exchange(modbusRead(29, 1), 11).mid(9), bytes({0x91, 0x90}));
}

struct CommandCase {
    int command;
    int operation;  // word 37 afterwards
    bool messagesCleared;
};

TEST_F(SimController, CommandWordActsAndIsConsumed) {
    auto client = modbusClient();
    // Halt, continue, acknowledge, then halt and the same command again, which aborts the halted program.
    for (const CommandCase& c : {CommandCase{1, 2, false}, CommandCase{2, 1, false}, CommandCase{4, 1, true},
                                 CommandCase{1, 2, false}, CommandCase{1, 0, false}}) {
        const int vorher = controller().writeCount(30, static_cast<std::int16_t>(c.command));
        controller().store().setWords(87, {5, 6, 7});
        client->exchange(modbusWrite(30, {c.command}), 12);
        EXPECT_EQ(controller().word(37), c.operation) << "command " << c.command;
        EXPECT_EQ(controller().word(87) == 0 && controller().word(89) == 0, c.messagesCleared)
            << "command " << c.command;
        EXPECT_EQ(controller().word(30), 0);
        EXPECT_EQ(controller().writeCount(30, static_cast<std::int16_t>(c.command)), vorher + 1);
    }
    EXPECT_EQ(controller().writeCount(30, 1), 3);
    EXPECT_EQ(controller().writeCount(30, 2), 1);
}

TEST_F(SimController, ClockCorrectionMovesTheClockOneUnitAndClearsTheRequest) {
    auto client = modbusClient();
    client->exchange(modbusWrite(58, {256}), 12);  // controller ahead by minutes: back one minute
    EXPECT_EQ(controller().model().clockOffset(), -60);
    EXPECT_EQ(controller().word(58), 0);
    EXPECT_NEAR(static_cast<double>(unpack(controller().word(80), controller().word(81))),
                static_cast<double>(now() - 60), 3.0);

    client->exchange(modbusWrite(58, {2}), 12);  // behind by years: one year forward
    const std::int64_t offset = controller().model().clockOffset() + 60;
    EXPECT_TRUE(offset == 365 * 86400 || offset == 366 * 86400) << offset;
    EXPECT_EQ(controller().writeCount(58), 2);
}

// The running program reads as a fixed-layout controller holds it: step set values in whole degrees within
// the furnace's limit, ramp gradients in 0.1 K/h, the remaining time of the step in 0.01 h counting down in
// real time, and a batch number whose start code (200 + number) fits a word.
TEST_F(SimController, ProgramWordsReadAsAFixedLayoutControllerHoldsThem) {
    auto& c = controller(1);
    EXPECT_EQ(c.word(41), 1);
    EXPECT_EQ(c.word(42), 1) << "a ramp";
    const int target = c.word(120), gradient = c.word(140);
    EXPECT_GT(target * 10, c.word(43)) << "the first ramp heats";
    EXPECT_LE(target * 10, c.identity().maxTemperature) << "whole degrees within the limit";
    EXPECT_GT(gradient, 0);
    EXPECT_LE(gradient, c.identity().maxGradient);
    // Hundredths of an hour of what is left of the ramp.
    const auto remaining = [&] { return std::lround((target * 10 - c.word(43)) / (gradient / 3600.0) / 36.0); };
    EXPECT_NEAR(c.word(57), remaining(), 1);
    const int before = c.word(57);
    c.model().advance(360);  // a tenth of an hour
    EXPECT_NEAR(c.word(57), before - 10, 1) << "the remaining time counts down";
    EXPECT_NEAR(c.word(57), remaining(), 1);

    const int batch = static_cast<std::uint16_t>(c.word(7)) | static_cast<std::uint16_t>(c.word(8)) << 16;
    EXPECT_GT(batch, 0);
    EXPECT_LE(200 + batch, 32767);
    EXPECT_EQ(c.word(67), c.word(7));
    EXPECT_EQ(c.word(68), c.word(8));
}

TEST_F(SimController, ValuesMoveWhileTheProgramRuns) {
    auto& model = controller(1).model();
    const int setPoint = controller(1).word(43), actual = controller(1).word(44);
    model.advance(10);
    EXPECT_GT(controller(1).word(43), setPoint) << "the first step ramps up";
    EXPECT_GT(controller(1).word(44), actual) << "the actual value follows";
    EXPECT_GT(controller(1).word(45), 0) << "output while heating";

    controller(1).setWord(37, 2);  // halted: the set point holds
    const int held = controller(1).word(43);
    model.advance(10);
    EXPECT_EQ(controller(1).word(43), held);

    // The simulator drives the model itself when its dynamics run.
    sim->setDynamics(true);
    controller(0).setWord(81, 0);
    EXPECT_TRUE(eventually([&] { return controller(0).word(81) != 0; }, "the clock runs"));
}

}  // namespace
