// Date and time routines: display texts in day.month.year order, the fixed 19-character date text of
// the configuration file, points in time from the six date parts of records, the packed date and time
// words of the controllers (both ways), a plausibility test of date texts and a sort key for them.
//
// A "date text" is a point in time written in the system's date-and-time form; that form is a formatter
// handed in (German by default: 05.03.2014 09:07:33). Points in time built from parts start at 1 January
// 2000 00:00:00 and add hours, minutes, seconds, days, months and years in that order; adding months or
// years to a day that the target month lacks gives that month's last day.
//
// Reading routines return their result together with its validity; the caller decides what an invalid
// date means for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/datetime.h"
#include "base/regionalformat.h"

namespace fx {

// ---- calendar arithmetic on naive date-times ----
int days_in_month(int jahr, int monat);
// A real calendar date with a time of day 00:00:00..23:59:59.
bool is_valid(const DateTime& t);
DateTime add_seconds(const DateTime& t, std::int64_t sekunden);
DateTime add_days(const DateTime& t, std::int64_t tage);
// Month and year addition keep the day, clamped to the last day of the target month.
DateTime add_months(const DateTime& t, std::int64_t monate);
DateTime add_years(const DateTime& t, std::int64_t jahre);
// b - a in seconds.
std::int64_t seconds_between(const DateTime& a, const DateTime& b);

// ---- the system's date-and-time text ----
class Datumsformat {
public:
    virtual ~Datumsformat() = default;
    // The text of a point in time.
    virtual std::string text(const DateTime& t) const = 0;
    // Reads a date text back; nothing when it is not one.
    virtual std::optional<DateTime> lesen(std::string_view text) const = 0;
};

// German regional form: dd.MM.yyyy hh:mm:ss, always with the time, so every date text has 19 characters.
// Reading accepts one- or two-digit day, month and time fields, a two- or four-digit year (a year below
// 100 is windowed: 00..29 means 20xx, 30..99 19xx), and a date without time (midnight); surrounding blanks are ignored.
class Deutsches_Datumsformat final : public Datumsformat {
public:
    std::string text(const DateTime& t) const override;
    std::optional<DateTime> lesen(std::string_view text) const override;
};
const Datumsformat& deutsches_datumsformat();

// The system's regional form (read from the locale at start-up): writes dates in its order and separator,
// reads them the same way (with the German reader's tolerance for short fields and a missing time).
class Regionales_Datumsformat final : public Datumsformat {
public:
    explicit Regionales_Datumsformat(const Regionalformat& r) : r_(&r) {}
    std::string text(const DateTime& t) const override { return Regional_Datum_Zeit(*r_, t); }
    std::optional<DateTime> lesen(std::string_view text) const override;

private:
    const Regionalformat* r_;
};

// ---- display texts ----
// Built from three pieces: the date piece only when the pattern equals "TTMMJJJJHHMM" (dd.MM.yyyy and a
// blank), "TTMMJJHHMM" (dd.MM.yy and a blank) or "TTMMJJ" (dd.MM.yy); then hh:mm when the pattern contains
// "HHMM"; then :ss when it ends in "SS". The date fields are always joined by ".", whatever the system's
// form: every window that shows these texts, and the temperature protocol that stores one, reads them alike.
std::string Datum_Text(const DateTime& t, std::string_view muster);
// The same for a date text; a text that is no date gives "".
std::string Datum_Text(std::string_view datum, std::string_view muster,
                       const Datumsformat& format = deutsches_datumsformat());

// dd.MM.yyyy hh:mm:ss, 19 characters; a year of 100 or below is written as 2000 plus that year.
std::string Datum_Zeit_Text(const DateTime& t);
// The same for a date text; a text that is no date gives "".
std::string Datum_Zeit_Text(std::string_view datum, const Datumsformat& format = deutsches_datumsformat());

struct Datum_Ergebnis {
    DateTime zeit;
    bool ok = false;
};

// Reads a text of 19 (dd.MM.yyyy hh:mm:ss) or 17 (dd.MM.yy hh:mm:ss) characters after cleaning it in place
// (control characters removed, see Text_Bereinigen). The fields are read as numbers and added to the base
// date; ok when day 1..31, month 1..12, year 2001..aktuelles_jahr, hour 0..24 (24 passes), minute and
// second 0..59. Any other length gives 1 January 2000 00:00:00, not ok.
Datum_Ergebnis Text_in_Datum(std::string& t, int aktuelles_jahr);

// Plausibility of a date text: day 1..31, month 1..12, 2006 <= year <= aktuelles_jahr, hour below 25,
// minute and second below 60. A text that is no date fails.
bool Datum_Pruefen(std::string_view datum, int aktuelles_jahr, const Datumsformat& format = deutsches_datumsformat());

// Point in time from its parts, without range tests: a year of 100 or more is a full year, below 100 the
// offset from 2000. An hour of 24 runs into the next day; day 31 of month 4 gives 30 April.
DateTime Datum_aus_Teilen(std::uint8_t tag, std::uint8_t monat, std::int16_t jahr, std::uint8_t stunde,
                          std::uint8_t minute, std::uint8_t sekunde);

// Packed controller words. Date: bits 15..11 day, 10..7 month, 6..0 year - 2000. Time: bits 15..11 hour,
// 10..5 minute, 4..0 second / 2.
struct Paketdatum {
    DateTime zeit;
    std::string text;  // date text of zeit in the given form
    bool ok = false;   // year 2007 or later, month 1..12, day 1..31, hour 0..23, minute 0..59
};
Paketdatum Datum_aus_Paketwort(std::int16_t datum_wort, std::int16_t zeit_wort,
                               const Datumsformat& format = deutsches_datumsformat());
// The other way: a year outside 2000..2127 keeps only its low seven offset bits; odd seconds round down.
std::int16_t Paketwort_Datum(const DateTime& t);
std::int16_t Paketwort_Zeit(const DateTime& t);

// Sort key "yyMMdd hh:mm:ss" (15 characters) of a 19- or 17-character time stamp; ok when the two-digit
// year is 6 or more, month 1..12, day 1..31, hour 0..23, minute and second 0..59. The key is built also
// when not ok; another length gives "" and not ok.
struct Sortierschluessel {
    std::string schluessel;
    bool ok = false;
};
Sortierschluessel Datum_Sortierschluessel(std::string_view t);

}  // namespace fx
