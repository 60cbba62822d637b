// Reading a UI text in the current language: the one lookup every part uses, so that a language or a text
// number outside the table is handled the same everywhere.
#pragma once

#include <cstddef>
#include <string>

#include "frame/globale_daten.h"

namespace fx {

// The language whose texts are shown: Sprache, or German when Sprache names no language of the table (the
// loaders never store one, but a bad value must not index past the table).
std::size_t Sprach_Index(const Text_Tabellen& t);

// Text number nr in the current language; "" for a number outside the table.
const std::string& Text_Nr(const Text_Tabellen& t, int nr);

// The same, except that a text the table does not hold (a table not filled yet, a number outside it, a
// language outside it) falls back to the German built-in caption of the few texts the frame's own windows
// need, so a button or a caption never goes blank.
std::string ui_text(const Globale_Daten& g, int nr);

}  // namespace fx
