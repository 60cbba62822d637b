/*
 * Drives the frame's menu handlers and window life-cycle rules through RahmenUmgebung. Its fake
 * window control logs each show and close and fires the loaded, activated, close-requested and
 * closed events at once. Effects are read back from the fake logs, from the Hauptmenue's open and
 * enabled flags and from the shared Globale_Daten fields. Program copy and paste go either to a
 * registered program view or to the FakeProgramme step-editor services. The Rahmen hooks stand in
 * for timers, configuration reload and program end, so their order can be recorded.
 */
#include "frame/rahmen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "frame/rahmen_fakes.h"
#include "frame/texte.h"

namespace fx {
namespace {

using test::RahmenUmgebung;

// Entry 1 shows the overview. With the overview already open, the handler only closes Kurve,
// View16, Schritte and ProgWahl, in that order, and leaves the message window Alarme open.
TEST(Ansichtsmenue, MenueWhileOverviewOpenClosesTheViewsAndOpensNoSecondOverview) {
    RahmenUmgebung u;
    for (Fenster f :
         {Fenster::Menue, Fenster::Kurve, Fenster::View16, Fenster::Schritte, Fenster::ProgWahl, Fenster::Alarme}) {
        u.steuerung.zeigen(f);
    }
    u.steuerung.log.clear();
    u.rahmen.mnuform_Click(1);
    EXPECT_EQ(u.steuerung.log, (std::vector<std::string>{"schliessen FX_Kurve", "schliessen FX_View16",
                                                         "schliessen FX_Schritte", "schliessen FX_ProgWahl"}));
    EXPECT_TRUE(u.menue.offen(Fenster::Menue));
    EXPECT_TRUE(u.menue.offen(Fenster::Alarme));
    EXPECT_FALSE(u.menue.offen(Fenster::Kurve));
}

// Entry 2 swaps the overview for the curve window, disables its own entry and re-enables entry 1,
// so the two views alternate.
TEST(Ansichtsmenue, TemperaturkurveReplacesTheOverviewAndMenueBringsItBack) {
    RahmenUmgebung u;
    u.steuerung.zeigen(Fenster::Menue);
    u.rahmen.mnuform_Click(2);
    EXPECT_FALSE(u.menue.offen(Fenster::Menue));
    EXPECT_TRUE(u.menue.offen(Fenster::Kurve));
    EXPECT_FALSE(u.menue.enabled(Menue::mnuform2));
    EXPECT_TRUE(u.menue.enabled(Menue::mnuform1));
    u.rahmen.mnuform_Click(1);
    EXPECT_TRUE(u.menue.offen(Fenster::Menue));
    EXPECT_FALSE(u.menue.offen(Fenster::Kurve));
    // A second click on an open view's entry shows nothing new.
    u.steuerung.log.clear();
    u.rahmen.mnuform_Click(1);
    EXPECT_EQ(u.steuerung.log, std::vector<std::string>{});
}

TEST(Ansichtsmenue, IndexFiveAndIndexesOutsideDoNothing) {
    RahmenUmgebung u;
    u.steuerung.zeigen(Fenster::Kurve);
    u.steuerung.log.clear();
    // Index 5 and any index outside 1 to 7 are ignored, which is checked on both the window log
    // and the program log.
    for (int i : {-1, 0, 5, 8, 9, 10, 11}) u.rahmen.mnuform_Click(i);
    EXPECT_TRUE(u.steuerung.log.empty());
    EXPECT_TRUE(u.programme.log.empty());
}

// Entry 6 copies the step editor's program when Editor_Aktiv is 1 and the controller's program
// otherwise. It does nothing while disabled. Entry 7 pastes.
TEST(Ansichtsmenue, ProgrammKopierenTakesTheEditorOrTheControllerProgram) {
    RahmenUmgebung u;
    u.menue.set_enabled(Menue::mnuform6, true);
    u.g->Editor_Aktiv = 1;
    u.rahmen.mnuform_Click(6);
    u.g->Editor_Aktiv = 0;
    u.rahmen.mnuform_Click(6);
    u.menue.set_enabled(Menue::mnuform6, false);
    u.rahmen.mnuform_Click(6);
    EXPECT_EQ(u.programme.log, (std::vector<std::string>{"aus_PC", "aus_SPS"}));
    u.menue.set_enabled(Menue::mnuform7, true);
    u.rahmen.mnuform_Click(7);
    EXPECT_EQ(u.programme.log.back(), "einfuegen");
}

// While the controller program view is open it offers the copy of what it shows; the editor keeps its own.
TEST(Ansichtsmenue, CopyEntriesTakeTheOpenProgramViewOrTheActiveEditor) {
    // Stands in for the program view and counts its controller copies.
    struct FakeView : ProgViewDienste {
        int kopien = 0;
        void ProgCopy_aus_SPS() override { ++kopien; }
    } view;
    RahmenUmgebung u;
    u.rahmen.dienste().progview = &view;
    u.menue.set_enabled(Menue::mnuform6, true);
    // With a program view registered and no active editor, the copy goes to the view instead of
    // the step-editor services.
    u.rahmen.mnuform_Click(6);
    EXPECT_EQ(view.kopien, 1);
    EXPECT_TRUE(u.programme.log.empty());
    u.g->Editor_Aktiv = 1;
    // An active editor takes precedence over the view and copies its own program.
    u.rahmen.mnuform_Click(6);
    EXPECT_EQ(view.kopien, 1);
    EXPECT_EQ(u.programme.log, std::vector<std::string>{"aus_PC"});

    // "Programm Edit" copies from the view before it closes it, also without a step editor registered.
    u.g->Editor_Aktiv = 0;
    // Removing the step-editor services shows that entry 4 needs only the view for its copy.
    u.rahmen.dienste().programme = nullptr;
    u.steuerung.zeigen(Fenster::ProgView);
    u.menue.set_enabled(Menue::mnuform4, true);
    u.g->Ofen_Nr = 2;
    u.rahmen.mnuform_Click(4);
    EXPECT_EQ(view.kopien, 2);
    EXPECT_FALSE(u.menue.offen(Fenster::ProgView));
    EXPECT_EQ(u.g->Einfuege_Modus, 2);
}

// "Programm Edit" opens the controller's program as the controller's: it copies from the program view
// also while the step editor is the active window, never the editor's own program.
TEST(Ansichtsmenue, ProgrammEditCopiesTheControllersProgramWhicheverWindowIsActive) {
    struct FakeView : ProgViewDienste {
        int kopien = 0;
        void ProgCopy_aus_SPS() override { ++kopien; }
    } view;
    RahmenUmgebung u;
    u.rahmen.dienste().progview = &view;
    u.steuerung.zeigen(Fenster::ProgView);
    u.menue.set_enabled(Menue::mnuform4, true);
    u.g->Ofen_Nr = 1;
    u.g->Editor_Aktiv = 1;
    // Editor_Aktiv is 1 here, which would make entry 6 pick the editor, yet entry 4 still copies
    // from the view.
    u.rahmen.mnuform_Click(4);
    EXPECT_EQ(view.kopien, 1);
    // The streamed front() is evaluated only when the check fails, that is, when the log has an
    // entry.
    EXPECT_TRUE(u.programme.log.empty()) << u.programme.log.front();
    EXPECT_EQ(u.g->Einfuege_Modus, 1);
}

// Without a registered view, the controller copy falls back to the step-editor services. Ofen_Nr
// becomes Einfuege_Modus and Prog_Ofen, and Ofen_Namenlaenge at index Ofen_Nr − 1 is copied into
// Prog_Namenlaenge.
TEST(Ansichtsmenue, ProgrammEditOpensTheEditorInPasteModeForTheSelectedFurnace) {
    RahmenUmgebung u;
    u.steuerung.zeigen(Fenster::ProgView);
    u.menue.set_enabled(Menue::mnuform4, true);
    u.g->Ofen_Nr = 3;
    u.g->Ofen_Namenlaenge[2] = 30;
    u.rahmen.mnuform_Click(4);
    EXPECT_EQ(u.programme.log, std::vector<std::string>{"aus_SPS"});
    EXPECT_FALSE(u.menue.offen(Fenster::ProgView));
    EXPECT_TRUE(u.menue.offen(Fenster::Schritte));
    EXPECT_EQ(u.g->Einfuege_Modus, 3);
    EXPECT_EQ(u.g->Prog_Ofen, 3);
    EXPECT_EQ(u.g->Prog_Namenlaenge, 30);
    EXPECT_TRUE(u.g->Langname);
    // In paste mode the editor's activation leaves all three program entries disabled.
    for (Menue m : {Menue::mnuform4, Menue::mnuform6, Menue::mnuform7}) EXPECT_FALSE(u.menue.enabled(m));
}

// With Ofen_Nr 0, neither a window nor a program service is touched, and Einfuege_Modus stays 0.
TEST(Ansichtsmenue, ProgrammEditWithoutSelectedFurnaceDoesNothing) {
    RahmenUmgebung u;
    u.menue.set_enabled(Menue::mnuform4, true);
    u.g->Ofen_Nr = 0;
    u.rahmen.mnuform_Click(4);
    EXPECT_TRUE(u.steuerung.log.empty());
    EXPECT_TRUE(u.programme.log.empty());
    EXPECT_EQ(u.g->Einfuege_Modus, 0);
}

// Closing handles Kurve, Logdaten and INFO in that order and skips the overview, Alarme, SNTStrom
// and ProgView. RegPar_Offen is false, so the controller-parameter window is not asked.
TEST(Schliessen, ClosesTheCurveWindowOnlyWhenOpenAndLeavesTheOverview) {
    RahmenUmgebung u;
    for (Fenster f : {Fenster::Menue, Fenster::Kurve, Fenster::Logdaten, Fenster::INFO, Fenster::Alarme,
                      Fenster::SNTStrom, Fenster::ProgView}) {
        u.steuerung.zeigen(f);
    }
    u.g->RegPar_Offen = false;
    u.steuerung.log.clear();
    u.rahmen.mnuSchliessen_Click();
    EXPECT_EQ(u.steuerung.log,
              (std::vector<std::string>{"schliessen FX_Kurve", "schliessen FX_Logdaten", "schliessen FX_INFO"}));
    for (Fenster f : {Fenster::Menue, Fenster::Alarme, Fenster::SNTStrom, Fenster::ProgView}) {
        EXPECT_TRUE(u.menue.offen(f)) << fenster_name(f);
    }
    // Without the curve window nothing is done for it.
    u.steuerung.log.clear();
    u.rahmen.mnuSchliessen_Click();
    EXPECT_TRUE(u.steuerung.log.empty());
}

// Showing RegPar sets RegPar_Offen, the close handler acts on that flag for this window, and
// closing clears it again.
TEST(Schliessen, ControllerParameterWindowByItsOwnFlag) {
    RahmenUmgebung u;
    u.steuerung.zeigen(Fenster::RegPar);
    EXPECT_TRUE(u.g->RegPar_Offen);
    u.rahmen.mnuSchliessen_Click();
    EXPECT_FALSE(u.menue.offen(Fenster::RegPar));
    EXPECT_FALSE(u.g->RegPar_Offen);
}

// On activation each printable view writes its code into Aktives_Fenster and enables printing.
// Deactivation resets both.
TEST(Fensterregeln, PrintableViewsSetTheActiveViewAndThePrintEntry) {
    struct Fall {
        Fenster f;
        int code;
    };
    for (const Fall& c : {Fall{Fenster::Schritte, 1}, Fall{Fenster::Kurve, 2}, Fall{Fenster::Menue, 3},
                          Fall{Fenster::ProgView, 4}, Fall{Fenster::SNTStrom, 6}, Fall{Fenster::View16, 7}}) {
        SCOPED_TRACE(fenster_name(c.f));
        // A fresh environment per case keeps earlier windows from affecting the active view.
        RahmenUmgebung u;
        u.steuerung.zeigen(c.f);
        EXPECT_EQ(u.g->Aktives_Fenster, c.code);
        EXPECT_TRUE(u.menue.enabled(Menue::mnuPrintForm));
        u.rahmen.deaktiviert(c.f);
        EXPECT_EQ(u.g->Aktives_Fenster, 0);
        EXPECT_FALSE(u.menue.enabled(Menue::mnuPrintForm));
        // Reactivating before the close proves that the close itself, not the earlier
        // deactivation, clears the active view.
        u.rahmen.aktiviert(c.f);
        u.steuerung.schliessen(c.f);
        EXPECT_EQ(u.g->Aktives_Fenster, 0);
        EXPECT_FALSE(u.menue.enabled(Menue::mnuPrintForm));
    }
}

// Closing the curve window clears the batch file and the curve flag, closes TempDatei and
// frmDaten, and hides and disables the batch-data entry. Closing the overview also clears the
// batch file, resets Fenster_Menuepunkt and re-enables entry 1.
TEST(Fensterregeln, ClosingOverviewOrCurveWindowClearsTheBatchShown) {
    RahmenUmgebung u;
    u.steuerung.zeigen(Fenster::Kurve);
    u.steuerung.zeigen(Fenster::TempDatei);
    u.steuerung.zeigen(Fenster::frmDaten);
    u.menue.set_visible(Menue::mnuChargendaten, true);
    u.menue.set_enabled(Menue::mnuChargendaten, true);
    u.g->Chargen_Datei = "/x/1.CXD";
    u.g->Kurve_Aktiv = true;
    u.steuerung.schliessen(Fenster::Kurve);
    EXPECT_TRUE(u.g->Chargen_Datei.empty());
    EXPECT_FALSE(u.g->Kurve_Aktiv);
    EXPECT_FALSE(u.menue.offen(Fenster::TempDatei));
    EXPECT_FALSE(u.menue.offen(Fenster::frmDaten));
    EXPECT_FALSE(u.menue.visible(Menue::mnuChargendaten));
    EXPECT_FALSE(u.menue.enabled(Menue::mnuChargendaten));

    u.steuerung.zeigen(Fenster::Menue);
    u.g->Chargen_Datei = "/x/2.CXD";
    u.g->Fenster_Menuepunkt = 1;
    u.steuerung.schliessen(Fenster::Menue);
    EXPECT_TRUE(u.g->Chargen_Datei.empty());
    EXPECT_EQ(u.g->Fenster_Menuepunkt, 0);
    EXPECT_TRUE(u.menue.enabled(Menue::mnuform1));
}

// Activating the step editor sets Editor_Aktiv, disables Programm Edit and Open, and enables copy.
// Paste is enabled only when Puffer_Gefuellt reports a filled buffer at activation time. Closing
// reverses copy, Open and Editor_Aktiv.
TEST(Fensterregeln, StepEditorActivationSwitchesTheProgramEntries) {
    RahmenUmgebung u;
    u.programme.gefuellt = false;
    u.steuerung.zeigen(Fenster::Schritte);
    EXPECT_EQ(u.g->Editor_Aktiv, 1);
    EXPECT_FALSE(u.menue.enabled(Menue::mnuform4));
    EXPECT_TRUE(u.menue.enabled(Menue::mnuform6));
    EXPECT_FALSE(u.menue.enabled(Menue::mnuform7));
    EXPECT_FALSE(u.menue.enabled(Menue::mnuOeffnen));
    u.rahmen.deaktiviert(Fenster::Schritte);
    u.programme.gefuellt = true;
    u.rahmen.aktiviert(Fenster::Schritte);
    EXPECT_TRUE(u.menue.enabled(Menue::mnuform7));
    u.steuerung.schliessen(Fenster::Schritte);
    EXPECT_FALSE(u.menue.enabled(Menue::mnuform6));
    EXPECT_TRUE(u.menue.enabled(Menue::mnuOeffnen));
    EXPECT_EQ(u.g->Editor_Aktiv, 0);
}

// The settings window opened from its menu entry disables entry 5. Closing it calls the
// konfig_laden hook exactly once, resets Param_Seite and re-enables entry 5.
TEST(Fensterregeln, SettingsWindowClosingReloadsTheConfiguration) {
    RahmenUmgebung u;
    int geladen = 0;
    u.rahmen.haken().konfig_laden = [&] { ++geladen; };
    u.rahmen.zeige_aus_menue(Menue::mnuEinstellungen);
    EXPECT_FALSE(u.menue.enabled(Menue::mnuform5));
    u.g->Param_Seite = 4;
    u.steuerung.schliessen(Fenster::Parameter);
    EXPECT_EQ(geladen, 1);
    EXPECT_EQ(u.g->Param_Seite, 0);
    EXPECT_TRUE(u.menue.enabled(Menue::mnuform5));
}

// The menu entry opens the message window in configuration mode. Closing that window re-enables
// the entry and brings up the overview.
TEST(Fensterregeln, MessageWindowFromTheMenuInConfigurationModeAndOverviewAfterIt) {
    RahmenUmgebung u;
    u.rahmen.mnuMeldConfig_Click();
    EXPECT_TRUE(u.g->Meld_Config);
    EXPECT_FALSE(u.menue.enabled(Menue::mnuMeldConfig));
    u.steuerung.schliessen(Fenster::Alarme);
    EXPECT_TRUE(u.menue.enabled(Menue::mnuMeldConfig));
    EXPECT_TRUE(u.menue.offen(Fenster::Menue));
}

// Texte_Init must run first so the captions have texts to copy. Each switch reads
// Texte[Sprache][n], while the fixed captions checked here stay the same in every language.
TEST(Sprachumschalt, CaptionsFollowTheLanguageExceptTheFixedOnes) {
    RahmenUmgebung u;
    Texte_Init(*u.g);
    for (std::uint8_t l = 0; l < kSprachen; ++l) {
        u.g->Sprache = l;
        u.rahmen.Sprachumschalt();
        SCOPED_TRACE(static_cast<int>(l));
        EXPECT_EQ(u.menue.caption(Menue::mnuDatei), u.g->Texte[l][20]);
        EXPECT_EQ(u.menue.caption(Menue::mnuform7), u.g->Texte[l][97]);
        EXPECT_EQ(u.menue.caption(Menue::mnuFenster), u.g->Texte[l][37]);
        EXPECT_EQ(u.menue.caption(Menue::mnuform4), "Programm Edit");
        EXPECT_EQ(u.menue.caption(Menue::mnuSYSTEM), "CF-Card-Copy");
        EXPECT_EQ(u.menue.caption(Menue::mnuMeldConfig), "Meldungen");
        EXPECT_EQ(u.menue.caption(Menue::mnuINFO), "?");
        EXPECT_EQ(u.menue.caption(Menue::mnuform5), "LogBuch einstellen");
    }
    u.g->Sprache = 1;
    u.rahmen.Sprachumschalt();
    // Language 1 gives the English caption for the Datei entry.
    EXPECT_EQ(u.menue.caption(Menue::mnuDatei), "file");
}

// Programm_Beenden stops the timers, then closes the windows it handles in a fixed order that
// starts with the step editor. The settings window's close reloads the configuration while the
// message state file is still open. The file is closed next, and only then is programm_ende
// called.
TEST(ProgrammBeenden, ClosesTheWindowsStopsTheTimersFirstAndTheMessageFileLast) {
    RahmenUmgebung u;
    std::vector<std::string> ablauf;
    u.rahmen.haken().timer_stoppen = [&] { ablauf.push_back("timer_stoppen"); };
    auto datei_offen = [&](const char* was) {
        ablauf.push_back(std::string(was) + (u.rahmen.meldedatei().is_open() ? ", Datei offen" : ""));
    };
    u.rahmen.haken().konfig_laden = [&] { datei_offen("konfig_laden"); };
    u.rahmen.haken().programm_ende = [&] { datei_offen("ende"); };
    // The process id keeps parallel test processes from sharing the file.
    const auto pfad = std::filesystem::path(::testing::TempDir()) / ("beenden_" + std::to_string(getpid()) + ".mld");
    ASSERT_TRUE(u.rahmen.meldedatei().open(pfad, 62));
    for (Fenster f : {Fenster::Menue, Fenster::Parameter, Fenster::INFO, Fenster::Schritte, Fenster::ProgWahl,
                      Fenster::RegPar, Fenster::List16, Fenster::Kurve}) {
        u.steuerung.zeigen(f);
    }
    u.steuerung.log.clear();
    EXPECT_TRUE(u.rahmen.Programm_Beenden());
    // The settings window still finds the message state file open; it is closed before the end.
    EXPECT_EQ(ablauf, (std::vector<std::string>{"timer_stoppen", "konfig_laden, Datei offen", "ende"}));
    std::filesystem::remove(pfad);
    EXPECT_EQ(u.steuerung.log,
              (std::vector<std::string>{"schliessen FX_Schritte", "schliessen FX_Parameter", "schliessen FX_INFO",
                                        "schliessen FX_ProgWahl", "schliessen FX_RegPar", "schliessen FX_List16"}));
    EXPECT_FALSE(u.menue.enabled(Menue::mnuPrintForm));
    EXPECT_EQ(u.g->Aktives_Fenster, 0);
    // The other windows get no closing event.
    EXPECT_TRUE(u.menue.offen(Fenster::Menue));
    EXPECT_TRUE(u.menue.offen(Fenster::Kurve));
}

// The refused editor close makes Programm_Beenden return false and restart the timers. Because the
// editor is closed first, the settings window is never asked and stays open.
TEST(ProgrammBeenden, CancelInTheStepEditorsQuestionKeepsTheProgramRunning) {
    RahmenUmgebung u;
    std::vector<std::string> ablauf;
    u.rahmen.haken().timer_stoppen = [&] { ablauf.push_back("timer_stoppen"); };
    u.rahmen.haken().timer_starten = [&] { ablauf.push_back("timer_starten"); };
    u.rahmen.haken().programm_ende = [&] { ablauf.push_back("ende"); };
    u.steuerung.zeigen(Fenster::Parameter);
    u.steuerung.zeigen(Fenster::Schritte);
    u.steuerung.verweigert.insert(Fenster::Schritte);
    EXPECT_FALSE(u.rahmen.Programm_Beenden());
    EXPECT_EQ(ablauf, (std::vector<std::string>{"timer_stoppen", "timer_starten"}));
    EXPECT_TRUE(u.menue.offen(Fenster::Schritte));
    EXPECT_TRUE(u.menue.offen(Fenster::Parameter));
    // The editor is still the active view and can be printed.
    EXPECT_EQ(u.g->Aktives_Fenster, 1);
    EXPECT_TRUE(u.menue.enabled(Menue::mnuPrintForm));
    // Answered otherwise the next time, the program ends.
    u.steuerung.verweigert.clear();
    // With the refusal cleared, the same call completes and reaches programm_ende.
    EXPECT_TRUE(u.rahmen.Programm_Beenden());
    EXPECT_EQ(ablauf.back(), "ende");
}

}  // namespace
}  // namespace fx
