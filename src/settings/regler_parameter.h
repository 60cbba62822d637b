// What the controller-parameter window shows and writes: the furnaces and controllers to choose from, the
// image words of the chosen controller, its four PID parameters (Xp, Tn, Tv, Ts) as entry texts, its set
// point, actual value and output as live texts, and a scrolling trend of these three values with its
// axis, as segments in twips that the window only draws.
//
// Word table: a fixed-layout controller c (0 main controller, 1..6 further ones) has its words from base
// 0 or 200 + 10 * (c - 1): set point +43, actual +44, output +45, Xp +47, Tn +48, Tv +49, Ts +52, divisor
// 10. A controller with a channel table (negative layout word) uses the words and divisor its channel
// names. The furnace is settled (1..8, else the first online one) before its words are looked up, so a
// value typed for one furnace can only reach that furnace's registers. A word number outside the image
// is neither read nor written; a divisor other than 1, 10, 100 or 1000 counts as 1.
//
// The furnace number (RegPar_Ofen) outlives the window: the caller keeps it and hands it in.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/globale_daten.h"
#include "link/sps_daten.h"

namespace fx {

inline constexpr int kTrendPunkte = 200;  // segments of the trend, N
inline constexpr int kTrendSchub = 20;    // points dropped when the trend is full

// Colours, 0x00BBGGRR.
inline constexpr std::uint32_t kFarbe_Sollwert = 0x0000FF;
inline constexpr std::uint32_t kFarbe_Istwert_Text = 0x00C000;
inline constexpr std::uint32_t kFarbe_Istwert_Linie = 0x008000;
inline constexpr std::uint32_t kFarbe_Stellwert = 0x000000;
inline constexpr std::uint32_t kFarbe_Bearbeitet = 0xC0FFFF;  // entry field with the focus

// Image word numbers of one controller; -1 where there is none.
struct Regler_Worte {
    int Xp = -1, Tn = -1, Tv = -1, Ts = -1;
    int SP = -1, PV = -1, Y = -1;
    std::int16_t teiler = 10;  // of set point and actual value
    friend bool operator==(const Regler_Worte&, const Regler_Worte&) = default;
};

// The words of controller c of furnace number ofen_nr (1..8).
Regler_Worte Wort_Tabelle(const Globale_Daten& g, int ofen_nr, int c);

// Furnace number ofen_nr limited to 1..8; when that furnace is not online, the first online furnace in
// the order 1..8 (none online: the limited number).
std::uint8_t Ofen_Festlegen(const Globale_Daten& g, int ofen_nr);

struct Wahl_Eintrag {
    std::string text;
    int nummer = 0;
};

struct Trend_Segment {
    bool sichtbar = false;
    double y1 = 0, y2 = 0;  // twips from the top of the picture
};

struct RegPar_Anzeige {
    // The furnace choice (MesswertWahl(0)) and the controller choice (MesswertWahl(1)).
    std::vector<Wahl_Eintrag> ofen_liste;
    int ofen_index = -1;  // selected entry, -1 none
    std::vector<Wahl_Eintrag> regler_liste;
    int regler_index = -1;
    bool regler_sichtbar = false;
    bool regler_frei = false;

    std::string Titel;
    std::array<std::string, 8> Label1;  // captions
    std::array<std::string, 7> Label2;  // units
    std::string Label3;                 // serial number
    std::array<std::string, 4> Eingabe;
    std::array<std::string, 3> Ausgabe;
    std::array<std::string, 3> Scal_Y;  // axis bottom, middle, top
    std::string Command1;
    std::array<std::string, 2> Wahl_Name;     // the two lists, as assistive technology reads them
    std::array<std::string, 4> Eingabe_Name;  // the four parameter fields, likewise

    int c = 0;  // controller number
    Regler_Worte worte;
    bool Regler_Neu = false;
    int bearbeitet = -1;  // entry field being edited, -1 none
    int p = 0;            // trend point the next refresh fills
    std::array<double, 8> Reglerwerte{};
    std::array<std::array<int, kTrendPunkte + 2>, 3> trend{};  // set point, actual, output
    int achse_oben = 120;
    double skala = 0;  // twips per unit
    double dx = 0;     // twips per point
    std::array<std::array<Trend_Segment, kTrendPunkte + 1>, 3> linien{};
};

// Opening: captions, the online furnaces with program control, the furnace selected in the overview (when
// it is offered; else the one remembered from the last opening, else the first offered), the word table of
// its first controller and its controller list.
void RegPar_Laden(RegPar_Anzeige& a, const Globale_Daten& g, std::uint8_t& regpar_ofen);

// The texts of the current language: captions, the close button, the window caption and the names of the
// lists and fields. Nothing else changes.
void RegPar_Texte(RegPar_Anzeige& a, const Globale_Daten& g, std::uint8_t regpar_ofen);

// Takes over controller a.c of the settled furnace: word table, caption, emptied fields, cleared trend.
void Regler_Umwahl(RegPar_Anzeige& a, const Globale_Daten& g, std::uint8_t& regpar_ofen);

// Refills the controller list of the furnace; the first entry becomes selected. With waehlen set (the
// window is open) that selection takes controller 0 over as a click on it does.
void Ofen_Wahl(RegPar_Anzeige& a, const Globale_Daten& g, std::uint8_t& regpar_ofen, bool waehlen);

// A click on entry i of the furnace list, or of the controller list.
void Ofen_Klick(RegPar_Anzeige& a, const Globale_Daten& g, std::uint8_t& regpar_ofen, int i);
void Regler_Klick(RegPar_Anzeige& a, const Globale_Daten& g, std::uint8_t& regpar_ofen, int i);

// The trend's horizontal step for a picture of the given inner width in twips.
void Trend_Breite(RegPar_Anzeige& a, double breite);

// One refresh from the image: values, the fields not being edited, live texts, the next trend point and
// the axis. hoehe is the picture's inner height in twips.
void Reglerwerte_akt(RegPar_Anzeige& a, const Globale_Daten& g, const SPS_Abbild& bild, std::uint8_t& regpar_ofen,
                     double hoehe);

struct Parameter_Wort {
    int ofen_nr = 0;
    int wort = 0;
    std::int16_t wert = 0;
};

// Enter in entry field k (0 Xp, 1 Tn, 2 Tv, 3 Ts) with the typed text: the word to write, nothing when the
// controller has no such word. The text is read as its leading number with "," taken as ".", scaled by
// 100 (Xp, Ts) or 10 (Tn, Tv), rounded half to even and limited to 0..32767. The field is no longer edited.
std::optional<Parameter_Wort> Eingabe_Enter(RegPar_Anzeige& a, std::uint8_t regpar_ofen, int k, std::string_view text);

// The leading number of a text (blanks anywhere are skipped; no number gives 0).
double Fuehrende_Zahl(std::string_view text);

}  // namespace fx
