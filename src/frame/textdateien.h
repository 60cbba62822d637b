// Parsers of the two optional plant text files in the data folder: the text-override file, whose lines
// replace single UI texts or message texts per language and furnace, and the controller-name file, whose
// sections name the controllers of a furnace by its serial number. Both are CP-1252 text files; the
// parsers work on raw bytes, skip every malformed line and never fail. Applying the results to the
// model is done by the message-text loader (meldetexte.h).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fx {

// One well-formed line of the text-override file "LL_NNN;F;text".
struct Textersatz {
    int sprache = 0;     // 0..5 for DE, EN, FR, SP, IT, NL
    int textnummer = 0;  // NNN as written, 1..172 (the UI text index is NNN - 1)
    int ofen = 0;        // 0 = all furnaces, 1..8 = that furnace number
    std::string text;    // the rest of the line, raw (cut and cleaned by the caller)
};

// Parses one line (without its line end). Returns nothing for a line that does not have the form.
std::optional<Textersatz> Textersatz_Zeile(std::string_view zeile);
// Parses a whole file; lines end in CR LF, LF or CR. Malformed lines are skipped.
std::vector<Textersatz> Textersatz_Datei(std::string_view inhalt);

// One "SERIE=" section of the controller-name file. A key that is missing or whose value has fewer than
// two characters is empty; of each key only the first occurrence in the section counts.
struct Reglerabschnitt {
    std::string serie;  // from behind "SERIE=" to the end of its line, as written
    std::array<std::optional<std::string>, 6> namen;
    std::array<std::optional<std::string>, 6> einheiten;
};

// Parses the whole file into its sections, in file order; sections with a serial number of fewer than
// two characters are left out.
std::vector<Reglerabschnitt> Reglernamen_Datei(std::string_view inhalt);

}  // namespace fx
