// Geometry of the frame's shared controls, in twips (1440 per inch) as the windows are laid out: the
// status-bar panels, the function-key bar, the question and about windows, and the arrangement of the
// child windows. The Qt windows convert the results to pixels.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace fx {

struct Rechteck {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const Rechteck&, const Rechteck&) = default;
};

struct Linie {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    friend bool operator==(const Linie&, const Linie&) = default;
};

// Width of each of the eight status-bar panels for a main window of the given width.
double panel_breite(double fenster_breite);

// The eight status-bar panels side by side in a strip of the given width (the room the status bar gives
// them, in pixels), with the given gap between two panels: one width for all, each panel's left edge. The
// panels never overlap and the last one ends inside the strip; a strip too narrow gives width 0.
struct Panel_Teilung {
    int breite = 0;
    std::array<int, 8> links{};
};
Panel_Teilung panel_teilung(int streifen_breite, int abstand);

// The function-key bar: eight buttons Taste(0..7) with their labels F_text(0..7) above them at the
// bottom of a window, and optionally a cross of two lines over the area above the bar.
struct Tastenleiste {
    std::array<Rechteck, 8> taste;
    std::array<Rechteck, 8> f_text;
    std::array<std::string, 8> beschriftung;  // "F1".."F8", also the buttons' tool tips
    bool kreuz = false;
    std::array<Linie, 2> errline;  // ERRline(0..1), valid when kreuz
};

// Lays the bar out in a window of inner size breite x hoehe. A kreuz of 1 or more adds the cross; every
// caller passes 0 except the element current bars.
Tastenleiste Tastenleiste_Anordnen(int kreuz, double breite, double hoehe);

// The question window's layout.
namespace msgbox_layout {
inline constexpr double kBreite = 5070, kHoehe = 1785;
Rechteck label(int k);   // Label1(0..3)
Rechteck button(int k);  // msgButton(0..2)
}  // namespace msgbox_layout

// The about window's place and size.
inline constexpr Rechteck kInfoFenster{1000, 500, 3900, 3400};

// Child window arrangement inside an area of breite x hoehe: n windows one below the other, each the full
// width; or side by side, each the full height.
std::vector<Rechteck> anordnen_untereinander(int n, double breite, double hoehe);
std::vector<Rechteck> anordnen_nebeneinander(int n, double breite, double hoehe);

}  // namespace fx
