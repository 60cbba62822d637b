// What the multi-channel curve view shows, computed without a window: the layout of its labels, plot and
// key bar in twips, the value scale and the height and visibility of every curve segment, the time labels,
// the mouse read-out, and the export of the value block as CSV file or as value table lines.
//
// Drawing rule of the curves: segment p of a channel joins point p and point p + 1 and is hidden when the
// value at p + 1 is 0 (a point without data); segment 0 is always shown. The value axis runs from 0 at the
// bottom to the next multiple of 10 above the largest value of the shown channels.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/datetime.h"
#include "base/regionalformat.h"
#include "frame/fenster_schnittstellen.h"
#include "base/ports.h"
#include "frame/rahmen_geometrie.h"
#include "base/v16_block.h"

namespace fx {

// Fixed sizes of the view's labels (twips).
inline constexpr double kV16Zeilenhoehe = 255;  // every label of the view
inline constexpr double kV16Zeitbreite = 1600;  // time labels under the plot
inline constexpr double kV16Randbreite = 900;   // value scale and date/time read-out left of the plot

struct V16_Layout {
    Tastenleiste tasten;
    Rechteck logo;                                     // Image1(0)
    std::array<Rechteck, 5> bezeich{};                 // header lines
    std::array<Rechteck, kV16KanaeleMax> kanal_bez{};  // channel names 01..18
    std::array<Rechteck, 20> mouse_pos{};              // (0) date, (1..18) channel values, (19) time
    Rechteck picture;                                  // the plot
    std::array<Rechteck, 2> einh_txt{};                // (0) maximum at the top, (1) zero at the bottom
    std::array<Rechteck, 5> zeit_label{};              // Label1(0..4)
    double x_schritt = 0;                              // width of one point step
};

// Lays the view out in an inner area of breite x hoehe for the given channel count. Without channels the
// channel row keeps no columns (there is nothing to divide the width by).
V16_Layout V16_Anordnen(int kanaele, double breite, double hoehe);

// The scale maximum: starts at 10, rises to the largest value of the shown channels over points 0..360,
// then the next multiple of 10 above it (a largest value of 20 gives 30, 31 gives 40; never below 20).
std::int32_t V16_Y_Max(const V16_Block& b);

// The number text of a display value in the format chosen by the divisor ("#0", "#0.0", "#0.00",
// "#0.000"); dezimal is the system's decimal separator.
std::string V16_Zahl(double anzeige_wert, std::int16_t teiler, char dezimal);

// The curves for a plot of bild_breite x bild_hoehe.
struct V16_Kurven {
    double bildhoehe = 0;
    double x_schritt = 0;
    std::int32_t y_max = 0;
    double y_faktor = 0;  // plot height per raw unit; 0 = nothing drawn yet
    std::array<std::array<double, kV16Segmente>, kV16KanaeleMax> y1{}, y2{};
    std::array<std::array<bool, kV16Segmente>, kV16KanaeleMax> sichtbar{};
    std::string einh_oben, einh_unten;  // scale captions with unit
};
V16_Kurven V16_KurveAct(const V16_Block& b, double bild_breite, double bild_hoehe, char dezimal);

// The five time marks: the start and 90, 180, 270 and 360 point steps later, each a date-time text
// ("dd.mm.yyyy hh:mm:ss"; a date alone is taken as midnight). All empty when the start is no date.
std::array<std::string, 5> V16_Zeitmarken(const V16_Block& b);
// The labels under the plot: the marks as "dd.mm.yy hh:mm".
std::array<std::string, 5> V16_Zeitachse(const std::array<std::string, 5>& marken);

// Read-out of the left mouse button at x of the plot: date ("dd.mm.yy", with points) and
// time of that place (empty at x <= 0 or when the start text is shorter than 17 characters) and, per
// channel, the higher end of the segment under x (with the form's decimal separator).
struct V16_Ablesung {
    std::string datum, zeit;
    std::array<std::string, kV16KanaeleMax> werte{};
    int punkt = 0;
};
V16_Ablesung V16_Ablesen(const V16_Block& b, const V16_Kurven& k, const std::string& zeitmarke0, double x,
                         const Regionalformat& form);

// Read-out of the right mouse button at height y: the value there, and whether its labels sit above the
// line (within 300 of the bottom edge) or hang below it.
struct V16_Wertlinie {
    std::string text;
    bool oben = false;
};
V16_Wertlinie V16_Wert_Bei(const V16_Block& b, const V16_Kurven& k, double y, char dezimal);

// The export lines: a header line and one line per point 0..359 with a time text. CSV form: fields
// separated by ";", plain values; list form: fixed columns for a fixed-pitch font, values with unit
// right-aligned in 8 characters. Dates are "dd.mm.yy" with the form's Datum_Trenner ("." or "/"), values
// carry its decimal separator.
std::vector<std::string> V16_Export_Zeilen(const V16_Block& b, bool liste, const Regionalformat& form);

// What the export needs around it.
struct V16_Export_Umgebung {
    std::string csv_ordner;  // the CSV folder; created with its parents on request
    Regionalformat form{};   // the system's number and date form
    Dialoge* dialoge = nullptr;  // questions and failure messages
    // Saves the configuration after the CSV folder was created; false when that failed.
    std::function<bool()> konfig_sichern;
    // Texts of the replace question in the current language: "Datei", "vorhanden", "Loeschen".
    std::array<std::string, 3> texte{"Datei", "vorhanden", "L\xF6schen"};
};

enum class V16_Export_Ergebnis { Fertig, Abgelehnt, Fehler };

struct V16_Export {
    V16_Export_Ergebnis ergebnis = V16_Export_Ergebnis::Fehler;
    std::vector<std::string> zeilen;  // the list form's lines (empty unless Fertig)
};

// The export: list form returns the lines; file form writes b.Strom_CSV whole (atomically, CR LF line
// ends) after asking whether to replace an existing file. A missing CSV folder is created on request;
// every failure is reported through the dialogs and leaves existing files and the configuration as they were.
V16_Export V16_CSV_Export(const V16_Block& b, bool liste, const V16_Export_Umgebung& u);

// True when t has the form of a furnace serial number: 4, 3 and 3 characters of [0-9A-Za-z ] joined by
// dashes. Only such a serial becomes part of a file name.
bool Serie_Gueltig(std::string_view t);

// Shows the multi-channel curve view (or brings it to the front) and hands it the block.
void View16_Zeigen(FensterSteuerung& steuerung, const Fensterdienste& dienste, const V16_Block& block);

}  // namespace fx
