#include "base/zahl_text.h"

#include <cmath>
#include <cstdlib>

namespace fx::zahl {

std::int64_t runden_gerade(double v) {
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
    unsigned __int128 betrag = negativ ? static_cast<unsigned __int128>(-(num + 1)) + 1 : num;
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
    bool null = ziffern.find_first_not_of('0') == std::string::npos;
    if (negativ && !null) out += '-';
    out += ganz;
    if (dezimalen > 0) {
        out += dezimal;
        out += bruch;
    }
    return out;
}

std::string str(std::int64_t v) { return (v >= 0 ? " " : "") + std::to_string(v); }

std::string rechts(std::string_view t, std::size_t n) { return std::string(t.size() > n ? t.substr(t.size() - n) : t); }

std::string links(std::string_view t, std::size_t n) { return std::string(t.substr(0, n)); }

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

}  // namespace fx::zahl
