// The simulated controller's program memories as a peer sees them over Modbus/TCP and telegrams: a request
// 100 + k in the job word brings memory k into the memory area (small or large program area, the long
// name's tail at 990..996) and the answer 1100 + k; a store job k with a program written into the area keeps
// it as memory k and answers 1000 + k; other job codes and a controller told not to answer leave the area.
#include "furnace-sim/program_memories.h"
#include "sim/sim_fixture.h"

using namespace fxtest;

namespace {

class MemoriesOnWire : public SimFixture {
protected:
    int furnaces() const override { return 4; }
    int regler = 0;  // the controller the helpers talk to

    std::vector<std::int16_t> lesen(int erstes, int anzahl) {
        auto client = modbusClient(regler);
        return wordsIn(client->exchange(modbusRead(erstes, anzahl), 9 + 2 * anzahl), 9);
    }
    void schreiben(int wort, std::int16_t wert) {
        auto client = modbusClient(regler);
        EXPECT_EQ(client->exchange(modbusWrite(wort, {wert}), 12).size(), 12);
    }
    // A block written in one request, as the program transfer sends it.
    void block_schreiben(bool telegramm, int erstes, const std::vector<int>& worte) {
        if (telegramm) {
            auto client = telegramClient(regler);
            EXPECT_EQ(client->exchange(telegramWrite(erstes, worte), 10).size(), 10);
        } else {
            auto client = modbusClient(regler);
            EXPECT_EQ(client->exchange(modbusWrite(erstes, worte), 12).size(), 12);
        }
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

// A program stored into memory k comes back unchanged when memory k is shown, on both areas and both
// protocols; the job word is neither stored nor shown.
TEST_F(MemoriesOnWire, AStoredProgramIsAnsweredAndShownAgain) {
    struct Fall {
        const char* name;
        bool telegramm;
        bool gross;
        int k;
    };
    const Fall faelle[] = {{"small area, Modbus/TCP", false, false, 3},
                           {"small area, telegrams", true, false, 1},
                           {"large area, Modbus/TCP", false, true, 6},
                           {"large area, telegrams", true, true, 2}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A controller of its own per case: the memories listen to its words for as long as it lives.
        auto& store = controller(regler).store();
        store.setWord(29, static_cast<std::int16_t>(f.gross ? 0x9000 | 500 : 0));
        fxsim::ProgramMemories speicher(store);
        const int job = f.gross ? 1088 : 388;
        const int bereich = f.gross ? 1000 : 300;
        const fxsim::StoredProgram neu = fxsim::StoredProgram::make(
            {{1, 777, 1500, 60, 0, 0, 5}, {2, 0, 20, 60, 0, 0, 0}}, "Gespeichert lang 1234567890ABC");
        // The block as the program transfer builds it: the program words, the job word k among them.
        std::vector<int> worte;
        if (f.gross)
            for (std::int16_t w : neu.nameTail) worte.push_back(w);
        if (f.gross)
            for (int j = 7; j < 10; ++j) worte.push_back(0);
        for (int j = 0; j < 100; ++j) worte.push_back(j == 88 ? f.k : neu.area[static_cast<std::size_t>(j)]);
        block_schreiben(f.telegramm, f.gross ? 990 : 300, worte);
        EXPECT_EQ(lesen(job, 1)[0], 1000 + f.k);
        EXPECT_EQ(speicher.answered(), std::vector<int>{f.k});
        EXPECT_EQ(speicher.memory(f.k).area, neu.area);
        if (f.gross) {
            EXPECT_EQ(speicher.memory(f.k).nameTail, neu.nameTail);
        }

        // Another program in the area, then memory k shown: the stored program comes back.
        for (int j = 0; j < 100; ++j)
            if (bereich + j != job) store.setWord(bereich + j, 0);
        schreiben(job, static_cast<std::int16_t>(100 + f.k));
        EXPECT_EQ(lesen(job, 1)[0], 1100 + f.k);
        const auto area = lesen(bereich, 100);
        EXPECT_EQ(area[20], 777);
        EXPECT_EQ(area[40], 1500);
        EXPECT_EQ(store.text(bereich + 80, 8), "Gespeichert lang");
        if (f.gross) {
            EXPECT_EQ(store.text(990, 7), " 1234567890ABC");
        }

        // A controller that is busy takes the store job into its word and neither keeps nor answers it.
        speicher.setAnswering(false);
        worte[f.gross ? 10 + 88 : 88] = f.k == 1 ? 2 : 1;
        block_schreiben(f.telegramm, f.gross ? 990 : 300, worte);
        EXPECT_EQ(lesen(job, 1)[0], f.k == 1 ? 2 : 1);
        EXPECT_EQ(speicher.answered(), (std::vector<int>{f.k, 100 + f.k}));
        EXPECT_EQ(speicher.memory(f.k == 1 ? 2 : 1).area, fxsim::StoredProgram::sample(f.k == 1 ? 2 : 1).area);
        ++regler;
    }
}

}  // namespace
