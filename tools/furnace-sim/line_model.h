// A simulated line controller: a transport carriage that runs along a track between a loading station,
// three furnaces (ENT 1, ENT 2, SNT 3) and an unloading station, each with a lift. The carriage drives to
// each station in turn, stops, the station's lift goes down and up again, and the carriage swaps its load
// with the station's; the loading station gets a fresh load once it was taken, the unloading station
// clears what it was given. Words as a line controller writes them (L(w) = words w low half, w + 1 high):
//   29          layout word 0x8000 | 50: table start 50, no program control
//   50..71      station table: entry 0 the carriage, 1 loading (lift bit), 2..4 furnaces, 5 unloading
//   L(10)       carriage position, L(10 + 2j) lift value of slot j (1 loading, 2 unloading, 3..5 furnaces)
//   L(98 + 2j)  station place on the track, L(116 + 4j) / L(118 + 4j) the lift's upper / lower end value
//   4           bits 2p / 2p + 1: lift target of position p is its upper / lower end
//   170 + slot  load state 1..7 (0 none), slot 0 the carriage
//   248         bit slot - 1: carriage stopped at that station; 259 bits 2 slot / 2 slot + 1 lift at its
//               upper / lower end
#pragma once

#include <array>
#include <cstdint>

#include "furnace-sim/word_store.h"

namespace fxsim {

class LineModel {
public:
    static constexpr int kStations = 5;
    static constexpr std::int16_t kLayoutWord = static_cast<std::int16_t>(0x8000 | 50);
    static constexpr std::int32_t kLiftUpper = 0;
    static constexpr std::int32_t kLiftLower = 2000;
    static constexpr double kCarriageSpeed = 1500;  // track units per second
    static constexpr double kLiftSpeed = 1000;

    // Writes the line's table, places and loads into the store; the carriage stands at the loading station.
    explicit LineModel(WordStore& store);

    // Moves carriage and lifts by dt seconds and writes every word that changed.
    void advance(double dt);

    // Places the carriage (track units) and holds it there: advance then leaves it alone until release().
    void holdCarriage(std::int32_t position);
    void release() { held_ = false; }

    // Track place of station position p (1..5) and the slot whose words it uses.
    static std::int32_t place(int position);
    static int slotOf(int position);
    std::int32_t carriage() const { return static_cast<std::int32_t>(carriage_); }

private:
    enum class Phase { Drive, Lower, Raise };
    void write();

    WordStore& store_;
    double carriage_ = 0;
    std::array<double, kStations + 1> lift_{};  // by position
    std::array<int, 10> load_{};                // by slot
    int target_ = 1;                            // position the carriage drives to or stands at
    Phase phase_ = Phase::Lower;
    int nextLoad_ = 2;
    bool held_ = false;
};

}  // namespace fxsim
