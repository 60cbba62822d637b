#include "overview/trend_kurve.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/codecs.h"
#include "base/zahl_text.h"
#include "base/datum.h"
#include "frame/globale_daten.h"
#include "frame/ui_text.h"
#include "link/online_trend.h"

namespace fx {

namespace {

std::size_t u(int i) { return static_cast<std::size_t>(i); }

// Floor of a / 10 for either sign.
std::int32_t zehntel_abwaerts(std::int32_t a) { return a >= 0 ? a / 10 : -((-a + 9) / 10); }

// Oldest ring position for the newest sample at kurve_index.
int aelteste_position(int kurve_index) {
    const int p = kurve_index + 1;
    return p > kTrendSegmente - 1 ? 0 : p;
}

int naechste_position(int p) { return p + 1 > kTrendSegmente - 1 ? 0 : p + 1; }

std::string text_nummer(const Globale_Daten& g, int nummer) { return Text_Nr(g, nummer); }

// Column of the channel tables for the selected furnace; its channel count within 0..11.
int spalte(const Globale_Daten& g) { return g.Ofen_Nr <= 8 ? g.Ofen_Nr : 0; }
int kanal_anzahl(const Globale_Daten& g, int n) { return std::clamp<int>(g.Kanal_Anzahl[u(n)], 0, kTrendKanaele); }

// The y of a drawn segment that the read-out takes: the upper end, that is the larger of its two values.
float obere_y(const Trend_Spur& s, int i) { return s.Y2[u(i)] < s.Y1[u(i)] ? s.Y2[u(i)] : s.Y1[u(i)]; }

int dezimalen(const std::string& muster) {
    const auto punkt = muster.find('.');
    return punkt == std::string::npos ? 0 : static_cast<int>(muster.size() - punkt - 1);
}

// A value read back from the drawing that no label can hold (the result of a broken scale).
bool unbrauchbar(double v) { return !std::isfinite(v) || std::fabs(v) > 1e15; }

}  // namespace

std::string Wert_Text(double v, const std::string& muster, char dezimal) {
    const int d = dezimalen(muster);
    const auto num = static_cast<std::int64_t>(std::llround(v * std::pow(10.0, d)));
    return zahl::format(num, d, muster, dezimal);
}

void Kurve_Online(Trend_Zustand& z, Trend_Geometrie& geo, Globale_Daten& g, const Online_Trend& ringe,
                  std::uint8_t ofen, const DateTime& jetzt, bool kurvenansicht) {
    // A furnace number beyond the eight furnaces names no rings: nothing is drawn.
    if (ofen > kOefen) return;
    const float H = geo.bild_hoehe();
    z.Trend_Hoehe = H;
    const int n = ofen;

    if (n == 0) {
        for (auto& s : z.spur) s.sichtbar.fill(false);
        z.punkt_belegt.fill(false);
    } else {
        const auto f = u(n - 1);
        const auto& daten = ringe.Kurve_Daten[f];
        const auto& soll = ringe.Kurve_Soll[f];
        const auto& stell = ringe.Kurve_Stell[f];

        // Batch start; a text that is no date shows nothing.
        if (const auto start = deutsches_datumsformat().lesen(g.Charge_Start[f])) {
            z.Label2_2 = Datum_Text(*start, "TTMMJJHHMM");
        } else {
            z.Label2_2.clear();
        }

        // Range per channel over all 361 positions of actual values and set points: the top 91..100
        // above the largest value on a multiple of ten, the bottom at least 10 below the smallest.
        for (int k = 0; k < kTrendKanaele; ++k) {
            std::int32_t hoch = 20, tief = 0;
            for (int p = 0; p < kKurvePunkte; ++p) {
                for (std::int32_t v : {std::int32_t{daten[u(k)][u(p)]}, std::int32_t{soll[u(k)][u(p)]}}) {
                    hoch = std::max(hoch, v);
                    tief = std::min(tief, v);
                }
            }
            hoch = zehntel_abwaerts(hoch + 100) * 10;
            tief = zehntel_abwaerts(tief - 10) * 10;
            if (hoch < 1) hoch = 1;
            if (tief > 0) tief = 0;
            if (tief < g.Kurve_Min) tief = g.Kurve_Min;
            z.Y_Max[u(k)] = hoch;
            z.Y_Min[u(k)] = tief;
        }

        // One y axis per unit of the furnace's channels: channels of the same unit share the widest range
        // of the group. Status channels keep their own range and open no axis.
        const int anzahl = kanal_anzahl(g, n);
        z.Achsen_Anzahl = 0;
        z.Achse_Kanal = {0, 1};
        z.Achse_Farbkanal.fill(0);
        for (auto& e : z.Achse_Einheit) e.clear();
        for (int k = 0; k < anzahl; ++k) {
            if (g.Kanal_Status[u(n)][u(k)]) continue;
            const std::string einheit = g.Kanal_Einheit[u(n)][u(k)].str();
            int m = 0;
            while (m < kTrendKanaele && z.Achse_Einheit[u(m)] != einheit) ++m;
            if (m < kTrendKanaele) {
                const std::int32_t hoch = std::max(z.Y_Max[u(k)], z.Achse_Max[u(m)]);
                const std::int32_t tief = std::min(z.Y_Min[u(k)], z.Achse_Min[u(m)]);
                z.Y_Max[u(k)] = z.Achse_Max[u(m)] = hoch;
                z.Y_Min[u(k)] = z.Achse_Min[u(m)] = tief;
            } else {
                const int a = z.Achsen_Anzahl;
                z.Achse_Einheit[u(a)] = einheit;
                z.Achse_Teiler[u(a)] = g.Kanal_Teiler[u(n)][u(k)];
                z.Achse_Max[u(a)] = z.Y_Max[u(k)];
                z.Achse_Min[u(a)] = z.Y_Min[u(k)];
                z.Achse_Farbkanal[u(a)] = static_cast<std::int16_t>(k);
                ++z.Achsen_Anzahl;
                if (z.Achsen_Anzahl == 1) z.Achse_Kanal[0] = static_cast<std::int16_t>(k);
                if (z.Achsen_Anzahl == 2) z.Achse_Kanal[1] = static_cast<std::int16_t>(k);
            }
        }
        for (int k = 0; k < anzahl; ++k) {
            if (g.Kanal_Status[u(n)][u(k)]) continue;
            const std::string einheit = g.Kanal_Einheit[u(n)][u(k)].str();
            for (int m = 0; m < z.Achsen_Anzahl; ++m) {
                if (z.Achse_Einheit[u(m)] == einheit) {
                    z.Y_Max[u(k)] = z.Achse_Max[u(m)];
                    z.Y_Min[u(k)] = z.Achse_Min[u(m)];
                }
            }
        }

        // Common zero line: the channel reaching deepest below zero, relative to its top, touches the
        // bottom edge.
        float r = 0;
        for (int k = 0; k < anzahl; ++k) {
            r = std::max(r, static_cast<float>(std::abs(z.Y_Min[u(k)])) / static_cast<float>(z.Y_Max[u(k)]));
        }
        z.Null_Y = H / (1 + r);
        z.NullLine = {0, z.Null_Y, geo.bild_breite(), z.Null_Y};
        z.NullLine_sichtbar = true;

        // Scales and axis labels. An axis whose divisor is 0 shows its raw numbers.
        auto teiler_von = [](std::int16_t t) { return t == 0 ? 1.0 : static_cast<double>(t); };
        for (int k = 0; k < kTrendKanaele; ++k) {
            z.Y_Faktor[u(k)] = z.Null_Y / static_cast<float>(z.Y_Max[u(k)]);
            if (k == 0) {
                if (z.Achsen_Anzahl > 0) {
                    const std::string muster = FormatTEXT(z.Achse_Teiler[0]);
                    z.Label1[5] =
                        Wert_Text(z.Achse_Min[0] / teiler_von(z.Achse_Teiler[0]), muster, g.Regional.dezimal) +
                        z.Achse_Einheit[0];
                } else {
                    z.Label1[5].clear();  // every channel is a status channel: no axis to label
                }
                z.Label1_sichtbar[5] = kurvenansicht;
            }
            if (k < z.Achsen_Anzahl) {
                const std::string muster = FormatTEXT(z.Achse_Teiler[u(k)]);
                z.EinhTXT[u(k)] =
                    Wert_Text(z.Achse_Max[u(k)] / teiler_von(z.Achse_Teiler[u(k)]), muster, g.Regional.dezimal) +
                    z.Achse_Einheit[u(k)];
                z.EinhTXT_sichtbar[u(k)] = kurvenansicht;
            } else {
                z.EinhTXT_sichtbar[u(k)] = false;
            }
        }
        z.Y_Faktor_Stell = z.Null_Y / 300;

        // Value of trace t at ring position p, and its y.
        auto y_von = [&](int t, int p) {
            std::int16_t v;
            float faktor;
            if (t == kSpur_Extra) {
                v = daten[11][u(p)];
                faktor = z.Y_Faktor[0];
            } else if (t < Spur_Stell(0)) {
                v = daten[u(t - 1)][u(p)];
                faktor = z.Y_Faktor[u(t - 1)];
            } else {
                v = stell[u(t - Spur_Stell(0))][u(p)];
                faktor = z.Y_Faktor_Stell;
            }
            return z.Null_Y - static_cast<float>(v) * faktor;
        };
        auto soll_y = [&](int k, int p) { return z.Null_Y - static_cast<float>(soll[u(k)][u(p)]) * z.Y_Faktor[u(k)]; };

        // Point 0 at the oldest position.
        int p = aelteste_position(ringe.neueste_position());
        const auto& belegt = ringe.Belegt[f];
        z.punkt_belegt[0] = belegt.test(u(p));
        for (int t = 0; t < kTrendSpuren; ++t) {
            z.spur[u(t)].Y1[0] = y_von(t, p);
            z.spur[u(t)].sichtbar[0] = true;
        }
        for (int k = 0; k < kTrendKanaele; ++k) z.marker_oben[u(k)][0] = soll_y(k, p);

        // Set-point read-outs follow the channel count of furnaces that show set points.
        for (int k = 0; k < kTrendKanaele; ++k) {
            geo.Soll_POS_sichtbar[u(k)] = g.Ofen_SP_Da[u(n)] && k < g.Kanal_Anzahl[u(n)];
        }

        // Points 1..359; point 1 repeats the oldest sample.
        const std::int16_t art = g.Ofen_Art[u(n)];
        for (int i = 1; i < kTrendSegmente; ++i) {
            z.punkt_belegt[u(i)] = belegt.test(u(p));
            for (int k = 0; k < kTrendKanaele; ++k) z.marker_oben[u(k)][u(i)] = soll_y(k, p);
            for (int t = 0; t < kTrendSpuren; ++t) {
                Trend_Spur& s = z.spur[u(t)];
                const float y = y_von(t, p);
                s.Y1[u(i)] = y;
                s.Y2[u(i)] = y;
                s.Y2[u(i - 1)] = y;
                s.sichtbar[u(i)] = true;
            }
            if (art >= 1) {
                z.spur[kSpur_Extra].sichtbar[u(i)] = (i & 2) != 0 && art != 1;
                for (int k = 0; k < kTrendKanaele; ++k) z.spur[u(Spur_Stell(k))].sichtbar[u(i)] = i % 2 == 0;
            }
            p = naechste_position(p);
        }
        // The last segment ends at the newest sample.
        for (int t = 0; t < kTrendSpuren; ++t) z.spur[u(t)].Y2[kTrendSegmente - 1] = y_von(t, p);
        for (int k = 0; k < kTrendKanaele; ++k) z.marker_oben[u(k)][kTrendSegmente - 1] = soll_y(k, p);
        z.punkt_belegt[kTrendSegmente] = belegt.test(u(p));

        // A segment that reaches a position without a sample (before the first sample after the start,
        // while the furnace was offline) is not drawn: its 0 was never reported.
        for (int i = 0; i < kTrendSegmente; ++i) {
            if (z.punkt_belegt[u(i)] && z.punkt_belegt[u(i + 1)]) continue;
            for (Trend_Spur& s : z.spur) s.sichtbar[u(i)] = false;
        }

        // Drawn are the furnace's channels (each has its legend column), the output of a channel that has
        // one, and the extra trace of the kinds whose sampler fills it (scaled and coloured as channel 0).
        // The other traces keep their geometry for the read-out and are hidden.
        for (int k = 0; k < kTrendKanaele; ++k) {
            if (k >= anzahl) z.spur[u(Spur_Ist(k))].sichtbar.fill(false);
            if (k >= anzahl || !g.Kanal_Y_Da[u(n)][u(k)]) z.spur[u(Spur_Stell(k))].sichtbar.fill(false);
        }
        if (art != 1 && art != 2) z.spur[kSpur_Extra].sichtbar.fill(false);
    }

    // Set-point dots: one channel per slot in rotation, never within 90 of the zero line.
    const float band_tief = std::floor(z.Null_Y) - 90;
    const float band_hoch = std::floor(z.Null_Y) + 90;
    const int anzahl = n != 0 ? kanal_anzahl(g, n) : 0;
    int c = 0;
    for (int i = 0; i < kTrendSegmente; ++i) {
        for (int k = 0; k < kTrendKanaele; ++k) {
            const float oben = z.marker_oben[u(k)][u(i)];
            z.marker_sichtbar[u(k)][u(i)] = k == c && n != 0 && k < anzahl && g.Kanal_SP_Da[u(n)][u(k)] &&
                                            z.punkt_belegt[u(i)] && (oben < band_tief || oben > band_hoch);
        }
        c = c + 1 > 10 ? 0 : c + 1;
    }

    // Time labels: now, 90, 180 and 270 periods earlier, and the left edge 360 periods earlier.
    const std::int64_t takt = g.Kurve_Takt;
    for (int k = 1; k <= 4; ++k) z.Zeit_Marke[u(k)] = Datum_Text(add_seconds(jetzt, -takt * 90 * (4 - k)), "HHMM");
    z.Kurve_Start = Datum_Zeit_Text(add_seconds(jetzt, -takt * 360));
    z.Zeit_Marke[0] = Datum_Text(z.Kurve_Start, "HHMM");
    for (int k = 0; k <= 4; ++k) {
        z.Label1[u(k)] = z.Zeit_Marke[u(k)];
        z.Label1_sichtbar[u(k)] = kurvenansicht;
    }

    Pos_Daten(z, geo, g);
}

bool Mouse_Werte(Trend_Zustand& z, const Trend_Geometrie& geo, Globale_Daten& g, int button, float x, float y) {
    for (float& fak : z.Y_Faktor) {
        if (!(fak > 0)) fak = 1;
    }
    const int n = spalte(g);
    if (button == 1) {
        z.Mouse_Index = 0;
        for (int i = 1; i <= 358; ++i) {
            if (Segment_X1(geo.Segment_Breite, i) >= x) {
                z.Mouse_Index = static_cast<std::int16_t>(i);
                break;
            }
        }
        z.MouseLine1.x1 = x;
        z.MouseLine1.x2 = z.MouseLine1.x1;
        Pos_Daten(z, geo, g);
    } else if (button == 2) {
        z.MouseLine0.y1 = y;
        z.MouseLine0.y2 = z.MouseLine0.y1;
        // Axis 0 into the left label, axis 1 into the right one. A divisor of 0 leaves the label as it was.
        for (int achse = 0; achse < 2; ++achse) {
            Einheit_Label& l = z.Einheit[u(1 - achse)];
            const int k = std::clamp<int>(z.Achse_Kanal[u(achse)], 0, kTrendKanaele - 1);
            const std::int16_t teiler = g.Kanal_Teiler[u(n)][u(k)];
            const std::string muster = FormatTEXT(teiler);
            if (teiler == 0) continue;
            const float v = (z.Null_Y - y) / static_cast<float>(teiler) / z.Y_Faktor[u(k)];
            if (unbrauchbar(v)) continue;
            l.text = Wert_Text(v, muster, g.Regional.dezimal) + g.Kanal_Einheit[u(n)][u(k)].str();
            l.tip = l.text;
            l.sichtbar = true;
        }
        Einheit_Label& links = z.Einheit[1];
        Einheit_Label& rechts = z.Einheit[0];
        links.ort.left = 0;
        rechts.ort.left = geo.bild_breite() - static_cast<float>(rechts.ort.width);
        // Near the zero line both labels stand above the line, elsewhere below it.
        if (y > z.Null_Y - 300) {
            links.ort.top = y - static_cast<float>(links.ort.height);
            rechts.ort.top = links.ort.top;
        } else {
            links.ort.top = y;
            rechts.ort.top = y;
        }
    }
    if (!g.Fokus_Geparkt) {
        g.Fokus_Geparkt = true;
        return true;
    }
    return false;
}

void Pos_Daten(Trend_Zustand& z, const Trend_Geometrie& geo, Globale_Daten& g) {
    const int i = z.Mouse_Index;
    if (i <= 0 || i >= kTrendSegmente) return;
    if (!(Segment_X1(geo.Segment_Breite, i) > 0) || z.Kurve_Start.empty()) {
        z.MousePOS[0].clear();
        z.MousePOS[12].clear();
        return;
    }
    if (const auto start = deutsches_datumsformat().lesen(z.Kurve_Start)) {
        const DateTime t = add_seconds(*start, static_cast<std::int64_t>(i) * g.Kurve_Takt);
        z.MousePOS[0] = Datum_Text(t, "TTMMJJ");
        z.MousePOS[12] = Datum_Text(t, "HHMM");
    }

    const int n = spalte(g);
    const int anzahl = kanal_anzahl(g, n);
    // A point without a sample has no values to tell.
    if (!z.punkt_belegt[u(i)]) {
        for (int k = 1; k <= 11; ++k) z.MousePOS[u(k)].clear();
        for (auto& t : z.Soll_POS) t.clear();
        return;
    }
    for (int k = 0; k < anzahl; ++k) {
        const Trend_Spur& ist = z.spur[u(Spur_Ist(k))];
        // A status channel reads its level at the point itself, as a recorded batch marks the state of its
        // moment; the other channels read the upper segment end.
        const float ist_y = g.Kanal_Status[u(n)][u(k)] ? ist.Y1[u(i)] : obere_y(ist, i);
        const float stell_y = obere_y(z.spur[u(Spur_Stell(k))], i);
        const float soll_y = z.marker_oben[u(k)][u(i)];
        const float faktor = z.Y_Faktor[u(k)];

        if (g.Kanal_Status[u(n)][u(k)]) {
            // The sampler stores whole levels (10 on, 6 halted, 2 off); reading back the drawing gives them
            // up to single-precision noise, which is rounded away before the level is judged.
            const float s = std::nearbyint((z.Null_Y - ist_y) / faktor * 1000.0F) / 1000.0F;
            // Below the lowest level (2, off) lies a point the sampler has not filled: nothing to tell.
            if (s < 1) {
                z.MousePOS[u(k + 1)].clear();
                continue;
            }
            const int text = (s > 8 && s < 12) ? 58 : (s > 4 && s < 8) ? 57 : 56;
            z.MousePOS[u(k + 1)] = text_nummer(g, text);
            continue;
        }
        const std::int16_t teiler = g.Kanal_Teiler[u(n)][u(k)];
        const std::string muster = FormatTEXT(teiler);
        const std::string einheit = g.Kanal_Einheit[u(n)][u(k)].str();
        if (teiler == 0) continue;  // no value can be shown; the labels keep their texts
        float v = (z.Null_Y - ist_y) / faktor;
        if (v < static_cast<float>(g.Kurve_Min)) v = static_cast<float>(g.Kurve_Min);
        const float wert = v / static_cast<float>(teiler);
        if (!unbrauchbar(wert)) z.MousePOS[u(k + 1)] = Wert_Text(wert, muster, g.Regional.dezimal) + einheit;
        if (g.Kanal_SP_Da[u(n)][u(k)]) {
            float sp = (z.Null_Y - soll_y) / faktor;
            if (sp < static_cast<float>(g.Kurve_Min)) sp = static_cast<float>(g.Kurve_Min);
            float o = (z.Null_Y - stell_y) / z.Y_Faktor_Stell;
            if (o < 0) o = 0;
            const float sp_wert = sp / static_cast<float>(teiler);
            if (unbrauchbar(sp_wert) || unbrauchbar(o)) continue;
            std::string text = Wert_Text(sp_wert, muster, g.Regional.dezimal) + einheit;
            if (g.Kanal_Y_Da[u(n)][u(k)]) text += "  " + Wert_Text(o, "#0", g.Regional.dezimal) + "%";
            z.Soll_POS[u(k)] = text;
        } else {
            z.Soll_POS[u(k)].clear();
        }
    }
}

void MAUS_AUS(Trend_Zustand& z, const Trend_Geometrie& geo) {
    z.Mouse_Index = 0;
    for (auto& t : z.MousePOS) t.clear();
    for (auto& t : z.Soll_POS) t.clear();
    z.MouseLine0.y1 = geo.bild_hoehe() - 100;
    z.MouseLine0.y2 = z.MouseLine0.y1;
    z.MouseLine1.x1 = -100;
    z.MouseLine1.x2 = z.MouseLine1.x1;
    for (auto& e : z.Einheit) {
        e.text.clear();
        e.sichtbar = false;
    }
}

}  // namespace fx
