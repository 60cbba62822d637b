// Layout of the batch curve window in twips: the header band (furnace picture, title, batch line, batch
// times, information text), one column per channel over the curve area, the curve area with the column of
// axis labels at its left, the time labels under it and the function-key bar at the bottom. Computed from
// the window's inner size and the batch shown; the Qt window converts the rectangles to pixels.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/codecs.h"
#include "frame/rahmen_geometrie.h"

namespace fx {

// Designed sizes of the controls the layout relies on, and the values a layout keeps from the last one.
struct Kurven_Layout_Eingabe {
    double breite = 0;  // inner size of the window
    double hoehe = 0;
    int kanaele = 0;              // channel columns of the batch shown (Kanal_Anzahl of column 0)
    std::int16_t ofen_art = 0;    // batch kind of column 0: 0 fixed layout, -10 channel table
    bool kopf_gelesen = false;    // the header carried the channel table
    bool sollwerte = false;       // the batch has set points (Ofen_SP_Da of column 0)
    double titel_hoehe = 255, titel_breite = 4755;
    double zeit_caption_breite = 675;
    double einh_hoehe = 195;
    double wertliste_hoehe = 315, soll_pos_hoehe = 315, mousepos_hoehe = 315;
    std::array<double, 5> zeitlabel_breite{2055, 2055, 2055, 2055, 2100};
    // Kept from the previous layout: the information text's width when the bar leaves no room, the value
    // boxes when there is no channel, the set-point row's top when the batch has no set points.
    double infotext_breite_alt = 0;
    std::array<Rechteck, 11> wertliste_alt{};
    std::array<double, 11> soll_top_alt{};
};

struct Kurven_Layout {
    Tastenleiste leiste;
    Rechteck bild;                      // Image1(0)
    Rechteck infotext;                  // InfoTEXT
    std::array<Rechteck, 13> label3{};  // 0 title, 1..11 channel names, 12 batch line
    std::array<Rechteck, 6> label2{};   // batch times
    std::array<Rechteck, 11> wertliste{};
    std::array<Rechteck, 11> soll_pos{};
    std::array<Rechteck, 13> mousepos{};
    std::array<Rechteck, 11> einh{};    // axis-label column, placed by Seite_Act
    std::array<Rechteck, 5> label1{};   // time labels
    Rechteck picture;                   // curve area
    Rechteck tast_strom;
    std::array<bool, 11> spalte_sichtbar{};  // Label3(k+1), Wertliste(k), MousePOS(k+1)
    double bild_oben = 0, bild_unten = 0;
    double slot_breite = 0;
    // The x of slot i is i * slot_breite inside the curve area.
    double slot_x(int i) const { return i * slot_breite; }
};

// The whole layout (the axis-label column with einheit_top as Seite_Act places it).
Kurven_Layout Fenster_Anordnen(const Kurven_Layout_Eingabe& e, float& einheit_top, bool& achsentexte_zurueck);

// The axis-label column: clamps the wanted top einheit_top to the curve area and returns the top of
// EinhTXT(0). achsentexte_zurueck is set when the column was raised to the curve area's top, which gives
// the labels their axis captions back. The labels below follow without gaps, einh_hoehe apart.
float Seite_Act(float& einheit_top, float bild_oben, float bild_unten, float einh_hoehe, bool& achsentexte_zurueck);

}  // namespace fx
