// The controller program view in the program's own assembly against a simulated controller that keeps six
// program memories:
//  - with the link runner and reply processing alone: F3 on a small-layout controller sends exactly one
//    Modbus write of 103 to register 388, blinks, and shows memory 3 once the polling has read the answer
//    1103; on a large-layout controller the memory is shown with its 30-character name only after the name
//    block was read; a disconnected furnace and a queued transfer leave nothing pending. The view with a
//    running program is kept as a picture in German and English (artifacts/progview_*.png).
//  - with the link assembly main() builds (tests/support/programm_link.h) and the view registered as main()
//    registers it, on Modbus/TCP and on the telegram link with the large program area: a store job or a view
//    request the controller never answers is reported once after the time-out and the keys come back, a
//    stored memory is shown again, all through the keys as an operator presses them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "base/codecs.h"
#include "frame/FX_MDI.h"
#include "frame/fake_dialoge.h"
#include "frame/hauptmenue.h"
#include "frame/rahmen.h"
#include "frame/system_uhr.h"
#include "frame/tastenleiste_qt.h"
#include "frame/texte.h"
#include "furnace-sim/program_memories.h"
#include "furnace-sim/sim_jobs.h"
#include "furnace-sim/simulator.h"
#include "link/link_runner_qt.h"
#include "link/reply_anbindung.h"
#include "link/reply_fakes.h"
#include "overview/FX_Menue.h"
#include "programs/FX_ProgView.h"
#include "programs/FX_ProgWahl.h"
#include "programs/FX_Schritte.h"
#include "programs/programm_transfer.h"
#include "programs/seite_act.h"
#include "support/net_test_util.h"
#include "support/programm_link.h"
#include "support/weitere_anfragen.h"

namespace fx {
namespace {

void taste(QWidget* ziel, Qt::Key key) {
    QKeyEvent druck(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(ziel, &druck);
    QKeyEvent los(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(ziel, &los);
}

// A left click in the middle of a widget, as the mouse gives it.
void klick(QWidget* w) {
    const QPointF mitte(w->width() / 2.0, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(mitte);
    QMouseEvent druck(QEvent::MouseButtonPress, mitte, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &druck);
    QMouseEvent los(QEvent::MouseButtonRelease, mitte, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &los);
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
        ASSERT_TRUE(fxtest::eventually(
            [&] { return g.Ofen_Online[0] && e.Lade_Frei[0] && d.SPS_Daten(0, 180) != 0 && d.SPS_Daten(0, 40) != 0; },
            "the controller is connected and its program is read"));
        // F1 "Programme" of the overview closes it and opens the view.
        FX_Menue_Anmelden(*mdi, {.bild = &d.SPS_Daten, .SEND_BEF = [](int, int, std::int16_t) { return true; }});
        mdi->zeigen(Fenster::Menue);
        auto* uebersicht = qobject_cast<FX_Menue*>(mdi->fenster(Fenster::Menue));
        ASSERT_NE(uebersicht, nullptr);
        uebersicht->OfenSelect_Click(0);
        uebersicht->Taste_Aktion(0);
        ASSERT_EVENTUALLY(view() != nullptr && mdi->fenster(Fenster::Menue) == nullptr);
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

    ASSERT_EVENTUALLY(!schreibauftraege().empty());
    const QByteArray frame = schreibauftraege().front();
    EXPECT_EQ(frame.mid(2).toHex(' '), QByteArray("00 00 00 09 01 10 01 84 00 01 02 00 67"));
    EXPECT_EQ(speicher->answered(), std::vector<int>{103});

    ASSERT_TRUE(fxtest::eventually([&] { return d.SPS_Daten(0, 388) == 1103; }, "the answer 1103 is read"));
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
    ASSERT_EVENTUALLY(e.Wort999_Gelesen[0] > 0);
    taste(view(), Qt::Key_F4);
    ASSERT_EVENTUALLY(!schreibauftraege().empty());
    EXPECT_EQ(schreibauftraege().front().mid(2).toHex(' '), QByteArray("00 00 00 09 01 10 04 40 00 01 02 00 68"));
    ASSERT_TRUE(fxtest::eventually(
        [&] {
            view()->Seite_Act();
            return view()->anfrage().View_Speicher == 4;
        },
        "the view shows memory 4"));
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
    ASSERT_TRUE(fxtest::weitere_anfragen(regler(), 2));
    for (int code = 101; code <= 106; ++code) EXPECT_EQ(regler().writeCount(388, static_cast<std::int16_t>(code)), 0);

    // The controller goes away: once the link has noticed, a request is refused and says so.
    g.Anforderung[0] = 0;
    regler().setFault(fxsim::Fault::Refuse);
    ASSERT_EVENTUALLY(!g.Ofen_Online[0]);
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
    ASSERT_EVENTUALLY(d.SPS_Daten(0, 120) == 650 && d.SPS_Daten(0, 190) != 0);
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
    EXPECT_EQ(view(), nullptr);
    FX_Schritte* e = editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(g.Einfuege_Modus, 1);
    mdi->zeigen(Fenster::Schritte);
    EXPECT_EVENTUALLY_EQ(g.Aktives_Fenster, 1);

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
    ASSERT_TRUE(fxtest::eventually([&] { return regler().writeCount(199) > 0; }, "the program is sent"));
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
    ASSERT_EVENTUALLY(!menue.offen(Fenster::COUNTER));
    EXPECT_TRUE(mdi->schliessen(Fenster::Schritte));
    EXPECT_TRUE(fake.fragen.empty());
    EXPECT_EQ(g.Einfuege_Modus, 0);
    EXPECT_EQ(rahmen.dienste().programme, nullptr);
}

// The program's clock, with the steady milliseconds moved on at will so that a time-out passes at once.
class Versetzte_Uhr : public Uhr {
public:
    DateTime jetzt() const override { return basis_.jetzt(); }
    std::int64_t millisekunden() const override { return basis_.millisekunden() + versatz_ms; }
    std::int64_t versatz_ms = 0;

private:
    SystemUhr basis_;
};

// How the furnace is linked: Modbus/TCP with the small program area, or the telegram protocol on the
// furnace's own connection with the large program area (job word 1088, memory area 990..1099).
struct Verbindung {
    const char* name;
    bool telegramm;
    bool gross;
};
const Verbindung kVerbindungen[] = {{"Modbus/TCP, small program area", false, false},
                                    {"telegrams, large program area", true, true}};

class ProgViewImProgramm : public ::testing::TestWithParam<Verbindung> {
protected:
    std::unique_ptr<fxsim::Simulator> sim;
    std::unique_ptr<fxsim::ProgramMemories> speicher;
    std::unique_ptr<fxsim::JobResponder> texte;
    std::unique_ptr<Globale_Daten> gp = std::make_unique<Globale_Daten>();
    std::unique_ptr<Link_Daten> dp = std::make_unique<Link_Daten>();
    Globale_Daten& g = *gp;
    Link_Daten& d = *dp;
    Hauptmenue menue;
    Rahmen rahmen{g, menue};
    Versetzte_Uhr uhr;
    test::FakeDialoge dialoge;
    Prog_Puffer puffer;
    std::filesystem::path ordner;
    std::unique_ptr<FX_MDI> fenster;
    std::unique_ptr<test::Programm_Link> link;
    std::unique_ptr<Programm_Sender> sender;
    int job = 388;

    void TearDown() override {
        if (link) link->runner.stop();
        sender.reset();
        fenster.reset();
        link.reset();
        texte.reset();
        speicher.reset();
        sim.reset();
        std::error_code ec;
        if (!ordner.empty()) std::filesystem::remove_all(ordner, ec);
    }

    fxsim::SimController& regler() { return sim->controller(0); }
    // The error list's lines of jobs given up, without their date and time.
    std::vector<std::string> aufgegeben() const {
        std::vector<std::string> t;
        for (const std::string& z : g.Fehlerliste)
            if (z.find("not answered by the controller") != std::string::npos) t.push_back(z.substr(z.find("   ") + 3));
        return t;
    }
    FX_ProgView* view() const { return qobject_cast<FX_ProgView*>(fenster->fenster(Fenster::ProgView)); }
    QString beschriftung(int k) const { return view()->tastenleiste()->taste(k)->text(); }
    std::uint32_t farbe(int k) const { return view()->tastenleiste()->taste(k)->property("fx_farbe").toUInt(); }
    QString name() const { return view()->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(); }
    bool f1_bis_f6_leer() const {
        for (int k = 0; k < 6; ++k)
            if (!beschriftung(k).isEmpty()) return false;
        return true;
    }

    // The assembly as main() builds it, the windows registered as main() registers them, the furnace
    // selected in the overview and the view opened by its F1, as an operator does it.
    void starten(const Verbindung& v) {
        fxsim::SimulatorConfig config;
        config.furnaces = 1;
        config.base = fxsim::uniqueLoopbackBase();
        config.portOffset = fxsim::usablePortOffset();
        config.dynamics = false;
        sim = std::make_unique<fxsim::Simulator>(config);
        QString fehler;
        ASSERT_TRUE(sim->start(&fehler)) << fehler.toStdString();
        if (v.gross) {
            fxsim::Identity id = regler().identity();
            id.layoutWord = static_cast<std::int16_t>(0x9000 | 500);
            regler().setIdentity(id);
        }
        speicher = std::make_unique<fxsim::ProgramMemories>(regler().store());
        texte = std::make_unique<fxsim::JobResponder>(regler().store());
        job = v.gross ? 1088 : 388;

        ordner = std::filesystem::temp_directory_path() /
                 ("fx_progview_" + std::to_string(QCoreApplication::applicationPid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(ordner);
        std::filesystem::create_directories(ordner);
        Texte_Init(g);
        g.Text_Status.fill(-1);
        g.Farbe_Normal = 0x8000000F;
        g.Farbe_Rot = 0x8080FF;
        g.Farbe_Gruen = 0x80FF80;
        // The transfer texts of the job word, as the start-up sets them.
        for (int k = 1; k <= 6; ++k) {
            g.Lade_Status_Text[static_cast<std::size_t>(k)] = "Upload Prog " + std::to_string(k);
            g.Lade_Status_Text[100 + static_cast<std::size_t>(k)] = "Download Prog " + std::to_string(k);
        }
        // The configuration as the controller reports itself, so that no take-over interferes.
        const fxsim::Identity id = regler().identity();
        g.Ofen_Art[1] = id.layoutWord;
        g.Ofen_Name[0] = id.name;
        g.Ofen_Serie[0] = id.serial;
        g.Ofen_Optionen[0] = MKI(id.optionWord);
        g.Max_Temp[0] = id.maxTemperature;
        g.Tuer_Freigabe[0] = id.doorTemperature;
        g.Max_Steigung[0] = id.maxGradient;
        g.IP_Modus[0] = v.telegramm;
        const quint32 a = sim->addressOf(0).toIPv4Address();
        g.IP_Adresse[0] = {static_cast<std::uint8_t>(a >> 24), static_cast<std::uint8_t>(a >> 16),
                           static_cast<std::uint8_t>(a >> 8), static_cast<std::uint8_t>(a)};
        g.Ofen_Aktiv_Option[0] = true;
        for (int n = 1; n <= kOefen; ++n) Ofen_Ableitungen_Erneuern(g, n);
        ASSERT_EQ(g.Lade_Adresse[0], job);

        fenster = std::make_unique<FX_MDI>(g, rahmen, dialoge);
        link = std::make_unique<test::Programm_Link>(g, d, rahmen, *fenster, uhr, config.portOffset);
        ASSERT_TRUE(link->aufbau.meldungen().oeffnen(ordner / "Furnalytix.mld"));
        Fensterumgebung umgebung;
        umgebung.bild = &d.SPS_Daten;
        umgebung.SEND_BEF = [this](int n, int w, std::int16_t wert) { return link->SEND_BEF(n, w, wert); };
        umgebung.puffer = &puffer;
        umgebung.trend = &link->aufbau.trend();
        umgebung.ueberwachung = &link->aufbau.ueberwachungs_werte();
        umgebung.reaktions_gueltig = &link->aufbau.empfang().Reaktions_Gueltig;
        umgebung.lade_frei = &link->aufbau.empfang().Lade_Frei;
        umgebung.wort999_gelesen = &link->aufbau.empfang().Wort999_Gelesen;
        umgebung.auftrag_aufgegeben = &link->aufbau.empfang().Auftrag_Aufgegeben;
        umgebung.meldungen = &link->aufbau.meldungen();
        FX_Menue_Anmelden(*fenster, umgebung);
        FX_Programme_Anmelden(*fenster, umgebung);
        FX_ProgView_Anmelden(*fenster, umgebung);
        sender = std::make_unique<Programm_Sender>(g, d.SPS_Daten, dialoge, *fenster);
        fenster->resize(1280, 860);
        fenster->show();
        link->runner.einrichten();
        // The polling tick of the program, faster: the test waits for several read cycles.
        link->runner.start(20);
        ASSERT_TRUE(fxtest::eventually(
            [&] { return g.Ofen_Online[0] && link->aufbau.empfang().Lade_Frei[0] && d.SPS_Daten(0, 180) != 0; },
            "the controller is connected and its program is read"));
        if (v.gross) {
            ASSERT_TRUE(fxtest::eventually([&] { return link->aufbau.empfang().Wort999_Gelesen[0] > 0; },
                                           "the name block of the large program area is read"));
        }

        fenster->zeigen(Fenster::Menue);
        auto* uebersicht = qobject_cast<FX_Menue*>(fenster->fenster(Fenster::Menue));
        ASSERT_NE(uebersicht, nullptr);
        klick(uebersicht->findChild<QPushButton*>(QStringLiteral("OfenSelect_0")));
        ASSERT_EQ(g.Ofen_Nr, 1);
        taste(uebersicht, Qt::Key_F1);
        ASSERT_EVENTUALLY(view() != nullptr);
        ASSERT_EVENTUALLY_EQ(beschriftung(2), QStringLiteral("Programm 3"));
    }

    // Until the controller's job word holds `wert` and the polling has read it back.
    void gelesen(std::int16_t wert) {
        ASSERT_EVENTUALLY_EQ(regler().word(job), wert);
        ASSERT_EVENTUALLY_EQ(d.SPS_Daten(0, job), wert);
        // And one further read of the block 300..399, which takes the job word over into Lade_Frei, with
        // its reply taken in: the link sends its next read only once the reply of the last one is processed.
        const std::size_t n = regler().requests().size();
        std::size_t block = 0;
        const auto lesen_ab = [&](std::size_t von, int erstes) {
            const auto& r = regler().requests();
            for (std::size_t i = von; i < r.size(); ++i) {
                if (!r[i].info.write && (erstes < 0 || r[i].info.first == erstes)) {
                    block = i;
                    return true;
                }
            }
            return false;
        };
        ASSERT_TRUE(fxtest::eventually([&] { return lesen_ab(n, 300); }, "a further read of the block 300..399"));
        const std::size_t nach = block + 1;
        ASSERT_TRUE(fxtest::eventually([&] { return lesen_ab(nach, -1); }, "the read after it"));
    }

    // Sends program memory k as the step editor's key does.
    void speichern(int k, int soll) {
        Programm p = leeres_programm(g.Ofen_Namenlaenge[0], {2026, 3, 5, 10, 0, 0});
        p.Name = "Gespeichert " + std::to_string(k);
        p.Schritte[0].Befehl = Rampe;
        p.Schritte[0].Sollwert = static_cast<std::int16_t>(soll);
        p.Schritte[0].Gradient = 1000;
        p.Schritte[0].MaxOut = 90;
        // The block is copied into the image now and sent from it: no read of that block may be under way.
        ASSERT_EVENTUALLY(g.Lese_Start[0] < 0 && !d.Telegramm_Offen[0]);
        ASSERT_TRUE(sender->senden(p, 1, job == 1088 ? 990 : 300, k, Ausgang_Konfig{}).gesendet);
    }
};

// A store job the controller never answers: F1..F6 go blank while the controller reports it, an operator's
// F3 does nothing; after the time-out one error-list line says so and the keys come back. With the controller
// answering again, F3 shows memory 3, and a stored memory comes back when shown.
TEST_P(ProgViewImProgramm, AStoreJobNeverAnsweredIsReportedOnceAndTheKeysComeBack) {
    starten(GetParam());
    if (HasFatalFailure()) return;
    speicher->setAnswering(false);
    speichern(2, 640);
    gelesen(2);
    ASSERT_TRUE(fxtest::eventually([&] { return f1_bis_f6_leer(); }, "F1..F6 are blank")) << beschriftung(0).toStdString();
    regler().clearRequests();
    taste(view(), Qt::Key_F3);
    ASSERT_TRUE(fxtest::weitere_anfragen(regler(), 2));
    EXPECT_EQ(regler().writeCount(job, 103), 0) << "a blank key sends nothing";
    EXPECT_EQ(view()->anfrage().View_Speicher_Neu, 0);
    EXPECT_TRUE(dialoge.meldungen.empty());

    // The time-out passes: one line in the error list (no box), and the keys come back at the next refresh.
    uhr.versatz_ms += Antwort_Auswertung::kAuftrag_Frist_ms;
    ASSERT_TRUE(fxtest::eventually([&] { return !aufgegeben().empty(); }, "the job is listed as given up"));
    EXPECT_EQ(aufgegeben()[0],
              "Ofen 1: job 2 (Upload Prog 2) not answered by the controller within 30 s; the job word is taken as "
              "free again.");
    ASSERT_EVENTUALLY_EQ(beschriftung(2), QStringLiteral("Programm 3"));
    for (int k = 0; k < 6; ++k) EXPECT_EQ(beschriftung(k), QStringLiteral("Programm %1").arg(k + 1)) << k;
    gelesen(2);
    gelesen(2);
    EXPECT_EQ(aufgegeben().size(), 1u) << "reported once";
    EXPECT_TRUE(dialoge.meldungen.empty()) << dialoge.meldungen.front();
    EXPECT_EQ(regler().word(job), 2) << "the controller's own word is left as it reports it";

    // The controller answers again: F3 shows memory 3.
    speicher->setAnswering(true);
    taste(view(), Qt::Key_F3);
    EXPECT_EQ(view()->anfrage().View_Speicher_Neu, 3);
    ASSERT_TRUE(fxtest::eventually([&] { return view()->anfrage().View_Speicher == 3; }, "the request completes"));
    ASSERT_EVENTUALLY_EQ(farbe(2), g.Farbe_Gruen);
    EXPECT_EQ(name(),
              GetParam().gross ? QStringLiteral("Speicher 3 lang DDDDDDDDDDDDD ") : QStringLiteral("Speicher 3 lang "));

    // A program stored into memory 2 is answered and shown again by F2.
    speichern(2, 655);
    gelesen(1002);
    EXPECT_EQ(speicher->memory(2).area[20], 655);
    taste(view(), Qt::Key_F2);
    ASSERT_EVENTUALLY_EQ(view()->anfrage().View_Speicher, 2);
    ASSERT_EVENTUALLY_EQ(view()->findChild<QLineEdit*>(QStringLiteral("Sollwert_0"))->text(), QStringLiteral("655"));
    EXPECT_TRUE(name().startsWith(QStringLiteral("Gespeichert 2")));
    EXPECT_EQ(aufgegeben().size(), 1u);
}

// A view request the controller never answers: the key blinks; after the time-out one error-list line says so, the
// blinking ends on the page it showed before, and the keys carry their captions again. The same request
// made again waits and ends in its turn.
TEST_P(ProgViewImProgramm, AViewRequestNeverAnsweredEndsWithOneNoticeEachTime) {
    starten(GetParam());
    if (HasFatalFailure()) return;
    speicher->setAnswering(false);
    regler().clearRequests();
    // The key pressed with the mouse.
    klick(view()->tastenleiste()->taste(3));
    ASSERT_EQ(view()->anfrage().View_Speicher_Neu, 4);
    ASSERT_EVENTUALLY_EQ(regler().writeCount(job, 104), 1);
    // It blinks: red and normal in turn.
    ASSERT_EVENTUALLY_EQ(farbe(3), g.Farbe_Rot);
    ASSERT_EVENTUALLY_EQ(farbe(3), g.Farbe_Normal);
    gelesen(104);
    ASSERT_EVENTUALLY(f1_bis_f6_leer());
    EXPECT_EQ(view()->anfrage().View_Speicher_Neu, 4) << "still pending";

    uhr.versatz_ms += Antwort_Auswertung::kAuftrag_Frist_ms;
    ASSERT_TRUE(fxtest::eventually([&] { return !aufgegeben().empty(); }, "the job is listed as given up"));
    EXPECT_NE(aufgegeben()[0].find("job 104 (Download Prog 4)"), std::string::npos) << aufgegeben()[0];
    ASSERT_EVENTUALLY_EQ(view()->anfrage().View_Speicher_Neu, 0);
    ASSERT_EVENTUALLY_EQ(beschriftung(3), QStringLiteral("Programm 4"));
    // Two further refreshes of the view (its one-second timer) and the link's requests after them: a key
    // still blinking or the request sent again would show by then.
    int refreshes = 0;
    bool geblinkt = false;
    const auto verbindung = QObject::connect(view()->timer1(), &QTimer::timeout, view(), [&] {
        ++refreshes;
        geblinkt = geblinkt || farbe(3) != g.Farbe_Normal;
    });
    ASSERT_TRUE(fxtest::eventually([&] { return refreshes >= 2; }, "two refreshes of the view"));
    QObject::disconnect(verbindung);
    ASSERT_TRUE(fxtest::weitere_anfragen(regler(), 2));
    EXPECT_FALSE(geblinkt) << "no longer blinking";
    EXPECT_EQ(farbe(3), g.Farbe_Normal) << "no longer blinking";
    EXPECT_EQ(farbe(6), g.Farbe_Gruen) << "the running program, as before";
    EXPECT_EQ(view()->anfrage().View_Speicher, 0);
    EXPECT_EQ(aufgegeben().size(), 1u);
    EXPECT_EQ(regler().writeCount(job, 104), 1) << "nothing is sent again";

    // The same request once more is a job of its own: it waits, and is given up with a line of its own.
    taste(view(), Qt::Key_F4);
    ASSERT_EVENTUALLY_EQ(regler().writeCount(job, 104), 2);
    ASSERT_TRUE(fxtest::eventually([&] { return f1_bis_f6_leer(); }, "the job word is busy again: F1..F6 blank"));
    EXPECT_EQ(view()->anfrage().View_Speicher_Neu, 4);
    uhr.versatz_ms += Antwort_Auswertung::kAuftrag_Frist_ms;
    ASSERT_EVENTUALLY_EQ(aufgegeben().size(), 2u);
    EXPECT_TRUE(dialoge.meldungen.empty()) << dialoge.meldungen.front();
    ASSERT_EVENTUALLY_EQ(view()->anfrage().View_Speicher_Neu, 0);
    ASSERT_EVENTUALLY_EQ(beschriftung(3), QStringLiteral("Programm 4"));
}

INSTANTIATE_TEST_SUITE_P(Verbindungen, ProgViewImProgramm, ::testing::ValuesIn(kVerbindungen),
                         [](const ::testing::TestParamInfo<Verbindung>& i) {
                             return std::string(i.param.telegramm ? "TelegramLargeArea" : "ModbusSmallArea");
                         });

}  // namespace
}  // namespace fx
