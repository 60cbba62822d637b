// Each fault the simulator can show, seen from a plain client.
#include <gtest/gtest.h>

#include "sim/sim_fixture.h"

using namespace fxtest;
using fxsim::Fault;
using fxsim::FaultSettings;

namespace {

class SimFaults : public SimFixture {
protected:
    // Controller 0's reply to a read of words 0..99, before any fault.
    QByteArray normalReply() {
        auto client = modbusClient(0);
        return client->exchange(modbusRead(0, 100), 209);
    }
    ::testing::AssertionResult closed(RawClient& c) {
        return eventually([&] { return c.socket().state() == QAbstractSocket::UnconnectedState; },
                          "the client's connection closed");
    }
    // Nothing reached the client during the first ms after the controller took its last request: a reply
    // held back by the fault cannot come earlier, however late this test gets to look. When that time has
    // passed already, one look tells, before the event loop could deliver what came after it.
    ::testing::AssertionResult nothingWithin(RawClient& c, int ms) {
        const auto nothing = [&] { return c.received().isEmpty(); };
        const qint64 rest = controller().requests().back().atMs + ms - fxsim::steadyMs();
        if (rest > 0) return holdsThroughout(nothing, "nothing received", static_cast<int>(rest));
        if (nothing()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << c.received().size() << " bytes received";
    }
};

TEST_F(SimFaults, RefuseStopsListeningDropsConnectionsAndRecovers) {
    auto open = modbusClient();
    controller().setFault(Fault::Refuse);
    EXPECT_TRUE(closed(*open)) << "an open connection is dropped";

    for (quint16 port : {controller().modbusPort(), controller().telegramPort()}) {
        RawClient refused;
        EXPECT_FALSE(refused.connectTo(controller().address(), port));
        EXPECT_EQ(refused.error(), QAbstractSocket::ConnectionRefusedError);
    }
    controller().setFault(Fault::None);
    auto again = modbusClient();
    EXPECT_EQ(again->exchange(modbusRead(0, 1), 11).size(), 11);
}

TEST_F(SimFaults, SilentAcceptsButNeverAnswersNorActs) {
    controller().setFault(FaultSettings{.mode = Fault::Silent, .requests = 2});
    auto client = modbusClient();
    client->send(modbusRead(0, 100));
    client->send(modbusWrite(30, {2}));
    // Swallowed requests are still logged: once both are, a reply to them would have been sent.
    ASSERT_EVENTUALLY_EQ(controller().requests().size(), 2u);
    EXPECT_TRUE(client->received().isEmpty());
    EXPECT_EQ(controller().writeCount(30), 0);
    EXPECT_EQ(client->socket().state(), QAbstractSocket::ConnectedState);
    EXPECT_FALSE(controller().requests()[0].info.valid);
    EXPECT_EQ(controller().requests()[0].info.count, 100);
    EXPECT_TRUE(controller().requests()[1].info.write);
    // After the counted requests it answers again. Replies keep their order on the connection, so a reply
    // of this size alone shows that the two before it got none.
    client->send(modbusRead(0, 100));
    EXPECT_TRUE(client->waitFor(209));
    EXPECT_EQ(client->received().size(), 209);
}

TEST_F(SimFaults, LateReplyComesAfterTheDelay) {
    const QByteArray expected = normalReply();
    controller().setFault(FaultSettings{.mode = Fault::Late, .delayMs = 400});
    auto client = modbusClient();
    client->send(modbusRead(0, 100));
    ASSERT_EVENTUALLY_EQ(controller().requests().size(), 2u);  // the normal read and this one
    EXPECT_TRUE(nothingWithin(*client, 150));
    EXPECT_TRUE(client->waitFor(209));
    EXPECT_EQ(client->received(), expected);
}

TEST_F(SimFaults, SplitReplyArrivesInSeveralSegments) {
    const QByteArray expected = normalReply();
    controller().setFault(FaultSettings{.mode = Fault::Split, .parts = 3, .partGapMs = 40});
    auto client = modbusClient();
    client->exchange(modbusRead(0, 100), 209);
    EXPECT_GE(client->arrivals().size(), 2u);
    EXPECT_EQ(client->received(), expected);
}

TEST_F(SimFaults, MergeSendsTwoRepliesInOneSegment) {
    controller().setFault(FaultSettings{.mode = Fault::Merge, .mergeHoldMs = 600});
    auto client = modbusClient();
    client->send(modbusWrite(30, {2}));
    ASSERT_EVENTUALLY_EQ(controller().requests().size(), 1u);
    EXPECT_TRUE(nothingWithin(*client, 50)) << "the first reply is held";
    client->send(modbusRead(0, 100));
    ASSERT_TRUE(client->waitFor(12 + 209));
    ASSERT_EQ(client->arrivals().size(), 1u);
    EXPECT_EQ(client->received().left(12), bytes({0, 0, 0, 0, 0, 6, 1, 0x10, 0, 0x1E, 0, 1}));
    EXPECT_EQ(wordsIn(client->received().mid(12 + 9), 0), controller().words(0, 100));

    // A reply with nothing to merge with goes out alone when the hold ends.
    client->clear();
    client->send(modbusRead(0, 1));
    EXPECT_TRUE(client->waitFor(11));
    EXPECT_EQ(client->received().size(), 11);
}

TEST_F(SimFaults, TruncatedReplyKeepsTheConnection) {
    const QByteArray expected = normalReply();
    controller().setFault(FaultSettings{.mode = Fault::Truncate, .requests = 1});
    auto client = modbusClient();
    client->send(modbusRead(0, 100));
    EXPECT_TRUE(client->waitFor(104));
    EXPECT_EQ(client->received(), expected.left(104));
    EXPECT_EQ(client->socket().state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(client->exchange(modbusRead(0, 100), 209), expected);
}

TEST_F(SimFaults, OversizedReplyCarriesExtraWords) {
    controller().setFault(FaultSettings{.mode = Fault::Oversize, .extraWords = 20});
    auto client = modbusClient();
    const QByteArray reply = client->exchange(modbusRead(0, 100), 249);
    ASSERT_EQ(reply.size(), 249);
    EXPECT_EQ(reply.left(9), bytes({0, 0, 0, 0, 0, 243, 1, 3, 240}));
    const auto words = wordsIn(reply, 9);
    EXPECT_EQ(std::vector<std::int16_t>(words.begin(), words.begin() + 100), controller().words(0, 100));
    EXPECT_EQ(words[100], fxsim::kOversizeFill);
    EXPECT_EQ(words[119], fxsim::kOversizeFill);

    // The byte count is one byte, so an oversized 125-word read stops at 127 words.
    EXPECT_EQ(static_cast<unsigned char>(client->exchange(modbusRead(0, 125), 263)[8]), 254);
}

TEST_F(SimFaults, ExceptionAnswersEveryRequestAndTakesNoWrite) {
    controller().setFault(FaultSettings{.mode = Fault::Exception, .exceptionCode = 4});
    auto client = modbusClient();
    EXPECT_EQ(client->exchange(modbusRead(0, 100), 9), bytes({0, 0, 0, 0, 0, 3, 1, 0x83, 4}));
    EXPECT_EQ(client->exchange(modbusWrite(30, {2}), 9), bytes({0, 0, 0, 0, 0, 3, 1, 0x90, 4}));
    EXPECT_EQ(controller().writeCount(30), 0);

    auto telegrams = telegramClient();
    EXPECT_EQ(telegrams->exchange(telegramRead(0, 100), 10), bytes({'B', 0, 0, 0, 0, 4, 0, 2, 0x1B, 'R'}));
}

TEST_F(SimFaults, ResetMidFrameSendsHalfThenResets) {
    const QByteArray expected = normalReply();
    controller().setFault(Fault::ResetMidFrame);
    auto client = modbusClient();
    client->send(modbusRead(0, 100));
    EXPECT_TRUE(closed(*client));
    EXPECT_EQ(client->error(), QAbstractSocket::RemoteHostClosedError);
    EXPECT_LT(client->received().size(), expected.size());
    EXPECT_TRUE(expected.startsWith(client->received()));
    // The controller still accepts the next connection.
    auto next = modbusClient();
    EXPECT_EQ(next->socket().state(), QAbstractSocket::ConnectedState);
}

TEST_F(SimFaults, FaultNamesRoundTrip) {
    for (Fault f : {Fault::None, Fault::Refuse, Fault::Silent, Fault::Late, Fault::Split, Fault::Merge, Fault::Truncate,
                    Fault::Oversize, Fault::Exception, Fault::ResetMidFrame}) {
        EXPECT_EQ(fxsim::faultFromName(fxsim::faultName(f)), f);
    }
    EXPECT_FALSE(fxsim::faultFromName(QStringLiteral("sometimes")).has_value());
}

}  // namespace
