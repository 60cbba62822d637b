// The element current bars on the real link against a simulated controller on loopback: the reply
// processing and the supervision pass take the element count and full scale from words 278 and 279, and the
// open window follows the currents of words 280.., a full scale that drops to 0, an element count that
// changes while it is open, and a controller that reports no elements at all.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <memory>

#include "ansicht_fixture.h"
#include "base/codecs.h"
#include "furnace-sim/simulator.h"
#include "link/reply_anbindung.h"
#include "link/reply_fakes.h"
#include "link/link_runner_qt.h"
#include "support/net_test_util.h"
#include "views/FX_SNTStrom.h"

namespace {

using namespace fx;
using fxtest::eventually;

class BalkenAmSimulator : public ::testing::Test, public test::Antwort_Fixture {
protected:
    BalkenAmSimulator() : Antwort_Fixture("balken_sim") {}

    void SetUp() override {
        fxsim::SimulatorConfig config;
        config.furnaces = 1;
        config.base = fxsim::uniqueLoopbackBase();
        config.portOffset = fxsim::usablePortOffset();
        config.dynamics = false;
        sim = std::make_unique<fxsim::Simulator>(config);
        QString error;
        ASSERT_TRUE(sim->start(&error)) << error.toStdString();
        regler().setWord(278, 112);  // element mode 1, 12 elements
        regler().setWord(279, 150);
        for (int i = 0; i < 18; ++i) regler().setWord(280 + i, static_cast<std::int16_t>(50 + 4 * i));

        Texte_Init(g);
        fenster.ist_offen = false;
        const quint32 a = sim->addressOf(0).toIPv4Address();
        g.IP_Adresse[0] = {static_cast<std::uint8_t>(a >> 24), static_cast<std::uint8_t>(a >> 16),
                           static_cast<std::uint8_t>(a >> 8), static_cast<std::uint8_t>(a)};
        g.Ofen_Aktiv_Option[0] = true;
        // The configuration as the controller reports itself, so that no identity take-over interferes.
        const fxsim::Identity id = regler().identity();
        g.Ofen_Art[1] = id.layoutWord;
        g.Ofen_Name[0] = id.name;
        g.Ofen_Serie[0] = id.serial;
        g.Ofen_Optionen[0] = MKI(id.optionWord);
        g.Max_Temp[0] = id.maxTemperature;
        g.Tuer_Freigabe[0] = id.doorTemperature;
        g.Max_Steigung[0] = id.maxGradient;
        for (int n = 1; n <= kOefen; ++n) Ofen_Ableitungen_Erneuern(g, n);
        g.Ofen_Nr = 1;
        g.Ofen_Index = 0;

        // The program's wiring: link, reply processing and supervision pass, the main window with the bars.
        runner = std::make_unique<platform::LinkRunner>(g, d, &auswertung);
        Port_Plan plan;
        plan.versatz = sim->config().portOffset;
        runner->set_port_plan(plan);
        auswertung.set_winsock_verbinden([this](int f) { runner->link().Winsock_Verbinden(f); });
        runner->scheduler().set_ueberwachung([this] { ueberwachung.Durchlauf(); });
        runner->einrichten();
        rahmen = std::make_unique<Rahmen>(g, menue);
        mdi = std::make_unique<FX_MDI>(g, *rahmen, dialoge);
        FX_SNTStrom_Anmelden(*mdi, {.bild = &d.SPS_Daten});
        mdi->resize(1100, 760);
        mdi->show();
        runner->start(10);
    }

    void TearDown() override {
        if (runner) runner->stop();
        mdi.reset();
        runner.reset();
        sim.reset();
    }

    fxsim::SimController& regler() { return sim->controller(0); }
    FX_SNTStrom* fenster_() { return qobject_cast<FX_SNTStrom*>(mdi->fenster(Fenster::SNTStrom)); }

    std::unique_ptr<fxsim::Simulator> sim;
    std::unique_ptr<platform::LinkRunner> runner;
    Hauptmenue menue;
    std::unique_ptr<Rahmen> rahmen;
    std::unique_ptr<FX_MDI> mdi;
};

TEST_F(BalkenAmSimulator, BarsFollowTheControllerAndItsReconfiguration) {
    ASSERT_TRUE(eventually([&] { return g.Element_Anzahl[0] == 12 && g.Strom_Max[0] == 150; },
                           "the supervision pass takes 12 elements on 150 A from the controller"))
        << g.Element_Anzahl[0] << " elements, full scale " << g.Strom_Max[0];
    mdi->zeigen(Fenster::SNTStrom);
    FX_SNTStrom* s = fenster_();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(eventually([&] { return s->stromwert(11)->text() == "94 A"; }, "bar 12 captioned 94 A"))
        << s->stromwert(11)->text().toStdString();
    EXPECT_EQ(s->plan(), Balken_Plan::Zwoelf);
    EXPECT_EQ(s->scale_y(4)->text(), " 150 A");
    EXPECT_FALSE(s->stromwert(12)->isVisibleTo(s));
    s->parentWidget()->grab().save(ansicht::artefakt(QStringLiteral("sntstrom_simulator.png")));

    // A current above full scale: a full bar captioned with what the controller reports.
    regler().setWord(280, 170);
    ASSERT_TRUE(eventually([&] { return s->stromwert(0)->text() == "170 A"; }, "bar 1 captioned 170 A"))
        << s->stromwert(0)->text().toStdString();
    EXPECT_DOUBLE_EQ(s->balken().balken()[0].hoehe, s->balken().layout().balken[0].height);

    // Full scale 0: every bar empty, the captions go on.
    regler().setWord(279, 0);
    ASSERT_TRUE(eventually([&] { return s->balken().layout().voll == 0; }, "the bars laid out for full scale 0"));
    for (int i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(s->balken().balken()[i].hoehe, 0) << i;
    EXPECT_EQ(s->stromwert(0)->text(), "170 A");
    EXPECT_EQ(s->scale_y(4)->text(), " 0 A");

    // The controller now reports 16 elements on 200 A: the open window lays itself out anew.
    regler().setWord(279, 200);
    regler().setWord(278, 116);
    ASSERT_TRUE(eventually([&] { return s->balken().layout().anzahl == 16 && s->balken().layout().voll == 200; },
                           "the bars laid out anew for 16 elements on 200 A"));
    EXPECT_EQ(s->plan(), Balken_Plan::Sechzehn);
    ASSERT_TRUE(eventually([&] { return s->stromwert(15)->text() == "110 A"; }, "bar 16 captioned 110 A"))
        << s->stromwert(15)->text().toStdString();
    EXPECT_TRUE(s->stromwert(15)->isVisibleTo(s));
    EXPECT_DOUBLE_EQ(s->balken().balken()[15].hoehe, s->balken().layout().balken[15].height * 110 / 200);

    // No elements: no bars, a message.
    regler().setWord(278, 0);
    ASSERT_TRUE(eventually([&] { return s->balken().layout().anzahl == 0; }, "the bars laid out for no elements"));
    EXPECT_TRUE(s->meldung()->isVisibleTo(s));
    EXPECT_FALSE(s->stromwert(0)->isVisibleTo(s));
}

}  // namespace
