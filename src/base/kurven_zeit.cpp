/*
 * Turns naive date-times into a running count of seconds and back: tage counts days in a year that
 * starts in March so the leap day falls last, sekunden adds the clock time, aus_sekunden undoes
 * both steps, and plus_sekunden adds an offset through the count.
 */
#include "base/kurven_zeit.h"

namespace fx::kurvenzeit {
namespace {

// Rounds toward minus infinity for a positive divisor: floor_div(-1, 400) is -1, where plain
// division gives 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

std::int64_t tage(int jahr, int monat, int tag) {
    // Days from civil (H. Hinnant's algorithm), shifted so that 0000-01-01 is day 0.
    std::int64_t y = jahr - (monat <= 2 ? 1 : 0);
    std::int64_t era = floor_div(y, 400);
    std::int64_t yoe = y - era * 400;
    // Months count from March (0) to February (11); (153 * mp + 2) / 5 below is the first day of
    // that month in the March-based year, for April 31.
    std::int64_t mp = (monat + 9) % 12;
    std::int64_t doy = (153 * mp + 2) / 5 + tag - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 60;  // 0000-03-01 is day 60 of year 0 (a leap year)
}

std::int64_t sekunden(const DateTime& d) {
    return tage(d.jahr, d.monat, d.tag) * 86400 + std::int64_t{d.stunde} * 3600 + std::int64_t{d.minute} * 60 +
           d.sekunde;
}

DateTime aus_sekunden(std::int64_t s) {
    std::int64_t z = floor_div(s, 86400);
    // rest stays in 0..86399 even for negative counts: s = -1 gives the previous day at 23:59:59.
    std::int64_t rest = s - z * 86400;
    // The same 60 that tage subtracts is added back here, so aus_sekunden inverts sekunden
    // exactly.
    z += 60;  // back to days since 0000-03-01
    std::int64_t era = floor_div(z, 146097);
    std::int64_t doe = z - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t y = yoe + era * 400;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    DateTime out;
    out.jahr = static_cast<int>(y + (m <= 2 ? 1 : 0));
    out.monat = static_cast<int>(m);
    out.tag = static_cast<int>(d);
    out.stunde = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest / 60 % 60);
    out.sekunde = static_cast<int>(rest % 60);
    return out;
}

DateTime plus_sekunden(const DateTime& d, std::int64_t s) { return aus_sekunden(sekunden(d) + s); }

}  // namespace fx::kurvenzeit
