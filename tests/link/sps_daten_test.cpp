// Layout values from the controller's layout word and server code, and the bounds of image and mirror.
#include "link/sps_daten.h"

#include <gtest/gtest.h>

namespace fx {
namespace {

// Each row gives a layout word and the layout it must yield: bit 15 clear gives type 0 whatever
// the low bits hold, and bit 12 next to bit 15 selects the large layout with its longer names and
// higher addresses.
TEST(Layout, FromLayoutWord) {
    struct Fall {
        std::uint16_t wort29;
        int typ, namen, lade, basis;
        bool gross;
    };
    const std::vector<Fall> faelle = {
        {0x0000, 0, 16, 388, 200, false},
        {0x7FFF, 0, 16, 388, 200, false},  // bit 15 clear: no channel table, small layout
        {0x8000 | 500, 500, 16, 388, 200, false},
        {0x8000 | 0x1000 | 0x123, 0x123, 30, 1088, 900, true},
        {0x8000 | 50, 50, 16, 388, 200, false},
    };
    // Streaming the word into each expectation names the failing row.
    for (const auto& f : faelle) {
        const auto l = layout_aus_typwort(static_cast<std::int16_t>(f.wort29));
        EXPECT_EQ(l.SPS_Typ, f.typ) << f.wort29;
        EXPECT_EQ(l.Prog_Gross, f.gross) << f.wort29;
        EXPECT_EQ(l.Ofen_Namenlaenge, f.namen) << f.wort29;
        EXPECT_EQ(l.Lade_Adresse, f.lade) << f.wort29;
        EXPECT_EQ(l.Speicher_Basis, f.basis) << f.wort29;
    }
}

TEST(Layout, ServerWindowFromServerCode) {
    struct Fall {
        char buchstabe;
        int f;
        int basis;
    };
    // 'A' and '\0' give base 0, which the range check below skips.
    const std::vector<Fall> faelle = {{'H', 3, 3000}, {'P', 0, 3000}, {'I', 0, 3000}, {'I', 7, 10000},
                                      {'Q', 2, 4000}, {'R', 2, 5000}, {'S', 2, 6000}, {'T', 2, 7000},
                                      {'U', 2, 8000}, {'V', 2, 9000}, {'A', 2, 0},    {'\0', 2, 0}};
    for (const auto& f : faelle) {
        // The letter goes in the high byte and 0x2A in the low one, so 'Q' makes 0x512A; the octet
        // must come back unchanged.
        const auto code = static_cast<std::uint16_t>((static_cast<unsigned char>(f.buchstabe) << 8) | 0x2A);
        EXPECT_EQ(hmi_basis_aus_kennung(code, f.f), f.basis) << f.buchstabe;
        EXPECT_EQ(hmi_oktett_aus_kennung(code), 0x2A);
        if (f.basis > 0) {
            EXPECT_TRUE(HMI_Spiegel::bereich_gueltig(f.basis, 1000)) << f.buchstabe;
        }
    }
}

TEST(Image, EveryIndexIsChecked) {
    auto a = std::make_unique<SPS_Abbild>();
    (*a)(7, 1140) = -5;
    EXPECT_EQ((*a)(7, 1140), -5);
    // bits returns the raw 16-bit pattern, so -5 reads as 0xFFFB.
    EXPECT_EQ(a->bits(7, 1140), 0xFFFB);
    EXPECT_THROW((*a)(8, 0), std::out_of_range);
    EXPECT_THROW((*a)(0, 1141), std::out_of_range);
    EXPECT_THROW((*a)(-1, 0), std::out_of_range);
    // A range must end within the 1141 words of a row: 1041 + 100 ends exactly at 1141, 1100 + 100
    // overruns.
    EXPECT_FALSE(SPS_Abbild::bereich_gueltig(0, 1100, 100));
    EXPECT_TRUE(SPS_Abbild::bereich_gueltig(0, 1041, 100));
    HMI_Spiegel s;
    // Valid mirror indices run from 0 to HMI_Wortanzahl - 1.
    EXPECT_THROW(s(HMI_Wortanzahl), std::out_of_range);
    EXPECT_NO_THROW(s(HMI_Wortanzahl - 1));
}

}  // namespace
}  // namespace fx
