/*
 * Computes the step editor's control rectangles for one window size, starting from the previous
 * pass's geometry. Sizes not recomputed here, mostly the design heights from the constructor,
 * carry over. Columns are placed first from the key bar's right edge, then the rows top-down from
 * the scroll bar. Next come the chart's height from the space left above the key labels and the
 * track rows below the chart, and last the chart's inner grid.
 */
#include "programs/schritt_layout.h"

namespace fx {

namespace {

void breite(Rechteck& r, double w) {
    if (w >= 0) r.width = w;
}

}  // namespace

// Design sizes: the heights of every column's fields and tracks, and the fixed sizes of the track
// titles, scale labels and time marks. Positions stay 0 until a layout pass.
Schritt_Layout::Schritt_Layout() {
    for (int i = 0; i < 8; ++i) {
        const auto c = static_cast<std::size_t>(i);
        label1[c].height = combo2[c].height = sollwert[c].height = gradient[c].height = 315;
        soll_einh[c] = {0, 0, 195, 240};
        grad_einheit[c].height = 240;
        maxtxt[c] = {0, 0, 375, 240};
        maxout[c].height = 360;
        maxeinheit[c] = {0, 0, 195, 300};
        zuluft[c].height = analog2[c].height = 315;
        for (auto& o : output) o[c].height = 255;
    }
    for (auto& t : outtxt) t = {0, 0, 915, 255};
    // Entries 9 and 10 become the supply-air and analog row titles and are taller than the time
    // marks.
    for (std::size_t k = 0; k < label3.size(); ++k) label3[k] = {0, 0, 1575, k >= 9 ? 285.0 : 255.0};
    for (auto& l : label6) l = {0, 0, 435, 255};
}

Schritt_Layout schritt_layout(const Schritt_Layout_Lage& l, const Schritt_Layout& vorher) {
    Schritt_Layout s = vorher;
    s.tasten = Tastenleiste_Anordnen(0, l.breite, l.hoehe);
    // R is the vertical pitch of the rows above the chart.
    constexpr double R = 360;
    for (auto& x : s.label6) x.left = s.label7_0.left;
    s.hscroll.left = s.label7_0.left + s.label7_0.width / 3;
    s.bild.left = s.hscroll.left;
    const double L = s.bild.left;
    // The usable width runs from the scroll bar's left edge to key 7's right edge.
    const double W = s.tasten.taste[7].left + s.tasten.taste[7].width - s.hscroll.left;
    breite(s.hscroll, W);
    breite(s.bild, W);
    // P is the column pitch. Example: W = 13000 gives P = 1630.625, a label and combo width of
    // 1585.625 and H = 770.3125.
    const double P = (W + 45) / 8;
    s.label3[0].left = s.bild.left;
    s.label3[8].left = s.bild.left + s.bild.width - s.label3[8].width;
    // Marks 1 to 7 are centred on the chart's eighths, while mark 0 sits at its left edge and mark
    // 8 ends at its right edge.
    for (std::size_t k = 1; k <= 7; ++k) {
        s.label3[k].left = s.bild.left + static_cast<double>(k) * (s.bild.width / 8) - s.label3[k].width / 2;
    }
    const double H = (P - 90) / 2;
    for (std::size_t i = 0; i < 8; ++i) {
        breite(s.label1[i], P - 45);
        breite(s.combo2[i], P - 45);
        // With H = 770.3125 the set-point and gradient boxes get 539.21875 and the max-output box
        // 431.375.
        breite(s.sollwert[i], 0.7 * H);
        breite(s.gradient[i], s.sollwert[i].width);
        breite(s.maxout[i], 0.8 * s.sollwert[i].width);
        breite(s.grad_einheit[i], H);
        // The set point's unit takes the room up to the max-output column, so a cycle's "Ziel" fits whole.
        breite(s.soll_einh[i], 0.75 * s.sollwert[i].width);
        s.label1[i].left = L + static_cast<double>(i) * P;
        s.combo2[i].left = s.sollwert[i].left = s.gradient[i].left = s.label1[i].left;
        s.soll_einh[i].left = s.sollwert[i].left + s.sollwert[i].width;
        s.grad_einheit[i].left = s.gradient[i].left + s.gradient[i].width;
    }
    s.label1[0].top = s.hscroll.top + R;
    s.combo2[0].top = s.label1[0].top + R;
    s.sollwert[0].top = s.combo2[0].top + R;
    // The gradient row and the chart each lie 45 lower than the plain pitch would put them, so the
    // chart top is the scroll bar's top plus 1890.
    s.gradient[0].top = s.sollwert[0].top + R + 45;
    s.bild.top = s.gradient[0].top + R + 45;
    s.label3[0].top = s.tasten.f_text[0].top - R;
    // With output rows, 1850 is kept free for the track rows, otherwise 90. Example: a label line
    // at 10000 and a chart top at 2490 with outputs give 5660. The height never drops below 300.
    double hc = s.label3[0].top - (l.ausgaenge_da ? 1850 : 90) - s.bild.top;
    if (hc < 300) hc = 300;
    s.bild.height = hc;

    if (l.ausgaenge_da) {
        // Rows are switched on from spur_aktiv only when outputs exist. Without them the output
        // rows go off, and the supply-air and analog flags keep the previous pass's values unless
        // analog_da is false.
        for (std::size_t t = 0; t < 4; ++t) s.output_zeile[t] = l.spur_aktiv[t];
        s.zuluft_zeile = l.spur_aktiv[4];
        s.analog_zeile = l.spur_aktiv[5];
        for (std::size_t i = 0; i < 8; ++i) {
            // Rows stack down from the chart with 15 between them: supply air, analog, then
            // outputs 0 to 3. All columns share the same tops, so every pass of the loop gives the
            // output titles the same values.
            s.zuluft[i].top = s.bild.top + s.bild.height + 15;
            s.analog2[i].top = s.zuluft[i].top + s.zuluft[i].height + 15;
            s.output[0][i].top = s.analog2[i].top + s.analog2[i].height + 15;
            for (std::size_t o = 1; o < 4; ++o) s.output[o][i].top = s.output[o - 1][i].top + s.output[o - 1][i].height + 15;
            for (std::size_t o = 0; o < 4; ++o) s.outtxt[o].top = s.output[o][i].top;
            breite(s.zuluft[i], s.combo2[i].width);
            breite(s.analog2[i], s.combo2[i].width);
            for (auto& o : s.output) breite(o[i], s.combo2[i].width);
            s.zuluft[i].left = s.analog2[i].left = s.output[0][i].left = s.combo2[i].left;
            for (std::size_t o = 1; o < 4; ++o) s.output[o][i].left = s.output[0][i].left;
        }
        s.label3[9].left = 0;
        s.label3[9].top = s.zuluft[0].top + 30;
        s.label3[10].left = 0;
        s.label3[10].top = s.analog2[0].top + 30;
        for (auto& t : s.outtxt) t.left = s.label3[9].left;
    } else {
        s.output_zeile = {};
    }
    if (!l.analog_da) s.zuluft_zeile = s.analog_zeile = false;

    // Label 4 is centred on the chart's top and label 0 on its bottom; labels 1 to 3 step upwards
    // by a quarter of that distance.
    s.label6[4].top = s.bild.top - s.label6[4].height / 2;
    s.label6[0].top = s.bild.top + s.bild.height - s.label6[0].height / 2;
    const double D = (s.label6[0].top - s.label6[4].top) / 4;
    for (std::size_t k = 1; k <= 3; ++k) s.label6[k].top = s.label6[k - 1].top - D;

    s.maxtxt[0].top = s.sollwert[0].top;
    s.maxout[0].top = s.gradient[0].top;
    s.maxeinheit[0].top = s.gradient[0].top;
    s.maxeinheit[0].height = s.gradient[0].height;
    for (std::size_t i = 1; i < 8; ++i) {
        s.label1[i].top = s.label1[0].top;
        s.combo2[i].top = s.combo2[0].top;
        s.sollwert[i].top = s.sollwert[0].top;
        s.gradient[i].top = s.gradient[0].top;
        s.label3[i].top = s.label3[0].top;
        s.maxtxt[i].top = s.sollwert[0].top;
        s.maxeinheit[i].top = s.maxout[i].top = s.gradient[0].top;
    }
    s.label3[8].top = s.label3[0].top;
    for (std::size_t i = 0; i < 8; ++i) {
        // The max-output column starts 1.75 set-point widths right of the set point, which is
        // where the set-point unit ends.
        s.maxout[i].left = s.sollwert[i].left + 1.75 * s.sollwert[i].width;
        s.maxtxt[i].left = s.maxout[i].left;
        s.maxeinheit[i].left = s.maxout[i].left + s.maxout[i].width;
    }

    s.innen_breite = s.bild.width - 2 * kBildRand;
    s.innen_hoehe = s.bild.height - 2 * kBildRand;
    s.raster_x = s.innen_breite / 8;
    const double q = s.innen_hoehe / 4;
    s.line_soll[0].x1 = 0;
    for (std::size_t j = 0; j <= 6; ++j) {
        const double x = static_cast<double>(j + 1) * s.raster_x;
        s.line1[j] = {x, 0, x, s.innen_hoehe};
        s.line_soll[j].x2 = x;
        s.line_soll[j + 1].x1 = x;
    }
    s.line_soll[7].x2 = s.innen_breite;
    for (std::size_t j = 7; j <= 9; ++j) {
        const double y = static_cast<double>(j - 6) * q;
        s.line1[j] = {0, y, s.innen_breite, y};
    }
    return s;
}

}  // namespace fx
