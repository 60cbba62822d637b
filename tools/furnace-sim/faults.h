// Faults a simulated controller or operator-panel server can be told to show, so that tests can prove
// the program's link survives them. Protocol-level faults (exception, oversize) change what the reply
// says; transport faults (late, split, merge, truncate, reset) change how its bytes travel.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

namespace fxsim {

enum class Fault {
    None,
    Refuse,         // not listening: connection attempts are refused, open connections are dropped
    Silent,         // accept connections, read requests, never answer (nor act on them)
    Late,           // answer after delayMs
    Split,          // send each reply in `parts` segments, partGapMs apart
    Merge,          // hold a reply up to mergeHoldMs and send it together with the next one
    Truncate,       // send only the first truncateTo bytes of a reply (-1: half of it)
    Oversize,       // a read reply carries extraWords more words than asked for
    Exception,      // answer every request with an exception (Modbus) or error code (telegram)
    ResetMidFrame,  // send half of a reply, then reset the connection
};

struct FaultSettings {
    Fault mode = Fault::None;
    int delayMs = 400;
    int parts = 3;
    int partGapMs = 20;
    int mergeHoldMs = 500;
    int truncateTo = -1;
    int extraWords = 20;
    int exceptionCode = 2;
    // How many requests the fault affects before the peer behaves again; -1 = until changed.
    int requests = -1;
};

QString faultName(Fault fault);
std::optional<Fault> faultFromName(const QString& name);

// Sends replies through a transport with a transport fault applied. One per connection (or per
// datagram socket); it owns the reply held back for a merge.
class ReplyShaper : public QObject {
public:
    using Send = std::function<void(const QByteArray&)>;
    using Reset = std::function<void()>;
    ReplyShaper(QObject* parent, Send send, Reset reset);

    void deliver(const QByteArray& reply, const FaultSettings& fault);

private:
    void sendNow(const QByteArray& bytes);

    Send send_;
    Reset reset_;
    QByteArray held_;
    QTimer holdTimer_;
};

}  // namespace fxsim
