#include "settings/karten_vorbereitung.h"

#include <algorithm>
#include <cmath>

#include "base/codecs.h"
#include "base/zahl_text.h"

namespace fx {

Karten_Grenze Karten_Grenzwert(std::string_view text, int min, int max) {
    // Clamp before the conversion so that any size of entry (99999, 1E300) gives the limit.
    const double zehntel = std::clamp(zahl::val(text) * 10.0, static_cast<double>(min), static_cast<double>(max));
    const auto wert = static_cast<std::int16_t>(
        std::clamp<std::int64_t>(zahl::runden_gerade(zehntel), static_cast<std::int64_t>(min), max));
    std::string anzeige = " " + std::to_string(wert / 10);
    if (wert % 10 != 0) anzeige += "." + std::to_string(wert % 10);
    return {wert, anzeige};
}

std::string Karten_Text(std::string_view text, std::size_t max) {
    std::string t;
    for (const char c : text) {
        const bool erlaubt = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                             c == ' ' || c == '-';
        if (erlaubt) t += c;
    }
    if (t.size() > max) t.resize(max);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

bool Serie_Format_OK(std::string_view serie) {
    return serie.size() >= 9 && serie[4] == '-' && serie[8] == '-';
}

std::uint16_t Optionswort(const Options_Boxen& boxen) {
    std::uint16_t w = 0x3030;
    for (int i = 0; i < 4; ++i) {
        const auto bit = static_cast<std::uint16_t>(1U << (8 + i));
        w = boxen[static_cast<std::size_t>(i)] ? static_cast<std::uint16_t>(w | bit)
                                               : static_cast<std::uint16_t>(w & ~bit);
    }
    if (boxen[5]) {
        w |= 0x0003;
    } else if (boxen[4]) {
        w |= 0x0001;
    } else {
        w = static_cast<std::uint16_t>(w & ~0x0003U);
    }
    return w;
}

Options_Boxen Options_Boxen_aus(std::uint16_t wort) {
    Options_Boxen b{};
    for (std::size_t i = 0; i < 4; ++i) b[i] = (wort & (1U << (8 + i))) != 0;
    b[5] = (wort & 0x0002) != 0;
    b[4] = !b[5] && (wort & 0x0001) != 0;
    return b;
}

std::string Freigabe_Text(std::uint16_t wort) { return MKI(static_cast<std::int16_t>(wort)); }

bool Karte_Schreibbar(std::string_view serie, std::string_view freigabe) {
    return !serie.empty() && freigabe != "  ";
}

std::string Eintrag_Marke(int eintrag) {
    const std::string n = std::to_string(eintrag);
    return (n.size() < 2 ? " " + n : zahl::rechts(n, 2)) + ":";
}

}  // namespace fx
