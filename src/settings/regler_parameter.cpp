/*
 * Runs the controller parameter window: choosing a furnace and one of its controllers, mapping the
 * controller to image words, and reading Xp, Tn, Tv, Ts, SP, PV and Y into edit fields, read-outs
 * and a three-trace trend. RegPar_Laden and the click handlers all pass through Regler_Umwahl,
 * which clears the fields and the trend and sets Regler_Neu. The first Reglerwerte_akt after that
 * only reads values, and later calls format them and draw. Eingabe_Enter turns an edited field
 * into a Parameter_Wort for the window to send. regpar_ofen is held by the caller and corrected in
 * place by several functions.
 */
#include "settings/regler_parameter.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "base/codecs.h"
#include "frame/accessible_names.h"
#include "frame/ui_text.h"
#include "settings/zugangs_namen.h"

namespace fx {

namespace {

constexpr int kText_Regelparameter = 31;
constexpr int kText_Schliessen = 23;
constexpr std::array<int, 8> kLabel1_Texte = {157, 158, 159, 160, 41, 42, 43, 84};
// Furnaces whose SPS_Typ has this value are left out of the furnace list.
constexpr std::int16_t kOhneProgramm = 50;
constexpr int kAchse_Max = 1800;
constexpr int kText_Ofen = 0;

std::string titel(const Globale_Daten& g, std::uint8_t regpar_ofen) {
    // regpar_ofen 0 falls back to furnace 1 for the title.
    const int f = std::clamp<int>(regpar_ofen, 1, kOefen) - 1;
    return ui_text(g, kText_Regelparameter) + " " + g.Ofen_Name[static_cast<std::size_t>(f)].str();
}

// A word number outside the image becomes -1; wert reads it as 0 and Eingabe_Enter refuses to
// write it.
int wort_oder_keins(int w) { return SPS_Abbild::gueltig(0, w) ? w : -1; }

std::int16_t teiler_oder_eins(std::int16_t t) {
    // Any other divisor, 0 included, becomes 1, so the divisions in Reglerwerte_akt never divide
    // by 0.
    return (t == 1 || t == 10 || t == 100 || t == 1000) ? t : std::int16_t{1};
}

std::int16_t wert(const SPS_Abbild& bild, int f, int w) { return w < 0 ? std::int16_t{0} : bild(f, w); }

const std::string& einheit(const Globale_Daten& g, int f, int c) {
    static const std::string leer;
    if (f < 0 || f >= kOefen || c < 0 || c >= kRegler) return leer;
    return g.Regler_Einheit[static_cast<std::size_t>(f)][static_cast<std::size_t>(c)];
}

void trend_leeren(RegPar_Anzeige& a) {
    for (auto& spur : a.trend) spur.fill(0);
    for (auto& spur : a.linien) spur.fill(Trend_Segment{});
    a.p = 0;
}

// y counts down from the top. With hoehe 3000 and skala 15, a value of 100 gives y2 = 1500. y1
// joins the end of the previous segment, so segment 0 is flat.
void segment_zeichnen(RegPar_Anzeige& a, int j, double hoehe) {
    for (std::size_t r = 0; r < 3; ++r) {
        auto& s = a.linien[r][static_cast<std::size_t>(j)];
        s.y2 = hoehe - a.trend[r][static_cast<std::size_t>(j)] * a.skala;
        s.y1 = j == 0 ? s.y2 : a.linien[r][static_cast<std::size_t>(j - 1)].y2;
        s.sichtbar = true;
    }
}

}  // namespace

Regler_Worte Wort_Tabelle(const Globale_Daten& g, int ofen_nr, int c) {
    Regler_Worte w;
    if (ofen_nr < 1 || ofen_nr > kOefen) return w;
    const auto n = static_cast<std::size_t>(ofen_nr);
    // Furnaces with a negative Ofen_Art take per-channel word numbers through Regler_Kanal,
    // indexed by furnace index while the channel tables use the number. Any controller number or
    // channel out of range leaves the default Regler_Worte.
    if (g.Ofen_Art[n] < 0) {
        if (c < 0 || c >= kRegler) return w;
        const int k = g.Regler_Kanal[n - 1][static_cast<std::size_t>(c)];
        if (k < 0 || k >= kKanaele) return w;
        const auto ki = static_cast<std::size_t>(k);
        w.Xp = wort_oder_keins(g.Kanal_Wort_Xp[n][ki]);
        w.Tn = wort_oder_keins(g.Kanal_Wort_Tn[n][ki]);
        w.Tv = wort_oder_keins(g.Kanal_Wort_Tv[n][ki]);
        w.Ts = wort_oder_keins(g.Kanal_Wort_Ts[n][ki]);
        w.SP = wort_oder_keins(g.Kanal_Wort_SP[n][ki]);
        w.PV = wort_oder_keins(g.Kanal_Wort_PV[n][ki]);
        w.Y = wort_oder_keins(g.Kanal_Wort_Y[n][ki]);
        w.teiler = teiler_oder_eins(g.Kanal_Teiler[n][ki]);
        return w;
    }
    // Fixed layout otherwise: controller c = 2 gives base 210, so SP 253, PV 254, Y 255, Xp 257,
    // Tn 258, Tv 259, Ts 262; c outside 1..6 uses base 0.
    const int basis = (c >= 1 && c <= 6) ? 200 + 10 * (c - 1) : 0;
    w.SP = basis + 43;
    w.PV = basis + 44;
    w.Y = basis + 45;
    w.Xp = basis + 47;
    w.Tn = basis + 48;
    w.Tv = basis + 49;
    w.Ts = basis + 52;
    w.teiler = 10;
    return w;
}

std::uint8_t Ofen_Festlegen(const Globale_Daten& g, int ofen_nr) {
    // For example, 0 becomes 1. If furnace 1 is offline and 3 is the lowest online furnace, the
    // result is 3; with none online the clamped number stays.
    const int n = std::clamp(ofen_nr, 1, kOefen);
    if (g.Ofen_Online[static_cast<std::size_t>(n - 1)]) return static_cast<std::uint8_t>(n);
    for (int i = 1; i <= kOefen; ++i) {
        if (g.Ofen_Online[static_cast<std::size_t>(i - 1)]) return static_cast<std::uint8_t>(i);
    }
    return static_cast<std::uint8_t>(n);
}

void Regler_Umwahl(RegPar_Anzeige& a, const Globale_Daten& g, std::uint8_t& regpar_ofen) {
    // Regler_Neu makes the next Reglerwerte_akt only read values, so fields blanked here are not
    // filled from the old word table.
    a.Regler_Neu = true;
    regpar_ofen = Ofen_Festlegen(g, regpar_ofen);
    const int f = regpar_ofen - 1;
    a.worte = Wort_Tabelle(g, regpar_ofen, a.c);
    a.Titel = titel(g, regpar_ofen);
    for (std::size_t k = 0; k < 3; ++k) {
        a.Eingabe[k] = " ";
        a.Ausgabe[k] = " ";
    }
    // Label2[4] and [5] stand beside the set point and the actual value; both take the
    // controller's unit.
    a.Label2[4] = einheit(g, f, a.c);
    a.Label2[5] = einheit(g, f, a.c);
    a.Label3.clear();
    a.bearbeitet = -1;
    trend_leeren(a);
}

void Ofen_Wahl(RegPar_Anzeige& a, const Globale_Daten& g, std::uint8_t& regpar_ofen, bool waehlen) {
    const auto f = static_cast<std::size_t>(Ofen_Festlegen(g, regpar_ofen) - 1);
    const int anzahl = std::clamp<int>(g.Regler_Anzahl[f], 0, kRegler);
    a.regler_sichtbar = true;
    // The controller choice is enabled only with two or more controllers; list entries carry
    // numbers from 1.
    a.regler_frei = anzahl >= 2;
    a.regler_liste.clear();
    for (int i = 0; i < anzahl; ++i) a.regler_liste.push_back({g.Regler_Name[f][static_cast<std::size_t>(i)], i + 1});
    if (a.regler_liste.empty()) {
        a.regler_index = -1;
        return;
    }
    a.regler_index = 0;
    // Regler_Klick selects the first controller and runs Regler_Umwahl again with a.c = 0.
    if (waehlen) Regler_Klick(a, g, regpar_ofen, 0);
}

void RegPar_Texte(RegPar_Anzeige& a, const Globale_Daten& g, std::uint8_t regpar_ofen) {
    for (std::size_t k = 0; k < a.Label1.size(); ++k) a.Label1[k] = ui_text(g, kLabel1_Texte[k]);
    a.Command1 = ui_text(g, kText_Schliessen);
    a.Wahl_Name = {accessible_text(ui_text(g, kText_Ofen)), Zugangs_Text(g, Zugangs_Wort::Regler)};
    for (std::size_t k = 0; k < a.Eingabe_Name.size(); ++k) a.Eingabe_Name[k] = accessible_text(a.Label1[k]);
    a.Titel = titel(g, regpar_ofen);
}

void RegPar_Laden(RegPar_Anzeige& a, const Globale_Daten& g, std::uint8_t& regpar_ofen) {
    a.ofen_liste.clear();
    a.regler_liste.clear();
    a.regler_sichtbar = false;
    RegPar_Texte(a, g, regpar_ofen);
    // Units of the rows: seconds for Tn, Tv and Ts, percent for Y; SP and PV take theirs in
    // Regler_Umwahl.
    a.Label2 = {" ", "s", "s", "s", "", "", " %"};
    for (int f = 0; f < kOefen; ++f) {
        const auto fi = static_cast<std::size_t>(f);
        if (g.Ofen_Online[fi] && g.SPS_Typ[fi] != kOhneProgramm) a.ofen_liste.push_back({g.Ofen_Name[fi].str(), f + 1});
    }
    // The window opens on the furnace the operator has selected in the overview, when it offers that one.
    for (const Wahl_Eintrag& e : a.ofen_liste) {
        if (g.Ofen_Nr >= 1 && g.Ofen_Nr <= kOefen && e.nummer == g.Ofen_Nr) regpar_ofen = g.Ofen_Nr;
    }
    a.ofen_index = -1;
    // regpar_ofen 0 means no furnace is chosen yet, and the first listed one is taken; a previous
    // furnace no longer listed keeps ofen_index -1 until Regler_Umwahl has moved it on.
    if (regpar_ofen == 0 && !a.ofen_liste.empty()) {
        a.ofen_index = 0;
        regpar_ofen = static_cast<std::uint8_t>(a.ofen_liste[0].nummer);
    } else {
        for (std::size_t i = 0; i < a.ofen_liste.size(); ++i) {
            if (a.ofen_liste[i].nummer == regpar_ofen) a.ofen_index = static_cast<int>(i);
        }
    }
    a.bearbeitet = -1;
    a.c = 0;
    Regler_Umwahl(a, g, regpar_ofen);
    // The furnace may have moved on to an online one: the list shows the furnace the window shows.
    if (a.ofen_index < 0) {
        for (std::size_t i = 0; i < a.ofen_liste.size(); ++i) {
            if (a.ofen_liste[i].nummer == regpar_ofen) a.ofen_index = static_cast<int>(i);
        }
    }
    // false keeps controller 0, which a.c already names, without a second Regler_Umwahl.
    Ofen_Wahl(a, g, regpar_ofen, false);
}

void Ofen_Klick(RegPar_Anzeige& a, const Globale_Daten& g, std::uint8_t& regpar_ofen, int i) {
    if (i < 0 || i >= static_cast<int>(a.ofen_liste.size())) return;
    a.ofen_index = i;
    regpar_ofen = static_cast<std::uint8_t>(a.ofen_liste[static_cast<std::size_t>(i)].nummer);
    // This first pass still uses the old controller number; Ofen_Wahl then selects controller 0 of
    // the new furnace.
    Regler_Umwahl(a, g, regpar_ofen);
    Ofen_Wahl(a, g, regpar_ofen, true);
}

void Regler_Klick(RegPar_Anzeige& a, const Globale_Daten& g, std::uint8_t& regpar_ofen, int i) {
    if (i < 0 || i >= static_cast<int>(a.regler_liste.size())) return;
    a.regler_index = i;
    a.c = a.regler_liste[static_cast<std::size_t>(i)].nummer - 1;
    Regler_Umwahl(a, g, regpar_ofen);
}

void Trend_Breite(RegPar_Anzeige& a, double breite) {
    // The step is rounded down to a multiple of 15: a slot of 47.3 becomes 45.
    a.dx = std::max(0.0, std::floor(breite / (kTrendPunkte - 1) / 15.0) * 15.0);
}

void Reglerwerte_akt(RegPar_Anzeige& a, const Globale_Daten& g, const SPS_Abbild& bild, std::uint8_t& regpar_ofen,
                     double hoehe) {
    if (regpar_ofen < 1 || regpar_ofen > kOefen) regpar_ofen = Ofen_Festlegen(g, regpar_ofen);
    const int f = regpar_ofen - 1;
    const Regler_Worte& w = a.worte;
    auto& r = a.Reglerwerte;
    // Xp and Ts are stored in hundredths and Tn and Tv in tenths: an Xp word of 250 reads 2.50. Y
    // is in hundredths unless the furnace is in IP_Modus.
    r[0] = wert(bild, f, w.Xp) / 100.0;
    r[1] = wert(bild, f, w.Tn) / 10.0;
    r[2] = wert(bild, f, w.Tv) / 10.0;
    r[3] = wert(bild, f, w.Ts) / 100.0;
    r[4] = 0;
    r[5] = wert(bild, f, w.SP);
    r[6] = wert(bild, f, w.PV);
    r[7] = g.IP_Modus[static_cast<std::size_t>(f)] ? wert(bild, f, w.Y) : wert(bild, f, w.Y) / 100.0;
    if (a.Regler_Neu) {
        a.Regler_Neu = false;
        return;
    }

    static constexpr std::array<const char*, 4> muster = {"####0.00", "#####0.0", "#####0.0", "####0.00"};
    for (std::size_t k = 0; k < 4; ++k) {
        // The field the operator is editing (bearbeitet) is not overwritten.
        if (static_cast<int>(k) != a.bearbeitet) a.Eingabe[k] = Zahl_Formatieren(r[k], muster[k], '.');
    }
    a.Label3 = g.Ofen_Serie[static_cast<std::size_t>(f)].str();

    constexpr int N = kTrendPunkte;
    // The trend arrays hold N + 1 points. When p reaches N - 1, the points shift left by
    // kTrendSchub, the segments at the right end are hidden, and the kept ones are redrawn at
    // their new places.
    if (a.p >= N - 1) {
        for (auto& spur : a.trend) std::copy(spur.begin() + kTrendSchub, spur.begin() + N + 1, spur.begin());
        for (auto& spur : a.linien) {
            for (int j = N; j >= N - kTrendSchub - 1; --j) spur[static_cast<std::size_t>(j)].sichtbar = false;
        }
        a.p -= kTrendSchub;
        for (int j = 0; j <= a.p; ++j) segment_zeichnen(a, j, hoehe);
    }

    const double teiler = w.teiler;
    const std::string format = Faktor_Format(w.teiler);
    a.Ausgabe[0] = Zahl_Formatieren(r[5] / teiler, format, '.');
    a.Ausgabe[1] = Zahl_Formatieren(r[6] / teiler, format, '.');
    a.Ausgabe[2] = Zahl_Formatieren(r[7], "#####0", '.');

    const auto pi = static_cast<std::size_t>(a.p);
    // The traces store SP and PV divided by the divisor and rounded, and Y as read.
    a.trend[0][pi] = static_cast<int>(std::nearbyint(r[5] / teiler));
    a.trend[1][pi] = static_cast<int>(std::nearbyint(r[6] / teiler));
    a.trend[2][pi] = static_cast<int>(std::nearbyint(r[7]));

    int m = 100;
    for (const auto& spur : a.trend) m = std::max(m, *std::max_element(spur.begin(), spur.begin() + a.p + 1));
    // The axis gets headroom and rounds to tens: the minimum of 100 gives 120, and a peak of 347
    // gives 360, capped at 1800.
    a.achse_oben = std::min((m + 20) / 10 * 10, kAchse_Max);
    const std::string& e = einheit(g, f, a.c);
    a.Scal_Y[2] = " " + std::to_string(a.achse_oben) + e;
    a.Scal_Y[1] = " " + std::to_string(a.achse_oben / 2) + e;
    a.Scal_Y[0] = "0" + e;
    a.skala = hoehe / a.achse_oben;

    // Drawing before the increment keeps p at the next free slot.
    segment_zeichnen(a, a.p, hoehe);
    ++a.p;
}

double Fuehrende_Zahl(std::string_view text) {
    std::string s;
    // All whitespace is dropped, inner blanks too, so "1 2" reads as 12.
    for (char ch : text) {
        if (ch != ' ' && ch != '\t' && ch != '\n' && ch != '\r') s.push_back(ch);
    }
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t ziffern = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++ziffern;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++ziffern;
    }
    // No digit at all, as in "abc", "." or "-", gives 0. Reading stops at the first other
    // character: "12.5abc" gives 12.5 and "-.5" gives -0.5.
    if (ziffern == 0) return 0;
    // An exponent counts only when digits follow it.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
            i = j;
        }
    }
    double v = 0;
    // ziffern > 0 ensures s is not empty here. from_chars does not accept a leading '+', so it is
    // skipped.
    const std::size_t start = (s[0] == '+') ? 1 : 0;
    const auto [ende, fehler] = std::from_chars(s.data() + start, s.data() + i, v);
    (void)ende;
    if (fehler == std::errc::result_out_of_range) return s[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    if (fehler != std::errc()) return 0;
    return v;
}

std::optional<Parameter_Wort> Eingabe_Enter(RegPar_Anzeige& a, std::uint8_t regpar_ofen, int k, std::string_view text) {
    // Cleared even when the input is refused, so the next refresh shows the controller's value in
    // the field again.
    a.bearbeitet = -1;
    if (k < 0 || k > 3 || regpar_ofen < 1 || regpar_ofen > kOefen) return std::nullopt;
    std::string t(text);
    std::replace(t.begin(), t.end(), ',', '.');
    const double faktor = (k == 0 || k == 3) ? 100.0 : 10.0;
    // "2,5" for Xp becomes 250; "-3" becomes 0 and "1e9" becomes 32767 after the clamp.
    const double v = std::clamp(std::nearbyint(Fuehrende_Zahl(t) * faktor), 0.0, 32767.0);
    const std::array<int, 4> worte = {a.worte.Xp, a.worte.Tn, a.worte.Tv, a.worte.Ts};
    const int wort = worte[static_cast<std::size_t>(k)];
    // A parameter the controller has no word for is not written.
    if (wort < 0) return std::nullopt;
    return Parameter_Wort{regpar_ofen, wort, static_cast<std::int16_t>(v)};
}

}  // namespace fx
