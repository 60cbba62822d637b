/*
 * Answers text jobs written to kJobWord from a ControllerTexts set. Job 122 fills the track,
 * set-point and channel texts, and jobs 110..121 fill four messages each. Every answered job is
 * replaced by job + 1000 and logged.
 */
#include "furnace-sim/sim_jobs.h"

namespace fxsim {

ControllerTexts ControllerTexts::sample(const std::string& tag) {
    ControllerTexts t;
    for (std::size_t m = 0; m < t.messages.size(); ++m) t.messages[m] = "Meldung " + std::to_string(m + 1) + " " + tag;
    for (std::size_t s = 0; s < t.tracks.size(); ++s) t.tracks[s] = "Spur " + std::to_string(s + 1);
    for (std::size_t s = 0; s < t.setPoints.size(); ++s) t.setPoints[s] = "Sollwert " + std::to_string(s + 1);
    for (std::size_t k = 0; k < t.channels.size(); ++k)
        t.channels[k] = {static_cast<std::int16_t>(k < 3 ? 0x4001 + k : 0),
                         static_cast<std::int16_t>(k < 3 ? 43 + 10 * k : 0)};
    return t;
}

JobResponder::JobResponder(WordStore& store, ControllerTexts texts) : store_(store), texts_(std::move(texts)) {
    store_.addWriteListener([this](int first, int count) { onWrite(first, count); });
}

void JobResponder::onWrite(int first, int count) {
    if (kJobWord < first || kJobWord >= first + count) return;
    const int job = store_.word(kJobWord);
    if (job == 122 || (job >= 110 && job <= 121)) answer(job);
}

void JobResponder::answer(int job) {
    if (job == 122) {
        for (int s = 0; s < 4; ++s) store_.setText(300 + 8 * s, 4, texts_.tracks[static_cast<std::size_t>(s)]);
        for (int s = 0; s < 2; ++s) store_.setText(332 + 8 * s, 8, texts_.setPoints[static_cast<std::size_t>(s)]);
        const auto layout = static_cast<std::uint16_t>(store_.word(29));
        // With bit 15 of layout word 29 set, its low 12 bits give a channel table address, e.g.
        // 0x8400 gives 1024. That table is used only if all 22 of its words lie in the store.
        const int table = (layout & 0x8000U) ? layout & 0x0FFF : 0;
        const bool own = table > 0 && store_.contains(table, 22);
        for (int k = 0; k < 11; ++k) {
            const auto& text = texts_.channels[static_cast<std::size_t>(k)];
            store_.setWord(348 + 2 * k, own ? store_.word(table + 2 * k) : text.first);
            store_.setWord(349 + 2 * k, own ? store_.word(table + 2 * k + 1) : text.second);
        }
    } else {
        // Each job covers four messages, e.g. job 112 writes indices 8..11 at words 300, 320, 340
        // and 360.
        const int m = (job - 110) * 4;
        for (int q = 0; q < 4; ++q) store_.setText(300 + 20 * q, 11, texts_.messages[static_cast<std::size_t>(m + q)]);
    }
    store_.setWord(kJobWord, static_cast<std::int16_t>(job + 1000));
    answered_.push_back(job);
}

}  // namespace fxsim
