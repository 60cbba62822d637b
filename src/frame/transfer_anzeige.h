// What the transfer progress window shows while a program block waits in a furnace's outbox: its caption
// and, on each tick, the bar's value and whether the window closes. The window follows the outbox only;
// the controller confirms nothing.
#pragma once

#include <string>

#include "frame/globale_daten.h"

namespace fx {

// Text 93, text 51 and the display name of furnace Prog_Ofen (all 16 characters), joined by blanks.
std::string transfer_titel(const Globale_Daten& g);

struct TransferStand {
    int maximum = 0;
    int wert = 0;
    bool schliessen = false;
};

// The bar's range and value (words sent so far, held to the range) and whether the outbox is empty.
// A furnace index outside 0..7 has nothing to wait for: the window closes.
TransferStand transfer_stand(const Globale_Daten& g);

}  // namespace fx
