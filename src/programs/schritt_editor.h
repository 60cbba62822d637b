// What the step editor computes without Qt: the field rules that turn a typed text into a step value,
// which fields and units a command shows, the command list of a column, the function-key captions, the
// close question, and the display pass that repairs the steps in view and computes every text, hint,
// output caption, step duration, time mark, axis label and chart level the window shows.
//
// Durations are minutes in 64 bits and saturate instead of overflowing, so nested cycles of long ramps
// show a large time rather than a wrong one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/output_config.h"
#include "frame/globale_daten.h"
#include "programs/programm.h"

namespace fx {

inline constexpr int kSpaltenSichtbar = 8;  // columns of the editor
inline constexpr int kErsterSchrittMax = kProgSchritte - kSpaltenSichtbar;

// What the field rules and the display need of the program's furnace.
struct Editor_Ofen {
    std::int16_t Max_Temp = 0;  // tenths of degC
    bool Art_Ist1 = false;      // type word 1: supply air up to 400
    bool Langname = false;      // large program area: the maximum-output field is shown for ramps
    bool Mit_Argon = false;     // output 4 shows "-Ar-" / "-N2-"
};

// The field rules: each reads the typed text as a leading number, corrects it to the nearest limit and
// stores it into step k (index 0..19). Commas are not decimal points here ("12,5" reads as 12).
void MaxOutFormat(Programm_Schritt& s, std::string_view text);
void ZuluftFormat(Programm_Schritt& s, std::string_view text, const Editor_Ofen& o);
void AnalogFormat(Programm_Schritt& s, std::string_view text);
void SollwertFormat(Programm_Schritt& s, int k, std::string_view text, const Editor_Ofen& o);
void GradientFormat(Programm_Schritt& s, std::string_view text);

// The limits of the fields above, applied to every step of the program by its command: the set point (or
// a cycle's target), the gradient, hold time, manual output or cycle count, the maximum output, the supply
// air and the analog value. A value that never passed its field (a pasted program, a step not in view, a
// value from the file) leaves the editor within the same limits as a typed one. Values the step's fields
// do not show are left as they are. A furnace whose maximum temperature is not known (0) puts no upper
// limit on the set points here.
void feldgrenzen_anwenden(Programm& p, const Editor_Ofen& o);

// What a column shows for its command (nullopt: the caption stays as it was).
struct Segment_Anzeige {
    bool soll_sichtbar = false;
    bool soll_editierbar = true;
    std::optional<std::string> soll_einheit;
    bool grad_sichtbar = false;
    std::optional<std::string> grad_einheit;
    bool max_sichtbar = false;
};
Segment_Anzeige Segment(std::uint8_t befehl, bool langname);

// The command list of the column showing step k: "Ende", then the commands of the mask (no Zyklus in the
// first step). Pairs of caption and command code.
std::vector<std::pair<std::string, std::uint8_t>> befehl_liste(const Text_Tabellen& t, std::int16_t maske, int k);

// Function-key captions F1..F8.
struct Tasten_Lage {
    bool einfuegen = false;      // paste mode
    bool geaendert = false;      // the program differs from the file
    bool online = false;         // the furnace is connected
    bool programm_laeuft = false;  // word 37 bit 0
    int ofen = 0;                // furnace number
};
std::array<std::string, 8> Loadtaste(const Globale_Daten& g, const Tasten_Lage& l);
// The caption of a memory key k (1..6) and of the load key.
std::string speicher_taste(const Text_Tabellen& t, int k);
std::string lade_taste(const Globale_Daten& g, int ofen);

// The close question of a modified program.
struct Schliess_Frage {
    std::string titel;
    std::vector<std::string> zeilen;
};
Schliess_Frage schliess_frage(const Globale_Daten& g, int ofen, int prog_nr);

// The name as the editor sends or saves it: padded with blanks or cut to laenge characters.
std::string name_auf_laenge(std::string_view name, int laenge);
// The name field's text of a stored name: codes below 32 as blanks, cut after the last character above 32.
std::string name_feld(std::string_view name, int laenge);

// One column of the display.
struct Spalte_Anzeige {
    int schritt = 0;  // index of the step shown
    std::string sollwert, zuluft, analog;
    std::optional<std::string> gradient, maxout;  // nullopt: unchanged
    std::string soll_tipp;
    std::optional<std::string> grad_tipp, max_tipp;
    Segment_Anzeige segment;
    std::array<bool, 4> ausgang{};
    std::array<std::string, 4> ausgang_text;
    // Visibility after the program end rule.
    bool befehl_sichtbar = false, zeit_sichtbar = false, ausgaenge_sichtbar = false, analog_sichtbar = false;
    bool soll_sichtbar = false, grad_sichtbar = false, max_sichtbar = false, linie_sichtbar = false;
    int pegel_links = 0, pegel_rechts = 0;  // set-point levels at the column's boundaries, degC
};

struct Anzeige {
    std::array<Spalte_Anzeige, kSpaltenSichtbar> spalten;
    std::array<std::string, kSpaltenSichtbar + 1> zeit_marken;  // under the nine column boundaries
    std::array<std::int64_t, kProgSchritte + 1> dauer{};        // [s]: minutes of step number s; [0]: total
    std::array<std::int64_t, kProgSchritte + 1> zeit_bis{};     // minutes up to boundary s
    std::array<int, kProgSchritte + 1> soll_verlauf{};
    int ende = kProgSchritte;  // index of the first step whose command is not 1..5
    int skala_max = 400;
    std::array<std::string, 5> achse;  // axis labels from the bottom
    bool jetzt_geaendert = false;      // this pass marked the program modified
};

// The display pass over the steps erster .. erster + 7. Repairs p as the display does, applies the
// interlocks to the steps in view and may set geaendert. dezimal is the system's decimal separator (for
// the axis labels; the fields always show ".").
Anzeige Ausgabe_AKT(Programm& p, int erster, const Editor_Ofen& o, const Ausgang_Konfig& k, bool& geaendert,
                    const Text_Tabellen& t, char dezimal);

// "h:mmh" of a number of minutes, hours however large.
std::string zeit_marke(std::int64_t minuten);

}  // namespace fx
