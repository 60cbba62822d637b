// The reply processing, the supervision pass and the message text upload on the real link against a
// simulated controller on loopback: a whole upload through the job word, messages that come and go into
// the message state file, and the clock correction of a type-500 controller.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#include "base/codecs.h"
#include "frame/system_uhr.h"
#include "frame/texte.h"
#include "furnace-sim/sim_jobs.h"
#include "furnace-sim/simulator.h"
#include "link/reply_anbindung.h"
#include "link/link_runner_qt.h"
#include "reply_fakes.h"
#include "support/net_test_util.h"

namespace {

using namespace fx;
using fx::test::Antwort_Fixture;
using fxtest::eventually;

class ReplyOnSimulator : public ::testing::Test, public Antwort_Fixture {
protected:
    ReplyOnSimulator() : Antwort_Fixture(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

    void SetUp() override {
        fxsim::SimulatorConfig config;
        config.furnaces = 1;
        config.base = fxsim::uniqueLoopbackBase();
        config.portOffset = fxsim::usablePortOffset();
        config.dynamics = true;
        config.dynamicsIntervalMs = 100;
        sim = std::make_unique<fxsim::Simulator>(config);
        QString error;
        ASSERT_TRUE(sim->start(&error)) << error.toStdString();
        jobs = std::make_unique<fxsim::JobResponder>(sim->controller(0).store());

        Texte_Init(g);
        fenster.ist_offen = false;
        const quint32 a = sim->addressOf(0).toIPv4Address();
        g.IP_Adresse[0] = {static_cast<std::uint8_t>(a >> 24), static_cast<std::uint8_t>(a >> 16),
                           static_cast<std::uint8_t>(a >> 8), static_cast<std::uint8_t>(a)};
        g.Ofen_Aktiv_Option[0] = true;
    }

    // The configuration as the controller reports itself, so that no take-over interferes.
    void konfig_wie_regler() {
        const fxsim::Identity id = regler().identity();
        g.Ofen_Art[1] = id.layoutWord;
        g.Ofen_Name[0] = id.name;
        g.Ofen_Serie[0] = id.serial;
        g.Ofen_Optionen[0] = MKI(id.optionWord);
        g.Max_Temp[0] = id.maxTemperature;
        g.Tuer_Freigabe[0] = id.doorTemperature;
        g.Max_Steigung[0] = id.maxGradient;
    }

    void starten(int tick_ms = 20) {
        konfig_wie_regler();
        for (int n = 1; n <= kOefen; ++n) Ofen_Ableitungen_Erneuern(g, n);
        runner = std::make_unique<platform::LinkRunner>(g, d, &auswertung);
        Port_Plan plan;
        plan.versatz = sim->config().portOffset;
        runner->set_port_plan(plan);
        auswertung.set_winsock_verbinden([this](int f) { runner->link().Winsock_Verbinden(f); });
        // The pass compares the controller clock with the PC's own.
        runner->scheduler().set_ueberwachung([this] { pass.Durchlauf(); });
        runner->einrichten();
        runner->start(tick_ms);
    }

    void TearDown() override {
        if (runner) runner->stop();
        runner.reset();
        jobs.reset();
        sim.reset();
    }

    fxsim::SimController& regler() { return sim->controller(0); }

    std::unique_ptr<fxsim::Simulator> sim;
    std::unique_ptr<fxsim::JobResponder> jobs;
    std::unique_ptr<platform::LinkRunner> runner;
    SystemUhr systemuhr;
    Ueberwachung pass{g, d, e, u, konfig, systemuhr};
};

TEST_F(ReplyOnSimulator, UploadFetchesTextsNamesAndChannelTableThroughTheJobWord) {
    fxsim::ControllerTexts texte = fxsim::ControllerTexts::sample("vom Regler");
    texte.messages[6] = std::string("Tuer\x01 offen");
    jobs->setTexts(texte);
    starten(5);  // one step per read cycle: a short tick keeps the test within seconds
    g.Text_Status[0] = 13;
    ASSERT_TRUE(eventually([&] { return g.Text_Status[0] < 0; }, "the upload ended")) << "state " << g.Text_Status[0];

    EXPECT_EQ(jobs->answered(), (std::vector<int>{122, 117, 116, 115, 114, 113, 112, 111, 110}));
    EXPECT_TRUE(g.Fehlerliste.empty());
    EXPECT_EQ(g.MLD_Text_SPS[1][0], "Meldung 1 vom Regler  ");
    EXPECT_EQ(g.MLD_Text_SPS[1][6], "Tuer offen            ");
    EXPECT_EQ(g.Spur_Name[1][3], "Spur 4  ");
    EXPECT_EQ(g.Spur_Zusatz[1][0], "Sollwert 1      ");
    EXPECT_EQ(g.Kanal_Code[1][1], 0x4002);
    EXPECT_EQ(mld.lesen(mld_satznummer(0, 32)).text_str().substr(0, 22), "Meldung 32 vom Regler ");
    EXPECT_EQ(mld.lesen(mld_satznummer(0, 97)).text_str().substr(0, 8), "Spur 1  ");
    EXPECT_EQ(journal, (fx::test::Journal{"Kanaltabelle 0", "Konfig_Sichern"}));
    // The job word is cleared at the controller at the end.
    EXPECT_TRUE(eventually([&] { return regler().word(388) == 0; }, "the job word cleared at the controller"));
}

TEST_F(ReplyOnSimulator, MessagesComeAndGoIntoTheStateFile) {
    starten();
    regler().setWord(87, 5);
    ASSERT_TRUE(eventually([&] { return mld.lesen(mld_satznummer(0, 3)).aktiv == 1; }, "message 3 active in the state file"));
    EXPECT_EQ(mld.lesen(mld_satznummer(0, 1)).aktiv, 1);
    regler().setWord(87, 4);
    regler().setWord(89, static_cast<std::int16_t>(0x8000));
    ASSERT_TRUE(eventually([&] { return mld.lesen(mld_satznummer(0, 48)).aktiv == 1; }, "message 48 active in the state file"));
    EXPECT_EQ(mld.lesen(mld_satznummer(0, 1)).aktiv, 0);
    EXPECT_EQ(mld.lesen(mld_satznummer(0, 3)).aktiv, 1);
    EXPECT_TRUE(e.Reaktions_Gueltig[0]);  // the simulator's reaction block is valid
}

TEST_F(ReplyOnSimulator, ClockOfATypeFiveHundredControllerIsPulledBack) {
    fxsim::Identity id = regler().identity();
    id.layoutWord = static_cast<std::int16_t>(0x8000 | 500);
    regler().setIdentity(id);
    // The correction names the largest unit in which the clocks differ, so the offset must not carry the
    // controller's clock over an hour boundary: ahead by 3:20 in the first 50 minutes of an hour, else behind.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const bool voraus = local.tm_min <= 50;
    regler().model().setClockOffset(voraus ? 3 * 60 + 20 : -(3 * 60 + 20));
    starten();
    ASSERT_TRUE(eventually([&] { return regler().writeCount(58) >= 2; }, "two clock corrections written to word 58"));
    // Bit 256 pulls a clock that is minutes ahead back by a minute, bit 512 moves one behind forward.
    EXPECT_GE(regler().writeCount(58, voraus ? 256 : 512), 1);
    EXPECT_EQ(regler().writeCount(58, voraus ? 512 : 256), 0);
}

}  // namespace
