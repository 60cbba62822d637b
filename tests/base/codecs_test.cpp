/*
 * Checks the byte codecs and the text routines: MKI and MKL write 16- and 32-bit integers as
 * little-endian bytes, and CVI and CVL read them back; the swapped forms and the wrong-length
 * cases are covered too. It also checks the number patterns Faktor_Format derives from a divisor
 * and how Zahl_Formatieren rounds with a chosen decimal separator. Cleaning, right alignment and
 * pair swapping of fixed-width texts are tested last. The tests share no state; bytes builds raw
 * byte strings and MeldungenSammeln captures the messages a decoder reports.
 */
#include "base/codecs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "base/ports.h"

namespace {

// Each int is cast to char, so 0x80..0xFF become single raw bytes and zeros can be embedded, which
// a string literal would cut short.
std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int x : b) s.push_back(static_cast<char>(x));
    return s;
}

// Dialog sink that records each message text in call order, ignores the title and answers every
// question with Nein.
class MeldungenSammeln : public fx::Dialoge {
public:
    void meldung(const std::string& text, const std::string&) override { texte.push_back(text); }
    fx::Antwort frage(const std::string&, const std::vector<std::string>&, int) override { return fx::Antwort::Nein; }
    std::vector<std::string> texte;
};

// Runs all 65536 words: two bytes each, decoded from a string and from an array, and the swapped
// form is the same two bytes reversed.
TEST(Codecs, WordRoundTripOverAllValues) {
    for (int w = -32768; w <= 32767; ++w) {
        const auto v = static_cast<std::int16_t>(w);
        const std::string s = fx::MKI(v);
        ASSERT_EQ(s.size(), 2u);
        ASSERT_EQ(fx::CVI(s), v) << w;
        ASSERT_EQ(fx::CVI(std::array<char, 2>{s[0], s[1]}), v) << w;
        const std::string t = fx::MKI_Tausch(v);
        ASSERT_EQ(t[0], s[1]);
        ASSERT_EQ(t[1], s[0]);
        ASSERT_EQ(fx::CVI_Tausch_Wert(t), v) << w;
    }
}

TEST(Codecs, WordVectors) {
    struct Fall {
        std::int16_t wert;
        std::string le;
    };
    // Low byte first: -492 is 0xFE14, so it is written as 0x14 then 0xFE.
    const Fall faelle[] = {
        {0, bytes({0x00, 0x00})},     {256, bytes({0x00, 0x01})}, {-32768, bytes({0x00, 0x80})},
        {32767, bytes({0xFF, 0x7F})}, {-1, bytes({0xFF, 0xFF})},  {258, bytes({0x02, 0x01})},
        {-256, bytes({0x00, 0xFF})},  {255, bytes({0xFF, 0x00})}, {-492, bytes({0x14, 0xFE})},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(fx::MKI(f.wert), f.le) << f.wert;
        EXPECT_EQ(fx::CVI(f.le), f.wert) << f.wert;
    }
    EXPECT_EQ(fx::MKI_Tausch(258), bytes({0x01, 0x02}));
}

TEST(Codecs, LongRoundTripSampledAndVectors) {
    const std::int32_t feste[] = {0,
                                  1,
                                  -1,
                                  255,
                                  256,
                                  65535,
                                  65536,
                                  16777215,
                                  16777216,
                                  -16777216,
                                  std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max()};
    for (std::int32_t v : feste) EXPECT_EQ(fx::CVL(fx::MKL(v)), v) << v;
    // A stride that is prime to 2^32 visits values across the whole range, all byte patterns included.
    std::uint32_t u = 0;
    // u is unsigned and wraps modulo 2^32, so the cast to int32 also yields negative values.
    for (int i = 0; i < 200000; ++i, u += 2654435761u) {
        const auto v = static_cast<std::int32_t>(u);
        const std::string s = fx::MKL(v);
        ASSERT_EQ(s.size(), 4u);
        ASSERT_EQ(fx::CVL(s), v);
        ASSERT_EQ(fx::CVL(std::array<char, 4>{s[0], s[1], s[2], s[3]}), v);
    }
    EXPECT_EQ(fx::MKL(-1), bytes({0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(fx::MKL(std::numeric_limits<std::int32_t>::min()), bytes({0, 0, 0, 0x80}));
    // The lowest byte comes first: 0x01020304 gives 4, 3, 2, 1.
    EXPECT_EQ(fx::MKL(0x01020304), bytes({4, 3, 2, 1}));
    EXPECT_EQ(fx::CVL(bytes({0xFF, 0xFF, 0xFF, 0x7F})), std::numeric_limits<std::int32_t>::max());
}

// Decoders also take spans of record bytes: 0x34, 0x12 decode to 0x1234.
TEST(Codecs, DecodersAcceptRecordBytes) {
    const std::vector<std::uint8_t> satz = {0x34, 0x12, 0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(fx::CVI(std::span(satz).subspan(0, 2)), 0x1234);
    EXPECT_EQ(fx::CVL(std::span(satz).subspan(2, 4)), 0x12345678);
    // The option word is kept as its two raw bytes; bits 0x100 and 0x200 survive (no cleaning in between).
    fx::FixText<2> optionen = fx::MKI(0x0300);
    EXPECT_EQ(fx::CVI(optionen) & 0x0300, 0x0300);
}

// Lengths 3 and 5 for CVL and 3 and 0 for CVI each give 0 and one fixed message, in the order of
// the calls.
TEST(Codecs, WrongLengthYieldsZeroWithTheFixedMessageAndNeverEndsTheProgram) {
    MeldungenSammeln m;
    EXPECT_EQ(fx::CVL(std::string("abc"), &m), 0);
    EXPECT_EQ(fx::CVI(std::string("abc"), &m), 0);
    EXPECT_EQ(fx::CVI(std::string_view(), &m), 0);
    EXPECT_EQ(fx::CVL(std::string("abcde"), &m), 0);
    EXPECT_EQ(m.texte, (std::vector<std::string>{"CVL: Illegal Function Call", "CVI: Illegal Function Call",
                                                 "CVI: Illegal Function Call", "CVL: Illegal Function Call"}));
    EXPECT_EQ(fx::CVI(std::string("x")), 0);  // without a sink: quietly 0
    EXPECT_EQ(fx::CVL(std::vector<std::uint8_t>{1, 2}), 0);
}

// CVI_Tausch swaps its argument in place, then decodes it: 01 02 becomes 02 01, which reads as
// 0x0102 = 258. Input of the wrong length is left as it was.
TEST(Codecs, SwappedWordRewritesItsArgument) {
    std::string s = bytes({0x01, 0x02});
    EXPECT_EQ(fx::CVI_Tausch(s), 258);
    EXPECT_EQ(s, bytes({0x02, 0x01}));

    std::string drei = "abc";
    EXPECT_EQ(fx::CVI_Tausch(drei), 0);
    EXPECT_EQ(drei, "abc");

    fx::FixText<2> feld = bytes({0x80, 0x00});
    EXPECT_EQ(fx::CVI_Tausch(feld), -32768);
    EXPECT_EQ(feld.view(), bytes({0x00, 0x80}));

    // FF FE is swapped to FE FF, which reads as 0xFFFE = -2; the const argument is not changed.
    const std::string fest = bytes({0xFF, 0xFE});
    EXPECT_EQ(fx::CVI_Tausch_Wert(fest), -2);
    EXPECT_EQ(fx::CVI_Tausch_Wert("abc"), 0);
}

// Only 10, 100 and 1000 give decimal places, one to three; every other divisor listed, including
// 1, 0, negatives, 5 and 10000, gives "#0".
TEST(Codecs, NumberPatternFromDivisor) {
    const std::pair<std::int16_t, const char*> faelle[] = {
        {10, "#0.0"}, {100, "#0.00"}, {1000, "#0.000"}, {1, "#0"}, {0, "#0"}, {-10, "#0"}, {5, "#0"}, {10000, "#0"},
    };
    for (const auto& [teiler, muster] : faelle) EXPECT_EQ(fx::Faktor_Format(teiler), muster) << teiler;

    // The windows' name returns the same pattern.
    EXPECT_EQ(fx::FormatTEXT(1000), "#0.000");
    EXPECT_EQ(fx::FormatTEXT(7), "#0");
}

// Halves round away from zero (2.5 gives "3", -2.5 gives "-3"), and a value that rounds to zero
// drops its sign (-0.04 gives "0.0").
TEST(Codecs, NumberTextFollowsPattern) {
    struct Fall {
        double wert;
        const char* muster;
        char trenner;
        const char* text;
    };
    const Fall faelle[] = {
        {123.4, "#0.0", '.', "123.4"}, {123.4, "#0.0", ',', "123,4"},     {0.5, "#0", '.', "1"},
        {2.5, "#0", '.', "3"},         {-2.5, "#0", '.', "-3"},           {0.04, "#0.00", '.', "0.04"},
        {1.005, "#0.00", '.', "1.01"}, {850.3, "#0.000", '.', "850.300"}, {-0.04, "#0.0", '.', "0.0"},
        {0.0, "#0", '.', "0"},         {1234.0, "#0", ',', "1234"},       {-12.345, "#0.00", ',', "-12,35"},
    };
    for (const auto& f : faelle) EXPECT_EQ(fx::Zahl_Formatieren(f.wert, f.muster, f.trenner), f.text) << f.wert;
}

// Values that are short decimals are written by a short way; it must give what the general rounding
// gives, around its bounds too: zero and small values with their leading zeros, signs, halves, values a
// hair beside a half, the largest values it takes and those past them.
TEST(Codecs, NumberTextOfControllerWordsAsInGeneral) {
    struct Fall {
        double wert;
        const char* muster;
        const char* text;
    };
    const Fall faelle[] = {
        {0.0, "#0.00", "0,00"},
        {-0.0, "#0.0", "0,0"},
        {-0.1, "#0.0", "-0,1"},
        {0.07, "#0.00", "0,07"},
        {-0.07, "#0.000", "-0,070"},
        {-0.4, "#0", "0"},
        {850.3, "###0", "850"},
        {850.5, "###0", "851"},
        {-850.5, "###0", "-851"},
        {2.675, "#0.00", "2,68"},
        {12.4999995, "#0", "12"},
        {12.3449999, "#0.00", "12,34"},
        {999999.4, "#0", "999999"},
        {-999999.5, "#0", "-1000000"},
        {1000000.5, "#0", "1000001"},
        {1234567.891, "#0.00", "1234567,89"},
        {0.123456789, "#0.00000000", "0,12345679"},
        {1e-9, "#0.000000000", "0,000000001"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(fx::Zahl_Formatieren(f.wert, f.muster, ','), f.text) << f.wert << " " << f.muster;

    // Every word of a controller over each divisor, with as many, more and fewer places, against the
    // same rounding done on the word as a whole number.
    const auto text = [](long long ziffern, int stellen, bool negativ) {
        std::string t = std::to_string(ziffern);
        // Pads with zeros so at least one digit comes before the point: digits 5 with 2 places
        // become "005", then "0.05".
        if (static_cast<int>(t.size()) <= stellen) t.insert(0, static_cast<std::size_t>(stellen + 1) - t.size(), '0');
        if (stellen > 0) t.insert(t.size() - static_cast<std::size_t>(stellen), 1, '.');
        // A result of zero digits gets no minus sign, which matches the general rounding dropping
        // the sign of -0.4.
        return negativ && ziffern != 0 ? "-" + t : t;
    };
    const char* muster[] = {"#0", "#0.0", "#0.00", "#0.000"};
    for (int teiler_stellen = 0; teiler_stellen <= 3; ++teiler_stellen) {
        const long long teiler = teiler_stellen == 0 ? 1 : teiler_stellen == 1 ? 10 : teiler_stellen == 2 ? 100 : 1000;
        for (int stellen = 0; stellen <= 3; ++stellen) {
            // The step of 7 samples the word range and still reaches both signs and small
            // magnitudes.
            for (long long wort = -32768; wort <= 32767; wort += 7) {
                const long long betrag = wort < 0 ? -wort : wort;
                long long ziffern = betrag;
                // More places than the divisor has: zeros are appended, so word 123 over 10 with 3
                // places gives 12300, that is "12.300".
                for (int i = teiler_stellen; i < stellen; ++i) ziffern *= 10;
                if (stellen < teiler_stellen) {
                    long long weg = 1;
                    for (int i = stellen; i < teiler_stellen; ++i) weg *= 10;
                    // Fewer places: the magnitude is rounded half up, so -125 over 100 with 1
                    // place gives (125+5)/10 = 13, that is "-1.3", half away from zero.
                    ziffern = (betrag + weg / 2) / weg;
                }
                ASSERT_EQ(
                    fx::Zahl_Formatieren(static_cast<double>(wort) / static_cast<double>(teiler), muster[stellen], '.'),
                    text(ziffern, stellen, wort < 0))
                    << wort << " / " << teiler << " with " << stellen << " places";
            }
        }
    }
}

// Characters below blank are removed and the rest closes up; the argument is padded with blanks
// back to its length. The returned text loses trailing blanks but keeps leading ones.
// Text_Bereinigt returns the same text without touching its input.
TEST(TextRoutines, CleaningClosesUpInPlaceAndKeepsTheLength) {
    struct Fall {
        std::string vorher;
        std::string ergebnis;
        std::string nachher;
    };
    const Fall faelle[] = {
        {"A\tB  ", "AB", "AB   "},
        {"   ", "", "   "},
        {"  AB  ", "  AB", "  AB  "},
        {std::string("\0\0\0", 3), "", "   "},
        {std::string("X\0Y\x1f", 4), "XY", "XY  "},
        {"\x01\x02"
         "ABC",
         "ABC", "ABC  "},
        {"", "", ""},
        {"\xE4\xF6\xFC", "\xE4\xF6\xFC", "\xE4\xF6\xFC"},  // CP-1252 letters are above blank
    };
    for (const auto& f : faelle) {
        std::string t = f.vorher;
        EXPECT_EQ(fx::Text_Bereinigen(t), f.ergebnis);
        EXPECT_EQ(t, f.nachher);
        EXPECT_EQ(fx::Text_Bereinigt(f.vorher), f.ergebnis);
    }

    // Sixteen zero bytes clean to an empty text and leave sixteen blanks behind.
    fx::FixText<16> name;  // fresh: 16 characters of code 0
    EXPECT_EQ(fx::Text_Bereinigen(name), "");
    EXPECT_EQ(name, std::string(16, ' '));
}

// Trailing blanks and control characters are dropped and leading blanks kept ("ab\t" gives " ab").
// A text that is too long keeps its right end, and a width of 0 or less gives an empty text.
TEST(TextRoutines, RightAlignment) {
    struct Fall {
        std::string text;
        int breite;
        std::string ergebnis;
    };
    const Fall faelle[] = {
        {"ab  ", 5, "   ab"}, {"abcdef", 3, "def"}, {"", 2, "  "},   {"ab\t", 3, " ab"},
        {" a", 3, "  a"},     {"abc", 0, ""},       {"abc", -1, ""}, {"abc", 3, "abc"},
    };
    for (const auto& f : faelle) EXPECT_EQ(fx::Text_Rechtsbuendig(f.text, f.breite), f.ergebnis) << f.text;
}

// Swaps each pair and turns characters below blank into blanks ("A\0BC" gives " ACB"); an odd last
// character stays in place.
TEST(TextRoutines, ByteSwapOfPairs) {
    EXPECT_EQ(fx::Text_Bytetausch("ABCD"), "BADC");
    EXPECT_EQ(fx::Text_Bytetausch(std::string("A\0BC", 4)), " ACB");
    EXPECT_EQ(fx::Text_Bytetausch(""), "");
    EXPECT_EQ(fx::Text_Bytetausch("ABC"), "BAC");
    EXPECT_EQ(fx::Text_Bytetausch(std::string("AB\x01", 3)), "BA ");
    // A controller text stored as words via MKI reads back in order after the swap of the big-endian form.
    const std::string wort = fx::MKI_Tausch(fx::CVI(std::string("Of")));
    EXPECT_EQ(fx::Text_Bytetausch(wort), "Of");
}

}  // namespace
