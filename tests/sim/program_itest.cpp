// The furnace-sim program: its options reach the simulator it runs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QNetworkDatagram>
#include <QProcess>
#include <QUdpSocket>

#include "sim/sim_fixture.h"

using namespace fxtest;

namespace {

// The furnace-sim binary is looked for in the directory of the running test executable; if it is
// not there or not executable, the test is skipped rather than failed.
QString program() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("furnace-sim")); }

TEST(SimProgram, RunsControllersWithTheFaultsAndServerItIsGiven) {
    if (!QFileInfo(program()).isExecutable()) GTEST_SKIP() << "furnace-sim not built";
    // The child's controllers start 100 addresses above this process's own loopback base;
    // controller 0 takes that address and controller 1 the next one, as the faulty client below
    // connects to.
    const QHostAddress base(fxsim::uniqueLoopbackBase().toIPv4Address() + 100);
    const int offset = fxsim::usablePortOffset();
    QProcess p;
    p.start(program(),
            {QStringLiteral("-n"), QStringLiteral("2"), QStringLiteral("--base"), base.toString(),
             QStringLiteral("--port-offset"), QString::number(offset), QStringLiteral("--static"),
             QStringLiteral("--fault"), QStringLiteral("1=exception"), QStringLiteral("--exception-code"),
             QStringLiteral("4"), QStringLiteral("--panel"), QStringLiteral("20"), QStringLiteral("--attach"),
             QStringLiteral("1=Q"), QStringLiteral("--duration"), QStringLiteral("20")});
    QByteArray out;
    // Output is collected across reads because the "panel server" line can arrive in pieces; the
    // wait also ends when the process exits, so a refused start fails at the assertion below with
    // stdout and stderr printed instead of waiting out the deadline.
    waitUntil(
        [&] {
            out += p.readAllStandardOutput();
            return out.contains("panel server") || p.state() == QProcess::NotRunning;
        });
    ASSERT_TRUE(out.contains("panel server")) << out.toStdString() << p.readAllStandardError().toStdString();
    EXPECT_TRUE(out.contains("fault exception"));

    // The Modbus port is 502 shifted by the same offset the program was given.
    const quint16 modbus = static_cast<quint16>(502 + offset);
    RawClient healthy, faulty;
    ASSERT_TRUE(healthy.connectTo(base, modbus));
    ASSERT_TRUE(faulty.connectTo(QHostAddress(base.toIPv4Address() + 1), modbus));
    // 209 bytes are 9 header bytes and 100 words of 2 bytes; bytes 9..12 are words 200 and 201,
    // high byte first.
    const QByteArray block = healthy.exchange(modbusRead(200, 100), 209);
    ASSERT_EQ(block.size(), 209);
    EXPECT_EQ(block.mid(9, 4), bytes({'a', 'K', 'm', 'm'})) << "name \"Kammerofen 1\", low byte first";
    // The faulted controller answers a read with a 9-byte exception: function 3 with its high bit
    // set (0x83) and the code 4 given by --exception-code.
    EXPECT_EQ(faulty.exchange(modbusRead(0, 100), 9), bytes({0, 0, 0, 0, 0, 3, 1, 0x83, 4}));

    // Controller 0 reports no server; controller 1's word 215 names window "Q" (4000) on the server at
    // .20, which answers telegrams from that window.
    EXPECT_EQ(healthy.exchange(modbusRead(215, 1), 11).mid(9), bytes({0, 0}));
    QUdpSocket udp;
    ASSERT_TRUE(udp.bind(QHostAddress(base.toIPv4Address() - 1), 0));
    // The server sits at host 20 of the base's /24 network, as --panel 20 asks, on port 1024 plus
    // the offset; address 4215 is word 215 in window "Q".
    udp.writeDatagram(telegramRead(4215, 1), QHostAddress((base.toIPv4Address() & 0xFFFFFF00u) | 20u),
                      static_cast<quint16>(1024 + offset));
    ASSERT_TRUE(eventually([&] { return udp.hasPendingDatagrams(); }, "the panel server's reply"));
    // From byte 10 on is the reply's data: 'Q' in the high byte and the server's host number 20 in
    // the low byte.
    EXPECT_EQ(udp.receiveDatagram().data().mid(10), bytes({'Q', 20}));

    // terminate() sends SIGTERM, so the process must end by itself with a normal exit.
    p.terminate();
    EXPECT_TRUE(eventually([&] { return p.state() == QProcess::NotRunning; }, "furnace-sim stops on SIGTERM"));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);

    // Bad options are refused with exit code 2.
    for (const QStringList& bad : {QStringList{QStringLiteral("-n"), QStringLiteral("9")},
                                   QStringList{QStringLiteral("--fault"), QStringLiteral("0=sometimes")},
                                   QStringList{QStringLiteral("--attach"), QStringLiteral("0=Q")}}) {
        // Each option set runs as its own process and is judged only by its exit code.
        QProcess q;
        q.start(program(), bad);
        EXPECT_TRUE(eventually([&] { return q.state() == QProcess::NotRunning; }, "furnace-sim ends"))
            << bad.join(' ').toStdString();
        EXPECT_EQ(q.exitCode(), 2) << bad.join(' ').toStdString();
    }
}

}  // namespace
