#include "base/schritt_format.h"

#include <gtest/gtest.h>

namespace {

const std::string kLinie1 = std::string("1 Rampe    ") + " " +
                            " 1200\xB0"
                            "C" +
                            " " + "125.0K/h" + "   " + "  5m\xB3/h" + " " + "   7" + "  " + "   42kWh" + " ";

}  // namespace

TEST(SchrittFormatieren, LinesByStepType) {
    struct Fall {
        std::string code;
        bool liter;
        char dezimal;
        std::string zeile;
    };
    const std::vector<Fall> faelle = {
        {" 1112000 1250  0  5   7   42", false, '.', kLinie1},
        {" 1112000 1250  0  5   7   42", false, ',', std::string(kLinie1).replace(23, 1, ",")},
        {" 2212000   25  0  0   7    0", false, '.',
         std::string("2 Haltezeit") + " " +
             " 1200\xB0"
             "C" +
             " " + "  2.5h" + "     " + "  0m\xB3/h" + " " + "   7" + std::string(11, ' ')},
        {" 33    0    0 55 12   0    0", true, '.',
         std::string("3 Manuell  ") + " " +
             "    0\xB0"
             "C" +
             "    " + " 55%" + "    " + "1.2m\xB3/h" + " " + "   0" + std::string(11, ' ')},
        {" 44 5000    0 37  0   0    0", false, '.',
         std::string("4 Sprung   ") + " " +
             "  500\xB0"
             "C" +
             "    " + "100%" + "    " + "  0m\xB3/h" + " " + "   0" + std::string(11, ' ')},
        {" 55    0   12  3  0   0    0", false, '.',
         std::string("5 Zyklus   ") + " " + " S  3" + "      " + " 12x" + "    " + "  0m\xB3/h" + " " + "   0" +
             std::string(11, ' ')},
        {" 66    0    0  0  9   0  300", false, '.',
         std::string("6          ") + std::string(20, ' ') + "  9m\xB3/h" + std::string(7, ' ') + "  300kWh" + " "},
        {" 77    0    0  0  9   0  300", false, '.', "0 Ende     " + std::string(43, ' ')},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.code);
        fx::SchrittFelder felder;
        fx::SchrittEinstellung e;
        e.Gas_Liter = f.liter;
        e.Dezimal = f.dezimal;
        std::string z = fx::Schritt_Formatieren(f.code, felder, e);
        EXPECT_EQ(z.size(), 54u);
        EXPECT_EQ(z, f.zeile);
    }
}

TEST(SchrittFormatieren, DecodesEveryFieldAfreshOnEachCall) {
    fx::SchrittFelder f;
    fx::SchrittEinstellung e;
    fx::Schritt_Formatieren(" 1112000 1250  0  5   7   42", f, e);
    EXPECT_EQ(f.Schritt_Nr, 1);
    EXPECT_EQ(f.Schritt_Typ, 1);
    EXPECT_EQ(f.Schritt_Soll, 12000);
    EXPECT_EQ(f.Schritt_Gradient, 1250);
    EXPECT_EQ(f.Schritt_Gas, 5);
    EXPECT_EQ(f.Schritt_Wert4, 7);
    EXPECT_EQ(f.Schritt_Energie, 42);
    // The same state goes into the next step, whose step number and set point are no numbers and whose gas
    // value of 300 does not fit: they read 0, not the values of the step before.
    std::string z = fx::Schritt_Formatieren("xx1    x  500  0300   7    0", f, e);
    EXPECT_EQ(f.Schritt_Gas, 0);
    EXPECT_EQ(f.Schritt_Nr, 0);
    EXPECT_EQ(f.Schritt_Soll, 0);
    EXPECT_EQ(f.Schritt_Gradient, 500);
    EXPECT_EQ(f.Schritt_Energie, 0);
    EXPECT_EQ(z.substr(12, 7),
              "    0\xB0"
              "C");
    EXPECT_EQ(z.substr(20, 8), " 50.0K/h");
    EXPECT_EQ(z.substr(31, 7), "  0m\xB3/h");
    EXPECT_EQ(z.substr(45), std::string(9, ' '));  // energy 0 leaves its columns blank
}

TEST(SchrittFormatieren, NumbersTooLongForTheirFieldWidenItAndKeepEveryDigit) {
    struct Fall {
        std::string code;
        bool liter;
        std::vector<std::string> teile;  // in this order, each once, in the line
        std::size_t laenge;
    };
    const std::vector<Fall> faelle = {
        // 1000.0 K/h: one character more than the gradient's field.
        {" 111200010000  0  5   7    0", false, {" 1200\xB0" "C", "1000.0K/h", "  5m\xB3/h", "   7"}, 55},
        // 25.5 litres of gas: one more than the gas field.
        {" 2212000   25  0255   7    0", true, {"  2.5h", "25.5m\xB3/h", "   7"}, 55},
        // A negative gradient of six characters after a negative set point.
        {" 11-3000-9999  0  5   7  300", false, {" -300\xB0" "C", "-999.9K/h", "  300kWh"}, 55},
        // Fields that fit keep the line at its 54 characters.
        {" 1112000 1250  0  5   7   42", false, {"125.0K/h", "   42kWh"}, 54},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.code);
        fx::SchrittFelder felder;
        fx::SchrittEinstellung e;
        e.Gas_Liter = f.liter;
        const std::string z = fx::Schritt_Formatieren(f.code, felder, e);
        EXPECT_EQ(z.size(), f.laenge) << z;
        std::size_t ab = 0;
        for (const auto& t : f.teile) {
            const std::size_t p = z.find(t, ab);
            ASSERT_NE(p, std::string::npos) << "'" << t << "' in '" << z << "'";
            ab = p + t.size();
        }
    }
}
