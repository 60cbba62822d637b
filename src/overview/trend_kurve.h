// The online trend of the selected furnace and its mouse read-out, as plain values the window paints.
//
// Drawing: the last 360 sample periods of the trend rings (one hour at 10 s) are drawn into the picture
// laid out by trend_layout.h. Only the furnace's own channels (those with a legend column) are drawn, an
// output only for a channel that has one, and the extra trace only for the kinds whose sampler fills it:
// the rings hold values of further tracks that belong to no channel shown. Each channel has a y range from
// its actual values and set points; channels of the same unit share one y axis, labelled in the colour
// of the channel that opened it, and all channels share one zero line, placed so that the deepest
// relative minimum reaches the bottom edge. Outputs share a fixed scale with 300 % on the top edge. Every
// trace is kept as 360 retained segments (and every set point as 360 markers): a redraw sets their y
// coordinates and visibility; x coordinates and colours belong to the layout. The walk over the ring
// starts at the oldest position and covers 360 of its 361 positions, so point 0 and point 1 both show the
// oldest sample. Set points are drawn as dots, one channel per slot in rotation, so that each channel has a
// dot every 11 samples; dots within 90 twips of the zero line are left out. For furnaces of the fixed
// kinds the extra trace and the outputs are dashed.
//
// Read-out: the left button picks the curve point under the mouse and shows its time and every channel's
// actual value, set point and output; the right button shows the value at the mouse height on the left
// and on the right y axis. Values are read back from the drawn geometry by inverting the drawing
// transform, so the read-out shows exactly what is drawn, and after every redraw the chosen point follows
// the live trend. A status channel reads the level of the point itself (on, halt, off, as a recorded batch
// marks the state); a level of 0 is a point without a sample and shows nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/datetime.h"
#include "frame/rahmen_geometrie.h"
#include "overview/trend_layout.h"

namespace fx {

struct Globale_Daten;
struct Online_Trend;

// One trace: segment i runs from point i (Y1) to point i + 1 (Y2).
struct Trend_Spur {
    std::array<float, kTrendSegmente> Y1{};
    std::array<float, kTrendSegmente> Y2{};
    std::array<bool, kTrendSegmente> sichtbar{};
};

// A label the right button places inside the picture.
struct Einheit_Label {
    std::string text;
    std::string tip;
    bool sichtbar = false;
    Rechteck ort{0, 0, 1200, 255};  // picture coordinates; width and height are the design's
};

struct Trend_Zustand {
    // Retained drawing objects (picture coordinates, y grows downwards).
    std::array<Trend_Spur, kTrendSpuren> spur{};
    std::array<std::array<float, kTrendSegmente>, kTrendKanaele> marker_oben{};  // top edge of each dot
    std::array<std::array<bool, kTrendSegmente>, kTrendKanaele> marker_sichtbar{};
    Linie NullLine{};
    bool NullLine_sichtbar = false;
    std::array<std::string, kTrendKanaele> EinhTXT;  // top value and unit of each y axis
    std::array<bool, kTrendKanaele> EinhTXT_sichtbar{};
    std::array<std::string, 6> Label1;  // time labels 0..4, bottom value of the first axis 5
    std::array<bool, 6> Label1_sichtbar{};
    std::string Label2_2;  // batch start of the furnace

    // Scaling of the last redraw; the read-out inverts it.
    float Trend_Hoehe = 0;
    std::array<std::int32_t, kTrendKanaele> Y_Max{};
    std::array<std::int32_t, kTrendKanaele> Y_Min{};
    std::int16_t Achsen_Anzahl = 0;
    std::array<std::int16_t, 2> Achse_Kanal{};
    // The channel that opened each axis: its label takes that channel's pen colour.
    std::array<std::int16_t, kTrendKanaele> Achse_Farbkanal{};
    std::array<std::string, kTrendKanaele> Achse_Einheit;
    std::array<std::int16_t, kTrendKanaele> Achse_Teiler{};
    std::array<std::int32_t, kTrendKanaele> Achse_Max{};
    std::array<std::int32_t, kTrendKanaele> Achse_Min{};
    float Null_Y = 0;
    std::array<float, kTrendKanaele> Y_Faktor{};
    float Y_Faktor_Stell = 0;
    // Curve points 0..360 that show a sample; a segment is drawn only between two of them.
    std::array<bool, kTrendSegmente + 1> punkt_belegt{};
    std::array<std::string, 5> Zeit_Marke;
    std::string Kurve_Start;  // date-time text of curve point 0; empty before the first redraw

    // Read-out.
    std::int16_t Mouse_Index = 0;          // chosen curve point 1..358, 0 none
    std::array<std::string, 13> MousePOS;  // 0 date, 1..11 actual value of channel 0..10, 12 time of day
    std::array<std::string, kTrendKanaele> Soll_POS;
    std::array<Einheit_Label, 2> Einheit;  // 1 at the left edge (left axis), 0 at the right edge
    Linie MouseLine0{};                    // horizontal: the height read-out
    Linie MouseLine1{};                    // vertical: the point read-out
};

// v printed by a number pattern such as "#0.00" (halves away from zero, dezimal as separator).
std::string Wert_Text(double v, const std::string& muster, char dezimal = '.');

// Redraws the trend of furnace number ofen (1..8) from the rings; 0 hides every trace. jetzt is the time of
// the newest sample; kurvenansicht is false while the picture shows the plant picture (then the axis and
// time labels are hidden). Also switches the set-point read-outs in geo and ends with Pos_Daten.
void Kurve_Online(Trend_Zustand& z, Trend_Geometrie& geo, Globale_Daten& g, const Online_Trend& ringe,
                  std::uint8_t ofen, const DateTime& jetzt, bool kurvenansicht);

// One mouse event in picture coordinates: button 1 the point read-out, 2 the height read-out (for a move
// the buttons held: 3 both, 0 none, which only park the focus). Returns true when the keyboard focus is
// to be parked now (g.Fokus_Geparkt was false; it is set).
bool Mouse_Werte(Trend_Zustand& z, const Trend_Geometrie& geo, Globale_Daten& g, int button, float x, float y);

// Fills the point read-out for z.Mouse_Index from the drawn geometry.
void Pos_Daten(Trend_Zustand& z, const Trend_Geometrie& geo, Globale_Daten& g);

// Clears the read-out and parks the two mouse lines.
void MAUS_AUS(Trend_Zustand& z, const Trend_Geometrie& geo);

}  // namespace fx
