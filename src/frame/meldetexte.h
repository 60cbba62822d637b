// Message texts, track labels and controller names at start-up. Meldetexte_Laden gives every furnace the
// message texts and track labels of its kind (and a fixed-layout furnace of kind 0 its default channel
// words), then applies the plant's optional text-override file. Reglernamen_Laden reads the optional
// controller-name file, which names the controllers of a furnace by its serial number. Both files are only
// read; a missing file leaves the defaults.
#pragma once

#include <string_view>

#include "frame/globale_daten.h"

namespace fx {

void Meldetexte_Laden(Globale_Daten& g);
void Reglernamen_Laden(Globale_Daten& g);

// The file steps alone, on the file's contents: the lines of a text-override file and the sections of a
// controller-name file applied to the model.
void Textersatz_Anwenden(Globale_Daten& g, std::string_view inhalt);
void Reglernamen_Anwenden(Globale_Daten& g, std::string_view inhalt);

}  // namespace fx
