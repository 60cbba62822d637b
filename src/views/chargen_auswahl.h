// The catalogue of the batch file picker without a window: which file names are batch files and what they
// say (batch number, serial, date), the rows of the list for a folder (furnace filter, from-date, sort by
// date or batch number, newest first, size in kB), the batch taken from a row, its information text, the
// from-date rules and the remembered user folder.
//
// Each row begins with its file's date key YY/MM/DD, always with "/" (12/03/05 for 5 March 2012): the key
// by which the list is ordered, newest first. The from-date box shows day.month.yy with points.
//
// The list is built with its own work variables: listing a folder never changes the batch that the curve
// window shows or follows (Chargen_Datei, Charge_Serie) nor the date separator of the other views.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/datetime.h"
#include "frame/globale_daten.h"

namespace fx {

// The fields of a batch file name of 27 characters ending in ".CXD": "DS"/"US" with a five-digit batch
// number, or "D"/"U" with a six-digit one; the serial (ten characters in the name) as JJMM-NNN-TTT and
// the date at characters 18..23 as DDMMYY.
struct Chargen_Name {
    bool fuenfstellig = false;
    std::int32_t nummer = 0;
    int tag = 0, monat = 0, jahr = 0;  // jahr = 2000 + two digits
    std::string serie;                 // JJMM-NNN-TTT
    std::string schluessel;            // YY/MM/DD: orders the list by date
};
std::optional<Chargen_Name> Chargen_Name_Lesen(std::string_view name);

// File length in kB, rounded to the nearest, a half to the even one.
std::int64_t Groesse_kB(std::uint64_t bytes);

struct Auswahl_Filter {
    std::uint16_t ofen_auswahl = 0;  // bit i = furnace i + 1; 0 = every furnace, also unknown ones
    std::uint8_t sortier_modus = 0;  // 0 by date, 1 by batch number
    DateTime ab{};                   // files of this day and later
    std::string charge_text = "Charge";  // text 59 in the current language (batch order)
};

struct Auswahl_Zeile {
    std::string text;     // the row as listed, with the size column
    std::int64_t kb = 0;  // item data
};

// The rows for the files of ordner in descending text order of the whole row, letters without regard to
// case: newest date (or highest batch number) first. A row holds, in date order, the date key YY/MM/DD, the
// furnace digit and name, "Charge " and the batch number and the file name; in batch order the language's
// word for batch and the number come first, the date key after the name. Rows of one day (one batch number)
// follow the text order of the rest of the row. A folder that cannot be read gives no rows.
std::vector<Auswahl_Zeile> Dateiliste_aufbauen(const std::string& ordner, const Globale_Daten& g,
                                               const Auswahl_Filter& filter);

// The batch a row names; nothing when the row holds no file name.
struct Gewaehlte_Charge {
    std::string datei;  // full path
    std::int32_t nummer = 0;
    std::string serie;
    std::string csv, strom_csv;  // CSV exports of the batch in the CSV folder
};
std::optional<Gewaehlte_Charge> Zeile_Nehmen(std::string_view zeile, const std::string& ordner,
                                             const std::string& csv_ordner);

// The 160-character information text of a batch file (records 9001..9016), blanks where there is none.
std::string Info_Lesen(const std::string& datei);
// The same as four lines of 40 characters, joined by CR LF.
std::string Info_Zeilen(const std::string& info);

// From-date rules. The start value for a folder: 1 January of the year that the folder's last four
// characters give when that is 2005 or later, else 1 January 2005.
DateTime Auswahl_ab_Vorgabe(std::string_view ordner);
// A change to another folder: a year folder (its last four characters a number of 2005 or more) keeps the
// from-date ab, any other folder sets it to 1 January 2005.
DateTime Auswahl_ab_Ordnerwechsel(std::string_view ordner, const DateTime& ab);
// The from-date as the picker shows it: dd.mm.yy.
std::string Auswahl_ab_Text(const DateTime& ab);
// A typed from-date: read as the box shows it (day.month.year, a two- or four-digit year), else in the
// system's own date form; a later day than today gives now, text that is no date gives alt, a year before
// 2005 gives 1 January 2005.
DateTime Datum_Eingabe(std::string_view text, const DateTime& jetzt, const DateTime& alt, const Regionalformat& system);

// The user folder file: folder and drive, one a line. Stored whole, however long the folder is.
struct User_Ordner {
    std::string ordner;
    std::string laufwerk;
};
// Nothing when the file is missing, unreadable or incomplete, or names a folder that does not exist.
std::optional<User_Ordner> Userlog_Lesen(const std::string& datei);
bool Userlog_Schreiben(const std::string& datei, const User_Ordner& u);

// The user-folder button: 0 hidden, 1 open the user folder, 2 load the default folder, 3 save the folder
// shown as user folder; with its caption (empty when hidden, caption unchanged).
struct Log_Knopf {
    int modus = 0;
    std::string text;
};
Log_Knopf LogButton_anpassen(const std::string& ordner, const std::string& jahres_pfad, const std::string& user,
                             bool user_ist_aktuell);

}  // namespace fx
