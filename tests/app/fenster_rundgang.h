// A walk through every window that main() registers, each with something to show, the way an operator
// gets it there: the whole program is built as main() builds it and started on a simulated controller
// that runs a ramp, records a batch and reports a message; the overview selects furnace 1 by its button;
// the batch is opened through the curve window's picker; the element statistics come from the overview's
// F5 and their value table from the view's F5; the settings window shows furnace 1's page and the
// message window furnace 1's messages. Each window is handed to the caller while it is shown, then closed.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/anwendung.h"
#include "frame/FX_MDI.h"
#include "frame/fake_dialoge.h"
#include "frame/fenster.h"
#include "frame/globale_daten.h"
#include "frame/konfig.h"
#include "frame/pfade.h"
#include "frame/system_uhr.h"
#include "link/online_trend.h"
#include "furnace-sim/recording.h"
#include "furnace-sim/simulator.h"
#include "settings/FX_Alarme.h"
#include "settings/FX_Parameter.h"
#include "support/eventually.h"
#include "support/ofen_eintrag.h"
#include "views/FX_TempDatei.h"

namespace fx::test {

inline void ereignisse() {
    for (int i = 0; i < 5; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

// Every window in the order of the walk (the batch picker comes first, with its list, before the batch is
// chosen; it is shown again later with the batch chosen).
inline constexpr Fenster kRundgang[] = {
    Fenster::Menue,    Fenster::Kurve,  Fenster::Liste,    Fenster::Logdaten,  Fenster::Parameter, Fenster::Alarme,
    Fenster::View16,   Fenster::List16, Fenster::SNTStrom, Fenster::TempDatei, Fenster::ProgWahl,  Fenster::Schritte,
    Fenster::ProgView, Fenster::System, Fenster::frmDaten, Fenster::INFO,      Fenster::RegPar};

class Fenster_Rundgang : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(heim_.isValid());
        qputenv("HOME", heim_.path().toLocal8Bit());
        fxsim::SimulatorConfig config;
        config.furnaces = 1;
        config.base = fxsim::uniqueLoopbackBase();
        config.portOffset = fxsim::usablePortOffset();
        // The controller's clock runs and its program drives the set point.
        config.dynamics = true;
        sim_ = std::make_unique<fxsim::Simulator>(config);
        QString fehler;
        ASSERT_TRUE(sim_->start(&fehler)) << fehler.toStdString();
        auto& regler = sim_->controller(0);
        // Limits with tenths, so that the settings window shows a decimal number.
        fxsim::Identity id = regler.identity();
        id.maxTemperature = 12005;
        id.doorTemperature = 2505;
        regler.setIdentity(id);
        // Batch 31 runs its program; message 1 is active.
        regler.setWord(7, 31);
        regler.setWord(8, 0);
        regler.setWord(37, 1);
        regler.setWord(87, 1);

        // The configuration the program will load: furnace 1 is this controller, recording on.
        auto g = std::make_unique<Globale_Daten>();
        FakeDialoge dialoge;
        SystemUhr uhr;
        ASSERT_TRUE(Pfade_INIT(*g));
        ASSERT_TRUE(Konfig_laden(*g, dialoge, uhr));
        ::test::Ofen_Eintragen(*g, 0, sim_->addressOf(0), id);
        g->Log_Schreiben[0] = true;
        ASSERT_TRUE(Konfig_Sichern(*g));
        // The controller card's source folder, so that the card window is offered.
        std::filesystem::create_directories(std::filesystem::path(g->Pfad[0]) / "MEM_CARD");
        // A year of element statistics of furnace 1 for the overview's F5.
        std::filesystem::copy_file(std::filesystem::path(FX_TEST_DATA) / "fixtures" / "views" / "FX_RX3.DAT",
                                   std::filesystem::path(g->Pfad[0]) / "FX_RX1.DAT");
    }

    // The program, started on the simulated controller; nullptr after a failed assertion.
    std::unique_ptr<Anwendung> starten(std::optional<Regionalformat> form = std::nullopt) {
        dialoge_.antwort = Antwort::Ja;
        auto programm = std::make_unique<Anwendung>(Anwendung_Optionen{
            .dialoge = &dialoge_, .port_versatz = sim_->config().portOffset, .signale = false, .regional = form});
        if (!programm->starten()) {
            ADD_FAILURE() << "the program did not start";
            return nullptr;
        }
        programm->fenster().resize(1280, 900);
        return programm;
    }

    // Walks every window of kRundgang with its content and hands each to zeige while it is shown.
    void rundgang(Anwendung& programm, const std::function<void(Fenster, QWidget*)>& zeige) {
        namespace fs = std::filesystem;
        Globale_Daten& g = programm.g();
        FX_MDI& mdi = programm.fenster();

        // The online trend samples once a second instead of every ten, so that the overview's trend holds
        // samples to draw and read when the walk reaches it.
        g.Kurve_Takt = 1;
        // The controller records its batch: a start and a sample every 300 ms.
        fxsim::BatchRecording aufnahme(sim_->controller(0).store(), std::chrono::milliseconds(300));
        ASSERT_TRUE(fxtest::eventually([&] { return g.Ofen_Online[0]; }, "furnace 1 comes online"));
        ASSERT_TRUE(fxtest::eventually(
            [&] {
                std::error_code ec;
                const auto& d = g.Aufzeichnung_Datei[0];
                return !d.empty() && fs::exists(d, ec) && fs::file_size(d, ec) >= 42 * 22;
            },
            "a batch file of 42 records", 60000))
            << "no batch recorded: " << g.Aufzeichnung_Datei[0] << " posted " << aufnahme.mailbox().posted().size()
            << " acknowledged " << aufnahme.mailbox().acknowledged().size();

        // The overview: furnace 1 selected by its button, its row refreshed.
        mdi.zeigen(Fenster::Menue);
        QWidget* menue = mdi.fenster(Fenster::Menue);
        ASSERT_NE(menue, nullptr);
        auto* knopf = menue->findChild<QAbstractButton*>(QStringLiteral("OfenSelect_0"));
        ASSERT_NE(knopf, nullptr);
        QTest::mouseClick(knopf, Qt::LeftButton);
        ASSERT_EQ(g.Ofen_Nr, 1);
        ASSERT_TRUE(fxtest::eventually([&] { return !g.Prog_Ende_Text[0].empty() && !g.SPS_Uhr_Text[0].empty(); },
                                       "furnace 1's program end and clock read"));
        // The read-out reaches curve point 358: the trend shows the last few samples of furnace 1.
        const Online_Trend* trend = programm.umgebung().trend;
        ASSERT_NE(trend, nullptr);
        ASSERT_TRUE(fxtest::eventually([&] { return trend->Belegt[0].count() >= 5; }, "five trend samples"))
            << "the trend took no samples";
        // The overview's refresh after three sweeps, one that comes after all this was read: the sweeps count
        // the page counter down to 0, and only the refresh on the overview's next tick sets it up again.
        bool faellig = false;
        ASSERT_TRUE(fxtest::eventually(
            [&] {
                faellig = faellig || g.Seite_Zaehler <= 0;
                return faellig && g.Seite_Zaehler > 0;
            },
            "the overview's refresh after three sweeps"));

        // The batch, opened as an operator opens it: the curve window, its picker, the row of the batch, OK.
        mdi.zeigen(Fenster::Kurve);
        mdi.zeigen(Fenster::TempDatei);
        auto* picker = qobject_cast<FX_TempDatei*>(mdi.fenster(Fenster::TempDatei));
        ASSERT_NE(picker, nullptr);
        const QString name = QString::fromStdString(fs::path(g.Aufzeichnung_Datei[0]).filename().string());
        int zeile = -1;
        for (int i = 0; i < picker->liste()->count(); ++i) {
            if (picker->liste()->item(i)->text().contains(name)) zeile = i;
        }
        ASSERT_GE(zeile, 0) << "the picker does not list " << name.toStdString();
        zeige(Fenster::TempDatei, picker);
        QTest::mouseClick(picker->liste()->viewport(), Qt::LeftButton, {},
                          picker->liste()->visualItemRect(picker->liste()->item(zeile)).center());
        ASSERT_TRUE(picker->ok_button()->isEnabled());
        QTest::mouseClick(picker->ok_button(), Qt::LeftButton);
        ereignisse();
        ASSERT_EQ(g.Chargen_Datei, g.Aufzeichnung_Datei[0]);

        for (Fenster f : kRundgang) {
            SCOPED_TRACE(fenster_name(f));
            g.Logdaten_Ofen = 0;
            switch (f) {
                case Fenster::View16: {
                    // The overview's F5: the element statistics of the furnace clicked last.
                    mdi.zeigen(Fenster::Menue);
                    QWidget* uebersicht = mdi.fenster(Fenster::Menue);
                    QTest::mouseClick(uebersicht->findChild<QAbstractButton*>(QStringLiteral("OfenSelect_0")),
                                      Qt::LeftButton);
                    auto* f5 = uebersicht->findChild<QAbstractButton*>(QStringLiteral("Taste_4"));
                    ASSERT_NE(f5, nullptr);
                    ASSERT_FALSE(f5->text().isEmpty()) << "F5 offers no element statistics";
                    QTest::mouseClick(f5, Qt::LeftButton);
                    break;
                }
                case Fenster::List16: {
                    ASSERT_NE(mdi.fenster(Fenster::View16), nullptr);
                    auto* f5 = mdi.fenster(Fenster::View16)->findChild<QAbstractButton*>(QStringLiteral("Taste_4"));
                    ASSERT_NE(f5, nullptr);
                    QTest::mouseClick(f5, Qt::LeftButton);
                    break;
                }
                default:
                    mdi.zeigen(f);
                    break;
            }
            ereignisse();
            QWidget* w = mdi.fenster(f);
            ASSERT_NE(w, nullptr);
            if (f == Fenster::Parameter) {
                // The page of furnace 1: its tab.
                auto* p = qobject_cast<FX_Parameter*>(w);
                ASSERT_NE(p, nullptr);
                QTest::mouseClick(p->tabs(), Qt::LeftButton, {}, p->tabs()->tabRect(1).center());
                ereignisse();
            }
            if (f == Fenster::Alarme) {
                // The messages of furnace 1: its box ticked.
                auto* a = qobject_cast<FX_Alarme*>(w);
                ASSERT_NE(a, nullptr);
                QTest::mouseClick(a->check(0), Qt::LeftButton);
                ASSERT_TRUE(fxtest::eventually([&] { return a->liste()->count() > 0; },
                                               "the message window lists furnace 1's messages"));
            }
            zeige(f, w);
            if (f == Fenster::View16 || f == Fenster::Kurve) continue;  // List16, Liste come from them
            mdi.schliessen(f);
            ereignisse();
        }
    }

    struct HeimZurueck {
        QByteArray alt = qgetenv("HOME");
        ~HeimZurueck() { qputenv("HOME", alt); }
    };

    QTemporaryDir heim_;
    HeimZurueck zurueck_;
    FakeDialoge dialoge_;
    std::unique_ptr<fxsim::Simulator> sim_;
};

}  // namespace fx::test
