// Geometry of the controller program view in twips for a client area of any size: the header, 20 step
// columns spread from 30 % into the F1 label to the right edge of the F8 button, the profile picture with
// all the height the fixed rows leave, the rows under it (supply air, analog value, outputs 1..4) for a
// furnace whose programs carry outputs, the time labels above the key bar, the scale labels beside the
// picture and the grid and segment extents inside the picture (in its own inner coordinates).
//
// Three column measures stay distinct on purpose: the table columns step by P = (PW + 15) / 20, the time
// labels by the picture width / 20 and the grid by the inner width / 20. Sizes that a tiny or minimised
// window would make negative are clamped at 0.
#pragma once

#include <array>
#include <string>

#include "frame/globale_daten.h"
#include "frame/rahmen_geometrie.h"

namespace fx {

// Designed places of the header controls and the designed row heights.
namespace progview_masse {
inline constexpr Rechteck kLabel7_0{240, 60, 2835, 375};
inline constexpr Rechteck kLabel7_1{3120, 60, 855, 375};
inline constexpr Rechteck kText1{4020, 60, 4695, 375};
inline constexpr double kZeile = 315, kMaxStrom = 360, kAusgang = 255;
inline constexpr double kZeitBreite = 1575, kZeitHoehe = 255, kNameHoehe = 285;
inline constexpr double kSkalaBreite = 435, kSkalaHoehe = 255, kOutTxtBreite = 915;
inline constexpr double kRahmen = 30;  // the picture's border, both sides together
}  // namespace progview_masse

// The rows under the picture of the furnace shown: whether its programs carry them, which tracks are
// named, and the names as stored (trailing blanks included).
struct Spur_Eingabe {
    bool ausgaenge_da = false;
    std::array<bool, 6> aktiv{};  // outputs 1..4, supply air, analog value
    std::array<std::string, 4> namen;
    std::array<std::string, 2> zusatz;
};

// Refreshes the track flags of furnace number n (Spuren_Pruefen) and takes its rows and names.
Spur_Eingabe Spur_Eingabe_Aus(Globale_Daten& g, int n);

struct ProgView_Layout {
    Tastenleiste leiste;
    Rechteck label7_0, label7_1, text1;
    std::array<Rechteck, 20> label1, bef_art, sollwert, gradient, maxstrom, zuluft, analog;
    std::array<std::array<Rechteck, 20>, 4> output;
    std::array<Rechteck, 4> outtxt;
    std::array<Rechteck, 21> zeit;      // Label3(0..20)
    Rechteck zuluft_name, analog_name;  // Label3(21), Label3(22)
    std::array<Rechteck, 5> skala;      // Label6(0..4), bottom to top
    Rechteck picture;
    double innen_breite = 0, innen_hoehe = 0;           // SW, SH
    std::array<Linie, 22> gitter;                       // Line1(0..21): 19 vertical, 3 horizontal
    std::array<std::array<double, 2>, 20> segment_x{};  // Line_Soll(k) X1, X2
    // Rows under the picture and their names.
    std::array<bool, 4> output_sichtbar{};
    bool zuluft_sichtbar = false, analog_sichtbar = false;
    std::array<std::string, 4> outtxt_text;
    std::string zuluft_text, analog_text;
};

ProgView_Layout ProgView_Anordnen(double breite, double hoehe, const Spur_Eingabe& spuren);

}  // namespace fx
