// The system's regional form of numbers and dates: the decimal separator, the date separator and the
// order of day, month and year in a date-time text. The platform reads it from the user's locale once at
// start-up; every formatter that shows or exports a number or a date takes it from there, so the overview,
// the curves, the value tables, the CSV files and the temperature protocol all agree. German by default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/datetime.h"

namespace fx {

struct Regionalformat {
    // Order of the three date fields.
    enum class Folge : std::uint8_t { TMJ, MTJ, JMT };

    char dezimal = ',';  // decimal separator
    char datum = '.';    // date separator
    Folge folge = Folge::TMJ;

    friend bool operator==(const Regionalformat&, const Regionalformat&) = default;
};

// The date separator of the exports and the log viewer: "/" when the system's date text is written with
// slashes, else "." (a form with "-" or any other separator gives "."). Dates built by Datum_Text keep their
// points whatever the form.
inline char Datum_Trenner(const Regionalformat& r) { return r.datum == '/' ? '/' : '.'; }

// The date-time text of t: the three date fields in the form's order and with its separator (two-digit day
// and month, four-digit year), a blank and hh:mm:ss. Always 19 characters.
std::string Regional_Datum_Zeit(const Regionalformat& r, const DateTime& t);

// The date part alone (10 characters).
std::string Regional_Datum(const Regionalformat& r, const DateTime& t);

// Reads a text in the form's order and separator back into German field order "dd.MM.yyyy[ rest]" so the
// one date reader can take it; nothing when the date part does not have three fields.
std::optional<std::string> Regional_nach_Deutsch(const Regionalformat& r, std::string_view text);

}  // namespace fx
