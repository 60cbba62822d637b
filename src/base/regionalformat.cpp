/*
 * Builds date texts in the regional field order and separator from zero-padded fields, and turns
 * such a text back into German order by splitting it at the separator.
 */
#include "base/regionalformat.h"

#include <array>

namespace fx {

namespace {

// The sign is dropped and the number padded to at least stellen digits, never cut: 7 with 2 gives
// 07, 12345 with 4 stays 12345.
std::string ziffern(int v, int stellen) {
    std::string t = std::to_string(v < 0 ? -v : v);
    if (t.size() < static_cast<std::size_t>(stellen)) t.insert(0, static_cast<std::size_t>(stellen) - t.size(), '0');
    return t;
}

}  // namespace

std::string Regional_Datum(const Regionalformat& r, const DateTime& t) {
    // A year up to 100 counts as two-digit: 24 becomes 2024.
    const int jahr = t.jahr <= 100 ? t.jahr + 2000 : t.jahr;
    const std::string tag = ziffern(t.tag, 2);
    const std::string monat = ziffern(t.monat, 2);
    const std::string j = ziffern(jahr, 4);
    const char s = r.datum;
    switch (r.folge) {
        case Regionalformat::Folge::MTJ: return monat + s + tag + s + j;
        case Regionalformat::Folge::JMT: return j + s + monat + s + tag;
        case Regionalformat::Folge::TMJ: break;
    }
    return tag + s + monat + s + j;
}

std::string Regional_Datum_Zeit(const Regionalformat& r, const DateTime& t) {
    return Regional_Datum(r, t) + ' ' + ziffern(t.stunde, 2) + ':' + ziffern(t.minute, 2) + ':' +
           ziffern(t.sekunde, 2);
}

std::optional<std::string> Regional_nach_Deutsch(const Regionalformat& r, std::string_view text) {
    const auto anfang = text.find_first_not_of(' ');
    if (anfang == std::string_view::npos) return std::nullopt;
    text.remove_prefix(anfang);
    const auto ende_datum = text.find(' ');
    const std::string_view datum = text.substr(0, ende_datum);
    // rest keeps its leading blank, so the time follows the rebuilt date after one blank.
    const std::string_view rest = ende_datum == std::string_view::npos ? std::string_view() : text.substr(ende_datum);

    std::array<std::string_view, 3> f;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto sep = datum.find(r.datum, pos);
        if ((i < 2) == (sep == std::string_view::npos)) return std::nullopt;
        f[i] = datum.substr(pos, i < 2 ? sep - pos : std::string_view::npos);
        pos = sep + 1;
    }
    std::string_view tag = f[0], monat = f[1], jahr = f[2];
    // Fields are reordered but not checked: with MTJ and '/', 03/15/2024 becomes 15.03.2024.
    if (r.folge == Regionalformat::Folge::MTJ) {
        tag = f[1];
        monat = f[0];
    } else if (r.folge == Regionalformat::Folge::JMT) {
        tag = f[2];
        jahr = f[0];
    }
    std::string out;
    out.append(tag).append(".").append(monat).append(".").append(jahr).append(rest);
    return out;
}

}  // namespace fx
