/*
 * Runs the line as a cycle of Drive, Lower and Raise for each station in turn, and writes the
 * state into the word store after every step. Positions 1..5 run along the track, but the store's
 * words are keyed by slot, so slotOf() translates between them. lift_ is indexed by position;
 * load_ is indexed by slot, with slot 0 the carriage. The model starts in Lower at position 1, so
 * the first advance() lowers the loading station's lift without driving.
 */
#include "furnace-sim/line_model.h"

#include <algorithm>
#include <cmath>

namespace fxsim {
namespace {

std::int16_t w16(std::uint32_t v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF)); }

// Low word first: 70000 (0x00011170) writes 0x1170 at w and 1 at w + 1.
void setLong(WordStore& s, int w, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    s.setWord(w, w16(u));
    s.setWord(w + 1, w16(u >> 16));
}

// Kind (bits 8..11), station number (bits 4..7) and the lift bit of a station table entry.
std::int16_t entry(int kind, int number, bool lift) {
    // For example, entry(13, 1, false) gives 0x0D10.
    return w16((lift ? 0x8000U : 0U) | (static_cast<std::uint32_t>(kind) << 8) | (static_cast<std::uint32_t>(number) << 4));
}

}  // namespace

// Stations stand 2000 apart: 1000, 3000, ... 9000.
std::int32_t LineModel::place(int position) { return 1000 + 2000 * (position - 1); }

int LineModel::slotOf(int position) {
    if (position == 1) return 1;
    if (position == kStations) return 2;
    return position + 1;  // furnaces ENT 1, ENT 2, SNT 3 in slots 3..5
}

LineModel::LineModel(WordStore& store) : store_(store) {
    store_.setWord(29, kLayoutWord);
    const std::int16_t table[] = {entry(11, 0, false), 0, entry(12, 0, true), 11, entry(13, 1, false), 0,
                                  entry(13, 2, false), 0, entry(14, 3, false), 0, entry(15, 0, false), 13};
    // The whole table range is zeroed first, so the words after the six two-word entries read as
    // 0.
    for (int w = 50; w < 72; ++w) store_.setWord(w, 0);
    for (int i = 0; i < 12; ++i) store_.setWord(50 + i, table[i]);
    for (int p = 1; p <= kStations; ++p) {
        const int j = slotOf(p);
        setLong(store_, 98 + 2 * j, place(p));
        setLong(store_, 116 + 4 * j, kLiftUpper);
        setLong(store_, 118 + 4 * j, kLiftLower);
        lift_[static_cast<std::size_t>(p)] = kLiftUpper;
    }
    load_[1] = 1;  // a load waits at the loading station
    load_[4] = 3;  // ENT 2 holds one
    carriage_ = place(1);
    write();
}

void LineModel::holdCarriage(std::int32_t position) {
    held_ = true;
    carriage_ = position;
    write();
}

void LineModel::advance(double dt) {
    if (held_ || dt <= 0) {
        write();
        return;
    }
    auto& lift = lift_[static_cast<std::size_t>(target_)];
    switch (phase_) {
        case Phase::Drive: {
            const double goal = place(target_);
            const double step = kCarriageSpeed * dt;
            // Snaps onto the place when it is within one step. At dt 0.1 the step is 150, so the
            // 2000 between two stations takes 14 calls.
            if (std::abs(goal - carriage_) <= step) {
                carriage_ = goal;
                phase_ = Phase::Lower;
            } else {
                carriage_ += goal > carriage_ ? step : -step;
            }
            break;
        }
        case Phase::Lower:
            // At 1000 per second the lift needs 2 s from its upper to its lower end.
            lift = std::min<double>(kLiftLower, lift + kLiftSpeed * dt);
            if (lift >= kLiftLower) {
                // The carriage and the station swap their loads at the lower end.
                const auto slot = static_cast<std::size_t>(slotOf(target_));
                std::swap(load_[0], load_[slot]);
                if (target_ == kStations) load_[slot] = 0;  // unloaded goods leave the line
                // After the swap, the loading station holds the carriage's former load. If that
                // was none, the station gets nextLoad_, which cycles 2, 3, ... 7, 1.
                if (target_ == 1 && load_[slot] == 0) {
                    load_[slot] = nextLoad_;
                    nextLoad_ = nextLoad_ % 7 + 1;
                }
                phase_ = Phase::Raise;
            }
            break;
        case Phase::Raise:
            lift = std::max<double>(kLiftUpper, lift - kLiftSpeed * dt);
            if (lift <= kLiftUpper) {
                // After position 5 the carriage goes back to 1.
                target_ = target_ % kStations + 1;
                phase_ = Phase::Drive;
            }
            break;
    }
    write();
}

void LineModel::write() {
    setLong(store_, 10, static_cast<std::int32_t>(std::lround(carriage_)));
    std::uint32_t targets = 0;
    std::uint32_t stops = 0;
    std::uint32_t ends = 0;
    for (int p = 1; p <= kStations; ++p) {
        const int j = slotOf(p);
        const double lift = lift_[static_cast<std::size_t>(p)];
        setLong(store_, 10 + 2 * j, static_cast<std::int32_t>(std::lround(lift)));
        store_.setWord(170 + j, static_cast<std::int16_t>(load_[static_cast<std::size_t>(j)]));
        // Set only while the rounded carriage position equals the place exactly, e.g. 3000 for
        // position 2, which is slot 3 and sets bit 2.
        if (std::lround(carriage_) == place(p)) stops |= 1U << (j - 1);
        if (lift <= kLiftUpper) ends |= 1U << (2 * j);
        if (lift >= kLiftLower) ends |= 1U << (2 * j + 1);
        // Only positions 1..4 get a target bit, and only while lowering (bit 2p + 1) or raising
        // (bit 2p); position 2 lowering sets bit 5.
        if (p <= 4 && p == target_ && phase_ != Phase::Drive) {
            targets |= 1U << (phase_ == Phase::Lower ? 2 * p + 1 : 2 * p);
        }
    }
    store_.setWord(170, static_cast<std::int16_t>(load_[0]));
    store_.setWord(4, w16(targets));
    store_.setWord(248, w16(stops));
    store_.setWord(259, w16(ends));
}

}  // namespace fxsim
