// The lines of the temperature protocol file "Temp-X<n>.TXT": tab-separated CP-1252 text, every line ending
// with CR LF. A file starts with a header and then gets one data line per due interval:
//
//   <yyMMdd>_<hhmm>_X<n>.TXT          title: batch start (or the present time without one), furnace number
//   <date and time of the header>     in the system's regional form
//   <furnace name>
//   <furnace serial number>
//   (empty)
//   <batch start as TTMMJJHHMM>       day, month, year in that order, the regional date separator
//   Charge <batch number>
//   (empty)
//   20 step lines: "<nn><code> \t<v1>\t<v2>\t<v3>", or "<nn>" alone from the first step without a valid code
//   (empty)
//   Timestamp \tSP[°C]\tPV[°C]\tSP-PV[K]
//   data lines: "<yyMMddhhmm>\t<set point>\t<actual value>\t<difference>", each number right-aligned in six
//   characters
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/datetime.h"

namespace fx {

inline constexpr const char* kTXT_Zeilenende = "\r\n";

// A number text right-aligned in six characters. A longer text is kept whole (the field widens), so a
// temperature of -1000.0 degC or below keeps its sign.
std::string Wert6(const std::string& zahl);

// The title line's text (without line end) for furnace index f.
std::string TXT_Titel(const DateTime& zeit, int f);

// One data line with its line end; the numbers are already formatted.
std::string TXT_Datenzeile(const DateTime& zeit, const std::string& soll, const std::string& ist,
                           const std::string& differenz);

// The 20 step lines of the running program, each with its line end, from the furnace's image words
// (w must hold at least words 0..179: codes in 100..119, values in 120..179).
std::string TXT_Programmzeilen(std::span<const std::int16_t> w);

// The column heading above the data lines, with its line end.
std::string TXT_Spaltenkopf();

}  // namespace fx
