// Date arithmetic of the curve window on naive local date-times: seconds since a fixed origin (the
// resampling compares many entry times and works on plain numbers), and differences counted as minute
// and day boundaries.
#pragma once

#include <cstdint>
#include <string>

#include "base/datetime.h"

namespace fx::kurvenzeit {

// Seconds since 1 January 0000 (proleptic Gregorian), and back.
std::int64_t sekunden(const DateTime& d);
DateTime aus_sekunden(std::int64_t s);

// Days since 1 January 0000 of a valid civil date.
std::int64_t tage(int jahr, int monat, int tag);

DateTime plus_sekunden(const DateTime& d, std::int64_t s);

// Minute boundaries between a and b (b later: positive); two times in one clock minute differ by 0.
inline std::int64_t minuten_diff(std::int64_t a_sek, std::int64_t b_sek) {
    auto fl = [](std::int64_t v) { return v >= 0 ? v / 60 : -((-v + 59) / 60); };
    return fl(b_sek) - fl(a_sek);
}
inline std::int64_t tage_diff(std::int64_t a_sek, std::int64_t b_sek) {
    auto fl = [](std::int64_t v) { return v >= 0 ? v / 86400 : -((-v + 86399) / 86400); };
    return fl(b_sek) - fl(a_sek);
}

}  // namespace fx::kurvenzeit
