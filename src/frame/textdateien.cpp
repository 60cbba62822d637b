#include "frame/textdateien.h"

#include <cstddef>

#include "frame/texte.h"

namespace fx {

namespace {

// Splits text into lines ended by CR LF, LF or a lone CR; a last line without an end counts too.
std::vector<std::string_view> zeilen(std::string_view inhalt) {
    std::vector<std::string_view> out;
    std::size_t anfang = 0;
    std::size_t i = 0;
    while (i < inhalt.size()) {
        const char c = inhalt[i];
        if (c == '\r' || c == '\n') {
            out.push_back(inhalt.substr(anfang, i - anfang));
            if (c == '\r' && i + 1 < inhalt.size() && inhalt[i + 1] == '\n') ++i;
            anfang = i + 1;
        }
        ++i;
    }
    if (anfang < inhalt.size()) out.push_back(inhalt.substr(anfang));
    return out;
}

bool ist_ziffer(char c) { return c >= '0' && c <= '9'; }

// The value behind key up to the end of its line, when the key occurs in the section and the value
// has at least two characters.
std::optional<std::string> wert(std::string_view abschnitt, std::string_view schluessel) {
    const std::size_t pos = abschnitt.find(schluessel);
    if (pos == std::string_view::npos) return std::nullopt;
    const std::size_t anfang = pos + schluessel.size();
    std::size_t ende = abschnitt.find("\r\n", anfang);
    if (ende == std::string_view::npos) ende = abschnitt.size();
    std::string_view w = abschnitt.substr(anfang, ende - anfang);
    if (w.size() < 2) return std::nullopt;
    return std::string(w);
}

}  // namespace

std::optional<Textersatz> Textersatz_Zeile(std::string_view zeile) {
    // Fixed positions: LL _ NNN ; F ; text. The "_" and both ";" must be the first of their kind,
    // so a line with a separator earlier than its place does not have the form.
    if (zeile.size() < 9) return std::nullopt;
    Textersatz t;
    t.sprache = -1;
    for (std::size_t i = 0; i < kSprachKuerzel.size(); ++i) {
        if (zeile.substr(0, 2) == kSprachKuerzel[i]) t.sprache = static_cast<int>(i);
    }
    if (t.sprache < 0) return std::nullopt;
    if (zeile.find('_') != 2) return std::nullopt;
    if (zeile.find(';') != 6) return std::nullopt;
    if (zeile.find(';', 7) != 8) return std::nullopt;
    if (!ist_ziffer(zeile[3]) || !ist_ziffer(zeile[4]) || !ist_ziffer(zeile[5])) return std::nullopt;
    t.textnummer = (zeile[3] - '0') * 100 + (zeile[4] - '0') * 10 + (zeile[5] - '0');
    if (t.textnummer < 1 || t.textnummer > 172) return std::nullopt;
    t.ofen = ist_ziffer(zeile[7]) ? zeile[7] - '0' : 0;  // a character that is no digit means all furnaces
    if (t.ofen > 8) return std::nullopt;
    t.text = std::string(zeile.substr(9));
    return t;
}

std::vector<Textersatz> Textersatz_Datei(std::string_view inhalt) {
    std::vector<Textersatz> out;
    for (std::string_view z : zeilen(inhalt)) {
        if (auto t = Textersatz_Zeile(z)) out.push_back(std::move(*t));
    }
    return out;
}

std::vector<Reglerabschnitt> Reglernamen_Datei(std::string_view inhalt) {
    // The file is taken as one text with every line ended by CR LF, whatever its own line ends were.
    std::string text;
    text.reserve(inhalt.size() + 16);
    for (std::string_view z : zeilen(inhalt)) {
        text.append(z);
        text.append("\r\n");
    }
    constexpr std::string_view kSerie = "SERIE=";
    std::vector<Reglerabschnitt> out;
    std::size_t pos = text.find(kSerie);
    while (pos != std::string::npos) {
        const std::size_t naechste = text.find(kSerie, pos + 1);
        const std::size_t ende = naechste == std::string::npos ? text.size() : naechste;
        const std::string_view abschnitt = std::string_view(text).substr(pos, ende - pos);
        const std::size_t anfang = kSerie.size();
        std::size_t zeilenende = abschnitt.find("\r\n", anfang);
        if (zeilenende == std::string_view::npos) zeilenende = abschnitt.size();
        Reglerabschnitt a;
        a.serie = std::string(abschnitt.substr(anfang, zeilenende - anfang));
        if (a.serie.size() >= 2) {
            for (int n = 1; n <= 6; ++n) {
                const std::string nr = std::to_string(n);
                a.namen[n - 1] = wert(abschnitt, "REG_Name_" + nr + "=");
                a.einheiten[n - 1] = wert(abschnitt, "REG_Einh_" + nr + "=");
            }
            out.push_back(std::move(a));
        }
        pos = naechste;
    }
    return out;
}

}  // namespace fx
