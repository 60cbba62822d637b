// Byte strings, number formats and text routines that sit under every file and wire format: 16- and
// 32-bit integers to and from short byte strings (little-endian for record files and controller texts,
// big-endian for telegram frames and controller log files), the number pattern of a channel divisor,
// and the tidying of fixed-length texts. A byte string is a std::string with one byte per character.
//
// The decoders never end the program: the checked forms return 0 for a byte string of the wrong length
// (and report it when given a message sink); the fixed-size forms cannot be called with a wrong length.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/fixed_text.h"

namespace fx {

class Dialoge;

// Texts of the wrong-length reports; fixed English, independent of the UI language.
inline constexpr std::string_view kCVI_Fehler = "CVI: Illegal Function Call";
inline constexpr std::string_view kCVL_Fehler = "CVL: Illegal Function Call";

// 2 bytes, low byte first (two's complement: -1 gives FF FF, -32768 gives 00 80).
std::string MKI(std::int16_t w);
// 4 bytes, lowest byte first.
std::string MKL(std::int32_t v);
// 2 bytes, high byte first.
std::string MKI_Tausch(std::int16_t w);

// First character = low byte. A length other than 2 yields 0 and, when a sink is given, the plain
// message "CVI: Illegal Function Call"; the caller goes on.
std::int16_t CVI(std::string_view s, Dialoge* melden = nullptr);
std::int16_t CVI(std::span<const std::uint8_t> s, Dialoge* melden = nullptr);
std::int16_t CVI(const std::array<char, 2>& s);
// First character = lowest byte. A length other than 4 yields 0 and, when a sink is given, the plain
// message "CVL: Illegal Function Call".
std::int32_t CVL(std::string_view s, Dialoge* melden = nullptr);
std::int32_t CVL(std::span<const std::uint8_t> s, Dialoge* melden = nullptr);
std::int32_t CVL(const std::array<char, 4>& s);

// Big-endian word: when s has 2 characters, s is rewritten with them swapped (afterwards it is in
// low-byte-first order) and the result is CVI of it. Another length leaves s unchanged and yields 0.
std::int16_t CVI_Tausch(std::string& s);
std::int16_t CVI_Tausch(FixText<2>& s);
// The same value without touching the argument.
std::int16_t CVI_Tausch_Wert(std::string_view s);

// Number pattern for a channel divisor: 10 "#0.0", 100 "#0.00", 1000 "#0.000", anything else "#0".
std::string Faktor_Format(std::int16_t teiler);
// The name the overview trend and the curve window use for the same pattern.
inline std::string FormatTEXT(std::int16_t teiler) { return Faktor_Format(teiler); }
// A number written with one of those patterns: at least one integer digit and exactly as many decimals
// as the pattern has digits after its ".", rounded half away from zero; the decimal separator is the
// system's (German by default). A value that rounds to zero is written without a sign.
std::string Zahl_Formatieren(double wert, std::string_view muster, char dezimal_trenner = ',');

// Removes every control character (byte below 32) from t in place: the characters behind it close up
// and the end is padded with blanks, so t keeps its length. Returns t up to its last character above
// blank (empty when there is none); leading blanks stay.
std::string Text_Bereinigen(std::span<char> t);
inline std::string Text_Bereinigen(std::string& t) { return Text_Bereinigen(std::span<char>(t)); }
template <std::size_t N>
std::string Text_Bereinigen(FixText<N>& t) {
    return Text_Bereinigen(std::span<char>(t.feld()));
}
// The cleaned result of a text that must stay as it is.
std::string Text_Bereinigt(std::string_view t);

// t cut after its last character above blank, right-aligned in a field of exactly `breite`
// characters; a longer text keeps its last `breite` characters. A width of 0 or less gives "".
std::string Text_Rechtsbuendig(std::string_view t, int breite);

// Swaps the characters of each pair (controller word order <-> reading order); a control character is
// written as a blank. A last unpaired character stays in place (blank if it is a control character).
std::string Text_Bytetausch(std::string_view t);

}  // namespace fx
