// What the message window shows, computed from the global model, the controller data image and the
// message state file: the furnace check boxes, the four reaction labels per furnace (word 699), the list
// lines of both modes, the captions of the function keys and the single words that F3 and F7 write.
//
// Two modes (Globale_Daten::Meld_Config): display mode lists the pending messages of the chosen online
// furnaces with their come times from the message state file; configuration mode lists every message of
// the chosen furnaces with its bit address and the live, Stop, N2 and SMS bits from the image, and F3
// switches the SMS bit of the selected message.
//
// Message m (0..N-1) of furnace index f: word offset w = m / 16, bit b = m % 16; live bit in word 87 + w,
// Stop in 690 + w, N2 in 693 + w, SMS in 696 + w. A configuration row carries the item number
// f * 128 + m, from which the selection is taken back.
//
// The window acts on these values only: it sends what a key action returns and reports back whether the
// word went out. The image and the list change only after a word that was sent; otherwise the notice
// says that the furnace is not connected.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/datum.h"
#include "frame/globale_daten.h"
#include "frame/rahmen_geometrie.h"
#include "link/meldungen.h"
#include "link/sps_daten.h"

namespace fx {

inline constexpr int kMeldewort = 87;           // first of the three message words
inline constexpr int kStopwort = 690;           // first Stop reaction word
inline constexpr int kN2wort = 693;             // first N2 reaction word
inline constexpr int kSMSwort = 696;            // first SMS reaction word
inline constexpr int kReaktionsKopf = 699;      // high byte 0xAB when the block is valid, low byte the summary
inline constexpr int kQuittierwort = 30;        // command word
inline constexpr std::int16_t kQuittieren = 4;  // command: acknowledge the furnace's messages
inline constexpr int kItemJeOfen = 128;

// Colours in the platform's 0x00BBGGRR form; the top bit names a system colour.
inline constexpr std::uint32_t kReaktion_Aktiv = 0x8080FF;   // light red
inline constexpr std::uint32_t kKnopf_Flaeche = 0x8000000F;  // button face

// The captions of the four labels under each check box, fixed: "Err", "Stop", N with a superscript 2, "SMS".
inline constexpr std::array<const char*, 4> kReaktion_Text = {"Err", "Stop", "N\xB2", "SMS"};

struct Reaktions_Labels {
    bool sichtbar = false;
    std::array<std::uint32_t, 4> farbe{};  // AKT, STOP, N2, SMS
};

struct Melde_Zeile {
    std::string text;  // CP-1252, fixed-pitch columns
    int item = -1;     // configuration mode: f * 128 + m; display mode: -1
};

// The message that F3 acts on, taken from the selected row's item number.
struct Melde_Auswahl {
    int ofen = 0;             // furnace index 0..7
    int wort = 0;             // word offset 0..2
    std::uint16_t maske = 0;  // one bit, bit 15 included
};
// Nothing for an item number that names no message (negative, or a message number above 47).
std::optional<Melde_Auswahl> Auswahl_aus_Item(int item);

struct Meldefenster_Anzeige {
    std::string Titel;                   // window caption
    std::string Liste_Name;              // the list as assistive technology reads it
    std::string Text0;                   // title label
    std::array<std::string, 8> Taste;    // captions of F1..F8
    int quitt_ofen = 0;                  // the furnace number F7's caption names, 0 none
    ProOfen<std::string> Check1;         // "1:" and the display name
    ProOfen<bool> Check1_frei{};         // enabled
    ProOfen<bool> Check1_wert{};         // ticked
    ProOfen<Reaktions_Labels> reaktion;  // the labels of each furnace
    std::vector<Melde_Zeile> zeilen;
    std::optional<Melde_Auswahl> auswahl;  // valid while a row is selected (configuration mode)
    std::string hinweis;                   // the notice line, empty when there is nothing to say
    int neuaufbauten = 0;                  // list rebuilds so far
};

// What the presenters read besides the model.
struct Melde_Quelle {
    const SPS_Abbild& bild;
    const ProOfen<bool>& reaktions_gueltig;  // the reply processing's valid-reaction-block flags
    // Record nr of the message state file. A record that cannot be read (the function throws) is not listed.
    std::function<MLD_Satz(int nr)> satz;
    const Datumsformat& format = deutsches_datumsformat();
};

// Check boxes (caption, value from the chosen furnaces, enabled state), the key captions and the list.
void Meld_Laden(Meldefenster_Anzeige& a, const Globale_Daten& g, const Melde_Quelle& q, const ProOfen<bool>& wahl);

// The reaction labels of every furnace: hidden while its block is not valid, else light red for each of
// bits 0..3 of word 699 that is set and the button face for the others.
void CODE_Akt(Meldefenster_Anzeige& a, const Melde_Quelle& q);

// Rebuilds the list in the mode g.Meld_Config (and the labels first); no row stays selected.
void Meld_Akt(Meldefenster_Anzeige& a, const Globale_Daten& g, const Melde_Quelle& q, const ProOfen<bool>& wahl);

// The line of message m of furnace index f in configuration mode.
std::string Konfig_Zeile(const Globale_Daten& g, const SPS_Abbild& bild, int f, int m);
// The line of a pending message in display mode: its come time as the system's date-time text, then the
// furnace, the message number and its text.
std::string Anzeige_Zeile(const Globale_Daten& g, int f, int m, const MLD_Satz& satz, const Datumsformat& format);

// The window and key captions; item is the selected row's item number (configuration mode), if any.
void Taste_Beschriften(Meldefenster_Anzeige& a, const Globale_Daten& g, const SPS_Abbild& bild,
                       std::optional<int> item);

enum class Melde_Folge {
    Nichts,
    Schliessen,  // F8
    Senden,      // write `wert` into word `wort` of furnace number `ofen_nr`
};

struct Melde_Aktion {
    Melde_Folge folge = Melde_Folge::Nichts;
    int ofen_nr = 0;
    int wort = 0;
    std::int16_t wert = 0;
    bool sms = false;  // the word is an SMS reaction word: the image takes it once sent
};

// Display mode: the selection in the overview (or the name of the furnace selected) is no longer the one
// F7's caption names; the captions are to be refreshed. The selection changes while the window is open
// when the overview, shown beside it, selects another furnace, or the polling drops the furnace.
bool Quitt_Veraltet(const Meldefenster_Anzeige& a, const Globale_Daten& g);

// Key F(index + 1). F3 needs a selected row in configuration mode, F7 its caption in display mode, and
// F7 acknowledges only the furnace its caption names while that furnace is still the one selected.
Melde_Aktion Taste_Aktion(const Meldefenster_Anzeige& a, const Globale_Daten& g, const SPS_Abbild& bild, int index);

// After the window tried to send the word of a key action: an SMS word that went out is put into the
// image, the list rebuilt and the captions refreshed; a word that did not go out changes nothing but the
// notice, which then says that the furnace is not connected. Returns true when the list was rebuilt.
bool Nach_Senden(Meldefenster_Anzeige& a, const Globale_Daten& g, SPS_Abbild& bild, const Melde_Quelle& q,
                 const ProOfen<bool>& wahl, const Melde_Aktion& aktion, bool gesendet);

// Where the controls lie in a window of inner size breite x hoehe (twips): the key bar along the bottom,
// the title at the top left, the eight check boxes to its right with their four labels underneath, the
// list below them reaching down to the key labels, less one line for the notice under it.
// bedarf is the width the widest check box needs to show its caption whole. The boxes stand 300 twips
// apart as designed while that leaves them wide enough; otherwise the gap shrinks down to 60 twips, and
// when one row still cannot hold them they stand in two rows of four, the list below the second.
struct Meldefenster_Layout {
    Tastenleiste leiste;
    Rechteck Text0;
    std::array<Rechteck, kOefen> Check1;
    std::array<std::array<Rechteck, 4>, kOefen> reaktion;
    Rechteck List1;
    Rechteck hinweis;
};
inline constexpr double kText0_Breite = 1500;
inline constexpr double kCheck_Hoehe = 285;
inline constexpr double kLabel_Hoehe = 225;
inline constexpr double kHinweis_Hoehe = 270;
inline constexpr double kCheck_Luecke = 300;
inline constexpr double kCheck_Luecke_Min = 60;
Meldefenster_Layout Meld_Anordnen(double breite, double hoehe, double bedarf = 0);

// "not connected" in the language g.Sprache, CP-1252.
std::string Nicht_Verbunden_Text(const Globale_Daten& g);

}  // namespace fx
