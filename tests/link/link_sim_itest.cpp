// The controller link against simulated controllers on loopback: eight furnaces with one refusing
// connections, one silent and one address that completes no handshake, and each fault a controller
// can show.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

#include "link/link_rig.h"

using namespace fxtest;
using fxsim::Fault;
using fxsim::FaultSettings;

namespace {

fxsim::SimulatorConfig simConfig(int furnaces) {
    fxsim::SimulatorConfig config;
    config.furnaces = furnaces;
    config.base = fxsim::uniqueLoopbackBase();
    config.portOffset = fxsim::usablePortOffset();
    config.dynamics = false;
    return config;
}

// A loopback address whose port completes no connection: a listener with a backlog of one, filled
// by a connection of its own that is never accepted, so the kernel drops every further handshake
// and a connect stays pending, as towards a controller that is switched off behind a router.
class NoHandshake {
public:
    NoHandshake(const QHostAddress& address, int port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        a.sin_addr.s_addr = htonl(address.toIPv4Address());
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int one = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        ok_ = listener_ >= 0 && filler_ >= 0 && ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
              ::listen(listener_, 0) == 0 && ::connect(filler_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~NoHandshake() {
        if (filler_ >= 0) ::close(filler_);
        if (listener_ >= 0) ::close(listener_);
    }
    NoHandshake(const NoHandshake&) = delete;
    NoHandshake& operator=(const NoHandshake&) = delete;
    bool ok() const { return ok_; }

private:
    int listener_ = -1;
    int filler_ = -1;
    bool ok_ = false;
};

// Eight furnaces: one controller refuses connections, one accepts but never answers, and one address
// completes no handshake at all. The other five keep their rhythm:
//  - every tick runs (the trend sample records it): a gap between ticks over 150 ms is tolerated only
//    where an independent 100 ms timer on the same event loop shows the loop itself held up for more
//    than 150 ms at that time (a loaded machine, not the link);
//  - every answering furnace is read on each of its visits, one in eight ticks: no gap between two
//    of its reads exceeds 1500 ms (a 2 s connect wait would make it 2.8 s);
//  - a refused connect ends within 1 s, a connect without handshake at its 2 s deadline.
TEST(LinkOnSimulator, EightFurnacesKeepTheirRhythmAroundARefusingAndASilentOne) {
    fxsim::Simulator sim(simConfig(8));
    QString error;
    ASSERT_TRUE(sim.start(&error)) << error.toStdString();
    constexpr int kNoHandshake = 3, kRefusing = 5, kSilent = 6;
    sim.controller(kRefusing).setFault(Fault::Refuse);
    sim.controller(kSilent).setFault(Fault::Silent);
    const QHostAddress deadAddress(sim.config().base.toIPv4Address() + 20);
    NoHandshake dead(deadAddress, fxsim::kModbusPort + sim.config().portOffset);
    ASSERT_TRUE(dead.ok()) << "listener without handshakes at " << deadAddress.toString().toStdString();

    LinkRig rig;
    for (int f = 0; f < 8; ++f) rig.furnace(f, f == kNoHandshake ? deadAddress : sim.addressOf(f));
    // The duration of every connect attempt of the two unreachable furnaces, by tick end times.
    std::array<qint64, 8> pendingSince{};
    std::array<std::vector<qint64>, 8> attempts;
    rig.afterTick = [&] {
        for (int f : {kNoHandshake, kRefusing}) {
            const auto i = static_cast<std::size_t>(f);
            const bool pending = rig.runner->scheduler().verbindet(f);
            if (pending && pendingSince[i] == 0) pendingSince[i] = rig.ticks.back();
            if (!pending && pendingSince[i] != 0) {
                attempts[i].push_back(rig.ticks.back() - pendingSince[i]);
                pendingSince[i] = 0;
            }
        }
    };
    rig.start(sim.config().portOffset, 100);
    // A timer beside the polling timer: its gaps show whether anything blocks the event loop.
    std::vector<qint64> beats;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] { beats.push_back(fxsim::steadyMs()); });
    beat.start(100);

    // One read cycle of every answering furnace (six blocks at one visit in eight ticks), and the end
    // of the first attempt of each unreachable furnace.
    const auto answering = [&](int f) { return f != kRefusing && f != kSilent && f != kNoHandshake; };
    const auto cycleDone = [&] {
        for (int f = 0; f < 8; ++f) {
            if (answering(f) && !rig.imageEquals(f, kCycleBlocks, [&](int w) { return sim.controller(f).word(w); }))
                return false;
        }
        return !attempts[kNoHandshake].empty() && !attempts[kRefusing].empty();
    };
    EXPECT_TRUE(eventually(cycleDone, "a read cycle of every answering furnace and an attempt of each unreachable one"))
        << "every answering furnace's image equals its controller's words";
    const qint64 end = fxsim::steadyMs();

    const auto worstGap = [](const std::vector<qint64>& t) {
        qint64 worst = 0;
        for (std::size_t i = 1; i < t.size(); ++i) worst = std::max(worst, t[i] - t[i - 1]);
        return worst;
    };
    // Nothing blocks the event loop: neither the refused connects nor the unanswered reads. The
    // bound is generous for a loaded machine (a sanitizer build on two cores).
    constexpr qint64 kSlack = 400;
    ASSERT_GT(beats.size(), 30u);
    const qint64 worstBeat = worstGap(beats);
    RecordProperty("worst_event_loop_gap_ms", static_cast<int>(worstBeat));
    EXPECT_LE(worstBeat, 100 + kSlack) << "longest gap of a 100 ms timer";

    ASSERT_GT(rig.ticks.size(), 30u);
    const auto loopHeldUp = [&](qint64 from, qint64 to) {
        for (std::size_t j = 1; j < beats.size(); ++j) {
            if (beats[j] - beats[j - 1] > 150 && beats[j - 1] < to && beats[j] > from) return true;
        }
        return false;
    };
    const qint64 worstTick = worstGap(rig.ticks);
    qint64 worstOwnTick = 0;
    for (std::size_t i = 1; i < rig.ticks.size(); ++i) {
        const qint64 gap = rig.ticks[i] - rig.ticks[i - 1];
        if (gap > 150 && !loopHeldUp(rig.ticks[i - 1], rig.ticks[i])) worstOwnTick = std::max(worstOwnTick, gap);
    }
    RecordProperty("worst_tick_gap_ms", static_cast<int>(worstTick));
    EXPECT_LE(worstTick, 100 + kSlack) << "longest gap between ticks";
    EXPECT_EQ(worstOwnTick, 0) << "a tick gap over 150 ms while the event loop ran freely";

    qint64 worstRead = 0;
    for (int f = 0; f < 8; ++f) {
        if (!answering(f)) continue;
        std::vector<qint64> reads;
        for (const auto& r : sim.controller(f).requests()) reads.push_back(r.atMs);
        reads.push_back(end);
        ASSERT_GE(reads.size(), 7u) << f;
        worstRead = std::max(worstRead, worstGap(reads));
    }
    RecordProperty("worst_read_gap_ms", static_cast<int>(worstRead));
    EXPECT_LT(worstRead, 1500) << "longest gap between two reads of an answering furnace";

    for (qint64 d : attempts[kRefusing]) EXPECT_LT(d, 1000) << "a refused connect ends early";
    for (qint64 d : attempts[kNoHandshake]) {
        EXPECT_GE(d, fx::PollScheduler::Verbindungsfrist_ms - 100) << "a pending connect lasts until its deadline";
        EXPECT_LE(d, fx::PollScheduler::Verbindungsfrist_ms + 100 + kSlack);
    }
    std::printf(
        "tick gap max %lld ms (over 150 ms while the loop ran freely: %lld), timer beside it %lld ms, "
        "read gap max %lld ms, ticks %zu\n",
        static_cast<long long>(worstTick), static_cast<long long>(worstOwnTick), static_cast<long long>(worstBeat),
        static_cast<long long>(worstRead), rig.ticks.size());

    for (int f = 0; f < 8; ++f) {
        if (answering(f)) {
            EXPECT_TRUE(rig.online(f)) << f;
            EXPECT_TRUE(isOnlinePanel(rig.panel(f), f)) << rig.panel(f);
        }
    }
    EXPECT_FALSE(rig.online(kRefusing));
    EXPECT_TRUE(rig.panelEverContained(kRefusing, "T:6Connect"));
    EXPECT_FALSE(rig.online(kNoHandshake));
    EXPECT_TRUE(rig.panelEverContained(kNoHandshake, "T:4Connect"));
    EXPECT_TRUE(rig.online(kSilent)) << "a silent controller stays connected";
    EXPECT_TRUE(isOnlinePanel(rig.panel(kSilent), kSilent)) << rig.panel(kSilent);
    for (int w = 0; w < fx::SPS_Wortanzahl; ++w) {
        ASSERT_EQ(rig.image(kSilent, w), 0) << "nothing arrived from the silent controller, word " << w;
    }
    EXPECT_EQ(sim.controller(kRefusing).acceptedCount(), 0);
    EXPECT_EQ(sim.controller(kSilent).acceptedCount(), 1) << "no reconnect on silence";
}

TEST(LinkOnSimulator, TelegramRoutesFillTheImageAndCarryWrites) {
    fxsim::Simulator sim(simConfig(2));
    QString error;
    ASSERT_TRUE(sim.start(&error)) << error.toStdString();
    fxsim::PanelServer* server = sim.addPanelServer(20, &error);
    ASSERT_NE(server, nullptr) << error.toStdString();
    sim.attachToServer(1, server, 'Q');

    LinkRig rig;
    // Furnace 1: telegrams on its own connection. Furnace 2: Modbus/TCP, with blocks 300..499 through
    // the panel server's window "Q" (4000), as its word 215 announces.
    rig.furnace(0, sim.addressOf(0));
    rig.g->IP_Modus[0] = true;
    rig.furnace(1, sim.addressOf(1));
    rig.g->HMI_Oktett[1] = 20;
    rig.g->HMI_Basis[1] = 4000;
    for (int f = 2; f < 8; ++f) rig.furnace(f, sim.addressOf(0), false);
    rig.start(sim.config().portOffset, 20);

    const auto equal = [&](int f) {
        return rig.imageEquals(f, kCycleBlocks, [&](int w) { return sim.controller(f).word(w); });
    };
    EXPECT_TRUE(eventually([&] { return equal(0) && equal(1); }, "both images equal their controllers' words"));
    EXPECT_EQ(rig.panel(0).substr(0, 9), "P:1Online");
    EXPECT_EQ(rig.panel(1).substr(0, 15), "M:2Online S 20 ") << "server byte written with a leading blank";

    std::set<int> viaTelegram, viaModbus, viaServer;
    for (const auto& r : sim.controller(0).requests()) {
        (r.wire == fxsim::Wire::TelegramTcp ? viaTelegram : viaModbus).insert(r.info.first);
    }
    EXPECT_EQ(viaTelegram, (std::set<int>{0, 100, 200, 300, 400, 600}));
    EXPECT_TRUE(viaModbus.empty());
    viaModbus.clear();
    for (const auto& r : sim.controller(1).requests()) viaModbus.insert(r.info.first);
    for (const auto& r : server->requests()) viaServer.insert(r.info.first);
    EXPECT_EQ(viaModbus, (std::set<int>{0, 100, 200, 600}));
    EXPECT_EQ(viaServer, (std::set<int>{4300, 4400}));

    // Writes: a command word on the telegram connection, an outbox word through the server window.
    rig.runner->link().SEND_BEF(1, 30, 2);
    rig.d->SPS_Daten(1, 388) = 110;
    rig.g->Anf_Code[1] = 388;
    rig.g->Anforderung[1] = 1;
    EXPECT_TRUE(eventually(
        [&] { return sim.controller(0).writeCount(30, 2) == 1 && sim.controller(1).word(388) == 110; },
        "the command word at controller 1 and the outbox word at controller 2"));
    EXPECT_EQ(sim.controller(1).writeCount(388, 110), 1);
}

// Fault cases on furnace 0; the others are switched off, the tick runs every 20 ms.
struct FaultCase {
    const char* name;
    FaultSettings fault;
    // The panel shows the decoding error marker: for replies that are wrong. A reply to an abandoned
    // read is dropped, a half reply on a connection that then drops is lost with the connection.
    bool marker;
};

class LinkFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(LinkFaults, PollingGoesOnAndNoWrongWordIsStored) {
    const FaultCase& c = GetParam();
    fxsim::Simulator sim(simConfig(1));
    QString error;
    ASSERT_TRUE(sim.start(&error)) << error.toStdString();
    fxsim::SimController& ctl = sim.controller(0);
    // Every word distinct, so a reply stored at the wrong place or from the wrong request shows.
    const auto expected = [](int w) { return static_cast<std::int16_t>(w == 29 || w == 215 ? 0 : 5000 + w); };
    for (int w = 0; w < fxsim::kControllerWords; ++w) ctl.setWord(w, expected(w));

    LinkRig rig;
    rig.furnace(0, ctl.address());
    for (int f = 1; f < 8; ++f) rig.furnace(f, sim.addressOf(0), false);
    int wrongWords = 0;
    rig.afterTick = [&] {
        for (int w = 0; w < fx::SPS_Wortanzahl; ++w) {
            const std::int16_t v = rig.image(0, w);
            if (v != 0 && v != expected(w)) {
                if (wrongWords++ == 0) ADD_FAILURE() << "word " << w << " = " << v << " tick " << rig.ticks.size();
            }
        }
    };
    rig.start(sim.config().portOffset, 20);
    ASSERT_TRUE(eventually([&] { return rig.image(0, 100) == expected(100); }, "the first read of block 100"));

    ctl.setFault(c.fault);
    if (c.fault.mode == Fault::Merge) {
        // Its reply is held and merged with the next read's. The value leaves the word as it was.
        rig.runner->link().SEND_BEF(1, 31, expected(31));
    }
    if (c.fault.mode == Fault::Refuse) {
        ASSERT_TRUE(eventually([&] { return rig.panel(0) == "T:1Connect"; }, "the panel shows the refused connect"))
            << rig.panel(0);
        ctl.setFault(Fault::None);
    }
    // The fault runs out after its requests; then a whole read cycle must arrive intact.
    ASSERT_TRUE(eventually([&] { return ctl.fault().mode == Fault::None; }, "the fault's requests used up"))
        << "the link stopped asking";
    const std::size_t afterFault = ctl.requests().size();
    for (int w = 0; w < fx::SPS_Wortanzahl; ++w) rig.d->SPS_Daten(0, w) = 0;
    EXPECT_TRUE(eventually(
        [&] {
            return ctl.requests().size() > afterFault + 6 &&
                   rig.imageEquals(0, kCycleBlocks, [&](int w) { return expected(w); }) &&
                   isOnlinePanel(rig.panel(0), 0);
        },
        "a whole read cycle intact after the fault, the panel online"))
        << "panel " << rig.panel(0);

    EXPECT_EQ(wrongWords, 0);
    if (c.marker) {
        EXPECT_TRUE(rig.panelEverContained(0, "T:1Online Fehler")) << "error marker shown";
    }
    if (c.fault.mode == Fault::Merge) {
        EXPECT_EQ(ctl.writeCount(31, expected(31)), 1);
    }
    // Only a lost connection makes the link connect again; a bad or missing reply does not.
    const bool connectionLost = c.fault.mode == Fault::Refuse || c.fault.mode == Fault::ResetMidFrame;
    if (connectionLost) {
        EXPECT_GE(ctl.acceptedCount(), 2);
    } else {
        EXPECT_EQ(ctl.acceptedCount(), 1);
    }
    EXPECT_EQ(rig.panel(1), "T:2Offline");
}

INSTANTIATE_TEST_SUITE_P(
    Each, LinkFaults,
    ::testing::Values(FaultCase{"Refuse", {.mode = Fault::Refuse}, false},
                      FaultCase{"Silent", {.mode = Fault::Silent, .requests = 1}, false},
                      FaultCase{"Late", {.mode = Fault::Late, .delayMs = 300, .requests = 2}, false},
                      FaultCase{"LaterThanTheTimeout", {.mode = Fault::Late, .delayMs = 1500, .requests = 1}, false},
                      FaultCase{"Split", {.mode = Fault::Split, .parts = 4, .partGapMs = 15, .requests = 2}, false},
                      FaultCase{"Merge", {.mode = Fault::Merge, .mergeHoldMs = 600, .requests = 2}, false},
                      FaultCase{"Truncate", {.mode = Fault::Truncate, .requests = 1}, true},
                      FaultCase{"Oversize", {.mode = Fault::Oversize, .extraWords = 20, .requests = 2}, true},
                      FaultCase{"Exception", {.mode = Fault::Exception, .exceptionCode = 2, .requests = 2}, true},
                      FaultCase{"Reset", {.mode = Fault::ResetMidFrame, .requests = 1}, false}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
