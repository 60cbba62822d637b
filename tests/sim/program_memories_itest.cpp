// The simulated controller's program memories as a peer sees them over Modbus/TCP: a request 100 + k in
// the job word brings memory k into the memory area (small or large program area, the long name's tail at
// 990..996) and the answer 1100 + k; other job codes and a controller told not to answer leave the area.
#include "furnace-sim/program_memories.h"
#include "sim/sim_fixture.h"

using namespace fxtest;

namespace {

class MemoriesOnWire : public SimFixture {
protected:
    std::vector<std::int16_t> lesen(int erstes, int anzahl) {
        auto client = modbusClient();
        return wordsIn(client->exchange(modbusRead(erstes, anzahl), 9 + 2 * anzahl), 9);
    }
    void schreiben(int wort, std::int16_t wert) {
        auto client = modbusClient();
        EXPECT_EQ(client->exchange(modbusWrite(wort, {wert}), 12).size(), 12);
    }
};

TEST_F(MemoriesOnWire, RequestsBringTheMemoryAndTheAnswerOnBothAreas) {
    auto& store = controller(0).store();
    fxsim::ProgramMemories speicher(store);
    speicher.setMemory(2, fxsim::StoredProgram::make({{1, 950, 1200, 70, 10, 1000, 9}}, "Zwei"));

    schreiben(388, 50);  // another job: left alone
    EXPECT_EQ(lesen(388, 1)[0], 50);
    schreiben(388, 102);
    const auto area = lesen(300, 100);
    EXPECT_EQ(area[0], static_cast<std::int16_t>(1 | (1000 << 4)));
    EXPECT_EQ(area[20], 950);
    EXPECT_EQ(area[60], static_cast<std::int16_t>(70 | (10 << 8)));
    EXPECT_EQ(area[90], 9);
    EXPECT_EQ(area[88], 1102) << "the job word carries the answer";
    EXPECT_EQ(store.text(380, 8), "Zwei            ");

    speicher.setAnswering(false);
    schreiben(388, 105);
    EXPECT_EQ(lesen(388, 1)[0], 105);
    EXPECT_EQ(speicher.answered(), std::vector<int>{102});

    // Large program area: job word 1088, area from 1000, name characters 17..30 at 990..996.
    speicher.setAnswering(true);
    store.setWord(29, static_cast<std::int16_t>(0x9000 | 500));
    schreiben(1088, 106);
    EXPECT_EQ(lesen(1088, 1)[0], 1106);
    EXPECT_EQ(lesen(1020, 1)[0], 1000);
    EXPECT_EQ(store.text(1080, 8) + store.text(990, 7), "Speicher 6 lang GGGGGGGGGGGGG ");
}

}  // namespace
