/*
 * Reads the fields of a step from a fixed-column code text into SchrittFelder and builds a
 * 54-character display line from them. Each field is taken from its own columns and is written
 * only when it converts and lies in its range, so a bad part leaves the caller's value as it was.
 * The line is then filled by step type, each value placed at a fixed column, with the command text
 * from the settings.
 */
#include "programs/schritt_format.h"

#include <optional>

#include "base/zahl_text.h"

namespace fx {
namespace {

// A part converts when it is an optionally signed whole number, blanks around it allowed.
std::optional<long> ganzzahl(std::string_view t) {
    // Only the blank character counts as padding, so a part of blanks only, or an empty one, gives
    // no value. Example: " -12 " trims to "-12" and yields -12, while "+" alone leaves nothing
    // after the sign and fails.
    std::size_t a = t.find_first_not_of(' ');
    if (a == std::string_view::npos) return std::nullopt;
    std::size_t b = t.find_last_not_of(' ');
    t = t.substr(a, b - a + 1);
    bool neg = false;
    if (t[0] == '-' || t[0] == '+') {
        neg = t[0] == '-';
        t.remove_prefix(1);
    }
    // At most nine digits are allowed, so the value stays below one billion and fits a long
    // without overflow.
    if (t.empty() || t.size() > 9) return std::nullopt;
    long v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return neg ? -v : v;
}

template <typename T>
void lies(std::string_view code, std::size_t von, std::size_t n, T& ziel, long min, long max) {
    // von is a 1-based column and n the width; ziel keeps its value when the part does not convert
    // or lies outside min..max.
    auto v = ganzzahl(code.substr(von - 1, n));
    if (v && *v >= min && *v <= max) ziel = static_cast<T>(*v);
}

void schreibe(std::string& zeile, std::size_t spalte, std::string_view text) {
    // Writes over the line from 1-based column spalte and drops whatever would pass its end, so
    // the line never grows past its size.
    for (std::size_t i = 0; i < text.size() && spalte - 1 + i < zeile.size(); ++i) zeile[spalte - 1 + i] = text[i];
}

}  // namespace

std::string Schritt_Formatieren(std::string_view code_in, SchrittFelder& f, const SchrittEinstellung& e) {
    std::string code = zahl::fest(code_in, 28);
    // The eight fields follow each other without a gap over columns 1 to 28.
    lies(code, 1, 2, f.Schritt_Nr, 0, 255);
    lies(code, 3, 1, f.Schritt_Typ, 0, 255);
    lies(code, 4, 5, f.Schritt_Soll, -32768, 32767);
    lies(code, 9, 5, f.Schritt_Gradient, -32768, 32767);
    lies(code, 14, 3, f.Schritt_MaxOut, 0, 255);
    lies(code, 17, 3, f.Schritt_Gas, 0, 255);
    lies(code, 20, 4, f.Schritt_Wert4, -32768, 32767);
    lies(code, 24, 5, f.Schritt_Energie, -32768, 32767);

    // Columns used: type and command text from 1, set point from 13, gradient from 21, percent
    // values from 24, gas from 32, Wert4 from 40 and energy from 46. The last field, five digits
    // and "kWh", ends at column 53.
    std::string z(54, ' ');
    auto name = [&](int typ) { return zahl::fest(e.Befehl_Text[typ], 9); };
    int typ = f.Schritt_Typ;
    // Type 0 and types above 6 give only "0" and the text of command 0; the parsed fields are
    // still stored in f.
    if (typ == 0 || typ > 6) {
        schreibe(z, 1, "0 " + name(0));
        return z;
    }
    const char d = e.Dezimal;
    schreibe(z, 1, std::to_string(typ));
    // With Gas_Liter the gas is formatted with one decimal and the chosen decimal character,
    // otherwise as a whole number. The leading blanks and rechts fit it into three columns ahead
    // of the four-character unit.
    std::string gas = e.Gas_Liter ? zahl::format(f.Schritt_Gas, 1, "0.0", d) : zahl::format(f.Schritt_Gas, "##0", d);
    schreibe(z, 32, zahl::rechts("   " + gas, 3) + zahl::fest(e.Gas_Einheit, 4));
    schreibe(z, 1, std::to_string(typ) + " " + name(typ));
    if (typ >= 1 && typ <= 4)
        schreibe(z, 13,
                 zahl::rechts("     " + zahl::format(f.Schritt_Soll, 1, "####0", d), 5) +
                     "\xB0"
                     "C");
    switch (typ) {
        case 1:
            schreibe(z, 21, zahl::rechts("     " + zahl::format(f.Schritt_Gradient, 1, "###0.0", d), 5) + "K/h");
            break;
        case 2:
            schreibe(z, 21, zahl::rechts("     " + zahl::format(f.Schritt_Gradient, 1, "##0.0", d), 5) + "h");
            break;
        case 3:
            schreibe(z, 24, zahl::rechts("   " + zahl::format(f.Schritt_MaxOut, "##0", d), 3) + "%");
            break;
        case 4:
            schreibe(z, 24, zahl::rechts("   " + zahl::format(f.Schritt_MaxOut, "##0", d), 3) + "%");
            schreibe(z, 24, "100%");
            break;
        case 5:
            schreibe(z, 13, " S " + zahl::rechts("  " + zahl::format(f.Schritt_MaxOut, "#0", d), 2));
            schreibe(z, 24, zahl::rechts("   " + zahl::format(f.Schritt_Gradient, "##0", d), 3) + "x");
            break;
        default:
            break;
    }
    // Type 6 shows no Wert4.
    if (typ <= 5) schreibe(z, 40, zahl::rechts("    " + zahl::format(f.Schritt_Wert4, "###0", d), 4));
    // Zero or negative energy leaves columns 46 to 53 blank.
    if (f.Schritt_Energie > 0)
        schreibe(z, 46, zahl::rechts("     " + zahl::format(f.Schritt_Energie, "####0", d), 5) + "kWh");
    return z;
}

}  // namespace fx
