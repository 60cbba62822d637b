// The main window's logic without Qt: the menu commands (view dispatcher, "Schliessen", the entries that
// show a window), what each child window's opening, activation, deactivation and closing does to the
// menu and the shared words, the language of the menu captions, and the shutdown.
//
// The Qt main window forwards its menu clicks here and implements FensterSteuerung; child windows report
// their life-cycle events here. Everything the frame needs from elsewhere (stopping the link's timers,
// closing the message state file, reloading the configuration, ending the program) comes in as hooks.
#pragma once

#include <functional>

#include "frame/fenster_schnittstellen.h"
#include "frame/globale_daten.h"
#include "frame/hauptmenue.h"
#include "base/record_file.h"

namespace fx {

struct RahmenHaken {
    std::function<void()> timer_stoppen;  // the link's two timers
    std::function<void()> timer_starten;
    std::function<void()> konfig_laden;   // reload the configuration (after the settings window)
    std::function<void()> programm_ende;  // end the process's event loop
    // The language g.Sprache is in force: every open window sets its texts again.
    std::function<void()> sprache_angewandt;
};

class Rahmen {
public:
    Rahmen(Globale_Daten& g, Hauptmenue& menue) : g_(g), menue_(menue) {}

    void set_steuerung(FensterSteuerung* s) { steuerung_ = s; }
    FensterSteuerung* steuerung() const { return steuerung_; }
    Fensterdienste& dienste() { return dienste_; }
    RahmenHaken& haken() { return haken_; }
    Hauptmenue& menue() { return menue_; }
    Globale_Daten& daten() { return g_; }

    // Menu commands.
    void mnuform_Click(int index);
    void mnuSchliessen_Click();
    void mnuMeldConfig_Click();
    // The entries that only show their window: mnuOeffnen, mnuEinstellungen, mnuRegler, mnuSYSTEM,
    // mnuChargendaten, mnuINFO.
    void zeige_aus_menue(Menue m);
    // Shows window f (loads it, or brings it to the front when it is open).
    void zeige(Fenster f);

    // Applies the language g.Sprache: the step-command names, message texts and status markers, and the
    // captions of the menu entries that follow the language; then tells the open windows (sprache_angewandt).
    void Sprachumschalt();

    // The message state file, open from start-up to shutdown; every reader and writer uses this handle.
    RecordFile& meldedatei() { return meldedatei_; }

    // Life-cycle of the child windows.
    void geladen(Fenster f);
    void aktiviert(Fenster f);
    void deaktiviert(Fenster f);
    void schliessen_angefragt(Fenster f);
    void geschlossen(Fenster f);

    // The shutdown. Returns false when it was cancelled (the step editor's save question answered with
    // cancel); the program then goes on as before. Returns true after programm_ende has been called.
    // ohne_frage: the system asks the program to end (a termination signal); nobody is there to answer, so
    // a refusal of the step editor does not hold the shutdown up. The caller makes sure no question is shown.
    bool Programm_Beenden(bool ohne_frage = false);
    // The shutdown has run: nothing of the program may start again (the start-up stops where it is).
    bool beendet() const { return beendet_; }

private:
    void schliesse_wenn_offen(Fenster f);
    bool schliesse_wenn_offen_ok(Fenster f);
    void programm_kopieren();
    void programm_aus_steuerung_kopieren();
    static void rufe(const std::function<void()>& h) {
        if (h) h();
    }

    Globale_Daten& g_;
    Hauptmenue& menue_;
    FensterSteuerung* steuerung_ = nullptr;
    Fensterdienste dienste_;
    RahmenHaken haken_;
    RecordFile meldedatei_;
    bool beendet_ = false;
};

// The Enter handling of a window's hidden input field calls this with the window's menu index (unused).
// A service keyword typed there is consumed: Fokus_Eingabe is emptied; any other input stays.
void Fokus_Eingabe_Ruecksetzen(Globale_Daten& g, int fenster_menuepunkt);
inline constexpr const char* kFokusSchluessel = "Servicemodus";

}  // namespace fx
