#include "base/utf8_cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One case: a label for the failure message, the UTF-8 input, and the exact byte string expected
// back.
struct Fall {
    const char* name;
    std::string utf8;
    std::string cp1252;
};

TEST(Utf8ZuCp1252, ConvertsEveryCharacterToOneByte) {
    const Fall faelle[] = {
        {"ascii and control characters", "Ofen 1\t\r\n", "Ofen 1\t\r\n"},
        {"german umlauts", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F", "\xE4\xF6\xFC\xC4\xD6\xDC\xDF"},
        {"latin-1 range",
         "\xC2\xB0"
         "C m\xC2\xB3/h \xC3\xA9\xC3\xA7\xC3\xB1\xC3\xAB\xC3\xBF",
         "\xB0"
         "C m\xB3/h \xE9\xE7\xF1\xEB\xFF"},
        {"windows block 0x80..0x9F", "\xE2\x82\xAC\xE2\x80\x9E\xC5\x93\xC5\xB8\xE2\x84\xA2", "\x80\x84\x9C\x9F\x99"},
        {"undefined bytes keep their C1 value", "\xC2\x81\xC2\x9D", "\x81\x9D"},
        {"other C1 controls have no byte", "\xC2\x80", "?"},
        {"character outside CP-1252",
         "a\xD0\x96"
         "b\xF0\x9F\x94\xA5"
         "c",
         "a?b?c"},
        {"stray continuation byte",
         "a\x80"
         "b",
         "a?b"},
        {"cut-off sequence at the end", "ab\xC3", "ab?"},
        {"cut-off sequence inside",
         "a\xE2\x82"
         "b",
         "a?b"},
        {"overlong encoding",
         "\xC0\xAF\xE0\x80\xAF"
         "x",
         "??x"},
        {"encoded surrogate", "\xED\xA0\x80", "?"},
        {"beyond U+10FFFF and invalid lead bytes", "\xF4\x90\x80\x80\xF8\xFF", "???"},
        {"empty", "", ""},
    };
    for (const auto& f : faelle) {
        // EXPECT_EQ records a failure and does not stop the loop, so one run reports every wrong
        // case.
        EXPECT_EQ(fx::utf8_zu_cp1252(f.utf8), f.cp1252) << f.name;
    }
}

}  // namespace
