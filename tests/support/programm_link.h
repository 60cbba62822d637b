// The link as src/app/main.cpp builds it, for integration tests that run the program's wiring: the Qt link
// runner on the main window's status panels, the window hooks of the frame, and the link assembly on top,
// driven by the main window's two timers. A test gives the simulator's port offset instead of the
// environment's, and decides whether the protocol tick runs.
#pragma once

#include "frame/FX_MDI.h"
#include "frame/konfig_meldung.h"
#include "frame/link_haken.h"
#include "frame/rahmen.h"
#include "frame/startup.h"
#include "link/link_aufbau.h"
#include "link/link_runner_qt.h"

namespace fx::test {

struct Programm_Link {
    platform::LinkRunner runner;
    Meldefenster_Anbindung meldefenster;
    KurvenFensterHaken kurven_haken;
    UebersichtTrendHaken trend_haken;
    Link_Aufbau aufbau;

    Programm_Link(Globale_Daten& g, Link_Daten& d, Rahmen& rahmen, FX_MDI& fenster, const Uhr& uhr, int port_versatz,
                  Konfig_Meldung* meldung = nullptr, bool protokoll = true)
        : runner(g, d, nullptr, &fenster),
          meldefenster(rahmen),
          kurven_haken(rahmen.menue(), rahmen.dienste()),
          trend_haken(rahmen.menue(), rahmen.dienste()),
          aufbau(g, d, uhr, rahmen.meldedatei(), {&meldefenster, &kurven_haken, &trend_haken},
                 runner.link(), runner.scheduler(), meldung) {
        Port_Plan plan;
        plan.versatz = port_versatz;
        runner.set_port_plan(plan);
        if (protokoll) {
            fenster.set_timer_handler([this] { aufbau.Timer1(); }, [this] { aufbau.Timer2(); });
        } else {
            fenster.set_timer_handler([this] { aufbau.Timer1(); }, [] {});
        }
    }

    // The start-up's routines as main() gives them.
    StartRoutinen routinen(Globale_Daten& g, Konfig_Meldung* meldung = nullptr) {
        StartRoutinen r;
        r.winsock_verbinden = [this](int f) { runner.link().Winsock_Verbinden(f); };
        if (meldung) r.konfig_geladen = [meldung, &g] { meldung->festhalten(g); };
        return r;
    }

    bool SEND_BEF(int ofen_nr, int wort, std::int16_t wert) { return runner.link().SEND_BEF(ofen_nr, wort, wert); }
};

}  // namespace fx::test
