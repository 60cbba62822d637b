/*
 * Queues a batch start event into the fixed-layout mailbox at word 90, then one live sample per
 * timer tick.
 */
#include "furnace-sim/recording.h"

#include <cstdint>

#include "furnace-sim/process_model.h"

namespace fxsim {

BatchRecording::BatchRecording(WordStore& store, std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent), store_(store), mailbox_(store, kMailboxWord, Mailbox::kFixedLayoutWords) {
    // Words 7 (low) and 8 (high) combine into one number, e.g. low 5 and high 0 give batch 5 and
    // start code 205.
    batch_ = static_cast<std::uint16_t>(store.word(words::kBatchLow)) |
             static_cast<int>(static_cast<std::uint16_t>(store.word(words::kBatchHigh))) << 16;
    MailboxEvent start = MailboxEvent::live(0, store);
    start.code = static_cast<std::int16_t>(200 + batch_);
    start.data.clear();
    start.label = "batch start " + std::to_string(batch_);
    // Queued before the timer starts, so the start event comes before every sample.
    mailbox_.enqueue(start);
    connect(&timer_, &QTimer::timeout, this, &BatchRecording::sample);
    timer_.start(interval);
}

void BatchRecording::sample() {
    if (mailbox_.queued() < kQueueLimit) mailbox_.enqueue(MailboxEvent::live(MailboxEvent::kFixedLayoutSample, store_));
}

}  // namespace fxsim
