// The mouse read-out of the batch curve window. The left button reads the slot under the pointer back
// from the drawn picture (what is shown is what is drawn): the date and time at the pointer and, per
// channel, the actual value, set point and output. The right button reads the value that the pointer's
// height stands for on each of the first four axes and moves the axis-label column there.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "curve/kurven_bild.h"
#include "base/datetime.h"

namespace fx {

struct Maus_Eingabe {
    int knopf = 0;       // 1 left, 2 right; other values do nothing
    float x = 0, y = 0;  // pointer in the curve area
    float slot_breite = 0;
    float bild_top = 0;  // top of the curve area in the window
    std::int32_t skala = 20;
    std::optional<DateTime> zeit0;  // time of slot 0; empty while no batch is shown
    std::array<std::string, 11> einheit{};
    std::array<std::int16_t, 11> teiler{};
    std::array<bool, 11> status{};
    std::array<bool, 11> sp_da{};
    std::array<bool, 11> y_da{};
    std::int16_t kurve_min = 0;
    std::string ein = "Ein", halt = "Halt", aus = "Aus";  // texts 58, 57, 56
    char dezimal = '.';
};

// What a read-out changes; an empty optional leaves that caption as it was.
struct Maus_Anzeige {
    bool geaendert = false;   // false for a button that reads nothing
    int slot = 0;             // element read out (left button)
    std::optional<float> senkrecht_x;  // vertical cursor line
    std::optional<float> waagrecht_y;  // horizontal cursor line
    std::optional<std::string> datum, uhrzeit;  // MousePOS(0), MousePOS(12)
    std::array<std::optional<std::string>, 11> wert{};  // MousePOS(k + 1)
    std::array<std::optional<std::string>, 11> soll{};  // Soll_POS(k)
    std::array<std::optional<std::string>, 4> achse{};  // EinhTXT(0..3)
    std::optional<float> einheit_top;
};

// bild: the last drawing; its non-positive scales are raised to 1 as the read-out uses them.
Maus_Anzeige Mouse_Werte(Kurven_Bild& bild, const Maus_Eingabe& e);

}  // namespace fx
