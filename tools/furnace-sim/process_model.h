// What a simulated controller does with its words: its identity (name, serial number, layout and
// option words, limits), a clock that runs, a program that drives the set point in real time and an actual
// value that follows it, the remaining time of the running step, and the reaction to the command word (30:
// 1 halts a running program and aborts a halted one, 2 starts or continues, 4 acknowledges the messages)
// and the clock correction word (58).
// The model works only on the word store, so further behaviour (mailbox events, jobs, programs) can be
// added beside it as another write listener.
// A controller without program control (a line controller, see LineModel) runs its clock only: the words
// a furnace's running program keeps (step, set point, actual value, output, remaining time) have other
// meanings in a line controller's word map, the remaining time (57) lying in its station table.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "furnace-sim/word_store.h"

namespace fxsim {

struct Identity {
    std::string name = "Kammerofen";      // 16 characters at words 200..207
    std::string serial = "2403-117-500";  // 12 characters "JJMM-NNN-TTT" at 208..213
    std::int16_t layoutWord = 0;          // word 29: 0 = fixed layout without channel table
    std::int16_t optionWord = 0x0300;     // word 214
    std::int16_t serverWord = 0;          // word 215: window letter in the high byte, server address byte low
    std::int16_t maxTemperature = 12000;  // word 216, 0.1 degC
    std::int16_t doorTemperature = 2000;  // word 217, 0.1 degC
    std::int16_t maxGradient = 6000;      // word 218, 0.1 K/h
};

// Word numbers the model keeps; the meaning follows the controllers' word map.
namespace words {
constexpr int kBatchLow = 7, kBatchHigh = 8;
constexpr int kLayout = 29;
constexpr int kCommand = 30;
constexpr int kOperation = 37;
constexpr int kProgramNumber = 40, kStepNumber = 41, kStepCommand = 42;
constexpr int kSetPoint = 43, kActual = 44, kOutput = 45;
constexpr int kRemaining = 57;
constexpr int kClockCorrection = 58;
constexpr int kHeatingCurrent = 64;
constexpr int kBatchTelegramLow = 67, kBatchTelegramHigh = 68;
constexpr int kDate = 80, kTime = 81;
constexpr int kElementCurrent = 85, kElementVoltage = 86;  // 0.1 A, 0.1 V
constexpr int kMessages = 87;
constexpr int kName = 200, kSerial = 208, kOptions = 214, kServer = 215;
constexpr int kMaxTemperature = 216, kDoorTemperature = 217, kMaxGradient = 218;
constexpr int kElementMode = 278, kElementScale = 279, kElementCurrents = 280;
constexpr int kReactionSummary = 699;
}  // namespace words

// The batch number controller `index` reports (words 7 / 8) in a run started at `start`; its batch start
// event has the code 200 + that number.
int batchNumberForRun(int index, std::time_t start);

// Packed controller date and time words.
std::int16_t packDate(const std::tm& t);
std::int16_t packTime(const std::tm& t);

class ProcessModel {
public:
    // Fills the store with a plausible controller (index 0..7 makes names and values differ) and
    // listens to the store's writes.
    ProcessModel(WordStore& store, int index);

    void setIdentity(const Identity& identity);
    const Identity& identity() const { return identity_; }

    // Off: the process no longer moves, only the clock runs (a controller without program control).
    void setProgramControl(bool on) { programControl_ = on; }
    bool programControl() const { return programControl_; }

    // Moves the clock to now (plus the correction the PC asked for) and the process by dt seconds.
    void advance(double dt);
    // Only the clock words, for a model whose process is frozen.
    void updateClock();

    // Seconds the controller's clock runs ahead of the host clock.
    void setClockOffset(std::int64_t seconds) { clockOffset_ = seconds; }
    std::int64_t clockOffset() const { return clockOffset_; }

private:
    void onWrite(int first, int count);
    void applyClockCorrection(int bits);
    void writeIdentity();
    void writeRemaining(int step);

    WordStore& store_;
    Identity identity_;
    std::int64_t clockOffset_ = 0;
    bool programControl_ = true;
    double setPoint_ = 200;  // 0.1 degC
    double actual_ = 200;
    double stepTime_ = 0;  // seconds spent in the current step
};

}  // namespace fxsim
