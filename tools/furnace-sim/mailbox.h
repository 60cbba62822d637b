// The event mailbox of a simulated controller: from the mailbox start B, 40 words (B = 220 or 400) or,
// for a fixed-layout controller whose mailbox ends its first block (B = 90), 10 words. B+0 holds the event
// code, B+1 / B+2 the packed time stamp, the rest the event's data. The controller
// posts one event, keeps it there until the PC writes 0 to B, then posts the next one of its queue.
// Tests script the events, see which were posted and count every acknowledgement per event, so an event
// acknowledged twice (or one never acknowledged) shows. Attach it to a controller's word store beside its
// process model.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "furnace-sim/word_store.h"

namespace fxsim {

// A controller time stamp; packs to the date and time words (seconds in steps of 2).
struct Stamp {
    int year = 2026, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

struct MailboxEvent {
    static constexpr int kDataWords = 37;  // B+3..B+39

    std::int16_t code = 0;
    std::int16_t dateWord = 0;       // B+1; both time words 0 is an invalid stamp
    std::int16_t timeWord = 0;       // B+2
    std::vector<std::int16_t> data;  // B+3 onward, missing words are 0
    std::string label;               // for test messages only

    void setStamp(const Stamp& s);
    // Sets B+k (k >= 3).
    void set(int k, std::int16_t value);
    std::int16_t at(int k) const;

    // A sample (any code below 200 other than 0, 131, 154, 159, 160): B+3.. = values.
    static MailboxEvent sample(std::int16_t code, const Stamp& s, std::vector<std::int16_t> values);
    // A batch start of a fixed-layout controller: code 200 + batch.
    static MailboxEvent batchStart(int batch, const Stamp& s);
    // A group 154 or 160 of a channel-configured controller: batch number at B+6 / B+7, count byte in
    // the high byte of B+36, the other words B+3..B+39 from `seed` so that every word differs.
    static MailboxEvent group(std::int16_t code, std::int32_t batch, int count, const Stamp& s, int seed);
    // The 16-word form 131: batch number at B+3 / B+4, count byte in the high byte of B+7.
    static MailboxEvent compactGroup(std::int32_t batch, int count, const Stamp& s, int seed);
    // Batch identification 159: 16 characters at B+31..B+38.
    static MailboxEvent identification(const Stamp& s, const std::string& text);
    // Controller information 9001: 20 characters at B+10..B+19.
    static MailboxEvent information(const Stamp& s, const std::string& text);
    // A sample as a running fixed-layout controller takes it: its clock (words 80 / 81) as the time stamp,
    // then at B+3..B+9 set point and actual value (43, 44, in 0.1 degC; the file keeps whole degrees), the
    // output in whole percent (45 holds 0.01 %), element current and voltage (85, 86, in 0.1 A and 0.1 V),
    // the operation word (37) and the first message word (87). Code 110 is its measurement record.
    static constexpr std::int16_t kFixedLayoutSample = 110;
    static MailboxEvent live(std::int16_t code, const WordStore& store);
    // An event whose time words are both 0.
    static MailboxEvent unstamped(std::int16_t code, std::vector<std::int16_t> values);
};

class Mailbox {
public:
    static constexpr int kWords = 40;
    static constexpr int kFixedLayoutWords = 10;

    // Data beyond `words` is not posted.
    Mailbox(WordStore& store, int base, int words = kWords);

    int base() const { return base_; }
    int size() const { return words_; }
    // Queues events; the first is posted at once when the mailbox is empty.
    void enqueue(MailboxEvent event);
    void enqueue(const std::vector<MailboxEvent>& events);

    // Events posted so far, in order; the last one may still wait for its acknowledgement.
    const std::vector<MailboxEvent>& posted() const { return posted_; }
    // Indexes into posted(), one entry per acknowledgement, in order (an index twice: acknowledged twice).
    const std::vector<int>& acknowledged() const { return acknowledged_; }
    // Acknowledgements that found the mailbox empty (nothing posted): a fault of the peer.
    int strayAcknowledgements() const { return stray_; }
    // How often posted event i was acknowledged.
    int acknowledgements(int i) const;
    // An event is in the mailbox, not yet acknowledged.
    bool waiting() const { return waiting_; }
    std::size_t queued() const { return queue_.size(); }
    // Nothing waits and nothing is queued.
    bool drained() const { return !waiting_ && queue_.empty(); }

private:
    void onWrite(int first, int count);
    void postNext();

    WordStore& store_;
    int base_;
    int words_;
    std::deque<MailboxEvent> queue_;
    std::vector<MailboxEvent> posted_;
    std::vector<int> acknowledged_;
    bool waiting_ = false;
    int stray_ = 0;
};

}  // namespace fxsim
