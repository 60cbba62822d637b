// The plant picture on the real link against a simulated line controller: once the line controller is
// selected the overview shows its stations, and the painted carriage follows the carriage position the
// controller reports. A picture is kept per language (artifacts/plant_picture_DE.png, _EN.png in the
// build folder).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <functional>
#include <memory>
#include <string>

#include "frame/konfig.h"
#include "frame/texte.h"
#include "furnace-sim/simulator.h"
#include "link/link_daten.h"
#include "link/online_trend.h"
#include "link/ueberwachung.h"
#include "overview/FX_Menue.h"
#include "overview/plant_view_qt.h"
#include "overview/trend_view_qt.h"
#include "overview/uebersicht_fixture.h"
#include "link/link_runner_qt.h"
#include "support/eventually.h"

namespace fx {
namespace {

constexpr int kLinie = 2;  // furnace index of the line controller

class PlantPictureSim : public ::testing::TestWithParam<int>, protected test::Uebersicht_Welt {
protected:
    std::unique_ptr<fxsim::Simulator> sim;
    std::unique_ptr<Link_Daten> daten = std::make_unique<Link_Daten>();
    std::unique_ptr<Online_Trend> trend = std::make_unique<Online_Trend>();
    std::unique_ptr<Ueberwachungs_Werte> ueberwachung = std::make_unique<Ueberwachungs_Werte>();
    std::unique_ptr<platform::LinkRunner> runner;
    std::unique_ptr<FX_Menue> w;
    fxsim::LineModel* linie = nullptr;

    void SetUp() override {
        fxsim::SimulatorConfig config;
        config.furnaces = 3;
        config.base = fxsim::uniqueLoopbackBase();
        config.portOffset = fxsim::usablePortOffset();
        config.dynamics = false;
        sim = std::make_unique<fxsim::Simulator>(config);
        linie = &sim->makeLineController(kLinie);
        linie->holdCarriage(fxsim::LineModel::place(2));
        QString fehler;
        ASSERT_TRUE(sim->start(&fehler)) << fehler.toStdString();

        g.Sprache = static_cast<std::uint8_t>(GetParam());
        for (int f = 0; f < kOefen; ++f) {
            const auto fi = static_cast<std::size_t>(f);
            g.Ofen_Online[fi] = false;  // the link decides
            if (f >= sim->size()) {
                g.Ofen_Aktiv_Option[fi] = false;
                continue;
            }
            const quint32 ip = sim->addressOf(f).toIPv4Address();
            g.IP_Adresse[fi] = {static_cast<std::uint8_t>(ip >> 24), static_cast<std::uint8_t>(ip >> 16),
                                static_cast<std::uint8_t>(ip >> 8), static_cast<std::uint8_t>(ip)};
        }
        // The configuration knows the line controller by its layout word, as the controller reports it.
        g.Ofen_Art[kLinie + 1] = fxsim::LineModel::kLayoutWord;
        g.Ofen_Name2[kLinie] = "Linie 3";
        Layout_Ableiten(g, kLinie + 1);
        g.Charge_Nr_Gespeichert[1] = 240117;
        ueberwachung->SPS_Progname[1] = "Anlassen 560";
        g.Ofen_Namenlaenge[1] = 16;

        runner = std::make_unique<platform::LinkRunner>(g, *daten);
        Port_Plan plan;
        plan.versatz = config.portOffset;
        runner->set_port_plan(plan);
        runner->einrichten();

        FX_Menue_Dienste d;
        d.trend = trend.get();
        d.ueberwachung = ueberwachung.get();
        w = std::make_unique<FX_Menue>(g, daten->SPS_Daten, std::move(d));
        w->timer1()->setInterval(5);
        w->resize(1000, 700);
        w->show();
    }

    void TearDown() override {
        w.reset();
        runner.reset();
        sim.reset();
    }

    void tick() {
        runner->scheduler().Timer1_Timer();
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
    const Transport_Bild& picture() const { return w->anlage()->zustand(); }
};

TEST_P(PlantPictureSim, PictureFollowsTheCarriageOfTheSelectedLineController) {
    ASSERT_TRUE(
        bis([&] { return g.Ofen_Online[kLinie] && g.Ofen_Online[0]; }, "the line controller and furnace 1 online"));
    w->OfenSelect_Click(kLinie);
    ASSERT_EQ(g.Ofen_Nr, kLinie + 1);
    ASSERT_NE(w->anlage(), nullptr);
    ASSERT_TRUE(bis([&] { return w->anlage()->isVisible() && picture().Stationen_Anzahl == 5; },
                    "the plant picture shown with five stations"))
        << w->anlage()->isVisible() << " " << picture().Stationen_Anzahl << " typ " << g.SPS_Typ[kLinie] << " w29 "
        << daten->SPS_Daten(kLinie, 29) << " w50 " << daten->SPS_Daten(kLinie, 50) << " z " << g.Seite_Zaehler;
    const Transport_Bild& b = picture();
    EXPECT_EQ(b.TXT_Ofen[2].text, "ENT 1");
    EXPECT_EQ(b.TXT_Ofen[4].text, "SNT 3");

    // The carriage stands at the second station, then drives halfway to the fourth and on past the end.
    ASSERT_TRUE(bis([&] { return std::abs(picture().Transport.ort.left - picture().TransBild[2].ort.left) < 0.5; },
                    "the carriage at the second station"));
    linie->holdCarriage((fxsim::LineModel::place(3) + fxsim::LineModel::place(4)) / 2);
    ASSERT_TRUE(bis(
        [&] {
            const double mitte = (picture().TransBild[3].ort.left + picture().TransBild[4].ort.left) / 2;
            return std::abs(picture().Transport.ort.left - mitte) < 0.5;
        },
        "the carriage halfway between the third and the fourth station"));
    // The painted carriage stands there too.
    {
        const QImage img = w->anlage()->grab().toImage();
        const Rechteck& r = picture().Transport.ort;
        const QPointF p = w->anlage()->zu_pixel(r.left + 20, r.top + r.height / 2);
        EXPECT_EQ(img.pixelColor(p.toPoint()), QColor(200, 150, 0));
    }
    linie->holdCarriage(fxsim::LineModel::place(5) + 5000);
    ASSERT_TRUE(bis([&] { return std::abs(picture().Transport.ort.left - picture().TransBild[5].ort.left) < 0.5; },
                    "the carriage at the last station"));

    // Let the line run a little so that lifts and loads are caught in motion for the picture.
    linie->holdCarriage(fxsim::LineModel::place(2));
    linie->release();
    for (int i = 0; i < 5; ++i) linie->advance(0.4);
    ASSERT_TRUE(
        bis([&] { return picture().Tuer1[0].sichtbar || picture().Tuer1[2].sichtbar; }, "a door of the line shown"));
    for (int i = 0; i < 30; ++i) tick();

    const QImage bild = w->grab().toImage();
    ASSERT_FALSE(bild.isNull());
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("artifacts")));
    const QString sprache = GetParam() == 0 ? QStringLiteral("DE") : QStringLiteral("EN");
    ASSERT_TRUE(bild.save(QStringLiteral("artifacts/plant_picture_%1.png").arg(sprache)));

    // Back to an ordinary furnace: the trend returns.
    w->OfenSelect_Click(0);
    ASSERT_TRUE(bis([&] { return !w->anlage()->isVisible(); }, "the plant picture hidden"));
}

INSTANTIATE_TEST_SUITE_P(Sprachen, PlantPictureSim, ::testing::Values(0, 1));

}  // namespace
}  // namespace fx
