// What the online furnace overview shows, computed from the controller data image and the global model:
// the furnace table (one column per furnace), the furnace buttons, the titles, the captions and colours
// of the function keys and the start/continue/halt commands those keys are armed with. The overview
// window only copies these values into its controls and carries out the follow-up that a presenter asks
// for (showing another window, sending a command word, setting up the trend).
//
// Blinking labels (a lasting fault, a furnace that does not connect) and the alternating colours of the
// continue/abort keys are decided by the colour a control shows now, so the display state is kept here
// between calls and every refresh flips them once.
//
// The keys F1, F2, F3 and F6 follow the selected furnace's state on every refresh, not only on a click:
// a key's caption and the command it is armed with always come from one rule applied to one state, and a
// press sends only when the furnace's state now still gives that key that caption.
//
// Image words are read through a span per furnace; a word outside the span reads as 0, and a word number
// computed from controller data (the step table) that falls outside leaves its field empty. A word that
// has not been read from its controller yet is shown as nothing, never as the 0 the image starts with.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "frame/globale_daten.h"

namespace fx {

// The words 0..1140 of one furnace's controller data image.
using Ofen_Worte = std::span<const std::int16_t>;
using Bild_Worte = std::array<Ofen_Worte, kOefen>;

// Controller word 30 takes the commands of F2 and F3.
inline constexpr int kBefehlswort = 30;
inline constexpr std::int16_t kBefehl_Halt = 1;
inline constexpr std::int16_t kBefehl_Start = 2;  // start, or continue a halted program

// The value of a furnace whose controller has no program control (a plant line controller).
inline constexpr std::int16_t kSPS_Typ_Anlage = 50;
// The overview refreshes its rows every this many polling sweeps.
inline constexpr std::int16_t kSeiten_Sweeps = 3;

// One furnace's column of the table and its button.
struct Ofen_Spalte {
    std::string OfenSelect;  // button caption; "\r\n" separates name and controller clock
    std::uint32_t OfenSelect_Farbe = 0;
    std::string OfenSelect_Tip;  // tooltip: name and serial number
    std::string Status;
    std::uint32_t Status_Farbe = 0;
    std::string Befehl;    // step number and command of the running step
    std::string Soll_Bef;  // set value and gradient or hold time of the step
    std::string Sollwert;
    std::string Istwert;
    std::string Stellwert;  // estimated program end

    bool operator==(const Ofen_Spalte&) const = default;
};

// Everything of the overview window that the presenters decide.
struct Menue_Anzeige {
    std::string Titel;                    // window caption
    std::array<std::string, 6> WERTTEXT;  // row headings
    std::array<Ofen_Spalte, kOefen> ofen;
    std::array<std::string, 8> Taste;  // captions of F1..F8
    std::array<std::uint32_t, 8> Taste_Farbe{};
    std::array<std::int16_t, kOefen> Start_Befehl{};  // value F2 writes into word 30, 0 = not armed
    std::array<std::int16_t, kOefen> Halt_Befehl{};   // value F3 writes into word 30, 0 = not armed
    std::string Label3_0;                             // display name of the selected furnace
    std::string Label3_12;                            // its serial and batch number
    bool Label2_sichtbar = false;                     // "Start" and the recorded batch's start time
    bool Logdaten_sichtbar = false;                   // main-menu entry of the log data view
    bool Kurvenansicht = true;                        // picture area set up for the online trend
    std::uint8_t Ofen_Gezeigt = 0;                    // furnace number whose selection the window shows, 0 = none
    bool Zeilen_Geschrieben = false;  // a refresh has written the furnace rows (until then: "Ofen 1".."Ofen 8")
    std::int8_t Tasten_Stand = -1;    // the F2/F3 rule the keys show now, -1 none
};

// What the window does after a presenter ran, besides copying the display state.
struct Bild_Auftrag {
    bool trend_einrichten = false;  // a new furnace is selected: trend colours, layout, Kurve_Online(Ofen_Nr)
    bool transport_init = false;    // build the plant picture, then Kurve_Online(Ofen_Nr)
    bool transport_aktual = false;  // update the plant picture
    bool trend_zurueck = false;     // show the trend controls again instead of the plant picture
    bool maus_leeren = false;       // clear the trend's mouse read-out
    bool logdaten = false;          // show or hide the log data entry as Menue_Anzeige::Logdaten_sichtbar says
};

// The environment the presenters read besides the model: the image and the file-system test.
struct Uebersicht_Quelle {
    Bild_Worte worte{};
    // True when the file exists; defaults to the file system.
    std::function<bool(const std::string&)> datei_da;
    // True when word w of furnace index f has been read from its controller; unset: every word has.
    std::function<bool(int f, int w)> gelesen;
    // True while word w of furnace index f still holds what the controller reported before the last command
    // sent to it; unset: never.
    std::function<bool(int f, int w)> vor_befehl;
};

// Fills the captions that the window sets once when it loads: title, row headings, F7 and F8.
void Menue_Laden(Menue_Anzeige& a, const Globale_Daten& g);

// After a language change: every text of the text table that the window shows (title, row headings,
// the furnace table's states, the key captions) in the current language. Blinking states keep their phase.
void Texte_Erneuern(Menue_Anzeige& a, Globale_Daten& g, const Uebersicht_Quelle& q);

// The keys F1, F2, F3 and F6 and the commands of F2 and F3 as the selected furnace's state gives them now.
// The continue/abort colours take their turn when the keys come to that rule, not while they stay in it.
void Tasten_Abgleichen(Menue_Anzeige& a, Globale_Daten& g, const Uebersicht_Quelle& q);


// The tooltip of every furnace button (on activation).
void Tooltips_Setzen(Menue_Anzeige& a, const Globale_Daten& g);

// Rewrites the table entries of all eight furnaces from the image, brings the keys into line with the
// selected furnace's state and keeps the picture area in the right mode; runs Ofen_Anzeige when it switches
// back from the plant picture to the trend.
Bild_Auftrag Seite_Act(Menue_Anzeige& a, Globale_Daten& g, const Uebersicht_Quelle& q);

// A click on furnace button index (0..7): selects the furnace when it is online, then Ofen_Anzeige.
Bild_Auftrag OfenSelect_Click(Menue_Anzeige& a, Globale_Daten& g, const Uebersicht_Quelle& q, int index);

// Brings titles, button colours, key captions and the armed commands into line with the selection.
Bild_Auftrag Ofen_Anzeige(Menue_Anzeige& a, Globale_Daten& g, const Uebersicht_Quelle& q);

// Shows that no furnace is selected: normal colours, no titles, no F1/F2/F3/F6 captions, nothing armed.
void Kein_Ofen(Menue_Anzeige& a, const Globale_Daten& g);

// What a function key asks the window to do.
enum class Tasten_Folge {
    Nichts,
    ProgView,          // F1: close, then show the controller-program view
    Befehl_Senden,     // F2/F3: write `wert` into word 30 of furnace `ofen_nr`
    ElementStatistik,  // F5: element statistics of the furnace clicked last; the window stays
    SNTStrom,          // F6: close, then show the element current bars
    Alarme,            // F7: close, then show the message window (display mode already set)
    Schliessen,        // F8: close
};

struct Tasten_Ergebnis {
    Tasten_Folge folge = Tasten_Folge::Nichts;
    std::uint8_t ofen_nr = 0;
    std::int16_t wert = 0;
    // The press found the furnace in another state than the window shows: the rows are to be refreshed
    // now, so that the furnace's column shows the state the keys now follow.
    bool seite_auffrischen = false;
};

// The furnace number whose F2 (index 1) or F3 (index 2) is armed with a caption for the selected furnace
// while a block waits in that furnace's outbox; 0 otherwise. The window sends that block first (as the
// furnace's next visit would) and then performs the key: a press is not lost to a pending acknowledgement
// or clock word, and a start follows the program block it is to start.
std::uint8_t Taste_Hinter_Ausgang(const Menue_Anzeige& a, const Globale_Daten& g, int index);

// Init = true sets the key captions of a freshly loaded window. Init = false performs key F(index + 1).
// F2 and F3 send only while the furnace's outbox is empty (the window empties it first where it can, see
// Taste_Hinter_Ausgang), the key has a caption and is armed, and the furnace's state now still gives the
// key that caption and command; a send disarms the key and empties its caption until the next refresh. A press that finds the state changed sends nothing, brings the keys
// into line with the state and asks for the rows to be refreshed.
Tasten_Ergebnis Taste_Aktion(Menue_Anzeige& a, Globale_Daten& g, const Uebersicht_Quelle& q, int index, bool init);

// The overview timer's tick. Returns true when the furnace rows are due (the polling count-down has run
// out; it is set back to three sweeps), also while a log-file import runs. An import without files is
// switched off; while none runs and the settings window is open, the import folder is recounted through
// zaehlen.
bool Timer1_Takt(Globale_Daten& g, bool einstellungen_offen, const std::function<int()>& zaehlen);

// Names of the files in the folder, in name order; empty when the folder cannot be read.
std::vector<std::string> Quell_Liste_Lesen(const std::string& ordner);

// Image word w, 0 when outside the span.
std::int16_t Bild_Wort(Ofen_Worte worte, int w);

}  // namespace fx
