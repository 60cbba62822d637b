/*
 * Computes everything the multi-channel curve window needs from a V16_Block, without drawing. This
 * covers the control layout for a window size, the curves' screen heights and scale captions, the
 * five time marks under the picture, the values read off under the mouse, and the list or CSV
 * export. V16_KurveAct must run before V16_Ablesen and V16_Wert_Bei, which turn screen heights
 * back into values using its y_faktor and bildhoehe. Values are stored as raw integers; the
 * block's divisor picks both the decimals shown and the factor they are divided by, kept in step
 * through dezimalen and kMuster. The export asks and reports through the optional dialog service
 * and writes the file in one piece.
 */
#include "views/view16.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "base/zahl_text.h"
#include "base/codecs.h"
#include "base/datum.h"
#include "base/record_file.h"

namespace fx {

namespace {

// Maps the divisor to the number of decimals shown; any other divisor, including 1 and 0, shows
// whole numbers.
int dezimalen(std::int16_t teiler) {
    switch (teiler) {
        case 10:
            return 1;
        case 100:
            return 2;
        case 1000:
            return 3;
        default:
            return 0;
    }
}

// Indexed by dezimalen, so the pattern and the decimals always match.
constexpr const char* kMuster[] = {"#0", "#0.0", "#0.00", "#0.000"};

// A divisor outside 1, 10, 100, 1000 shows raw values rather than dividing by something unexpected.
double teiler_wert(std::int16_t teiler) {
    const int d = dezimalen(teiler);
    return d == 0 ? 1.0 : std::pow(10.0, d);
}

int kanaele(const V16_Block& b) { return std::clamp(b.Kanaele, 0, kV16KanaeleMax); }

// Seconds per time-unit letter: hours, minutes ('n') and days; any other letter counts as seconds.
std::int64_t einheit_sekunden(char e) {
    switch (e) {
        case 'h':
            return 3600;
        case 'n':
            return 60;
        case 'd':
            return 86400;
        default:
            return 1;
    }
}

std::optional<DateTime> lesen(std::string_view t) { return deutsches_datumsformat().lesen(t); }

// The exported value of channel c at point p: the raw value divided by the divisor, in its format.
std::string wert_text(const V16_Block& b, int c, int p, char dez) {
    return zahl::format(b.Werte[static_cast<std::size_t>(c)][static_cast<std::size_t>(p)], dezimalen(b.Teiler),
                        kMuster[dezimalen(b.Teiler)], dez);
}

}  // namespace

V16_Layout V16_Anordnen(int n, double breite, double hoehe) {
    // n is clamped so the channel arrays are never indexed beyond kV16KanaeleMax.
    n = std::clamp(n, 0, kV16KanaeleMax);
    V16_Layout l;
    l.tasten = Tastenleiste_Anordnen(0, breite, hoehe);
    const Rechteck& t0 = l.tasten.taste[0];
    const Rechteck& t7 = l.tasten.taste[7];
    const double rechts = t7.left + t7.width;
    const double h = kV16Zeilenhoehe;

    l.einh_txt[0] = {0, 0, kV16Randbreite, h};
    l.einh_txt[1] = l.einh_txt[0];
    l.logo.left = t0.left;
    l.logo.top = 60;
    l.logo.height = 6 * h;
    // The logo keeps a 1024:795 aspect ratio at six rows high.
    l.logo.width = l.logo.height * 1024 / 795;
    const double bez_links = l.logo.left + l.logo.width + 300;
    for (int k = 0; k < 5; ++k)
        l.bezeich[k] = {bez_links, l.logo.top + 300.0 * k, std::max(300.0, rechts - bez_links), h};

    const double kanal_top = l.logo.top + l.logo.height + 90;
    const double pos_top = kanal_top + h + 30;
    l.picture.top = pos_top + h + 30;
    // The picture reaches down to 360 above the key bar's texts but is never lower than 300, and
    // below it is never narrower than 3000, so even a tiny window gets a usable area.
    l.picture.height = std::max(300.0, l.tasten.f_text[0].top - 360 - l.picture.top);
    l.einh_txt[0].top = l.picture.top;
    l.einh_txt[1].top = l.picture.top + l.picture.height - 1.5 * h;
    l.picture.left = l.einh_txt[0].left + l.einh_txt[0].width + 60;
    l.picture.width = std::max(3000.0, rechts - l.picture.left);

    if (n > 0) {
        // Each label is 45 narrower than its pitch, and the pitch adds those 45 back, so the last
        // label ends exactly at the picture's right edge. A width of 9555 with 16 channels gives a
        // pitch of 600 and labels 555 wide.
        const double pitch = (l.picture.width + 45) / n;
        for (int k = 0; k < n; ++k) {
            l.kanal_bez[k] = {l.picture.left + k * pitch, kanal_top, pitch - 45, h};
            l.mouse_pos[k + 1] = {l.kanal_bez[k].left, pos_top, l.kanal_bez[k].width, h};
        }
    }
    // Slots 0 and 19 sit in the left margin; slots 1..n follow the channel labels.
    l.mouse_pos[0] = {0, kanal_top, kV16Randbreite, h};
    l.mouse_pos[19] = {0, kanal_top + 360, kV16Randbreite, h};
    l.x_schritt = l.picture.width / kV16Segmente;

    const double label_top = l.picture.top + l.picture.height + 30;
    const double w = kV16Zeitbreite;
    // The first time label is centred on the picture's left edge, the middle three on its
    // quarters, and the last is right-aligned to its right edge.
    l.zeit_label[0] = {l.picture.left - w / 2, label_top, w, h};
    for (int k = 1; k <= 3; ++k) l.zeit_label[k] = {l.picture.left + k * l.picture.width / 4 - w / 2, label_top, w, h};
    l.zeit_label[4] = {l.picture.left + l.picture.width - w, label_top, w, h};
    return l;
}

std::int32_t V16_Y_Max(const V16_Block& b) {
    // Starting at 10 keeps the scale at least 20, even when all values are 0 or negative. The
    // result is always strictly above the largest value: 37 gives 40, and 40 gives 50.
    std::int32_t y = 10;
    for (int c = 0; c < kanaele(b); ++c) {
        for (std::int32_t v : b.Werte[static_cast<std::size_t>(c)]) y = std::max(y, v);
    }
    // The next multiple of 10 above the largest value; computed in 64 bits so a huge value cannot overflow.
    return static_cast<std::int32_t>(std::min<std::int64_t>((static_cast<std::int64_t>(y) + 10) / 10 * 10, INT32_MAX));
}

std::string V16_Zahl(double anzeige_wert, std::int16_t teiler, char dezimal) {
    return Zahl_Formatieren(anzeige_wert, kMuster[dezimalen(teiler)], dezimal);
}

V16_Kurven V16_KurveAct(const V16_Block& b, double bild_breite, double bild_hoehe, char dezimal) {
    V16_Kurven k;
    k.bildhoehe = bild_hoehe;
    k.x_schritt = bild_breite / kV16Segmente;
    k.y_max = V16_Y_Max(b);
    // y_faktor turns a raw value into a screen height; V16_Ablesen and V16_Wert_Bei divide by it
    // to get back to the value.
    k.y_faktor = bild_hoehe / k.y_max;
    const std::string einheit = b.Einheit;
    // The top caption is the scale maximum divided out: y_max 250 with divisor 10 shows "25.0"
    // followed by the unit.
    k.einh_oben = V16_Zahl(k.y_max / teiler_wert(b.Teiler), b.Teiler, dezimal) + einheit;
    k.einh_unten = V16_Zahl(0, b.Teiler, dezimal) + einheit;
    for (int c = 0; c < kanaele(b); ++c) {
        const auto& w = b.Werte[static_cast<std::size_t>(c)];
        auto& y1 = k.y1[static_cast<std::size_t>(c)];
        auto& y2 = k.y2[static_cast<std::size_t>(c)];
        auto& s = k.sichtbar[static_cast<std::size_t>(c)];
        auto hoehe = [&](int p) { return k.bildhoehe - k.y_faktor * w[static_cast<std::size_t>(p)]; };
        y1[0] = hoehe(0);
        s[0] = true;
        // y1[p] is the height at point p and, after the loop, y2[p] is the height at point p + 1,
        // so segment p runs from point p to point p + 1. The last y2 stays at the last point's own
        // height.
        for (int p = 1; p < kV16Segmente; ++p) {
            y1[p] = hoehe(p);
            y2[p] = hoehe(p);
            y2[p - 1] = hoehe(p);
            // A segment after point 0 is marked visible only when the value at its end point is
            // non-zero, so days left at 0 by the element statistics show as gaps.
            s[p] = w[static_cast<std::size_t>(p) + 1] != 0;
        }
    }
    return k;
}

std::array<std::string, 5> V16_Zeitmarken(const V16_Block& b) {
    std::array<std::string, 5> m;
    const auto start = lesen(b.Start);
    if (!start) return m;
    // Each mark lies 90 intervals after the previous one; with Intervall 24 and 'h' that is 90
    // days, or 360 days for the last mark. A start text that cannot be read leaves all five marks
    // empty.
    const std::int64_t schritt = static_cast<std::int64_t>(b.Intervall) * einheit_sekunden(b.Zeiteinheit);
    for (int k = 0; k < 5; ++k) m[k] = Datum_Zeit_Text(add_seconds(*start, 90LL * k * schritt));
    return m;
}

std::array<std::string, 5> V16_Zeitachse(const std::array<std::string, 5>& marken) {
    std::array<std::string, 5> l;
    for (int k = 0; k < 5; ++k) {
        // A mark that cannot be read leaves its axis label empty.
        if (const auto t = lesen(marken[k])) l[k] = Datum_Text(*t, "TTMMJJHHMM");
    }
    return l;
}

V16_Ablesung V16_Ablesen(const V16_Block& b, const V16_Kurven& k, const std::string& zeitmarke0, double x,
                         const Regionalformat& form) {
    V16_Ablesung a;
    // Without a computed curve there is no scale to read back, so an empty reading is returned.
    if (k.y_faktor <= 0) return a;
    a.punkt = kV16Segmente - 1;
    // The point is the first p from 1 whose p steps reach x. An x at or left of the first step
    // gives point 1, and an x beyond point kV16Segmente − 2 gives the last point.
    for (int p = 1; p <= kV16Segmente - 2; ++p) {
        if (p * k.x_schritt >= x) {
            a.punkt = p;
            break;
        }
    }
    // The time needs the first mark as a date and time text of at least 17 characters. With x at
    // 2.5 steps and 24-hour intervals, 2.5 × 24 × 3600 = 216000 seconds, or 2.5 days, are added.
    if (zeitmarke0.size() >= 17 && x > 0 && k.x_schritt > 0) {
        if (const auto t0 = lesen(zeitmarke0)) {
            // The fraction of a time unit under the mouse is kept to the second.
            const double sek = static_cast<double>(b.Intervall) * (x / k.x_schritt) *
                               static_cast<double>(einheit_sekunden(b.Zeiteinheit));
            const DateTime t = add_seconds(*t0, static_cast<std::int64_t>(std::floor(sek)));
            a.datum = Datum_Text(t, "TTMMJJ");
            a.zeit = Datum_Text(t, "HHMM");
        }
    }
    const double teiler = teiler_wert(b.Teiler);
    for (int c = 0; c < kanaele(b); ++c) {
        const auto i = static_cast<std::size_t>(c);
        const auto p = static_cast<std::size_t>(a.punkt);
        // The smaller screen height is the higher of the segment's two ends, so the reading shows
        // the larger of the two values.
        const double y = std::min(k.y1[i][p], k.y2[i][p]);
        a.werte[i] = V16_Zahl((k.bildhoehe - y) / k.y_faktor / teiler, b.Teiler, form.dezimal) + b.Einheit;
    }
    return a;
}

V16_Wertlinie V16_Wert_Bei(const V16_Block& b, const V16_Kurven& k, double y, char dezimal) {
    V16_Wertlinie w;
    if (k.y_faktor <= 0) return w;
    w.text = V16_Zahl((k.bildhoehe - y) / k.y_faktor / teiler_wert(b.Teiler), b.Teiler, dezimal) + b.Einheit;
    // oben is true when y lies within 300 of the picture's bottom.
    w.oben = y > k.bildhoehe - 300;
    return w;
}

std::vector<std::string> V16_Export_Zeilen(const V16_Block& b, bool liste, const Regionalformat& form) {
    const char datum_trenner = Datum_Trenner(form);
    std::vector<std::string> z;
    const int n = kanaele(b);
    // List mode pads fixed-width columns separated by blanks; CSV mode uses ";" without padding.
    const std::string S = liste ? " " : ";";
    std::string kopf = liste ? zahl::fest("Datum", 9) + S + zahl::fest(" Zeit", 8) : "Datum" + S + "Zeit";
    for (int c = 0; c < n; ++c) {
        const std::string name = zahl::zwei(c + 1);
        kopf += S + (liste ? Text_Rechtsbuendig(name, 8) : name);
    }
    z.push_back(std::move(kopf));
    const std::string einheit = b.Einheit;
    for (int p = 0; p < kV16Segmente; ++p) {
        const std::string& roh = b.Zeit[static_cast<std::size_t>(p)];
        if (roh.empty()) continue;
        const std::string t = zahl::fest(roh, 15);
        // The time text is forced to 15 characters. Its characters 4–5, 2–3 and 0–1, in that order
        // and joined by the regional date separator, form the date; characters 7–14 form the time.
        std::string datum = t.substr(4, 2) + datum_trenner + t.substr(2, 2) + datum_trenner + t.substr(0, 2);
        std::string zeile = zahl::fest(datum, 9) + S + t.substr(7, 8);
        for (int c = 0; c < n; ++c) {
            // Values use the regional decimal sign; the list adds the unit, while the CSV leaves
            // it out.
            const std::string w = wert_text(b, c, p, form.dezimal);
            zeile += S + (liste ? Text_Rechtsbuendig(w + einheit, 8) : w);
        }
        z.push_back(std::move(zeile));
    }
    return z;
}

V16_Export V16_CSV_Export(const V16_Block& b, bool liste, const V16_Export_Umgebung& u) {
    namespace fs = std::filesystem;
    V16_Export out;
    auto melden = [&](const std::string& text) {
        if (u.dialoge) u.dialoge->meldung(text);
    };
    auto ja = [&](const std::string& titel, const std::vector<std::string>& zeilen) {
        return u.dialoge && u.dialoge->frage(titel, zeilen, 3) == Antwort::Ja;
    };
    // Only the file export needs the CSV file name, so a serial error blocks the file but not the
    // list.
    if (!liste && !b.Strom_CSV_Fehler.empty()) {
        melden(b.Strom_CSV_Fehler);
        return out;
    }
    std::error_code ec;
    // Without a dialog service ja returns false, so a missing folder then always ends as
    // Abgelehnt.
    if (u.csv_ordner.empty() || !fs::is_directory(u.csv_ordner, ec)) {
        if (!ja("Folder Not found!", {"CSV-Files", u.csv_ordner, "", "Create? "})) {
            out.ergebnis = V16_Export_Ergebnis::Abgelehnt;
            return out;
        }
        fs::create_directories(u.csv_ordner, ec);
        // The folder is checked again after creation; if it is still missing, the export ends with
        // a message and no file.
        if (u.csv_ordner.empty() || !fs::is_directory(u.csv_ordner, ec)) {
            melden("Folder not created: " + u.csv_ordner + (ec ? "\n" + ec.message() : std::string()));
            return out;
        }
        // The configuration remembers the folder only once it exists.
        if (u.konfig_sichern && !u.konfig_sichern()) melden("Configuration not saved.");
    }
    if (liste) {
        out.zeilen = V16_Export_Zeilen(b, true, u.form);
        out.ergebnis = V16_Export_Ergebnis::Fertig;
        return out;
    }
    if (b.Strom_CSV.empty()) {
        melden("CSV: no file name");
        return out;
    }
    // An existing file is overwritten only after the user agrees.
    if (fs::exists(b.Strom_CSV, ec)) {
        const std::string titel = u.texte[0] + " " + u.texte[1] + "!";
        if (!ja(titel, {titel, b.Strom_CSV, u.texte[2] + "?", ""})) {
            out.ergebnis = V16_Export_Ergebnis::Abgelehnt;
            return out;
        }
    }
    std::string text;
    for (const std::string& z : V16_Export_Zeilen(b, false, u.form)) {
        text += z;
        // Every line, the last one included, ends with CR LF.
        text += "\r\n";
    }
    std::string fehler;
    // The text is written in one call; on failure the message carries the text that
    // save_atomically put in fehler.
    if (!save_atomically(b.Strom_CSV, text, &fehler)) {
        melden("CSV file not written: " + b.Strom_CSV + "\n" + fehler);
        return out;
    }
    out.ergebnis = V16_Export_Ergebnis::Fertig;
    return out;
}

bool Serie_Gueltig(std::string_view t) {
    // A serial is 12 characters, with "-" at positions 4 and 8 and only ASCII letters, digits or
    // blanks elsewhere: "1203-045-ABC" passes, "1203045ABC" does not.
    if (t.size() != 12 || t[4] != '-' || t[8] != '-') return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (i == 4 || i == 8) continue;
        const char c = t[i];
        const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ';
        if (!ok) return false;
    }
    return true;
}

void View16_Zeigen(FensterSteuerung& steuerung, const Fensterdienste& dienste, const V16_Block& block) {
    // The window is shown before the block is handed over; without a view16 service the window
    // only appears.
    steuerung.zeigen(Fenster::View16);
    if (dienste.view16) dienste.view16->Block_Zeigen(block);
}

}  // namespace fx
