/*
 * Keeps six program memories as word images and carries out the store and show jobs written into
 * the job word. The constructor fills every memory with sample and listens for writes. onWrite
 * picks the job word and area from the layout word, runs store or show, then writes the answer
 * code and logs it.
 */
#include "furnace-sim/program_memories.h"

namespace fxsim {

namespace {
std::int16_t w16(int v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF)); }
}  // namespace

StoredProgram StoredProgram::make(const std::vector<StoredStep>& steps, const std::string& name) {
    StoredProgram p;
    for (std::size_t r = 0; r < steps.size() && r < 20; ++r) {
        const StoredStep& s = steps[r];
        // Step r fills one word in each of five 20-word columns. The first holds the command in
        // bits 0..3 with analog above it, e.g. command 1 with analog 1000 gives 16001. Then come
        // set point, value, and low with air in the high byte.
        p.area[r] = w16((s.command & 0x0F) | ((s.analog & 0x7FF) << 4));
        p.area[20 + r] = w16(s.setPoint);
        p.area[40 + r] = w16(s.value);
        p.area[60 + r] = w16((s.low & 0xFF) | ((s.air & 0xFF) << 8));
        // Outputs take a nibble per step, two steps per word: steps 4 and 5 share area[92], with
        // step 5 in bits 4..7.
        const int shift = r % 2 == 0 ? 0 : 4;
        p.area[90 + r / 2] = w16(p.area[90 + r / 2] | ((s.outputs & 0x0F) << shift));
    }
    std::string n = name;
    // The name is cut or space-padded to exactly 30 characters. The first 16 go two per word into
    // area 80..87, each pair's first character in the low byte; characters 17..30 go into
    // nameTail.
    n.resize(30, ' ');
    auto pair = [&](std::size_t i) {
        return w16(static_cast<unsigned char>(n[i]) | (static_cast<unsigned char>(n[i + 1]) << 8));
    };
    for (std::size_t j = 0; j < 8; ++j) p.area[80 + j] = pair(2 * j);
    for (std::size_t j = 0; j < 7; ++j) p.nameTail[j] = pair(16 + 2 * j);
    return p;
}

StoredProgram StoredProgram::sample(int k) {
    return make({{1, 400 + 100 * k, 1000, 80, 20, 0, 1}, {2, 0, 10 * k, 60, 20, 0, 3}, {1, 100, 2000, 50, 0, 0, 0}},
                "Speicher " + std::to_string(k) + " lang " + std::string(13, static_cast<char>('A' + k)));
}

ProgramMemories::ProgramMemories(WordStore& store) : store_(store) {
    for (int k = 1; k <= 6; ++k) memories_[static_cast<std::size_t>(k - 1)] = StoredProgram::sample(k);
    store_.addWriteListener([this](int first, int count) { onWrite(first, count); });
}

void ProgramMemories::setMemory(int k, const StoredProgram& program) {
    memories_.at(static_cast<std::size_t>(k - 1)) = program;
}

bool ProgramMemories::largeArea(const WordStore& store) {
    const auto layout = static_cast<std::uint16_t>(store.word(29));
    return (layout & 0x8000U) && (layout & 0x1000U);
}

void ProgramMemories::onWrite(int first, int count) {
    const bool large = largeArea(store_);
    const int job = large ? 1088 : 388;
    if (job < first || job >= first + count || !answering_) return;
    const int code = store_.word(job);
    if (code >= 1 && code <= 6) {
        store(code, large, job);
    } else if (code >= 101 && code <= 106) {
        show(code - 100, large, job);
    } else {
        return;
    }
    // Only codes 1..6 and 101..106 reach this point, e.g. 103 shows memory 3 and answers 1103.
    store_.setWord(job, w16(code + 1000));
    answered_.push_back(code);
}

void ProgramMemories::store(int k, bool large, int job) {
    StoredProgram& p = memories_.at(static_cast<std::size_t>(k - 1));
    const int area = large ? 1000 : 300;
    for (int j = 0; j < 100; ++j) {
        if (area + j != job) p.area[static_cast<std::size_t>(j)] = store_.word(area + j);
    }
    // The stored copy holds 0 in the job word's slot rather than the job code.
    p.area[static_cast<std::size_t>(job - area)] = 0;
    if (large) {
        for (int j = 0; j < 7; ++j) p.nameTail[static_cast<std::size_t>(j)] = store_.word(990 + j);
    }
}

void ProgramMemories::show(int k, bool large, int job) {
    const StoredProgram& p = memory(k);
    const int area = large ? 1000 : 300;
    for (int j = 0; j < 100; ++j) {
        if (area + j != job) store_.setWord(area + j, p.area[static_cast<std::size_t>(j)]);
    }
    if (large) {
        for (int j = 0; j < 7; ++j) store_.setWord(990 + j, p.nameTail[static_cast<std::size_t>(j)]);
    }
}

}  // namespace fxsim
