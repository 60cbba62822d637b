#include "base/utf8_cp1252.h"

#include <array>
#include <cstdint>

namespace fx {

namespace {

// Code points of the bytes 0x80..0x9F; the rest of CP-1252 equals Latin-1. The five bytes that CP-1252
// leaves undefined stand for the C1 code point of the same value.
constexpr std::array<char32_t, 32> kHoch = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char als_cp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHoch.size(); ++i) {
        if (kHoch[i] == cp) return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

std::string utf8_zu_cp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        if (b0 < 0x80) {
            out.push_back(static_cast<char>(b0));
            ++i;
            continue;
        }
        // Length of the sequence and the smallest code point it may carry (anything below is overlong).
        std::size_t laenge = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if ((b0 & 0xE0) == 0xC0) {
            laenge = 2;
            cp = b0 & 0x1F;
            minimum = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            laenge = 3;
            cp = b0 & 0x0F;
            minimum = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            laenge = 4;
            cp = b0 & 0x07;
            minimum = 0x10000;
        }
        std::size_t k = 1;
        if (laenge != 0) {
            for (; k < laenge && i + k < utf8.size(); ++k) {
                const auto b = static_cast<unsigned char>(utf8[i + k]);
                if ((b & 0xC0) != 0x80) break;
                cp = (cp << 6) | (b & 0x3F);
            }
        }
        if (laenge == 0 || k < laenge) {
            // A malformed sequence stands for one character: skip the lead byte and the continuation
            // bytes that belong to it, so the next character is read intact.
            out.push_back('?');
            i += laenge == 0 ? 1 : k;
            continue;
        }
        const bool gueltig = cp >= minimum && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        out.push_back(gueltig ? als_cp1252(cp) : '?');
        i += laenge;
    }
    return out;
}

}  // namespace fx
