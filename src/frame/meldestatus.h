// The start-up's reading of the message state file into the model.
#pragma once

#include <string>
#include <vector>

#include "base/record_file.h"
#include "frame/globale_daten.h"

namespace fx {

// For every furnace: the remembered message words from the active bytes, the 22-character message texts
// and the track and set-point names from the text fields (each name cut from its field before its control
// characters are removed). A record that cannot be read is skipped and the next one read; the result says
// which records were skipped and why.
std::vector<std::string> Meldezustaende_Laden(Globale_Daten& g, const RecordFile& datei);

}  // namespace fx
