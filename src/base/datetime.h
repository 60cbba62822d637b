// A naive local date-time: the calendar fields as the controllers, files and users see them. All date
// arithmetic of the system works on these fields (see the date routines); no time zones are involved.
#pragma once

#include <compare>

namespace fx {

struct DateTime {
    int jahr = 0;     // four-digit year
    int monat = 0;    // 1..12
    int tag = 0;      // 1..31
    int stunde = 0;   // 0..23
    int minute = 0;   // 0..59
    int sekunde = 0;  // 0..59

    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;
};

}  // namespace fx
