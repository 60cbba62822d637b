/*
 * Maps fault modes to and from their names and applies the transport faults to reply bytes. A
 * ReplyShaper sits between an answer and its transport. deliver() picks its behaviour from the
 * fault passed in with each reply. A reply held back for a merge, together with its single-shot
 * timer, carries over from one deliver() call to the next.
 */
#include "furnace-sim/faults.h"

#include <QPointer>
#include <array>
#include <utility>

namespace fxsim {
namespace {

struct Named {
    Fault fault;
    const char* name;
};
// One entry per Fault value; ResetMidFrame goes by "reset".
constexpr std::array<Named, 10> kNames{{{Fault::None, "none"},
                                        {Fault::Refuse, "refuse"},
                                        {Fault::Silent, "silent"},
                                        {Fault::Late, "late"},
                                        {Fault::Split, "split"},
                                        {Fault::Merge, "merge"},
                                        {Fault::Truncate, "truncate"},
                                        {Fault::Oversize, "oversize"},
                                        {Fault::Exception, "exception"},
                                        {Fault::ResetMidFrame, "reset"}}};

}  // namespace

QString faultName(Fault fault) {
    for (const auto& n : kNames) {
        if (n.fault == fault) {
            return QString::fromLatin1(n.name);
        }
    }
    return {};
}

std::optional<Fault> faultFromName(const QString& name) {
    for (const auto& n : kNames) {
        // Case-insensitive: "Split" and "SPLIT" both give Fault::Split.
        if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
            return n.fault;
        }
    }
    return std::nullopt;
}

ReplyShaper::ReplyShaper(QObject* parent, Send send, Reset reset)
    : QObject(parent), send_(std::move(send)), reset_(std::move(reset)) {
    holdTimer_.setSingleShot(true);
    // A held merge reply with no follower goes out alone once mergeHoldMs have passed.
    connect(&holdTimer_, &QTimer::timeout, this, [this] { sendNow(std::exchange(held_, {})); });
}

void ReplyShaper::sendNow(const QByteArray& bytes) {
    // Empty arrays are dropped, so truncateTo 0 or an empty split piece sends nothing.
    if (!bytes.isEmpty()) {
        send_(bytes);
    }
}

void ReplyShaper::deliver(const QByteArray& reply, const FaultSettings& fault) {
    // A reply held back for a merge goes out with whatever comes next, whichever fault that one has.
    QByteArray bytes = reply;
    // A Merge reply is joined to a held one by its own case below.
    if (!held_.isEmpty() && fault.mode != Fault::Merge) {
        holdTimer_.stop();
        bytes.prepend(std::exchange(held_, {}));
    }
    switch (fault.mode) {
        case Fault::Late: {
            QPointer<ReplyShaper> self(this);
            // A reply delivered after this one with no delay goes out first.
            QTimer::singleShot(fault.delayMs, this, [self, bytes] {
                if (self) self->sendNow(bytes);
            });
            return;
        }
        case Fault::Split: {
            // Parts are clamped to 1..reply size. With the defaults, 11 bytes in 3 parts gives
            // step 3 and pieces of 3, 3 and 5 bytes, sent at 0, 20 and 40 ms.
            const int parts = std::max(1, std::min(fault.parts, static_cast<int>(bytes.size())));
            const int step = static_cast<int>(bytes.size()) / parts;
            for (int i = 0; i < parts; ++i) {
                const int from = i * step;
                const QByteArray piece = i == parts - 1 ? bytes.mid(from) : bytes.mid(from, step);
                if (i == 0) {
                    sendNow(piece);
                } else {
                    QTimer::singleShot(i * fault.partGapMs, this, [this, piece] { sendNow(piece); });
                }
            }
            return;
        }
        case Fault::Merge:
            if (held_.isEmpty()) {
                held_ = bytes;
                holdTimer_.start(fault.mergeHoldMs);
            } else {
                holdTimer_.stop();
                sendNow(std::exchange(held_, {}) + bytes);
            }
            return;
        case Fault::Truncate:
            // With -1, a 12-byte reply sends 6 bytes; a limit above the size sends the reply
            // whole.
            sendNow(bytes.left(fault.truncateTo < 0 ? bytes.size() / 2 : fault.truncateTo));
            return;
        case Fault::ResetMidFrame:
            sendNow(bytes.left(bytes.size() / 2));
            if (reset_) reset_();
            return;
        case Fault::Silent:
            return;
        // None, Refuse, Exception and Oversize all send the reply whole; Exception and Oversize
        // changed its content through replyOptions().
        default:
            sendNow(bytes);
            return;
    }
}

}  // namespace fxsim
