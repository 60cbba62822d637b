/*
 * Tests the fx date routines: calendar arithmetic with month-end clamping, text output by pattern
 * and in the fixed 19-character form, parsing through the German format and Text_in_Datum, range
 * checks against a given current year, dates built from byte-sized parts, the packed 16-bit date
 * and time words, and sortable keys. Most tests are tables of cases run in a loop, with each
 * failure message naming its input. The range tests pass kJetzt explicitly, so their results do
 * not depend on the system clock.
 */
#include "base/datum.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fx::DateTime;

constexpr int kJetzt = 2026;  // the current year the plausibility tests compare with

// Gives failure messages a readable form of a DateTime.
std::string zeit_text(const DateTime& t) { return fx::Datum_Zeit_Text(t); }

TEST(Kalender, MonthAndYearAdditionClampToTheLastDay) {
    struct Fall {
        DateTime von;
        int monate;
        DateTime nach;
    };
    // 31 January plus 3 months lands in April, which has 30 days, so the day is cut to 30;
    // 29.2.2000 plus 12 months gives 28.2.2001 because 2001 is not a leap year; -13 months from
    // January 2014 goes back past two year boundaries to December 2012.
    const Fall faelle[] = {
        {{2000, 1, 31, 0, 0, 0}, 3, {2000, 4, 30, 0, 0, 0}},  {{2000, 1, 30, 0, 0, 0}, 1, {2000, 2, 29, 0, 0, 0}},
        {{2001, 1, 30, 0, 0, 0}, 1, {2001, 2, 28, 0, 0, 0}},  {{2000, 2, 29, 12, 0, 0}, 12, {2001, 2, 28, 12, 0, 0}},
        {{2014, 3, 31, 0, 0, 0}, -1, {2014, 2, 28, 0, 0, 0}}, {{2014, 1, 15, 0, 0, 0}, -13, {2012, 12, 15, 0, 0, 0}},
    };
    for (const auto& f : faelle) EXPECT_EQ(fx::add_months(f.von, f.monate), f.nach) << zeit_text(f.von);
    // add_years clamps the same way: 2000 minus 42 is 1958, not a leap year, so 29 February
    // becomes the 28th.
    EXPECT_EQ(fx::add_years(DateTime{2000, 2, 29, 0, 0, 0}, -42), (DateTime{1958, 2, 28, 0, 0, 0}));
    // One second past the last second of a year carries through minute, hour, day and month into
    // the next year.
    EXPECT_EQ(fx::add_seconds(DateTime{2020, 12, 31, 23, 59, 59}, 1), (DateTime{2021, 1, 1, 0, 0, 0}));
    // Going back from 1 March of the leap year 2000 lands on 29 February.
    EXPECT_EQ(fx::add_seconds(DateTime{2000, 3, 1, 0, 0, 0}, -1), (DateTime{2000, 2, 29, 23, 59, 59}));
    // 2020 is a leap year, so the span is 366 days of 86400 seconds.
    EXPECT_EQ(fx::seconds_between(DateTime{2020, 1, 1, 0, 0, 0}, DateTime{2021, 1, 1, 0, 0, 0}), 366 * 86400);
}

TEST(DatumText, PiecesFollowThePattern) {
    const DateTime t{2014, 3, 5, 9, 7, 33};
    struct Fall {
        const char* muster;
        const char* text;
    };
    // JJ gives a two-digit year and JJJJ a four-digit one; a pattern that has seconds prints only
    // the time, an unknown pattern prints nothing, and SS alone gives the seconds with their
    // leading colon.
    const Fall faelle[] = {
        {"TTMMJJHHMM", "05.03.14 09:07"},
        {"TTMMJJ", "05.03.14"},
        {"HHMM", "09:07"},
        {"TTMMJJJJHHMM", "05.03.2014 09:07"},
        {"TTMMJJHHMMSS", "09:07:33"},
        {"HHMMSS", "09:07:33"},
        {"XYZ", ""},
        {"SS", ":33"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(fx::Datum_Text(t, f.muster), f.text) << f.muster;
        // The text overload must give the same pieces as the DateTime overload.
        EXPECT_EQ(fx::Datum_Text("05.03.2014 09:07:33", f.muster), f.text) << f.muster;
    }
    EXPECT_EQ(fx::Datum_Text(DateTime{2014, 3, 5, 0, 0, 0}, "TTMMJJHHMM"), "05.03.14 00:00");  // midnight too
    // Text that cannot be read as a date gives an empty result, not a partial one.
    EXPECT_EQ(fx::Datum_Text("kein Datum", "TTMMJJ"), "");
}

TEST(DatumText, NineteenCharacterText) {
    EXPECT_EQ(fx::Datum_Zeit_Text(DateTime{2015, 2, 1, 0, 0, 0}), "01.02.2015 00:00:00");
    // Years below 100 get 2000 added, so 14 is printed as 2014.
    EXPECT_EQ(fx::Datum_Zeit_Text(DateTime{14, 2, 1, 8, 5, 3}), "01.02.2014 08:05:03");
    // Text input is read first; a one-digit day and month and a missing time are accepted and
    // printed with padding.
    EXPECT_EQ(fx::Datum_Zeit_Text("1.2.2015"), "01.02.2015 00:00:00");
    EXPECT_EQ(fx::Datum_Zeit_Text("31.12.13 23:59:58"), "31.12.2013 23:59:58");
    // 31 February does not exist, so the text is rejected and the result is empty rather than
    // clamped.
    EXPECT_EQ(fx::Datum_Zeit_Text("31.02.2013 23:59:58"), "");
    // Fields outside their usual width keep every digit and the sign, padded as before.
    EXPECT_EQ(fx::Datum_Zeit_Text(DateTime{12345, 1, 2, 3, 4, 5}), "02.01.12345 03:04:05");
    // The year -7 is below 100 and becomes 1993, while the day, month and hour are printed as
    // given, without range checks.
    EXPECT_EQ(fx::Datum_Zeit_Text(DateTime{-7, 0, -3, 100, 59, 0}), "-3.00.1993 100:59:00");
    // -2005 also gets 2000 added, giving -5, which is padded to four places as -005.
    EXPECT_EQ(fx::Datum_Zeit_Text(DateTime{-2005, 1, 1, 0, 0, 0}), "01.01.-005 00:00:00");
    // 101 is not below 100, so it stays 101 and is only padded to four digits.
    EXPECT_EQ(fx::Datum_Zeit_Text(DateTime{101, 1, 1, 0, 0, 0}), "01.01.0101 00:00:00");
}

TEST(DatumText, GermanFormatRoundTrip) {
    const auto& f = fx::deutsches_datumsformat();
    const DateTime t{2020, 12, 31, 23, 59, 58};
    EXPECT_EQ(f.text(t), "31.12.2020 23:59:58");
    EXPECT_EQ(f.lesen(f.text(t)), t);
    // Surrounding blanks are ignored, one-digit fields are allowed and a missing seconds field
    // reads as 0.
    EXPECT_EQ(f.lesen(" 5.3.2014 9:07 "), (DateTime{2014, 3, 5, 9, 7, 0}));
    // Here the two-digit year 99 reads as 1999, whereas Datum_aus_Teilen turns 99 into 2099.
    EXPECT_EQ(f.lesen("05.03.99"), (DateTime{1999, 3, 5, 0, 0, 0}));
    // A four-digit year below 100 still gets 2000 added.
    EXPECT_EQ(f.lesen("1.2.0015"), (DateTime{2015, 2, 1, 0, 0, 0}));
    // Rejected: empty or blank text, a missing year, hour 25, slashes, a three-digit year, an hour
    // without minutes, 29 February of a non-leap year, four time fields and month 13.
    for (const char* falsch : {"", "   ", "05.03", "05.03.2014 25:00:00", "5/3/2014", "05.03.214", "05.03.2014 9",
                               "29.02.2013", "05.03.2014 09:07:33:01", "05.13.2014"}) {
        EXPECT_FALSE(f.lesen(falsch).has_value()) << falsch;
    }
}

TEST(TextInDatum, ReadsSeventeenAndNineteenCharactersWithPlausibility) {
    struct Fall {
        std::string text;
        DateTime zeit;
        bool ok;
    };
    // zeit is checked even when ok is false: out-of-range fields carry, so 32 January becomes 1
    // February, while a text that is neither 17 nor 19 characters long gives 1.1.2000; hour 24
    // carries into the next day and still counts as valid, and years after kJetzt or equal to 2000
    // fail.
    const Fall faelle[] = {
        {"31.12.2013 23:59:58", {2013, 12, 31, 23, 59, 58}, true},
        {"31.12.13 23:59:58", {2013, 12, 31, 23, 59, 58}, true},
        {"05.03.2014 24:00:00", {2014, 3, 6, 0, 0, 0}, true},  // hour 24 passes and runs into the next day
        {"32.01.2014 10:00:00", {2014, 2, 1, 10, 0, 0}, false},
        {"01.13.2014 10:00:00", {2015, 1, 1, 10, 0, 0}, false},
        {"01.01.2027 10:00:00", {2027, 1, 1, 10, 0, 0}, false},  // next year
        {"01.01.2026 10:00:00", {2026, 1, 1, 10, 0, 0}, true},
        {"01.01.2000 10:00:00", {2000, 1, 1, 10, 0, 0}, false},  // year offset must be 1 or more
        {"05.03.2014 10:60:00", {2014, 3, 5, 11, 0, 0}, false},
        {"05.03.2014 10:00:60", {2014, 3, 5, 10, 1, 0}, false},
        {"00.03.2014 10:00:00", {2014, 3, 1, 10, 0, 0}, false},
        {"05.03.2014 -1:00:00", {2014, 3, 4, 23, 0, 0}, false},
        {"01.01.2014", {2000, 1, 1, 0, 0, 0}, false},  // 10 characters
        {"", {2000, 1, 1, 0, 0, 0}, false},
    };
    for (const auto& f : faelle) {
        // Copied because Text_in_Datum takes a modifiable string and may change it, as the next
        // test shows.
        std::string t = f.text;
        const auto r = fx::Text_in_Datum(t, kJetzt);
        EXPECT_EQ(r.zeit, f.zeit) << f.text << " -> " << zeit_text(r.zeit);
        EXPECT_EQ(r.ok, f.ok) << f.text;
    }
}

TEST(TextInDatum, CleansTheCallersTextAndReturnsItsValidity) {
    // A configuration field: 19 characters, a control character inside and blank padding behind.
    std::string t = std::string("31.12.2013\t23:59:58") + " ";
    // The tab becomes code 0, and the insert puts a blank before it, giving 21 characters with one
    // control character between the date and the time.
    t[10] = '\0';
    t.insert(10, " ");
    const fx::Datum_Ergebnis r = fx::Text_in_Datum(t, kJetzt);
    // The code 0 is taken out and the time moves left by one, with a blank added at the end so the
    // length stays 21; the cleaned text then reads as a valid date.
    EXPECT_EQ(t, "31.12.2013 23:59:58  ");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.zeit, (DateTime{2013, 12, 31, 23, 59, 58}));

    // Eight characters are neither 17 nor 19, so the text is rejected.
    std::string kurz = "01.01.14";
    EXPECT_FALSE(fx::Text_in_Datum(kurz, kJetzt).ok);
}

TEST(DatumPruefen, SixTestsOnADateText) {
    struct Fall {
        const char* text;
        bool ok;
    };
    // The cases bound the years on both sides: the last second of 2005 fails and the first of 2006
    // passes, the last second of kJetzt passes and the first of the next year fails; a date
    // without a time also passes, unlike in Text_in_Datum.
    const Fall faelle[] = {
        {"05.03.2014 09:07:33", true}, {"01.01.2006 00:00:00", true},  {"31.12.2005 23:59:59", false},
        {"31.12.2026 23:59:59", true}, {"01.01.2027 00:00:00", false}, {"kein Datum", false},
        {"05.03.2014", true},
    };
    for (const auto& f : faelle) EXPECT_EQ(fx::Datum_Pruefen(f.text, kJetzt), f.ok) << f.text;
}

TEST(DatumAusTeilen, YearRuleAndCalendarCarry) {
    struct Fall {
        int tag, monat, jahr, stunde, minute, sekunde;
        DateTime zeit;
    };
    // Years below 100 get 2000 added, so 99 gives 2099; a day past the month's end is cut to its
    // last day, as 30.2.2001 becomes 28.2., but hour 24 carries into the next day; day and month 0
    // give 1 January.
    const Fall faelle[] = {
        {1, 1, 2014, 0, 0, 0, {2014, 1, 1, 0, 0, 0}},
        {1, 1, 14, 0, 0, 0, {2014, 1, 1, 0, 0, 0}},
        {1, 1, 1958, 0, 0, 0, {1958, 1, 1, 0, 0, 0}},
        {1, 1, 99, 0, 0, 0, {2099, 1, 1, 0, 0, 0}},
        {30, 2, 2001, 0, 0, 0, {2001, 2, 28, 0, 0, 0}},
        {31, 4, 2014, 0, 0, 0, {2014, 4, 30, 0, 0, 0}},
        {31, 12, 2014, 24, 0, 0, {2015, 1, 1, 0, 0, 0}},  // hour 24 runs into the next day
        {0, 0, 0, 0, 0, 0, {2000, 1, 1, 0, 0, 0}},
        {1, 1, 2200, 1, 1, 0, {2200, 1, 1, 1, 1, 0}},
        {13, 10, 1958, 8, 15, 30, {1958, 10, 13, 8, 15, 30}},
        {255, 255, 0, 255, 255, 255, {2021, 11, 21, 19, 19, 15}},  // byte maxima carry without failing
    };
    for (const auto& f : faelle) {
        // The casts put each value into the width the function takes, so the 255 cases reach it
        // unchanged.
        const DateTime t =
            fx::Datum_aus_Teilen(static_cast<std::uint8_t>(f.tag), static_cast<std::uint8_t>(f.monat),
                                 static_cast<std::int16_t>(f.jahr), static_cast<std::uint8_t>(f.stunde),
                                 static_cast<std::uint8_t>(f.minute), static_cast<std::uint8_t>(f.sekunde));
        EXPECT_EQ(t, f.zeit) << f.tag << "." << f.monat << "." << f.jahr << " -> " << zeit_text(t);
    }
}

TEST(Paketwort, DecodesFieldsAndFlag) {
    struct Fall {
        std::uint16_t datum, zeit;
        DateTime erwartet;
        bool ok;
    };
    const Fall faelle[] = {
        {0xFE14, 0xBF7D, {2020, 12, 31, 23, 59, 58}, true},
        {0x0000, 0xBF7D, {2000, 1, 1, 23, 59, 58}, false},  // date word 0
        {0x0987, 0x0000, {2007, 3, 1, 0, 0, 0}, true},      // 1.3.2007: year offset 7 is the first valid
        {0x0986, 0x0000, {2006, 3, 1, 0, 0, 0}, false},     // 2006 is too early
        {0xFE14, 0xC000, {2021, 1, 1, 0, 0, 0}, false},     // hour 24
        {0xFE14, 0x0780, {2020, 12, 31, 1, 0, 0}, false},   // minute 60 carries into the hour
        {0xFE14, 0x001D, {2020, 12, 31, 0, 0, 58}, true},   // seconds field 29 is second 58
        {0x0E94, 0x0000, {2021, 1, 1, 0, 0, 0}, false},     // month 13: twelve months added, not valid
    };
    for (const auto& f : faelle) {
        // The words are passed as int16, so values above 0x7FFF arrive negative; 0xFE14 arrives as
        // -492, the value used below.
        const auto r = fx::Datum_aus_Paketwort(static_cast<std::int16_t>(f.datum), static_cast<std::int16_t>(f.zeit));
        EXPECT_EQ(r.zeit, f.erwartet) << std::hex << f.datum << " " << f.zeit;
        EXPECT_EQ(r.ok, f.ok) << std::hex << f.datum << " " << f.zeit;
        // text matches the decoded time even when ok is false.
        EXPECT_EQ(r.text, fx::Datum_Zeit_Text(r.zeit));
    }
    const fx::Paketdatum gueltig = fx::Datum_aus_Paketwort(-492, static_cast<std::int16_t>(0xBF7D));
    EXPECT_EQ(gueltig.text, "31.12.2020 23:59:58");
    EXPECT_TRUE(gueltig.ok);
    EXPECT_FALSE(fx::Datum_aus_Paketwort(0, 0).ok);
}

TEST(Paketwort, EncodesBothWaysOverAllValidStamps) {
    // -492 is the signed form of 0xFE14, the date word decoded as 31.12.2020 above.
    EXPECT_EQ(fx::Paketwort_Datum(DateTime{2020, 12, 31, 0, 0, 0}), -492);
    EXPECT_EQ(static_cast<std::uint16_t>(fx::Paketwort_Zeit(DateTime{2000, 1, 1, 23, 59, 58})), 0xBF7D);
    // Seconds are stored in two-second steps, so 59 and 58 give the same word.
    EXPECT_EQ(fx::Paketwort_Zeit(DateTime{2000, 1, 1, 23, 59, 59}),
              fx::Paketwort_Zeit(DateTime{2000, 1, 1, 23, 59, 58}));
    // Every day from 2007 to 2127 and every even time of one day survive the round trip.
    for (DateTime t{2007, 1, 1, 0, 0, 0}; t.jahr <= 2127; t = fx::add_days(t, 1)) {
        // A time word of 0 decodes to midnight, so the result must equal t exactly; ASSERT stops
        // at the first failing day instead of reporting thousands.
        const auto r = fx::Datum_aus_Paketwort(fx::Paketwort_Datum(t), 0);
        ASSERT_EQ(r.zeit, t) << fx::Datum_Zeit_Text(t);
        ASSERT_TRUE(r.ok);
    }
    // Steps of two seconds until add_seconds leaves the first of June, which covers all 43200 even
    // times of one day.
    for (DateTime t{2020, 6, 1, 0, 0, 0}; t.tag == 1; t = fx::add_seconds(t, 2)) {
        const auto r = fx::Datum_aus_Paketwort(fx::Paketwort_Datum(t), fx::Paketwort_Zeit(t));
        ASSERT_EQ(r.zeit, t) << fx::Datum_Zeit_Text(t);
        ASSERT_TRUE(r.ok);
    }
}

TEST(Sortierschluessel, KeysOfBothLengths) {
    struct Fall {
        std::string text;
        std::string schluessel;
        bool ok;
    };
    // The key is year, month and day as two digits each, then the time, so it sorts as text; it is
    // built even when ok is false, and ok rejects years below 6, hour 24, day 32, month 0 and a
    // minute or second of 60.
    const Fall faelle[] = {
        {"05.03.2014 09:07:33", "140305 09:07:33", true},
        {"05.03.05 09:07:33", "050305 09:07:33", false},  // year below 6
        {"05.03.06 09:07:33", "060305 09:07:33", true},
        {"05.03.2014 24:00:00", "140305 24:00:00", false},
        {"32.03.2014 09:07:33", "140332 09:07:33", false},
        {"05.00.2014 09:07:33", "140005 09:07:33", false},
        {"05.03.2014 09:60:33", "140305 09:60:33", false},
        {"05.03.2014 09:07:60", "140305 09:07:60", false},
        {"05.03.2014", "", false},
    };
    for (const auto& f : faelle) {
        const auto r = fx::Datum_Sortierschluessel(f.text);
        EXPECT_EQ(r.schluessel, f.schluessel) << f.text;
        EXPECT_EQ(r.ok, f.ok) << f.text;
    }
    // Keys sort as text in time order.
    EXPECT_LT(fx::Datum_Sortierschluessel("31.12.2013 23:59:59").schluessel,
              fx::Datum_Sortierschluessel("01.01.2014 00:00:00").schluessel);

    const fx::Sortierschluessel gueltig = fx::Datum_Sortierschluessel("05.03.2014 09:07:33");
    EXPECT_EQ(gueltig.schluessel, "140305 09:07:33");
    EXPECT_TRUE(gueltig.ok);
    // Ten characters, even all digits, give an empty key.
    const fx::Sortierschluessel kurz = fx::Datum_Sortierschluessel("0123456789");
    EXPECT_EQ(kurz.schluessel, "");
    EXPECT_FALSE(kurz.ok);
}

}  // namespace
