// The step editor's geometry at its design size and in windows too small or too low for it.
#include "programs/schritt_layout.h"

#include <gtest/gtest.h>

namespace fx {
namespace {

TEST(SchrittLayout, DesignSizeGivesTheDesignedRows) {
    Schritt_Layout_Lage l;
    // The default Schritt_Layout_Lage is the design size with no output or analog rows.
    const Schritt_Layout ohne = schritt_layout(l);
    EXPECT_NEAR(ohne.tasten.taste[7].left + ohne.tasten.taste[7].width, 16807.9, 0.5);
    EXPECT_DOUBLE_EQ(ohne.tasten.f_text[0].top, 10914);
    EXPECT_DOUBLE_EQ(ohne.bild.left, 1165);
    EXPECT_NEAR(ohne.bild.width, 15642.9, 0.5);
    EXPECT_NEAR(ohne.label1[0].width, 1916.0, 0.5);
    EXPECT_NEAR(ohne.sollwert[3].width, 654.8, 0.1);
    EXPECT_NEAR(ohne.maxout[3].width, 523.9, 0.1);
    EXPECT_NEAR(ohne.label1[1].left - ohne.label1[0].left, 1961.0, 0.1);
    // The eighth column's right edge meets the chart's right edge.
    EXPECT_NEAR(ohne.label1[7].left + ohne.label1[7].width, ohne.bild.left + ohne.bild.width, 0.01);
    const double tops[] = {ohne.label1[5].top, ohne.combo2[5].top, ohne.sollwert[5].top, ohne.gradient[5].top,
                           ohne.bild.top, ohne.label3[5].top};
    const double erwartet[] = {960, 1320, 1680, 2085, 2490, 10554};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(tops[i], erwartet[i]) << i;
    EXPECT_DOUBLE_EQ(ohne.bild.height, 7974);
    EXPECT_EQ(ohne.output_zeile, (std::array<bool, 4>{}));
    EXPECT_DOUBLE_EQ(ohne.label6[4].top, 2490 - 127.5);
    EXPECT_DOUBLE_EQ(ohne.label6[0].top, 2490 + 7974 - 127.5);
    EXPECT_NEAR(ohne.label3[4].left + ohne.label3[4].width / 2, ohne.bild.left + ohne.bild.width / 2, 0.01);
    // The maximum field sits 1.75 set-point widths to the right of the set-point field's left
    // edge.
    EXPECT_NEAR(ohne.maxout[2].left, ohne.sollwert[2].left + 1.75 * ohne.sollwert[2].width, 0.01);
    EXPECT_DOUBLE_EQ(ohne.line_soll[7].x2, ohne.innen_breite);
    EXPECT_DOUBLE_EQ(ohne.line1[8].y1, ohne.innen_hoehe / 2);

    // Adding output and analog rows shrinks the chart from 7974 to 6214, a difference of 1760.
    l.ausgaenge_da = l.analog_da = true;
    l.spur_aktiv = {true, true, false, true, true, false};
    const Schritt_Layout mit = schritt_layout(l);
    EXPECT_DOUBLE_EQ(mit.bild.height, 6214);
    const double zeilen[] = {mit.zuluft[2].top,    mit.analog2[2].top,   mit.output[0][2].top,
                             mit.output[1][2].top, mit.output[2][2].top, mit.output[3][2].top};
    // The supply-air and analog rows are 330 apart, and the four output rows follow 270 apart.
    const double oben[] = {8719, 9049, 9379, 9649, 9919, 10189};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(zeilen[i], oben[i]) << i;
    EXPECT_DOUBLE_EQ(mit.label3[0].top - (mit.output[3][0].top + mit.output[3][0].height), 110);
    // Row visibility follows spur_aktiv: its first four entries drive the output rows, the fifth
    // drives supply air and the sixth drives analog.
    EXPECT_EQ(mit.output_zeile, (std::array<bool, 4>{true, true, false, true}));
    EXPECT_TRUE(mit.zuluft_zeile);
    EXPECT_FALSE(mit.analog_zeile);
    EXPECT_DOUBLE_EQ(mit.outtxt[2].top, 9919);
    EXPECT_DOUBLE_EQ(mit.label3[9].top, 8749);

    // Output rows without analog rows: the analog rows are placed and hidden, outputs start 675 lower.
    l.analog_da = false;
    const Schritt_Layout halb = schritt_layout(l);
    // halb.zuluft_zeile is false although spur_aktiv still sets the supply-air entry, because that
    // row needs analog_da.
    EXPECT_DOUBLE_EQ(halb.output[0][0].top - (halb.bild.top + halb.bild.height), 675);
    EXPECT_FALSE(halb.zuluft_zeile);
}

TEST(SchrittLayout, SmallWindowsKeepPositiveSizes) {
    Schritt_Layout_Lage l;
    l.ausgaenge_da = true;
    const Schritt_Layout gross = schritt_layout(l);
    l.breite = 900;
    l.hoehe = 1500;
    // The earlier pass is passed in so that sizes which come out negative can keep their previous
    // values.
    const Schritt_Layout klein = schritt_layout(l, gross);
    EXPECT_DOUBLE_EQ(klein.bild.height, 300);  // never below 300
    EXPECT_GT(klein.output[0][0].top, klein.bild.top + 300);  // the rows follow the chart down
    // Every field of all eight columns keeps a width and height of zero or more.
    for (std::size_t i = 0; i < 8; ++i) {
        for (const Rechteck* r : {&klein.label1[i], &klein.combo2[i], &klein.sollwert[i], &klein.gradient[i],
                                  &klein.maxout[i], &klein.grad_einheit[i], &klein.zuluft[i]}) {
            EXPECT_GE(r->width, 0);
            EXPECT_GE(r->height, 0);
        }
    }
    // A negative width is not applied: the control keeps the width of the previous pass.
    EXPECT_DOUBLE_EQ(klein.label1[0].width, gross.label1[0].width);
    EXPECT_GE(klein.bild.width, 0);
}

}  // namespace
}  // namespace fx
