// The temperature program as the editor, the selection window and the transfer work on it: 20 steps with
// their command and values, the name and the time of the last save; the reference to a stored program
// (furnace, file, number, name length) that the selection window hands the editor as a value; the limits
// that the furnace and the kind of its program file put on the program; and the load, save, create and
// delete operations over the program file.
//
// Every operation takes what it works on as parameters and returns its result: a failed load or save
// leaves the caller's program as it was and says why.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/program_file.h"
#include "base/datetime.h"
#include "frame/globale_daten.h"

namespace fx {

// Step commands.
enum Befehl : std::uint8_t { Befehl_Ende = 0, Rampe = 1, Haltezeit = 2, Manuell = 3, Sprung = 4, Zyklus = 5 };

struct Programm_Schritt {
    std::uint8_t Befehl = 0;
    std::int16_t Sollwert = 0;  // degC
    std::int16_t Zeit = 0;      // hold time, 0.1 h
    std::int16_t Gradient = 0;  // 0.1 K/h, or cycle count 1..99
    std::int16_t MaxOut = 100;  // maximum output %, manual output %, or cycle target step (1-based)
    std::int16_t Zuluft = 0;    // supply air
    std::int16_t Analog = 0;    // second analog value
    std::uint8_t Ausgang = 0;   // outputs, bits 0..3
    std::uint8_t Befehl_Alt = 0;  // command as last loaded or saved

    friend bool operator==(const Programm_Schritt&, const Programm_Schritt&) = default;
};

struct Programm {
    std::array<Programm_Schritt, kProgSchritte> Schritte{};
    std::string Name;  // CP-1252, padded with blanks to the name length
    DateTime Datum;    // last save, or the time an empty program was started

    friend bool operator==(const Programm&, const Programm&) = default;
};

// A stored program: what the selection window chose and the editor opens.
struct Programm_Referenz {
    std::uint8_t ofen = 0;  // furnace number 1..8, 0 = none
    int nr = 0;             // program number, 0 = none
    std::filesystem::path datei;
    int namenlaenge = 16;   // 16 or 30
    bool langname() const { return namenlaenge > 16; }

    friend bool operator==(const Programm_Referenz&, const Programm_Referenz&) = default;
};

// What the furnace and the kind of its program file allow.
struct Programm_Grenzen {
    std::int16_t Max_Sollwert = 0;  // highest set point a saved step holds
    bool Ausgaenge_Da = false;      // digital output columns
    bool Analog_Da = false;         // supply-air and second analog columns
    std::int16_t Befehl_Maske = 3;  // bit k-1 = command k offered
};

// The furnace's option word from its two stored bytes (low byte first).
std::uint16_t optionswort(const FixText<2>& optionen);
// Rounds to the nearest whole number, a half to the even neighbour; values beyond +-2^53 are held there.
inline double runde_halb_gerade(double v) {
    if (!(v == v)) return 0;  // NaN
    constexpr double kGrenze = 9007199254740992.0;
    if (v > kGrenze) return kGrenze;
    if (v < -kGrenze) return -kGrenze;
    return std::nearbyint(v);  // the default rounding mode rounds halves to even
}

// Limits of a program of furnace index f stored in the file named datei: the option word sets bits 2 and 4
// of the mask and the column flags, the furnace's maximum temperature the set-point limit unless the file's
// kind fixes it (CX_DEN, CX_ADD 1720; CX_SNT 1720 with both column kinds; CX_ENT 350 with both). The kind is
// recognised in the file name only (not its folder), in any letter case.
Programm_Grenzen programm_grenzen(const Ofen_Tabellen& o, int f, const std::filesystem::path& datei,
                                  std::int16_t befehl_maske);

// The empty program: 20 end steps with maximum output 100, a blank name, dated jetzt.
Programm leeres_programm(int namenlaenge, const DateTime& jetzt);

// The program file of furnace number n: the file of the furnace its type number names (the code of that
// furnace), found in any letter case in prog_pfad. nullopt with a message when the code may not be part
// of a file name.
struct Programmdatei_Wahl {
    std::optional<std::filesystem::path> datei;
    std::string fehler;
};
Programmdatei_Wahl programmdatei_fuer_ofen(const Ofen_Tabellen& o, const std::string& prog_pfad, int n);

// The program of a stored one: set points clamped to 0..max_sollwert, the analog value as read, every
// command also as the last loaded one.
Programm programm_aus_daten(const Prog_Daten& d, std::int16_t max_sollwert);

struct Programm_Geladen {
    bool ok = false;
    std::string fehler;
    Programm programm;
    Programm_Grenzen grenzen;
    bool vorhanden = false;  // the file held the program
};
// Loads program ref.nr of ref.datei with the limits of its furnace; set points are clamped to 0..Max_Sollwert.
// An absent program (or one beyond the end of the file, or a missing file) gives the empty program.
Programm_Geladen Programm_Laden(const Ofen_Tabellen& o, const Programm_Referenz& ref, std::int16_t befehl_maske,
                                const DateTime& jetzt);

struct Programm_Gesichert {
    bool ok = false;
    std::string fehler;
    Programm programm;  // with clamped set points, Befehl_Alt = Befehl and the save time
};
// Writes p as program ref.nr: header and 20 step records, one write. On failure the file is as it was
// as far as the system can tell, and the caller keeps its program.
Programm_Gesichert Programm_Sichern(const Programm_Referenz& ref, const Programm& p, std::int16_t max_sollwert,
                                   const DateTime& jetzt);

// Creates a program file of anzahl absent programs, whole and atomically.
bool Programmdatei_Anlegen(const std::filesystem::path& datei, int anzahl, const DateTime& jetzt, std::string& fehler);
// Marks program p absent; refuses numbers outside 1..anzahl.
bool Programm_Loeschen(const std::filesystem::path& datei, int p, int anzahl, std::string& fehler);

// The time bytes of a date, and the date of stored time bytes.
Prog_Zeitbytes zeitbytes(const DateTime& t);
DateTime datum_aus_zeitbytes(const Prog_Zeitbytes& b);

}  // namespace fx
