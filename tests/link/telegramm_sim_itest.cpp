// The telegram protocol against a simulated controller that answers late: the link sends the next read
// before the reply of the last one came, so each reply must land in the words of the read it answers.
#include <gtest/gtest.h>

#include "link/link_rig.h"
#include "support/weitere_anfragen.h"

using namespace fxtest;

namespace {

TEST(TelegramsOnSimulator, LateRepliesLandInTheBlocksTheyAnswer) {
    fxsim::SimulatorConfig config;
    config.furnaces = 1;
    config.base = fxsim::uniqueLoopbackBase();
    config.portOffset = fxsim::usablePortOffset();
    config.dynamics = false;
    fxsim::Simulator sim(config);
    QString error;
    ASSERT_TRUE(sim.start(&error)) << error.toStdString();
    auto& steuerung = sim.controller(0);
    // Every word tells where it belongs.
    auto wert = [](int w) { return static_cast<std::int16_t>(1000 + w); };
    for (int w = 0; w < 700; ++w) steuerung.setWord(w, wert(w));
    steuerung.setFault(fxsim::FaultSettings{.mode = fxsim::Fault::Late, .delayMs = 450});

    LinkRig rig;
    rig.furnace(0, sim.addressOf(0));
    rig.g->IP_Modus[0] = true;  // telegrams over the furnace's own connection
    rig.start(config.portOffset, 20);

    const std::vector<int> bloecke = {0, 100, 200, 300, 400, 600};
    const bool gleich = waitUntil([&] { return rig.imageEquals(0, bloecke, wert); });
    // Several late replies more: a read goes out every 160 ms at the earliest and is answered 450 ms after it
    // arrived, so while nine more reads arrive the replies of the first of them come back.
    EXPECT_TRUE(weitere_anfragen(steuerung, 9));
    EXPECT_TRUE(gleich && rig.imageEquals(0, bloecke, wert))
        << "every block read holds the controller's words (waited up to " << kDeadlineMs << " ms); word 0: "
        << rig.image(0, 0) << ", word 100: " << rig.image(0, 100) << ", word 600: " << rig.image(0, 600);
    // The link did send reads ahead of their replies (a furnace is visited every eighth tick, 160 ms, and
    // each reply comes 450 ms late): the case under test happened.
    int lesen = 0;
    for (const auto& r : steuerung.requests()) lesen += r.info.valid && !r.info.write ? 1 : 0;
    EXPECT_GT(lesen, 12);
}

}  // namespace
