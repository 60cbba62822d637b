// What the windows take from the rest of the program, in one value: the program's assembly builds it once
// and hands it to every window's registration (FX_<Name>_Anmelden(FX_MDI&, const Fensterumgebung&)); a
// registration keeps a copy and passes its window what it uses when the frame builds the window. What a
// window takes from the frame itself (model, menu, services, dialogs) it finds through the main window.
//
// Tests set only the members their windows use; a member a window needs must then be set.
//
// The regional form (decimal separator, date separator, field order) and the language are not members:
// every window reads them whole from the model it is built with (Globale_Daten::Regional, Sprache) each time
// it shows something, so no registration can leave a window with a form or a language of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "frame/globale_daten.h"

namespace fx {

class FX_MDI;
class SPS_Abbild;
class Meldungs_Datei;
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
    // Sends the block waiting in the outbox of furnace number ofen_nr now, where the furnace's next visit
    // could; true when its outbox is empty afterwards (the overview, before a start or halt).
    std::function<bool(int ofen_nr)> Ausgang_Senden{};
    // The program's one clip buffer of programs (step editor and controller program view).
    Prog_Puffer* puffer = nullptr;
    // The overview's online trend rings and the supervision's values.
    const Online_Trend* trend = nullptr;
    const Ueberwachungs_Werte* ueberwachung = nullptr;
    // What the reply processing learns per furnace: the reaction words are valid, a program may be
    // loaded, how often the name block was read.
    const ProOfen<bool>* reaktions_gueltig = nullptr;
    const ProOfen<bool>* lade_frei = nullptr;
    const ProOfen<std::uint32_t>* wort999_gelesen = nullptr;
    // How many jobs of the job word were given up unanswered (the controller program view ends its wait).
    const ProOfen<std::uint32_t>* auftrag_aufgegeben = nullptr;
    // Whether image word `wort` of furnace index `ofen` has been read from its controller since the
    // furnace's socket was set up; unset: every word counts as read.
    std::function<bool(int ofen, int wort)> gelesen{};
    // Whether image word `wort` of furnace index `ofen` still holds what its controller reported before the
    // last single word sent to it (SEND_BEF); unset: never.
    std::function<bool(int ofen, int wort)> vor_befehl{};
    // The message state file (message window).
    const Meldungs_Datei* meldungen = nullptr;
    // The card drive of the card window; null: the system's drives.
    std::shared_ptr<Datentraeger> datentraeger{};
};

}  // namespace fx
