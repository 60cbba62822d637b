/*
 * Copies the name and turns each byte that Dateiname_Zeichen_Erlaubt rejects into "_"; an empty
 * name gives "_".
 */
#include "base/dateiname.h"

namespace fx {

std::string Dateiname_Bereinigen(std::string_view name) {
    if (name.empty()) return "_";
    std::string out(name);
    for (char& c : out) {
        if (!Dateiname_Zeichen_Erlaubt(c)) c = '_';
    }
    return out;
}

}  // namespace fx
