// The overview on the real link against simulated controllers on loopback: the rows follow the
// controllers' states through the polling count-down, F2 on a halted furnace reaches its controller as
// one write of the command word, and a picture of eight furnaces in different states is kept as a test
// artefact (artifacts/overview_8_furnaces.png in the build folder).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "frame/tastenleiste_qt.h"
#include "furnace-sim/simulator.h"
#include "link/link_daten.h"
#include "overview/FX_Menue.h"
#include "overview/uebersicht_fixture.h"
#include "link/link_runner_qt.h"
#include "support/eventually.h"

namespace fx {
namespace {

class UebersichtSim : public ::testing::Test, protected test::Uebersicht_Welt {
protected:
    std::unique_ptr<fxsim::Simulator> sim;
    std::unique_ptr<Link_Daten> daten = std::make_unique<Link_Daten>();
    std::unique_ptr<platform::LinkRunner> runner;
    std::unique_ptr<FX_Menue> w;
    int sweeps = 0;

    void SetUp() override {
        fxsim::SimulatorConfig config;
        config.furnaces = kOefen;
        config.base = fxsim::uniqueLoopbackBase();
        config.portOffset = fxsim::usablePortOffset();
        config.dynamics = false;
        sim = std::make_unique<fxsim::Simulator>(config);
        QString fehler;
        ASSERT_TRUE(sim->start(&fehler)) << fehler.toStdString();

        for (int f = 0; f < kOefen; ++f) {
            const auto fi = static_cast<std::size_t>(f);
            const quint32 ip = sim->addressOf(f).toIPv4Address();
            g.IP_Adresse[fi] = {static_cast<std::uint8_t>(ip >> 24), static_cast<std::uint8_t>(ip >> 16),
                                static_cast<std::uint8_t>(ip >> 8), static_cast<std::uint8_t>(ip)};
            g.Ofen_Online[fi] = false;  // the link decides
        }
        runner = std::make_unique<platform::LinkRunner>(g, *daten);
        Port_Plan plan;
        plan.versatz = config.portOffset;
        runner->set_port_plan(plan);
        runner->einrichten();

        FX_Menue_Dienste d;
        d.SEND_BEF = [this](int n, int wort, std::int16_t wert) { runner->link().SEND_BEF(n, wort, wert); };
        w = std::make_unique<FX_Menue>(g, daten->SPS_Daten, std::move(d));
        w->timer1()->setInterval(5);
        w->resize(1100, 700);
        w->show();
    }

    void TearDown() override {
        w.reset();
        runner.reset();
        sim.reset();
    }

    // One polling tick and time for the replies; counts the sweeps that start.
    void tick() {
        const int vorher = runner->scheduler().Abfrage_Ofen();
        runner->scheduler().Timer1_Timer();
        // A sweep starts when the turn wraps round to the first furnace.
        if (runner->scheduler().Abfrage_Ofen() < vorher) ++sweeps;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 3) QApplication::processEvents(QEventLoop::AllEvents, 2);
    }

    // Ticks until the condition holds, up to the common deadline; the failure names what was waited for.
    ::testing::AssertionResult bis(const std::function<bool()>& bedingung, const std::string& was) {
        QElapsedTimer t;
        t.start();
        while (!bedingung()) {
            if (t.elapsed() > fxtest::kDeadlineMs) {
                if (bedingung()) break;
                return ::testing::AssertionFailure() << "waited " << t.elapsed() << " ms of polling for: " << was;
            }
            tick();
        }
        return ::testing::AssertionSuccess();
    }
    // Ticks until furnace f's controller has received n more requests: the polling reached it again, and
    // whatever the program sent it before then has arrived (commands and polls share the connection).
    ::testing::AssertionResult noch_angefragt(int f, std::size_t n) {
        const std::size_t vorher = sim->controller(f).requests().size();
        return bis([&] { return sim->controller(f).requests().size() >= vorher + n; },
                   std::to_string(n) + " more requests to controller " + std::to_string(f + 1));
    }

    QString status(int f) const { return w->findChild<QLabel*>(QStringLiteral("Status_%1").arg(f))->text(); }
    QPushButton* knopf(int f) const { return w->findChild<QPushButton*>(QStringLiteral("OfenSelect_%1").arg(f)); }
    void alle_online() {
        ASSERT_TRUE(bis(
            [&] {
                for (bool o : g.Ofen_Online)
                    if (!o) return false;
                return true;
            },
            "every simulated controller online"));
    }
};

TEST_F(UebersichtSim, RowsFollowTheControllersWithinThreeSweepsAndF2ContinuesOnce) {
    alle_online();
    auto& bild = daten->SPS_Daten;
    const std::array<std::int16_t, 3> vorher = {0, 1, 2};   // idle, running, halted
    const std::array<std::int16_t, 3> nachher = {1, 2, 0};  // running, halted, idle
    for (const auto& zustand : {vorher, nachher}) {
        for (int f = 0; f < 3; ++f) sim->controller(f).setWord(37, zustand[static_cast<std::size_t>(f)]);
        sim->controller(0).setWord(42, 1);
        // The link takes the new words up on its own read cycle; from then on the rows follow within
        // the three sweeps of the refresh count-down.
        ASSERT_TRUE(bis(
            [&] {
                for (int f = 0; f < 3; ++f)
                    if (bild(f, 37) != zustand[static_cast<std::size_t>(f)]) return false;
                return true;
            },
            "the new states of furnaces 1 to 3 in the image"));
        const QString text[] = {"Aus", "Automatik", "angehalten"};
        const int start = sweeps;
        ASSERT_TRUE(bis(
            [&] {
                for (int f = 0; f < 3; ++f)
                    if (status(f) != text[zustand[static_cast<std::size_t>(f)]]) return false;
                return true;
            },
            "the rows of furnaces 1 to 3 showing their new states"));
        EXPECT_LE(sweeps - start, 3);
    }

    knopf(1)->click();
    EXPECT_EQ(g.Ofen_Nr, 2);
    EXPECT_EQ(w->tastenleiste()->taste(1)->text(), QStringLiteral("weiter Kammer 2"));
    w->Taste_Aktion(1);
    w->Taste_Aktion(1);
    ASSERT_TRUE(bis([&] { return sim->controller(1).writeCount(30) > 0; }, "the command word written to controller 2"));
    // A second write would have been sent at the second press, before the polls that follow.
    for (int i = 0; i < 20; ++i) tick();
    ASSERT_TRUE(noch_angefragt(1, 3));
    EXPECT_EQ(sim->controller(1).writeCount(30), 1);
    EXPECT_EQ(sim->controller(1).writeCount(30, 2), 1);
    for (int f : {0, 2, 3}) EXPECT_EQ(sim->controller(f).writeCount(30), 0) << f;
}

TEST_F(UebersichtSim, ASelectedFurnaceThatDropsOutAndComesBackShowsItsSelectionDropped) {
    alle_online();
    sim->controller(1).setWord(37, 1);  // running: F3 halts
    ASSERT_TRUE(bis([&] { return daten->SPS_Daten(1, 37) == 1; }, "furnace 2 running in the image"));
    knopf(1)->click();
    ASSERT_EQ(g.Ofen_Nr, 2);
    ASSERT_FALSE(w->tastenleiste()->taste(2)->text().isEmpty());

    // The controller stops answering: the polling takes it offline and drops the selection.
    sim->controller(1).setFault(fxsim::Fault::Refuse);
    ASSERT_TRUE(bis([&] { return !g.Ofen_Online[1] && g.Ofen_Nr == 0; }, "furnace 2 offline and not selected"));
    sim->controller(1).setFault(fxsim::Fault::None);
    ASSERT_TRUE(bis([&] { return g.Ofen_Online[1]; }, "furnace 2 back online"));
    // Back online, the overview does not show it as selected and live.
    ASSERT_TRUE(bis([&] { return w->anzeige().ofen[1].OfenSelect_Farbe != g.Farbe_Gruen; },
                    "furnace 2's button no longer green"));
    EXPECT_TRUE(w->tastenleiste()->taste(2)->text().isEmpty());
    w->Taste_Aktion(2);
    // A halt would have been sent at the press, before the polls that follow.
    for (int i = 0; i < 10; ++i) tick();
    ASSERT_TRUE(noch_angefragt(1, 3));
    EXPECT_EQ(sim->controller(1).writeCount(30), 0);
}

TEST_F(UebersichtSim, PictureOfEightFurnacesInDifferentStates) {
    // Furnace 8 is switched off; furnace 7 is switched on but its controller refuses connections.
    g.Ofen_Aktiv_Option[7] = false;
    fxsim::FaultSettings weg;
    weg.mode = fxsim::Fault::Refuse;
    sim->controller(6).setFault(weg);
    ASSERT_TRUE(bis(
        [&] {
            for (int f = 0; f < 6; ++f)
                if (!g.Ofen_Online[static_cast<std::size_t>(f)]) return false;
            return true;
        },
        "furnaces 1 to 6 online"));
    auto& c = *sim;
    // 1 running a ramp, 2 halted in a hold, 3 idle offering a start, 4 a delayed start, 5 a fault,
    // 6 a large kind without program display.
    c.controller(0).setWord(37, 1), c.controller(0).setWord(41, 2), c.controller(0).setWord(42, 1);
    c.controller(0).setWord(121, 950), c.controller(0).setWord(141, 1500);
    c.controller(1).setWord(37, 2), c.controller(1).setWord(41, 3), c.controller(1).setWord(42, 2);
    c.controller(1).setWord(122, 1100), c.controller(1).setWord(142, 25);
    c.controller(2).setWord(37, 0), c.controller(2).setWord(239, 2);
    c.controller(3).setWord(37, 0), c.controller(3).setWord(9, 0x4000), c.controller(3).setWord(16, 6),
        c.controller(3).setWord(17, 30);
    c.controller(4).setWord(37, 1), c.controller(4).setWord(88, 1);
    g.Ofen_Art[6] = 4;
    g.TXT_Aktiv[0] = true;
    for (int f = 0; f < kOefen; ++f) g.SPS_Uhr_Text[static_cast<std::size_t>(f)] = "13.12.26 20:0" + std::to_string(f);
    g.Restzeit_Text[0] = "  1:25h";
    g.Restzeit_Text[1] = "  0:10h";
    g.Prog_Ende_Text[0] = "13.12.26 23:40";
    g.Prog_Ende_Text[1] = "14.12.26 01:15";
    g.Fehlerliste.push_back("13.12.2026 20:01:07   Line 30   Err: 10061    127.0.0.8");

    ASSERT_TRUE(bis(
        [&] {
            return status(0) == "Automatik" && status(1) == "angehalten" && status(3) == "Start um  06:30" &&
                   status(6) == "Connect" && status(7) == "Offline";
        },
        "the rows of furnaces 1, 2, 4, 7 and 8 in their states"));
    knopf(1)->click();
    // The fault blinks: show the picture in its fault phase.
    if (status(4) != "Fehler") w->Seite_Act();
    ASSERT_EQ(status(4), "Fehler");

    const QImage bild = w->grab().toImage();
    ASSERT_FALSE(bild.isNull());
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("artifacts")));
    ASSERT_TRUE(bild.save(QStringLiteral("artifacts/overview_8_furnaces.png")));
}

}  // namespace
}  // namespace fx
