// The log record viewer's lines: one 70-character line per 22-byte record of a batch file, read as stored
// (date, time, code and seven 16-bit values, the last two in hexadecimal), without decoding headers or
// texts. The whole file is read at once.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fx {

inline constexpr std::size_t kLogSatzLaenge = 22;

// The line of one record; missing bytes of a short record read as 0. trenner is the date separator.
std::string Logsatz_Zeile(std::span<const std::uint8_t> satz, char trenner);

struct Logdaten {
    bool vorhanden = false;
    std::vector<std::string> zeilen;
};

// Every record of the file, first to last. The record count is the file length divided by 22, rounded to
// the nearest whole number (a half to the even one), so a last record of 12 or more bytes is listed with
// its missing bytes as 0. A missing file gives vorhanden = false and the one line that says so.
Logdaten Logdaten_Lesen(const std::string& datei, char trenner);

}  // namespace fx
