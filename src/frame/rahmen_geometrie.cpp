/*
 * Computes the frame's layouts as plain numbers in twips, with no Qt: the status-bar panel widths
 * and offsets, the function-key bar with its optional cross, the question window's fixed places,
 * and even splits of an area for child windows. Each function depends only on its arguments.
 */
#include "frame/rahmen_geometrie.h"

#include <algorithm>

namespace fx {

double panel_breite(double fenster_breite) { return fenster_breite / 8 - 20; }

Panel_Teilung panel_teilung(int streifen_breite, int abstand) {
    Panel_Teilung t;
    constexpr int n = static_cast<int>(std::tuple_size_v<decltype(t.links)>);
    abstand = std::max(0, abstand);
    // Example: a strip of 800 with gap 4 gives (800 - 28) / 8 = 96 and lefts 0, 100, …, 700, so
    // the last panel ends at 796. Integer division rounds down, and the max keeps a strip that is
    // too narrow at width 0.
    t.breite = std::max(0, (streifen_breite - (n - 1) * abstand) / n);
    for (int i = 0; i < n; ++i) t.links[static_cast<std::size_t>(i)] = i * (t.breite + abstand);
    return t;
}

Tastenleiste Tastenleiste_Anordnen(int kreuz, double breite, double hoehe) {
    Tastenleiste t;
    // 8.1 rather than 8 leaves a margin at the right edge.
    const double w = breite / 8.1;
    for (std::size_t k = 0; k < 8; ++k) {
        auto& taste = t.taste[k];
        auto& text = t.f_text[k];
        text.height = 255;
        taste.height = 375;
        text.width = w * 0.95;
        taste.width = w * 0.95;
        t.beschriftung[k] = "F" + std::to_string(k + 1);
        text.left = static_cast<double>(k) * w + w / 8;
        taste.left = static_cast<double>(k) * w + w / 8 - 30;
        // Each button sits 1.2 button heights above the bottom edge, and each label sits 1.2 label
        // heights above its button.
        taste.top = hoehe - 1.2 * taste.height;
        text.top = taste.top - 1.2 * text.height;
    }
    if (kreuz < 1) return t;
    t.kreuz = true;
    const double x0 = t.taste[0].left;
    const double x1 = t.taste[7].left + t.taste[7].width;
    const double y = t.taste[0].top;
    // The two lines cross corner to corner from the top edge down to the buttons' top.
    t.errline[0] = {x0, 0, x1, y};
    t.errline[1] = {x0, y, x1, 0};
    return t;
}

namespace msgbox_layout {
Rechteck label(int k) { return {60, 60 + 300.0 * k, 4995, 255}; }
Rechteck button(int k) {
    static constexpr double links[3] = {60, 1320, 3840};
    // Indexes outside 0..2 take the first or last button's place.
    return {links[k < 0 ? 0 : (k > 2 ? 2 : k)], 1380, 1215, 375};
}
}  // namespace msgbox_layout

std::vector<Rechteck> anordnen_untereinander(int n, double breite, double hoehe) {
    std::vector<Rechteck> r;
    if (n <= 0) return r;
    const double h = hoehe / n;
    for (int i = 0; i < n; ++i) r.push_back({0, i * h, breite, h});
    return r;
}

std::vector<Rechteck> anordnen_nebeneinander(int n, double breite, double hoehe) {
    std::vector<Rechteck> r;
    if (n <= 0) return r;
    const double w = breite / n;
    for (int i = 0; i < n; ++i) r.push_back({i * w, 0, w, hoehe});
    return r;
}

}  // namespace fx
