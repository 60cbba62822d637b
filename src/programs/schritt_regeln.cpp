/*
 * Applies the step range rules to a program's steps in place: each function holds one rule, and
 * programm_reparieren runs them in order.
 */
#include "programs/schritt_regeln.h"

namespace fx {

void haltesollwerte_setzen(Programm& p) {
    // vorher carries the last non-hold set point after its clamp, so a hold never takes a negative
    // value. Example: ramp 500, hold, ramp -10, hold gives 500, 500, 0, 0.
    std::int16_t vorher = 0;
    for (auto& s : p.Schritte) {
        if (s.Befehl == Haltezeit) {
            s.Sollwert = vorher;
        } else {
            if (s.Sollwert < 0) s.Sollwert = 0;
            vorher = s.Sollwert;
        }
    }
}

void schritt_klemmen(Programm_Schritt& s, int k) {
    if (s.Zuluft < 1 || s.Zuluft > 500) s.Zuluft = 0;
    if (s.Analog < 0) s.Analog = 0;
    switch (s.Befehl) {
        case Manuell:
            break;
        case Haltezeit:
            if (s.Zeit < 0) s.Zeit = 0;
            break;
        case Zyklus:
            // In this order: a cycle in the first step ends with target 0.
            if (s.MaxOut < 1) s.MaxOut = 1;
            if (s.MaxOut > k) s.MaxOut = static_cast<std::int16_t>(k);
            if (s.Gradient < 1) s.Gradient = 1;
            if (s.Gradient > 99) s.Gradient = 99;
            break;
        default:
            if (s.Gradient < 0) s.Gradient = 0;
            // A maximum output of 0 becomes 100, and one of 3 becomes 5.
            if (s.MaxOut < 1 || s.MaxOut > 100) s.MaxOut = 100;
            if (s.MaxOut < 5) s.MaxOut = 5;
            break;
    }
}

std::uint8_t ausgaenge_verriegeln(std::uint8_t o, std::int16_t zuluft, std::int16_t analog, const Ausgang_Konfig& k) {
    for (std::size_t j = 0; j < 4; ++j) {
        const auto bit = static_cast<std::uint8_t>(1u << j);
        // The check reads the current o, so an output already switched off by an earlier one's
        // exclusion excludes nothing. Example: o = 0b0011 with Ausgang_Sperre[1][0] set keeps only
        // bit 0.
        if ((o & bit) == 0) continue;
        if (k.Ausgang_SperreAnalog[0][j] != 0 && zuluft <= 0) o = static_cast<std::uint8_t>(o & ~bit);
        if (k.Ausgang_SperreAnalog[1][j] != 0 && analog <= 0) o = static_cast<std::uint8_t>(o & ~bit);
        for (std::size_t m = 0; m < 4; ++m) {
            if (m != j && k.Ausgang_Sperre[m][j] != 0) o = static_cast<std::uint8_t>(o & ~(1u << m));
        }
    }
    return o;
}

void programm_reparieren(Programm& p, const Ausgang_Konfig& k) {
    haltesollwerte_setzen(p);
    for (std::size_t i = 0; i < p.Schritte.size(); ++i) {
        Programm_Schritt& s = p.Schritte[i];
        // The clamps choose their branch by the command before it is checked, so a step with
        // command 7 is clamped by the default branch and only then becomes the end command.
        schritt_klemmen(s, static_cast<int>(i));
        s.Ausgang = ausgaenge_verriegeln(s.Ausgang, s.Zuluft, s.Analog, k);
    }
    for (auto& s : p.Schritte) {
        if (s.Befehl < Rampe || s.Befehl > Zyklus) s.Befehl = Befehl_Ende;
    }
}

}  // namespace fx
