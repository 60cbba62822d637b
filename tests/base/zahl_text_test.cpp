/*
 * Checks the fx::zahl text helpers. format renders num times ten to the minus exp10 through a
 * picture pattern with a chosen decimal character. The smaller helpers cover sign-padded number
 * texts, cutting, hex, rounding halves to even, lenient parsing and fixed width.
 */
#include "base/zahl_text.h"

#include <gtest/gtest.h>

TEST(ZahlText, PicturePatterns) {
    struct Fall {
        std::int64_t num;
        int exp10;
        const char* muster;
        char dezimal;
        const char* text;
    };
    // 12005 with exp10 1 is 1200.5; under "####0" it rounds away from zero to 1201, unlike
    // runden_gerade. -0.4 rounds to 0 and loses its sign. A '0' in the pattern forces a digit, so
    // 3 under "00" gives "03".
    const Fall faelle[] = {
        {850, 0, "####0", '.', "850"},    {-5, 0, "####0", '.', "-5"},
        {0, 0, "####0", '.', "0"},        {123, 1, "####0.0", '.', "12.3"},
        {-4, 1, "####0.0", '.', "-0.4"},  {1234, 1, "#0.0", ',', "123,4"},
        {667, 3, "#0.000", '.', "0.667"}, {40000, 3, "#0.000", '.', "40.000"},
        {12005, 1, "####0", '.', "1201"}, {-12005, 1, "####0", '.', "-1201"},
        {-4, 1, "####0", '.', "0"},       {3, 0, "00", '.', "03"},
        {12, 1, "0.0", ',', "1,2"},       {5, 0, "##0", '.', "5"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(fx::zahl::format(f.num, f.exp10, f.muster, f.dezimal), f.text) << f.num << " " << f.muster;
    }
}

TEST(ZahlText, NumberTextsAndRounding) {
    // str puts a space where a negative number has its '-'.
    EXPECT_EQ(fx::zahl::str(0), " 0");
    EXPECT_EQ(fx::zahl::str(-7), "-7");
    // rechts keeps the last six characters, dropping str's leading space.
    EXPECT_EQ(fx::zahl::rechts(fx::zahl::str(-1 + 1000000), 6), "999999");
    EXPECT_EQ(fx::zahl::hex4(10), "000A");
    // hex4 shows the 16-bit two's complement, so -1 gives "FFFF".
    EXPECT_EQ(fx::zahl::hex4(-32768), "8000");
    EXPECT_EQ(fx::zahl::hex4(-1), "FFFF");
    EXPECT_EQ(fx::zahl::runden_gerade(2.5), 2);
    EXPECT_EQ(fx::zahl::runden_gerade(1.5), 2);
    EXPECT_EQ(fx::zahl::runden_gerade(-0.5), 0);
    // val skips leading blanks and zeros, ignores trailing blanks, and gives 0 for text that does
    // not start as a number.
    EXPECT_EQ(fx::zahl::val("  000045"), 45);
    EXPECT_EQ(fx::zahl::val(" -5   "), -5);
    EXPECT_EQ(fx::zahl::val("x1"), 0);
    EXPECT_EQ(fx::zahl::fest("ab", 4), "ab  ");
}
