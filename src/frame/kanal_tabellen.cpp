/*
 * Decodes each furnace column's channel code and address words in Globale_Daten into display
 * names, units, divisors and register word numbers. kanal_texte does the decoding, and Kanal_Texte
 * is its bounds-checked entry. Ofen_Grundeinstellung clears the flags, decodes, and then either
 * builds the controller list for a negative kind or overwrites channels 0..9 with a fixed standard
 * layout. Column n uses furnace row n-1 in the per-furnace arrays, so column 0 has no furnace row.
 * The remaining functions derive flags from stored trace and series strings.
 */
#include "frame/kanal_tabellen.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/codecs.h"
#include "frame/konfig.h"
#include "frame/ui_text.h"

namespace fx {

namespace {

// Returns a reference to the language text with that number.
const std::string& text(const Globale_Daten& g, int nummer) { return Text_Nr(g, nummer); }

// Name of a channel by its function F and unit variant V.
std::string name_nach_funktion(const Globale_Daten& g, int f, int v, bool& status) {
    switch (f) {
        case 0:
            return std::string(10, ' ');
        case 1:
            return text(g, 161);
        case 2:
            return text(g, 162);
        case 3:
            return v == 6 ? "Begasung " : "K\xFChlung  ";
        case 4:
            return v == 9 ? text(g, 164) : text(g, 165);
        case 5:
            return v == 9 ? std::string("Hochdruck ") : text(g, 166);
        case 6:
            return v == 9 ? std::string("Niederdruck ") : text(g, 167);
        case 7:
            return text(g, 168);
        case 8:
            return "Kat  ";
        case 9:
            return v == 8 ? text(g, 47) + "  " : "Zone        ";
        case 10:
            return text(g, 41) + "  ";
        case 11:
            return text(g, 42) + "  ";
        case 12:
            return text(g, 43) + "  ";
        case 13:
            if (v == 0) {
                status = true;
                return text(g, 44) + "  ";
            }
            return "Heizung     ";
        case 14:
            return v == 6 ? text(g, 46) + "  " : "Loetbad   ";
        default:
            return v == 5 ? text(g, 45) + "  " : "Verdampfer ";
    }
}

// Replaces the last characters of the name in place. A marker longer than the name (an emptied name,
// a three-letter marker on a shorter one) leaves the name as it is.
void ende_ersetzen(std::string& name, std::string_view marke) {
    // Without this guard, name.size() - marke.size() would wrap around as an unsigned value.
    if (marke.size() > name.size()) return;
    name.replace(name.size() - marke.size(), marke.size(), marke);
}

// art > 0 starts the column's set-point flag; any channel with code bit 15 also sets it later, and
// nothing in the loop clears it again.
void kanal_texte(Globale_Daten& g, int n, std::int16_t art) {
    const auto ni = static_cast<std::size_t>(n);
    if (n >= 1) Layout_Ableiten(g, n);
    g.Ofen_SP_Da[ni] = art > 0;
    std::int16_t anzahl = 0;
    bool zaehlen = true;
    for (std::size_t k = 0; k < kKanaele; ++k) {
        const auto code = static_cast<std::uint16_t>(g.Kanal_Code[ni][k]);
        const auto adresse = static_cast<std::uint16_t>(g.Kanal_Adresse[ni][k]);

        // The low ten address bits are the set-point word. Counting stops at the first zero, so
        // words 5, 7, 0, 9 count 2, which the final clamp raises to 4.
        const auto sp = static_cast<std::int16_t>(adresse & 0x3FF);
        if (sp > 0 && zaehlen) ++anzahl;
        if (sp == 0) zaehlen = false;
        // Address bit 12 spaces the words by 10 instead of 1. With sp = 100, that gives PV 110, Y
        // 120, Xp 130, up to Ts 160; without the bit it gives PV 101, Y 102, Xp 103, up to Ts 106.
        const int schritt = (adresse & 0x1000) ? 10 : 1;
        const auto pv = static_cast<std::int16_t>(sp + schritt);
        g.Kanal_Wort_SP[ni][k] = sp;
        g.Kanal_Wort_PV[ni][k] = pv;
        g.Kanal_Wort_Y[ni][k] = static_cast<std::int16_t>(pv + schritt);
        g.Kanal_Wort_Xp[ni][k] = static_cast<std::int16_t>(pv + 2 * schritt);
        g.Kanal_Wort_Tn[ni][k] = static_cast<std::int16_t>(pv + 3 * schritt);
        g.Kanal_Wort_Tv[ni][k] = static_cast<std::int16_t>(pv + 4 * schritt);
        g.Kanal_Wort_Ts[ni][k] = static_cast<std::int16_t>(pv + 5 * schritt);

        // The code word holds the function in bits 0..3, the marker number m in bits 4..7 and the
        // variant v in bits 8..11.
        const int f = code & 15;
        const int m = (code & 0xF0) >> 4;
        const int v = (code & 0xF00) >> 8;
        bool status = false;
        std::string name = name_nach_funktion(g, f, v, status);

        std::string einheit = "     ";
        // Variants 1..9 choose the unit. Variants 10..15 replace or clear the name instead,
        // keeping the blank unit.
        switch (v) {
            case 1:
                einheit =
                    " \xB0"
                    "C  ";
                break;
            case 2:
                einheit = " m/s ";
                break;
            case 3:
                einheit = " PA  ";
                break;
            case 4:
                einheit = " m\xB3/h";
                break;
            case 5:
                einheit = " A   ";
                break;
            case 6:
                einheit = f == 3 ? "L/Min" : " V   ";
                break;
            case 7:
                einheit = " %   ";
                break;
            case 8:
                einheit = " Ohm ";
                break;
            case 9:
                einheit = " bar ";
                break;
            case 10:
                name.clear();
                break;
            case 11:
                name = Text_Bereinigt(text(g, 169)) + "   ";
                break;
            case 12:
                name = Text_Bereinigt(text(g, 170)) + "   ";
                break;
            case 13:
                name = "ENT   ";
                break;
            case 14:
                name = "SNT   ";
                break;
            case 15:
                name = Text_Bereinigt(text(g, 171)) + "   ";
                break;
            default:
                break;
        }

        // Code bit 12 chooses letter markers over numbers. A number m of 1..9 overwrites one
        // character, 10..15 two, and 0 leaves the name alone. For a zone channel, letters 1..3
        // replace the whole name.
        const bool buchstabe = code & 0x1000;
        const bool zone = f == 9 && v != 8;
        if (!buchstabe) {
            if (m >= 1 && m <= 9) ende_ersetzen(name, std::string(1, static_cast<char>('0' + m)));
            if (m >= 10) ende_ersetzen(name, std::to_string(m));
        } else {
            switch (m) {
                case 1:
                    if (zone)
                        name = "TNV         ";
                    else
                        ende_ersetzen(name, "V");
                    break;
                case 2:
                    if (zone) {
                        name = "C3H8        ";
                        // This is the only place a marker also overrides the unit chosen by v.
                        einheit = " ppm ";
                    } else {
                        ende_ersetzen(name, "H");
                    }
                    break;
                case 3:
                    if (zone)
                        name = "O2          ";
                    else
                        ende_ersetzen(name, "L");
                    break;
                case 4:
                    ende_ersetzen(name, "R");
                    break;
                case 5:
                    ende_ersetzen(name, "M");
                    break;
                case 6:
                    ende_ersetzen(name, "C");
                    break;
                case 7:
                    ende_ersetzen(name, "Kat");
                    break;
                case 8:
                    ende_ersetzen(name, "T\xFCr");
                    break;
                default:
                    break;
            }
        }
        g.Kanal_Name[ni][k] = name;
        g.Kanal_Einheit[ni][k] = einheit;
        g.Kanal_Status[ni][k] = status;

        // Code bit 13 enables a divisor; address bit 13 then picks 100 over 10.
        if (code & 0x2000) {
            g.Kanal_Teiler[ni][k] = (adresse & 0x2000) ? 100 : 10;
        } else {
            g.Kanal_Teiler[ni][k] = 1;
        }
        // Code bit 14 marks an output; without it the Y word computed above is zeroed.
        g.Kanal_Y_Da[ni][k] = code & 0x4000;
        if (!(code & 0x4000)) g.Kanal_Wort_Y[ni][k] = 0;
        // Without code bit 15 the set-point word is zeroed, but the channel count above still used
        // the raw address.
        if (code & 0x8000) {
            g.Kanal_SP_Da[ni][k] = true;
            g.Ofen_SP_Da[ni] = true;
        } else {
            g.Kanal_SP_Da[ni][k] = false;
            g.Kanal_Wort_SP[ni][k] = 0;
        }
        // Behind an operator-panel server the first controller's PID parameters lie in the server's words.
        if (n >= 1 && k == 0 && g.IP_Modus[ni - 1]) {
            g.Kanal_Wort_Xp[ni][k] = 630;
            g.Kanal_Wort_Tn[ni][k] = 640;
            g.Kanal_Wort_Tv[ni][k] = 650;
            g.Kanal_Wort_Ts[ni][k] = 660;
        }
    }
    // Whatever was counted, the stored count ends in 4..11.
    g.Kanal_Anzahl[ni] = std::clamp<std::int16_t>(anzahl, 4, 11);
}

struct Standardkanal {
    int text;  // 0 = empty name
    const char* einheit;
    std::int16_t teiler;
    std::int16_t pv;  // -1 = as decoded
    bool pid;         // Xp, Tn, Tv, Ts = 47, 48, 49, 52; else 0 (channels 0..6 only)
    bool status;
};

// One row per channel 0..9. Rows with pv -1 keep the words decoded by kanal_texte, and a text of 0
// gives an empty name.
constexpr Standardkanal kStandard[10] = {
    {41,
     " \xB0"
     "C",
     1, 43, true, false},
    {42,
     " \xB0"
     "C",
     1, 44, true, false},
    {43, " %", 1, 45, true, false},
    {44, "", 1, 37, true, true},
    {45, " A", 10, 64, false, false},
    {46, " V", 10, 0, false, false},
    {47, " Ohm", 1000, 0, false, false},
    {0, "", 1000, -1, false, false},
    {0, "", 1, -1, false, false},
    {0, "", 1, -1, false, false},
};

}  // namespace

void Kanal_Texte(Globale_Daten& g, int n) {
    if (n < 0 || n >= kSpalten) return;
    kanal_texte(g, n, g.Ofen_Art[static_cast<std::size_t>(n)]);
}

void Ofen_Grundeinstellung(Globale_Daten& g, int n) {
    if (n < 0 || n >= kSpalten) return;
    const auto ni = static_cast<std::size_t>(n);
    // f is the furnace row. fi is clamped to 0 only to stay a valid index, and every use of it
    // sits under f >= 0.
    const int f = n - 1;
    const auto fi = static_cast<std::size_t>(f < 0 ? 0 : f);
    g.Kanal_Status[ni].fill(false);
    g.Kanal_Y_Da[ni].fill(false);
    g.Kanal_SP_Da[ni].fill(false);
    g.Ausgaenge_Da[ni] = false;
    g.Analog_Da[ni] = false;

    if (g.Ofen_Art[ni] < 0) {
        if (f >= 0) {
            g.Ofen_Typcode[fi] = "ADD " + std::to_string(n);
            g.Status_Wort[fi] = g.IP_Modus[fi] ? 220 : 400;
            const std::string_view opt = g.Ofen_Optionen[fi].view();
            // The first two bytes of the options string form a little-endian word; bit 10 flags
            // outputs and bit 11 analog inputs.
            const auto wort = static_cast<std::uint16_t>(static_cast<unsigned char>(opt[0]) |
                                                         (static_cast<unsigned char>(opt[1]) << 8));
            g.Ausgaenge_Da[ni] = wort & 0x400;
            g.Analog_Da[ni] = wort & 0x800;
            g.Regler_Anzahl[fi] = 0;
        }
        Kanal_Texte(g, n);
        if (f >= 0) {
            // The list has room for ten controllers; an output on an eleventh channel is not listed.
            for (std::size_t k = 0; k <= 10; ++k) {
                if (!g.Kanal_Y_Da[ni][k]) continue;
                const auto c = static_cast<std::size_t>(g.Regler_Anzahl[fi]);
                // Once kRegler controllers are listed, further output channels are dropped.
                if (c >= static_cast<std::size_t>(kRegler)) break;
                g.Regler_Name[fi][c] = g.Kanal_Name[ni][k];
                g.Regler_Einheit[fi][c] = std::string(g.Kanal_Einheit[ni][k].view());
                g.Regler_Kanal[fi][c] = static_cast<std::int16_t>(k);
                ++g.Regler_Anzahl[fi];
            }
        }
    } else {
        // A fixed-layout controller keeps its stored layout word (kinds 0, 1 and 2 differ in their message
        // texts and tracks), but its table is decoded as kind 0: no set points unless a channel has one.
        kanal_texte(g, n, 0);
        // This overrides the count that kanal_texte computed: 7 for that one series string, 4
        // otherwise.
        g.Kanal_Anzahl[ni] = (f >= 0 && g.Ofen_Serie[fi] == "0708-001-QLR") ? 7 : 4;
        if (f >= 0) {
            char typ[8];
            // For n = 3 this writes "DEN03". The eight-byte buffer holds the three letters, the
            // digits and the terminator.
            std::snprintf(typ, sizeof typ, "DEN%02d", n);
            g.Ofen_Typcode[fi] = typ;
            g.Status_Wort[fi] = 90;
        }
        for (std::size_t k = 0; k < 10; ++k) {
            const Standardkanal& s = kStandard[k];
            g.Kanal_Name[ni][k] = s.text != 0 ? text(g, s.text) : std::string();
            g.Kanal_Einheit[ni][k] = s.einheit;
            g.Kanal_Teiler[ni][k] = s.teiler;
            g.Kanal_SP_Da[ni][k] = false;
            if (s.pv < 0) continue;  // channels 7..9 keep their decoded words and output flag
            g.Kanal_Wort_PV[ni][k] = s.pv;
            g.Kanal_Wort_SP[ni][k] = 0;
            g.Kanal_Wort_Y[ni][k] = 0;
            g.Kanal_Wort_Xp[ni][k] = s.pid ? 47 : 0;
            g.Kanal_Wort_Tn[ni][k] = s.pid ? 48 : 0;
            g.Kanal_Wort_Tv[ni][k] = s.pid ? 49 : 0;
            g.Kanal_Wort_Ts[ni][k] = s.pid ? 52 : 0;
            g.Kanal_Y_Da[ni][k] = false;
            g.Kanal_Status[ni][k] = s.status;
        }
    }
    // Every divisor ends at least 1, including ones decoded as 1 or set from the standard table.
    for (auto& t : g.Kanal_Teiler[ni]) {
        if (t < 1) t = 1;
    }
}

void Spuren_Pruefen(Globale_Daten& g, int n) {
    if (n < 0 || n >= kSpalten) return;
    const auto ni = static_cast<std::size_t>(n);
    // A trace slot counts as active unless its name is exactly eight blanks. The two extra slots 4
    // and 5 compare against sixteen blanks.
    for (std::size_t t = 0; t < 4; ++t) g.Spur_Aktiv[ni][t] = g.Spur_Name[ni][t] != std::string(8, ' ');
    for (std::size_t t = 0; t < 2; ++t) g.Spur_Aktiv[ni][t + 4] = g.Spur_Zusatz[ni][t] != std::string(16, ' ');
}

bool Ofenart_Ist1(const Globale_Daten& g, int i) {
    return i >= 0 && i < kSpalten && g.Ofen_Art[static_cast<std::size_t>(i)] == 1;
}

bool Ofen_mit_Argon(const Globale_Daten& g, int i) {
    if (i < 0 || i >= kSpalten) return false;
    // True if the fourth trace name contains "Argon", or if the furnace kind is 1.
    return g.Spur_Name[static_cast<std::size_t>(i)][3].view().find("Argon") != std::string_view::npos ||
           Ofenart_Ist1(g, i);
}

void Sonderserie_Pruefen(Globale_Daten& g, int f) {
    // Unlike the column-based functions, f here indexes the furnace arrays directly and is checked
    // against kOefen.
    if (f < 0 || f >= kOefen) return;
    const auto fi = static_cast<std::size_t>(f);
    g.Sonderserie_Flag[fi] = g.Ofen_Serie[fi].view().find("VMB") != std::string_view::npos;
}

}  // namespace fx
