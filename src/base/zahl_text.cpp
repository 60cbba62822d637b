/*
 * Number parsing and picture formatting for the curve code. format reads a pattern only for how
 * many integer digits it forces and how many decimals it has. It scales in 128-bit arithmetic and
 * rounds half away from zero, while runden_gerade rounds ties to even. val is a plain
 * leading-number reader. val_zahl strips every blank, reads &H/&O literals through
 * ganzzahl_literal and leaves decimal conversion to std::from_chars. The other helpers cut, pad or
 * render short texts.
 */
#include "base/zahl_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace fx::zahl {

std::int64_t runden_gerade(double v) {
    // NaN and infinities give 0. Beyond ±9e18 the result clamps to the int64 limits, so the cast
    // below stays in range.
    if (!std::isfinite(v)) return 0;
    double r = std::nearbyint(v);  // default rounding mode: to nearest, ties to even
    if (r > 9.0e18) return INT64_MAX;
    if (r < -9.0e18) return INT64_MIN;
    return static_cast<std::int64_t>(r);
}

std::string format(std::int64_t num, int exp10, std::string_view muster, char dezimal) {
    int min_ganz = 0;
    int dezimalen = 0;
    bool nach_punkt = false;
    // Before '.', only '0' counts, as a forced digit, and every other character is ignored. After
    // '.', every character counts as one decimal, whatever it is.
    for (char c : muster) {
        if (c == '.') {
            nach_punkt = true;
        } else if (nach_punkt) {
            ++dezimalen;
        } else if (c == '0') {
            ++min_ganz;
        }
    }
    // Bring num / 10^exp10 to an integer count of 10^-dezimalen units, half away from zero.
    bool negativ = num < 0;
    // The magnitude is formed without negating num itself, so INT64_MIN gives 2^63 and does not
    // overflow.
    unsigned __int128 betrag = negativ ? static_cast<unsigned __int128>(-(num + 1)) + 1 : num;
    // Example: num 253, exp10 1, "###0.0" gives a shift of 0, so "25.3". Example: num 1235, exp10
    // 1, "####0" gives a shift of -1, remainder 5 of 10, so 124. Rounding works on the magnitude,
    // so -1235 gives -124.
    int verschiebung = dezimalen - exp10;
    if (verschiebung >= 0) {
        for (int i = 0; i < verschiebung; ++i) betrag *= 10;
    } else {
        unsigned __int128 teiler = 1;
        for (int i = 0; i < -verschiebung; ++i) teiler *= 10;
        unsigned __int128 rest = betrag % teiler;
        betrag /= teiler;
        if (rest * 2 >= teiler) ++betrag;
    }
    std::string ziffern;
    if (betrag == 0) ziffern = "0";
    while (betrag > 0) {
        ziffern.insert(ziffern.begin(), static_cast<char>('0' + static_cast<int>(betrag % 10)));
        betrag /= 10;
    }
    while (static_cast<int>(ziffern.size()) < dezimalen + 1) ziffern.insert(ziffern.begin(), '0');
    std::string ganz = ziffern.substr(0, ziffern.size() - dezimalen);
    std::string bruch = ziffern.substr(ziffern.size() - dezimalen);
    // An integer part of zero is shown only when the pattern asks for a digit there.
    if (ganz == "0" && min_ganz == 0) ganz.clear();
    while (static_cast<int>(ganz.size()) < min_ganz) ganz.insert(ganz.begin(), '0');
    std::string out;
    // A result that is all zeros gets no minus. Trace: -4 with exp10 2 and "0.0" has remainder 4
    // of 10, which rounds down to 0, so it prints "0.0".
    bool null = ziffern.find_first_not_of('0') == std::string::npos;
    if (negativ && !null) out += '-';
    out += ganz;
    if (dezimalen > 0) {
        out += dezimal;
        out += bruch;
    }
    return out;
}

// Example: 5 gives " 5" and -5 gives "-5".
std::string str(std::int64_t v) { return (v >= 0 ? " " : "") + std::to_string(v); }

std::string rechts(std::string_view t, std::size_t n) { return std::string(t.size() > n ? t.substr(t.size() - n) : t); }

std::string links(std::string_view t, std::size_t n) { return std::string(t.substr(0, n)); }

// A longer t is cut at the right, a shorter one padded with blanks at the right.
std::string fest(std::string_view t, std::size_t n) {
    std::string out(t.substr(0, n));
    out.resize(n, ' ');
    return out;
}

std::string hex4(std::int16_t w) {
    static const char* z = "0123456789ABCDEF";
    auto u = static_cast<std::uint16_t>(w);
    std::string out(4, '0');
    for (int i = 3; i >= 0; --i) {
        out[i] = z[u & 15];
        u >>= 4;
    }
    return out;
}

std::string zwei(int x) {
    // The sign is dropped and only the last two digits stay: -7 gives "07", 123 gives "23".
    x = std::abs(x) % 100;
    return std::string{static_cast<char>('0' + x / 10), static_cast<char>('0' + x % 10)};
}

double val(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    bool neg = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        neg = t[i] == '-';
        ++i;
    }
    double v = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') v = v * 10 + (t[i++] - '0');
    if (i < t.size() && t[i] == '.') {
        ++i;
        double f = 0.1;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            v += (t[i++] - '0') * f;
            f /= 10;
        }
    }
    return neg ? -v : v;
}

namespace {

bool ziffer(char c) { return c >= '0' && c <= '9'; }

int hex_wert(char c) {
    if (ziffer(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A hex or octal literal: up to four digits is a 16-bit value, up to eight a 32-bit value, as the
// line-input parse types them (&HFFFF is -1).
double ganzzahl_literal(std::string_view s, int basis) {
    std::uint64_t v = 0;
    std::size_t n = 0;
    for (char c : s) {
        const int d = basis == 16 ? hex_wert(c) : ((c >= '0' && c <= '7') ? c - '0' : -1);
        if (d < 0) break;
        // Once v reaches 2^40 further digits are still counted but no longer added, so a long
        // literal stays large instead of wrapping.
        if (v < (std::uint64_t{1} << 40)) v = v * static_cast<unsigned>(basis) + static_cast<unsigned>(d);
        ++n;
    }
    // Example: &HFFFF has four digits and 0xFFFF, read as int16 -1. &H0FFFF has five digits, so it
    // is the int32 65535. For octal up to six digits fit the 16-bit range.
    if (v <= 0xFFFF && n <= (basis == 16 ? 4u : 6u)) return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
    if (v <= 0xFFFFFFFFu) return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return static_cast<double>(v);
}

}  // namespace

double val_zahl(std::string_view text) {
    std::string s;
    for (char c : text) {
        // Blanks and line breaks anywhere are removed first, so "1 2" reads as 12.
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;
    }
    if (s.size() >= 2 && s[0] == '&') {
        const char art = static_cast<char>(s[1] | 0x20);
        if (art == 'h') return ganzzahl_literal(std::string_view(s).substr(2), 16);
        if (art == 'o') return ganzzahl_literal(std::string_view(s).substr(2), 8);
        // An '&' followed by any other character reads octal from that character on.
        return ganzzahl_literal(std::string_view(s).substr(1), 8);
    }
    std::string zahl;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) zahl += s[i++];
    bool ziffern = false;
    while (i < s.size() && ziffer(s[i])) {
        zahl += s[i++];
        ziffern = true;
    }
    if (i < s.size() && s[i] == '.') {
        zahl += s[i++];
        while (i < s.size() && ziffer(s[i])) {
            zahl += s[i++];
            ziffern = true;
        }
    }
    if (!ziffern) return 0;
    // D is taken as E. An exponent marker without digits is left out, so "5E" reads as 5.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::string exp = "e";
        std::size_t k = i + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) exp += s[k++];
        bool exp_ziffern = false;
        while (k < s.size() && ziffer(s[k])) {
            exp += s[k++];
            exp_ziffern = true;
        }
        if (exp_ziffern) zahl += exp;
    }
    const char* anfang = zahl.data();
    if (*anfang == '+') ++anfang;  // from_chars takes no plus sign
    double v = 0;
    const auto [ende, fehler] = std::from_chars(anfang, zahl.data() + zahl.size(), v);
    (void)ende;
    if (fehler == std::errc::result_out_of_range) {
        // Too large or too small for a double: the sign decides which limit.
        const bool negativ = zahl[0] == '-';
        // An out-of-range result with a negative exponent is an underflow and gives 0. Otherwise
        // the mantissa's sign picks ±1e308.
        const bool klein = zahl.find("e-") != std::string::npos;
        if (klein) return 0;
        return negativ ? -1e308 : 1e308;
    }
    return v;
}

}  // namespace fx::zahl
