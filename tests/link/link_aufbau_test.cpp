// The link assembly over a link with fake sockets: a reply the link decodes reaches the assembly's reply
// processing, a socket set-up and a configuration notice reach the parts they concern, and once the
// assembly is gone the link, the scheduler and the notice no longer call into it.
#include "link/link_aufbau.h"

#include <gtest/gtest.h>

#include <memory>

#include "frame/fake_dialoge.h"
#include "frame/konfig_meldung.h"
#include "link/poll_scheduler.h"
#include "link_fakes.h"

namespace fx::test {
namespace {

class Aufbau : public ::testing::Test, public LinkFixture {
protected:
    FakeUhr uhr;
    FakeZufall zufall;
    FakeDialoge dialoge;
    RecordFile meldedatei;
    Konfig_Meldung meldung;
    PollScheduler scheduler{*g, *d, *link, uhr, zufall, &anzeige};
    std::unique_ptr<Link_Aufbau> aufbau =
        std::make_unique<Link_Aufbau>(*g, *d, uhr, meldedatei, Link_Fensterhaken{}, *link, scheduler, &meldung);

    // A read of words 0..99 of furnace f and its reply.
    void block0(int f) {
        sock(f).state = socket_zustand::Verbunden;
        link->FETCH_IP(f, 0, 100);
        const auto tid = static_cast<std::uint16_t>(wort_bei(sock(f).gesendet.back(), 0));
        sock(f).empfangen(modbus_antwort(tid, std::vector<std::int16_t>(100, 0)));
    }
};

TEST_F(Aufbau, RepliesSetUpsAndConfigurationChangesReachTheAssembledParts) {
    block0(1);
    EXPECT_EQ(aufbau->empfang().Phase[1], 1) << "the reply went past the assembly's processing";
    EXPECT_TRUE(aufbau->empfang().Neu_Wort99[1]);
    EXPECT_TRUE(verarbeitung.aufrufe.empty()) << "the link still hands replies to the processing it was built with";

    // A socket set up anew reads its reaction block again.
    aufbau->empfang().Reaktions_Gueltig[1] = true;
    link->Winsock_Verbinden(1);
    EXPECT_FALSE(aufbau->empfang().Reaktions_Gueltig[1]);

    // Furnace 2 switched to a channel-configured controller on the telegram link: its mailbox word follows
    // at once, and its socket is set up anew at the scheduler's next visit.
    meldung.festhalten(*g);
    g->Ofen_Art[2] = static_cast<std::int16_t>(0x8190);
    g->IP_Modus[1] = true;
    const Konfig_Aenderung a = meldung.anwenden(*g);
    EXPECT_TRUE(a.layout[1]);
    EXPECT_EQ(g->Status_Wort[1], 220);
    EXPECT_TRUE(g->Adresse_Neu[1]);
    EXPECT_FALSE(g->Adresse_Neu[0]);
}

TEST_F(Aufbau, AfterTheAssemblyIsGoneNothingCallsIntoIt) {
    meldung.festhalten(*g);
    aufbau.reset();

    block0(1);
    EXPECT_TRUE(verarbeitung.aufrufe.empty());
    link->Winsock_Verbinden(1);
    g->Ofen_Art[2] = static_cast<std::int16_t>(0x8190);
    meldung.anwenden(*g);
    EXPECT_EQ(g->Status_Wort[1], 0) << "the notice still reaches the link's derived values";
    // A polling tick runs without the supervision pass and the trend of the assembly.
    scheduler.Timer1_Timer();
}

}  // namespace
}  // namespace fx::test
