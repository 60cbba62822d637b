/*
 * Runs the supervision step of each polling tick over all furnaces. For each online furnace, a
 * fresh date yields the clock text, the clock-correction request of type-500 controllers, the
 * remaining-time text and the estimated program end. A complete set of fresh identity words is
 * compared with the configuration. Durchlauf calls ofen and then anzeige_uebertragen for each
 * furnace, and after the loop saves the take-over if any furnace flagged one. marke_ records the
 * current step, so a failure is rethrown as a Tick_Fehler that carries the step's marker.
 */
#include "link/ueberwachung.h"

#include <cfenv>
#include <cmath>
#include <cstdlib>

#include "base/codecs.h"
#include "base/datum.h"
#include "base/ports.h"
#include "link/meldetext_upload.h"
#include "link/poll_scheduler.h"
#include "link/reply_processing.h"

namespace fx {

namespace {

constexpr const char* kMuster = "TTMMJJHHMM";

// Characters of words von..bis (two per word, low byte first), cleaned and padded to the fixed length.
template <std::size_t N>
FixText<N> gemeldeter_text(const SPS_Abbild& b, int f, std::initializer_list<std::pair<int, int>> bereiche) {
    std::string t;
    // Ranges are read in the order given, so 180..187 comes before 90..96 in the program name.
    for (const auto& [von, bis] : bereiche)
        for (int w = von; w <= bis; ++w) t += MKI(b(f, w));
    return FixText<N>(Text_Bereinigen(t));
}

DateTime auf_stunde(DateTime t) {
    t.minute = 0;
    t.sekunde = 0;
    return t;
}

DateTime auf_tag(DateTime t) {
    t.stunde = 0;
    t.minute = 0;
    t.sekunde = 0;
    return t;
}

}  // namespace

std::string Restzeit_Text(std::int16_t wort57) {
    // Integer arithmetic on hundredths: 0.01 h = 0.6 min, never an exact half, so plain rounding is exact.
    const int v = wort57;
    // Floor division, so the minutes are never negative: v = -150 gives stunden -2 and rest 50,
    // i.e. -2 h + 30 min = -1.5 h, shown as " -2:30h".
    const int stunden = v >= 0 ? v / 100 : -((-v + 99) / 100);
    const int rest = v - 100 * stunden;  // 0..99
    // rest 34 gives (204 + 5) / 10 = 20 minutes; rest 99 gives at most 59, so the minutes never
    // reach 60.
    const int minuten = (rest * 6 + 5) / 10;
    std::string h = "  " + std::string(stunden >= 0 ? " " : "") + std::to_string(stunden);
    h = h.substr(h.size() - 3);
    // Adding 1000 keeps two digits after cutting: 5 becomes "1005", then "05".
    const std::string m = std::to_string(minuten + 1000);
    return h + ":" + m.substr(m.size() - 2) + "h";
}

std::int64_t Stunden_in_Minuten(double stunden) {
    const double ganz = std::floor(stunden);
    // Whole hours are kept exact and only the fraction is rounded: 1.25 h gives 60 + 15 = 75.
    return static_cast<std::int64_t>(60 * ganz) + static_cast<std::int64_t>(std::nearbyint((stunden - ganz) * 60));
}

std::int16_t Uhr_Stell_Bit(const DateTime& t, const DateTime& jetzt) {
    DateTime a = t, b = jetzt;
    a.sekunde = 0;
    b.sekunde = 0;
    // Each difference is taken between times cut to its own unit. 10:59 against 11:00 is one hour
    // apart even though only one minute separates them.
    const std::int64_t dn = seconds_between(b, a) / 60;
    const std::int64_t dh = seconds_between(auf_stunde(b), auf_stunde(a)) / 3600;
    const std::int64_t dd = seconds_between(auf_tag(b), auf_tag(a)) / 86400;
    const std::int64_t dy = t.jahr - jetzt.jahr;
    const std::int64_t dm = 12 * dy + (t.monat - jetzt.monat);
    const std::int64_t d[5] = {dy, dm, dd, dh, dn};
    // The order runs from year to minute, so the largest differing unit decides. One hour ahead on
    // the same day stops at k = 3 and returns 64; one hour behind returns 128.
    for (int k = 0; k < 5; ++k) {
        if (d[k] == 0) continue;
        const int vor = 1 << (2 * k);
        return static_cast<std::int16_t>(d[k] > 0 ? vor : 2 * vor);
    }
    return 0;
}

Ueberwachung::Ueberwachung(Globale_Daten& g, Link_Daten& d, Empfangs_Werte& e, Ueberwachungs_Werte& u,
                           Konfig_Speicher& konfig, const Uhr& uhr)
    : g_(g), d_(d), e_(e), u_(u), konfig_(konfig), uhr_(uhr) {}

void Ueberwachung::Durchlauf() {
    try {
        marke_ = 170;
        // Cleared on each pass, so only this pass's furnaces can cause the save after the loop.
        u_.Uebernahme_Anstehend = false;
        for (int i = 0; i < kOefen; ++i) {
            ofen(i);
            anzeige_uebertragen(i);
        }
        marke_ = 300;
        if (u_.Uebernahme_Anstehend) konfig_.Konfig_Sichern_Uebernahme();
    } catch (const Tick_Fehler&) {
        throw;
    } catch (const std::exception& e) {
        throw Tick_Fehler(fehler_nummer(e), marke_);
    }
}

void Ueberwachung::ofen(int i) {
    const auto fi = static_cast<std::size_t>(i);
    if (!g_.Ofen_Online[fi]) {
        u_.SPS_Uhr_Text[fi].clear();
        return;
    }
    if (e_.Neu_Datum[fi]) uhr(i);
    // kennung_pruefen clears all three flags, so each complete fresh set is checked exactly once.
    if (e_.Neu_Wort99[fi] && e_.Neu_Kanaltabelle[fi] && e_.Neu_Wort299[fi]) kennung_pruefen(i);

    marke_ = 280;
    auto& zaehler = u_.Abweichung_Zaehler[fi];
    // Needs at least two mismatching checks in a row. This branch runs on every pass while the
    // count stays above 1, not only right after a check. The cap keeps the counter bounded.
    if (zaehler > 1) {
        if (zaehler > 10) zaehler = 10;
        if (d_.Konfig_Abweichung[fi] > 0) {
            // Ofen_Art is indexed one-based here, as n = fi + 1 is in kennung_pruefen.
            if (g_.Ofen_Art[fi + 1] < 0) {
                if (g_.Text_Status[fi] < 0) g_.Text_Status[fi] = 13;
            } else {
                u_.Uebernahme_Anstehend = true;
            }
        }
    }
    marke_ = 290;
}

void Ueberwachung::anzeige_uebertragen(int i) {
    // The overview reads these texts from the model.
    const auto fi = static_cast<std::size_t>(i);
    g_.SPS_Uhr_Text[fi] = u_.SPS_Uhr_Text[fi];
    g_.Restzeit_Text[fi] = u_.Restzeit_Text[fi];
    g_.Prog_Ende_Text[fi] = u_.Prog_Ende_Text[fi];
}

void Ueberwachung::uhr(int i) {
    const auto fi = static_cast<std::size_t>(i);
    const auto& b = d_.SPS_Daten;
    e_.Neu_Datum[fi] = false;
    DateTime t = e_.SPS_Zeit[fi];
    t.sekunde = 0;
    u_.SPS_Uhr_Text[fi] = Datum_Text(t, kMuster);

    // Correction runs only for type 500 and only while no request is pending.
    if (g_.SPS_Typ[fi] == 500 && g_.Anforderung[fi] <= 0) {
        DateTime jetzt = uhr_.jetzt();
        jetzt.sekunde = 0;
        const std::int64_t dn = seconds_between(jetzt, t) / 60;
        // Acts as a hysteresis: correction starts above one minute of difference and ends only at
        // zero. A difference of exactly one minute keeps the previous state.
        if (dn > 1 || dn < -1) u_.Uhr_Stellen[fi] = true;
        if (dn == 0) u_.Uhr_Stellen[fi] = false;
        auto& wort58 = d_.SPS_Daten(i, 58);
        marke_ = 180;
        // The bit is added only to a clear word, so a pending correction is not overwritten.
        if (wort58 == 0 && u_.Uhr_Stellen[fi]) wort58 = static_cast<std::int16_t>(wort58 + Uhr_Stell_Bit(t, jetzt));
        if (wort58 != 0) {
            // Sent again at each valid date until a read shows that the controller has cleared it.
            g_.Anf_Code[fi] = 58;
            g_.Anforderung[fi] = 1;
        }
    }

    marke_ = 190;
    const std::int16_t w57 = b(i, 57);
    u_.Restzeit_Text[fi] = Restzeit_Text(w57);
    const int v = w57;
    // Same floor split as in Restzeit_Text: word 1234 gives 12 h and 20 min, i.e. 740 minutes.
    const int stunden = v >= 0 ? v / 100 : -((-v + 99) / 100);
    const int rest = v - 100 * stunden;
    programm_ende(i, 60LL * stunden + (rest * 6 + 5) / 10);
}

void Ueberwachung::programm_ende(int i, std::int64_t r) {
    const auto fi = static_cast<std::size_t>(i);
    const auto& b = d_.SPS_Daten;
    marke_ = 200;
    const int s = b(i, 41);
    if (s >= 1) {
        // Walks from segment s up to 19 and stops at the first command outside 1..5. dt is the
        // distance between word 120+j and the word before it.
        for (int j = s; j <= 19; ++j) {
            const int befehl = b(i, 100 + j) & 15;
            if (befehl < 1 || befehl > 5) break;
            const double dt = std::abs(static_cast<double>(b(i, 120 + j)) - b(i, 119 + j));
            const int wert = b(i, 140 + j);
            marke_ = 210;
            switch (befehl) {
                case 1:  // ramp: gradient in K/h (tenths of K per tenth of hour)
                    // A zero or negative wert adds nothing. For example, dt 200 with wert 400
                    // gives 5.0 h, i.e. 300 minutes.
                    if (wert > 0) r += Stunden_in_Minuten(dt * 10 / wert);
                    break;
                case 2:  // hold: tenths of an hour
                    // wert 15 gives 90 minutes.
                    r += static_cast<std::int64_t>(wert) * 6;
                    break;
                case 3:  // manual
                    r += Stunden_in_Minuten(dt * 10 / 1000);
                    break;
                case 4:  // jump
                    r += Stunden_in_Minuten(dt * 10 / 5000);
                    break;
                default:  // cycle
                    break;
            }
        }
    }
    marke_ = 220;
    DateTime t = e_.SPS_Zeit[fi];
    t.sekunde = 0;
    // The end time is the controller time with seconds cut, plus r minutes.
    u_.Prog_Ende_Text[fi] = Datum_Text(add_seconds(t, r * 60), kMuster);
}

void Ueberwachung::kennung_pruefen(int i) {
    const auto fi = static_cast<std::size_t>(i);
    const std::size_t n = fi + 1;
    const auto& b = d_.SPS_Daten;
    marke_ = 230;
    auto& code = d_.Konfig_Abweichung[fi];
    // Each later failing check overwrites the code, so the last mismatch found wins.
    code = 0;
    e_.Neu_Wort99[fi] = false;
    e_.Neu_Kanaltabelle[fi] = false;
    e_.Neu_Wort299[fi] = false;

    const int w278 = b(i, 278);
    if (w278 > 0) {
        int v = w278, modus = 0;
        // Whole hundreds above 100 count as the mode. 305 gives mode 3 with 5 elements; 200 gives
        // mode 1 with 100, capped to 18.
        while (v > 100) {
            v -= 100;
            ++modus;
        }
        g_.Element_Modus[fi] = static_cast<std::int16_t>(modus);
        g_.Element_Anzahl[fi] = static_cast<std::int16_t>(std::min(v, 18));
        g_.Strom_Max[fi] = b(i, 279);
    } else {
        g_.Element_Modus[fi] = 0;
        g_.Element_Anzahl[fi] = 0;
        g_.Strom_Max[fi] = 0;
    }
    marke_ = 240;

    // The name continues in words 90..96 only with the large layout; with the fixed layout those words are
    // the event mailbox.
    if (g_.Prog_Gross[fi])
        u_.SPS_Progname[fi] = gemeldeter_text<30>(b, i, {{180, 187}, {90, 96}});
    else
        u_.SPS_Progname[fi] = gemeldeter_text<30>(b, i, {{180, 187}});
    u_.SPS_Ofenname[fi] = gemeldeter_text<16>(b, i, {{200, 207}});
    u_.SPS_Serie[fi] = gemeldeter_text<12>(b, i, {{208, 213}});
    u_.SPS_Optionen[fi] = MKI(b(i, 214));  // raw bytes: bits 0x100..0x800 must survive
    marke_ = 250;

    // A layout word equal to the refused one counts as matching.
    if (g_.Ofen_Art[n] != b(i, 29) && (u_.Layout_Abgewiesen[fi] == 0 || b(i, 29) != u_.Layout_Abgewiesen[fi]))
        code = 1;
    if (!(u_.SPS_Ofenname[fi] == g_.Ofen_Name[fi])) code = 2;
    if (!(u_.SPS_Serie[fi] == g_.Ofen_Serie[fi])) code = 3;
    const std::int16_t typ = g_.SPS_Typ[fi];
    // Type 50 skips the option and limit checks.
    if (typ != 50) {
        if (!(u_.SPS_Optionen[fi] == g_.Ofen_Optionen[fi])) code = 4;
        if (b(i, 216) != g_.Max_Temp[fi]) code = 5;
        if (b(i, 217) != g_.Tuer_Freigabe[fi]) code = 6;
        if (b(i, 218) != g_.Max_Steigung[fi]) code = 7;
    }
    marke_ = 260;
    // The table is read only when it fits in the data words: 11 code/address pairs from word typ
    // on. A zero word counts as a match.
    if (typ > 0 && typ + Antwort_Auswertung::kKanaltabelle_Worte <= SPS_Wortanzahl) {
        int w = typ;
        for (std::size_t k = 0; k <= 10; ++k) {
            if (b(i, w) != g_.Kanal_Code[n][k] && b(i, w) != 0) {
                code = 8;
                break;
            }
            ++w;
            if (b(i, w) != g_.Kanal_Adresse[n][k] && b(i, w) != 0) {
                code = 8;
                break;
            }
            ++w;
        }
    }
    marke_ = 270;
    // Counts mismatching checks in a row; one matching check resets the count.
    if (code > 0)
        ++u_.Abweichung_Zaehler[fi];
    else
        u_.Abweichung_Zaehler[fi] = 0;
}

}  // namespace fx
