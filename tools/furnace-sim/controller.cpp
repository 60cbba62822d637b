/*
 * Runs one simulated controller as a Modbus server and a telegram server over one word store. Each
 * accepted socket gets its own input buffer and ReplyShaper. Every complete frame it yields takes
 * the next fault from takeFault(), is answered by answer() against the store and is handed to the
 * shaper. setFault() closes the listeners when Refuse is entered and reopens them when it is left.
 */
#include "furnace-sim/controller.h"

#include <sys/socket.h>

#include <chrono>

namespace fxsim {

// Monotonic milliseconds, so only differences between RequestRecord times mean anything.
qint64 steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

FaultSettings FaultyPeer::takeFault() {
    const FaultSettings current = fault_;
    // The copy above keeps the count from before the decrement. With requests = 2, the first two
    // calls return the fault, and the second also resets fault_ to None, so the third call gets
    // None. A count of -1 or 0 never runs down, and None and Refuse are never counted.
    if (fault_.mode != Fault::None && fault_.mode != Fault::Refuse && fault_.requests > 0 && --fault_.requests == 0) {
        fault_ = FaultSettings{};
    }
    return current;
}

ReplyOptions FaultyPeer::replyOptions(const FaultSettings& f) {
    ReplyOptions options;
    if (f.mode == Fault::Exception) {
        options.form = ReplyForm::Exception;
    } else if (f.mode == Fault::Oversize) {
        options.form = ReplyForm::Oversize;
    }
    // Both values are copied for every mode; the form is changed only for Exception and Oversize.
    options.exceptionCode = f.exceptionCode;
    options.extraWords = f.extraWords;
    return options;
}

SimController::SimController(int index, const QHostAddress& address, int portOffset, QObject* parent)
    : QObject(parent), index_(index), address_(address), portOffset_(portOffset), model_(store_, index) {
    connect(&modbusServer_, &QTcpServer::newConnection, this, [this] { accept(&modbusServer_, Wire::Modbus); });
    connect(&telegramServer_, &QTcpServer::newConnection, this,
            [this] { accept(&telegramServer_, Wire::TelegramTcp); });
}

SimController::~SimController() { stop(); }

bool SimController::start(QString* error) {
    started_ = true;
    // started_ is set even while refusing, so that leaving Refuse later binds the ports. Under
    // Refuse nothing is bound, yet start() still reports success.
    return fault_.mode == Fault::Refuse || listen(error);
}

bool SimController::listen(QString* error) {
    for (auto [server, port] : {std::pair{&modbusServer_, modbusPort()}, std::pair{&telegramServer_, telegramPort()}}) {
        if (server->isListening()) {
            continue;
        }
        // Stops at the first port that fails, which leaves a port bound earlier still listening.
        // Ports already listening are skipped, so a second call only rebinds what Refuse closed.
        if (!server->listen(address_, port)) {
            if (error) {
                *error = QStringLiteral("%1:%2: %3").arg(address_.toString()).arg(port).arg(server->errorString());
            }
            return false;
        }
    }
    return true;
}

void SimController::stop() {
    // Cleared first, so that a later setFault() out of Refuse does not listen again.
    started_ = false;
    modbusServer_.close();
    telegramServer_.close();
    for (auto& socket : connections_) {
        if (socket) {
            socket->abort();
            socket->deleteLater();
        }
    }
    connections_.clear();
}

void SimController::setFault(const FaultSettings& fault) {
    const bool wasRefusing = fault_.mode == Fault::Refuse;
    fault_ = fault;
    if (fault.mode == Fault::Refuse) {
        modbusServer_.close();
        telegramServer_.close();
        for (auto& socket : connections_) {
            if (socket) socket->abort();
        }
    } else if (wasRefusing && started_) {
        // Rebinds only between start() and stop(); a bind failure here goes unreported.
        listen(nullptr);
    }
}

int SimController::connectionCount() const {
    int n = 0;
    for (const auto& socket : connections_) {
        n += socket && socket->state() == QAbstractSocket::ConnectedState;
    }
    return n;
}

QByteArray SimController::answer(Wire wire, WordSpace& space, const QByteArray& frame, const ReplyOptions& options) {
    RequestRecord record;
    record.atMs = steadyMs();
    record.wire = wire;
    record.frame = frame;
    // Any wire other than Modbus, TelegramUdp included, is answered as a telegram.
    QByteArray reply = wire == Wire::Modbus ? answerModbus(space, frame, options, &record.info)
                                            : answerTelegram(space, frame, options, &record.info);
    // Logged before the signal, so a slot connected to requestReceived already finds this request
    // in requests().
    requests_.push_back(record);
    emit requestReceived(index_);
    return reply;
}

void SimController::accept(QTcpServer* server, Wire wire) {
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        ++accepted_;
        socket->setParent(this);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // Drops entries whose socket was deleted, so the list does not grow with every reconnect.
        connections_.erase(std::remove_if(connections_.begin(), connections_.end(), [](const auto& s) { return !s; }),
                           connections_.end());
        connections_.emplace_back(socket);

        auto* buffer = new QByteArray;
        QPointer<QTcpSocket> guard(socket);
        // The shaper is a child of the socket and is deleted with it. guard turns sends and resets
        // that its timers fire later into no-ops once the socket is gone.
        auto* shaper = new ReplyShaper(
            socket,
            [guard](const QByteArray& bytes) {
                if (guard && guard->state() == QAbstractSocket::ConnectedState) {
                    guard->write(bytes);
                    guard->flush();
                }
            },
            [guard] {
                if (!guard) return;
                guard->flush();
                // A linger time of 0 makes the close send a reset instead of an orderly end.
                const linger hard{1, 0};
                ::setsockopt(static_cast<int>(guard->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
                guard->abort();
            });
        connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, wire, buffer, shaper] {
            buffer->append(socket->readAll());
            // Takes every complete frame the buffer holds; an incomplete tail waits for the next
            // readyRead.
            for (;;) {
                bool broken = false;
                const QByteArray frame =
                    wire == Wire::Modbus ? takeModbusFrame(*buffer, broken) : takeTelegramFrame(*buffer, broken);
                if (broken) {
                    // No way to find the next frame in a stream that holds something else: hang up.
                    buffer->clear();
                    socket->abort();
                    return;
                }
                if (frame.isEmpty()) {
                    return;
                }
                // Taken per frame, so a fault limited to n requests counts requests, not reads.
                const FaultSettings fault = takeFault();
                if (fault.mode == Fault::Silent) {
                    // Logged, so tests see the request arrive, but neither answered nor acted on.
                    requests_.push_back(
                        {steadyMs(), wire, wire == Wire::Modbus ? describeModbus(frame) : describeTelegram(frame), frame});
                    continue;
                }
                const QByteArray reply = answer(wire, store_, frame, replyOptions(fault));
                shaper->deliver(reply, fault);
                // A ResetMidFrame reset aborts the socket, and any frames still buffered are then
                // left unanswered.
                if (socket->state() != QAbstractSocket::ConnectedState) {
                    return;
                }
            }
        });
    }
}

}  // namespace fxsim
