#include "furnace-sim/process_model.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace fxsim {
namespace {

// The running program as a fixed-layout controller holds it at 100..159: step commands, the step's set
// value in whole degrees, and for a ramp its gradient in 0.1 K/h, for a hold its time in 0.1 h. It runs in
// real time, as the program's remaining-time and program-end estimates assume.
struct Step {
    int command;
    int target;  // degC
    int value;   // ramp: 0.1 K/h; hold: 0.1 h
};
constexpr Step kProgram[] = {{1, 850, 3000}, {2, 850, 5}, {1, 500, 2000}, {2, 500, 10}, {1, 20, 4000}};
constexpr int kSteps = static_cast<int>(std::size(kProgram));

// Set point change per second, in 0.1 degC, of a ramp of `gradient` 0.1 K/h.
double ramp_per_second(int gradient) { return gradient / 3600.0; }

std::int16_t w16(int v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF)); }

}  // namespace

std::int16_t packDate(const std::tm& t) {
    return w16((t.tm_mday << 11) | ((t.tm_mon + 1) << 7) | ((t.tm_year + 1900 - 2000) & 0x7F));
}

std::int16_t packTime(const std::tm& t) { return w16((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2)); }

ProcessModel::ProcessModel(WordStore& store, int index) : store_(store) {
    identity_.name = "Kammerofen " + std::to_string(index + 1);
    identity_.serial = "2403-1" + std::to_string(10 + index) + "-500";
    writeIdentity();

    const int batch = batchNumberForRun(index, std::time(nullptr));
    store_.setWord(words::kBatchLow, w16(batch & 0xFFFF));
    store_.setWord(words::kBatchHigh, w16(batch >> 16));
    store_.setWord(words::kBatchTelegramLow, w16(batch & 0xFFFF));
    store_.setWord(words::kBatchTelegramHigh, w16(batch >> 16));
    store_.setWord(words::kOperation, 1);  // program running
    store_.setWord(words::kProgramNumber, static_cast<std::int16_t>(1 + index % 6));
    store_.setWord(words::kStepNumber, 1);
    store_.setWord(words::kStepCommand, static_cast<std::int16_t>(kProgram[0].command));
    // Each furnace starts at another point of the first ramp, so that the demonstration shows eight
    // different furnaces.
    setPoint_ = actual_ = 200 + 1000 * (index % 8);
    store_.setWord(words::kSetPoint, static_cast<std::int16_t>(setPoint_));
    store_.setWord(words::kActual, static_cast<std::int16_t>(actual_));
    store_.setWord(words::kHeatingCurrent, static_cast<std::int16_t>(350 + index));
    store_.setWord(words::kElementVoltage, 2300);

    // The running program at 100..199: commands, set values, gradients or hold times, its name.
    for (int s = 0; s < kSteps; ++s) {
        store_.setWord(100 + s, static_cast<std::int16_t>(kProgram[s].command));
        store_.setWord(120 + s, static_cast<std::int16_t>(kProgram[s].target));
        store_.setWord(140 + s, static_cast<std::int16_t>(kProgram[s].value));
    }
    writeRemaining(0);
    store_.setText(180, 8, "Haerten " + std::to_string(index + 1));

    // Heating elements: mode 1, six elements, 200 A full scale, currents around 120 A.
    store_.setWord(words::kElementMode, 106);
    store_.setWord(words::kElementScale, 200);
    for (int e = 0; e < 6; ++e) {
        store_.setWord(words::kElementCurrents + e, static_cast<std::int16_t>(118 + e + index));
    }
    // Stored program memory 1 (small layout) and a valid, empty reaction block.
    for (int s = 0; s < kSteps; ++s) {
        store_.setWord(300 + s, static_cast<std::int16_t>(kProgram[s].command));
        store_.setWord(320 + s, static_cast<std::int16_t>(kProgram[s].target));
    }
    store_.setText(380, 8, "Speicher 1");
    store_.setWord(words::kReactionSummary, static_cast<std::int16_t>(0xAB00 - 0x10000));
    updateClock();

    store_.addWriteListener([this](int first, int count) { onWrite(first, count); });
}

void ProcessModel::setIdentity(const Identity& identity) {
    identity_ = identity;
    writeIdentity();
}

void ProcessModel::writeIdentity() {
    store_.setWord(words::kLayout, identity_.layoutWord);
    store_.setText(words::kName, 8, identity_.name);
    store_.setText(words::kSerial, 6, identity_.serial);
    store_.setWord(words::kOptions, identity_.optionWord);
    store_.setWord(words::kServer, identity_.serverWord);
    store_.setWord(words::kMaxTemperature, identity_.maxTemperature);
    store_.setWord(words::kDoorTemperature, identity_.doorTemperature);
    store_.setWord(words::kMaxGradient, identity_.maxGradient);
}

void ProcessModel::updateClock() {
    const std::time_t now =
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) + static_cast<std::time_t>(clockOffset_);
    std::tm t{};
    localtime_r(&now, &t);
    store_.setWord(words::kDate, packDate(t));
    store_.setWord(words::kTime, packTime(t));
}

void ProcessModel::advance(double dt) {
    updateClock();
    if (!programControl_) return;
    const int operation = store_.word(words::kOperation);
    if (operation & 1) {
        int step = std::clamp<int>(store_.word(words::kStepNumber), 1, kSteps) - 1;
        const Step& s = kProgram[step];
        stepTime_ += dt;
        bool done = false;
        if (s.command == 1) {
            const double delta = s.target * 10.0 - setPoint_;
            const double move = ramp_per_second(s.value) * dt;
            if (std::abs(delta) <= move) {
                setPoint_ = s.target * 10.0;
                done = true;
            } else {
                setPoint_ += delta > 0 ? move : -move;
            }
        } else {
            done = stepTime_ >= s.value * 360.0;
        }
        if (done) {
            // After its last step the program starts again, so that a demonstration goes on.
            stepTime_ = 0;
            step = (step + 1) % kSteps;
            store_.setWord(words::kStepNumber, static_cast<std::int16_t>(step + 1));
            store_.setWord(words::kStepCommand, static_cast<std::int16_t>(kProgram[step].command));
        }
        writeRemaining(step);
    } else if (!(operation & 2)) {
        setPoint_ = 200;  // off: the furnace cools towards room temperature
    }
    // The actual value follows the set point with a lag; the output (0.01 %) holds the temperature in
    // proportion to it and adds a share proportional to the deviation.
    actual_ += (setPoint_ - actual_) * std::min(1.0, 0.2 * dt);
    store_.setWord(words::kSetPoint, static_cast<std::int16_t>(std::lround(setPoint_)));
    store_.setWord(words::kActual, static_cast<std::int16_t>(std::lround(actual_)));
    const double output =
        (operation & 3) != 0 ? std::clamp(setPoint_ * 0.5 + (setPoint_ - actual_) * 40.0, 0.0, 10000.0) : 0.0;
    store_.setWord(words::kOutput, static_cast<std::int16_t>(std::lround(output)));
    // Element current follows the output (0.1 A, up to 350 A); the voltage stays near the mains.
    store_.setWord(words::kElementCurrent, static_cast<std::int16_t>(std::lround(output * 0.35)));
}

void ProcessModel::writeRemaining(int step) {
    // Word 57: what is left of the running step, in 0.01 h.
    const Step& s = kProgram[std::clamp(step, 0, kSteps - 1)];
    double seconds = 0;
    if (s.command == 1) {
        seconds = std::abs(s.target * 10.0 - setPoint_) / ramp_per_second(s.value);
    } else {
        seconds = std::max(0.0, s.value * 360.0 - stepTime_);
    }
    store_.setWord(words::kRemaining, static_cast<std::int16_t>(std::lround(seconds / 36.0)));
}

int batchNumberForRun(int index, std::time_t start) {
    // Numbers stay below 32568, so that the batch start code 200 + number fits a word; a run started in
    // another minute numbers its batches anew, as a controller counts on from its last batch.
    return static_cast<int>((start / 60) % 300) * 100 + (index % 100) + 1;
}

void ProcessModel::onWrite(int first, int count) {
    const auto covers = [&](int w) { return first <= w && w < first + count; };
    if (covers(words::kCommand)) {
        const int command = store_.word(words::kCommand);
        if (command == 1) {
            // Halts a running program; the same command on a halted program aborts it.
            const int operation = store_.word(words::kOperation);
            store_.setWord(words::kOperation, (operation & 2) && !(operation & 1) ? 0 : 2);
        } else if (command == 2) {
            store_.setWord(words::kOperation, 1);  // running
        } else if (command == 4) {
            for (int w = 0; w < 3; ++w) {
                store_.setWord(words::kMessages + w, 0);
            }
        }
        store_.setWord(words::kCommand, 0);  // a command word is consumed, never read back
    }
    if (covers(words::kClockCorrection)) {
        applyClockCorrection(static_cast<std::uint16_t>(store_.word(words::kClockCorrection)));
        store_.setWord(words::kClockCorrection, 0);
    }
}

void ProcessModel::applyClockCorrection(int bits) {
    // Bit pairs per unit: the first bit says the controller is ahead (go back one unit), the second
    // that it is behind (go forward one unit).
    std::time_t now =
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) + static_cast<std::time_t>(clockOffset_);
    std::tm t{};
    localtime_r(&now, &t);
    const auto unit = [&](int shift) { return (bits >> shift & 1 ? -1 : 0) + (bits >> (shift + 1) & 1 ? 1 : 0); };
    t.tm_year += unit(0);
    t.tm_mon += unit(2);
    t.tm_mday += unit(4);
    t.tm_hour += unit(6);
    t.tm_min += unit(8);
    t.tm_isdst = -1;
    const std::time_t moved = std::mktime(&t);
    clockOffset_ += static_cast<std::int64_t>(moved - now);
    updateClock();
}

}  // namespace fxsim
