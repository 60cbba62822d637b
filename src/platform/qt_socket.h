// The socket control on Qt: one QTcpSocket or QUdpSocket behind the link's socket port. Connecting
// and closing never block: a connect only starts the attempt (the polling scheduler watches the
// state with its own deadline), a close aborts at once. Received bytes go to the handler as they
// arrive; the link frames them. Datagrams carry their sender's address (IPv4 written as a.b.c.d)
// so the link can take only the configured server's.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <memory>

#include "base/link_ports.h"

class QAbstractSocket;
class QTcpSocket;
class QUdpSocket;

namespace fx::platform {

class QtSocket : public QObject, public Socket_Steuerung {
public:
    explicit QtSocket(QObject* parent = nullptr);
    ~QtSocket() override;

    void einrichten(const std::string& host, std::uint16_t port, Transport transport) override;
    void verbinden() override;
    void schliessen() override;
    int zustand() const override;
    bool senden(std::span<const std::uint8_t> daten) override;
    int fehler_abholen() override;
    void bei_empfang(Empfang handler) override;

private:
    void neu_anlegen();
    void lesen();
    void fehler(int qt_fehler);

    std::string host_;
    std::uint16_t port_ = 0;
    Transport transport_ = Transport::TCP;
    std::unique_ptr<QAbstractSocket> socket_;
    QTcpSocket* tcp_ = nullptr;
    QUdpSocket* udp_ = nullptr;
    int fehler_ = 0;
    Empfang handler_;
    QHostAddress peer_;      // the connection's peer ...
    std::string peer_text_;  // ... as the handler is given it
};

// Winsock-style number of a local socket failure that the polling tick reports (address in use and
// the like); 0 for failures that only mean the peer is not reachable.
int lokaler_fehler(int qt_socket_error);

}  // namespace fx::platform
