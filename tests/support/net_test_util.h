// Helpers for tests that talk to servers living in the same thread: waiting means running the event
// loop, never blocking it (support/eventually.h). RawClient is a plain TCP client that records every
// arrival separately, so a test can see how a reply was cut into segments.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpSocket>
#include <functional>
#include <vector>

#include "support/eventually.h"

namespace fxtest {

inline QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) {
        out.append(static_cast<char>(v & 0xFF));
    }
    return out;
}

class RawClient {
public:
    RawClient() {
        QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { arrivals_.push_back(socket_.readAll()); });
        QObject::connect(&socket_, &QTcpSocket::errorOccurred, [this](QAbstractSocket::SocketError e) { error_ = e; });
    }

    bool connectTo(const QHostAddress& address, quint16 port, int timeoutMs = kDeadlineMs) {
        socket_.connectToHost(address, port);
        waitUntil([this] { return socket_.state() == QAbstractSocket::ConnectedState || error_ != kNoError; },
                  timeoutMs);
        return socket_.state() == QAbstractSocket::ConnectedState;
    }

    void send(const QByteArray& data) {
        socket_.write(data);
        socket_.flush();
    }

    // All bytes received so far, and the arrivals they came in.
    QByteArray received() const {
        QByteArray all;
        for (const auto& a : arrivals_) all += a;
        return all;
    }
    const std::vector<QByteArray>& arrivals() const { return arrivals_; }
    void clear() { arrivals_.clear(); }

    // Waits until at least n bytes arrived.
    bool waitFor(int n, int timeoutMs = kDeadlineMs) {
        return waitUntil([&] { return received().size() >= n; }, timeoutMs);
    }

    QByteArray exchange(const QByteArray& request, int replySize, int timeoutMs = kDeadlineMs) {
        clear();
        send(request);
        waitFor(replySize, timeoutMs);
        return received();
    }

    QAbstractSocket::SocketError error() const { return error_; }
    QTcpSocket& socket() { return socket_; }

    static constexpr auto kNoError = QAbstractSocket::UnknownSocketError;

private:
    QTcpSocket socket_;
    std::vector<QByteArray> arrivals_;
    QAbstractSocket::SocketError error_ = kNoError;
};

}  // namespace fxtest
