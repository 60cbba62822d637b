/*
 * Builds controller mailbox events and feeds them one at a time into a word store, as a simulated
 * controller's mailbox does. An event holds a code, two packed time-stamp words and up to 37 data
 * words B+3..B+39; the static makers fill these for each event kind. Mailbox keeps a queue and
 * writes one event into the store at its base, then waits. When the peer writes 0 to the base
 * word, the store's write listener records the acknowledgement against the last posted event and
 * the next queued event is posted.
 */
#include "furnace-sim/mailbox.h"

#include <algorithm>

namespace fxsim {
namespace {

// Keeps the low 16 bits and reads them as signed, so 0xFFFF becomes -1 while 9001 or 2202 stay as
// they are.
std::int16_t w16(int v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF)); }

// Two characters per word, the first in the low byte, padded with blanks.
void putText(MailboxEvent& e, int firstWord, int words, const std::string& text) {
    for (int k = 0; k < words; ++k) {
        // The cast to unsigned char keeps a byte of 0x80 or above from sign-extending into the
        // high byte; positions past the end give a blank, and text longer than 2 x words is cut.
        const auto ch = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : ' '; };
        const auto i = static_cast<std::size_t>(2 * k);
        // Word k takes characters 2k (low byte) and 2k+1 (high byte).
        e.set(firstWord + k, w16(ch(i) | ch(i + 1) << 8));
    }
}

void putBatch(MailboxEvent& e, int lowWord, std::int32_t batch) {
    // The low half goes to lowWord and the high half to lowWord + 1; a negative batch is split as
    // its two's-complement bits.
    e.set(lowWord, w16(static_cast<int>(static_cast<std::uint32_t>(batch) & 0xFFFF)));
    e.set(lowWord + 1, w16(static_cast<int>(static_cast<std::uint32_t>(batch) >> 16)));
}

}  // namespace

void MailboxEvent::setStamp(const Stamp& s) {
    // Day in bits 11..15, month in 7..10, year - 2000 in 0..6; the default stamp gives 1<<11 |
    // 1<<7 | 26 = 2202, and days of 16 or more set bit 15, so the word reads negative.
    dateWord = w16(s.day << 11 | s.month << 7 | ((s.year - 2000) & 0x7F));
    // 13:45:31 packs as 13<<11 | 45<<5 | 15 = 28079; an odd second loses its last second.
    timeWord = w16(s.hour << 11 | s.minute << 5 | s.second / 2);
}

void MailboxEvent::set(int k, std::int16_t value) {
    // Words 0..2 are the code and stamp, not data, and words past B+39 do not exist; both are
    // ignored.
    if (k < 3 || k >= 3 + kDataWords) return;
    const auto i = static_cast<std::size_t>(k - 3);
    // Grows the data with zeros, so setting only B+10 leaves B+3..B+9 at 0.
    if (data.size() <= i) data.resize(i + 1, 0);
    data[i] = value;
}

std::int16_t MailboxEvent::at(int k) const {
    const auto i = static_cast<std::size_t>(k - 3);
    // Words below 3 and words past the filled data read as 0, matching what postNext would write
    // there.
    return k >= 3 && i < data.size() ? data[i] : std::int16_t{0};
}

MailboxEvent MailboxEvent::sample(std::int16_t code, const Stamp& s, std::vector<std::int16_t> values) {
    MailboxEvent e;
    e.code = code;
    e.setStamp(s);
    e.data = std::move(values);
    // Values beyond the 37 data words are dropped.
    e.data.resize(std::min<std::size_t>(e.data.size(), kDataWords));
    e.label = "sample " + std::to_string(code);
    return e;
}

MailboxEvent MailboxEvent::batchStart(int batch, const Stamp& s) {
    MailboxEvent e;
    e.code = w16(200 + batch);
    e.setStamp(s);
    e.label = "batch start " + std::to_string(batch);
    return e;
}

MailboxEvent MailboxEvent::group(std::int16_t code, std::int32_t batch, int count, const Stamp& s, int seed) {
    MailboxEvent e;
    e.code = code;
    e.setStamp(s);
    // Every data word first gets seed*100 + k (seed 2: B+3 = 203), then the batch and count words
    // are overwritten.
    for (int k = 3; k < 3 + kDataWords; ++k) e.set(k, w16(seed * 100 + k));
    putBatch(e, 6, batch);
    // Keeps the low byte already at B+36: with seed 1 it holds 136 (0x88), and count 5 turns it
    // into 0x0588.
    e.set(36, w16((count & 0xFF) << 8 | (e.at(36) & 0xFF)));
    e.label = "group " + std::to_string(code) + " batch " + std::to_string(batch);
    return e;
}

MailboxEvent MailboxEvent::compactGroup(std::int32_t batch, int count, const Stamp& s, int seed) {
    MailboxEvent e;
    e.code = 131;
    e.setStamp(s);
    // Fills only B+5..B+18, so the data is 16 words long.
    for (int k = 5; k <= 18; ++k) e.set(k, w16(seed * 100 + k));
    putBatch(e, 3, batch);
    e.set(7, w16((count & 0xFF) << 8 | 0x21));
    e.set(13, w16(0x6200 | 0x35));  // bits 13 and 14 set, bits 8..9 = 2
    e.label = "compact group batch " + std::to_string(batch);
    return e;
}

MailboxEvent MailboxEvent::identification(const Stamp& s, const std::string& text) {
    MailboxEvent e;
    e.code = 159;
    e.setStamp(s);
    // Eight words, 16 characters; B+3..B+30 stay 0.
    putText(e, 31, 8, text);
    e.label = "identification " + text;
    return e;
}

MailboxEvent MailboxEvent::information(const Stamp& s, const std::string& text) {
    MailboxEvent e;
    e.code = w16(9001);
    e.setStamp(s);
    putText(e, 10, 10, text);
    e.label = "information " + text;
    return e;
}

MailboxEvent MailboxEvent::live(std::int16_t code, const WordStore& store) {
    MailboxEvent e;
    e.code = code;
    e.dateWord = store.word(80);
    e.timeWord = store.word(81);
    // Output in whole percent (word 45 holds 0.01 %), rounded as the controller does.
    const auto output = static_cast<std::int16_t>((store.word(45) + 50) / 100);
    // Seven words, B+3..B+9, which is exactly what a 10-word mailbox has room for.
    e.data = {store.word(43), store.word(44), output, store.word(85), store.word(86), store.word(37), store.word(87)};
    e.label = "live sample " + std::to_string(code);
    return e;
}

MailboxEvent MailboxEvent::unstamped(std::int16_t code, std::vector<std::int16_t> values) {
    MailboxEvent e = sample(code, Stamp{}, std::move(values));
    // Both words are cleared after sample() packed the default stamp.
    e.dateWord = e.timeWord = 0;
    e.label = "unstamped " + std::to_string(code);
    return e;
}

Mailbox::Mailbox(WordStore& store, int base, int words)
    : store_(store), base_(base), words_(std::clamp(words, 3, kWords)) {
    // The store calls onWrite after each write, which is how acknowledgements arrive.
    store_.addWriteListener([this](int first, int count) { onWrite(first, count); });
}

void Mailbox::enqueue(MailboxEvent event) {
    queue_.push_back(std::move(event));
    // While an event waits, new events stay queued until onWrite posts them.
    if (!waiting_) postNext();
}

void Mailbox::enqueue(const std::vector<MailboxEvent>& events) {
    for (const auto& e : events) enqueue(e);
}

int Mailbox::acknowledgements(int i) const {
    return static_cast<int>(std::count(acknowledged_.begin(), acknowledged_.end(), i));
}

void Mailbox::onWrite(int first, int count) {
    // Only a write that covers the base word and leaves it at 0 counts; writes elsewhere, or a
    // nonzero code, are ignored.
    if (base_ < first || base_ >= first + count || store_.word(base_) != 0) return;
    if (!waiting_) {
        // A 0 written while nothing waits is counted as stray, not as an acknowledgement.
        ++stray_;
        return;
    }
    // Only one event waits at a time, so the acknowledgement belongs to the last posted event.
    acknowledged_.push_back(static_cast<int>(posted_.size()) - 1);
    waiting_ = false;
    postNext();
}

void Mailbox::postNext() {
    // With nothing queued, waiting_ stays false and the next enqueue posts at once.
    if (queue_.empty()) return;
    MailboxEvent e = std::move(queue_.front());
    queue_.pop_front();
    // The data and the time stamp first, the code last: a peer that reads the block sees a whole event.
    std::vector<std::int16_t> block(static_cast<std::size_t>(words_ - 1), 0);
    block[0] = e.dateWord;
    block[1] = e.timeWord;
    for (std::size_t i = 0; i < e.data.size() && i + 2 < block.size(); ++i) block[i + 2] = e.data[i];
    store_.setWords(base_ + 1, block);
    store_.setWord(base_, e.code);
    // The recorded event keeps all its data, also words that did not fit the mailbox.
    posted_.push_back(std::move(e));
    waiting_ = true;
}

}  // namespace fxsim
