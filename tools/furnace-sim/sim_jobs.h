// The text jobs of a simulated controller: the PC writes a job code into the job word (388) and the
// controller puts what was asked into the text window 300..379 and answers with code + 1000.
//   122        track names at 300/308/316/324 (8 characters), set-point names at 332/340 (16 characters),
//              channel code and address words at 348 + 2k / 349 + 2k (k = 0..10): a controller whose layout
//              word announces a channel table of its own (bit 15, the table's first word in bits 0..11)
//              answers with that table as it holds it (a line controller: its station table at 50); a
//              fixed-layout controller with the channels of its texts
//   110 + k    message texts 4k + 1 .. 4k + 4, 22 characters each at 300, 320, 340, 360
// Other codes are left alone (program transfers are not simulated here). Attach it to a controller's
// word store beside its process model; tests change the texts at any time.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "furnace-sim/word_store.h"

namespace fxsim {

struct ControllerTexts {
    std::array<std::string, 48> messages;
    std::array<std::string, 4> tracks;
    std::array<std::string, 2> setPoints;
    // Code word and address word; answered by a controller without a channel table of its own.
    std::array<std::pair<std::int16_t, std::int16_t>, 11> channels{};

    // Texts "Meldung N <tag>", tracks "Spur N", set points "Sollwert N" and a small channel table.
    static ControllerTexts sample(const std::string& tag);
};

class JobResponder {
public:
    static constexpr int kJobWord = 388;

    explicit JobResponder(WordStore& store, ControllerTexts texts = ControllerTexts::sample("A"));

    void setTexts(const ControllerTexts& texts) { texts_ = texts; }
    const ControllerTexts& texts() const { return texts_; }
    // Jobs answered so far, in order.
    const std::vector<int>& answered() const { return answered_; }

private:
    void onWrite(int first, int count);
    void answer(int job);

    WordStore& store_;
    ControllerTexts texts_;
    std::vector<int> answered_;
};

}  // namespace fxsim
