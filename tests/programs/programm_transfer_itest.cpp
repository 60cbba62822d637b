// Sending programs to simulated controllers through the program's own wiring: the main window with the
// program windows registered as main() registers them, the link polling on its timer, and the sender the
// step editor's keys use. What arrives is read back from the simulated controllers' registers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <filesystem>
#include <QListWidget>
#include <memory>

#include "../frame/fake_dialoge.h"
#include "frame/FX_MDI.h"
#include "frame/rahmen.h"
#include "frame/texte.h"
#include "furnace-sim/simulator.h"
#include "link/link_daten.h"
#include "link/link_runner_qt.h"
#include "frame/tastenleiste_qt.h"
#include "programs/FX_ProgWahl.h"
#include "programs/prog_puffer.h"
#include "programs/FX_Schritte.h"
#include "programs/programm_transfer.h"
#include "support/net_test_util.h"
#include "support/weitere_anfragen.h"

namespace fx {
namespace {

const DateTime kJetzt{2024, 3, 5, 14, 30, 59};

// Gradient and Zeit both get the same value, so the expected number holds whichever field the
// command's value word comes from: the hold step below with 25 shows up as 25 in word 1041.
Programm_Schritt schritt(int befehl, int soll, int wert, int maxout, int zuluft, int analog, int ausgang) {
    Programm_Schritt s;
    s.Befehl = static_cast<std::uint8_t>(befehl);
    s.Sollwert = static_cast<std::int16_t>(soll);
    s.Gradient = static_cast<std::int16_t>(wert);
    s.Zeit = static_cast<std::int16_t>(wert);
    s.MaxOut = static_cast<std::int16_t>(maxout);
    s.Zuluft = static_cast<std::int16_t>(zuluft);
    s.Analog = static_cast<std::int16_t>(analog);
    s.Ausgang = static_cast<std::uint8_t>(ausgang);
    return s;
}

class ProgrammSenden : public ::testing::Test {
protected:
    std::unique_ptr<fxsim::Simulator> sim;
    std::unique_ptr<Globale_Daten> g = std::make_unique<Globale_Daten>();
    std::unique_ptr<Link_Daten> d = std::make_unique<Link_Daten>();
    Hauptmenue menue;
    // Rahmen takes references to g and menue, so both must be declared above it: members are built
    // in declaration order.
    Rahmen rahmen{*g, menue};
    test::FakeDialoge dialoge;
    // Declared before w so it is destroyed after the window that holds its address.
    Prog_Puffer puffer;  // the clip buffer main() creates before the windows
    std::unique_ptr<FX_MDI> w;
    std::unique_ptr<platform::LinkRunner> runner;
    std::unique_ptr<Programm_Sender> sender;

    void SetUp() override {
        fxsim::SimulatorConfig config;
        config.furnaces = 2;
        config.base = fxsim::uniqueLoopbackBase();
        config.portOffset = fxsim::usablePortOffset();
        config.dynamics = false;
        sim = std::make_unique<fxsim::Simulator>(config);
        QString fehler;
        ASSERT_TRUE(sim->start(&fehler)) << fehler.toStdString();

        Texte_Init(*g);
        for (int f = 0; f < 2; ++f) {
            const auto fi = static_cast<std::size_t>(f);
            // The IPv4 address comes as one 32-bit number, most significant byte first, so
            // 0x7F000002 becomes {127, 0, 0, 2}.
            const quint32 a = sim->addressOf(f).toIPv4Address();
            g->IP_Adresse[fi] = {static_cast<std::uint8_t>(a >> 24), static_cast<std::uint8_t>(a >> 16),
                                 static_cast<std::uint8_t>(a >> 8), static_cast<std::uint8_t>(a)};
            g->Ofen_Aktiv_Option[fi] = true;
            g->Ofen_Name2[fi] = f == 0 ? "Sinterofen" : "Haubenofen";
        }
        // Furnace 1: channel-configured controller with the large program area, both options.
        g->Ofen_Art[1] = static_cast<std::int16_t>(0x9000 | 400);
        g->Prog_Gross[0] = true;
        g->Ofen_Optionen[0] = std::string("\x00\x03", 2);
        // Furnace 2: fixed layout of type word 1, Manuell allowed, Zyklus not.
        g->Ofen_Art[2] = 1;
        g->Ofen_Optionen[1] = std::string("\x00\x01", 2);

        // The window is built and the program windows are registered with the link image and this
        // clip buffer before it is shown, the same order main() uses.
        w = std::make_unique<FX_MDI>(*g, rahmen, dialoge);
        FX_Programme_Anmelden(*w, {.bild = &d->SPS_Daten, .puffer = &puffer});
        w->show();
        runner = std::make_unique<platform::LinkRunner>(*g, *d);
        Port_Plan plan;
        plan.versatz = config.portOffset;
        // The runner must use the simulator's port offset, or it would poll ports where no
        // controller listens.
        runner->set_port_plan(plan);
        runner->einrichten();
        runner->start(10);
        // The sender keeps a reference to the window, so it must be reset before w in TearDown.
        sender = std::make_unique<Programm_Sender>(*g, d->SPS_Daten, dialoge, *w);
        // Sending needs both furnaces online; the test stops here if polling never reaches one of
        // them.
        ASSERT_TRUE(fxtest::eventually([&] { return g->Ofen_Online[0] && g->Ofen_Online[1]; },
                                       "both controllers are online"));
    }

    // The runner is stopped first so no poll reaches the simulator or the windows while they are
    // torn down. The sender goes before the window it refers to, and the simulator goes last.
    void TearDown() override {
        if (runner) runner->stop();
        sender.reset();
        runner.reset();
        w.reset();
        sim.reset();
    }

    // Sums the write counts over every controller word of furnace f, so a result of 0 shows that
    // nothing was written anywhere.
    int schreibvorgaenge(int f) {
        int n = 0;
        for (int wort = 0; wort < fxsim::kControllerWords; ++wort) n += sim->controller(f).writeCount(wort);
        return n;
    }
};

TEST_F(ProgrammSenden, MemoryThreeOfALargeAreaControllerArrivesInWords990To1099) {
    Programm p = leeres_programm(30, kJetzt);
    p.Name = "Sintern Hochtemperatur Stufe 3";
    p.Schritte[0] = schritt(Rampe, 1200, 1500, 80, 120, 1000, 0x01);
    p.Schritte[1] = schritt(Haltezeit, 0, 25, 100, 0, 0, 0x08);
    const Transfer_Ergebnis r = sender->senden(p, 1, 990, 3, Ausgang_Konfig{});
    ASSERT_TRUE(r.gesendet);
    // The progress window follows the block and closes when it has left the outbox.
    EXPECT_TRUE(menue.offen(Fenster::COUNTER));
    // Word 1088 is base 1000 plus 88, where the memory number goes, so seeing 3 there shows the
    // block has arrived.
    ASSERT_EVENTUALLY_EQ(sim->controller(0).word(1088), 3);
    ASSERT_EVENTUALLY(!menue.offen(Fenster::COUNTER));

    const fxsim::SimController& c = sim->controller(0);
    // Each edge of 990..1099 is written exactly once and no neighbour is written: one block of 110
    // words.
    EXPECT_EQ(c.writeCount(990), 1);
    EXPECT_EQ(c.writeCount(1099), 1);
    EXPECT_EQ(c.writeCount(989), 0);
    EXPECT_EQ(c.writeCount(1100), 0);
    EXPECT_EQ(c.word(1000), 16001);  // Rampe with the analog value 1000 in bits 4..15
    EXPECT_EQ(c.word(1020), 1200);
    // The hold step carries the ramp's set point before it.
    EXPECT_EQ(c.word(1021), 1200);
    EXPECT_EQ(c.word(1041), 25);
    // Each step's four outputs take a nibble of word 1090: 0x01 | (0x08 << 4) = 0x81.
    EXPECT_EQ(static_cast<std::uint16_t>(c.word(1090)), 0x81);
    // The name's low byte comes first: characters 17 and 18 of "Sintern Hochtemperatur Stufe 3"
    // are 'e' and 'r'.
    EXPECT_EQ(static_cast<std::uint16_t>(c.word(990)), 'e' | ('r' << 8));  // characters 17 and 18
    EXPECT_EQ(static_cast<std::uint16_t>(c.word(1080)), 'S' | ('i' << 8));
    EXPECT_TRUE(dialoge.meldungen.empty());
}

TEST_F(ProgrammSenden, ZyklusWithoutItsOptionIsRefusedAndNothingIsWritten) {
    Programm p = leeres_programm(16, kJetzt);
    p.Name = "Haerten";
    p.Schritte[0] = schritt(Rampe, 800, 1000, 100, 0, 0, 0);
    p.Schritte[1] = schritt(Zyklus, 0, 2, 1, 0, 0, 0);
    const Transfer_Ergebnis r = sender->senden(p, 2, 100, 0, Ausgang_Konfig{});
    EXPECT_FALSE(r.gesendet);
    ASSERT_EQ(dialoge.meldungen.size(), 1u);
    // Text 148 is the common heading; text 151 names the refused Zyklus step.
    EXPECT_EQ(dialoge.meldungen[0], g->Texte[0][148] + "\r\n" + g->Texte[0][151]);
    EXPECT_FALSE(menue.offen(Fenster::COUNTER));
    // Anforderung is indexed from 0, so this checks that no block is queued for furnace 2.
    EXPECT_EQ(g->Anforderung[1], 0);
    // The polling visits furnace 2 twice more: a block left for it would have gone out by then.
    ASSERT_TRUE(fxtest::weitere_anfragen(sim->controller(1), 2));
    EXPECT_EQ(schreibvorgaenge(1), 0);

    // The same furnace takes a Manuell step: 40 % with supply air 120 on type word 1 gives 15400.
    p.Schritte[1] = schritt(Manuell, 0, 0, 40, 120, 0, 0);
    ASSERT_TRUE(sender->senden(p, 2, 100, 0, Ausgang_Konfig{}).gesendet);
    // The Manuell step is step 1 here, so it lands at 100 + 60 + 1. With type word 1, supply air
    // 120 is halved to 60 in the high byte and 40 % sits in the low byte: 60·256 + 40 = 15400.
    ASSERT_EVENTUALLY_EQ(sim->controller(1).word(161), 15400);
    EXPECT_EQ(sim->controller(1).word(101), Manuell);
    // Word 199 is the last word of the block 100..199, so one write there shows the whole block
    // went out once.
    EXPECT_EQ(sim->controller(1).writeCount(199), 1);
    EXPECT_EVENTUALLY(!menue.offen(Fenster::COUNTER));
}

TEST_F(ProgrammSenden, TheEditorsKeysLoadTheWorkingProgramAndMemoryThree) {
    // Program 4 of furnace 2 in its program file, opened through the selection window.
    const std::filesystem::path ordner =
        std::filesystem::temp_directory_path() / ("fx_senden_" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::remove_all(ordner);
    std::filesystem::create_directories(ordner);
    g->Prog_Pfad = ordner.string();
    g->Prog_Anzahl = 100;
    g->Ofen_mit_Programm[1] = true;
    // Type number 2 with code DEN02 makes furnace 2 use CX_DEN02.PRG.
    g->Ofen_Typnummer[1] = 2;
    g->Ofen_Typcode[1] = "DEN02";
    g->Ofen_Namenlaenge[1] = 16;
    g->Max_Temp[1] = 12000;
    std::string fehler;
    const auto datei = ordner / "CX_DEN02.PRG";
    ASSERT_TRUE(Programmdatei_Anlegen(datei, 100, kJetzt, fehler));
    Programm p = leeres_programm(16, kJetzt);
    p.Name = "Gluehen";
    p.Schritte[0] = schritt(Rampe, 900, 1200, 80, 100, 0, 0x05);
    p.Schritte[1] = schritt(Haltezeit, 0, 30, 100, 100, 0, 0x02);
    p.Schritte[2] = schritt(Manuell, 0, 0, 40, 120, 0, 0);
    ASSERT_TRUE(Programm_Sichern({2, 4, datei, 16}, p, 1720, kJetzt).ok);
    sim->controller(1).setWord(37, 0);  // no program running: F7 may load the working program

    rahmen.zeige_aus_menue(Menue::mnuOeffnen);
    auto* wahl = qobject_cast<FX_ProgWahl*>(w->fenster(Fenster::ProgWahl));
    ASSERT_NE(wahl, nullptr);
    // Only program 4 was saved, so the list holds a single entry.
    ASSERT_EQ(wahl->progList1()->count(), 1);
    wahl->progList1()->setCurrentRow(0);
    emit wahl->progList1()->itemClicked(wahl->progList1()->item(0));
    wahl->OKButton_Click(0);
    auto* e = qobject_cast<FX_Schritte*>(w->fenster(Fenster::Schritte));
    ASSERT_NE(e, nullptr);
    // The F7 label names furnace 2 only once the editor has loaded the opened program.
    ASSERT_EVENTUALLY(e->tastenleiste()->taste(6)->text().startsWith("Laden 2:"));

    e->Taste_Funktion(6);  // F7: the working program
    ASSERT_EQ(g->Anf_Code[1], 100);
    // The image words are copied right after the key press, so the comparison shows the controller
    // received exactly what the sender put into the image.
    std::vector<std::int16_t> gesendet(100);
    for (int k = 0; k < 100; ++k) gesendet[static_cast<std::size_t>(k)] = d->SPS_Daten(1, 100 + k);
    ASSERT_EVENTUALLY_EQ(sim->controller(1).writeCount(199), 1);
    EXPECT_EQ(sim->controller(1).words(100, 100), gesendet);
    EXPECT_EQ(sim->controller(1).word(100), Rampe);
    EXPECT_EQ(sim->controller(1).word(121), 900);    // the hold step carries the ramp's set point
    EXPECT_EQ(sim->controller(1).word(162), 15400);  // Manuell 40 % with supply air 120 on type word 1
    // Step 0's outputs 0x05 in the low nibble and step 1's 0x02 shifted by 4 give 0x25.
    EXPECT_EQ(sim->controller(1).word(190), 0x25);
    ASSERT_EVENTUALLY(!menue.offen(Fenster::COUNTER));

    e->Taste_Funktion(2);  // F3: memory 3
    // Memory 3 of a furnace without the large area uses 300..399, with the memory number at 300 +
    // 88.
    ASSERT_EVENTUALLY_EQ(sim->controller(1).word(388), 3);
    EXPECT_EQ(sim->controller(1).word(300), Rampe);
    EXPECT_EQ(sim->controller(1).writeCount(300), 1);
    EXPECT_EQ(sim->controller(1).writeCount(299), 0);
    EXPECT_EQ(sim->controller(1).writeCount(400), 0);
    EXPECT_TRUE(dialoge.meldungen.empty());
    // The editor is closed before its program file's folder is removed.
    w->schliessen(Fenster::Schritte);
    std::filesystem::remove_all(ordner);
}

}  // namespace
}  // namespace fx
