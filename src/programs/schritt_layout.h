// The step editor's geometry in twips for an inner window size: the function-key bar, the eight step
// columns with their fields, the chart with its grid and the horizontal ends of its set-point segments,
// the scale labels, the time marks under the chart and the track rows under it with their titles.
// The right edge comes from the key bar, the line under the chart from the key labels, the top rows hang
// from the scroll bar. A width or height that would come out negative in a very small window is not
// applied: the control keeps its previous value (the design value on the first pass).
#pragma once

#include <array>

#include "frame/rahmen_geometrie.h"

namespace fx {

struct Schritt_Layout_Lage {
    double breite = 16890;  // inner size of the window
    double hoehe = 11670;
    bool ausgaenge_da = false;  // output rows
    bool analog_da = false;     // supply-air and analog rows
    std::array<bool, 6> spur_aktiv{};  // tracks 0..3 outputs, 4 supply air, 5 analog
};

struct Schritt_Layout {
    using Spalten = std::array<Rechteck, 8>;
    Tastenleiste tasten;
    Rechteck label7_0{240, 60, 2775, 375};
    Rechteck hscroll{0, 600, 0, 315};
    Rechteck bild;  // picture1
    Spalten label1, combo2, sollwert, soll_einh, gradient, grad_einheit, maxtxt, maxout, maxeinheit, zuluft, analog2;
    std::array<Spalten, 4> output;
    std::array<Rechteck, 4> outtxt;
    std::array<Rechteck, 11> label3;
    std::array<Rechteck, 5> label6;
    // Row visibility as the layout sets it (the display pass then sets each column's fields again).
    std::array<bool, 4> output_zeile{};
    bool zuluft_zeile = false, analog_zeile = false;
    // Grid and segment ends in the chart's inner coordinates.
    double raster_x = 0;
    std::array<Linie, 10> line1{};
    std::array<Linie, 8> line_soll{};
    double innen_breite = 0, innen_hoehe = 0;

    Schritt_Layout();  // the design values
};

// Border of the chart: its inner area is this much smaller on each side.
inline constexpr double kBildRand = 30;

// Lays the window out; vorher holds the geometry of the previous pass.
Schritt_Layout schritt_layout(const Schritt_Layout_Lage& l, const Schritt_Layout& vorher = Schritt_Layout());

}  // namespace fx
