#include "curve/kurven_bild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "base/farbkontrast.h"

namespace {

using fx::Kurven_Bild;
using fx::Kurven_Bild_Eingabe;
using fx::Kurven_Slots;

const std::string kGrad =
    " \xB0"
    "C  ";
const std::string kProzent = " %   ";

// A channel-configured batch of n degree channels with set points, in a curve area of 9000 x 6000.
Kurven_Bild_Eingabe eingabe(int n = 3) {
    Kurven_Bild_Eingabe e;
    e.kanaele = n;
    for (int k = 0; k < 11; ++k) {
        e.einheit[k] = kGrad;
        e.teiler[k] = 1;
        e.sp_da[k] = true;
    }
    e.ofen_sp_da = true;
    e.ofen_art = -10;
    e.breite = 9000;
    e.hoehe = 6000;
    e.slot_breite = 25;
    return e;
}

void fuelle(Kurven_Slots& s, int k, std::int32_t v) {
    for (auto& x : s.Slot_Ist[k]) x = v;
}

TEST(KurvenBild, ChannelRangesRoundToTensWithMargins) {
    struct Fall {
        std::int32_t max, min;
        std::int32_t y_max, y_min;
    };
    const Fall faelle[] = {{1234, 10, 1330, 0}, {0, 0, 120, 0},      {50, -5, 150, -20},
                           {50, -10, 150, -20}, {50, -11, 150, -30}, {-30, -30, 120, -40}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.max);
        Kurven_Slots s;
        fuelle(s, 0, f.max);
        s.Slot_Soll[0][100] = f.min;
        auto e = eingabe(1);
        const Kurven_Bild b = fx::KurveAct(s, e);
        EXPECT_EQ(b.y_max[0], f.y_max);
        EXPECT_EQ(b.y_min[0], f.y_min);
        // Channels above the channel count keep the start range.
        EXPECT_EQ(b.y_max[5], f.y_max);  // same unit: they take the axis range
    }
}

TEST(KurvenBild, ZeroLineIsCommonToAllChannels) {
    // Without negative values the zero line is the bottom edge and every top value the top edge.
    Kurven_Slots s;
    fuelle(s, 0, 1234);
    fuelle(s, 1, 500);
    auto e = eingabe(2);
    e.einheit[1] = kProzent;
    Kurven_Bild b = fx::KurveAct(s, e);
    EXPECT_FLOAT_EQ(b.null_y, 6000);
    EXPECT_FLOAT_EQ(b.null_y - b.y_max[0] * b.y_faktor[0], 0);
    EXPECT_FLOAT_EQ(b.null_y - b.y_max[1] * b.y_faktor[1], 0);
    EXPECT_FLOAT_EQ(b.y_faktor_stell, 20);  // 300 % at the top edge

    // One channel from -50 to 200 (range -60 .. 300): r = 0.2, its -60 reaches the bottom edge.
    fuelle(s, 1, 200);
    s.Slot_Ist[1][7] = -50;
    b = fx::KurveAct(s, e);
    EXPECT_EQ(b.y_max[1], 300);
    EXPECT_EQ(b.y_min[1], -60);
    EXPECT_NEAR(b.null_y, 6000 / 1.2, 0.01);
    EXPECT_NEAR(b.null_y + 60 * b.y_faktor[1], 6000, 0.01);
    EXPECT_NEAR(b.null_y - 1330 * b.y_faktor[0], 0, 0.01);
}

TEST(KurvenBild, ChannelsOfOneUnitShareAnAxis) {
    Kurven_Slots s;
    fuelle(s, 0, 900);   // top 1000
    fuelle(s, 1, 1200);  // top 1300
    fuelle(s, 2, 50);
    fuelle(s, 3, 1);
    fuelle(s, 4, 1250);
    fuelle(s, 5, 5);
    auto e = eingabe(6);
    e.einheit[2] = kProzent;
    e.teiler[2] = 10;
    e.status[3] = true;  // a status channel in degrees, before a channel that widens the axis
    e.einheit[5] = "     ";
    const Kurven_Bild b = fx::KurveAct(s, e);
    EXPECT_EQ(b.achsen_anzahl, 3);
    EXPECT_EQ(b.achsen_max[0], 1350);
    EXPECT_EQ(b.y_max[0], 1350);
    EXPECT_EQ(b.y_max[1], 1350);
    EXPECT_EQ(b.y_max[3], 1300);  // kept what the first pass gave it
    EXPECT_EQ(b.einh_text[0], "1350" + kGrad);
    EXPECT_TRUE(b.einh_sichtbar[0]);
    EXPECT_EQ(b.einh_text[1], "15.0" + kProzent);
    EXPECT_EQ(b.achsen_kanal[1], 2);
    EXPECT_EQ(b.achsen_kanal[2], 5);
    EXPECT_FALSE(b.einh_sichtbar[2]);  // a blank unit opens an axis without a label
    EXPECT_FALSE(b.einh_sichtbar[3]);
    EXPECT_EQ(b.achsen_text[0], b.einh_text[0]);
}

TEST(KurvenBild, ValueTraceHasGapsWhereTheNextSlotHoldsNoData) {
    Kurven_Slots s;
    fuelle(s, 0, 500);
    s.Slot_Ist[0][51] = 0;
    s.Slot_Ist[0][0] = 0;
    s.Slot_Ist[0][1] = 0;
    const Kurven_Bild b = fx::KurveAct(s, eingabe(1));
    EXPECT_TRUE(b.wert_sichtbar[0][0]);  // element 0 always
    EXPECT_FALSE(b.wert_sichtbar[0][50]);
    EXPECT_TRUE(b.wert_sichtbar[0][51]);
    EXPECT_TRUE(b.wert_sichtbar[0][52]);
    EXPECT_FLOAT_EQ(b.wert_y[0][51], b.null_y);
    EXPECT_FLOAT_EQ(b.wert_y2(0, 50), b.null_y);
    EXPECT_FLOAT_EQ(b.wert_y2(0, 359), b.wert_y[0][359]);  // the last segment is level
    // A channel the batch does not have: element 0 on the zero line, the rest hidden.
    EXPECT_TRUE(b.wert_sichtbar[7][0]);
    EXPECT_FLOAT_EQ(b.wert_y[7][0], b.null_y);
    EXPECT_FALSE(b.wert_sichtbar[7][1]);
}

TEST(KurvenBild, OutputsShowDashedOnlyForChannelTableBatchesWithTheOption) {
    Kurven_Slots s;
    for (auto& x : s.Slot_Wert2[2]) x = 100;
    auto e = eingabe();
    e.pid_anzeige = true;
    Kurven_Bild b = fx::KurveAct(s, e);
    EXPECT_FALSE(b.stell_sichtbar[0]);
    EXPECT_TRUE(b.stell_sichtbar[2]);
    EXPECT_FALSE(b.stell_sichtbar[3]);
    EXPECT_TRUE(b.stell_sichtbar[358]);
    EXPECT_FALSE(b.stell_sichtbar[359]);
    EXPECT_NEAR(b.stell_y[2][10], b.null_y * 2 / 3, 0.01);  // 100 % one third up
    e.ofen_art = 0;
    b = fx::KurveAct(s, e);
    for (bool v : b.stell_sichtbar) EXPECT_FALSE(v);
    e.ofen_art = -10;
    e.pid_anzeige = false;
    b = fx::KurveAct(s, e);
    for (bool v : b.stell_sichtbar) EXPECT_FALSE(v);
}

TEST(KurvenBild, SetPointDotsRotateOverTheChannels) {
    Kurven_Slots s;
    for (int k = 0; k < 3; ++k) {
        for (auto& x : s.Slot_Soll[k]) x = 800;
    }
    s.Slot_Soll[0][33] = 5;  // within 90 of the zero line
    auto e = eingabe(3);
    e.sp_da[2] = false;
    Kurven_Bild b = fx::KurveAct(s, e);
    auto sichtbar_bei = [&](int i) {
        std::vector<int> v;
        for (int m = 0; m < 11; ++m) {
            if (b.punkt_sichtbar[m][i]) v.push_back(m);
        }
        return v;
    };
    EXPECT_EQ(sichtbar_bei(22), std::vector<int>{0});
    EXPECT_EQ(sichtbar_bei(23), std::vector<int>{1});
    EXPECT_TRUE(sichtbar_bei(24).empty());  // channel 2 has no set point
    EXPECT_TRUE(sichtbar_bei(25).empty());  // beyond the channel count
    EXPECT_TRUE(sichtbar_bei(33).empty());
    EXPECT_FLOAT_EQ(b.punkt_top[0][22], b.null_y - 800 * b.y_faktor[0]);
    EXPECT_TRUE(b.soll_pos_sichtbar[2]);
    EXPECT_FALSE(b.soll_pos_sichtbar[3]);
    e.ofen_art = 0;
    b = fx::KurveAct(s, e);
    EXPECT_TRUE(sichtbar_bei(22).empty());
}

TEST(KurvenBild, SegmentLabelsStartAtTheFirstSlotOfEachNewSegment) {
    auto e = eingabe();
    for (int n = 0; n <= 20; ++n)
        e.segment_zeile[n] =
            "S" + std::string(n < 10 ? "0" : "") + std::to_string(n) + " B" + std::to_string(n % 6) + " Schritt";
    e.segment_breite_alt.fill(77);
    struct Fall {
        std::vector<std::pair<int, int>> folge;                            // (first slot, segment)
        std::vector<std::tuple<int, float, float, std::uint32_t>> labels;  // number, left, width, colour
        std::vector<int> verborgen;
    };
    const Fall faelle[] = {
        // 1, 2, 2, 3 give three labels; the last ends at the last slot with a segment.
        {{{10, 1}, {40, 2}, {60, 2}, {100, 3}, {200, 0}},
         {{1, 250, 750, 0x8080FF}, {2, 1000, 1500, 0x80FFFF}, {3, 2500, 2500, 0x8080FF}},
         {4}},
        // 1, 3: label 1 keeps its previous width.
        {{{10, 1}, {100, 3}}, {{1, 250, 77, 0x8080FF}, {3, 2500, 9000 - 2500, 0x8080FF}}, {2}},
        // A number that falls back (a new program run) places no label; neighbours get at least 40.
        {{{10, 4}, {11, 5}, {50, 2}}, {{4, 250, 40, 0x8080FF}, {5, 275, 9000 - 275, 0xFFFFFF}}, {2}},
    };
    for (const Fall& f : faelle) {
        Kurven_Slots s;
        for (std::size_t j = 0; j < f.folge.size(); ++j) {
            const int bis = j + 1 < f.folge.size() ? f.folge[j + 1].first : 361;
            for (int i = f.folge[j].first; i < bis; ++i) s.Slot_Merker[i] = f.folge[j].second;
        }
        const Kurven_Bild b = fx::KurveAct(s, e);
        for (const auto& [n, left, width, farbe] : f.labels) {
            SCOPED_TRACE(n);
            EXPECT_TRUE(b.segment[n].sichtbar);
            EXPECT_FLOAT_EQ(b.segment[n].left, left);
            EXPECT_FLOAT_EQ(b.segment[n].width, width);
            EXPECT_EQ(b.segment[n].farbe, farbe);
            EXPECT_EQ(b.segment[n].text, e.segment_zeile[n]);
        }
        for (int n : f.verborgen) EXPECT_FALSE(b.segment[n].sichtbar) << n;
        EXPECT_FALSE(b.segment[0].sichtbar);
    }
}

TEST(KurvenBild, ElementCurrentButtonFollowsTheSamples) {
    Kurven_Slots s;
    auto e = eingabe();
    EXPECT_FALSE(fx::KurveAct(s, e).strom_taste);
    e.stromwerte = true;
    EXPECT_TRUE(fx::KurveAct(s, e).strom_taste);
}

TEST(KurvenBild, CurveAreaWithoutHeightDrawsOnTheTopEdge) {
    Kurven_Slots s;
    fuelle(s, 0, 100);
    auto e = eingabe();
    e.hoehe = 0;
    const Kurven_Bild b = fx::KurveAct(s, e);
    EXPECT_EQ(b.null_y, 0);
    EXPECT_FALSE(std::isnan(b.wert_y[0][5]));
}

// Slots without a value (before a channel's first and after its last sample) draw no trace, no output and
// no set-point dot; the last sample's segment before them is level with it.
TEST(KurvenBild, SlotsWithoutValueDrawNothing) {
    Kurven_Slots s;
    auto e = eingabe(2);
    e.pid_anzeige = true;
    for (int i = 0; i < fx::kSlots; ++i) {
        const bool wert = i >= 10 && i <= 100;
        s.Slot_Leer[0][static_cast<std::size_t>(i)] = !wert;
        s.Slot_Ist[0][static_cast<std::size_t>(i)] = wert ? 800 : 0;
        s.Slot_Soll[0][static_cast<std::size_t>(i)] = wert ? 900 : 0;
        s.Slot_Wert2[0][static_cast<std::size_t>(i)] = wert ? 50 : 0;
        s.Slot_Ist[1][static_cast<std::size_t>(i)] = 400;  // a channel with values everywhere
        // A channel whose samples all fall into slot 200.
        s.Slot_Leer[2][static_cast<std::size_t>(i)] = i != 200;
        s.Slot_Ist[2][static_cast<std::size_t>(i)] = i == 200 ? 300 : 0;
    }
    const Kurven_Bild b = fx::KurveAct(s, e);
    struct Fall {
        int element;
        bool gezeichnet;
    };
    for (const Fall f : {Fall{0, false}, Fall{9, false}, Fall{10, true}, Fall{99, true}, Fall{100, false},
                         Fall{101, false}, Fall{359, false}}) {
        SCOPED_TRACE(f.element);
        EXPECT_EQ(b.wert_sichtbar[0][static_cast<std::size_t>(f.element)], f.gezeichnet);
        EXPECT_EQ(b.strecke_da(0, f.element), f.gezeichnet);
        if (f.element % 2 == 0 && f.element > 0) {
            EXPECT_EQ(b.stell_zeigen(0, f.element), f.gezeichnet);
        }
        EXPECT_TRUE(b.wert_sichtbar[1][static_cast<std::size_t>(f.element)]);
    }
    EXPECT_FLOAT_EQ(b.wert_y2(0, 99), b.wert_y[0][99]);  // the last element before the end is level
    // A lone slot is drawn as a level mark one slot wide, its neighbours not at all.
    EXPECT_TRUE(b.wert_sichtbar[2][200]);
    EXPECT_FLOAT_EQ(b.wert_y2(2, 200), b.wert_y[2][200]);
    EXPECT_FALSE(b.wert_sichtbar[2][199]);
    EXPECT_FALSE(b.wert_sichtbar[2][201]);
    for (int i = 0; i < fx::kSegmente; ++i) {
        if (i < 10 || i > 100) {
            EXPECT_FALSE(b.punkt_sichtbar[0][static_cast<std::size_t>(i)]) << i;
        }
    }
    int punkte = 0;
    for (int i = 10; i <= 100; ++i) punkte += b.punkt_sichtbar[0][static_cast<std::size_t>(i)];
    EXPECT_GT(punkte, 0);
}

// A pen colour that reads badly on the window's grey gets a ground of its own, the one it reads better on,
// black where neither white nor dark grey reaches 4.5 : 1; a pen that reads well keeps the window's ground.
TEST(KurvenBild, LightPensGetAReadableGround) {
    constexpr std::uint32_t kGrau = 0xF0F0F0;
    struct Fall {
        const char* name;
        std::uint32_t stift;  // 0x00BBGGRR
        std::optional<std::uint32_t> grund;
    };
    const Fall faelle[] = {
        {"yellow", 0x00FFFF, 0x404040},      {"white", 0xFFFFFF, 0x404040},        {"light green", 0x00FF00, 0x404040},
        {"light cyan", 0xFFFF00, 0x404040},  {"red", 0x0000FF, 0x000000},          {"blue", 0xFF0000, std::nullopt},
        {"black", 0x000000, std::nullopt},   {"dark red", 0x000080, std::nullopt}, {"orange", 0x0080FF, 0x000000},
        {"grey", 0x808080, 0x000000},        {"magenta", 0xFF00FF, 0x000000},      {"light blue", 0xFF8080, 0x000000},
        {"dark yellow", 0x008080, 0x000000}, {"light red", 0xC0C0FF, 0x404040},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(fx::Lesbarer_Grund(f.stift, kGrau), f.grund);
        EXPECT_GE(fx::Kontrast(f.stift, f.grund.value_or(kGrau)), 4.5);
    }
    EXPECT_NEAR(fx::Kontrast(0x000000, 0xFFFFFF), 21.0, 1e-9);
    EXPECT_NEAR(fx::Kontrast(0x123456, 0x123456), 1.0, 1e-9);
}

}  // namespace
