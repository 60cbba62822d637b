// The link on real loopback sockets: a small in-process Modbus/TCP controller and a telegram server
// on UDP answer the polling; the image fills, a command word reaches the controller, and an address
// where nobody listens ends as "Connect" after the connect deadline.
#include <gtest/gtest.h>

#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <functional>
#include <memory>

#include "link/link_runner_qt.h"
#include "support/eventually.h"

namespace fx::platform {
namespace {

// Each byte is cast to uint8 before shifting, so bytes of 0x80 and above do not sign-extend into
// the word.
std::uint16_t w16(const QByteArray& b, int i) {
    return static_cast<std::uint16_t>((static_cast<std::uint8_t>(b[i]) << 8) | static_cast<std::uint8_t>(b[i + 1]));
}
// Only the low 16 bits of v are appended, high byte first.
void put16(QByteArray& b, int v) {
    b.append(static_cast<char>((v >> 8) & 0xFF));
    b.append(static_cast<char>(v & 0xFF));
}

// Answers reads of holding registers with word w = w, and records every write.
class ModbusController : public QObject {
public:
    ModbusController() {
        // Port 0 lets the system choose a free port, which the test then reads from serverPort.
        server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // All pending connections are drained. Each gets its own readyRead hook, but all of
            // them share the one puffer.
            while (QTcpSocket* c = server.nextPendingConnection()) {
                connect(c, &QTcpSocket::readyRead, this, [this, c] { bedienen(c); });
            }
        });
    }
    void bedienen(QTcpSocket* c) {
        puffer += c->readAll();
        // A request is complete once the buffer holds the six header bytes plus the length at
        // bytes 4 and 5, so a read request with length 6 needs 12 bytes. The loop serves several
        // requests that arrive together and waits when a request is only partly there.
        while (puffer.size() >= 6 && puffer.size() >= 6 + w16(puffer, 4)) {
            const QByteArray req = puffer.left(6 + w16(puffer, 4));
            puffer.remove(0, req.size());
            // The reply echoes the transaction and protocol id from the request.
            QByteArray antwort = req.left(4);
            // Function 3 is answered with each word equal to its address: start 100 and count 100
            // give words 100 to 199 and a length of 203.
            if (req[7] == 3) {
                const int start = w16(req, 8);
                const int n = w16(req, 10);
                put16(antwort, 3 + 2 * n);
                antwort.append(char(1)).append(char(3)).append(static_cast<char>(2 * n));
                for (int i = 0; i < n; ++i) put16(antwort, start + i);
            } else {
                schreibungen.push_back(req);
                put16(antwort, 6);
                antwort.append(req.mid(6, 6));
            }
            // In two pieces, so that the link has to put the reply together.
            c->write(antwort.left(5));
            // The first five bytes leave as a separate write before the rest is queued.
            c->flush();
            c->write(antwort.mid(5));
        }
    }
    QTcpServer server;
    QByteArray puffer;
    std::vector<QByteArray> schreibungen;
};

// An operator-panel server: answers read telegrams with word a = a (address).
class TelegrammServer : public QObject {
public:
    TelegrammServer() {
        // Port 0 again; the test passes localPort to the link through plan.port[8].
        socket.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        connect(&socket, &QUdpSocket::readyRead, this, [this] {
            while (socket.hasPendingDatagrams()) {
                const QNetworkDatagram dg = socket.receiveDatagram();
                const QByteArray req = dg.data();
                // Datagrams shorter than 14 bytes or without 'R' at byte 9 are dropped. The
                // address is read from bytes 10 and 11 and the count from bytes 12 and 13.
                if (req.size() < 14 || req[9] != 'R') continue;
                const int adresse = w16(req, 10);
                const int n = w16(req, 12);
                // This uses the same layout telegramm_antwort builds: 'B', five zero bytes, a
                // length counting 0x1B 'r' plus the data, then the words.
                QByteArray antwort("B\0\0\0\0\0", 6);
                put16(antwort, 2 + 2 * n);
                antwort.append(char(0x1B)).append('r');
                for (int i = 0; i < n; ++i) put16(antwort, adresse + i);
                // The answer goes back to the sender's own address and port.
                socket.writeDatagram(antwort, dg.senderAddress(), static_cast<quint16>(dg.senderPort()));
            }
        });
    }
    QUdpSocket socket;
};

TEST(LinkRunner, PollsLoopbackControllersAndServer) {
    ModbusController controller;
    TelegrammServer server;
    auto g = std::make_unique<Globale_Daten>();
    auto d = std::make_unique<Link_Daten>();
    g->Texte[0][7] = "Connect";
    g->Texte[0][9] = "Online";
    g->Vorrang_Ofen = 0;
    for (int f = 0; f < 3; ++f) g->IP_Adresse[static_cast<std::size_t>(f)] = {127, 0, 0, 1};
    // Furnace index 1 reports a server "1" with window "Q": its blocks 300 and 400 come over UDP.
    g->HMI_Oktett[1] = 1;
    // Because the server answers each word with its address, the 4300 expected at image word 300
    // shows the read is addressed at this base plus the word.
    g->HMI_Basis[1] = 4000;
    g->Ofen_Aktiv_Option[0] = true;
    g->Ofen_Aktiv_Option[1] = true;

    QTcpServer frei;  // a port where nobody accepts: listen, note the port, close
    frei.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    const auto freier_port = frei.serverPort();
    frei.close();

    Port_Plan plan;
    plan.port[0] = controller.server.serverPort();
    plan.port[1] = controller.server.serverPort();
    // Furnace index 2 points at the closed port, so its connection attempts are refused.
    plan.port[2] = freier_port;
    plan.port[8] = server.socket.localPort();

    LinkRunner runner(*g, *d);
    runner.set_port_plan(plan);
    runner.einrichten();
    // The runner ticks every 10 ms.
    runner.start(10);

    // Waiting on the last word of each block, 199 and 399, means the whole reply was decoded
    // before the first words are checked.
    ASSERT_TRUE(fxtest::eventually([&] { return d->SPS_Daten(0, 199) == 199 && d->SPS_Daten(1, 399) == 4399; },
                                   "furnace 1's block 100 and furnace 2's server block 300 in the image"));
    EXPECT_EQ(d->SPS_Daten(0, 100), 100);
    EXPECT_EQ(d->SPS_Daten(1, 300), 4300);
    // The same server reply is also stored under its server address.
    EXPECT_EQ(d->HMI_Daten(4350), 4350);
    EXPECT_TRUE(g->Ofen_Online[0]);
    EXPECT_EQ(d->Empfang_Fehler[0], 0);

    runner.link().SEND_BEF(1, 30, 2);
    ASSERT_EVENTUALLY(!controller.schreibungen.empty());
    // After the seven header bytes come function 0x10, address 30 (0x1E), one word, two data bytes
    // and the value 2. This shows that furnace number 1 wrote to the controller at port index 0.
    EXPECT_EQ(controller.schreibungen[0].mid(6), QByteArray("\x01\x10\x00\x1E\x00\x01\x02\x00\x02", 9));

    g->Ofen_Aktiv_Option[2] = true;
    // The panel prefix numbers furnaces from 1, so index 2 shows "T:3".
    ASSERT_EVENTUALLY_EQ(runner.scheduler().panel(2), "T:3Connect");
    EXPECT_GT(d->Warte_Runden[2], 0);
    EXPECT_FALSE(g->Ofen_Online[2]);
    runner.stop();
}

}  // namespace
}  // namespace fx::platform

namespace fx::platform {
namespace {

TEST(QtSocketErrors, OnlyLocalFailuresAreReportedToTheTick) {
    // Only the three local failures map to a nonzero code; refused, unresolved, timed-out and
    // closed-by-peer connections map to 0.
    const std::vector<std::pair<QAbstractSocket::SocketError, int>> faelle = {
        {QAbstractSocket::AddressInUseError, 10048}, {QAbstractSocket::SocketAddressNotAvailableError, 10049},
        {QAbstractSocket::SocketAccessError, 10013}, {QAbstractSocket::ConnectionRefusedError, 0},
        {QAbstractSocket::HostNotFoundError, 0},     {QAbstractSocket::SocketTimeoutError, 0},
        {QAbstractSocket::RemoteHostClosedError, 0},
    };
    // The enum is cast to int to match lokaler_fehler's parameter, and the streamed value
    // identifies the failing case.
    for (const auto& [e, n] : faelle) EXPECT_EQ(lokaler_fehler(static_cast<int>(e)), n) << static_cast<int>(e);
}

TEST(QtSocketErrors, ConnectRefusedLeavesTheSocketClosedWithoutError) {
    QTcpServer frei;
    frei.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    const auto port = frei.serverPort();
    frei.close();
    QtSocket s;
    s.einrichten("127.0.0.1", port, Transport::TCP);
    s.verbinden();  // returns at once
    EXPECT_NE(s.zustand(), socket_zustand::Verbunden);
    // The refusal arrives after verbinden returns, so the closed state is awaited. The error count
    // stays 0 because a refusal is not a local failure, and a closed socket refuses to send.
    ASSERT_EVENTUALLY(s.zustand() == socket_zustand::Geschlossen);
    EXPECT_EQ(s.fehler_abholen(), 0);
    EXPECT_FALSE(s.senden(std::vector<std::uint8_t>{1, 2}));
}

}  // namespace
}  // namespace fx::platform
