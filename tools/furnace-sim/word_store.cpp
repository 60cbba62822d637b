/*
 * Keeps one controller's words in a flat vector. A peer write is checked as one range, stored,
 * counted per word-and-value pair and per request, and then passed to each listener in the order
 * they were added. Local reads and writes check each word separately, ignore words out of range,
 * count nothing and call no listener. Texts are packed two characters per word, with the first
 * character in the low byte.
 */
#include "furnace-sim/word_store.h"

namespace fxsim {

WordStore::WordStore(int size) : words_(static_cast<std::size_t>(size), 0) {}

// An empty range that ends at the end of the store still counts as contained.
bool WordStore::contains(int first, int count) const { return first >= 0 && count >= 0 && first + count <= size(); }

void WordStore::writeFromPeer(int first, const std::vector<std::int16_t>& values) {
    const int count = static_cast<int>(values.size());
    // If any part of the range is outside the store, the whole write is dropped: nothing is stored
    // or counted and no listener runs. An empty write at a valid start is counted and reaches the
    // listeners with a count of 0.
    if (!contains(first, count)) {
        return;
    }
    ++writeRequests_;
    for (int i = 0; i < count; ++i) {
        words_[static_cast<std::size_t>(first + i)] = values[static_cast<std::size_t>(i)];
        ++writes_[{first + i, values[static_cast<std::size_t>(i)]}];
    }
    // Listeners may change further words (a command word is consumed, a clock is moved).
    for (const auto& listener : listeners_) {
        listener(first, count);
    }
}

std::int16_t WordStore::word(int w) const {
    // A read outside the store gives 0.
    return contains(w, 1) ? words_[static_cast<std::size_t>(w)] : std::int16_t{0};
}

void WordStore::setWord(int w, std::int16_t value) {
    if (contains(w, 1)) {
        words_[static_cast<std::size_t>(w)] = value;
    }
}

std::vector<std::int16_t> WordStore::words(int first, int count) const {
    std::vector<std::int16_t> out;
    out.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        out.push_back(word(first + i));
    }
    return out;
}

void WordStore::setWords(int first, const std::vector<std::int16_t>& values) {
    // Each word is checked separately, so a block that runs past the end is written up to the end.
    for (std::size_t i = 0; i < values.size(); ++i) {
        setWord(first + static_cast<int>(i), values[i]);
    }
}

void WordStore::setText(int first, int wordCount, const std::string& text) {
    for (int i = 0; i < wordCount; ++i) {
        // Positions past the end of the text give a blank, so "AB" in two words gives 0x4241 and
        // then 0x2020. Characters beyond 2 × wordCount are dropped.
        const auto at = [&](std::size_t k) -> unsigned {
            return k < text.size() ? static_cast<unsigned char>(text[k]) : ' ';
        };
        const unsigned lo = at(static_cast<std::size_t>(2 * i));
        const unsigned hi = at(static_cast<std::size_t>(2 * i + 1));
        setWord(first + i, static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8))));
    }
}

std::string WordStore::text(int first, int wordCount) const {
    std::string out;
    for (int i = 0; i < wordCount; ++i) {
        // The result always has 2 × wordCount characters, padding included, and is not trimmed.
        const auto w = static_cast<std::uint16_t>(word(first + i));
        out.push_back(static_cast<char>(w & 0xFF));
        out.push_back(static_cast<char>(w >> 8));
    }
    return out;
}

int WordStore::writeCount(int w) const {
    int n = 0;
    // The map is sorted by word and then by value, so (w, INT16_MIN) is where the entries for w
    // begin; counts are added up over every value until the word changes.
    for (auto it = writes_.lower_bound({w, INT16_MIN}); it != writes_.end() && it->first.first == w; ++it) {
        n += it->second;
    }
    return n;
}

int WordStore::writeCount(int w, std::int16_t value) const {
    const auto it = writes_.find({w, value});
    return it == writes_.end() ? 0 : it->second;
}

void WordStore::clearWriteCounts() {
    // Only the counts are cleared; the words and listeners stay as they are.
    writes_.clear();
    writeRequests_ = 0;
}

}  // namespace fxsim
