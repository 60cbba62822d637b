// Texts that assistive technology (screen readers, and tests that find controls the same way) reads for
// the controls of the windows. Shown texts carry marks meant for the eye: the status panels' running mark
// (byte 127), the line break inside a furnace button, padding blanks of fixed-length names. A name built
// here has none of them, so that it reads as words and stays the same while only such a mark moves.
// Texts are CP-1252 byte strings like every system text; the windows convert them at the widget boundary.
#pragma once

#include <string>
#include <string_view>

namespace fx {

// The text as it should be read: every control character (bytes 0..31 and 127) counts as a blank, runs of
// blanks become one, and none is left at either end.
std::string accessible_text(std::string_view text);

// The name of function key k (0..7) with its caption, "F7 Meldungen"; only "F7" while the key has none.
std::string key_accessible_name(int k, std::string_view caption);

// The name of a table value: its row heading and the first line of its column's heading, "Istwert, 1: Ofen".
// A column heading's further lines (the controller clock under a furnace's name) change while the value
// stays the same value, so they are left out.
std::string cell_accessible_name(std::string_view row, std::string_view column);

}  // namespace fx
