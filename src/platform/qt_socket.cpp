/*
 * Wraps one Qt TCP or UDP socket as the link's socket port, picking the transport by which of tcp_
 * or udp_ is set. einrichten stores host and port and rebuilds the socket only when the transport
 * changes. verbinden starts a TCP connection or binds UDP without waiting, and later calls read
 * state, send or collect errors. Qt's error signal records only local failures in fehler_, which
 * fehler_abholen hands out once. Each receive event passes the bytes and the sender's text address
 * to the handler while an EreignisPfad mark is held.
 */
#include "platform/qt_socket.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QUdpSocket>

#include "platform/ereignispfad.h"

namespace fx::platform {
namespace {

std::string ipv4_text(const QHostAddress& a) {
    bool ok = false;
    const quint32 v4 = a.toIPv4Address(&ok);
    return (ok ? QHostAddress(v4) : a).toString().toStdString();
}

}  // namespace

// Any error not listed gives 0, which fehler and verbinden treat as "nothing to report".
int lokaler_fehler(int e) {
    switch (static_cast<QAbstractSocket::SocketError>(e)) {
        case QAbstractSocket::AddressInUseError:
            return 10048;
        case QAbstractSocket::SocketAddressNotAvailableError:
            return 10049;
        case QAbstractSocket::SocketAccessError:
            return 10013;
        case QAbstractSocket::SocketResourceError:
            return 10055;
        case QAbstractSocket::UnsupportedSocketOperationError:
            return 10045;
        default:
            return 0;
    }
}

QtSocket::QtSocket(QObject* parent) : QObject(parent) { neu_anlegen(); }

QtSocket::~QtSocket() {
    if (socket_) {
        socket_->disconnect(this);
        socket_->abort();
    }
}

// Disconnecting before abort keeps the old socket's signals from reaching fehler or lesen.
void QtSocket::neu_anlegen() {
    if (socket_) {
        // The old socket may be the one whose receive event is running: delete it from the event loop.
        socket_->disconnect(this);
        socket_->abort();
        socket_.release()->deleteLater();
    }
    // Both pointers are cleared, so exactly one of them points into the new socket_ afterwards.
    tcp_ = nullptr;
    udp_ = nullptr;
    if (transport_ == Transport::TCP) {
        auto s = std::make_unique<QTcpSocket>();
        tcp_ = s.get();
        socket_ = std::move(s);
    } else {
        auto s = std::make_unique<QUdpSocket>();
        udp_ = s.get();
        socket_ = std::move(s);
    }
    connect(socket_.get(), &QAbstractSocket::readyRead, this, &QtSocket::lesen);
    connect(socket_.get(), &QAbstractSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError e) { fehler(static_cast<int>(e)); });
}

// With the same transport the socket and its connection stay, and the new host and port are used
// from the next verbinden or senden.
void QtSocket::einrichten(const std::string& host, std::uint16_t port, Transport transport) {
    host_ = host;
    port_ = port;
    if (transport != transport_) {
        transport_ = transport;
        neu_anlegen();
    }
}

// A UDP bind to port 0 lets the system pick a local port. An error already recorded by the signal
// during bind is not overwritten.
void QtSocket::verbinden() {
    fehler_ = 0;
    socket_->abort();
    if (tcp_) {
        tcp_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        tcp_->connectToHost(QString::fromStdString(host_), port_);
    } else if (!udp_->bind(QHostAddress(QHostAddress::AnyIPv4), 0)) {
        if (fehler_ == 0) fehler_ = lokaler_fehler(static_cast<int>(udp_->error()));
    }
}

void QtSocket::schliessen() { socket_->abort(); }

// Lookup and closing have no socket_zustand name here and are passed as plain numbers.
int QtSocket::zustand() const {
    switch (socket_->state()) {
        case QAbstractSocket::UnconnectedState:
            return socket_zustand::Geschlossen;
        case QAbstractSocket::BoundState:
            return socket_zustand::Offen;
        case QAbstractSocket::HostLookupState:
            return 4;
        case QAbstractSocket::ConnectingState:
            return socket_zustand::Verbindet;
        case QAbstractSocket::ConnectedState:
            return socket_zustand::Verbunden;
        case QAbstractSocket::ClosingState:
            return 8;
        default:
            return socket_zustand::Geschlossen;
    }
}

// A send counts as failed if the socket is not connected or bound, or if Qt accepted fewer bytes
// than given.
bool QtSocket::senden(std::span<const std::uint8_t> daten) {
    const QByteArray bytes(reinterpret_cast<const char*>(daten.data()), static_cast<qsizetype>(daten.size()));
    if (tcp_) {
        if (tcp_->state() != QAbstractSocket::ConnectedState) return false;
        return tcp_->write(bytes) == bytes.size();
    }
    if (udp_->state() != QAbstractSocket::BoundState) return false;
    return udp_->writeDatagram(bytes, QHostAddress(QString::fromStdString(host_)), port_) == bytes.size();
}

// Reading clears the failure, so each one is reported once.
int QtSocket::fehler_abholen() {
    const int f = fehler_;
    fehler_ = 0;
    return f;
}

void QtSocket::bei_empfang(Empfang handler) { handler_ = std::move(handler); }

// A 0 never overwrites an earlier local failure.
void QtSocket::fehler(int qt_fehler) {
    const int nummer = lokaler_fehler(qt_fehler);
    if (nummer != 0) fehler_ = nummer;
}

void QtSocket::lesen() {
    // The receive event is a socket path: a message shown from here must not block.
    EreignisPfad pfad;
    if (tcp_) {
        const QByteArray bytes = tcp_->readAll();
        if (bytes.isEmpty() || !handler_) return;
        // The peer of a connection does not change: its text is made once, not for every reply.
        const QHostAddress peer = tcp_->peerAddress();
        // The empty check forces the text to be made on the first read.
        if (peer != peer_ || peer_text_.empty()) {
            peer_ = peer;
            peer_text_ = ipv4_text(peer);
        }
        handler_(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())),
            peer_text_, tcp_->peerPort());
        return;
    }
    // udp_ is tested on every pass because the handler may rebuild the socket. Datagrams are
    // drained even without a handler, so they are dropped rather than left pending.
    while (udp_ && udp_->hasPendingDatagrams()) {
        const QNetworkDatagram dg = udp_->receiveDatagram();
        if (!handler_) continue;
        const QByteArray bytes = dg.data();
        handler_(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())),
            ipv4_text(dg.senderAddress()), static_cast<std::uint16_t>(dg.senderPort()));
    }
}

}  // namespace fx::platform
