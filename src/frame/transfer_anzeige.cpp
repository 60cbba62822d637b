#include "frame/transfer_anzeige.h"

#include <algorithm>

#include "frame/ui_text.h"

namespace fx {

std::string transfer_titel(const Globale_Daten& g) {
    std::string name;
    if (g.Prog_Ofen >= 1 && g.Prog_Ofen <= kOefen) name = g.Ofen_Name2[g.Prog_Ofen - 1u].str();
    return ui_text(g, 93) + " " + ui_text(g, 51) + " " + name;
}

TransferStand transfer_stand(const Globale_Daten& g) {
    TransferStand s;
    s.maximum = std::max<int>(0, g.Uebertrag_Worte);
    if (g.Uebertrag_Ofen < 0 || g.Uebertrag_Ofen >= kOefen) {
        s.wert = s.maximum;
        s.schliessen = true;
        return s;
    }
    const int offen = g.Anforderung[static_cast<std::size_t>(g.Uebertrag_Ofen)];
    // Another block queued in the same outbox may be longer than ours: the bar stays in its range.
    s.wert = std::clamp(s.maximum - offen, 0, s.maximum);
    s.schliessen = offen < 1;
    return s;
}

}  // namespace fx
