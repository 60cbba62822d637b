/*
 * Reads one furnace's track flags and names, then turns a client size plus that input into
 * absolute rectangles for every control of the program view. ProgView_Anordnen works top down: key
 * bar, column grid, time labels, lower rows, and last the scale labels and inner grid, which
 * depend on the picture height that the lower block fixes. The caller passes the Spur_Eingabe from
 * the first function into the second.
 */
#include "programs/prog_view_layout.h"

#include <algorithm>

#include "frame/kanal_tabellen.h"

namespace fx {

using namespace progview_masse;

Spur_Eingabe Spur_Eingabe_Aus(Globale_Daten& g, int n) {
    Spur_Eingabe s;
    // Clamping keeps the index inside the per-furnace arrays, so an out-of-range n reads the first
    // or last furnace.
    const int nn = std::clamp(n, 0, kSpalten - 1);
    const auto i = static_cast<std::size_t>(nn);
    s.ausgaenge_da = g.Ausgaenge_Da[i];
    Spuren_Pruefen(g, nn);
    // Read after Spuren_Pruefen, so these are the refreshed flags.
    s.aktiv = g.Spur_Aktiv[i];
    for (std::size_t t = 0; t < 4; ++t) s.namen[t] = g.Spur_Name[i][t].str();
    for (std::size_t u = 0; u < 2; ++u) s.zusatz[u] = g.Spur_Zusatz[i][u].str();
    return s;
}

ProgView_Layout ProgView_Anordnen(double breite, double hoehe, const Spur_Eingabe& spuren) {
    ProgView_Layout l;
    l.leiste = Tastenleiste_Anordnen(0, breite, hoehe);
    l.label7_0 = kLabel7_0;
    l.label7_1 = kLabel7_1;
    l.text1 = kText1;
    const Rechteck& f0 = l.leiste.f_text[0];
    const Rechteck& t7 = l.leiste.taste[7];

    // Column grid.
    const double oben = kLabel7_0.top + kLabel7_0.height + 360;
    const double links = f0.left + 0.3 * f0.width;
    const double pw = std::max(0.0, t7.left + t7.width - links);
    // Twenty columns with 15-twip gaps fill pw exactly, since 20 * p - 15 = pw. With pw = 9985, p
    // = 500 and spalte = 485, so column 19 ends at links + 9985.
    const double p = (pw + 15) / 20;
    const double spalte = std::max(0.0, p - 15);
    const double t_bef = oben + 360, t_soll = t_bef + 360, t_grad = t_soll + 360 + 15, t_max = t_grad + 360 + 15;
    l.picture = {links, t_max + 360 + 15, pw, 0};
    const double t_zeit = f0.top - 360;
    for (std::size_t i = 0; i < 20; ++i) {
        const double x = links + static_cast<double>(i) * p;
        l.label1[i] = {x, oben, spalte, kZeile};
        l.bef_art[i] = {x, t_bef, spalte, kZeile};
        l.sollwert[i] = {x, t_soll, spalte, kZeile};
        l.gradient[i] = {x, t_grad, spalte, kZeile};
        l.maxstrom[i] = {x, t_max, spalte, kMaxStrom};
    }

    // Time labels: the first starts at the picture's left edge, the last ends at its right edge.
    const double q = l.picture.width / 20;
    for (std::size_t i = 0; i <= 20; ++i) {
        // Labels centre on the 21 division points. With a width of 10000, q = 500, so label 10
        // starts at left + 5000 - 787.5.
        double x = l.picture.left + static_cast<double>(i) * q - kZeitBreite / 2;
        if (i == 0) x = l.picture.left;
        if (i == 20) x = l.picture.left + l.picture.width - kZeitBreite;
        l.zeit[i] = {x, t_zeit, kZeitBreite, kZeitHoehe};
    }

    // Lower block.
    if (spuren.ausgaenge_da) {
        // The picture takes the height the rows around it leave, but at least 300, so a small
        // window makes rows overlap rather than giving a negative height.
        l.picture.height = std::max(300.0, t_zeit - 1860 - l.picture.top);
        for (std::size_t k = 0; k < 4; ++k) l.output_sichtbar[k] = spuren.aktiv[k];
        l.zuluft_sichtbar = spuren.aktiv[4];
        l.analog_sichtbar = spuren.aktiv[5];
        const double t_luft = l.picture.top + l.picture.height + 15;
        const double t_analog = t_luft + kZeile + 15;
        for (std::size_t i = 0; i < 20; ++i) {
            const double x = l.bef_art[i].left;
            l.zuluft[i] = {x, t_luft, spalte, kZeile};
            l.analog[i] = {x, t_analog, spalte, kZeile};
            double t = t_analog + kZeile + 15;
            for (std::size_t k = 0; k < 4; ++k) {
                l.output[k][i] = {x, t, spalte, kAusgang};
                t += kAusgang + 15;
            }
        }
        l.zuluft_name = {0, t_luft, kZeitBreite, kNameHoehe};
        l.analog_name = {0, t_analog, kZeitBreite, kNameHoehe};
        for (std::size_t k = 0; k < 4; ++k) l.outtxt[k] = {0, l.output[k][0].top, kOutTxtBreite, kAusgang};
        l.outtxt_text = spuren.namen;
        l.zuluft_text = spuren.zusatz[0];
        l.analog_text = spuren.zusatz[1];
    } else {
        l.picture.height = std::max(300.0, t_zeit - 120 - l.picture.top);
    }

    // Scale labels centred on the picture's top and bottom edges, three between them.
    const double s4 = l.picture.top - kSkalaHoehe / 2;
    const double s0 = l.picture.top + l.picture.height - kSkalaHoehe / 2;
    // skala[0] sits on the bottom edge and each next label sits d higher, so the last one ends on
    // the top edge.
    const double d = (s0 - s4) / 4;
    for (std::size_t i = 0; i <= 4; ++i) {
        l.skala[i] = {kLabel7_0.left, s0 - static_cast<double>(i) * d, kSkalaBreite, kSkalaHoehe};
    }

    // Grid inside the picture.
    l.innen_breite = std::max(0.0, l.picture.width - kRahmen);
    l.innen_hoehe = std::max(0.0, l.picture.height - kRahmen);
    const double sw = l.innen_breite, sh = l.innen_hoehe;
    // These are inner coordinates. With sw = 9970, s = 498.5, and vertical line k sits at (k + 1)
    // * 498.5, which is both the right end of segment k and the left end of segment k + 1.
    const double s = sw / 20, r = sh / 4;
    for (std::size_t k = 0; k < 19; ++k) {
        const double x = static_cast<double>(k + 1) * s;
        l.gitter[k] = {x, 0, x, sh};
        l.segment_x[k][1] = x;
        l.segment_x[k + 1][0] = x;
    }
    // The outer ends are the inner edges, which the loop never writes.
    l.segment_x[0][0] = 0;
    l.segment_x[19][1] = sw;
    for (std::size_t h = 0; h < 3; ++h) {
        const double y = static_cast<double>(h + 1) * r;
        l.gitter[19 + h] = {0, y, sw, y};
    }
    return l;
}

}  // namespace fx
