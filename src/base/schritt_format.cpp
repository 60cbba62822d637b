/*
 * Decodes one coded program step into its fields and builds its display line. Schritt_Formatieren
 * pads the code to 28 characters and resets every field. It then reads each field by its 1-based
 * column and width through lies, which uses ganzzahl and keeps the zero default when a part does
 * not convert or is out of range. The line is built through one Zeile, whose running offset lets a
 * field that comes out too wide push every later column right. Each number is right-aligned by
 * feld before it is placed.
 */
#include "base/schritt_format.h"

#include <optional>

#include "base/zahl_text.h"

namespace fx {
namespace {

// A part converts when it is an optionally signed whole number, blanks around it allowed.
std::optional<long> ganzzahl(std::string_view t) {
    // Empty or blank-only text gives no number; after trimming, t holds at least one character, so
    // t[0] can be read.
    std::size_t a = t.find_first_not_of(' ');
    if (a == std::string_view::npos) return std::nullopt;
    std::size_t b = t.find_last_not_of(' ');
    t = t.substr(a, b - a + 1);
    bool neg = false;
    if (t[0] == '-' || t[0] == '+') {
        neg = t[0] == '-';
        t.remove_prefix(1);
    }
    // At most nine digits are taken, so v stays below 10^9 and fits in long. A lone sign with no
    // digits is rejected.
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
    // von counts from 1, like the columns in Schritt_Formatieren. For example, von 4 and n 5 read
    // the characters at indexes 3..7.
    auto v = ganzzahl(code.substr(von - 1, n));
    // A value outside min..max leaves ziel unchanged, which here is the zero that
    // Schritt_Formatieren set just before.
    if (v && *v >= min && *v <= max) ziel = static_cast<T>(*v);
}

// Right-aligns text in a field of n characters; a longer text keeps all its characters.
std::string feld(std::string_view text, std::size_t n) {
    if (text.size() >= n) return std::string(text);
    return std::string(n - text.size(), ' ') + std::string(text);
}

// Builds the line left to right: each field has its column and its width; a field that came out wider
// than its width shifts every later column by the excess.
class Zeile {
public:
    void feld_an(std::size_t spalte, std::size_t breite, const std::string& text) {
        // Example: a type text of 13 characters at column 1 with width 11 adds 2 to versatz_, so
        // the next field at column 13 starts at index 14.
        const std::size_t von = spalte - 1 + versatz_;
        if (z_.size() < von + text.size()) z_.resize(von + text.size(), ' ');
        z_.replace(von, text.size(), text);
        if (text.size() > breite) versatz_ += text.size() - breite;
    }
    std::string fertig() {
        // Pads to 54 characters plus the total shift, even when the last fields were never placed.
        if (z_.size() < 54 + versatz_) z_.resize(54 + versatz_, ' ');
        return z_;
    }

private:
    std::string z_ = std::string(54, ' ');
    std::size_t versatz_ = 0;
};

}  // namespace

std::string Schritt_Formatieren(std::string_view code_in, SchrittFelder& f, const SchrittEinstellung& e) {
    std::string code = zahl::fest(code_in, 28);
    // The reset comes before decoding, so a part that fails reads as 0 rather than the caller's
    // earlier value.
    f = SchrittFelder{};
    lies(code, 1, 2, f.Schritt_Nr, 0, 255);
    lies(code, 3, 1, f.Schritt_Typ, 0, 255);
    lies(code, 4, 5, f.Schritt_Soll, -32768, 32767);
    lies(code, 9, 5, f.Schritt_Gradient, -32768, 32767);
    lies(code, 14, 3, f.Schritt_MaxOut, 0, 255);
    lies(code, 17, 3, f.Schritt_Gas, 0, 255);
    lies(code, 20, 4, f.Schritt_Wert4, -32768, 32767);
    lies(code, 24, 5, f.Schritt_Energie, -32768, 32767);

    auto name = [&](int typ) { return zahl::fest(e.Befehl_Text[typ], 9); };
    const int typ = f.Schritt_Typ;
    Zeile z;
    // Type 0 and any type above 6 show only the name of type 0 and nothing else.
    if (typ == 0 || typ > 6) {
        z.feld_an(1, 11, "0 " + name(0));
        return z.fertig();
    }
    const char d = e.Dezimal;
    z.feld_an(1, 11, std::to_string(typ) + " " + name(typ));
    if (typ >= 1 && typ <= 4)
        z.feld_an(13, 7,
                  feld(zahl::format(f.Schritt_Soll, 1, "####0", d), 5) +
                      "\xB0"
                      "C");
    // Type 6 reaches default: it gets the name, gas and energy but no set point, no gradient and
    // no fourth value.
    switch (typ) {
        case 1:
            z.feld_an(21, 8, feld(zahl::format(f.Schritt_Gradient, 1, "###0.0", d), 5) + "K/h");
            break;
        case 2:
            z.feld_an(21, 6, feld(zahl::format(f.Schritt_Gradient, 1, "##0.0", d), 5) + "h");
            break;
        case 3:
            z.feld_an(24, 4, feld(zahl::format(f.Schritt_MaxOut, "##0", d), 3) + "%");
            break;
        case 4:
            z.feld_an(24, 4, "100%");
            break;
        case 5:
            z.feld_an(13, 5, " S " + feld(zahl::format(f.Schritt_MaxOut, "#0", d), 2));
            z.feld_an(24, 4, feld(zahl::format(f.Schritt_Gradient, "##0", d), 3) + "x");
            break;
        default:
            break;
    }
    // With Gas_Liter the stored value is in tenths (25 shows as "2.5"); otherwise it shows whole,
    // and feld widens 25 to " 25".
    const std::string gas =
        e.Gas_Liter ? zahl::format(f.Schritt_Gas, 1, "0.0", d) : zahl::format(f.Schritt_Gas, "##0", d);
    z.feld_an(32, 7, feld(gas, 3) + zahl::fest(e.Gas_Einheit, 4));
    // Type 6 is the only type that reaches here without a fourth value.
    if (typ <= 5) z.feld_an(40, 4, feld(zahl::format(f.Schritt_Wert4, "###0", d), 4));
    // An energy of zero or below leaves its columns blank.
    if (f.Schritt_Energie > 0) z.feld_an(46, 8, feld(zahl::format(f.Schritt_Energie, "####0", d), 5) + "kWh");
    return z.fertig();
}

}  // namespace fx
