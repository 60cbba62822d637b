#include "views/strom_balken.h"

#include <gtest/gtest.h>

namespace {

using fx::Balken_Plan;

TEST(StromBalkenPlan, PlanFollowsTheElementCount) {
    struct Fall {
        int anzahl;
        std::int16_t art, modus;
        Balken_Plan plan;
    };
    for (const Fall& f : std::vector<Fall>{{12, 1, 1, Balken_Plan::Zwoelf},
                                           {16, 1, 1, Balken_Plan::Sechzehn},
                                           {14, 1, 1, Balken_Plan::Keiner},
                                           {12, 0, 1, Balken_Plan::Zwoelf},
                                           {16, -1, 0, Balken_Plan::Keiner}}) {
        EXPECT_EQ(fx::Plan_Fuer(f.anzahl, f.art, f.modus), f.plan) << f.anzahl << " " << f.art << " " << f.modus;
    }
    // Numbered clockwise from the top left: along the top, down the right, back along the bottom, up the left.
    const auto p = fx::Plan_Punkte(Balken_Plan::Sechzehn);
    ASSERT_EQ(p.size(), 16u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(p[i].nummer, i + 1);
    EXPECT_LT(p[0].x, p[3].x);
    EXPECT_DOUBLE_EQ(p[0].y, p[3].y);
    EXPECT_LT(p[4].y, p[7].y);
    EXPECT_GT(p[8].x, p[11].x);
    EXPECT_GT(p[12].y, p[15].y);
    EXPECT_LT(p[12].x, p[0].x);
    EXPECT_EQ(fx::Plan_Punkte(Balken_Plan::Zwoelf).size(), 12u);
    EXPECT_TRUE(fx::Plan_Punkte(Balken_Plan::Keiner).empty());
}

TEST(StromBalkenLayout, ScaleCaptions) {
    using A = std::array<std::string, 5>;
    EXPECT_EQ(fx::Skala_Texte(150), (A{"0 A", " 37.5 A", " 75 A", " 112.5 A", " 150 A"}));
    EXPECT_EQ(fx::Skala_Texte(200), (A{"0 A", " 50 A", " 100 A", " 150 A", " 200 A"}));
    EXPECT_EQ(fx::Skala_Texte(0), (A{"0 A", " 0 A", " 0 A", " 0 A", " 0 A"}));
    EXPECT_EQ(fx::Skala_Texte(-10), (A{"0 A", "-2.5 A", "-5 A", "-7.5 A", "-10 A"}));
}

TEST(StromBalkenLayout, BarsFillTheWorkingWidthDownToTheirMinimum) {
    const fx::Balken_Layout l = fx::Balken_Anordnen(12, 200, 15000, 9000);
    const double rechts = l.tasten.taste[7].left + l.tasten.taste[7].width;
    EXPECT_DOUBLE_EQ(l.plan.left + l.plan.width, rechts);
    EXPECT_DOUBLE_EQ(l.balken[0].left, l.tasten.taste[0].left + 675 + 45);
    EXPECT_NEAR(l.balken[11].left + l.balken[11].width, rechts, 1e-6);
    EXPECT_NEAR(l.balken[1].left - l.balken[0].left - l.balken[0].width, 240, 1e-6);
    EXPECT_DOUBLE_EQ(l.heizlabel[0].top, 45 + 2520 + 45);
    EXPECT_DOUBLE_EQ(l.balken[0].top, l.heizlabel[0].top + 495 + 45);
    EXPECT_DOUBLE_EQ(l.wert_top[0], l.tasten.f_text[0].top - 315 - 45);
    EXPECT_DOUBLE_EQ(l.balken[0].height, l.wert_top[0] - l.balken[0].top - 45);
    // Scale lines from the bottom of the bars (0 %) to their top (100 %), across all bars.
    EXPECT_DOUBLE_EQ(l.linien[0].y1, l.balken[0].top + l.balken[0].height);
    EXPECT_DOUBLE_EQ(l.linien[4].y1, l.balken[0].top);
    EXPECT_DOUBLE_EQ(l.linien[2].y1, l.balken[0].top + l.balken[0].height / 2);
    EXPECT_DOUBLE_EQ(l.linien[3].x2, l.balken[11].left + l.balken[11].width);
    EXPECT_DOUBLE_EQ(l.skala[4].top, l.linien[4].y1);
    // A narrow window keeps every bar 480 wide and lets the gaps shrink; a low one keeps 120 of height.
    const fx::Balken_Layout eng = fx::Balken_Anordnen(18, 200, 5000, 1000);
    EXPECT_DOUBLE_EQ(eng.balken[17].width, 480);
    EXPECT_LT(eng.balken[1].left - eng.balken[0].left, 480);
    EXPECT_DOUBLE_EQ(eng.balken[0].height, 120);
    // No elements: no bars and nothing divided by zero.
    const fx::Balken_Layout leer = fx::Balken_Anordnen(0, 200, 15000, 9000);
    EXPECT_EQ(leer.anzahl, 0);
    EXPECT_DOUBLE_EQ(leer.balken[0].width, 0);
}

TEST(StromBalkenRefresh, BarsAreClampedToTheScaleAndCaptionsShowTheValueAsRead) {
    fx::Strom_Balken s;
    s.anordnen(4, 200, 15000, 9000);
    const double voll = s.layout().balken[0].height;
    const double boden = s.layout().balken[0].top + voll;
    std::int16_t w[18] = {250, -3, 200, 100};
    EXPECT_FALSE(s.refresh(4, 200, w));
    const auto& b = s.balken();
    EXPECT_EQ(b[0].wert_text, "250 A");
    EXPECT_DOUBLE_EQ(b[0].hoehe, voll);
    EXPECT_EQ(b[1].wert_text, "-3 A");
    EXPECT_DOUBLE_EQ(b[1].hoehe, 0);
    EXPECT_DOUBLE_EQ(b[1].top, boden);
    EXPECT_DOUBLE_EQ(b[2].hoehe, voll);
    EXPECT_DOUBLE_EQ(b[3].hoehe, voll / 2);
    EXPECT_DOUBLE_EQ(b[3].top, boden - voll / 2);
    // A high bar carries its caption just below its top; the caption stays there when the bar drops.
    EXPECT_TRUE(b[0].wert_im_balken);
    EXPECT_DOUBLE_EQ(b[0].wert_top, b[0].top + 15);
    EXPECT_FALSE(b[1].wert_im_balken);
    EXPECT_DOUBLE_EQ(b[1].wert_top, s.layout().wert_top[1]);
    const double oben = b[0].wert_top;
    w[0] = 1;
    w[3] = 101;
    s.refresh(4, 200, w);
    EXPECT_DOUBLE_EQ(b[0].hoehe, voll / 200);
    EXPECT_DOUBLE_EQ(b[0].wert_top, oben);
    EXPECT_EQ(b[3].letzter_wert, 101);
    EXPECT_EQ(b[0].wert_text, "1 A");
    // A new layout puts every caption back and marks every bar to be drawn anew.
    s.anordnen(4, 200, 15000, 9000);
    EXPECT_EQ(b[0].letzter_wert, -1000);
    EXPECT_DOUBLE_EQ(b[0].wert_top, s.layout().wert_top[0]);
}

TEST(StromBalkenRefresh, CountAndFullScaleChangesRedoTheLayoutAndZeroIsHarmless) {
    fx::Strom_Balken s;
    s.anordnen(12, 200, 15000, 9000);
    std::int16_t w[18] = {};
    for (int i = 0; i < 18; ++i) w[i] = static_cast<std::int16_t>(10 * i);
    EXPECT_FALSE(s.refresh(12, 200, w));
    // The furnace now reports 16 elements and another full scale: laid out anew for 16 bars.
    EXPECT_TRUE(s.refresh(16, 150, w));
    EXPECT_EQ(s.layout().anzahl, 16);
    EXPECT_EQ(s.layout().skala_text[4], " 150 A");
    EXPECT_DOUBLE_EQ(s.balken()[15].hoehe, s.layout().balken[15].height);  // 150 A of 150
    // Full scale 0: every bar empty, captions as read.
    EXPECT_TRUE(s.refresh(16, 0, w));
    for (int i = 0; i < 16; ++i) {
        EXPECT_DOUBLE_EQ(s.balken()[i].hoehe, 0) << i;
        EXPECT_EQ(s.balken()[i].wert_text, std::to_string(10 * i) + " A");
    }
    // No elements: nothing laid out, nothing read.
    EXPECT_TRUE(s.refresh(0, 200, w));
    EXPECT_EQ(s.layout().anzahl, 0);
    EXPECT_FALSE(s.refresh(0, 200, nullptr));
}

}  // namespace
