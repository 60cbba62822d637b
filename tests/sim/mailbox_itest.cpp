// The simulated controller's event mailbox as a peer sees it over Modbus/TCP: an event stays in the
// mailbox until 0 is written to its first word, then the next scripted one appears; acknowledgements are
// counted per event and one that finds the mailbox empty is noted as stray.
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "furnace-sim/mailbox.h"
#include "sim/sim_fixture.h"

using namespace fxtest;

namespace {

// Base word of the mailbox in the controller's word map. The Mailbox under test is bound here, and
// every read and acknowledgement from the client helpers goes to this offset.
constexpr int B = 220;

class MailboxOnWire : public SimFixture {
protected:
    // Each call opens its own Modbus client and reads the whole mailbox. The reply is 9 header
    // bytes plus 2 bytes per word, so the words start at offset 9; with the 40 words asserted
    // below, the reply is 89 bytes.
    std::vector<std::int16_t> readBox() {
        auto client = modbusClient();
        const QByteArray reply =
            client->exchange(modbusRead(B, fxsim::Mailbox::kWords), 9 + 2 * fxsim::Mailbox::kWords);
        return wordsIn(reply, 9);
    }
    // Writing a single 0 to the first mailbox word is the acknowledgement; a 12-byte reply is the
    // normal answer to a write.
    void acknowledge() {
        auto client = modbusClient();
        EXPECT_EQ(client->exchange(modbusWrite(B, {0}), 12).size(), 12);
    }
};

TEST_F(MailboxOnWire, HoldsEachEventUntilItIsAcknowledgedThenPostsTheNext) {
    // The mailbox writes its posted event straight into the controller's store, so a client sees
    // it on the next read.
    fxsim::Mailbox box(controller().store(), B);
    const fxsim::Stamp t{2026, 3, 5, 9, 30, 17};
    // Three events are queued, but only the first is posted; each later one appears only after the
    // one before it is acknowledged.
    box.enqueue({fxsim::MailboxEvent::batchStart(3, t), fxsim::MailboxEvent::sample(17, t, {1234, 800, 5, 6}),
                 fxsim::MailboxEvent::unstamped(17, {1})});
    ASSERT_EQ(box.posted().size(), 1u);

    auto w = readBox();
    ASSERT_EQ(w.size(), 40u);
    // The batch start posts 200 plus the batch number as its code, so batchStart(3) reads as 203.
    EXPECT_EQ(w[0], 203);
    // Worked: day 5 gives 5<<11 = 10240, month 3 gives 3<<7 = 384, and 2026 is stored as 26, so
    // the word is 10650. In the time word, 17 s is stored as 17/2 = 8, which reads back as 16 s.
    EXPECT_EQ(static_cast<std::uint16_t>(w[1]), (5 << 11) | (3 << 7) | 26) << "day, month, year - 2000";
    EXPECT_EQ(static_cast<std::uint16_t>(w[2]), (9 << 11) | (30 << 5) | 8) << "seconds in steps of two";
    EXPECT_EQ(readBox(), w) << "reading does not move the mailbox on";

    // The first acknowledgement moves the queue on to the sample event.
    acknowledge();
    w = readBox();
    EXPECT_EQ(w[0], 17);
    // Words 3 to 6 carry the sample's four values, and word 7 must be 0: the whole block is
    // rewritten for each event.
    EXPECT_EQ((std::vector<std::int16_t>{w[3], w[4], w[5], w[6], w[7]}),
              (std::vector<std::int16_t>{1234, 800, 5, 6, 0}))
        << "data of the earlier event does not linger";

    acknowledge();
    w = readBox();
    // An unstamped event leaves both the date word and the time word at zero.
    EXPECT_EQ(w[0], 17);
    EXPECT_EQ(w[1], 0);
    EXPECT_EQ(w[2], 0);

    acknowledge();
    // After the third acknowledgement, word B reads 0 and the queue is empty.
    EXPECT_EQ(readBox()[0], 0) << "the queue is drained";
    EXPECT_TRUE(box.drained());
    // An acknowledgement with nothing posted counts as stray and does not count against any event,
    // so each of events 0 to 2 shows exactly one acknowledgement.
    acknowledge();
    EXPECT_EQ(box.strayAcknowledgements(), 1);
    EXPECT_EQ(box.acknowledged(), (std::vector<int>{0, 1, 2}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(box.acknowledgements(i), 1);

    // A write elsewhere, or of a value other than 0, is no acknowledgement.
    box.enqueue(fxsim::MailboxEvent::sample(18, t, {}));
    auto client = modbusClient();
    // This write starts at B + 1, so word B stays untouched even though zeros are written.
    client->exchange(modbusWrite(B + 1, {0, 0}), 12);
    client->exchange(modbusWrite(B, {5}), 12);
    EXPECT_TRUE(box.waiting());
    EXPECT_EQ(box.acknowledged().size(), 3u);
}

TEST_F(MailboxOnWire, AFixedLayoutMailboxPostsTenWordsAndLeavesTheNextBlockAlone) {
    // Word 100 is the first word after the ten-word block at 90; it is set beforehand so the test
    // can see whether posting overwrites it.
    controller().setWord(100, 1);
    fxsim::Mailbox box(controller().store(), 90, fxsim::Mailbox::kFixedLayoutWords);
    box.enqueue(fxsim::MailboxEvent::group(154, 57, 1, {2026, 3, 5, 9, 0, 0}, 1));
    EXPECT_EQ(controller().word(99), 109);
    EXPECT_EQ(controller().word(100), 1) << "the running program's words are not overwritten";
}

TEST(MailboxEvents, CarryTheirDataAtTheWordsTheRecorderReads) {
    const fxsim::Stamp t{2026, 3, 5, 9, 30, 0};
    // Events are checked here without a controller: at(i) is word i of the block as it would be
    // posted.
    const auto g = fxsim::MailboxEvent::group(160, 0x12345, 7, t, 2);
    // The 32-bit value is split into two words, low word first: 0x12345 gives 0x2345, then 0x0001.
    EXPECT_EQ(g.at(6), 0x2345);
    EXPECT_EQ(g.at(7), 1);
    EXPECT_EQ(g.at(36) >> 8, 7) << "count byte";
    EXPECT_EQ(g.at(39), 239);
    // The 37 data words fill words 3 to 39, after the code, date and time.
    EXPECT_EQ(g.data.size(), 37u);

    // Worked: -2 widened to 32 bits is 0xFFFFFFFE, so word 3 holds 0xFFFE (-2) and word 4 holds
    // 0xFFFF (-1).
    const auto c = fxsim::MailboxEvent::compactGroup(-2, 9, t, 1);
    EXPECT_EQ(c.code, 131);
    EXPECT_EQ(c.at(3), -2);
    EXPECT_EQ(c.at(4), -1);
    EXPECT_EQ(c.at(7) >> 8, 9);

    const auto id = fxsim::MailboxEvent::identification(t, "AB");
    EXPECT_EQ(id.at(31), 'A' | 'B' << 8);
    EXPECT_EQ(id.at(32), ' ' | ' ' << 8) << "padded with blanks";
    EXPECT_EQ(id.at(39), 0);

    // "Nitrieren 1" is 11 characters, packed two per word from word 10. Word 15 holds the final
    // '1' with a padding blank, and words 16 to 19 hold blanks.
    const auto info = fxsim::MailboxEvent::information(t, "Nitrieren 1");
    EXPECT_EQ(static_cast<std::uint16_t>(info.code), 9001);
    EXPECT_EQ(info.at(10), 'N' | 'i' << 8);
    EXPECT_EQ(info.at(15), '1' | ' ' << 8);
    EXPECT_EQ(info.at(19), ' ' | ' ' << 8);
}

TEST_F(MailboxOnWire, LiveSamplesFollowTheRunningProgramAndTheControllerClock) {
    auto& c = controller();
    const auto first = fxsim::MailboxEvent::live(17, c.store());
    // 40 steps of 10 s give the model 400 s, enough for the set point and the actual value to
    // move.
    for (int i = 0; i < 40; ++i) c.model().advance(10.0);
    const auto later = fxsim::MailboxEvent::live(17, c.store());
    EXPECT_EQ(later.dateWord, c.word(80));
    EXPECT_EQ(later.timeWord, c.word(81));
    // The words in the order the batch reader decodes a measurement record of a fixed-layout controller.
    EXPECT_EQ(later.at(3), c.word(43));
    EXPECT_EQ(later.at(4), c.word(44));
    // The output word is rounded to whole percent by integer division after adding 50: 1249 gives
    // 12, and 1250 gives 13.
    EXPECT_EQ(later.at(5), (c.word(45) + 50) / 100) << "output in whole percent";
    EXPECT_EQ(later.at(6), c.word(85));
    EXPECT_EQ(later.at(7), c.word(86));
    EXPECT_EQ(later.at(8), c.word(37));
    EXPECT_EQ(later.at(9), c.word(87));
    EXPECT_NE(later.at(3), first.at(3)) << "the set point ramps";
    EXPECT_NE(later.at(4), first.at(4)) << "the actual value follows";
}

// Runs the built furnace-sim binary as a separate process and talks to it over loopback; the test
// is skipped when the binary is absent.
TEST(MailboxProgram, RecordOptionPostsABatchStartThenSamples) {
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("furnace-sim"));
    if (!QFileInfo(program).isExecutable()) GTEST_SKIP() << "furnace-sim not built";
    const QHostAddress base(fxsim::uniqueLoopbackBase().toIPv4Address() + 120);
    const int offset = fxsim::usablePortOffset();
    QProcess p;
    p.start(program, {QStringLiteral("-n"), QStringLiteral("2"), QStringLiteral("--base"), base.toString(),
                      QStringLiteral("--port-offset"), QString::number(offset), QStringLiteral("--record"),
                      QStringLiteral("0.2"), QStringLiteral("--duration"), QStringLiteral("20")});
    QByteArray out;
    // Standard output is accumulated across polls until the process reports controller 1 or ends,
    // so a crash does not leave the test waiting out the deadline.
    waitUntil(
        [&] {
            out += p.readAllStandardOutput();
            return out.contains("controller 1") || p.state() == QProcess::NotRunning;
        });
    ASSERT_TRUE(out.contains("controller 1")) << out.toStdString() << p.readAllStandardError().toStdString();

    RawClient second;
    // Controller i listens at base + i on port 502 plus the offset, so this connects to the second
    // controller.
    ASSERT_TRUE(second.connectTo(QHostAddress(base.toIPv4Address() + 1), static_cast<quint16>(502 + offset)));
    // The batch start carries the batch number the controller reports in words 7 / 8, as the recorder of a
    // fixed-layout controller takes it (code - 200).
    const auto batch = wordsIn(second.exchange(modbusRead(7, 2), 13), 9);
    ASSERT_EQ(batch.size(), 2u);
    // The batch number is 32-bit, with word 7 as the low half and word 8 as the high half.
    const int number = static_cast<std::uint16_t>(batch[0]) | static_cast<std::uint16_t>(batch[1]) << 16;
    ASSERT_GT(number, 0);
    const std::vector<std::int16_t> start{static_cast<std::int16_t>(200 + number)};
    EXPECT_EQ(wordsIn(second.exchange(modbusRead(90, 1), 11), 9), start);
    // Three of its 0.2 s record intervals: samples are queued meanwhile, none takes the start's place.
    pump(600);
    EXPECT_EQ(wordsIn(second.exchange(modbusRead(90, 1), 11), 9), start) << "held until acknowledged";
    second.exchange(modbusWrite(90, {0}), 12);
    // The next event is a sample, queued by the controller's record timer.
    std::vector<std::int16_t> sample;
    // A sample may not be queued yet when the acknowledgement lands, so word 90 is polled until it
    // becomes non-zero.
    EXPECT_TRUE(eventually(
        [&] {
            sample = wordsIn(second.exchange(modbusRead(90, 10), 29), 9);
            return !sample.empty() && sample[0] != 0;
        },
        "an event in the mailbox after the acknowledgement"));
    ASSERT_EQ(sample.size(), 10u);
    EXPECT_EQ(sample[0], 110) << "the measurement record of a fixed-layout controller";
    EXPECT_NE(sample[1], 0) << "stamped with the controller clock";
    // The process was started with a 20 s duration, so it is killed rather than waited for.
    p.kill();
    p.waitForFinished(kDeadlineMs);
}

}  // namespace
