/*
 * Turns the PLC image of one furnace into the texts and values of its program page.
 * Seite_Eingabe_Aus first gathers the settings and texts that Seite_Act needs from the global
 * data. Seite_Act then reads the 20 step words, either of the running program at base 0 or of a
 * stored program at the reported base. From them it adds up the step durations into a running time
 * per column, derives the temperature scale from the set points, fills each column's texts, tips
 * and output captions, and appends the program name.
 */
#include "programs/seite_act.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/zahl_text.h"
#include "frame/kanal_tabellen.h"
#include "frame/ui_text.h"

namespace fx {
namespace {

// Durations are kept far below the 64-bit limit, so nested cycles on any image saturate instead of
// wrapping; a program of that length is shown with its (huge) hour count.
constexpr std::int64_t kMinutenMax = std::numeric_limits<std::int64_t>::max() / 4;

std::int64_t sat_add(std::int64_t a, std::int64_t b) {
    // Results stay within ±kMinutenMax: a value near the limit plus a positive b gives kMinutenMax
    // instead of a sum past it.
    if (b > 0 && a > kMinutenMax - b) return kMinutenMax;
    if (b < 0 && a < -kMinutenMax - b) return -kMinutenMax;
    return a + b;
}

std::int64_t sat_mul(std::int64_t a, std::int64_t b) {
    if (a == 0 || b == 0) return 0;
    // The product is formed in 128 bits, a compiler extension, so it cannot overflow before it is
    // clamped.
    const __int128 p = static_cast<__int128>(a) * b;
    if (p > kMinutenMax) return kMinutenMax;
    if (p < -kMinutenMax) return -kMinutenMax;
    return static_cast<std::int64_t>(p);
}

// Largest whole number not above a / b (b > 0).
std::int64_t abrunden(std::int64_t a, std::int64_t b) {
    // Division truncates toward zero, so a negative a with a remainder is lowered by one: -7 / 60
    // gives 0, corrected to -1.
    std::int64_t q = a / b;
    if (a % b != 0 && a < 0) --q;
    return q;
}

std::string zeit_text(std::int64_t gesamt, bool mit_h) {
    // 125 minutes give 2 hours with 5 left. A negative total keeps the rest in 0..59, so -7 gives
    // -1 and 53.
    const std::int64_t stunden = abrunden(gesamt, 60);
    const std::int64_t rest = gesamt - 60 * stunden;
    return zahl::format(stunden, "###0") + ":" + zahl::format(rest, "00") + (mit_h ? "h" : "");
}

// v / 4 as a number text: whole numbers without decimals, otherwise with the decimal separator.
std::string viertel_text(std::int64_t v, char dezimal) {
    // Example: 1234 gives 308 with remainder 2, so with ',' as separator the text is "308,5".
    std::string t = std::to_string(v / 4);
    switch (v % 4) {
        case 1:
            return t + dezimal + "25";
        case 2:
            return t + dezimal + "5";
        case 3:
            return t + dezimal + "75";
        default:
            return t;
    }
}

// The characters of n image words from w on, low byte first.
void name_anhaengen(std::string& name, const SPS_Abbild& bild, int f, int w, int n) {
    for (int j = 0; j < n; ++j) {
        // Each word yields two characters, so 8 words give 16 and 7 words give 14.
        const std::uint16_t b = bild.bits(f, w + j);
        name += static_cast<char>(b & 0xFF);
        name += static_cast<char>(b >> 8);
    }
}

}  // namespace

int Befehl_aus_Wort(std::int16_t wort) {
    // Only the low four bits are the command, and codes 6 to 15 count as 0: 0x13 gives 3 and 0x07
    // gives 0.
    const int c = static_cast<std::uint16_t>(wort) & 0x0F;
    return c > 5 ? 0 : c;
}

Seite_Eingabe Seite_Eingabe_Aus(const Globale_Daten& g, int f, std::uint8_t view_speicher) {
    Seite_Eingabe e;
    // The index is clamped to 0..kOefen-1, while the two furnace queries take the 1-based number.
    const int fi = std::clamp(f, 0, kOefen - 1);
    const auto i = static_cast<std::size_t>(fi);
    e.f = fi;
    e.ofen_nr = g.Ofen_Nr;
    e.View_Speicher = view_speicher;
    e.Speicher_Basis = g.Speicher_Basis[i];
    e.Prog_Gross = g.Prog_Gross[i];
    e.art1 = Ofenart_Ist1(g, fi + 1);
    e.argon = Ofen_mit_Argon(g, fi + 1);
    e.Max_Temp = g.Max_Temp[i];
    e.dezimal = g.Regional.dezimal;
    for (std::size_t c = 0; c < e.Befehl_Text.size(); ++c) e.Befehl_Text[c] = g.Befehl_Text[c].str();
    e.t_ofen = ui_text(g, 0);
    e.t_programm = ui_text(g, 51);
    e.t_speicher = ui_text(g, 65);
    e.t_aktuell = ui_text(g, 4);
    return e;
}

Seite Seite_Act(const SPS_Abbild& bild, const Seite_Eingabe& e) {
    Seite s;
    const int f = std::clamp(e.f, 0, Ofen_Anzahl - 1);
    const int k = e.View_Speicher;
    // Only the two bases a controller reports reach here; anything else shows the running program.
    const bool speicher = k > 0 && SPS_Abbild::bereich_gueltig(f, e.Speicher_Basis + 90, 110);
    // The checked range covers words 90 to 199 from the base, which holds every offset read below.
    // Name words sit at 90 and 180, commands at 100, set points at 120 and gradients at 140.
    // Target or max output and supply air sit at 160, and outputs at 190.
    const int B = speicher ? e.Speicher_Basis : 0;
    s.basis = B;
    auto wort = [&](int w) { return bild(f, B + w); };
    auto tief = [&](int w) { return static_cast<int>(bild.bits(f, B + w) & 0xFF); };
    auto hoch = [&](int w) { return static_cast<int>(bild.bits(f, B + w) >> 8); };

    // Header, keys and base.
    const std::string nr = zahl::str(e.ofen_nr);
    if (speicher) {
        s.menue_edit = false;
        s.gruene_taste = k - 1;
        s.titel = e.t_programm + " " + e.t_ofen + nr + ", " + e.t_speicher + zahl::str(k);
        s.kopf = e.t_ofen + nr + " Programm" + zahl::str(k);
        s.nummer = zahl::str(k);
    } else {
        s.menue_edit = true;
        s.gruene_taste = 6;
        s.titel = e.t_programm + " " + e.t_ofen + nr + ", " + e.t_aktuell;
        s.kopf = e.t_ofen + nr + " aktuell";
        // The number of the running program is read from word 40 of the image itself, not relative
        // to the base.
        s.nummer = zahl::str(bild(f, 40));
    }
    s.menue_kopieren = true;

    // Durations and cumulative time. Profil_Soll is the set point at the end of each step; an end step
    // counts as 0 degC for a ramp after it.
    std::array<int, kProgSchritte + 1> profil_soll{};
    // The profile starts at 20. s.ende ends as the count of steps before the first end command, or
    // 20 when there is none.
    profil_soll[0] = 20;
    s.ende = kProgSchritte;
    std::int64_t gesamt = 0;
    s.zeit_text[0] = zeit_text(0, false);
    for (int i = 1; i <= kProgSchritte; ++i) {
        const int r = i - 1;
        const auto ii = static_cast<std::size_t>(i);
        const int c = Befehl_aus_Wort(wort(100 + r));
        const int g = wort(140 + r);
        std::int64_t dauer = 0;
        switch (c) {
            case 0:
                profil_soll[ii] = 0;
                if (s.ende == kProgSchritte) s.ende = i - 1;
                break;
            case 1:
                profil_soll[ii] = wort(120 + r);
                if (g > 0) {
                    // g is in tenths of K/h: going from 20 to 520 at g = 1000 gives 500 / 1000 ×
                    // 600 = 300 minutes. A gradient of 0 leaves the ramp without duration.
                    const double d = std::abs(profil_soll[ii] - profil_soll[ii - 1]) / static_cast<double>(g) * 600.0;
                    dauer = zahl::runden_gerade(d);
                }
                break;
            case 2:
                // A hold time is in tenths of hours, so g = 25 gives 150 minutes.
                dauer = static_cast<std::int64_t>(g) * 6;
                profil_soll[ii] = profil_soll[ii - 1];
                break;
            case 3:
            case 4:
                profil_soll[ii] = wort(120 + r);
                break;
            default: {  // 5, cycle: n repetitions of the steps from the target up to the one before
                profil_soll[ii] = wort(120 + r);
                // The target is the low byte of word 160, at least 1, and counts from 1 as i does.
                // Example: steps 1 (300) and 2 (150), with a cycle in step 3 to target 1 and count
                // 2, give 900 minutes. A target at or after the cycle itself adds nothing. Since
                // an inner cycle's minutes are part of the sum, nested cycles multiply and
                // saturate.
                const int ziel = std::max(tief(160 + r), 1);
                if (g > 0 && ziel < i) {
                    std::int64_t summe = 0;
                    for (int j = ziel; j < i; ++j) summe = sat_add(summe, s.minuten[static_cast<std::size_t>(j)]);
                    dauer = sat_mul(summe, g);
                }
                break;
            }
        }
        s.minuten[ii] = dauer;
        gesamt = sat_add(gesamt, dauer);
        s.zeit_text[ii] = zeit_text(gesamt, true);
        // A time is shown only where the running total changes, so steps without duration show
        // none; entry 0 then receives the total and is always shown.
        s.zeit_sichtbar[ii] = s.zeit_text[ii] != s.zeit_text[ii - 1];
    }
    s.minuten[0] = gesamt;
    s.zeit_sichtbar[0] = true;

    // Temperature scale: the next hundred above the highest set point, at most the furnace's maximum,
    // at least 400 degC.
    int skala = 0;
    for (int r = 0; r < kProgSchritte; ++r) skala = std::max<int>(skala, wort(120 + r));
    // Rounds up to the next hundred strictly above, so 1250 and 1200 both give 1300. Max_Temp is
    // in tenths, so 12345 caps the scale near 1234, and scales below 400 become 400.
    skala = (skala + 100) / 100 * 100;
    if (e.Max_Temp / 10.0 < skala) skala = static_cast<int>(zahl::runden_gerade(e.Max_Temp / 10.0));
    if (skala < 400) skala = 400;
    s.skala_max = skala;
    s.skala_text[0] = "0";
    for (int q = 1; q <= 3; ++q)
        s.skala_text[static_cast<std::size_t>(q)] = viertel_text(std::int64_t{skala} * q, e.dezimal);
    s.skala_text[4] = std::to_string(skala);

    // Columns. S is the set point the profile has reached; a hold or cycle keeps it.
    int S = 20;
    for (int r = 0; r < kProgSchritte; ++r) {
        Seite_Spalte& sp = s.spalte[static_cast<std::size_t>(r)];
        // P and S become the column's segment ends. Commands 1, 3 and 4 move S to their set point,
        // while holds and cycles keep it. Columns from s.ende on stay flat at the last value, with
        // their texts left empty.
        const int P = S;
        const int c = Befehl_aus_Wort(wort(100 + r));
        sp.befehl = e.Befehl_Text[static_cast<std::size_t>(c)];
        sp.befehl_code = static_cast<std::uint8_t>(c);
        // Supply air is the high byte of word 160, doubled when art1 is set; the analog value is
        // bits 4 to 14 of the command word.
        sp.zuluft = zahl::format(std::int64_t{hoch(160 + r)} * (e.art1 ? 2 : 1), "###0");
        sp.analog = zahl::format((bild.bits(f, B + 100 + r) >> 4) & 0x7FF, "###0");
        if (r < s.ende) {
            const int soll = wort(120 + r);
            const int g = wort(140 + r);
            const int m = tief(160 + r);
            const std::string m_text = zahl::format(m, "###0");
            auto soll_felder = [&](int wert) {
                sp.soll = zahl::format(wert, "#####0");
                sp.soll_tip = "Sollwert " + sp.soll +
                              " \xB0"
                              "C";
            };
            auto maxstrom = [&] {
                sp.maxstrom = zahl::format(m, "##0");
                sp.maxstrom_tip = "Max Ausgangsleistung " + m_text + " %";
                sp.maxstrom_sichtbar = true;
            };
            const std::string zehntel = zahl::format(g, 1, "###0.0", e.dezimal);
            switch (c) {
                case 1:
                    S = soll;
                    soll_felder(S);
                    sp.gradient = zehntel;
                    sp.gradient_tip = "Rampe " + zehntel + " K/h";
                    sp.gradient_sichtbar = true;
                    maxstrom();
                    break;
                case 2:
                    soll_felder(S);
                    sp.gradient = zehntel;
                    sp.gradient_tip = "Haltezeit " + zehntel + " h";
                    sp.gradient_sichtbar = true;
                    break;
                case 3:
                    S = soll;
                    soll_felder(S);
                    // Command 3 shows the low byte of word 160 as the output power in the gradient
                    // field and has no max-output field; command 4 has no gradient field.
                    sp.gradient = m_text;
                    sp.gradient_tip = "Ausgangsleistung " + m_text + " %";
                    sp.gradient_sichtbar = true;
                    break;
                case 4:
                    S = soll;
                    soll_felder(S);
                    maxstrom();
                    break;
                default: {  // 5, cycle: the set-point field shows the target step
                    sp.soll = zahl::format(m, "#####0");
                    sp.soll_tip = "Zielsegment " + sp.soll;
                    sp.gradient = zahl::format(g, "###0");
                    sp.gradient_tip = "Sprunganzahl " + sp.gradient;
                    sp.gradient_sichtbar = true;
                    break;
                }
            }
            sp.linie_sichtbar = sp.befehl_sichtbar = sp.soll_sichtbar = true;
        }
        sp.soll_start = P;
        sp.soll_ende = S;

        const std::uint16_t w = bild.bits(f, B + 190 + r / 2);
        // Each word holds the outputs of two steps, even steps in bits 0 to 3 and odd steps in
        // bits 4 to 7: step index 3 reads bits 4 to 7 of word 191.
        const int bits = (r % 2 == 0) ? (w & 0x0F) : ((w >> 4) & 0x0F);
        for (int t = 0; t < 3; ++t) {
            const bool an = (bits >> t) & 1;
            sp.ausgang[static_cast<std::size_t>(t)] = {an ? "-1-" : "-0-", an};
        }
        const bool an4 = (bits >> 3) & 1;
        // With argon, the fourth output shows which gas it selects instead of 1 or 0.
        if (e.argon) {
            sp.ausgang[3] = {an4 ? "-Ar-" : "-N2-", an4};
        } else {
            sp.ausgang[3] = {an4 ? "-1-" : "-0-", an4};
        }
    }

    // Program name as the words hold it, blanks included.
    name_anhaengen(s.name, bild, f, B + 180, 8);
    // With Prog_Gross the name continues with the words at 90, giving 30 characters.
    if (e.Prog_Gross) name_anhaengen(s.name, bild, f, B + 90, 7);
    return s;
}

}  // namespace fx
