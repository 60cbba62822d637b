/*
 * Implements the step editor's field rules, captions and display pass. Each field rule reads a
 * number with zahl::val_zahl, rounds it with runde_halb_gerade and clamps it. feldgrenzen_anwenden
 * applies the same bounds to every step at once. Ausgabe_AKT first repairs and fills the eight
 * visible columns, then walks all steps for set-point levels, durations and the end index, and
 * finally sets column visibility from that index. The visibility loop must come last because it
 * reads each column's schritt and segment. Durations go through the saturating plus and mal
 * helpers.
 */
#include "programs/schritt_editor.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "base/zahl_text.h"
#include "frame/ui_text.h"
#include "programs/prog_wahl.h"
#include "programs/schritt_regeln.h"

namespace fx {

namespace {

// A quarter of the range leaves headroom, so adding two values each at most kMinutenMax cannot
// overflow before std::min caps the sum.
constexpr std::int64_t kMinutenMax = std::numeric_limits<std::int64_t>::max() / 4;

std::int64_t plus(std::int64_t a, std::int64_t b) { return std::min(kMinutenMax, a + b); }

// The division test runs before multiplying, so a product that would pass kMinutenMax saturates
// instead: a=3 with b=kMinutenMax/2 returns kMinutenMax. Both arguments are non-negative where
// this is called.
std::int64_t mal(std::int64_t a, std::int64_t b) {
    if (a == 0 || b == 0) return 0;
    if (a > kMinutenMax / b) return kMinutenMax;
    return std::min(kMinutenMax, a * b);
}

std::string text(const Text_Tabellen& t, int n) { return Text_Nr(t, n); }

std::string ganz(long long v) { return std::to_string(v); }

// One decimal, always with a point.
std::string eine_stelle(double v) {
    char b[48];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}

// The shortest decimal text of v with the given separator (937.5 -> "937,5").
std::string kurz(double v, char dezimal) {
    char b[48];
    // %.10g drops trailing zeros, so 400 gives "400" and 100.0 gives "100".
    std::snprintf(b, sizeof b, "%.10g", v);
    std::string s = b;
    for (char& c : s)
        if (c == '.') c = dezimal;
    return s;
}

// A number as a line-input Str() writes it: a leading blank for values not below zero.
std::string str(double v) {
    std::string s = kurz(v, '.');
    // str(5) gives " 5" and str(-2) gives "-2". That blank is why "Nr." + str(3) reads "Nr. 3".
    return v >= 0 ? " " + s : s;
}

}  // namespace

void MaxOutFormat(Programm_Schritt& s, std::string_view t) {
    double v = zahl::val_zahl(t);
    // The clamp runs before rounding, so "100.4" stores 100 and "-3" stores 0.
    v = std::clamp(v, 0.0, 100.0);
    s.MaxOut = static_cast<std::int16_t>(runde_halb_gerade(v));
}

void ZuluftFormat(Programm_Schritt& s, std::string_view t, const Editor_Ofen& o) {
    double v = runde_halb_gerade(zahl::val_zahl(t));
    // Rounding runs first, so "250.4" stays 250 while "250.6" rounds to 251 and is then clamped to
    // 250 unless Art_Ist1.
    v = std::clamp(v, 0.0, o.Art_Ist1 ? 400.0 : 250.0);
    s.Zuluft = static_cast<std::int16_t>(v);
}

void AnalogFormat(Programm_Schritt& s, std::string_view t) {
    const double v = std::clamp(runde_halb_gerade(zahl::val_zahl(t)), 0.0, 1000.0);
    s.Analog = static_cast<std::int16_t>(v);
}

void SollwertFormat(Programm_Schritt& s, int k, std::string_view t, const Editor_Ofen& o) {
    double v = runde_halb_gerade(zahl::val_zahl(t));
    if (s.Befehl != Zyklus) {
        const double max = o.Max_Temp / 10.0;
        // Max_Temp is in tenths: 12005 caps the set point at the rounded 1200.5. Negative input
        // becomes 0.
        if (v > max) v = runde_halb_gerade(max);
        if (v < 0) v = 0;
        s.Sollwert = static_cast<std::int16_t>(v);
    } else {
        // A cycle's set-point field is its target step, kept in MaxOut. For k=4, "9" stores 4. For
        // k=0 the lower bound wins and stores 1, though befehl_liste keeps Zyklus out of step 0.
        if (v > k) v = k;
        if (v < 1) v = 1;
        s.MaxOut = static_cast<std::int16_t>(v);
    }
}

void GradientFormat(Programm_Schritt& s, std::string_view t) {
    // Single precision, as the field value is kept: 999.9 * 10 must give 9999.
    auto v = static_cast<float>(std::clamp(zahl::val_zahl(t), -1e30, 1e30));
    switch (s.Befehl) {
        case Manuell:
            v = std::clamp(v, 0.0F, 100.0F);
            // In a manual step this field is the output in percent, stored in MaxOut rather than
            // in Gradient.
            s.MaxOut = static_cast<std::int16_t>(runde_halb_gerade(v));
            break;
        case Haltezeit:
            v = std::clamp(v, 0.0F, 999.9F);
            // Hours become tenths: "2.5" stores 25, which the display later turns into 150
            // minutes.
            s.Zeit = static_cast<std::int16_t>(runde_halb_gerade(v * 10.0F));
            break;
        case Zyklus:
            v = std::clamp(v, 1.0F, 99.0F);
            s.Gradient = static_cast<std::int16_t>(runde_halb_gerade(v));
            break;
        default:
            v = std::clamp(v, 0.0F, 999.9F);
            // K/h become tenths: "12.3" stores 123.
            s.Gradient = static_cast<std::int16_t>(runde_halb_gerade(v * 10.0F));
            break;
    }
}

void feldgrenzen_anwenden(Programm& p, const Editor_Ofen& o) {
    const auto klemmen = [](std::int16_t& v, int unten, int oben) {
        // std::max(unten, oben) keeps the range valid when the upper limit falls below the lower
        // one, so the value collapses to unten.
        v = static_cast<std::int16_t>(std::clamp<int>(v, unten, std::max(unten, oben)));
    };
    const int max_soll = static_cast<int>(runde_halb_gerade(o.Max_Temp / 10.0));
    for (int k = 0; k < kProgSchritte; ++k) {
        Programm_Schritt& s = p.Schritte[static_cast<std::size_t>(k)];
        klemmen(s.Zuluft, 0, o.Art_Ist1 ? 400 : 250);
        klemmen(s.Analog, 0, 1000);
        // A cycle keeps its Sollwert and Zeit untouched. Only its target and count are limited.
        if (s.Befehl == Zyklus) {
            // As the field takes it: at most the step's own index, then at least 1.
            if (s.MaxOut > k) s.MaxOut = static_cast<std::int16_t>(k);
            if (s.MaxOut < 1) s.MaxOut = 1;
            klemmen(s.Gradient, 1, 99);
            continue;
        }
        // A furnace whose maximum temperature is not known (0) sets no upper limit here: holding a whole
        // program to 0 degC on its way to the file would lose it.
        klemmen(s.Sollwert, 0, o.Max_Temp > 0 ? max_soll : std::numeric_limits<std::int16_t>::max());
        // The manual output lives in MaxOut, so limiting it here also covers Manuell, which is why
        // Manuell skips the gradient clamp.
        klemmen(s.MaxOut, 0, 100);
        if (s.Befehl == Haltezeit) {
            klemmen(s.Zeit, 0, 9999);
        } else if (s.Befehl != Manuell) {
            klemmen(s.Gradient, 0, 9999);
        }
    }
}

Segment_Anzeige Segment(std::uint8_t befehl, bool langname) {
    Segment_Anzeige a;
    switch (befehl) {
        case Rampe:
            // The literal is split so the hex escape ends before "C". Fields are, in order: set
            // point shown, editable, unit, gradient shown, unit, maximum output shown. A ramp
            // shows the maximum field only in the large program area.
            a = {true, true, "\xB0" "C", true, "K/h", langname};
            break;
        case Haltezeit:
            a = {true, false, "\xB0" "C", true, "h", false};
            break;
        case Manuell:
            a = {true, true, "\xB0" "C", true, "%", false};
            break;
        case Sprung:
            a = {true, true, "\xB0" "C", false, std::nullopt, true};
            break;
        case Zyklus:
            a = {true, true, "Ziel", true, "Anzahl", false};
            break;
        default:
            // Commands outside 1..5 show only an editable set point with no caption change, and
            // the visibility pass hides even that.
            a = {false, true, std::nullopt, false, std::nullopt, false};
            break;
    }
    return a;
}

std::vector<std::pair<std::string, std::uint8_t>> befehl_liste(const Text_Tabellen& t, std::int16_t maske, int k) {
    std::vector<std::pair<std::string, std::uint8_t>> l;
    l.emplace_back(std::string(t.Befehl_Text[0].view()), 0);
    for (int c = 1; c <= 5; ++c) {
        // Bit c-1 of maske enables command c. maske 0b10101 offers commands 1, 3 and 5, and 5 is
        // dropped for step 0.
        if ((maske & (1 << (c - 1))) == 0) continue;
        if (c == Zyklus && k == 0) continue;
        l.emplace_back(std::string(t.Befehl_Text[static_cast<std::size_t>(c)].view()), static_cast<std::uint8_t>(c));
    }
    return l;
}

std::string speicher_taste(const Text_Tabellen& t, int k) {
    return text(t, 3) + " " + text(t, 65) + " " + std::to_string(k);
}

std::string lade_taste(const Globale_Daten& g, int ofen) {
    std::string name;
    // An out-of-range furnace still gets a caption with its number and an empty name.
    if (ofen >= 1 && ofen <= kOefen) name = std::string(g.Ofen_Name2[static_cast<std::size_t>(ofen - 1)].view());
    return ui_text(g, 3) + " " + std::to_string(ofen) + ":" + name;
}

std::array<std::string, 8> Loadtaste(const Globale_Daten& g, const Tasten_Lage& l) {
    std::array<std::string, 8> t;
    // F8 is always set. F7 goes by priority: paste mode, then a modified program, then online.
    // Memory keys F1..F6 appear only online and unmodified, and the load key is hidden while a
    // program runs.
    t[7] = ui_text(g, 50);
    if (l.einfuegen) {
        t[6] = lade_taste(g, l.ofen);
    } else if (l.geaendert) {
        t[6] = ui_text(g, 64);
    } else if (l.online) {
        if (!l.programm_laeuft) t[6] = lade_taste(g, l.ofen);
        for (int k = 1; k <= 6; ++k) t[static_cast<std::size_t>(k - 1)] = speicher_taste(g, k);
    }
    return t;
}

Schliess_Frage schliess_frage(const Globale_Daten& g, int ofen, int prog_nr) {
    Schliess_Frage q;
    std::string name;
    if (ofen >= 1 && ofen <= kOefen) name = std::string(g.Ofen_Name[static_cast<std::size_t>(ofen - 1)].view());
    q.titel = ui_text(g, 51) + " " + ui_text(g, 82) + "!";
    // Four lines, the third empty. This caption uses Ofen_Name while the load key uses Ofen_Name2.
    q.zeilen = {name + ", " + ui_text(g, 51) + " Nr." + str(prog_nr), ui_text(g, 82) + " !", "",
                ui_text(g, 51) + " " + ui_text(g, 64) + "? "};
    return q;
}

std::string name_auf_laenge(std::string_view name, int laenge) {
    // A negative laenge yields an empty name.
    std::string n(name.substr(0, static_cast<std::size_t>(std::max(laenge, 0))));
    n.resize(static_cast<std::size_t>(std::max(laenge, 0)), ' ');
    return n;
}

std::string name_feld(std::string_view name, int laenge) {
    std::string n(name.substr(0, static_cast<std::size_t>(std::max(laenge, 0))));
    for (char& c : n)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    const auto letzte = n.find_last_not_of(' ');
    // Example: "AB\t " becomes "AB", and a name of only blanks or control codes becomes empty.
    return letzte == std::string::npos ? std::string() : n.substr(0, letzte + 1);
}

std::string zeit_marke(std::int64_t minuten) {
    char b[48];
    // 125 minutes give "2:05h".
    std::snprintf(b, sizeof b, "%lld:%02lldh", static_cast<long long>(minuten / 60),
                  static_cast<long long>(minuten % 60));
    return b;
}

Anzeige Ausgabe_AKT(Programm& p, int erster, const Editor_Ofen& o, const Ausgang_Konfig& k, bool& geaendert,
                    const Text_Tabellen& t, char dezimal) {
    Anzeige a;
    // This clamp keeps erster+7 and the boundary erster+8 inside the step and time arrays.
    erster = std::clamp(erster, 0, kErsterSchrittMax);
    haltesollwerte_setzen(p);
    const std::string max_text = str(o.Max_Temp / 10.0);
    // With Max_Temp 12000 the tip ends "0 - 1200", because str supplies the blank.
    const std::string soll_tipp = text(t, 41) + " 0 -" + max_text;

    for (int c = 0; c < kSpaltenSichtbar; ++c) {
        const int idx = erster + c;
        Programm_Schritt& s = p.Schritte[static_cast<std::size_t>(idx)];
        Spalte_Anzeige& sp = a.spalten[static_cast<std::size_t>(c)];
        sp.schritt = idx;
        // Only the eight steps in view are clamped and interlocked here. Steps outside the view
        // keep their values.
        schritt_klemmen(s, idx);
        sp.zuluft = ganz(s.Zuluft);
        sp.analog = ganz(s.Analog);
        sp.sollwert = ganz(s.Sollwert);
        sp.soll_tipp = soll_tipp;
        switch (s.Befehl) {
            case Manuell:
                sp.gradient = ganz(s.MaxOut);
                sp.grad_tipp = text(t, 43) + " 0 - 100";
                break;
            case Haltezeit:
                sp.gradient = eine_stelle(s.Zeit / 10.0);
                sp.grad_tipp = text(t, 11) + " 0.0 - 999.9";
                break;
            case Zyklus:
                sp.sollwert = ganz(s.MaxOut);
                // With idx 4 the tip reads " 1 - 4", the same bound SollwertFormat applies.
                sp.soll_tipp = " 1 -" + str(idx);
                sp.gradient = ganz(s.Gradient);
                break;
            default:
                sp.gradient = eine_stelle(s.Gradient / 10.0);
                // Without the large program area, the ramp's maximum field shows a fixed 100.
                sp.maxout = o.Langname ? ganz(s.MaxOut) : std::string("100");
                sp.max_tipp = text(t, 43) + " 0 - 100";
                break;
        }
        // The interlocked outputs are written back into the program, not only shown.
        s.Ausgang = ausgaenge_verriegeln(s.Ausgang, s.Zuluft, s.Analog, k);
        for (std::size_t j = 0; j < 4; ++j) {
            const bool an = (s.Ausgang & (1u << j)) != 0;
            sp.ausgang[j] = an;
            // Output 4 shows the gas type instead of 1/0 on an argon furnace.
            if (j == 3 && o.Mit_Argon) {
                sp.ausgang_text[j] = an ? "-Ar-" : "-N2-";
            } else {
                sp.ausgang_text[j] = an ? "-1-" : "-0-";
            }
        }
        sp.segment = Segment(s.Befehl, o.Langname);
    }

    // geaendert latches: once set, it is neither searched again nor cleared. jetzt_geaendert
    // reports only this pass's change.
    if (!geaendert) {
        for (const auto& s : p.Schritte) {
            if (s.Befehl != s.Befehl_Alt) {
                geaendert = true;
                a.jetzt_geaendert = true;
                break;
            }
        }
    }

    // Levels and durations over all 20 steps.
    a.soll_verlauf[0] = 20;
    // soll_verlauf, dauer and zeit_bis are indexed by step number s (index s-1). Boundary 0 starts
    // at 20 degC.
    for (int s = 1; s <= kProgSchritte; ++s) {
        Programm_Schritt& st = p.Schritte[static_cast<std::size_t>(s - 1)];
        const auto si = static_cast<std::size_t>(s);
        std::int64_t d = 0;
        switch (st.Befehl) {
            case Rampe:
                a.soll_verlauf[si] = st.Sollwert;
                if (st.Gradient > 0) {
                    const double diff = std::abs(a.soll_verlauf[si] - a.soll_verlauf[si - 1]);
                    // Gradient is in tenths of K/h, so minutes are diff / Gradient * 600. From 20
                    // to 820 at 1000 (100.0 K/h) this gives 480 minutes. A gradient of 0 leaves
                    // the duration at 0.
                    d = static_cast<std::int64_t>(runde_halb_gerade(diff / st.Gradient * 600.0));
                }
                break;
            case Haltezeit:
                a.soll_verlauf[si] = a.soll_verlauf[si - 1];
                if (st.Zeit < 0) st.Zeit = 0;
                // Zeit is in tenths of an hour, so 25 gives 150 minutes.
                d = static_cast<std::int64_t>(st.Zeit) * 6;
                break;
            case Manuell:
            case Sprung:
                a.soll_verlauf[si] = st.Sollwert;
                break;
            case Zyklus: {
                a.soll_verlauf[si] = st.Sollwert;
                if (st.Gradient >= 1) {
                    std::int64_t summe = 0;
                    // Adds the durations of step numbers target..s-1, earlier cycles included, so
                    // nesting multiplies. Steps 1 and 2 of 60 minutes each with a cycle at step 3,
                    // target 1 and count 3, give 360.
                    for (int m = std::max<int>(st.MaxOut, 1); m <= s - 1; ++m) {
                        summe = plus(summe, a.dauer[static_cast<std::size_t>(m)]);
                    }
                    d = mal(st.Gradient, summe);
                }
                break;
            }
            default:
                a.soll_verlauf[si] = a.soll_verlauf[si - 1];
                // Any other command is rewritten to Befehl_Ende. ende takes only the first such
                // index, so later valid steps still add time and levels.
                st.Befehl = Befehl_Ende;
                if (a.ende == kProgSchritte) a.ende = s - 1;
                break;
        }
        a.dauer[si] = d;
        // Manual, jump and end steps have a duration of 0, so only the three timed commands count
        // toward the total.
        if (st.Befehl == Rampe || st.Befehl == Haltezeit || st.Befehl == Zyklus) a.dauer[0] = plus(a.dauer[0], d);
        a.zeit_bis[si] = a.dauer[0];
    }
    for (int c = 0; c <= kSpaltenSichtbar; ++c) {
        const std::size_t grenze = static_cast<std::size_t>(erster) + static_cast<std::size_t>(c);
        a.zeit_marken[static_cast<std::size_t>(c)] = zeit_marke(a.zeit_bis[grenze]);
    }

    int h = 0;
    for (int i = 0; i < a.ende; ++i) h = std::max<int>(h, p.Schritte[static_cast<std::size_t>(i)].Sollwert);
    // Rounds up to the next hundred above the highest set point before the end: 850 gives 900, and
    // 900 gives 1000. The furnace maximum then caps it, and 400 is the floor, so a Max_Temp of 0
    // gives 400.
    a.skala_max = (h + 100) / 100 * 100;
    const double max_grad = o.Max_Temp / 10.0;
    if (max_grad < a.skala_max) a.skala_max = static_cast<int>(runde_halb_gerade(max_grad));
    if (a.skala_max < 400) a.skala_max = 400;
    // The labels are quarters: a scale of 400 reads 0, 100, 200, 300, 400.
    a.achse = {"0", kurz(a.skala_max * 0.25, dezimal), kurz(a.skala_max * 0.5, dezimal),
               kurz(a.skala_max * 0.75, dezimal), kurz(a.skala_max, dezimal)};

    for (int c = 0; c < kSpaltenSichtbar; ++c) {
        Spalte_Anzeige& sp = a.spalten[static_cast<std::size_t>(c)];
        const int idx = sp.schritt;
        sp.pegel_links = a.soll_verlauf[static_cast<std::size_t>(idx)];
        sp.pegel_rechts = a.soll_verlauf[static_cast<std::size_t>(idx) + 1];
        sp.linie_sichtbar = idx < a.ende;
        // The end step itself still shows its command and time, so a new command can be chosen
        // there. Steps after it show nothing, and value fields also need their segment's flag.
        sp.befehl_sichtbar = sp.zeit_sichtbar = idx <= a.ende;
        sp.ausgaenge_sichtbar = sp.analog_sichtbar = idx < a.ende;
        const bool werte = idx < a.ende;
        sp.soll_sichtbar = werte && sp.segment.soll_sichtbar;
        sp.grad_sichtbar = werte && sp.segment.grad_sichtbar;
        sp.max_sichtbar = werte && sp.segment.max_sichtbar;
    }
    return a;
}

}  // namespace fx
