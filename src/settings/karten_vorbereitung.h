// What the controller card preparation window computes from its entries, free of widgets: the take-over
// of the typed identity (the type as typed but for control characters, the serial number limited to the
// characters an identity may hold, limits in tenths rounded a half to the even and brought into range), the option word and its check boxes, the serial
// number's form, when the card may be written, the editing of one message-text row, and the names that
// assistive technology reads for the window's controls in the current language.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/globale_daten.h"

namespace fx {

// A limit as the window takes it over: the value in tenths and the text its box then shows.
struct Karten_Grenze {
    std::int16_t wert = 0;
    std::string anzeige;
};

// The width of the three limit boxes (characters the box holds).
inline constexpr std::size_t kGrenzeBreite = 5;

// The number at the start of text, read as the program number box reads it (zahl::val_zahl: a point as the
// decimal separator, an exponent, &H and &O), times 10, rounded a half to the even and limited to
// min..max whatever its size; the box then shows it as Grenze_Anzeige does for its width.
Karten_Grenze Karten_Grenzwert(std::string_view text, int min, int max, std::size_t breite);

// What a limit box of the given width shows for a value in tenths: the value / 10 with a leading blank
// (" 123.2"); without the blank when only that fits ("123.2"); with the tenths rounded away (a half to the
// even) when even that is too wide (" 1234" for 12345). Never a cut text, which would read back as
// another value. Five characters typed give at most four digits, so every value a five-character box
// can be given is shown exactly and reads back as itself.
std::string Grenze_Anzeige(std::int16_t zehntel, std::size_t breite);

inline constexpr int kMaxTempMin = 3000, kMaxTempMax = 30000;
inline constexpr int kTuerMin = 500, kTuerMax = 5000;
inline constexpr int kSteigungMin = 1000, kSteigungMax = 32000;

// A typed type designation: control characters (below blank) removed, cut to 16 characters, trailing
// blanks removed. Every other character stays ("HT 16/17", "\xD6" "fen"): the type is only written into
// the card file and the copy log, never into a path.
std::string Karten_Typ_Text(std::string_view text);

// A typed serial number: characters other than digits, letters, blank and "-" are dropped (the serial is
// the controller's identity, which names files such as CX_SP_<serial>.INI), then cut to max and trailing
// blanks removed.
std::string Karten_Text(std::string_view text, std::size_t max);

// True when characters 5 and 9 of the serial number are "-" (form JJMM-NNN-TTT).
bool Serie_Format_OK(std::string_view serie);
inline constexpr std::string_view kSerieFormatMeldung =
    "Die Serien-Nr. hat nicht das\r\nFormat: >>>JJMM-NNN-TTT<<<";

// The option check boxes in their order: Befehl Manuell, Befehl Loop, Steuerspuren, Soll-Vorgabe,
// P1 4 Programme, P1 6 Programme.
using Options_Boxen = std::array<bool, 6>;
// The option word built from the boxes, starting from hex 3030: boxes 0..3 bits 8..11; box 5 bits 0 and
// 1, else box 4 bit 0.
std::uint16_t Optionswort(const Options_Boxen& boxen);
// The boxes as the word sets them again ("P1 6 Programme" wins over "P1 4 Programme").
Options_Boxen Options_Boxen_aus(std::uint16_t wort);
// The word as the two characters of Karten_Freigabe, low byte first.
std::string Freigabe_Text(std::uint16_t wort);

// "Daten uebertragen" may be pressed: a serial number was entered and the option word is not two blanks.
bool Karte_Schreibbar(std::string_view serie, std::string_view freigabe);

// The label of the row being edited: the item number's last two digits (a blank before a single digit)
// and ":".
std::string Eintrag_Marke(int eintrag);

// The names assistive technology reads for the window's controls, in the current language. A control
// whose caption the window shows as given (the buttons and the option boxes) is named by that caption,
// in a language other than German followed by what it does in that language; the entry boxes by the UI
// texts of their labels; the lists, the drive box and the message-text box by the window's own words.
struct Karten_Namen {
    std::string quelle;                 // source folder list
    std::string laufwerk;               // card drive box
    std::string ziel;                   // card target folder list
    std::array<std::string, 6> feld;    // type, serial number, option word, three limits
    std::array<std::string, 6> option;  // the option boxes
    std::array<std::string, 8> knopf;   // the buttons, in the order of their captions below
    std::string liste;                  // message-text list
    std::string eintrag;                // message-text box, with the item being edited (0: none)
};
// The captions as the window shows them, whatever the language.
extern const std::array<const char*, 6> kKartenFeld;
extern const std::array<const char*, 6> kKartenOption;
// Buttons 0..6; button 7 reads the message count in force (Meldungen_Knopf).
extern const std::array<const char*, 7> kKartenKnopf;
std::string Meldungen_Knopf(bool meld_48);
Karten_Namen Karten_Zugangsnamen(const Text_Tabellen& t, bool meld_48, int eintrag);

}  // namespace fx
