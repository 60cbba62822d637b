// The controller link against an independent Modbus/TCP server (pymodbus): every block the polling
// reads lands in the image exactly as the server holds it, and outbox blocks and single words land in
// the server's registers.
#include <gtest/gtest.h>

#include "link/link_rig.h"
#include "support/pymodbus_peer.h"

using namespace fxtest;

namespace {

TEST(LinkPymodbus, ImageEqualsTheServersRegistersAndWritesLandThere) {
    if (!PymodbusPeer::available()) GTEST_SKIP() << "python3-pymodbus not usable";
    // Distinct values with negative ones among them. Word 29 below 0 (large layout, channel table at
    // 400) makes the cycle read 500, 900 and 1000 as well; word 215 = 0: no panel server.
    std::vector<std::int16_t> registers(1200);
    for (int w = 0; w < 1200; ++w) registers[static_cast<std::size_t>(w)] = static_cast<std::int16_t>(w * 131 - 20000);
    registers[29] = static_cast<std::int16_t>(0x9190);
    registers[215] = 0;

    const int offset = fxsim::usablePortOffset();
    const QHostAddress address((fxsim::uniqueLoopbackBase().toIPv4Address() & 0xFFFFFF00u) | 40u);
    PymodbusPeer peer;
    // It serves for at most a minute: longer than the waits below take together on a slow machine.
    ASSERT_TRUE(peer.start(address, static_cast<quint16>(502 + offset), registers, 60)) << peer.errors().toStdString();

    LinkRig rig;
    rig.furnace(0, address);
    for (int f = 1; f < 8; ++f) rig.furnace(f, address, false);
    rig.start(offset, 20);

    const std::vector<int> allBlocks = {0, 100, 200, 300, 400, 500, 600, 900, 1000};
    const auto reg = [&](int w) { return registers[static_cast<std::size_t>(w)]; };
    EXPECT_TRUE(eventually([&] { return rig.imageEquals(0, allBlocks, reg); }, "every block read equals the server's"));
    for (int b : allBlocks) {
        for (int w = b; w < b + 100; ++w) {
            ASSERT_EQ(rig.image(0, w), reg(w)) << "word " << w;
        }
    }
    for (int w : {700, 899, 1100, 1140}) EXPECT_EQ(rig.image(0, w), 0) << "never read: word " << w;

    // An outbox block: stored in the image, queued, sent on the next visit.
    std::vector<std::int16_t> block;
    for (int i = 0; i < 10; ++i) block.push_back(static_cast<std::int16_t>(-1000 * i - 7));
    for (int i = 0; i < 10; ++i) rig.d->SPS_Daten(0, 300 + i) = block[static_cast<std::size_t>(i)];
    rig.g->Anf_Code[0] = 300;
    rig.g->Anforderung[0] = 10;
    // A single word, at once.
    rig.runner->link().SEND_BEF(1, 30, -32768);
    EXPECT_TRUE(eventually([&] { return rig.g->Anforderung[0] == 0; }, "the outbox block sent"));
    for (int i = 0; i < 10; ++i) registers[static_cast<std::size_t>(300 + i)] = block[static_cast<std::size_t>(i)];
    registers[30] = -32768;
    // The next reads bring the written words back into the image.
    for (int w = 0; w < 100; ++w) rig.d->SPS_Daten(0, w) = rig.d->SPS_Daten(0, 300 + w) = 0;
    EXPECT_TRUE(eventually([&] { return rig.imageEquals(0, {0, 300}, reg); }, "blocks 0 and 300 read back as written"));

    rig.runner->stop();
    const auto final = peer.stopAndReadRegisters();
    ASSERT_EQ(final.size(), registers.size());
    EXPECT_EQ(final, registers);
}

}  // namespace
