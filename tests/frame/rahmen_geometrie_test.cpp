/*
 * Checks the pure layout functions of the frame, measured in twips: panel width from window width,
 * the split of a strip into eight panels, the function-key bar with its optional cross, the
 * question-window grid and window tiling. Each expected value is worked from the formula under
 * test.
 */
#include "frame/rahmen_geometrie.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fx {
namespace {

// The width is window / 8 − 20: 8000 gives 1000 − 20 = 980, and 160 gives exactly 0.
TEST(PanelBreite, IsAnEighthOfTheWindowLessTwenty) {
    struct Fall {
        double fenster, panel;
    };
    for (const Fall& c : {Fall{8000, 980}, Fall{16000, 1980}, Fall{160, 0}, Fall{12345, 12345.0 / 8 - 20}}) {
        EXPECT_DOUBLE_EQ(panel_breite(c.fenster), c.panel) << c.fenster;
    }
}

// The width is (strip − 7 × gap) / 8, rounded down and not below 0. For example, 1000 gives 979 /
// 8 → 122, 1021 gives 1000 / 8 = 125, and 20 gives −1 → 0.
TEST(PanelTeilung, EightPanelsFitTheStripWithoutOverlap) {
    struct Fall {
        int streifen, abstand, breite;
    };
    const Fall faelle[] = {{1000, 3, 122}, {1003, 3, 122}, {1021, 3, 125}, {800, 0, 100}, {20, 3, 0}, {0, 3, 0}};
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.streifen);
        const Panel_Teilung t = panel_teilung(c.streifen, c.abstand);
        EXPECT_EQ(t.breite, c.breite);
        EXPECT_EQ(t.links[0], 0);
        for (std::size_t i = 1; i < 8; ++i) EXPECT_EQ(t.links[i], t.links[i - 1] + t.breite + c.abstand) << i;
        // At width 0 the seven gaps alone span 21, more than the 20-wide strip, hence the max.
        EXPECT_LE(t.links[7] + t.breite, std::max(c.streifen, 7 * c.abstand));
    }
}

TEST(Tastenleiste, LaysOutEightButtonsWithLabelsAtTheBottom) {
    const Tastenleiste t = Tastenleiste_Anordnen(0, 8100, 6000);
    for (int k = 0; k < 8; ++k) {
        const auto i = static_cast<std::size_t>(k);
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(t.taste[i].width, 950);
        EXPECT_DOUBLE_EQ(t.f_text[i].width, 950);
        // Buttons step 1000 twips from 95, so the eighth starts at 7095.
        EXPECT_DOUBLE_EQ(t.taste[i].left, 95 + 1000.0 * k);
        // Each label stands 30 twips right of its button.
        EXPECT_DOUBLE_EQ(t.f_text[i].left, t.taste[i].left + 30);
        EXPECT_DOUBLE_EQ(t.taste[i].height, 375);
        EXPECT_DOUBLE_EQ(t.f_text[i].height, 255);
        // Buttons sit 1.2 button heights above the bottom, 6000 − 450 = 5550. Labels sit 1.2 label
        // heights above that, 5550 − 306 = 5244.
        EXPECT_DOUBLE_EQ(t.taste[i].top, 6000 - 1.2 * 375);
        EXPECT_DOUBLE_EQ(t.f_text[i].top, t.taste[i].top - 1.2 * 255);
        EXPECT_EQ(t.beschriftung[i], "F" + std::to_string(k + 1));
    }
    EXPECT_DOUBLE_EQ(t.taste[7].left, 7095);
    EXPECT_FALSE(t.kreuz);
}

TEST(Tastenleiste, CrossOnlyFromOneOnSpanningTheBarWidthDownToTheButtons) {
    EXPECT_FALSE(Tastenleiste_Anordnen(-1, 8100, 6000).kreuz);
    EXPECT_FALSE(Tastenleiste_Anordnen(0, 8100, 6000).kreuz);
    const Tastenleiste t = Tastenleiste_Anordnen(3, 8100, 6000);
    ASSERT_TRUE(t.kreuz);
    const double y = 6000 - 1.2 * 375;
    // The two diagonals run from the first button's left edge, 95, to the last button's right
    // edge, 8045, between y 0 and the button top 5550.
    EXPECT_EQ(t.errline[0], (Linie{95, 0, 7095 + 950, y}));
    EXPECT_EQ(t.errline[1], (Linie{95, y, 7095 + 950, 0}));
}

TEST(QuestionWindowLayout, LabelsAndButtonsInTwips) {
    // Labels step 300 twips down from 60. Buttons step 1260 across, and the third button takes the
    // fourth slot: 60 + 3 × 1260 = 3840.
    EXPECT_EQ(msgbox_layout::label(0), (Rechteck{60, 60, 4995, 255}));
    EXPECT_EQ(msgbox_layout::label(3), (Rechteck{60, 960, 4995, 255}));
    EXPECT_EQ(msgbox_layout::button(0), (Rechteck{60, 1380, 1215, 375}));
    EXPECT_EQ(msgbox_layout::button(1), (Rechteck{1320, 1380, 1215, 375}));
    EXPECT_EQ(msgbox_layout::button(2), (Rechteck{3840, 1380, 1215, 375}));
}

TEST(Anordnung, TilesOneBelowTheOtherOrSideBySide) {
    // Three windows share the 600 height at 200 each, or the 900 width at 300 each.
    const auto unter = anordnen_untereinander(3, 900, 600);
    ASSERT_EQ(unter.size(), 3u);
    EXPECT_EQ(unter[1], (Rechteck{0, 200, 900, 200}));
    const auto neben = anordnen_nebeneinander(3, 900, 600);
    ASSERT_EQ(neben.size(), 3u);
    EXPECT_EQ(neben[2], (Rechteck{600, 0, 300, 600}));
    EXPECT_TRUE(anordnen_untereinander(0, 900, 600).empty());
}

}  // namespace
}  // namespace fx
