// The six program memories of a simulated controller and its answers to the memory jobs of its job word
// (388, or 1088 on the large program area, which the layout word 29 announces with bits 15 and 12):
//   k (1..6)      store: the PC has written a program into the memory area (300..399, or 990..996 and
//                 1000..1099) with k in the job word; the controller keeps it as memory k and answers 1000 + k
//   100 + k       show: the controller copies memory k into the memory area and answers 1100 + k
// On the large area the name characters 17..30 lie in 990..996. The job word itself lies inside the memory
// area and is neither stored nor overwritten. Other job codes are left alone. Attach it to a controller's
// word store beside its process model; tests replace memories at any time.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "furnace-sim/word_store.h"

namespace fxsim {

struct StoredStep {
    int command = 0;   // 0 end, 1 ramp, 2 hold, 3 manual, 4 jump, 5 cycle
    int setPoint = 0;  // degC
    int value = 0;     // gradient 0.1 K/h, hold 0.1 h or repetitions
    int low = 0;       // maximum output %, manual output % or cycle target step
    int air = 0;       // supply-air byte as the controller stores it
    int analog = 0;    // 0..1000
    int outputs = 0;   // bits 0..3
};

struct StoredProgram {
    std::array<std::int16_t, 100> area{};    // the words as they appear from base + 100 on
    std::array<std::int16_t, 7> nameTail{};  // base + 90 .. 96: name characters 17..30

    static StoredProgram make(const std::vector<StoredStep>& steps, const std::string& name);
    // A distinct program for memory k: a ramp to 400 + 100 k degC, a hold of k hours, a ramp down; named
    // "Speicher k" with a long name of 30 characters.
    static StoredProgram sample(int k);
};

class ProgramMemories {
public:
    explicit ProgramMemories(WordStore& store);

    void setMemory(int k, const StoredProgram& program);  // k = 1..6
    const StoredProgram& memory(int k) const { return memories_.at(static_cast<std::size_t>(k - 1)); }
    // Jobs answered so far (job codes), in order.
    const std::vector<int>& answered() const { return answered_; }
    // While off, jobs are taken into the job word but neither carried out nor answered (a controller that
    // is busy).
    void setAnswering(bool on) { answering_ = on; }

    static bool largeArea(const WordStore& store);

private:
    void onWrite(int first, int count);
    void store(int k, bool large, int job);
    void show(int k, bool large, int job);

    WordStore& store_;
    std::array<StoredProgram, 6> memories_;
    std::vector<int> answered_;
    bool answering_ = true;
};

}  // namespace fxsim
