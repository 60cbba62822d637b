// The simulator checked against independent Modbus/TCP implementations: mbpoll as a client, and
// pymodbus as a server that must give the same replies to the same requests.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include "sim/sim_fixture.h"
#include "support/pymodbus_peer.h"

using namespace fxtest;

namespace {

// The mbpoll helper runs the tool against controller 0 and waits while the event loop keeps
// turning.
class SimPeers : public SimFixture {
protected:
    // Runs mbpoll once against controller 0 while the event loop keeps the simulator answering.
    // Values to write follow the host on mbpoll's command line.
    QString mbpoll(const QStringList& args, int* exitCode, const QStringList& values = {}) {
        QProcess p;
        // Merged channels let a single readAll return both results and error text, which is where
        // the exception message is searched.
        p.setProcessChannelMode(QProcess::MergedChannels);
        // In mbpoll's options, -0 makes register numbers zero-based to match the simulator's word
        // numbers, -1 polls only once, and -o 2 sets the timeout.
        p.start(QStringLiteral("mbpoll"), QStringList{QStringLiteral("-m"), QStringLiteral("tcp"), QStringLiteral("-p"),
                                                      QString::number(controller().modbusPort()), QStringLiteral("-0"),
                                                      QStringLiteral("-1"), QStringLiteral("-o"), QStringLiteral("2")} +
                                              args + QStringList{controller().address().toString()} + values);
        // The simulator answers from this same process, so the wait must keep the event loop
        // running rather than block on the child process.
        EXPECT_TRUE(eventually([&] { return p.state() == QProcess::NotRunning; }, "mbpoll ends"));
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return QString::fromLocal8Bit(p.readAll());
    }
};

TEST_F(SimPeers, MbpollReadsWritesAndSeesExceptions) {
    if (QStandardPaths::findExecutable(QStringLiteral("mbpoll")).isEmpty()) GTEST_SKIP() << "mbpoll not installed";
    // Words 205 to 209 keep their prior contents; the check below compares against whatever the
    // store holds.
    controller().store().setWords(200, {0, 1, -1, 32767, -32768});
    int rc = 0;
    const QString out =
        mbpoll({QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-c"), QStringLiteral("10")}, &rc);
    ASSERT_EQ(rc, 0) << out.toStdString();
    // mbpoll prints "[w]: \t<unsigned>" and, for words with bit 15, the signed value in parentheses.
    for (int w = 200; w < 210; ++w) {
        // The tag uses the unsigned value, so -1 must appear as 65535 and -32768 as 32768.
        const QString tag = QStringLiteral("[%1]: \t%2").arg(w).arg(static_cast<std::uint16_t>(controller().word(w)));
        EXPECT_TRUE(out.contains(tag)) << tag.toStdString() << "\n" << out.toStdString();
    }

    // The value 65535 goes out as 0xFFFF and is stored as the signed word -1.
    mbpoll({QStringLiteral("-r"), QStringLiteral("300")}, &rc, {QStringLiteral("1234"), QStringLiteral("65535")});
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(controller().word(300), 1234);
    EXPECT_EQ(controller().word(301), -1);
    EXPECT_EQ(controller().writeCount(301, -1), 1);

    // A 10-word read from 1195 reaches past the 1200 words the controller holds, so it is refused
    // with an exception and mbpoll exits non-zero.
    EXPECT_TRUE(mbpoll({QStringLiteral("-r"), QStringLiteral("1195"), QStringLiteral("-c"), QStringLiteral("10")}, &rc)
                    .contains(QStringLiteral("Illegal data address")));
    EXPECT_NE(rc, 0);
}

TEST_F(SimPeers, PymodbusGivesTheSameRepliesByteForByte) {
    if (!PymodbusPeer::available()) GTEST_SKIP() << "python3-pymodbus not usable";
    // Both peers hold the same 1200 registers, with negative values and texts among them.
    std::vector<std::int16_t> registers = controller().words(0, fxsim::kControllerWords);
    // Products are reduced modulo 65536 into int16. Worked: word 800 gives 234800, which is stored
    // as -27344.
    for (int w = 700; w < 900; ++w) registers[static_cast<std::size_t>(w)] = static_cast<std::int16_t>(w * 331 - 30000);
    controller().store().setWords(0, registers);

    PymodbusPeer peer;
    // The reference peer keeps the simulator's /24 prefix with host part 30 and uses the same
    // port, so only the address differs between the two connections.
    const QHostAddress peerAddress((sim->addressOf(0).toIPv4Address() & 0xFFFFFF00u) | 30u);
    ASSERT_TRUE(peer.start(peerAddress, controller().modbusPort(), registers)) << peer.errors().toStdString();

    RawClient reference, simulated;
    ASSERT_TRUE(reference.connectTo(peerAddress, controller().modbusPort()));
    simulated.connectTo(controller().address(), controller().modbusPort());
    // The requests vary the transaction and unit identifiers and include the last register, a
    // write running past the end, and the command word.
    const std::vector<QByteArray> requests = {
        modbusRead(0, 100),    modbusRead(600, 100),      modbusRead(700, 125, 0x1234, 7),
        modbusRead(1100, 100), modbusRead(1150, 100, 9),  modbusWrite(300, {1, -2, 3}, 0x0102),
        modbusRead(298, 6),    modbusWrite(1199, {4, 5}), modbusWrite(30, {2}),
    };
    for (const QByteArray& request : requests) {
        const QByteArray expected = reference.exchange(request, 9);
        // After the 9-byte header arrives, the full reply length is 6 plus the MBAP length field
        // in bytes 4 and 5. Worked: a 100-word read has length 203, giving 209 bytes.
        reference.waitFor(expected.size() >= 9 ? 6 + ((static_cast<unsigned char>(expected[4]) << 8) |
                                                      static_cast<unsigned char>(expected[5]))
                                               : 9);
        const QByteArray want = reference.received();
        // Clearing first leaves only this reply. The short pump after the wait lets any bytes
        // beyond the reference length arrive, so they show in the comparison.
        simulated.clear();
        simulated.send(request);
        simulated.waitFor(static_cast<int>(want.size()));
        pump(20);
        EXPECT_EQ(simulated.received().toHex(' ').toStdString(), want.toHex(' ').toStdString())
            << "request " << request.toHex(' ').toStdString();
    }
    // The peer's final registers show what a plain server stores for the same writes, and these
    // are compared with the simulator's words.
    const auto final = peer.stopAndReadRegisters();
    ASSERT_EQ(final.size(), registers.size());
    for (int w : {300, 301, 302, 1199}) {
        EXPECT_EQ(final[static_cast<std::size_t>(w)], controller().word(w)) << "register " << w;
    }
    // Unlike a plain register, the controller consumes its command word.
    EXPECT_EQ(final[30], 2);
    // The write count shows that the command arrived exactly once, even though the word now reads
    // 0.
    EXPECT_EQ(controller().writeCount(30, 2), 1);
}

}  // namespace
