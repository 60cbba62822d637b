// The message window and the controller-parameter window in the program's own wiring (main window,
// frame, overview, reply processing, message recorder, link) against simulated controllers on loopback:
// the acknowledgement reaches the chosen controller once, the SMS switch reaches the controller and stays,
// a furnace that is not connected changes nothing and the window says so, a parameter typed after a
// furnace fallback reaches that furnace's register, and a reaction block that changes recolours the labels
// in the same reception. Pictures of both windows with messages active, in German and English, are kept
// under artifacts/ beside the test program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "frame/FX_MDI.h"
#include "base/codecs.h"
#include "frame/fake_dialoge.h"
#include "frame/rahmen.h"
#include "frame/system_uhr.h"
#include "frame/tastenleiste_qt.h"
#include "frame/texte.h"
#include "furnace-sim/simulator.h"
#include "link/link_aufbau.h"
#include "link/link_daten.h"
#include "link/meldetext_upload.h"
#include "link/meldungen.h"
#include "link/reply_anbindung.h"
#include "link/reply_processing.h"
#include "link/ueberwachung.h"
#include "overview/FX_Menue.h"
#include "link/link_runner_qt.h"
#include "support/programm_link.h"
#include "settings/FX_Alarme.h"
#include "settings/FX_RegPar.h"
#include "support/net_test_util.h"
#include "support/weitere_anfragen.h"

namespace fx {
namespace {

namespace fs = std::filesystem;
using fxtest::waitUntil;

// Three simulated controllers; the program's own per-furnace arrays are sized by kOefen, so loops
// over the simulator use this count while the derivation loop in SetUp runs over kOefen.
constexpr int kAnzahl = 3;
// Requests each controller answers after a key before what must not have been sent is checked: a word sent
// on the key goes out on the furnace's connection ahead of the next poll, a word sent again within a few.
constexpr std::size_t kNachRunden = 3;

// sendEvent delivers the key straight to the given widget, whatever has the focus, and returns
// after it has been handled, so anything the key changes synchronously, such as the image word
// after F3, can be checked on the very next line.
void taste(QWidget* ziel, Qt::Key k) {
    QKeyEvent druck(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(ziel, &druck);
}

// Creates artifacts/ beside the test binary if it is missing and returns the full path for the
// picture name.
QString artefakt(const QString& name) {
    const QString ordner = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(ordner);
    return ordner + QLatin1Char('/') + name;
}

// The pieces src/app/main.cpp builds: frame, main window, link runner and the same link assembly.
struct Programm {
    // g and d are references into these heap objects, so gp and dp must stay declared above them
    // because members are built in declaration order.
    std::unique_ptr<Globale_Daten> gp = std::make_unique<Globale_Daten>();
    std::unique_ptr<Link_Daten> dp = std::make_unique<Link_Daten>();
    Globale_Daten& g = *gp;
    Link_Daten& d = *dp;
    Hauptmenue menue;
    // Rahmen and FX_MDI keep g, menue and dialoge by reference, which is why those members come
    // first.
    Rahmen rahmen{g, menue};
    SystemUhr uhr;
    test::FakeDialoge dialoge;
    FX_MDI fenster{g, rahmen, dialoge};
    // Declared last so it is destroyed first, ahead of the frame and windows it was built with; it
    // stays empty until verdrahten runs.
    std::unique_ptr<test::Programm_Link> link;

    Link_Aufbau& aufbau() { return link->aufbau; }
    platform::LinkRunner& runner() { return link->runner; }

    // Must be called once after construction: it builds the link on the simulator's port offset
    // and then registers the overview, message window and parameter window with an environment
    // pointing at the link's image, reaction validity, message recorder and send function.
    void verdrahten(int port_versatz) {
        link = std::make_unique<test::Programm_Link>(g, d, rahmen, fenster, uhr, port_versatz);
        // Captures this rather than the link object, so every word a window sends goes through
        // link as it is when the window sends it.
        const auto sende_wort = [this](int ofen_nr, int wort, std::int16_t wert) {
            return link->SEND_BEF(ofen_nr, wort, wert);
        };
        Fensterumgebung umgebung;
        umgebung.bild = &d.SPS_Daten;
        umgebung.SEND_BEF = sende_wort;
        umgebung.reaktions_gueltig = &aufbau().empfang().Reaktions_Gueltig;
        umgebung.meldungen = &aufbau().meldungen();
        FX_Menue_Anmelden(fenster, umgebung);
        FX_Alarme_Anmelden(fenster, umgebung);
        FX_RegPar_Anmelden(fenster, umgebung);
    }
};

class MeldungenSim : public ::testing::Test {
protected:
    std::unique_ptr<fxsim::Simulator> sim;
    std::unique_ptr<Programm> p;
    fs::path ordner;

    // Order matters here: the simulator must run before the program is wired to its addresses,
    // global data must be filled before the link is built, and the recorder is opened before the
    // runner starts polling.
    void SetUp() override {
        fxsim::SimulatorConfig config;
        config.furnaces = kAnzahl;
        // Each test gets its own loopback base and port offset; the same offset is handed to
        // verdrahten so the link talks to these controllers.
        config.base = fxsim::uniqueLoopbackBase();
        config.portOffset = fxsim::usablePortOffset();
        config.dynamics = true;
        config.dynamicsIntervalMs = 100;
        sim = std::make_unique<fxsim::Simulator>(config);
        QString fehler;
        ASSERT_TRUE(sim->start(&fehler)) << fehler.toStdString();

        // The folder name carries the process id and the test name, so concurrent test processes
        // and consecutive tests do not share a recorder file.
        ordner = fs::temp_directory_path() / ("fx_meldungen_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(ordner);
        fs::create_directories(ordner);

        // The program's dialog font (src/app/main.cpp), so that the pictures show what a user sees.
        QFont schrift = QApplication::font();
        // Set before the Programm is built, so the windows are laid out with the program's dialog
        // font.
        schrift.setPointSizeF(8.0);
        QApplication::setFont(schrift);
        p = std::make_unique<Programm>();
        Globale_Daten& g = p->g;
        Texte_Init(g);
        // Filled before Texte_Init's results are used by Sprachumschalt further down.
        g.Text_Status.fill(-1);
        for (int f = 0; f < kAnzahl; ++f) {
            const auto fi = static_cast<std::size_t>(f);
            fxsim::Identity id = sim->controller(f).identity();
            // Furnace index f shows as "Kammerofen f+1" with serial ending 50f+1; these strings
            // are what the list rows and window titles are compared with later.
            id.name = "Kammerofen " + std::to_string(f + 1);
            id.serial = "2403-117-50" + std::to_string(f + 1);
            sim->controller(f).setIdentity(id);
            // The configuration as the controller reports itself, so that no take-over interferes.
            g.Ofen_Art[fi + 1] = id.layoutWord;
            g.Ofen_Name[fi] = id.name;
            g.Ofen_Name2[fi] = "Halle A " + std::to_string(f + 1);
            g.Ofen_Serie[fi] = id.serial;
            g.Ofen_Optionen[fi] = MKI(id.optionWord);
            g.Max_Temp[fi] = id.maxTemperature;
            g.Tuer_Freigabe[fi] = id.doorTemperature;
            g.Max_Steigung[fi] = id.maxGradient;
            g.Regler_Anzahl[fi] = 1;
            g.Regler_Name[fi][0] = "Heizung";
            g.Regler_Einheit[fi][0] =
                " \xB0"
                "C";
            // toIPv4Address returns the address with the first octet in the top byte, so shifting
            // by 24, 16, 8 and 0 yields the four octets in order.
            const quint32 a = sim->addressOf(f).toIPv4Address();
            g.IP_Adresse[fi] = {static_cast<std::uint8_t>(a >> 24), static_cast<std::uint8_t>(a >> 16),
                                static_cast<std::uint8_t>(a >> 8), static_cast<std::uint8_t>(a)};
            g.Ofen_Aktiv_Option[fi] = true;
        }
        // Refreshes derived values for every furnace number the program knows, not just the three
        // simulated ones.
        for (int n = 1; n <= kOefen; ++n) Ofen_Ableitungen_Erneuern(g, n);
        Sprachumschalt(g);
        p->rahmen.Sprachumschalt();
        p->verdrahten(config.portOffset);
        // The recorder file lives in the per-test folder; on failure its error text is printed.
        ASSERT_TRUE(p->aufbau().meldungen().oeffnen(ordner / "Furnalytix.mld")) << p->aufbau().meldungen().fehler();
        p->fenster.resize(1280, 860);
        p->fenster.show();
        p->runner().einrichten();
        p->runner().start(20);
    }

    void TearDown() override {
        if (p) {
            // The runner is stopped before the program is torn down so no poll runs against
            // half-destroyed windows; the simulator goes after the program that is connected to
            // it.
            p->runner().stop();
            p.reset();
        }
        sim.reset();
        std::error_code ec;
        // The error_code overload keeps cleanup from throwing if the folder is already gone.
        fs::remove_all(ordner, ec);
    }

    // Waits until the link has marked all three furnaces online; each test starts from there.
    void alle_online() {
        ASSERT_TRUE(waitUntil([&] {
            for (int f = 0; f < kAnzahl; ++f)
                if (!p->g.Ofen_Online[static_cast<std::size_t>(f)]) return false;
            return true;
        })) << "the simulated controllers did not all connect";
    }
    FX_Alarme* alarme() const { return qobject_cast<FX_Alarme*>(p->fenster.fenster(Fenster::Alarme)); }
    FX_RegPar* regpar() const { return qobject_cast<FX_RegPar*>(p->fenster.fenster(Fenster::RegPar)); }
    FX_Menue* uebersicht() const { return qobject_cast<FX_Menue*>(p->fenster.fenster(Fenster::Menue)); }
    fxsim::SimController& regler(int f) { return sim->controller(f); }

    // Reads the program's image of furnace index f, not the controller itself.
    std::int16_t bild(int f, int w) const { return p->d.SPS_Daten(f, w); }

    // The overview selects furnace index f and its F7 opens the message window in display mode.
    void anzeige_oeffnen(int f) {
        p->fenster.zeigen(Fenster::Menue);
        ASSERT_NE(uebersicht(), nullptr);
        // The select buttons are named by 0-based index while Ofen_Nr holds the 1-based furnace
        // number, so index 1 gives Ofen_Nr 2.
        uebersicht()->findChild<QPushButton*>(QStringLiteral("OfenSelect_%1").arg(f))->click();
        ASSERT_EQ(p->g.Ofen_Nr, f + 1);
        taste(uebersicht(), Qt::Key_F7);
        ASSERT_TRUE(waitUntil([&] { return alarme() != nullptr; }));
        // Display mode: opening from the overview's F7 leaves Meld_Config false, unlike the menu
        // entry used in konfig_oeffnen.
        ASSERT_FALSE(p->g.Meld_Config);
    }
    void konfig_oeffnen() {
        p->fenster.aktion(Menue::mnuMeldConfig)->trigger();
        ASSERT_TRUE(waitUntil([&] { return alarme() != nullptr; }));
        ASSERT_TRUE(p->g.Meld_Config);
    }
    void ankreuzen(int f) {
        // Ticks the box only if it is not ticked yet, so calling it twice does not untick the
        // furnace.
        QCheckBox* c = alarme()->check(f);
        ASSERT_TRUE(c->isEnabled());
        if (!c->isChecked()) c->click();
    }
    void bild_speichern(QWidget* w, const QString& name) {
        QApplication::processEvents();
        // Grabs the surrounding MDI sub-window when there is one, so the picture includes its
        // title bar; the copy to /tmp is not checked.
        QWidget* rahmen = w->parentWidget() ? w->parentWidget() : w;
        const QImage b = rahmen->grab().toImage();
        ASSERT_FALSE(b.isNull());
        EXPECT_TRUE(b.save(artefakt(name)));
        b.save(QStringLiteral("/tmp/") + name);
    }
};

TEST_F(MeldungenSim, F7AcknowledgesTheSelectedFurnaceOnceAndPendingMessagesAreListed) {
    alle_online();
    // Word 87 value 5 has bits 0 and 2 set; word 88 holds messages 17 to 32, so 0x0008 (bit 3) is
    // message 20.
    regler(1).setWord(87, 5);  // messages 1 and 3 of furnace 2 come
    regler(1).setWord(88, 0x0008);
    anzeige_oeffnen(1);
    FX_Alarme* w = alarme();
    // Key index 6 is F7, captioned with the selected furnace's name.
    EXPECT_EQ(w->tastenleiste()->taste(6)->text(), QStringLiteral("Quitt Kammerofen 2"));
    ankreuzen(1);
    ankreuzen(0);
    // Three rows: messages 1, 3 and 20 of furnace 2; furnace 1 has none pending yet.
    ASSERT_TRUE(waitUntil([&] { return w->liste()->count() == 3; })) << w->liste()->count();
    EXPECT_TRUE(w->liste()->item(0)->text().contains(QStringLiteral(" 2: Halle A 2         2403-117-502  01  ")));
    EXPECT_TRUE(w->liste()->item(2)->text().contains(QStringLiteral("  20  ")));
    // A message that comes while the window is open appears without any click.
    regler(0).setWord(88, static_cast<std::int16_t>(0x8000));  // message 32
    ASSERT_TRUE(waitUntil([&] { return w->liste()->count() == 4; }));
    EXPECT_TRUE(w->liste()->item(0)->text().contains(QStringLiteral(" 1: Halle A 1         2403-117-501  32  ")));
    bild_speichern(w, QStringLiteral("alarme_anzeige_de.png"));

    w->liste()->setFocus();
    taste(w->liste(), Qt::Key_F7);
    // Exactly one write of word 30 to the chosen controller, carrying 4, and none to the other
    // two, even after kNachRunden more requests each.
    ASSERT_TRUE(waitUntil([&] { return regler(1).writeCount(30) > 0; }));
    ASSERT_TRUE(fxtest::Anfragen_Stand(*sim).weitere(kNachRunden));
    EXPECT_EQ(regler(1).writeCount(30), 1);
    EXPECT_EQ(regler(1).writeCount(30, 4), 1);
    EXPECT_EQ(regler(0).writeCount(30), 0);
    EXPECT_EQ(regler(2).writeCount(30), 0);
    EXPECT_EQ(w->hinweis()->text(), QString());
}

TEST_F(MeldungenSim, F3SwitchesTheSmsBitAtTheControllerAndTheControllerKeepsIt) {
    alle_online();
    // Message 1 already has its SMS bit set and message 17 is pending before the window opens.
    regler(0).setWord(696, 0x0001);
    regler(0).setWord(88, 0x0001);  // message 17 pending
    ASSERT_TRUE(waitUntil([&] { return bild(0, 696) == 0x0001 && bild(0, 88) == 1; }));
    konfig_oeffnen();
    FX_Alarme* w = alarme();
    ankreuzen(0);
    ASSERT_EQ(w->liste()->count(), 32);
    w->liste()->setFocus();
    // Row 15 is message 16, so F3 sets bit 15: 0x0001 | 0x8000 = 0x8001, in the image at once and
    // at the controller once sent.
    w->liste()->setCurrentRow(15);  // message 16: bit 15 of word 696
    ASSERT_EQ(w->tastenleiste()->taste(2)->text(), QStringLiteral("SMS ON"));
    taste(w->liste(), Qt::Key_F3);
    EXPECT_EQ(static_cast<std::uint16_t>(bild(0, 696)), 0x8001);
    EXPECT_TRUE(w->liste()->item(15)->text().endsWith(QStringLiteral("SMS ")));
    ASSERT_TRUE(waitUntil([&] { return static_cast<std::uint16_t>(regler(0).word(696)) == 0x8001; }));
    // Read back from the controller over the following cycles, the switched bit stays.
    const int gelesen = regler(0).requests().size();
    // More than twelve further requests give the reception several chances to overwrite the image
    // with a stale value; a single write of 696 shows the bit was not sent again.
    ASSERT_TRUE(waitUntil([&] { return static_cast<int>(regler(0).requests().size()) > gelesen + 12; }));
    EXPECT_EQ(static_cast<std::uint16_t>(bild(0, 696)), 0x8001);
    EXPECT_EQ(regler(0).writeCount(696), 1);
    EXPECT_TRUE(w->liste()->item(15)->text().endsWith(QStringLiteral("SMS ")));
    // Row 16 is message 17, pending since the start.
    EXPECT_TRUE(w->liste()->item(16)->text().contains(QStringLiteral("AKTIV")));
    w->liste()->setCurrentRow(16);
    bild_speichern(w, QStringLiteral("alarme_konfig_de.png"));
}

TEST_F(MeldungenSim, AFurnaceThatIsNotConnectedChangesNothingAndTheWindowSaysSo) {
    alle_online();
    // Refused connections take furnace 3 offline.
    regler(2).setFault(fxsim::Fault::Refuse);
    ASSERT_TRUE(waitUntil([&] { return !p->g.Ofen_Online[2]; }));
    konfig_oeffnen();
    FX_Alarme* w = alarme();
    ankreuzen(2);
    ASSERT_EQ(w->liste()->count(), 32);
    const QString vorher = w->liste()->item(4)->text();
    const std::int16_t wort_vorher = bild(2, 696);
    w->liste()->setCurrentRow(4);
    const fxtest::Anfragen_Stand vor_f3(*sim);
    taste(w->liste(), Qt::Key_F3);
    // Image word, row text and hint are checked right after the synchronous key: nothing changes
    // and the hint names the furnace as not connected.
    EXPECT_EQ(bild(2, 696), wort_vorher);
    EXPECT_EQ(w->liste()->item(4)->text(), vorher);
    EXPECT_EQ(w->hinweis()->text(), QStringLiteral("3: Halle A 3 - nicht verbunden"));
    // The cycle goes on past furnace 3, which it cannot reach.
    ASSERT_TRUE(vor_f3.weitere(kNachRunden, {2}));
    EXPECT_EQ(regler(2).writeCount(696), 0);

    // The acknowledgement of a furnace that dropped after it was selected.
    taste(w, Qt::Key_F8);
    ASSERT_TRUE(waitUntil([&] { return alarme() == nullptr && uebersicht() != nullptr; }));
    // Sets the selection directly instead of using the select button for index 2.
    p->g.Ofen_Nr = 3;
    p->g.Ofen_Index = 2;
    taste(uebersicht(), Qt::Key_F7);
    ASSERT_TRUE(waitUntil([&] { return alarme() != nullptr; }));
    // Cleared so the hint checked below can only come from this F7.
    alarme()->hinweis()->clear();
    const fxtest::Anfragen_Stand vor_f7(*sim);
    taste(alarme(), Qt::Key_F7);
    EXPECT_EQ(alarme()->hinweis()->text(), QStringLiteral("3: Halle A 3 - nicht verbunden"));
    ASSERT_TRUE(vor_f7.weitere(kNachRunden, {2}));
    EXPECT_EQ(regler(2).writeCount(30), 0);
}

TEST_F(MeldungenSim, ReactionBlockChangesRecolourTheLabelsInTheSameReception) {
    alle_online();
    // Starting block 0xAB00 has no low bits set, so every label of furnace 1 shows the button
    // colour.
    regler(0).setWord(699, static_cast<std::int16_t>(0xAB00));
    konfig_oeffnen();
    FX_Alarme* w = alarme();
    ankreuzen(0);
    const QColor rot(255, 128, 128);
    const QColor flaeche = QApplication::palette().color(QPalette::Button);
    ASSERT_TRUE(waitUntil([&] { return bild(0, 699) == static_cast<std::int16_t>(0xAB00); }));
    EXPECT_EVENTUALLY(!w->reaktion(0, 0)->isHidden());
    EXPECT_EVENTUALLY_EQ(w->reaktion(0, 0)->palette().color(QPalette::Window), flaeche);

    regler(0).setWord(690, 0x0002);  // Stop reaction of message 2
    // Low byte 0x09 has bits 0 and 3 set, so labels 0 and 3 turn red and label 1 keeps the button
    // colour.
    regler(0).setWord(699, static_cast<std::int16_t>(0xAB09));
    // Checked in every turn: the moment the image holds the new block, the labels show it.
    bool gesehen = false, gleich = true;
    ASSERT_TRUE(waitUntil([&] {
        if (bild(0, 699) != static_cast<std::int16_t>(0xAB09)) return false;
        gesehen = true;
        gleich = w->reaktion(0, 0)->palette().color(QPalette::Window) == rot &&
                 w->reaktion(0, 1)->palette().color(QPalette::Window) == flaeche &&
                 w->reaktion(0, 3)->palette().color(QPalette::Window) == rot;
        return true;
    }));
    EXPECT_TRUE(gesehen);
    EXPECT_TRUE(gleich);
    // The list follows at the end of that turn.
    EXPECT_EVENTUALLY(w->liste()->item(1)->text().contains(QStringLiteral("  Stop  ")));

    // Without the valid mark the labels of that furnace disappear.
    regler(0).setWord(699, 0x0009);
    ASSERT_TRUE(waitUntil([&] { return w->reaktion(0, 0)->isHidden(); }));
    EXPECT_FALSE(w->reaktion(1, 0)->isHidden());
}

TEST_F(MeldungenSim, TnTypedAfterAFurnaceFallbackReachesThatFurnacesRegister) {
    alle_online();
    // The menu entry is enabled by hand before each trigger.
    p->menue.set_enabled(Menue::mnuRegler, true);
    p->fenster.aktion(Menue::mnuRegler)->trigger();
    ASSERT_TRUE(waitUntil([&] { return regpar() != nullptr; }));
    EXPECT_EQ(regpar()->ofen_wahl()->count(), kAnzahl);
    EXPECT_EQ(regpar()->windowTitle(), QStringLiteral("Regelparameter Kammerofen 1"));
    p->fenster.aktion(Menue::mnuSchliessen)->trigger();
    ASSERT_TRUE(waitUntil([&] { return regpar() == nullptr; }));

    // The furnace remembered from the last opening is gone: the window falls back to furnace 2.
    regler(0).setFault(fxsim::Fault::Refuse);
    ASSERT_TRUE(waitUntil([&] { return !p->g.Ofen_Online[0]; }));
    p->menue.set_enabled(Menue::mnuRegler, true);
    p->fenster.aktion(Menue::mnuRegler)->trigger();
    ASSERT_TRUE(waitUntil([&] { return regpar() != nullptr; }));
    FX_RegPar* w = regpar();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Regelparameter Kammerofen 2"));
    EXPECT_EQ(w->ofen_wahl()->currentText(), QStringLiteral("Kammerofen 2"));
    QLineEdit* tn = w->eingabe(1);
    tn->setFocus();
    // The test waits for focus before typing.
    ASSERT_EVENTUALLY(tn->hasFocus());
    tn->setText(QStringLiteral("1,5"));
    // "1,5" with a comma is written as 15 to word 48 of furnace 2, the fallback, and nothing to
    // the other two.
    taste(tn, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return regler(1).writeCount(48) > 0; }));
    ASSERT_TRUE(fxtest::Anfragen_Stand(*sim).weitere(kNachRunden, {0}));  // furnace 1 refuses connections
    EXPECT_EQ(regler(1).writeCount(48, 15), 1);
    EXPECT_EQ(regler(1).word(48), 15);
    EXPECT_EQ(regler(0).writeCount(48), 0);
    EXPECT_EQ(regler(2).writeCount(48), 0);
    // After the field is left it shows the controller's value once it has been read back.
    ASSERT_TRUE(waitUntil([&] { return tn->text() == QStringLiteral("1.5"); })) << tn->text().toStdString();
}

TEST_F(MeldungenSim, PicturesOfBothWindowsInGermanAndEnglish) {
    alle_online();
    // Words 47, 48, 49 and 52 of furnace 1 get values for the parameter window's fields.
    for (auto [wort, wert] : {std::pair{47, 150}, {48, 1200}, {49, 300}, {52, 50}}) regler(0).setWord(wort, wert);
    // 0x0013 has bits 0, 1 and 4: messages 1, 2 and 5 of furnace 1; with message 25 of furnace 2
    // (bit 8 of word 88) that makes the four rows waited for below.
    regler(0).setWord(87, 0x0013);
    regler(1).setWord(88, 0x0100);
    regler(0).setWord(690, 0x0001);
    regler(0).setWord(697, 0x0001);
    // Low byte 0x05 marks labels 0 and 2.
    regler(0).setWord(699, static_cast<std::int16_t>(0xAB05));
    // Waits until the recorder holds message 25 of furnace index 1 as active before any window
    // opens.
    ASSERT_TRUE(waitUntil([&] { return p->aufbau().meldungen().lesen(mld_satznummer(1, 25)).aktiv == 1; }));
    for (const int sprache : {0, 1}) {
        // Language 0 gives the _de pictures and 1 the _en ones; both the texts and the frame are
        // switched before the windows open.
        p->g.Sprache = static_cast<std::uint8_t>(sprache);
        Sprachumschalt(p->g);
        p->rahmen.Sprachumschalt();
        const QString k = sprache == 0 ? QStringLiteral("de") : QStringLiteral("en");

        anzeige_oeffnen(0);
        for (int f = 0; f < kAnzahl; ++f) ankreuzen(f);
        ASSERT_TRUE(waitUntil([&] { return alarme()->liste()->count() == 4; }));
        bild_speichern(alarme(), QStringLiteral("alarme_anzeige_%1.png").arg(k));
        taste(alarme(), Qt::Key_F8);
        ASSERT_TRUE(waitUntil([&] { return alarme() == nullptr; }));

        konfig_oeffnen();
        alarme()->liste()->setCurrentRow(17);
        bild_speichern(alarme(), QStringLiteral("alarme_konfig_%1.png").arg(k));
        p->fenster.schliessen(Fenster::Alarme);

        p->menue.set_enabled(Menue::mnuRegler, true);
        p->fenster.aktion(Menue::mnuRegler)->trigger();
        ASSERT_TRUE(waitUntil([&] { return regpar() != nullptr; }));
        // A shorter timer interval lets the parameter window's display reach the state waited for
        // sooner.
        regpar()->timer1()->setInterval(20);
        ASSERT_TRUE(waitUntil([&] { return regpar()->anzeige().p > 60; }));
        bild_speichern(regpar(), QStringLiteral("regpar_%1.png").arg(k));
        EXPECT_FALSE(regpar()->ausgabe(1)->text().trimmed().isEmpty());
        p->fenster.schliessen(Fenster::RegPar);
    }
}

}  // namespace
}  // namespace fx
