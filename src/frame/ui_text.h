// Reading a UI text in the current language. A text that the table does not hold (a table not filled
// yet, or a number outside it) falls back to the German built-in caption of the few texts the frame's
// own windows need, so a button or a caption never goes blank.
#pragma once

#include <string>

#include "frame/globale_daten.h"

namespace fx {

std::string ui_text(const Globale_Daten& g, int nr);

}  // namespace fx
