/*
 * These tests check how ProgView_Anordnen places the program view's controls for a given window
 * width and height and a set of track inputs. mit_ausgaengen builds an input with the output rows
 * present, six tracks active, four track names and two extra-row names. The checks cover several
 * things: the fixed tops of the upper rows, how the columns and the picture fill the width, how
 * the lower rows stack under the picture, the grid and segment coordinates, and the sizes that
 * degenerate windows produce.
 */
#include "programs/prog_view_layout.h"

#include <gtest/gtest.h>

namespace fx {
namespace {

// Track input with the output rows present and every track active. The names keep their trailing
// blanks so the layout's copy of them can be compared as stored.
Spur_Eingabe mit_ausgaengen() {
    Spur_Eingabe s;
    s.ausgaenge_da = true;
    s.aktiv = {true, true, true, true, true, true};
    s.namen = {"Tuer    ", "Gas     ", "Luft    ", "Argon   "};
    s.zusatz = {"Zuluft          ", "Analog          "};
    return s;
}

// Right and bottom edges of a rectangle, from its left or top edge plus its extent.
double rechts(const Rechteck& r) { return r.left + r.width; }
double unten(const Rechteck& r) { return r.top + r.height; }

TEST(ProgViewLayout, RowsKeepTheirDesignedPlacesAndColumnsFillThePicture) {
    // The three window sizes show that the row tops stay fixed while the picture and the columns
    // stretch with the width.
    for (const auto& [b, h] : {std::pair{16500.0, 10800.0}, std::pair{9000.0, 7000.0}, std::pair{24000.0, 15000.0}}) {
        const ProgView_Layout l = ProgView_Anordnen(b, h, mit_ausgaengen());
        EXPECT_DOUBLE_EQ(l.label1[0].top, 795);
        EXPECT_DOUBLE_EQ(l.bef_art[7].top, 1155);
        EXPECT_DOUBLE_EQ(l.sollwert[7].top, 1515);
        EXPECT_DOUBLE_EQ(l.gradient[7].top, 1890);
        EXPECT_DOUBLE_EQ(l.maxstrom[7].top, 2265);
        EXPECT_DOUBLE_EQ(l.picture.top, 2640);
        const Rechteck& f0 = l.leiste.f_text[0];
        // The picture starts 30 percent of the way into the first function-key label.
        EXPECT_DOUBLE_EQ(l.picture.left, f0.left + 0.3 * f0.width);
        EXPECT_NEAR(rechts(l.sollwert[19]), rechts(l.picture), 1e-6);
        EXPECT_NEAR(rechts(l.picture), rechts(l.leiste.taste[7]), 1e-6);
        // Neighbouring set-point columns are 15 units apart.
        EXPECT_NEAR(l.sollwert[1].left - rechts(l.sollwert[0]), 15, 1e-6);
        // Time labels: first at the picture's left edge, last ending at its right edge, label i centred.
        EXPECT_DOUBLE_EQ(l.zeit[0].left, l.picture.left);
        EXPECT_NEAR(rechts(l.zeit[20]), rechts(l.picture), 1e-6);
        EXPECT_NEAR(l.zeit[10].left + l.zeit[10].width / 2, l.picture.left + l.picture.width / 2, 1e-6);
        // The time labels sit 360 above the function-key labels.
        EXPECT_DOUBLE_EQ(l.zeit[0].top, f0.top - 360);
        EXPECT_DOUBLE_EQ(l.zeit[20].top, l.zeit[0].top);
        // Scale labels centred on the picture's top and bottom edges.
        EXPECT_DOUBLE_EQ(l.skala[4].top + l.skala[4].height / 2, l.picture.top);
        EXPECT_DOUBLE_EQ(l.skala[0].top + l.skala[0].height / 2, unten(l.picture));
    }
}

TEST(ProgViewLayout, LowerRowsByTheFurnacesTracks) {
    const ProgView_Layout l = ProgView_Anordnen(16500, 10800, mit_ausgaengen());
    // With output rows present, the picture ends 1860 above the time labels to leave room for the
    // extra rows and output rows. Without them the gap is only 120.
    EXPECT_DOUBLE_EQ(unten(l.picture), l.zeit[0].top - 1860);
    EXPECT_DOUBLE_EQ(l.zuluft[3].top, unten(l.picture) + 15);
    EXPECT_DOUBLE_EQ(l.analog[3].top, unten(l.zuluft[3]) + 15);
    EXPECT_DOUBLE_EQ(l.output[0][3].top, unten(l.analog[3]) + 15);
    // The last output row ends 120 above the time labels, the same gap that the picture keeps when
    // no output rows are shown.
    EXPECT_DOUBLE_EQ(l.zeit[0].top - unten(l.output[3][0]), 120);
    EXPECT_EQ(l.outtxt_text[3], "Argon   ") << "names as stored, trailing blanks included";
    EXPECT_DOUBLE_EQ(l.outtxt[2].top, l.output[2][0].top);

    // Output 2 unnamed: its row and name are hidden, rows 3 and 4 keep their places.
    Spur_Eingabe ohne2 = mit_ausgaengen();
    // Track 2 is made inactive; every other track is left as it was.
    ohne2.aktiv[1] = false;
    const ProgView_Layout m = ProgView_Anordnen(16500, 10800, ohne2);
    EXPECT_FALSE(m.output_sichtbar[1]);
    EXPECT_TRUE(m.output_sichtbar[2]);
    EXPECT_DOUBLE_EQ(m.output[2][0].top, l.output[2][0].top);

    // No output rows: the picture reaches to 120 above the time labels and no lower row is shown.
    Spur_Eingabe keine = mit_ausgaengen();
    // With no outputs at all, the zuluft, analog and output rows are all hidden.
    keine.ausgaenge_da = false;
    const ProgView_Layout n = ProgView_Anordnen(16500, 10800, keine);
    EXPECT_DOUBLE_EQ(unten(n.picture), n.zeit[0].top - 120);
    EXPECT_FALSE(n.zuluft_sichtbar || n.analog_sichtbar);
    for (bool s : n.output_sichtbar) EXPECT_FALSE(s);
}

TEST(ProgViewLayout, GridAndSegmentsInsideThePicture) {
    const ProgView_Layout l = ProgView_Anordnen(16500, 10800, mit_ausgaengen());
    // The grid and segment coordinates are relative to the picture's inner size, not to the
    // window.
    const double sw = l.innen_breite, sh = l.innen_hoehe;
    for (std::size_t k = 0; k < 19; ++k) {
        EXPECT_DOUBLE_EQ(l.gitter[k].x1, sw * static_cast<double>(k + 1) / 20);
        EXPECT_DOUBLE_EQ(l.gitter[k].y2, sh);
    }
    // The three horizontal grid lines follow the 19 vertical ones, at quarter heights of the inner
    // area.
    for (std::size_t h = 0; h < 3; ++h) EXPECT_DOUBLE_EQ(l.gitter[19 + h].y1, sh * static_cast<double>(h + 1) / 4);
    for (std::size_t k = 0; k < 20; ++k) {
        // Segment k covers the k-th twentieth of the inner width. The tolerance allows for
        // rounding in the division.
        EXPECT_NEAR(l.segment_x[k][0], sw * static_cast<double>(k) / 20, 1e-9);
        EXPECT_NEAR(l.segment_x[k][1], sw * static_cast<double>(k + 1) / 20, 1e-9);
    }
}

TEST(ProgViewLayout, ShortOrEmptyWindowsGiveNoNegativeSizes) {
    // A zero-sized window, a tiny one and a very low one must still give a picture at least 300
    // high and no negative widths.
    for (const auto& [b, h] : {std::pair{0.0, 0.0}, std::pair{200.0, 100.0}, std::pair{16500.0, 3000.0}}) {
        const ProgView_Layout l = ProgView_Anordnen(b, h, mit_ausgaengen());
        EXPECT_GE(l.picture.height, 300);
        EXPECT_GE(l.picture.width, 0);
        EXPECT_GE(l.sollwert[0].width, 0);
        EXPECT_GE(l.innen_breite, 0);
    }
}

}  // namespace
}  // namespace fx
