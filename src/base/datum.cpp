/*
 * Runs all date arithmetic on one serial scale: a DateTime becomes whole seconds since 1970-01-01
 * through days_from_civil, sums are taken there, and civil_from_days with floor_div turns the
 * count back, so every carry across minutes, months, leap days and years comes from the calendar
 * algorithm. Month and year steps work on a month index instead and clamp the day. Date texts are
 * read either strictly through a Datumsformat, where the regional form is first rewritten into
 * German, or by fixed positions through feld_zahl. Record, text and packed-word paths all build
 * their point in time through aus_teilen, starting from 1 January 2000.
 */
#include "base/datum.h"

#include <charconv>
#include <iterator>
#include <string>
#include <string_view>

#include "base/codecs.h"

namespace fx {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t days_from_civil(std::int64_t y, int m, int d) {
    // Counts years from 1 March, so the leap day falls at the end of a year and January and
    // February belong to the year before. For 1970-01-01, y becomes 1969, the steps below give era
    // 4, yoe 369, doy 306 and doe 135080, and 4*146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    // Rounds the 400-year era down for negative years too, because plain division truncates toward
    // zero.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Day of the March-based year, 0 = 1 March; (153*k+2)/5 gives 0, 31, 61, 92, ... 337 as the
    // first days of the months from March to February.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 days fill a 400-year era; 719468 moves day 0 from 1 March of year 0 to 1970-01-01.
    return era * 146097 + doe - 719468;
}

// Inverse of days_from_civil on the same March-based scale.
void civil_from_days(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Year of the era, 0..399; the added and subtracted terms cancel the leap days so that
    // dividing by 365 lands in the right year.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted in the previous March-based year, so they get one year
    // back.
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Division rounded toward minus infinity: floor_div(-1, 86400) is -1 where -1 / 86400 is 0, so a
// time before 1970 still leaves a remainder of 0..86399 seconds.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::int64_t serial_seconds(const DateTime& t) {
    return days_from_civil(t.jahr, t.monat, t.tag) * 86400 + std::int64_t{t.stunde} * 3600 +
           std::int64_t{t.minute} * 60 + t.sekunde;
}

// s = -1 gives day -1 and rest 86399, which is 31.12.1969 23:59:59.
DateTime from_serial_seconds(std::int64_t s) {
    const std::int64_t tage = floor_div(s, 86400);
    std::int64_t rest = s - tage * 86400;
    DateTime t;
    civil_from_days(tage, t.jahr, t.monat, t.tag);
    t.stunde = static_cast<int>(rest / 3600);
    rest %= 3600;
    t.minute = static_cast<int>(rest / 60);
    t.sekunde = static_cast<int>(rest % 60);
    return t;
}

// v with leading zeros to at least `breite` characters, the sign counted, as printf's "%0<breite>d" gives
// it. Written out by hand: date texts are made on every poll, and a formatted print costs ten times more.
std::string gepolstert(int v, std::size_t breite) {
    char ziffern[16];
    const auto [ende, fehler] = std::to_chars(std::begin(ziffern), std::end(ziffern), v);
    (void)fehler;  // an int always fits
    std::string_view z(ziffern, static_cast<std::size_t>(ende - ziffern));
    std::string text;
    // The sign is taken out of the digits and written first, so the zeros go between sign and
    // digits: gepolstert(-5, 3) gives "-05", gepolstert(7, 2) gives "07", and 2014 at width 2 is
    // never cut.
    if (v < 0) {
        text += '-';
        z.remove_prefix(1);
    }
    if (text.size() + z.size() < breite) text.append(breite - text.size() - z.size(), '0');
    text += z;
    return text;
}

std::string zwei(int v) { return gepolstert(v, 2); }

std::string vier(int v) { return gepolstert(v, 4); }

// The number at the start of a field, as a leading-number reader takes it: blanks skipped, an optional
// sign, then digits (blanks between them ignored); the first other character ends it; no digits give 0.
std::int64_t feld_zahl(std::string_view t, std::size_t von, std::size_t laenge) {
    // substr needs von within t; the callers pass fixed positions only after checking the length.
    // Examples: " 5" gives 5, "1 2" gives 12, "3a" gives 3, "ab" gives 0.
    const std::string_view f = t.substr(von, laenge);
    std::size_t i = 0;
    while (i < f.size() && (f[i] == ' ' || f[i] == '\t')) ++i;
    bool negativ = false;
    if (i < f.size() && (f[i] == '-' || f[i] == '+')) negativ = f[i++] == '-';
    std::int64_t wert = 0;
    for (; i < f.size(); ++i) {
        if (f[i] == ' ' || f[i] == '\t') continue;
        if (f[i] < '0' || f[i] > '9') break;
        wert = wert * 10 + (f[i] - '0');
    }
    return negativ ? -wert : wert;
}

// A full year becomes its distance from 2000, so 2014 gives 14; a value below 100 already is that
// distance.
std::int64_t jahr_versatz(std::int64_t jahr) { return jahr >= 100 ? jahr - 2000 : jahr; }

// Base date plus the parts, in the order and with the skips the date routines share.
DateTime aus_teilen(std::int64_t tag, std::int64_t monat, std::int64_t versatz, std::int64_t stunde,
                    std::int64_t minute, std::int64_t sekunde) {
    // Days go in before months, so a day the target month lacks is clamped there. Day 31, month 4,
    // offset 14 runs 31 Jan 2000, then 30 April 2000, then 30 April 2014; day 29, month 2, offset
    // 13 passes 29 Feb 2000 and ends on 28 Feb 2013.
    DateTime t{2000, 1, 1, 0, 0, 0};
    // Time comes first, so hour 24 moves the base to 2 January 00:00 before the days are added.
    t = add_seconds(t, stunde * 3600 + minute * 60 + sekunde);
    // A day or month of 1 or less adds nothing, so 0 and negative values stay at the base.
    if (tag > 1) t = add_days(t, tag - 1);
    if (monat > 1) t = add_months(t, monat - 1);
    return add_years(t, versatz);
}

// Non-empty and only ASCII digits; a sign or a blank fails here, unlike in feld_zahl.
bool ziffern(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

int days_in_month(int jahr, int monat) {
    static constexpr int kTage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1..12 has 0 days, so is_valid fails for it.
    if (monat < 1 || monat > 12) return 0;
    // Gregorian rule: 2000 and 2012 are leap years, 1900 and 2100 are not.
    if (monat == 2 && ((jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0)) return 29;
    return kTage[monat - 1];
}

bool is_valid(const DateTime& t) {
    return t.monat >= 1 && t.monat <= 12 && t.tag >= 1 && t.tag <= days_in_month(t.jahr, t.monat) && t.stunde >= 0 &&
           t.stunde <= 23 && t.minute >= 0 && t.minute <= 59 && t.sekunde >= 0 && t.sekunde <= 59;
}

DateTime add_seconds(const DateTime& t, std::int64_t sekunden) {
    return from_serial_seconds(serial_seconds(t) + sekunden);
}

DateTime add_days(const DateTime& t, std::int64_t tage) { return add_seconds(t, tage * 86400); }

DateTime add_months(const DateTime& t, std::int64_t monate) {
    // All months since year 0 as one index, so the carry into the year is one division: 31.01.2014
    // plus 1 gives index 24169, year 2014, month 2, and the day is clamped to 28.
    const std::int64_t index = static_cast<std::int64_t>(t.jahr) * 12 + (t.monat - 1) + monate;
    DateTime r = t;
    // floor_div keeps the month in 1..12 even when the index is negative.
    r.jahr = static_cast<int>(floor_div(index, 12));
    r.monat = static_cast<int>(index - floor_div(index, 12) * 12) + 1;
    const int letzter = days_in_month(r.jahr, r.monat);
    if (r.tag > letzter) r.tag = letzter;
    return r;
}

DateTime add_years(const DateTime& t, std::int64_t jahre) { return add_months(t, jahre * 12); }

std::int64_t seconds_between(const DateTime& a, const DateTime& b) { return serial_seconds(b) - serial_seconds(a); }

std::string Deutsches_Datumsformat::text(const DateTime& t) const {
    return zwei(t.tag) + "." + zwei(t.monat) + "." + vier(t.jahr) + " " + zwei(t.stunde) + ":" + zwei(t.minute) + ":" +
           zwei(t.sekunde);
}

std::optional<DateTime> Deutsches_Datumsformat::lesen(std::string_view text) const {
    // Only blanks are trimmed; a tab stays in the text and fails the digit test.
    const auto anfang = text.find_first_not_of(' ');
    if (anfang == std::string_view::npos) return std::nullopt;
    text = text.substr(anfang, text.find_last_not_of(' ') - anfang + 1);

    // Splits "a<sep>b<sep>c" into at most `max` digit fields of 1..`breite` characters.
    auto felder = [](std::string_view s, char sep, int* werte, int min, int max, std::size_t breite_letztes) {
        int n = 0;
        while (true) {
            const auto pos = s.find(sep);
            const std::string_view f = s.substr(0, pos);
            const std::size_t breite = (pos == std::string_view::npos) ? breite_letztes : 2;
            if (n == max || !ziffern(f) || f.size() > breite) return -1;
            werte[n++] = std::stoi(std::string(f));
            if (pos == std::string_view::npos) break;
            s.remove_prefix(pos + 1);
        }
        return n >= min ? n : -1;
    };

    const auto blank = text.find(' ');
    const std::string_view datum = text.substr(0, blank);
    int d[3] = {0, 0, 0};
    if (felder(datum, '.', d, 3, 3, 4) != 3) return std::nullopt;
    // The year is the text after the last dot; three digits are refused, while two and four pass.
    if (datum.size() - datum.rfind('.') - 1 == 3) return std::nullopt;
    DateTime t{d[2], d[1], d[0], 0, 0, 0};
    if (t.jahr < 100) t.jahr += t.jahr < 30 ? 2000 : 1900;  // "14" and "0014" alike

    if (blank != std::string_view::npos) {
        std::string_view zeit = text.substr(blank);
        // Skips the blanks between date and time; the text was trimmed at its end, so a non-blank
        // always follows.
        zeit.remove_prefix(zeit.find_first_not_of(' '));
        int z[3] = {0, 0, 0};
        // At least hours and minutes are needed; "09:07" leaves the seconds at 0.
        if (felder(zeit, ':', z, 2, 3, 2) < 0) return std::nullopt;
        t.stunde = z[0];
        t.minute = z[1];
        t.sekunde = z[2];
    }
    // Rejects dates the calendar lacks, such as 31.02.2014, and also hour 24, which Text_in_Datum
    // lets pass.
    if (!is_valid(t)) return std::nullopt;
    return t;
}

std::optional<DateTime> Regionales_Datumsformat::lesen(std::string_view text) const {
    // The regional text is rewritten in German order first, so both forms share one reader and its
    // tolerances.
    const auto deutsch = Regional_nach_Deutsch(*r_, text);
    if (!deutsch) return std::nullopt;
    return deutsches_datumsformat().lesen(*deutsch);
}

const Datumsformat& deutsches_datumsformat() {
    // Built on first use and shared by every caller that takes the default format.
    static const Deutsches_Datumsformat format;
    return format;
}

std::string Datum_Text(const DateTime& t, std::string_view muster) {
    const std::string s(1, '.');
    std::string text;
    if (muster == "TTMMJJJJHHMM") {
        text = zwei(t.tag) + s + zwei(t.monat) + s + vier(t.jahr) + " ";
    } else if (muster == "TTMMJJHHMM") {
        // The two-digit year stays within 00..99 even for a negative year: -5 gives 95, and 2014
        // gives 14.
        text = zwei(t.tag) + s + zwei(t.monat) + s + zwei(((t.jahr % 100) + 100) % 100) + " ";
    } else if (muster == "TTMMJJ") {
        text = zwei(t.tag) + s + zwei(t.monat) + s + zwei(((t.jahr % 100) + 100) % 100);
    }
    // Tested apart from the date piece: "TTMMJJJJHHMM" at 05.03.2014 09:07 gives "05.03.2014
    // 09:07".
    if (muster.find("HHMM") != std::string_view::npos) text += zwei(t.stunde) + ":" + zwei(t.minute);
    if (muster.size() >= 2 && muster.substr(muster.size() - 2) == "SS") text += ":" + zwei(t.sekunde);
    return text;
}

std::string Datum_Text(std::string_view datum, std::string_view muster, const Datumsformat& format) {
    const auto t = format.lesen(datum);
    return t ? Datum_Text(*t, muster) : std::string();
}

std::string Datum_Zeit_Text(const DateTime& t) {
    // A short year from the parts is made full: 14 gives 2014, and 100 gives 2100.
    const int jahr = t.jahr <= 100 ? t.jahr + 2000 : t.jahr;
    return zwei(t.tag) + "." + zwei(t.monat) + "." + vier(jahr) + " " + zwei(t.stunde) + ":" + zwei(t.minute) + ":" +
           zwei(t.sekunde);
}

std::string Datum_Zeit_Text(std::string_view datum, const Datumsformat& format) {
    const auto t = format.lesen(datum);
    return t ? Datum_Zeit_Text(*t) : std::string();
}

Datum_Ergebnis Text_in_Datum(std::string& t, int aktuelles_jahr) {
    const std::string sauber = Text_Bereinigen(t);
    std::int64_t tag = 0, monat = 0, jahr = 0, stunde = 0, minute = 0, sekunde = 0;
    // "TT.MM.JJJJ hh:mm:ss" or "TT.MM.JJ hh:mm:ss": the time starts one place after the year.
    if (const std::size_t jahr_stellen = sauber.size() == 19 ? 4 : sauber.size() == 17 ? 2 : 0; jahr_stellen > 0) {
        // Start of the time: 11 for "05.03.2014 09:07:33" and 9 for "05.03.14 09:07:33"; hours,
        // minutes and seconds lie three characters apart.
        const std::size_t z = 6 + jahr_stellen + 1;
        tag = feld_zahl(sauber, 0, 2);
        monat = feld_zahl(sauber, 3, 2);
        jahr = feld_zahl(sauber, 6, jahr_stellen);
        stunde = feld_zahl(sauber, z, 2);
        minute = feld_zahl(sauber, z + 3, 2);
        sekunde = feld_zahl(sauber, z + 6, 2);
    }
    const std::int64_t versatz = jahr_versatz(jahr);
    Datum_Ergebnis r;
    // Built even when ok is false, so out-of-range fields roll over; minute 75, for example,
    // becomes one hour and 15 minutes.
    r.zeit = aus_teilen(tag, monat, versatz, stunde, minute, sekunde);
    // Hour 24 passes (a controller may report the end of a day as 24:00); negative fields never do.
    r.ok = tag >= 1 && tag <= 31 && monat >= 1 && monat <= 12 && versatz >= 1 && versatz <= aktuelles_jahr - 2000 &&
           stunde >= 0 && stunde < 25 && minute >= 0 && minute < 60 && sekunde >= 0 && sekunde < 60;
    return r;
}

bool Datum_Pruefen(std::string_view datum, int aktuelles_jahr, const Datumsformat& format) {
    const auto t = format.lesen(datum);
    if (!t) return false;
    // Unlike Text_in_Datum, this test wants the full year to be 2006 or later.
    return t->tag >= 1 && t->tag <= 31 && t->monat >= 1 && t->monat <= 12 && t->jahr >= 2006 &&
           t->jahr <= aktuelles_jahr && t->stunde < 25 && t->minute < 60 && t->sekunde < 60;
}

DateTime Datum_aus_Teilen(std::uint8_t tag, std::uint8_t monat, std::int16_t jahr, std::uint8_t stunde,
                          std::uint8_t minute, std::uint8_t sekunde) {
    return aus_teilen(tag, monat, jahr_versatz(jahr), stunde, minute, sekunde);
}

Paketdatum Datum_aus_Paketwort(std::int16_t datum_wort, std::int16_t zeit_wort, const Datumsformat& format) {
    // The word is read as unsigned 16 bits so the shifts never spread a sign; a day of 16 or more
    // sets bit 15 and makes the int16 negative.
    const auto d = static_cast<std::uint16_t>(datum_wort);
    const auto z = static_cast<std::uint16_t>(zeit_wort);
    // Example: 05.03.2014 is 5<<11 | 3<<7 | 14 = 10638.
    const int tag = d >> 11, monat = (d >> 7) & 0x0F, versatz = d & 0x7F;
    // Seconds are stored halved, so only even seconds come back; the field value 31 gives 62,
    // which fails ok.
    const int stunde = z >> 11, minute = (z >> 5) & 0x3F, sekunde = 2 * (z & 0x1F);
    Paketdatum r;
    // An offset above 6 means the year 2007 or later.
    r.ok = versatz > 6 && monat >= 1 && monat <= 12 && tag >= 1 && tag <= 31 && stunde <= 23 && minute <= 59 &&
           sekunde <= 59;
    // Built even when ok is false; a minute field of 60..63 rolls into the next hour.
    r.zeit = aus_teilen(tag, monat, versatz, stunde, minute, sekunde);
    r.text = format.text(r.zeit);
    return r;
}

std::int16_t Paketwort_Datum(const DateTime& t) {
    const unsigned u = (static_cast<unsigned>(t.tag & 0x1F) << 11) | (static_cast<unsigned>(t.monat & 0x0F) << 7) |
                       static_cast<unsigned>((t.jahr - 2000) & 0x7F);
    // Goes through uint16_t, so a word of 0x8000 or more comes out negative, wrapping modulo 65536
    // as C++20 defines it.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(u));
}

std::int16_t Paketwort_Zeit(const DateTime& t) {
    // 09:07:33 gives 9<<11 | 7<<5 | 16 = 18672.
    const unsigned u = (static_cast<unsigned>(t.stunde & 0x1F) << 11) | (static_cast<unsigned>(t.minute & 0x3F) << 5) |
                       static_cast<unsigned>((t.sekunde / 2) & 0x1F);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(u));
}

Sortierschluessel Datum_Sortierschluessel(std::string_view t) {
    std::size_t jahr_pos = 0, zeit_pos = 0;
    // 17 characters mean dd.MM.yy hh:mm:ss; 19 characters mean dd.MM.yyyy hh:mm:ss, and the key
    // then takes the last two year digits, at position 8.
    if (t.size() == 17) {
        jahr_pos = 6;
        zeit_pos = 9;
    } else if (t.size() == 19) {
        jahr_pos = 8;
        zeit_pos = 11;
    } else {
        return {};
    }
    // The slices are copied as they stand, with no test for digits: "05.03.2014 09:07:33" gives
    // "140305 09:07:33".
    const std::string_view jahr = t.substr(jahr_pos, 2), monat = t.substr(3, 2), tag = t.substr(0, 2);
    const std::string_view stunde = t.substr(zeit_pos, 2), minute = t.substr(zeit_pos + 3, 2),
                           sekunde = t.substr(zeit_pos + 6, 2);
    auto zahl = [](std::string_view f) { return feld_zahl(f, 0, f.size()); };
    Sortierschluessel r;
    r.ok = zahl(jahr) >= 6 && zahl(monat) >= 1 && zahl(monat) <= 12 && zahl(tag) >= 1 && zahl(tag) <= 31 &&
           zahl(stunde) >= 0 && zahl(stunde) <= 23 && zahl(minute) >= 0 && zahl(minute) <= 59 && zahl(sekunde) >= 0 &&
           zahl(sekunde) <= 59;
    // Six date characters, a blank and eight time characters.
    r.schluessel.reserve(15);
    r.schluessel.append(jahr).append(monat).append(tag).append(" ");
    r.schluessel.append(stunde).append(":").append(minute).append(":").append(sekunde);
    return r;
}

}  // namespace fx
