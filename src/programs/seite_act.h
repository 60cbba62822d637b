// The page of the controller program view: what the window shows of the temperature program in a
// furnace's controller data image, computed from the image alone. One call rebuilds everything: the 20
// step columns (command, set point, gradient or time, maximum output, supply air, analog value, four
// outputs), the step durations and the cumulative "h:mm" labels at the 21 step boundaries, the
// temperature scale, the set points at both ends of each profile segment, the program name, the caption
// and header texts, which function key is green and which menu entries the page enables.
//
// Program area of the image at base B (0 = the running program, the memory base otherwise), step index
// r = 0..19: B+100+r command word (bits 0..3 the command, bits 4..14 the second analog value),
// B+120+r set point in degC, B+140+r gradient (0.1 K/h), hold time (0.1 h) or cycle repetitions,
// B+160+r low byte maximum output / manual output / cycle target step, high byte supply air,
// B+190+r/2 outputs (even r bits 0..3, odd r bits 4..7), B+180..187 name characters 1..16 and, on the
// large program area, B+90..96 characters 17..30 (two per word, low byte first). Word 40 is the number
// of the running program.
//
// Texts are CP-1252. Every furnace-table value comes in through Seite_Eingabe, taken from the furnace
// whose image is shown, so a page stays consistent after the selection was cleared by the link.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "formats/program_file.h"
#include "frame/globale_daten.h"
#include "link/sps_daten.h"

namespace fx {

// The step command of a command word: bits 0..3; the values 6..15 are not commands and end the program.
// Both the page and the clip-buffer copy decode with this one rule.
int Befehl_aus_Wort(std::int16_t wort);

// Everything the page needs besides the image, as plain values.
struct Seite_Eingabe {
    int f = 0;                       // furnace index whose image is shown
    int ofen_nr = 0;                 // number shown in caption and header (0 after the furnace went offline)
    std::uint8_t View_Speicher = 0;  // 0 the running program, 1..6 program memory k
    std::int16_t Speicher_Basis = 200;
    bool Prog_Gross = false;
    bool art1 = false;          // furnace kind 1: supply air is stored halved
    bool argon = false;         // output 4 switches argon / nitrogen
    std::int16_t Max_Temp = 0;  // tenths of degC
    char dezimal = '.';
    std::array<std::string, 7> Befehl_Text;                 // command names by code
    std::string t_ofen, t_programm, t_speicher, t_aktuell;  // texts 0, 51, 65, 4
};

// The inputs of the furnace with index f, looked up at number f + 1 and in the language g.Sprache.
Seite_Eingabe Seite_Eingabe_Aus(const Globale_Daten& g, int f, std::uint8_t view_speicher);

struct Seite_Ausgang {
    std::string text;  // "-1-", "-0-", "-Ar-", "-N2-"
    bool an = false;   // pure green back colour; otherwise the window's own
};

struct Seite_Spalte {
    std::string befehl;  // BEF_Art: the command name
    std::uint8_t befehl_code = 0;  // the command 0..5 (what the fields' names say they hold)
    bool befehl_sichtbar = false;
    std::string soll, soll_tip;
    bool soll_sichtbar = false;
    std::string gradient, gradient_tip;
    bool gradient_sichtbar = false;
    std::string maxstrom, maxstrom_tip;
    bool maxstrom_sichtbar = false;
    std::string zuluft;  // written for every column, also after the end
    std::string analog;
    std::array<Seite_Ausgang, 4> ausgang;
    // Profile segment: set points in degC at its start and end; drawn only while visible.
    bool linie_sichtbar = false;
    double soll_start = 0, soll_ende = 0;
};

struct Seite {
    int basis = 0;  // Prog_Basis: where the shown program lies in the image (the clip-buffer copy reads it)
    int ende = 0;   // E: steps before the first end step, 20 when there is none
    std::array<Seite_Spalte, kProgSchritte> spalte;
    std::array<std::int64_t, kProgSchritte + 1> minuten{};  // Profil_Minuten; [0] is the running total
    std::array<std::string, kProgSchritte + 1> zeit_text;   // Label3(0..20)
    std::array<bool, kProgSchritte + 1> zeit_sichtbar{};
    int skala_max = 400;                    // Skala_Max, degC
    std::array<std::string, 5> skala_text;  // Label6(0..4), bottom to top
    std::string titel;                      // window caption
    std::string kopf, nummer;               // Label7(0), Label7(1)
    std::string name;                       // Text1: 16 or 30 characters as the words hold them
    int gruene_taste = 6;                   // Taste index that shows what is on display
    bool menue_edit = true;                 // view menu entry 4 "Programm Edit"
    bool menue_kopieren = true;             // view menu entry 6 "Programm kopieren"
};

// Decodes the program at the base that e.View_Speicher selects. Never fails: every value of every word
// gives a page (the base always lies inside the image).
Seite Seite_Act(const SPS_Abbild& bild, const Seite_Eingabe& e);

// Height in a picture of inner height h (twips, y downwards) of a set point on a scale of skala degC.
inline double profil_y(double soll, double h, int skala) { return h - soll * (h / skala); }

}  // namespace fx
