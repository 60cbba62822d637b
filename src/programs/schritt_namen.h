// The names a screen reader reads for the controls of the step editor, the controller program view and
// the program selection window, in the chosen language. The step fields look alike in every column, so
// each name says what the field holds for its step's command and which step it belongs to ("Sollwert
// Schritt 3", "Haltezeit Schritt 2"); an output button says its track, its step and the caption it shows.
// Words the UI text table holds are taken from there; the others come from a small table of this file.
// All texts are CP-1252 byte strings, as every system text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frame/globale_daten.h"

namespace fx {

// The words of the names that the UI text table does not hold.
enum class Namenswort {
    Schritt,     // "Schritt"
    Gradient,    // a ramp's gradient
    Haltezeit,   // a hold step's time
    Zielschritt, // a cycle's target step
    Anzahl,      // a cycle's repetitions
    MaxLeistung, // maximum output
    Zuluft,      // supply air
    Analogwert,  // second analog value
    Ausgang,     // digital output
    Name,        // the program name field
    Schritte,    // the scroll bar that moves the columns
    Liste,       // the list of stored programs
};

// The word in the current language (German outside the table's languages).
std::string namenswort(const Text_Tabellen& t, Namenswort w);

// The value fields of a step column.
enum class Schrittfeld { Sollwert, Gradient, MaxOut, Zuluft, Analog };

// "<what the field holds> <Schritt> <nr>" for the field of step number nr (1..20) whose command is befehl.
// zeilen_titel, when it holds a character other than blanks, is the row's own title (a supply-air or
// analog track's name) and is used for those two fields instead of the table's word.
std::string schrittfeld_name(const Text_Tabellen& t, Schrittfeld feld, std::uint8_t befehl, int nr,
                             std::string_view zeilen_titel = {});
// "<Befehl> <Schritt> <nr>": the command box of a step.
std::string befehl_name(const Text_Tabellen& t, int nr);
// "<track> <Schritt> <nr> <caption>": output button ausgang (1..4) of step nr, named by its track's name or,
// for a track without one, "<Ausgang> <ausgang>", with the caption it shows now.
std::string ausgang_name(const Text_Tabellen& t, int ausgang, std::string_view spur, int nr,
                         std::string_view aufschrift);

}  // namespace fx
