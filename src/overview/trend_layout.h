// Geometry and pen colours of the overview's online trend, in twips as the window is designed.
//
// The overview has no fixed layout: everything is recomputed from the window's size and the selected
// furnace on every resize and furnace change. The trend block is the legend row (one column per channel),
// the read-out rows (date and time of the read-out point at the left, then the set-point and the value
// read-out of every channel), the scale column left of the picture (one label per y axis, the bottom
// value), the picture itself and the five time labels below it. Inside the picture every trace is 360
// segments of equal width; their x coordinates and colours are set only here, a redraw of the trend moves
// nothing but y coordinates.
//
// All arithmetic is single precision and the results are kept as computed, fractions included, so that
// the last column ends exactly at the picture's right edge. The layout updates the geometry it is given in
// place: controls that a step hides keep the position they had, and the error list keeps its width when
// too little room remains.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frame/rahmen_geometrie.h"

namespace fx {

struct Globale_Daten;

inline constexpr int kTrendSegmente = 360;  // segments per trace, curve points 0..360
inline constexpr int kTrendKanaele = 11;    // channels 0..10 of a furnace
inline constexpr int kTrendSpuren = 23;     // the extra trace, 11 actual-value and 11 output traces

// Trace numbers: the extra actual value (scaled as channel 0), then the actual value and the output of
// channel k.
inline constexpr int kSpur_Extra = 0;
constexpr int Spur_Ist(int k) { return 1 + k; }
constexpr int Spur_Stell(int k) { return 1 + kTrendKanaele + k; }

// Design sizes the layout reads.
namespace trend_mass {
inline constexpr float kLesezeile = 315;      // legend and read-out labels
inline constexpr float kSkala_Breite = 900;   // scale column
inline constexpr float kSkala_Hoehe = 255;    // one scale label
inline constexpr float kZeit_Hoehe = 195;     // time labels and the bottom value
inline constexpr float kZeit_Breite = 2055;   // time labels 0..3
inline constexpr float kZeit_Breite4 = 2100;  // the newest time label
inline constexpr float kBild_Min_Breite = 3000;
inline constexpr float kBild_Min_Hoehe = 300;
inline constexpr float kZeilenabstand = 360;
inline constexpr float kSpalten_Luecke = 45;  // each column is this much narrower than its pitch
}  // namespace trend_mass

// Start x of segment i; the segment ends one segment width further. Markers start where their segment does.
inline float Segment_X1(float segment_breite, int i) { return static_cast<float>(i) * segment_breite; }
inline float Segment_X2(float segment_breite, int i) { return Segment_X1(segment_breite, i) + segment_breite; }

// Where the trend block sits in its window: the top of the legend row, the right edge the picture should
// reach (the last function key's) and the top of the function-key labels, 360 above which the picture ends.
struct Trend_Rahmen {
    float legende_oben = 0;
    float rechts = 0;
    float f_text_oben = 0;
};

// The trend block. Index conventions follow the controls: Label3 1..11 and MousePOS 1..11 are the columns
// of channels 0..10, MousePOS 0 and 12 the date and time of the read-out point, Soll_POS k the set-point
// read-out of channel k, Label1 0..4 the time labels (0 the oldest) and Label1 5 the bottom scale value.
struct Trend_Geometrie {
    Trend_Geometrie();

    Rechteck picture1;  // the picture; its scale (inner drawing area) is its full size
    std::array<Rechteck, 13> Label3{};
    std::array<bool, 13> Label3_sichtbar{};
    std::array<std::string, 13> Label3_Text;  // legend captions (1..11)
    std::array<Rechteck, 13> MousePOS{};
    std::array<bool, 13> MousePOS_sichtbar{};
    std::array<Rechteck, 11> Soll_POS{};
    std::array<bool, 11> Soll_POS_sichtbar{};  // also switched by every redraw of the trend
    std::array<Rechteck, 11> EinhTXT{};
    std::array<Rechteck, 6> Label1{};
    float Bild_Raster = 0;     // size unit of the plant picture: picture width / 9
    float Segment_Breite = 0;  // picture width / 360
    float Kanal_Teilung = 0;   // pitch of the channel columns
    float Ofen_Teilung = 0;    // pitch of the furnace columns
    int Kanaele = 0;           // channel columns shown, 4..11
    // Extent of the read-out lines, in picture coordinates: the horizontal one spans the width, the
    // vertical one the height.
    Linie MouseLine0{};
    Linie MouseLine1{};

    float bild_breite() const { return static_cast<float>(picture1.width); }
    float bild_hoehe() const { return static_cast<float>(picture1.height); }
};

// The whole overview in its design coordinates: the head block, the furnace table and the trend block.
struct Menue_Geometrie {
    Menue_Geometrie();

    Tastenleiste tasten;
    Rechteck Image1, List1, Label2_1, Label2_2;
    std::array<Rechteck, 8> OfenSelect{};
    std::array<Rechteck, 6> WERTTEXT{};
    // Row r (in the order of WERTTEXT: Befehl, Soll_Bef, Sollwert, Istwert, Stellwert, Status) of furnace k.
    std::array<std::array<Rechteck, 8>, 6> Tabelle{};
    Trend_Geometrie trend;
};

// Lays out the trend block for the selected furnace g.Ofen_Nr (0 = none, then column 0 of the channel
// tables). Raises g.Kanal_Anzahl of that column to 4 when it is below.
void Trend_Anordnen(Trend_Geometrie& t, Globale_Daten& g, const Trend_Rahmen& r);

// Lays out the whole overview for a window of breite x hoehe twips: key bar, head block, furnace table and
// trend block.
void KurveInit(Menue_Geometrie& m, Globale_Daten& g, float breite, float hoehe);

// Pen colours (0x00BBGGRR) of every control that shows a channel. The legend label is coloured first and
// every other control of the channel copies it.
struct Trend_Farben {
    std::array<std::uint32_t, 13> Label3{};
    std::array<std::uint32_t, 13> MousePOS{};
    std::array<std::uint32_t, 11> Soll_POS{};
    std::array<std::uint32_t, kTrendSpuren> Spur{};
    std::array<std::uint32_t, kTrendKanaele> Marker{};
};

// Colours for the selected furnace g.Ofen_Nr; with none selected the legend labels 0..11 take palette
// entries 8..19. The title labels 0 and 12 keep their colour while a furnace is selected.
void Menue_Farbe(Trend_Farben& f, const Globale_Daten& g);

}  // namespace fx
