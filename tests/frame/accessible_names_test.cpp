#include "frame/accessible_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AccessibleText, ControlCharactersAndPaddingNeverReachTheReadText) {
    struct Fall {
        std::string shown;
        std::string read;
    };
    const Fall faelle[] = {
        // The status panel with its running mark at the start, inside and at the end of its track.
        {"P:1 online \x7F       ", "P:1 online"},
        {"P:1 online    \x7F    ", "P:1 online"},
        {"T:3 online S12        \x7F", "T:3 online S12"},
        {"P:1 online L      ", "P:1 online L"},
        // A furnace button: name, line break, controller clock.
        {"1: Kammer 1\r\n12:30:05  CSV", "1: Kammer 1 12:30:05 CSV"},
        {"1: Kammer 1\n12:30:05", "1: Kammer 1 12:30:05"},
        // Fixed-length names end in blanks or zero bytes; tabs and other control bytes count as blanks.
        {std::string("Ofen\0\0\0", 7), "Ofen"},
        {"\tHalt\x01\x1F"
         "Start\x7F",
         "Halt Start"},
        {"\x7F\r\n ", ""},
        {"", ""},
        // CP-1252 letters and signs above 127 are text, not control characters.
        {"zur\xFC"
         "ck 850 \xB0"
         "C \x80",
         "zur\xFC"
         "ck 850 \xB0"
         "C \x80"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(fx::accessible_text(f.shown), f.read) << f.read;
}

TEST(AccessibleText, KeyNamesCarryTheKeyAndItsCaption) {
    EXPECT_EQ(fx::key_accessible_name(6, "Meldungen"), "F7 Meldungen");
    EXPECT_EQ(fx::key_accessible_name(0, "Zeit <<<"), "F1 Zeit <<<");
    EXPECT_EQ(fx::key_accessible_name(1, "Start\nKammer 1  "), "F2 Start Kammer 1");
    EXPECT_EQ(fx::key_accessible_name(7, ""), "F8");
    EXPECT_EQ(fx::key_accessible_name(2, " \x7F "), "F3");
}

TEST(AccessibleText, CellNamesTieAValueToItsRowAndColumn) {
    EXPECT_EQ(fx::cell_accessible_name("Istwert", "Ofen 1"), "Istwert, Ofen 1");
    // Only the first line of a column heading: the clock below the furnace's name changes every second.
    EXPECT_EQ(fx::cell_accessible_name("Sollwert ", "2: Kammer 2\r\n12:30:05  CSV"), "Sollwert, 2: Kammer 2");
    EXPECT_EQ(fx::cell_accessible_name("Ende", "3: Kammer 3\n12:30:05"), "Ende, 3: Kammer 3");
    // A part not filled yet leaves no dangling comma.
    EXPECT_EQ(fx::cell_accessible_name("", "Ofen 4"), "Ofen 4");
    EXPECT_EQ(fx::cell_accessible_name("Status", std::string("\0\0", 2)), "Status");
}

}  // namespace
