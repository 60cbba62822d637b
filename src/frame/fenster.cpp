/*
 * Maps each Fenster value to its class name through a table listed in enum order.
 */
#include "frame/fenster.h"

#include <array>

namespace fx {

const char* fenster_name(Fenster f) {
    static constexpr std::array<const char*, kFensterAnzahl> namen = {
        "FX_Menue",    "FX_Kurve",     "FX_Liste",  "FX_Logdaten", "FX_Schritte",  "FX_ProgWahl",
        "FX_ProgView", "FX_Parameter", "FX_RegPar", "FX_System",   "FX_Alarme",    "FX_frmDaten",
        "FX_INFO",     "FX_List16",    "FX_View16", "FX_SNTStrom", "FX_TempDatei", "FX_COUNTER"};
    const auto i = static_cast<std::size_t>(f);
    // Out-of-range values give an empty name instead of reading past the table.
    return i < namen.size() ? namen[i] : "";
}

}  // namespace fx
