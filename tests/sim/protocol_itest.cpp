// The simulator's replies to the requests the program sends, byte for byte, on both protocols.
#include <gtest/gtest.h>

#include <QNetworkDatagram>
#include <QUdpSocket>

#include "sim/sim_fixture.h"

using namespace fxtest;

namespace {

// The fixture's controllers run without dynamics, so words change only by what the test writes.
class SimProtocol : public SimFixture {};

TEST_F(SimProtocol, ModbusReadRepliesWithTheStoredWordsHighByteFirst) {
    // Values are stored as 16-bit two's complement, so -2 goes out as 0xFF 0xFE and -32768 as 0x80
    // 0x00.
    controller().store().setWords(200, {1, -2, 0x1234, 0x7FFF, -32768});
    auto client = modbusClient();
    EXPECT_EQ(client->exchange(modbusRead(200, 5), 19),
              bytes({0, 0, 0, 0, 0, 13, 1, 3, 10, 0x00, 0x01, 0xFF, 0xFE, 0x12, 0x34, 0x7F, 0xFF, 0x80, 0x00}));

    // A whole block as the polling reads it: 9 header bytes and 100 words; the last register is 1199.
    controller().setWord(1199, 4711);
    // Start 1100 plus 100 words ends exactly at register 1199. The length field 0xCB is 203: unit,
    // function and byte count plus 200 data bytes.
    const QByteArray block = client->exchange(modbusRead(1100, 100), 209);
    ASSERT_EQ(block.size(), 209);
    EXPECT_EQ(block.left(9), bytes({0, 0, 0, 0, 0, 0xCB, 1, 3, 200}));
    EXPECT_EQ(wordsIn(block, 9), controller().words(1100, 100));
}

TEST_F(SimProtocol, ModbusWritesStoreAndCountEveryWord) {
    controller().setWord(37, 2);  // halted
    auto client = modbusClient();
    // Single command word: start.
    EXPECT_EQ(client->exchange(bytes({0, 0, 0, 0, 0, 9, 1, 0x10, 0, 0x1E, 0, 1, 2, 0, 2}), 12),
              bytes({0, 0, 0, 0, 0, 6, 1, 0x10, 0, 0x1E, 0, 1}));
    // The frame wrote the value 2 to register 0x1E, which is 30; writeCount takes a word and a
    // value, so only the write of 2 is counted.
    EXPECT_EQ(controller().writeCount(30, 2), 1);
    EXPECT_EQ(controller().writeCount(30, 1), 0);
    EXPECT_EQ(controller().word(37), 1) << "start makes the program run";
    EXPECT_EQ(controller().word(30), 0) << "a command word is consumed";

    // A 110-word block write (233 bytes, length field 227).
    std::vector<int> values;
    // The values run from -16000 to 16700 in steps of 300, so words of both signs are carried.
    for (int i = 0; i < 110; ++i) values.push_back(i * 300 - 16000);
    const QByteArray frame = modbusWrite(300, values);
    // 233 is the 6 bytes up to and including the length field plus 227, and 227 is 7 (unit,
    // function, start, count, byte count) plus 2 * 110.
    ASSERT_EQ(frame.size(), 233);
    ASSERT_EQ(static_cast<unsigned char>(frame[5]), 227);
    // The reply echoes the start 0x012C, which is 300, and the count 110.
    EXPECT_EQ(client->exchange(frame, 12), bytes({0, 0, 0, 0, 0, 6, 1, 0x10, 0x01, 0x2C, 0, 110}));
    for (int i = 0; i < 110; ++i) {
        ASSERT_EQ(controller().word(300 + i), values[static_cast<std::size_t>(i)]) << "word " << 300 + i;
    }
    EXPECT_EQ(controller().writeCount(300), 1);
    EXPECT_EQ(controller().writeCount(409, static_cast<std::int16_t>(values[109])), 1);
    // One request counts once however many words it carries: the start command and the block make
    // 2.
    EXPECT_EQ(controller().store().writeRequests(), 2);
}

struct ExceptionCase {
    const char* what;
    QByteArray request;
    int function;
    int code;
};

TEST_F(SimProtocol, ModbusBadRequestsGetExceptionsAndChangeNothing) {
    const int t = 0xBEEF, u = 0x11;  // identifiers are echoed
    // The codes follow Modbus: 1 for a function the controller does not serve (4 and 6 here), 2
    // for a range past register 1199, 3 for a word count of 0 or above 125, a short PDU or a byte
    // count that does not match.
    const std::vector<ExceptionCase> cases = {
        {"read of 0 words", modbusRead(0, 0, t, u), 3, 3},
        {"read of 126 words", modbusRead(0, 126, t, u), 3, 3},
        {"read past the last register", modbusRead(1150, 100, t, u), 3, 2},
        {"read far out", modbusRead(60000, 10, t, u), 3, 2},
        {"read with a short PDU", bytes({0xBE, 0xEF, 0, 0, 0, 4, u, 3, 0, 0}), 3, 3},
        {"input registers", bytes({0xBE, 0xEF, 0, 0, 0, 6, u, 4, 0, 0, 0, 1}), 4, 1},
        {"write single register", bytes({0xBE, 0xEF, 0, 0, 0, 6, u, 6, 0, 30, 0, 2}), 6, 1},
        {"write past the last register", modbusWrite(1199, {5, 5}, t, u), 16, 2},
        {"write with a wrong byte count", bytes({0xBE, 0xEF, 0, 0, 0, 11, u, 16, 0, 30, 0, 2, 3, 0, 5, 0, 5}), 16, 3},
        {"write of 0 words", bytes({0xBE, 0xEF, 0, 0, 0, 7, u, 16, 0, 30, 0, 0, 0}), 16, 3},
    };
    auto client = modbusClient();
    for (const auto& c : cases) {
        // Every exception reply is 9 bytes: length 3, the unit, function | 0x80 and the code, with
        // transaction 0xBEEF and unit 0x11 echoed.
        EXPECT_EQ(client->exchange(c.request, 9), bytes({0xBE, 0xEF, 0, 0, 0, 3, u, c.function | 0x80, c.code}))
            << c.what;
    }
    // None of the bad requests may write anything, and the connection stays open after all of
    // them.
    EXPECT_EQ(controller().store().writeRequests(), 0);
    EXPECT_EQ(controller().word(1199), 0);
    EXPECT_EQ(client->socket().state(), QAbstractSocket::ConnectedState);
}

TEST_F(SimProtocol, ModbusStreamIsReassembledAndGarbageHangsUp) {
    auto client = modbusClient();
    const QByteArray request = modbusRead(0, 100);
    const QByteArray reply = client->exchange(request, 209);
    ASSERT_EQ(reply.size(), 209);

    // A request in two segments gets one reply; two requests in one segment get two.
    client->clear();
    // Five bytes end in the middle of the length field, so the controller cannot know the frame's
    // size yet and must not answer.
    client->send(request.left(5));
    // Nothing is expected to arrive here, so a fixed span of event loop is the point of the check.
    pump(30);
    EXPECT_TRUE(client->received().isEmpty());
    client->send(request.mid(5));
    EXPECT_TRUE(client->waitFor(209));
    EXPECT_EQ(client->received(), reply);
    // 418 is 2 * 209: both requests in the segment are answered, in order.
    EXPECT_EQ(client->exchange(request + request, 418), reply + reply);

    // A protocol identifier other than 0 is no Modbus/TCP stream: the controller hangs up.
    client->clear();
    // Bytes 2..3 are the protocol identifier, here 1.
    client->send(bytes({0, 0, 0, 1, 0, 6, 1, 3, 0, 0, 0, 1}));
    EXPECT_TRUE(eventually([&] { return client->socket().state() == QAbstractSocket::UnconnectedState; },
                           "the controller hangs up"));
    EXPECT_TRUE(client->received().isEmpty());
}

TEST_F(SimProtocol, TelegramsOnTheControllersOwnConnection) {
    controller().store().setWords(200, {0x4B61, -1});
    auto client = telegramClient();
    // The reply's length 6 at bytes 6..7 covers 0x1B, 'R' and the 4 data bytes; bytes 4..5 are 0
    // for no error.
    EXPECT_EQ(client->exchange(telegramRead(200, 2), 14),
              bytes({'B', 0, 0, 0, 0, 0, 0, 6, 0x1B, 'R', 0x4B, 0x61, 0xFF, 0xFF}));

    // One-word write telegram of the job word: a 10-byte acknowledgement, the word is taken.
    const QByteArray write = bytes({'B', 0, 0, 0, 0, 0, 0, 8, 0x1B, 'W', 0x01, 0x84, 0, 1, 0, 110});
    // Address 0x0184 is 388, count 1, value 110; the length 8 covers 0x1B, 'W', address, count and
    // the one value.
    EXPECT_EQ(client->exchange(write, 10), bytes({'B', 0, 0, 0, 0, 0, 0, 2, 0x1B, 'W'}));
    EXPECT_EQ(controller().word(388), 110);
    EXPECT_EQ(controller().writeCount(388, 110), 1);

    // A 100-word block read: 10 header bytes and 200 data bytes.
    const QByteArray block = client->exchange(telegramRead(0, 100), 210);
    ASSERT_EQ(block.size(), 210);
    EXPECT_EQ(wordsIn(block, 10), controller().words(0, 100));

    // Errors carry their code in bytes 4..5 and no words.
    EXPECT_EQ(client->exchange(telegramRead(1150, 100), 10), bytes({'B', 0, 0, 0, 0, 2, 0, 2, 0x1B, 'R'}));
    EXPECT_EQ(client->exchange(bytes({'B', 0, 0, 0, 0, 0, 0, 6, 0x1B, 'X', 0, 0, 0, 1}), 10),
              bytes({'B', 0, 0, 0, 0, 1, 0, 2, 0x1B, 'X'}));
    EXPECT_EQ(client->exchange(bytes({'B', 0, 0, 0, 0, 0, 0, 8, 0x1B, 'W', 0, 0, 0, 2, 0, 1}), 10),
              bytes({'B', 0, 0, 0, 0, 3, 0, 2, 0x1B, 'W'}))
        << "a write whose count does not match its length";
    // Only the job-word write counts; the refused write is not a write request.
    EXPECT_EQ(controller().store().writeRequests(), 1);
}

TEST_F(SimProtocol, PanelServerMapsEachControllersWindow) {
    QString error;
    fxsim::PanelServer* server = sim->addPanelServer(20, &error);
    ASSERT_NE(server, nullptr) << error.toStdString();
    sim->attachToServer(1, server, 'Q');
    // Attaching puts 'Q' (0x51) in the high byte of word 215 and the server's host number 20 in
    // the low byte.
    EXPECT_EQ(static_cast<std::uint16_t>(controller(1).word(215)), 0x5100 | 20);

    QUdpSocket udp;
    ASSERT_TRUE(udp.bind(QHostAddress((sim->addressOf(0).toIPv4Address() & 0xFFFFFF00u) | 1u), 0));
    // If no reply comes by the deadline, the helper gives an empty array, so the checks fail
    // instead of reading a datagram that is not there.
    const auto ask = [&](const QByteArray& telegram) {
        udp.writeDatagram(telegram, server->address(), server->port());
        waitUntil([&] { return udp.hasPendingDatagrams(); });
        return udp.hasPendingDatagrams() ? udp.receiveDatagram().data() : QByteArray();
    };

    // Server address 4300 is word 300 of the controller behind window "Q" (4000).
    controller(1).store().setWords(300, {11, -12, 13});
    const QByteArray block = ask(telegramRead(4300, 100));
    ASSERT_EQ(block.size(), 210);
    EXPECT_EQ(wordsIn(block, 10), controller(1).words(300, 100));

    EXPECT_EQ(ask(telegramWrite(4388, {7})), bytes({'B', 0, 0, 0, 0, 0, 0, 2, 0x1B, 'W'}));
    EXPECT_EQ(controller(1).word(388), 7);
    EXPECT_EQ(controller(1).writeCount(388, 7), 1);

    // Addresses in no window are the server's own memory.
    ask(telegramWrite(2000, {5, 6}));
    EXPECT_EQ(wordsIn(ask(telegramRead(2000, 2)), 10), (std::vector<std::int16_t>{5, 6}));
    EXPECT_EQ(controller(0).writeCount(0) + controller(1).writeCount(0), 0);
    // A read of 20 words from 10990 runs past 10999, the last address of the server's memory, and
    // gets error 2.
    EXPECT_EQ(ask(telegramRead(10990, 20)), bytes({'B', 0, 0, 0, 0, 2, 0, 2, 0x1B, 'R'}));
    EXPECT_EQ(fxsim::panelWindowBase('I', 7) + 999, 10999) << "the highest window fits the memory";
}

}  // namespace
