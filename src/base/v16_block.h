// The value block that the multi-channel curve view shows: up to 18 channels of 361 points against one time
// axis, with caption, header lines, unit, divisor and the CSV file of its export. A caller fills one block
// and hands it to the view when it shows it; the view keeps its own copy, so whatever the caller does with
// its data afterwards (paging, reloading) leaves an open view unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace fx {

inline constexpr int kV16KanaeleMax = 18;     // channels
inline constexpr int kV16PunkteAnzahl = 361;  // points 0..360
inline constexpr int kV16Segmente = 360;      // segment p joins point p and p + 1

struct V16_Block {
    std::string Titel;                // window caption
    std::array<std::string, 5> Kopf;  // the five header lines
    int Kanaele = 0;                  // channels 0..Kanaele-1 are drawn, named, read out and exported
    // Value of channel c at point p in 1/Teiler display units; 0 marks a point without data.
    std::array<std::array<std::int32_t, kV16PunkteAnzahl>, kV16KanaeleMax> Werte{};
    // Time text of point p, "YYMMDD HH:MM:SS" in its first 15 characters; "" = no data (not exported).
    std::array<std::string, kV16PunkteAnzahl> Zeit;
    // Date and time of point 0 ("dd.mm.yyyy hh:mm:ss"; a 10-character text is a date at midnight).
    std::string Start;
    std::int32_t Intervall = 0;     // points apart, in Zeiteinheit
    char Zeiteinheit = 's';         // 's' seconds, 'n' minutes, 'h' hours, 'd' days
    std::int16_t Teiler = 1;        // 1, 10, 100 or 1000; also chooses the number of decimals
    std::string Einheit = "     ";  // appended to every shown value (" A" or blanks), five characters
    std::int16_t Farbsatz = 0;      // row of the pen colour table; 0 and below = the default row
    std::string Strom_CSV;          // full path of the export's CSV file
    // When not empty the CSV file name could not be formed safely; the export is refused with this text.
    std::string Strom_CSV_Fehler;
};

}  // namespace fx
