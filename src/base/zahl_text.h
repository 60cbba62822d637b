// Number and text formatting used by the curve window's decoders, its summary and its exports: picture
// patterns such as "####0" or "#0.000", the signed number text with its leading blank, fixed-width
// alignment and the rounding rules of stored values. Texts are CP-1252 byte strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fx::zahl {

// Rounds to the nearest whole number, a half to the even one (the rule for stored values).
std::int64_t runden_gerade(double v);

// Formats num / 10^exp10 by a picture pattern made of '#', '0' and at most one '.': the digits
// before '.' that are '0' are always shown, the count after '.' is the number of decimals. Rounds
// half away from zero, as a display format does. dezimal is the decimal separator.
std::string format(std::int64_t num, int exp10, std::string_view muster, char dezimal = '.');
inline std::string format(std::int64_t v, std::string_view muster, char dezimal = '.') {
    return format(v, 0, muster, dezimal);
}

// The decimal text of v with a leading blank when v >= 0 and "-" when negative.
std::string str(std::int64_t v);

// The last n characters of t (all of t when shorter); the first n characters.
std::string rechts(std::string_view t, std::size_t n);
std::string links(std::string_view t, std::size_t n);

// t padded with blanks or cut to exactly n characters.
std::string fest(std::string_view t, std::size_t n);

// Upper-case hexadecimal of a 16-bit word in two's complement, four digits ("000A", "FFFF").
std::string hex4(std::int16_t w);

// Two digits of x (0..99; larger values keep their last two digits), with a leading zero.
std::string zwei(int x);

// The number at the start of t, leading blanks skipped (a sign and digits; a decimal part is read
// with '.' and rounded as the caller does). Returns 0 when t does not start with a number.
double val(std::string_view t);

// The leading number of a text as a line-input number parse reads it: blanks anywhere are skipped; an
// optional sign, digits with an optional decimal point and an optional exponent (E or D); or &H hex / &O
// octal. The first other character ends it; no number gives 0.
double val_zahl(std::string_view text);

}  // namespace fx::zahl
