// Batch recording of a simulated fixed-layout controller: its mailbox at word 90 (10 words) first holds a
// batch start (code 200 + the batch number the controller reports in words 7 / 8) and then, every
// interval, a measurement sample (code 110) of the running process, stamped with the controller's clock.
// The controller keeps at most a bounded queue of samples while the PC takes none; later ones are dropped.
// furnace-sim --record and the tests use it alike.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstddef>

#include "furnace-sim/mailbox.h"
#include "furnace-sim/word_store.h"

namespace fxsim {

class BatchRecording : public QObject {
    Q_OBJECT
public:
    static constexpr int kMailboxWord = 90;
    static constexpr std::size_t kQueueLimit = 500;

    BatchRecording(WordStore& store, std::chrono::milliseconds interval, QObject* parent = nullptr);

    Mailbox& mailbox() { return mailbox_; }
    const Mailbox& mailbox() const { return mailbox_; }
    // The batch number of the start event.
    int batch() const { return batch_; }
    // Queues one sample of the process as it is now.
    void sample();

private:
    WordStore& store_;
    Mailbox mailbox_;
    QTimer timer_;
    int batch_ = 0;
};

}  // namespace fxsim
