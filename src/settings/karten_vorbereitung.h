// What the controller card preparation window computes from its entries, free of widgets: the take-over
// of the typed identity (texts limited to the characters a card identity may hold, limits in tenths
// rounded a half to the even and brought into range), the option word and its check boxes, the serial
// number's form, when the card may be written, and the editing of one message-text row.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fx {

// A limit as the window takes it over: the value in tenths and the text its box then shows.
struct Karten_Grenze {
    std::int16_t wert = 0;
    std::string anzeige;
};

// The number at the start of text (point as decimal separator) times 10, rounded a half to the even and
// limited to min..max whatever its size; the box shows the value / 10 with a leading blank (" 123.2").
Karten_Grenze Karten_Grenzwert(std::string_view text, int min, int max);

inline constexpr int kMaxTempMin = 3000, kMaxTempMax = 30000;
inline constexpr int kTuerMin = 500, kTuerMax = 5000;
inline constexpr int kSteigungMin = 1000, kSteigungMax = 32000;

// A typed type designation or serial number: characters other than digits, letters, blank and "-" are
// dropped (they could never reach the controller or a file name), then cut to max and trailing blanks
// removed.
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

}  // namespace fx
