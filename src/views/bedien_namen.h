// Names that assistive technology reads for the controls of the recorded data views that carry no caption
// of their own and whose meaning no text of the UI text table gives (the picker's volume chooser, folder
// list and batch list, the value table), in the six languages of the text table. CP-1252 like every system
// text; the windows convert them at the widget boundary.
#pragma once

#include <cstddef>
#include <string>

namespace fx {

enum class Bedien_Name : int {
    Laufwerk,        // the picker's volume chooser
    Ordner,          // the picker's folder list
    Chargendateien,  // the picker's list of batch files
    Werteliste,      // the value table of the multi-channel view
    Logsaetze,       // the records of the log record viewer
    Kurven,          // the plot of the multi-channel view
};

// The name in language sprache (0 German .. 5 Dutch); German for a language outside the table.
std::string bedien_name(Bedien_Name n, std::size_t sprache);

}  // namespace fx
