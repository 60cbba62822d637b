// The controller program view in the program's own assembly (main window, frame, link, reply processing)
// against a simulated controller that keeps six program memories: F3 on a small-layout controller sends
// exactly one Modbus write of 103 to register 388, blinks, and shows memory 3 once the polling has read
// the answer 1103; on a large-layout controller the memory is shown with its 30-character name only after
// the name block was read; a disconnected furnace and a queued transfer leave nothing pending. The view with
// a running program is kept as a picture in German and English (artifacts/progview_*.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "frame/FX_MDI.h"
#include "base/codecs.h"
#include "frame/fake_dialoge.h"
#include "frame/hauptmenue.h"
#include "frame/rahmen.h"
#include "frame/tastenleiste_qt.h"
#include "frame/texte.h"
#include "furnace-sim/program_memories.h"
#include "furnace-sim/simulator.h"
#include "link/reply_anbindung.h"
#include "link/reply_fakes.h"
#include "overview/FX_Menue.h"
#include "link/link_runner_qt.h"
#include "programs/FX_ProgView.h"
#include "programs/FX_ProgWahl.h"
#include "programs/FX_Schritte.h"
#include "programs/seite_act.h"
#include "support/net_test_util.h"

namespace fx {
namespace {

using fxtest::waitUntil;

void taste(QWidget* ziel, Qt::Key key) {
    QKeyEvent druck(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(ziel, &druck);
    QKeyEvent los(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(ziel, &los);
}

class ProgViewSim : public ::testing::Test, public test::Antwort_Fixture {
protected:
    ProgViewSim() : Antwort_Fixture(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

    std::unique_ptr<fxsim::Simulator> sim;
    std::unique_ptr<fxsim::ProgramMemories> speicher;
    std::unique_ptr<platform::LinkRunner> runner;
    Hauptmenue menue;
    Rahmen rahmen{g, menue};
    test::FakeDialoge fake;
    std::unique_ptr<FX_MDI> mdi;
    Prog_Puffer puffer;

    void SetUp() override {
        fxsim::SimulatorConfig config;
        config.furnaces = 1;
        config.base = fxsim::uniqueLoopbackBase();
        config.portOffset = fxsim::usablePortOffset();
        config.dynamics = false;
        sim = std::make_unique<fxsim::Simulator>(config);
        QString fehler;
        ASSERT_TRUE(sim->start(&fehler)) << fehler.toStdString();
        speicher = std::make_unique<fxsim::ProgramMemories>(regler().store());
        Texte_Init(g);
        rahmen.Sprachumschalt();
        g.Farbe_Normal = 0x8000000F;
        g.Farbe_Rot = 0x8080FF;
        g.Farbe_Gruen = 0x80FF80;
        const quint32 a = sim->addressOf(0).toIPv4Address();
        g.IP_Adresse[0] = {static_cast<std::uint8_t>(a >> 24), static_cast<std::uint8_t>(a >> 16),
                           static_cast<std::uint8_t>(a >> 8), static_cast<std::uint8_t>(a)};
        g.Ofen_Aktiv_Option[0] = true;
        g.Ofen_Nr = 1;
        g.Ofen_Index = 0;
    }

    void TearDown() override {
        mdi.reset();
        if (runner) runner->stop();
        runner.reset();
        speicher.reset();
        sim.reset();
    }

    fxsim::SimController& regler() { return sim->controller(0); }

    // The link, the reply processing and the main window with the view registered as main() does it.
    void starten() {
        const fxsim::Identity id = regler().identity();
        g.Ofen_Art[1] = id.layoutWord;
        g.Ofen_Name[0] = id.name;
        g.Ofen_Serie[0] = id.serial;
        g.Ofen_Optionen[0] = MKI(id.optionWord);
        g.Max_Temp[0] = id.maxTemperature;
        for (int n = 1; n <= kOefen; ++n) Ofen_Ableitungen_Erneuern(g, n);
        runner = std::make_unique<platform::LinkRunner>(g, d, &auswertung);
        Port_Plan plan;
        plan.versatz = sim->config().portOffset;
        runner->set_port_plan(plan);
        auswertung.set_winsock_verbinden([this](int f) { runner->link().Winsock_Verbinden(f); });
        runner->einrichten();
        runner->start(10);
        mdi = std::make_unique<FX_MDI>(g, rahmen, fake);
        FX_Programme_Anmelden(*mdi, {.bild = &d.SPS_Daten, .puffer = &puffer});
        FX_ProgView_Anmelden(
            *mdi, {.bild = &d.SPS_Daten,
                   .SEND_BEF = [this](int n, int w, std::int16_t v) { return runner->link().SEND_BEF(n, w, v); },
                   .puffer = &puffer,
                   .lade_frei = &e.Lade_Frei,
                   .wort999_gelesen = &e.Wort999_Gelesen});
        mdi->resize(1280, 860);
        mdi->show();
        ASSERT_TRUE(waitUntil(
            [&] { return g.Ofen_Online[0] && e.Lade_Frei[0] && d.SPS_Daten(0, 180) != 0 && d.SPS_Daten(0, 40) != 0; },
            10000))
            << "the controller did not connect";
        // F1 "Programme" of the overview closes it and opens the view.
        FX_Menue_Anmelden(*mdi, {.bild = &d.SPS_Daten, .SEND_BEF = [](int, int, std::int16_t) { return true; }});
        mdi->zeigen(Fenster::Menue);
        auto* uebersicht = qobject_cast<FX_Menue*>(mdi->fenster(Fenster::Menue));
        ASSERT_NE(uebersicht, nullptr);
        uebersicht->OfenSelect_Click(0);
        uebersicht->Taste_Aktion(0);
        ASSERT_TRUE(waitUntil([&] { return view() != nullptr && mdi->fenster(Fenster::Menue) == nullptr; }, 3000));
        EXPECT_TRUE(menue.offen(Fenster::ProgView));
        view()->timer1()->stop();  // the test drives the refresh
    }

    FX_ProgView* view() const { return qobject_cast<FX_ProgView*>(mdi->fenster(Fenster::ProgView)); }
    FX_Schritte* editor() const { return qobject_cast<FX_Schritte*>(mdi->fenster(Fenster::Schritte)); }
    std::uint32_t farbe(int k) const { return view()->tastenleiste()->taste(k)->property("fx_farbe").toUInt(); }
    QString feld(const char* name, int i) const {
        return view()->findChild<QLineEdit*>(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i))->text();
    }
    std::vector<QByteArray> schreibauftraege() const {
        std::vector<QByteArray> w;
        for (const auto& r : sim->controller(0).requests())
            if (r.info.write) w.push_back(r.frame);
        return w;
    }
};

TEST_F(ProgViewSim, F3OnASmallLayoutSendsOneWordBlinksAndShowsMemoryThree) {
    starten();
    EXPECT_EQ(feld("Sollwert", 0), QString::number(d.SPS_Daten(0, 120))) << "the running program";
    regler().clearRequests();
    taste(view(), Qt::Key_F3);
    EXPECT_EQ(d.SPS_Daten(0, 388), 103);
    view()->Seite_Act();
    EXPECT_EQ(farbe(2), g.Farbe_Rot);
    EXPECT_FALSE(menue.enabled(Menue::mnuform6));

    ASSERT_TRUE(waitUntil([&] { return !schreibauftraege().empty(); }, 3000));
    const QByteArray frame = schreibauftraege().front();
    EXPECT_EQ(frame.mid(2).toHex(' '), QByteArray("00 00 00 09 01 10 01 84 00 01 02 00 67"));
    EXPECT_EQ(speicher->answered(), std::vector<int>{103});

    ASSERT_TRUE(waitUntil([&] { return d.SPS_Daten(0, 388) == 1103; }, 5000)) << "the answer was not read";
    view()->Seite_Act();
    view()->Seite_Act();
    EXPECT_EQ(farbe(2), g.Farbe_Gruen);
    EXPECT_EQ(farbe(6), g.Farbe_Normal);
    EXPECT_EQ(feld("Sollwert", 0), QStringLiteral("700")) << "memory 3 ramps to 700 degC";
    EXPECT_EQ(feld("Gradient", 1), QStringLiteral("3,0")) << "and holds 3 hours (the model's form is German)";
    EXPECT_EQ(view()->findChild<QLineEdit*>("Text1")->text(), QStringLiteral("Speicher 3 lang "));
    EXPECT_TRUE(menue.enabled(Menue::mnuform6));
    EXPECT_FALSE(menue.enabled(Menue::mnuform4));
    EXPECT_EQ(schreibauftraege().size(), 1u);

    // "Programm kopieren" of the main window copies the memory on show.
    rahmen.mnuform_Click(6);
    EXPECT_TRUE(puffer.Puffer_Gefuellt);
    EXPECT_EQ(puffer.Satz[1].Sollwert, 700);
    EXPECT_EQ(puffer.Satz[2].Zeit, 30);
}

TEST_F(ProgViewSim, LargeLayoutShowsTheMemoryWithItsLongNameAfterTheNameBlock) {
    fxsim::Identity id = regler().identity();
    id.layoutWord = static_cast<std::int16_t>(0x9000 | 500);
    regler().setIdentity(id);
    starten();
    ASSERT_EQ(g.Lade_Adresse[0], 1088);
    // The name block still holds another name; only a read after the answer brings memory 4's.
    ASSERT_TRUE(waitUntil([&] { return e.Wort999_Gelesen[0] > 0; }, 10000));
    taste(view(), Qt::Key_F4);
    ASSERT_TRUE(waitUntil([&] { return !schreibauftraege().empty(); }, 3000));
    EXPECT_EQ(schreibauftraege().front().mid(2).toHex(' '), QByteArray("00 00 00 09 01 10 04 40 00 01 02 00 68"));
    ASSERT_TRUE(waitUntil(
        [&] {
            view()->Seite_Act();
            return view()->anfrage().View_Speicher == 4;
        },
        15000));
    view()->Seite_Act();
    EXPECT_EQ(view()->findChild<QLineEdit*>("Text1")->text(), QStringLiteral("Speicher 4 lang EEEEEEEEEEEEE "));
    EXPECT_EQ(feld("Sollwert", 0), QStringLiteral("800"));
}

TEST_F(ProgViewSim, DisconnectedOrQueuedTransferLeavesNothingPending) {
    starten();
    // A program transfer waits in the outbox for the same job word: F1..F6 are refused.
    g.Anf_Code[0] = 300;
    g.Anforderung[0] = 100;
    for (Qt::Key k : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6}) taste(view(), k);
    EXPECT_EQ(view()->anfrage().View_Speicher_Neu, 0);
    EXPECT_EQ(view()->status_text(), QStringLiteral("Ofen 1: \u00DCbertrage"));
    fxtest::pump(300);
    for (int code = 101; code <= 106; ++code) EXPECT_EQ(regler().writeCount(388, static_cast<std::int16_t>(code)), 0);

    // The controller goes away: once the link has noticed, a request is refused and says so.
    g.Anforderung[0] = 0;
    regler().setFault(fxsim::Fault::Refuse);
    ASSERT_TRUE(waitUntil([&] { return !g.Ofen_Online[0]; }, 10000));
    taste(view(), Qt::Key_F2);
    EXPECT_EQ(view()->anfrage().View_Speicher_Neu, 0);
    EXPECT_EQ(view()->status_text(), QStringLiteral("Ofen 1: Offline"));
    view()->Seite_Act();
    EXPECT_EQ(farbe(1), g.Farbe_Normal);
}

TEST_F(ProgViewSim, PictureOfARunningProgramInGermanAndEnglish) {
    // A program with every kind of step, outputs and supply air; the furnace's programs carry output rows.
    auto& s = regler();
    const fxsim::StoredProgram p = fxsim::StoredProgram::make({{1, 650, 1500, 80, 40, 200, 1},
                                                               {2, 0, 15, 70, 40, 200, 3},
                                                               {1, 1050, 800, 90, 60, 500, 2},
                                                               {2, 0, 25, 90, 60, 500, 6},
                                                               {3, 900, 0, 35, 20, 0, 0},
                                                               {4, 700, 0, 50, 20, 0, 8},
                                                               {5, 0, 2, 3, 0, 0, 0},
                                                               {1, 200, 2500, 100, 0, 0, 0}},
                                                              "Haerten und Anlassen 42CrMo4");
    for (int j = 0; j < 100; ++j)
        if (j != 88) s.setWord(100 + j, p.area[static_cast<std::size_t>(j)]);
    s.setWord(40, 12);
    starten();
    g.Ausgaenge_Da[1] = true;
    g.Spur_Name[1] = {"Kuehlung", "Stickst.", "Tuer    ", "Argon   "};
    g.Spur_Zusatz[1] = {"Zuluft [%]      ", "Analog 2        "};
    ASSERT_TRUE(waitUntil([&] { return d.SPS_Daten(0, 120) == 650 && d.SPS_Daten(0, 190) != 0; }, 5000));
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("artifacts")));
    // The program's own dialog font, as main() sets it.
    QFont schrift = QApplication::font();
    const QFont vorher = schrift;
    schrift.setPointSizeF(8.0);
    QApplication::setFont(schrift);
    for (int sprache : {0, 1}) {
        g.Sprache = static_cast<std::uint8_t>(sprache);
        rahmen.Sprachumschalt();
        mdi->zeigen(Fenster::ProgView);
        auto* sub = mdi->mdiArea()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        // The rows under the picture are laid out on a size change: once more at the default size.
        const QSize groesse = view()->size();
        view()->resize(groesse + QSize(0, 1));
        view()->resize(groesse);
        view()->Seite_Act();
        QApplication::processEvents();
        EXPECT_EQ(feld("Sollwert", 2), QStringLiteral("1050"));
        const QImage bild = mdi->grab().toImage();
        ASSERT_FALSE(bild.isNull());
        EXPECT_TRUE(bild.save(QStringLiteral("artifacts/progview_%1.png").arg(sprache == 0 ? "de" : "en")));
        // The window opens inside the work area.
        EXPECT_TRUE(mdi->mdiArea()->viewport()->rect().contains(sub->geometry())) << sprache;
    }
    QApplication::setFont(vorher);
}

// "Programm kopieren" and "Programm Edit" of the main window move the running program that the view shows
// into the step editor in paste mode, through the one clip buffer; the editor's F7 loads it back into
// the controller.
TEST_F(ProgViewSim, EditOpensTheShownProgramInPasteModeAndF7LoadsItBack) {
    starten();
    view()->Seite_Act();
    ASSERT_TRUE(menue.enabled(Menue::mnuform4)) << "the running program is shown";
    std::array<std::int16_t, 100> worte{};
    for (int j = 0; j < 100; ++j) worte[static_cast<std::size_t>(j)] = d.SPS_Daten(0, 100 + j);
    std::string name;
    for (int j = 0; j < 8; ++j) {
        const auto w = static_cast<std::uint16_t>(d.SPS_Daten(0, 180 + j));
        name += static_cast<char>(w & 0xFF);
        name += static_cast<char>(w >> 8);
    }
    ASSERT_NE(Befehl_aus_Wort(worte[0]), 0) << "the simulator runs a program";

    rahmen.mnuform_Click(6);
    ASSERT_TRUE(puffer.Puffer_Gefuellt);
    rahmen.mnuform_Click(4);
    fxtest::pump(50);
    EXPECT_EQ(view(), nullptr);
    FX_Schritte* e = editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(g.Einfuege_Modus, 1);
    mdi->zeigen(Fenster::Schritte);
    fxtest::pump(50);
    EXPECT_EQ(g.Aktives_Fenster, 1);

    int schritte = 0;
    for (std::size_t k = 0; k < 20; ++k) {
        const Programm_Schritt& s = e->programm().Schritte[k];
        const int befehl = Befehl_aus_Wort(worte[k]);
        EXPECT_EQ(s.Befehl, befehl) << k;
        if (befehl == 0) continue;
        ++schritte;
        if (befehl != 5) {
            EXPECT_EQ(s.Sollwert, worte[k + 20]) << k;
        }
        EXPECT_EQ(puffer.Satz[k + 1].MaxOut, worte[k + 60] & 0xFF) << k;
    }
    ASSERT_GT(schritte, 0);
    if (Befehl_aus_Wort(worte[0]) != 5) {
        EXPECT_EQ(e->feld('S', 0)->text(), QString::number(worte[20]));
    }
    const auto ende = name.find_last_not_of(' ');
    EXPECT_EQ(e->name_feld()->text().toStdString(), name.substr(0, ende == std::string::npos ? 0 : ende + 1));
    EXPECT_EQ(e->findChild<QLabel*>(QStringLiteral("Label7_1"))->text().toStdString(), g.Texte[0][4]);
    // Paste mode: nothing to copy or paste into, and the key loads the working program.
    for (Menue m : {Menue::mnuform4, Menue::mnuform6, Menue::mnuform7}) EXPECT_FALSE(menue.enabled(m));
    EXPECT_TRUE(e->tastenleiste()->taste(6)->text().startsWith(QStringLiteral("Laden 1:")));

    regler().clearRequests();
    for (int wort = 100; wort < 200; ++wort) regler().setWord(wort, 0);
    e->Taste_Funktion(6);
    ASSERT_TRUE(fxtest::waitUntil([&] { return regler().writeCount(199) > 0; }, 5000)) << "nothing was sent";
    EXPECT_EQ(regler().writeCount(100), 1);
    EXPECT_EQ(Befehl_aus_Wort(regler().word(100)), Befehl_aus_Wort(worte[0]));
    for (std::size_t k = 0; k < 20; ++k) {
        const int befehl = Befehl_aus_Wort(worte[k]);
        if (befehl >= 1 && befehl <= 4) {
            EXPECT_EQ(regler().word(120 + static_cast<int>(k)), worte[k + 20]) << k;
        }
    }
    EXPECT_TRUE(fake.meldungen.empty());

    // Nothing can be saved in paste mode, so closing asks nothing and leaves paste mode.
    ASSERT_TRUE(fxtest::waitUntil([&] { return !menue.offen(Fenster::COUNTER); }, 3000));
    EXPECT_TRUE(mdi->schliessen(Fenster::Schritte));
    EXPECT_TRUE(fake.fragen.empty());
    EXPECT_EQ(g.Einfuege_Modus, 0);
    fxtest::pump(50);
    EXPECT_EQ(rahmen.dienste().programme, nullptr);
}

}  // namespace
}  // namespace fx
