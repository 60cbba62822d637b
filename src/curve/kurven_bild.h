// The picture of the batch curve window computed from the slot arrays: a y range per channel, unit axes
// shared by the channels of one unit, one zero line common to all channels, the axis captions, the height
// of every trace segment and set-point dot with its visibility, and the program-segment labels under the
// curve area. The window paints exactly this; the mouse read-out reads its values back from it.
//
// Coordinates are the curve area's own, in twips, origin at its top left, y growing downwards. A raw
// value v of channel k lies at null_y - v * y_faktor[k]; an output w at null_y - w * y_faktor_stell.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "curve/geladene_charge.h"

namespace fx {

inline constexpr int kSegmente = 360;  // trace elements 0..359, element i from slot i to slot i + 1

// What the drawing needs of the batch shown besides the slots.
struct Kurven_Bild_Eingabe {
    int kanaele = 0;  // Kanal_Anzahl of column 0, at most 11
    std::array<std::string, 11> einheit{};  // 5-character unit texts
    std::array<std::int16_t, 11> teiler{};
    std::array<bool, 11> status{};
    std::array<bool, 11> sp_da{};
    bool ofen_sp_da = false;
    std::int16_t ofen_art = 0;
    bool pid_anzeige = false;   // the outputs are shown
    float breite = 0, hoehe = 0;  // inner size of the curve area
    float slot_breite = 0;
    std::array<std::string, 21> segment_zeile{};  // display line of program segment n
    bool stromwerte = false;    // the batch has element-current samples
    char dezimal = '.';
    // Widths of the segment labels from the last drawing: a label whose successor is not shown keeps it.
    std::array<float, 21> segment_breite_alt{};
};

struct Segment_Label {
    bool sichtbar = false;
    float left = 0;   // relative to the curve area's left edge
    float width = 0;
    std::uint32_t farbe = 0xFFFFFF;  // 0x00BBGGRR
    std::string text;  // caption and tool tip
};

struct Kurven_Bild {
    float null_y = 0;
    std::array<float, 11> y_faktor{};
    float y_faktor_stell = 0;
    std::array<std::int32_t, 11> y_max{}, y_min{};
    int achsen_anzahl = 0;
    std::array<std::string, 11> achsen_einheit{};
    std::array<std::int16_t, 11> achsen_teiler{};
    std::array<std::int32_t, 11> achsen_max{}, achsen_min{};
    std::array<std::int16_t, 5> achsen_kanal{};
    std::array<std::string, 11> einh_text{};     // captions of the axis labels
    std::array<bool, 11> einh_sichtbar{};
    std::array<std::string, 12> achsen_text{};   // captions kept for the axis-label column

    // Heights of the slots 0..359 per channel; element i ends at the height of slot i + 1 (element 359
    // at the height of slot 359, so the last segment is level, and so is an element whose next slot holds
    // no value).
    std::array<std::array<float, kSegmente>, 11> wert_y{};
    std::array<std::array<bool, kSegmente>, 11> wert_sichtbar{};
    std::array<std::array<float, kSegmente>, 11> stell_y{};
    std::array<bool, kSegmente> stell_sichtbar{};  // the same for all eleven output traces (see stell_zeigen)
    // Slots of each channel that hold no value (before its first and after its last sample).
    std::array<std::array<bool, kSlots>, 11> leer{};
    std::array<float, kSegmente> c_y{};            // the further trace of row 11 (channel 0's scale)
    std::array<bool, kSegmente> c_sichtbar{};
    std::array<std::array<float, kSegmente>, 11> punkt_top{};
    std::array<std::array<bool, kSegmente>, 11> punkt_sichtbar{};
    std::array<bool, 11> soll_pos_sichtbar{};
    std::array<Segment_Label, 21> segment{};
    int merker_ende = 0;
    bool strom_taste = false;  // "Stroeme" shown and enabled

    float wert_y2(int k, int i) const {
        return i < kSegmente - 1 && !leer[k][i + 1] ? wert_y[k][i + 1] : wert_y[k][i];
    }
    // Element i of channel k runs between two slots that both hold a value.
    bool strecke_da(int k, int i) const { return !leer[k][i] && !leer[k][i < kSegmente - 1 ? i + 1 : i]; }
    // Slot i is the only slot of channel k around it that holds a value (all samples of a short batch
    // fall into one slot): its element is drawn level, as a mark of that value one slot wide.
    bool allein(int k, int i) const {
        return !leer[k][i] && (i == 0 || leer[k][i - 1]) && (i == kSegmente - 1 || leer[k][i + 1]);
    }
    // Element i of channel k's output trace is drawn.
    bool stell_zeigen(int k, int i) const { return stell_sichtbar[i] && strecke_da(k, i); }
    float stell_y2(int k, int i) const { return i < kSegmente - 1 ? stell_y[k][i + 1] : stell_y[k][i]; }
};

// Computes the picture. A curve area without height puts everything on its top edge.
Kurven_Bild KurveAct(const Kurven_Slots& slots, const Kurven_Bild_Eingabe& e);


// roh / teiler in the pattern that FormatTEXT gives for teiler (rounded half away from zero); a divisor
// of 0 gives nothing.
std::optional<std::string> Wert_Format(double roh, std::int16_t teiler, char dezimal = '.');

}  // namespace fx
