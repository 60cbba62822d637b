// The child windows of the main window, by identity. Core logic names a window with this enum when it
// asks the main window to show or close it and when it asks whether it is open; the Qt classes carry the
// names of fenster_name().
#pragma once

#include <cstddef>

namespace fx {

enum class Fenster : int {
    Menue,      // online furnace overview
    Kurve,      // batch curve window
    Liste,      // value table of the curve window
    Logdaten,   // log record viewer
    Schritte,   // step editor
    ProgWahl,   // program selection
    ProgView,   // controller-program view
    Parameter,  // settings window
    RegPar,     // controller-parameter window
    System,     // controller card preparation
    Alarme,     // message window
    frmDaten,   // batch information editor
    INFO,       // about window
    List16,     // channel value table
    View16,     // channel curve view
    SNTStrom,   // element current bars
    TempDatei,  // batch file picker
    COUNTER,    // transfer progress window
};

inline constexpr std::size_t kFensterAnzahl = static_cast<std::size_t>(Fenster::COUNTER) + 1;

// The class name of the window ("FX_Menue", "FX_Kurve", ...), from its row of the window table
// (frame/fenster_tabelle.h).
const char* fenster_name(Fenster f);

}  // namespace fx
