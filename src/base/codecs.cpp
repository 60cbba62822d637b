#include "base/codecs.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/ports.h"

namespace fx {

namespace {

std::uint8_t byte_at(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

std::int16_t word_le(std::uint8_t lo, std::uint8_t hi) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

std::int32_t long_le(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    const std::uint32_t u = static_cast<std::uint32_t>(b0) | (static_cast<std::uint32_t>(b1) << 8) |
                            (static_cast<std::uint32_t>(b2) << 16) | (static_cast<std::uint32_t>(b3) << 24);
    return static_cast<std::int32_t>(u);
}

void report(Dialoge* melden, std::string_view text) {
    if (melden != nullptr) melden->meldung(std::string(text));
}

std::string_view as_chars(std::span<const std::uint8_t> s) {
    return {reinterpret_cast<const char*>(s.data()), s.size()};
}

// Last position (1-based) of a character above blank; 0 when there is none.
std::size_t last_above_blank(std::string_view t) {
    for (std::size_t i = t.size(); i > 0; --i) {
        if (static_cast<unsigned char>(t[i - 1]) > 32) return i;
    }
    return 0;
}

}  // namespace

std::string MKI(std::int16_t w) {
    const auto u = static_cast<std::uint16_t>(w);
    return {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}

std::string MKL(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF), static_cast<char>((u >> 16) & 0xFF),
            static_cast<char>(u >> 24)};
}

std::string MKI_Tausch(std::int16_t w) {
    const auto u = static_cast<std::uint16_t>(w);
    return {static_cast<char>(u >> 8), static_cast<char>(u & 0xFF)};
}

std::int16_t CVI(std::string_view s, Dialoge* melden) {
    if (s.size() != 2) {
        report(melden, kCVI_Fehler);
        return 0;
    }
    return word_le(byte_at(s, 0), byte_at(s, 1));
}

std::int16_t CVI(std::span<const std::uint8_t> s, Dialoge* melden) { return CVI(as_chars(s), melden); }

std::int16_t CVI(const std::array<char, 2>& s) {
    return word_le(static_cast<std::uint8_t>(s[0]), static_cast<std::uint8_t>(s[1]));
}

std::int32_t CVL(std::string_view s, Dialoge* melden) {
    if (s.size() != 4) {
        report(melden, kCVL_Fehler);
        return 0;
    }
    return long_le(byte_at(s, 0), byte_at(s, 1), byte_at(s, 2), byte_at(s, 3));
}

std::int32_t CVL(std::span<const std::uint8_t> s, Dialoge* melden) { return CVL(as_chars(s), melden); }

std::int32_t CVL(const std::array<char, 4>& s) {
    return long_le(static_cast<std::uint8_t>(s[0]), static_cast<std::uint8_t>(s[1]), static_cast<std::uint8_t>(s[2]),
                   static_cast<std::uint8_t>(s[3]));
}

std::int16_t CVI_Tausch(std::string& s) {
    if (s.size() != 2) return 0;
    std::swap(s[0], s[1]);
    return CVI(std::string_view(s));
}

std::int16_t CVI_Tausch(FixText<2>& s) {
    std::swap(s[0], s[1]);
    return CVI(s.view());
}

std::int16_t CVI_Tausch_Wert(std::string_view s) {
    if (s.size() != 2) return 0;
    return word_le(byte_at(s, 1), byte_at(s, 0));
}

std::string Faktor_Format(std::int16_t teiler) {
    switch (teiler) {
        case 10:
            return "#0.0";
        case 100:
            return "#0.00";
        case 1000:
            return "#0.000";
        default:
            return "#0";
    }
}


std::string Zahl_Formatieren(double wert, std::string_view muster, char dezimal_trenner) {
    int stellen = 0;
    if (const auto punkt = muster.find('.'); punkt != std::string_view::npos) {
        for (std::size_t i = punkt + 1; i < muster.size() && (muster[i] == '0' || muster[i] == '#'); ++i) ++stellen;
    }
    if (!std::isfinite(wert)) wert = 0.0;
    // Round on the value's 15 significant digits, as a decimal reader of the number would, so that
    // 1.005 with two decimals gives 1.01 and not 1.00 from its binary neighbour 1.00499999...
    double skaliert = wert * std::pow(10.0, stellen);
    // A controller's word over its divisor is a decimal of at most three places more than the pattern
    // shows. Such a value, to within far less than the 15 digits' last place, is rounded by its digits at
    // once, to the same text: the overview and the trend write dozens of them on every poll.
    if (stellen <= 8 && std::fabs(skaliert) < 1e6) {
        const double tausendstel = skaliert * 1000.0;
        const double m = std::nearbyint(tausendstel);
        if (std::fabs(tausendstel - m) < 1e-7) {
            const auto mm = static_cast<long long>(m);
            const long long betrag = ((mm < 0 ? -mm : mm) + 500) / 1000;  // halves away from zero
            std::string ziffern = std::to_string(betrag);
            const auto s = static_cast<std::size_t>(stellen);
            if (ziffern.size() <= s) ziffern.insert(0, s + 1 - ziffern.size(), '0');
            if (s > 0) ziffern.insert(ziffern.size() - s, 1, dezimal_trenner);
            return mm < 0 && betrag != 0 ? "-" + ziffern : ziffern;
        }
    }
    char puffer[400];  // room for the widest double in fixed notation
    std::snprintf(puffer, sizeof puffer, "%.15g", skaliert);
    skaliert = std::round(std::strtod(puffer, nullptr));  // halves away from zero
    if (skaliert == 0.0) skaliert = 0.0;                  // no "-0"
    std::snprintf(puffer, sizeof puffer, "%.*f", stellen, skaliert / std::pow(10.0, stellen));
    std::string text = puffer;
    if (const auto punkt = text.find('.'); punkt != std::string::npos) text[punkt] = dezimal_trenner;
    return text;
}

std::string Text_Bereinigen(std::span<char> t) {
    // Closing up behind each control character keeps the field length, as a fixed-length field needs.
    std::size_t ziel = 0;
    for (const char c : t) {
        if (static_cast<unsigned char>(c) >= 32) t[ziel++] = c;
    }
    for (std::size_t i = ziel; i < t.size(); ++i) t[i] = ' ';
    const std::string_view ganz(t.data(), t.size());
    return std::string(ganz.substr(0, last_above_blank(ganz)));
}

std::string Text_Bereinigt(std::string_view t) {
    std::string kopie(t);
    return Text_Bereinigen(kopie);
}

std::string Text_Rechtsbuendig(std::string_view t, int breite) {
    if (breite <= 0) return {};
    const auto n = static_cast<std::size_t>(breite);
    const std::string_view u = t.substr(0, last_above_blank(t));
    if (u.size() >= n) return std::string(u.substr(u.size() - n));
    return std::string(n - u.size(), ' ') + std::string(u);
}

std::string Text_Bytetausch(std::string_view t) {
    auto sichtbar = [](char c) { return static_cast<unsigned char>(c) < 32 ? ' ' : c; };
    std::string ergebnis(t);
    std::size_t i = 0;
    for (; i + 1 < t.size(); i += 2) {
        ergebnis[i] = sichtbar(t[i + 1]);
        ergebnis[i + 1] = sichtbar(t[i]);
    }
    if (i < t.size()) ergebnis[i] = sichtbar(t[i]);
    return ergebnis;
}

}  // namespace fx
