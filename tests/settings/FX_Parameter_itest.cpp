// The settings window in the program's wiring (main window, start-up from a data folder, the link assembled as
// the program assembles it, the reload on closing) against eight simulated controllers on loopback:
//  - a changed address confirmed with OK reconnects that furnace, to the new address, and no other;
//  - "Import" on the information pages fetches the message texts through the job word and the page shows
//    them as they arrive.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "frame/FX_MDI.h"
#include "frame/globale_daten.h"
#include "frame/hauptmenue.h"
#include "frame/konfig.h"
#include "frame/konfig_meldung.h"
#include "frame/rahmen.h"
#include "frame/startup.h"
#include "frame/system_uhr.h"
#include "furnace-sim/sim_jobs.h"
#include "furnace-sim/simulator.h"
#include "link/link_aufbau.h"
#include "link/link_daten.h"
#include "link/meldetext_upload.h"
#include "link/meldungen.h"
#include "link/reply_anbindung.h"
#include "link/reply_processing.h"
#include "link/ueberwachung.h"
#include "link/link_runner_qt.h"
#include "support/programm_link.h"
#include "settings/FX_Parameter.h"
#include "support/net_test_util.h"

namespace {

using namespace fx;
using fxtest::waitUntil;

class StilleDialoge : public Dialoge {
public:
    void meldung(const std::string& text, const std::string&) override { gesehen.push_back(text); }
    Antwort frage(const std::string& titel, const std::vector<std::string>&, int) override {
        gesehen.push_back(titel);
        return Antwort::Ja;
    }
    std::vector<std::string> gesehen;
};

class EinstellungenAmSimulator : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(heim.isValid());
        fxsim::SimulatorConfig config;
        config.base = fxsim::uniqueLoopbackBase();
        config.portOffset = fxsim::usablePortOffset();
        sim = std::make_unique<fxsim::Simulator>(config);
        QString fehler;
        ASSERT_TRUE(sim->start(&fehler)) << fehler.toStdString();
        jobs = std::make_unique<fxsim::JobResponder>(sim->controller(2).store(),
                                                     fxsim::ControllerTexts::sample("vom Regler"));

        const QString werkzeug = QCoreApplication::applicationDirPath() + QStringLiteral("/demo-config");
        ASSERT_TRUE(QFile::exists(werkzeug)) << werkzeug.toStdString();
        QProcess p;
        p.start(werkzeug, {QStringLiteral("--base"), config.base.toString(), heim.path()});
        ASSERT_TRUE(p.waitForFinished(10000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // The controller-card folder makes the message-text import available.
        std::filesystem::create_directories(heim.path().toStdString() + "/Furnalytix/MEM_CARD");

        altes_heim = qgetenv("HOME");
        qputenv("HOME", heim.path().toLocal8Bit());
        starten();
    }

    // The program's wiring as main() builds it, without the recorders and the overview.
    void starten() {
        g = std::make_unique<Globale_Daten>();
        d = std::make_unique<Link_Daten>();
        rahmen = std::make_unique<Rahmen>(*g, menue);
        fenster = std::make_unique<FX_MDI>(*g, *rahmen, dialoge);
        rahmen->haken().konfig_laden = [this] {
            Konfig_Neu_Laden(*g, dialoge, uhr, konfig_meldung);
            fenster->Sprachumschalt();
        };
        link = std::make_unique<test::Programm_Link>(*g, *d, *rahmen, *fenster, uhr,
                                                     sim->config().portOffset, &konfig_meldung, false);
        FX_Parameter_Anmelden(*fenster, {.bild = &d->SPS_Daten});
        start = std::make_unique<Startablauf>(*g, *rahmen, dialoge, uhr, link->routinen(*g, &konfig_meldung));
        fenster->show();
        ASSERT_TRUE(fenster->MDIForm_Load(*start));
        // A quicker polling tick keeps the test within seconds; the order of the work is the same.
        fenster->timer1()->setInterval(10);
        ASSERT_TRUE(waitUntil([&] { return alle_online(); })) << "not every furnace went online";
        // The platform activates the shown window through the event loop; the focus moves only in an active one.
        ASSERT_EVENTUALLY(fenster->isActiveWindow());
    }

    bool alle_online() const {
        for (std::size_t f = 0; f < kOefen; ++f) {
            if (!g->Ofen_Online[f]) return false;
        }
        return true;
    }

    FX_Parameter* einstellungen_oeffnen() {
        rahmen->zeige_aus_menue(Menue::mnuEinstellungen);
        QCoreApplication::processEvents();
        return qobject_cast<FX_Parameter*>(fenster->fenster(Fenster::Parameter));
    }

    void TearDown() override {
        if (fenster) fenster->timer_stoppen();
        link.reset();
        fenster.reset();
        qputenv("HOME", altes_heim);
    }

    QTemporaryDir heim;
    QByteArray altes_heim;
    std::unique_ptr<fxsim::Simulator> sim;
    std::unique_ptr<fxsim::JobResponder> jobs;
    std::unique_ptr<Globale_Daten> g;
    std::unique_ptr<Link_Daten> d;
    Hauptmenue menue;
    std::unique_ptr<Rahmen> rahmen;
    SystemUhr uhr;
    StilleDialoge dialoge;
    std::unique_ptr<FX_MDI> fenster;
    Konfig_Meldung konfig_meldung;
    std::unique_ptr<test::Programm_Link> link;
    std::unique_ptr<Startablauf> start;
};

TEST_F(EinstellungenAmSimulator, AChangedAddressReconnectsThatFurnaceOnly) {
    std::array<int, kOefen> vorher{};
    for (int i = 0; i < kOefen; ++i) vorher[static_cast<std::size_t>(i)] = sim->controller(i).acceptedCount();
    FX_Parameter* w = einstellungen_oeffnen();
    ASSERT_NE(w, nullptr);

    // Furnace 2 moves to the address of controller 8; its page pauses its polling meanwhile.
    w->tabs()->setCurrentIndex(2);
    EXPECT_EQ(g->Param_Seite, 2);
    w->online()->click();  // the address can be edited only while the furnace is off
    const QString neu = QString::number(sim->addressOf(7).toIPv4Address() & 0xFF);
    w->text1(3)->setText(neu);
    w->text1(3)->setFocus();
    ASSERT_EVENTUALLY(w->text1(3)->hasFocus());
    w->knopf(0)->setFocus();  // leaving the field takes the entry
    ASSERT_EVENTUALLY(w->knopf(0)->hasFocus());
    w->online()->click();
    ASSERT_EQ(w->kopie().P_IP_Adresse[1][3], sim->addressOf(7).toIPv4Address() & 0xFF);
    w->knopf(0)->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(fenster->fenster(Fenster::Parameter), nullptr) << (dialoge.gesehen.empty() ? "" : dialoge.gesehen.back());
    EXPECT_EQ(g->Param_Seite, 0);

    ASSERT_TRUE(waitUntil([&] { return sim->controller(7).acceptedCount() > vorher[7]; }))
        << "furnace 2 did not connect to its new address";
    EXPECT_TRUE(waitUntil([&] { return sim->controller(1).connectionCount() == 0; }))
        << "the old connection of furnace 2 stays open";
    EXPECT_TRUE(waitUntil([&] { return g->Ofen_Online[1]; }));
    for (int i : {0, 2, 3, 4, 5, 6}) {
        EXPECT_EQ(sim->controller(i).acceptedCount(), vorher[static_cast<std::size_t>(i)]) << "controller " << i;
    }
    EXPECT_EQ(sim->controller(1).acceptedCount(), vorher[1]);
    EXPECT_TRUE(alle_online());
}

TEST_F(EinstellungenAmSimulator, ImportOnTheInformationPagesFetchesTheMessageTexts) {
    FX_Parameter* w = einstellungen_oeffnen();
    ASSERT_NE(w, nullptr);
    w->tabs()->setCurrentIndex(3);
    w->knopf(2)->click();  // PLC-Info: the furnace is polled again while its pages are shown
    EXPECT_EQ(g->Param_Seite, 0);
    QPushButton* import = w->mtxt_button(2);
    ASSERT_TRUE(waitUntil([&] { return import->isVisibleTo(w) && import->isEnabled(); }))
        << "the import button is not offered";
    EXPECT_NE(w->mtxt(0)->text().toStdString().find("Meldung 1"), 0u);

    import->click();
    EXPECT_FALSE(import->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return g->Text_Status[2] < 0; }, 30000)) << "upload state " << g->Text_Status[2];
    EXPECT_EQ(jobs->answered(), (std::vector<int>{122, 117, 116, 115, 114, 113, 112, 111, 110}));
    EXPECT_EQ(g->MLD_Text_SPS[3][0], "Meldung 1 vom Regler  ");
    // The page shows the fetched texts after its next refresh, and the job read-out the controller's answer.
    EXPECT_TRUE(waitUntil([&] { return w->mtxt(0)->text() == QStringLiteral("Meldung 1 vom Regler  "); }))
        << w->mtxt(0)->text().toStdString();
    EXPECT_EQ(w->mtxt(15)->text(), QStringLiteral("Meldung 16 vom Regler "));
    EXPECT_TRUE(w->load_stat()->isVisibleTo(w));
    EXPECT_TRUE(waitUntil([&] { return import->isEnabled(); })) << "the button comes back after the upload";
}

}  // namespace
