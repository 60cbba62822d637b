// The plant picture of a line controller: one column per station of the production line (loading
// station, up to seven furnaces of the kinds ENT and SNT, unloading station), each with its frame, its
// lift, the load on the lift and the markers of the lift's end positions and of the carriage stop, and
// the transport carriage running along the bottom of the columns.
//
// The controller describes its line in a station table of 11 word pairs starting at its table start word
// (50 for a line controller). Entry k, first word: bits 4..7 the station number, bits 8..11 the kind
// (11 carriage, 12 loading station, 13 furnace ENT, 14 furnace SNT, 15 unloading station), bit 15 "the
// loading/unloading station has a lift"; second word low byte 11 (loading) or 13 (unloading) also means
// a lift. Entry 0 holds the carriage, entries 1..S the stations from left to right.
//
// A slot numbers a station in the controller's position words: 0 the carriage, 1 the loading station,
// 2 the unloading station, 3..9 the furnaces in table order. Words of the controller (L(w) is the signed
// 32-bit value of words w (low half) and w + 1):
//   L(10)            carriage position          L(10 + 2j), j = 1..7   actual lift value of slot j
//   L(98 + 2j)       station position of slot j on the track (carriage units)
//   L(116 + 4j)      lift value of slot j at the upper end, L(118 + 4j) at the lower end
//   word 4           bits 2p / 2p + 1: the target of position p (1..4) is the upper / lower end value
//   word 170 + slot  bits 0..2: load state of the slot's station (0 = no load)
//   word 248         bit slot - 1: carriage stop signal      word 259  bits 2 slot / 2 slot + 1: lift end signals
//
// Transport_INIT lays the picture out from the table; Transport_Aktual moves lifts and carriage and
// writes captions and colours at every refresh. Both take the picture's state and change it in place:
// what a step leaves alone keeps what an earlier run gave it, as the window's elements would. Every word
// is read from the selected controller's own image, and every index taken from it is bounded: at most
// nine stations and seven furnaces are drawn, signal bits past bit 15 count as clear. Positions and
// sizes are twips in the coordinates of the trend view (y grows downwards).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "frame/rahmen_geometrie.h"

namespace fx {

struct Globale_Daten;
struct Online_Trend;
struct Trend_Geometrie;
struct Ueberwachungs_Werte;

inline constexpr int kStationstabelle = 50;  // table start word of a line controller
inline constexpr int kStationsEintraege = 11;
inline constexpr int kStationsPositionen = 9;  // positions 1..9
inline constexpr int kStationsSlots = 10;      // slots 0..9
inline constexpr int kStationsOefen = 7;       // furnace slots 3..9

namespace station_art {
inline constexpr std::uint8_t Transport = 11, Aufgabe = 12, ENT = 13, SNT = 14, Abgabe = 15;
}

// Design sizes of the picture's elements, in twips.
namespace transport_mass {
inline constexpr double kHub_Hoehe = 120;   // lift platform
inline constexpr double kTuer_Hoehe = 330;  // load
inline constexpr double kTuer_Text_Breite = 300;
inline constexpr double kMarke = 120;  // end position and carriage stop markers, square
inline constexpr double kTransport_Hoehe = 180;
inline constexpr double kText_Hoehe = 240;  // station name, batch number, program name
}  // namespace transport_mass

inline constexpr std::uint32_t kTransport_Gruen = 0x008000;  // 0x00BBGGRR
inline constexpr std::uint32_t kTransport_Rot = 0x0000C0;

// Where the picture sits: the left edge of each position's column, the base line the frames stand on and
// the size unit (a ninth of the picture's width).
struct Transport_Rahmen {
    std::array<double, kStationsSlots> spalte_links{};  // index 1..9
    double grundlinie = 0;
    double Bild_Raster = 0;
    std::string Aufgabe;  // caption of the loading station, already cleaned
    std::string Abgabe;   // caption of the unloading station
};

// Columns follow the legend of the trend (position k under legend column k + 1); when the legend does
// not lay out every column the picture needs, all positions take the pitch of ten legend columns.
Transport_Rahmen Transport_Rahmen_Aus(const Trend_Geometrie& t, const Globale_Daten& g);

struct Transport_Element {
    Rechteck ort;
    bool sichtbar = false;
    friend bool operator==(const Transport_Element&, const Transport_Element&) = default;
};

struct Transport_Marke {
    Rechteck ort;
    bool sichtbar = false;
    std::uint32_t farbe = kTransport_Rot;
    friend bool operator==(const Transport_Marke&, const Transport_Marke&) = default;
};

struct Transport_Text {
    Rechteck ort;
    bool sichtbar = false;
    std::string text;
    friend bool operator==(const Transport_Text&, const Transport_Text&) = default;
};

// The picture's whole state: the decoded table, the slot map, the value tables and every element.
struct Transport_Bild {
    Transport_Bild();

    // Decoded station table.
    std::array<std::uint8_t, kStationsEintraege> Station_Code{};  // 11..15, 0 for any other kind
    std::array<bool, kStationsEintraege> Station_Hub{};
    std::array<std::uint8_t, kStationsEintraege> Station_Nummer{};
    std::array<double, kStationsEintraege> Hub_Oben{};
    std::array<double, kStationsEintraege> Hub_Unten{};
    int Stationen_Anzahl = 0;
    std::array<std::int16_t, kStationsSlots> Station_Index{};  // slot -> position
    std::array<std::int16_t, std::size_t{2} * kStationsEintraege> Tabelle{};  // the table words the layout was made from

    // Values per position (element 0 the carriage).
    std::array<std::int32_t, kStationsSlots> Station_Alt{};
    std::array<std::int32_t, kStationsSlots> Station_Wort12{};
    std::array<std::int32_t, kStationsSlots> Station_Wort100{};
    std::array<std::int32_t, kStationsSlots> Station_Wort120{};
    std::array<std::int32_t, kStationsSlots> Station_Wort122{};
    std::array<std::int32_t, kStationsSlots> Station_Wert{};
    // Set by the set-up: draw this lift (element 0: the carriage) at the next update whatever its value,
    // also when the value happens to equal the -1 that marks "not drawn yet".
    std::array<bool, kStationsSlots> neu_zeichnen{};

    // Elements, index = position (0 = carriage or track end where it has one).
    std::array<Transport_Element, kStationsSlots> TransBild{}, OfenBild{}, HUB{}, Tuer1{};
    std::array<Transport_Text, kStationsSlots> TXT_Tuer{}, TXT_Ofen{}, Charge{}, PROG{};
    std::array<std::string, kStationsSlots> HUB_Tip{};
    std::array<Transport_Marke, kStationsSlots> EndW{}, End0{}, End1{};
    Transport_Element Transport{};

    // Read-out rows under the legend: Soll_POS[k] the lift target of position k (or set point of channel
    // k in a free column), MousePOS[k + 1] its actual value; empty entries are not written.
    std::array<std::string, 11> Soll_POS{};
    std::array<std::string, 13> MousePOS{};

    friend bool operator==(const Transport_Bild&, const Transport_Bild&) = default;
};

// What the update reads besides the controller's words: per furnace index the batch number and the
// program name (cut to its length), and of the selected controller the channel values, divisors and units.
struct Transport_Werte {
    std::array<std::int32_t, 8> Charge_Nr{};
    std::array<std::string, 8> Progname{};
    std::array<std::int16_t, 11> PV{}, SP{}, Teiler{};
    std::array<std::string, 11> Einheit{};
};

// Gathers Transport_Werte for the selected furnace from the model, the trend's current values and the
// programs the controllers report (both may be absent).
Transport_Werte Transport_Werte_Aus(const Globale_Daten& g, const Online_Trend* trend,
                                    const Ueberwachungs_Werte* ueberwachung);

// Signed 32-bit value of words w (low half) and w + 1; words outside the image read as 0.
std::int32_t Langwort(std::span<const std::int16_t> worte, int w);

// Lays the picture out from the station table in worte (the selected controller's image).
void Transport_INIT(Transport_Bild& b, std::span<const std::int16_t> worte, const Transport_Rahmen& r);

// Moves lifts and the carriage, writes loads, markers, captions and read-outs from worte (the selected
// controller's image). Transport_INIT must have run on b.
void Transport_Aktual(Transport_Bild& b, std::span<const std::int16_t> worte, const Transport_Werte& w);

// True when the station table in worte differs from the one b was laid out from (a controller whose
// table arrives after it was selected, or a line that was reconfigured).
bool Stationstabelle_Geaendert(const Transport_Bild& b, std::span<const std::int16_t> worte);

// Back to the trend: hides the frames, furnace bodies, markers and station texts of every position, so
// that a later set-up with fewer stations does not show columns of the earlier one.
void Transport_Verlassen(Transport_Bild& b);

}  // namespace fx
