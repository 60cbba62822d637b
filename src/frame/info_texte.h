// The texts of the about window that follow the language: its caption and the names assistive technology
// reads for its two display fields. The window's own lines (the controller family, "Verbindung Öfen", the
// connection kind and the version text) are fixed and shown in every language alike.
#pragma once

#include <string>

#include "frame/globale_daten.h"

namespace fx {

// The product's name, the same in every language and in every place that names the program.
inline constexpr const char* kProduktname = "Furnalytix";

// The family name of the controllers the program talks to; the about window names it beside the
// connection it serves.
inline constexpr const char* kReglerfamilie = "Caldorinex";

// "Über Furnalytix" in the current language (CP-1252).
std::string Info_Titel(const Globale_Daten& g);
// The connection-kind field and the version field, named in the current language (CP-1252).
std::string Info_Verbindung_Name(const Globale_Daten& g);
std::string Info_Version_Name(const Globale_Daten& g);

}  // namespace fx
