// The start-up sequence of the program: 24 steps in a fixed order that fill the global data model, open
// the message state file for the whole run and show the overview. A failure in steps 1 to 14 ends the
// program after it has been reported; from step 15 on a failing step is skipped (inside the per-furnace
// loops: that furnace's part of the step) and the sequence goes on. The link's timers start only after
// the sequence has ended (the main window does that).
//
// Routines of other parts are called through hooks where they need objects the frame does not own (the
// link's sockets); a hook left empty makes its step do nothing. The system's date text (the date separator
// and the batch file picker's from-date) is written in the model's regional form, g.Regional.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/datetime.h"
#include "base/datum.h"
#include "frame/globale_daten.h"
#include "base/ports.h"
#include "frame/rahmen.h"

namespace fx {

// A failure of a start-up step: the error number (errno where the system gave one, else 0) and a text.
class StartFehler : public std::runtime_error {
public:
    StartFehler(int nummer, const std::string& text) : std::runtime_error(text), nummer_(nummer) {}
    int nummer() const { return nummer_; }

private:
    int nummer_;
};

struct StartRoutinen {
    // The furnace's socket gets its remote address, port and transport (no connection is made).
    std::function<void(int f)> winsock_verbinden;
    // The configuration has been loaded (step 14): the parts that follow its changes hold it as in force.
    std::function<void()> konfig_geladen;
};

class Startablauf {
public:
    struct Schritt {
        int nr;
        const char* name;
        std::function<void()> tun;
    };

    Startablauf(Globale_Daten& g, Rahmen& rahmen, Dialoge& dialoge, const Uhr& uhr, StartRoutinen routinen = {});

    // The steps in their order, numbered 1..24.
    const std::vector<Schritt>& schritte() const { return schritte_; }

    // Runs the sequence. Returns false when a step up to 14 failed: the error has been reported and the
    // program must end; and when the program was ended while a step waited for a box. Errors of later
    // steps are collected in uebersprungen().
    bool ausfuehren();

    const std::vector<std::string>& uebersprungen() const { return uebersprungen_; }

private:
    void schritte_anlegen();

    Globale_Daten& g_;
    Regionales_Datumsformat datumsformat_;  // the system's date text, over g_.Regional
    Rahmen& rahmen_;
    Dialoge& dialoge_;
    const Uhr& uhr_;
    StartRoutinen routinen_;
    std::vector<Schritt> schritte_;
    std::vector<std::string> uebersprungen_;
};

}  // namespace fx
