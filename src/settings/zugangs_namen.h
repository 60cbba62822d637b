// The names that assistive technology reads for the controls of the settings window, the
// controller-parameter window and the message window, in the current language (Globale_Daten::Sprache).
// A name says what the control is: its label or caption, with the byte, pen or page where several look
// alike. Words the UI text table holds come from there; the few it lacks are kept here in the table's six
// languages. Every text is a CP-1252 byte string like the other system texts.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "frame/globale_daten.h"

namespace fx {

// Words the UI text table does not hold, in the current language.
enum class Zugangs_Wort {
    Ordner,                // a folder field
    Drucker,               // the printer values
    Reglertyp,             // the controller's type word ("Art")
    Intervall,             // protocol interval in seconds
    Anzeigename,           // the furnace's display name
    Nachlauf,              // protocol after-run temperature
    Programmdatei,         // the program file a furnace uses
    Stift,                 // a pen colour
    Vorige_Seite,          // "<" of the information pages
    Naechste_Seite,        // ">" of the information pages
    Meldetexte_Holen,      // "Import" of the information pages
    Meldung,               // one message text
    Spur,                  // one track name
    Kanal,                 // one log channel
    Regler,                // the controller choice
    Meldungen_Einstellen,  // the caption of the message window in configuration mode
    Anzahl
};
std::string Zugangs_Text(const Globale_Daten& g, Zugangs_Wort w);

// The settings window's system page: folder field i (0 data, 1 log book, 2 import, 3 CSV, 4 backup), named
// by the folder word and the field's label; printer field i (0 zoom, 1 lines of the error list, 2 lines
// of the value lists).
std::string Ordnerfeld_Name(const Globale_Daten& g, int i);
std::string Druckfeld_Name(const Globale_Daten& g, int i);

// The furnace page's fields Text1(0..13): the four address bytes, the reported identity and limits, the
// type word, the protocol interval, the display name and the after-run temperature; and the program-file
// list.
inline constexpr int kOfenfelder = 14;
std::array<std::string, kOfenfelder> Ofenfeld_Namen(const Globale_Daten& g);
std::string Programmliste_Name(const Globale_Daten& g);

// Pen k (0..17) of a furnace page with the channel name it draws (empty when it has none), and colour
// pot k (0..23) of the palette.
std::string Stift_Name(const Globale_Daten& g, int k, std::string_view kanal);
std::string Topf_Name(const Globale_Daten& g, int k);

// The buttons of the information pages: 0 "<", 1 ">", 2 "Import"; each name holds its caption.
std::string Info_Knopf_Name(const Globale_Daten& g, int i);

}  // namespace fx
