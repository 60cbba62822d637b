/*
 * Tests FixText<N>, a text of exactly N characters: a new one holds N code-0 characters,
 * assignment cuts longer values to N and pads shorter ones with blanks, and comparison and
 * indexing work on all N characters.
 */
#include "base/fixed_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FixText, StartsAsCodeZeroCharacters) {
    fx::FixText<16> t;
    EXPECT_EQ(t.view(), std::string(16, '\0'));
    EXPECT_EQ(t.size(), 16u);
}

TEST(FixText, AssignmentCutsAndPadsWithBlanks) {
    struct Fall {
        std::string wert;
        std::string erwartet;
    };
    const Fall faelle[] = {
        {"Vakuumofen Nr. 12 XY", "Vakuumofen Nr. 1"},  // 20 characters keep the first 16
        {"AB", "AB" + std::string(14, ' ')},
        {"", std::string(16, ' ')},
        {"0123456789ABCDEF", "0123456789ABCDEF"},
        {std::string("A\0B", 3), std::string("A\0B", 3) + std::string(13, ' ')},  // code 0 is a character
    };
    for (const auto& f : faelle) {
        fx::FixText<16> t;
        t = f.wert;
        EXPECT_EQ(t.view(), f.erwartet) << "value '" << f.wert << "'";
        EXPECT_EQ(t.view().size(), 16u);
    }
}

TEST(FixText, ReassignmentReplacesTheWholeContent) {
    fx::FixText<5> t = "ABCDE";
    t = "X";
    // Assigning X pads to five characters, so none of BCDE remains.
    EXPECT_EQ(t, "X    ");
    t[4] = 'Z';
    // Writing through the index operator changes the stored characters directly.
    EXPECT_EQ(t.str(), "X   Z");
    fx::FixText<5> u("X   Z");
    EXPECT_TRUE(t == u);
    EXPECT_FALSE(t == "X");  // comparison covers all five characters
}

}  // namespace
