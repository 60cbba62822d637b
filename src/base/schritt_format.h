// Decodes the 28-character coded program step that a batch records with each sample group into its
// fields and builds the display line of the step. Every call decodes its fields afresh: a part of the code
// that does not convert reads as 0, never as the value of an earlier step. The line has 54 characters
// with its fields at fixed columns; a number too long for its field widens that field and moves the rest
// of the line to the right, so that no digit is lost.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fx {

struct SchrittFelder {
    std::uint8_t Schritt_Nr = 0;
    std::uint8_t Schritt_Typ = 0;
    std::int16_t Schritt_Soll = 0;      // 0.1 degC
    std::int16_t Schritt_Gradient = 0;  // 0.1 K/h, 0.1 h or cycle count, by type
    std::uint8_t Schritt_MaxOut = 0;    // output % or cycle target step
    std::uint8_t Schritt_Gas = 0;
    std::int16_t Schritt_Wert4 = 0;
    std::int16_t Schritt_Energie = 0;  // kWh
};

struct SchrittEinstellung {
    std::string Gas_Einheit = "m\xB3/h";  // four characters
    bool Gas_Liter = false;               // gas value in tenths
    char Dezimal = '.';                   // decimal separator of the number settings
    // Command names by step type 0..6 (nine characters each; type 6 has none).
    std::array<std::string, 7> Befehl_Text{"Ende", "Rampe", "Haltezeit", "Manuell", "Sprung", "Zyklus", ""};
};

// Decodes code (28 characters; shorter is padded with blanks) into felder and returns the display line
// (54 characters, longer when a number widened its field).
std::string Schritt_Formatieren(std::string_view code, SchrittFelder& felder, const SchrittEinstellung& e);

}  // namespace fx
