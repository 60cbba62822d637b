// What the windows take from the rest of the program, in one value: the program's assembly builds it once
// and hands it to every window's registration (FX_<Name>_Anmelden(FX_MDI&, const Fensterumgebung&)); a
// registration keeps a copy and passes its window what it uses when the frame builds the window. What a
// window takes from the frame itself (model, menu, services, dialogs) it finds through the main window.
//
// Tests set only the members their windows use; a member a window needs must then be set.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "frame/globale_daten.h"

namespace fx {

class FX_MDI;
class SPS_Abbild;
class Meldungs_Datei;
class Datumsformat;
class Datentraeger;
struct Online_Trend;
struct Prog_Puffer;
struct Ueberwachungs_Werte;

struct Fensterumgebung {
    // The controllers' data image (overview, programs, controller program view, messages, parameters,
    // settings, element currents).
    SPS_Abbild* bild = nullptr;
    // The link's single-word write to furnace number ofen_nr; true when the word was sent.
    std::function<bool(int ofen_nr, int wort, std::int16_t wert)> SEND_BEF{};
    // The program's one clip buffer of programs (step editor and controller program view).
    Prog_Puffer* puffer = nullptr;
    // The overview's online trend rings, its log-file import tick and the supervision's values.
    const Online_Trend* trend = nullptr;
    std::function<void()> USB_Takt{};
    const Ueberwachungs_Werte* ueberwachung = nullptr;
    // What the reply processing learns per furnace: the reaction words are valid, a program may be
    // loaded, how often the name block was read.
    const ProOfen<bool>* reaktions_gueltig = nullptr;
    const ProOfen<bool>* lade_frei = nullptr;
    const ProOfen<std::uint32_t>* wort999_gelesen = nullptr;
    // Whether image word `wort` of furnace index `ofen` has been read from its controller since the
    // furnace's socket was set up; unset: every word counts as read.
    std::function<bool(int ofen, int wort)> gelesen{};
    // The message state file (message window) and the system's date form (its list lines).
    const Meldungs_Datei* meldungen = nullptr;
    const Datumsformat* datumsformat = nullptr;
    // The card drive of the card window; null: the system's drives.
    std::shared_ptr<Datentraeger> datentraeger{};
};

}  // namespace fx
