#include "link/online_trend.h"

#include <gtest/gtest.h>

#include <bitset>
#include <memory>
#include <stdexcept>
#include <vector>

#include "frame/globale_daten.h"
#include "link/sps_daten.h"

namespace {

class Anzeige_Protokoll : public fx::Trend_Anzeige {
public:
    bool ist_offen = true;
    std::vector<int> aufrufe;
    bool offen() const override { return ist_offen; }
    void Kurve_Online(std::uint8_t n) override { aufrufe.push_back(n); }
};

class Trend : public ::testing::Test {
protected:
    void SetUp() override {
        g = std::make_unique<fx::Globale_Daten>();
        t = std::make_unique<fx::Online_Trend>();
        g->Kurve_Takt = 10;
        for (auto& w : woerter) w.assign(1141, 0);
        for (int f = 0; f < 8; ++f) g->Ofen_Online[f] = true;
    }
    fx::Trend_Woerter spans() {
        fx::Trend_Woerter s;
        for (int f = 0; f < 8; ++f) s[f] = woerter[f];
        return s;
    }
    // Runs ticks until one takes a sample; returns the number of ticks it took.
    int abtasten() {
        auto s = spans();
        for (int i = 1;; ++i)
            if (t->Graph_Online(*g, s, &anzeige)) return i;
    }
    // Marks every ring position of furnace f with 777 so that "keeps" is visible.
    void markieren(int f) {
        for (auto& spur : t->Kurve_Daten[f]) spur.fill(777);
        for (auto& spur : t->Kurve_Soll[f]) spur.fill(777);
        for (auto& spur : t->Kurve_Stell[f]) spur.fill(777);
    }

    std::unique_ptr<fx::Globale_Daten> g;
    std::unique_ptr<fx::Online_Trend> t;
    std::array<std::vector<std::int16_t>, 8> woerter;
    Anzeige_Protokoll anzeige;
};

}  // namespace

TEST(TrendRounding, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(fx::Runden_Gerade(1235, 10), 124);
    EXPECT_EQ(fx::Runden_Gerade(1245, 10), 124);
    EXPECT_EQ(fx::Runden_Gerade(-15, 10), -2);
    EXPECT_EQ(fx::Runden_Gerade(4567, 100), 46);
    EXPECT_EQ(fx::Runden_Gerade(-4550, 100), -46);
}

TEST_F(Trend, FirstSampleOnThe100thTickAtPosition0AndWrapAfter360) {
    woerter[0][43] = 1235;
    EXPECT_EQ(abtasten(), 100);
    EXPECT_EQ(t->Kurve_Index, 1);
    EXPECT_EQ(t->Kurve_Daten[0][0][0], 124);
    for (int i = 1; i <= 360; ++i) EXPECT_EQ(abtasten(), 100);
    EXPECT_EQ(t->Kurve_Index, 361);
    woerter[0][43] = 500;
    abtasten();
    EXPECT_EQ(t->Kurve_Index, 1);
    EXPECT_EQ(t->Kurve_Daten[0][0][0], 50);
    EXPECT_EQ(t->Kurve_Daten[0][0][360], 124);
}

TEST_F(Trend, KindTablesAndTheTracksTheyLeaveAlone) {
    g->Ofen_Art[1] = 1;
    g->Ofen_Art[2] = 2;
    g->Ofen_Art[3] = 0;  // default table
    for (int f = 0; f < 3; ++f) {
        markieren(f);
        for (int w = 40; w < 300; ++w) woerter[f][w] = static_cast<std::int16_t>(w * 10 + 5);
    }
    woerter[2][85] = 20;
    woerter[2][86] = 500;
    abtasten();
    const struct {
        int f, spur;
        const char* ring;
        int wert;
    } cases[] = {
        // kind 1
        {0, 0, "soll", 44},
        {0, 0, "daten", 44},
        {0, 0, "stell", 455},
        {0, 1, "soll", 0},
        {0, 1, "daten", 68},
        {0, 2, "soll", 29},
        {0, 2, "daten", 29},
        {0, 3, "soll", 777},
        {0, 3, "daten", 777},
        {0, 3, "stell", 777},
        {0, 4, "daten", 855},
        {0, 5, "soll", 244},
        {0, 6, "daten", 2545},
        {0, 8, "daten", 8},
        {0, 10, "daten", 0},
        {0, 11, "daten", 68},
        {0, 5, "stell", 2505},
        // kind 2
        {1, 1, "soll", 244},
        {1, 2, "daten", 254},
        {1, 3, "stell", 777},
        {1, 4, "daten", 2945},
        {1, 5, "daten", 675},
        {1, 9, "daten", 78},
        {1, 10, "soll", 2835},
        {1, 10, "stell", 2905},
        // default table: only actual-value tracks, and not 3 or 7..11
        {2, 0, "daten", 44},
        {2, 1, "daten", 44},
        {2, 2, "daten", 5},
        {2, 3, "daten", 777},
        {2, 4, "daten", 20},
        {2, 5, "daten", 500},
        {2, 6, "daten", 25000},
        {2, 7, "daten", 777},
        {2, 11, "daten", 777},
        {2, 0, "soll", 777},
        {2, 0, "stell", 777},
    };
    for (const auto& c : cases) {
        const std::string ring = c.ring;
        int ist = ring == "soll"    ? t->Kurve_Soll[c.f][c.spur][0]
                  : ring == "stell" ? t->Kurve_Stell[c.f][c.spur][0]
                                    : t->Kurve_Daten[c.f][c.spur][0];
        EXPECT_EQ(ist, c.wert) << "furnace " << c.f << " " << ring << " track " << c.spur;
    }
}

// A status channel holds the program state of word 37 as a level (10 running, 6 halted, 2 off) whatever
// the furnace's kind, also where the kind's table leaves its track alone: the status channel 3 of the
// fixed layout. A track that a table fills, or a channel that is no status channel, stays as it was.
TEST_F(Trend, StatusChannelsHoldTheProgramStateInEveryKind) {
    struct Fall {
        std::int16_t art;
        int kanal;
        std::int16_t w37;
        int daten;
    };
    const Fall faelle[] = {
        {0, 3, 1, 10}, {0, 3, 2, 6}, {0, 3, 3, 10}, {0, 3, 0, 2},  // the fixed layout's status channel
        {1, 3, 2, 6},  {2, 3, 0, 2},                                // kinds 1 and 2 leave track 3 to it too
        {0, 8, 1, 10},                                              // another track the table leaves alone
        {0, 4, 1, 855},                                             // a track the table fills stays the table's
        {-10, 5, 2, 6},                                             // a channel-configured furnace, as before
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(testing::Message() << "kind " << c.art << ", channel " << c.kanal << ", word 37 " << c.w37);
        SetUp();
        g->Ofen_Art[1] = c.art;
        g->Kanal_Status[1][c.kanal] = true;
        markieren(0);
        woerter[0][37] = c.w37;
        woerter[0][85] = 855;
        abtasten();
        EXPECT_EQ(t->Kurve_Daten[0][c.kanal][0], c.daten);
        if (c.daten <= 10) {
            EXPECT_EQ(t->Kurve_Soll[0][c.kanal][0], 0);
            EXPECT_EQ(t->Kurve_Stell[0][c.kanal][0], 0);
        }
        // Before the controller reported word 37 there is no state to hold: level 0, no sample.
        std::array<std::bitset<fx::SPS_Wortanzahl>, 8> gelesen{};
        gelesen[0].set(36);
        t->gelesen = &gelesen;
        abtasten();
        EXPECT_EQ(t->Kurve_Daten[0][c.kanal][1], c.daten <= 10 ? 0 : c.daten);
        gelesen[0].set(37);
        abtasten();
        EXPECT_EQ(t->Kurve_Daten[0][c.kanal][2], c.daten);
        // A track of no status channel that the table leaves alone keeps its value (kinds 1 and 2 leave
        // only track 3 alone).
        if (c.art <= 0) {
            EXPECT_EQ(t->Kurve_Daten[0][c.art < 0 ? 11 : 9][0], 777);
        }
    }
}

TEST_F(Trend, DefaultKindQuotientIsZeroOutsideItsRange) {
    const struct {
        std::int16_t w85, w86, q;
    } cases[] = {{0, 500, 0}, {-3, 500, 0}, {20, 500, 25000}, {10, 400, 0}, {3, 1, 333}, {7, 0, 0}};
    for (const auto& c : cases) {
        woerter[0][85] = c.w85;
        woerter[0][86] = c.w86;
        abtasten();
        EXPECT_EQ(t->Kurve_Daten[0][6][t->Kurve_Index - 1], c.q) << c.w85 << " " << c.w86;
    }
}

TEST_F(Trend, ChannelConfiguredFurnaceSamplesItsChannelWords) {
    g->Ofen_Art[1] = -1;
    g->Kanal_Wort_SP[1][0] = 500;
    g->Kanal_Wort_PV[1][0] = 501;
    g->Kanal_Wort_Y[1][0] = 502;
    g->Kanal_Status[1][1] = true;
    g->Kanal_Wort_PV[1][2] = 503;  // no output word: output track 0
    woerter[0][500] = 8000;
    woerter[0][501] = 7990;
    woerter[0][502] = 4567;
    woerter[0][503] = 42;
    woerter[0][0] = 9;  // channels without word numbers sample word 0
    const struct {
        bool telegramm;
        std::int16_t betrieb, y, status;
    } cases[] = {{false, 3, 46, 10}, {true, 2, 4567, 6}, {false, 0, 46, 2}};
    for (const auto& c : cases) {
        g->IP_Modus[0] = c.telegramm;
        woerter[0][37] = c.betrieb;
        markieren(0);
        abtasten();
        const int p = t->Kurve_Index - 1;
        EXPECT_EQ(t->SP_akt[0][0], 8000);
        EXPECT_EQ(t->PV_akt[0][0], 7990);
        EXPECT_EQ(t->Y_akt[0][0], c.y);
        EXPECT_EQ(t->Kurve_Soll[0][0][p], 8000);
        EXPECT_EQ(t->Kurve_Daten[0][0][p], 7990);
        EXPECT_EQ(t->Kurve_Stell[0][0][p], c.y);
        EXPECT_EQ(t->Kurve_Daten[0][1][p], c.status);
        EXPECT_EQ(t->Kurve_Soll[0][1][p], 0);
        EXPECT_EQ(t->Kurve_Daten[0][2][p], 42);
        EXPECT_EQ(t->Kurve_Stell[0][2][p], 0);
        EXPECT_EQ(t->Kurve_Soll[0][5][p], 9);
        EXPECT_EQ(t->Kurve_Daten[0][11][p], 777);
    }
    // A channel word outside the image is an error of this sample, which is then not advanced.
    g->Kanal_Wort_PV[1][3] = 2000;
    const auto index = t->Kurve_Index;
    auto s = spans();
    for (int i = 0; i < 99; ++i) t->Graph_Online(*g, s, &anzeige);
    EXPECT_THROW(t->Graph_Online(*g, s, &anzeige), std::out_of_range);
    EXPECT_EQ(t->Kurve_Index, index);
}

TEST_F(Trend, OfflineFurnaceZeroesValuesAndSetPointsButKeepsOutputs) {
    g->Ofen_Art[1] = 1;
    g->Ofen_Online[0] = false;
    markieren(0);
    abtasten();
    for (int k = 0; k <= 10; ++k) EXPECT_EQ(t->Kurve_Daten[0][k][0], 0) << k;
    for (int k = 0; k <= 9; ++k) EXPECT_EQ(t->Kurve_Soll[0][k][0], 0) << k;
    EXPECT_EQ(t->Kurve_Daten[0][11][0], 777);
    EXPECT_EQ(t->Kurve_Soll[0][10][0], 777);
    for (int k = 0; k <= 10; ++k) EXPECT_EQ(t->Kurve_Stell[0][k][0], 777) << k;
}

// A position holds a sample of a furnace only when it was online and every word the sample was taken from
// had been reported; the next round's sample replaces the mark with its own.
TEST_F(Trend, APositionHoldsASampleOnlyOfAFurnaceOnlineWhoseWordsWereReported) {
    std::array<std::bitset<fx::SPS_Wortanzahl>, 8> gelesen{};
    t->gelesen = &gelesen;
    gelesen[0].set(44);  // the actual value, but not yet the set point (43)
    gelesen[1].set();
    gelesen[2].set();
    g->Ofen_Online[2] = false;
    g->Ofen_Art[4] = -1;  // channel-configured: its channel words
    for (int k = 0; k < 11; ++k) {
        g->Kanal_Wort_SP[4][k] = static_cast<std::int16_t>(300 + k);
        g->Kanal_Wort_PV[4][k] = static_cast<std::int16_t>(320 + k);
        g->Kanal_Wort_Y[4][k] = static_cast<std::int16_t>(340 + k);
    }
    for (int w = 0; w < 100; ++w) gelesen[3].set(static_cast<std::size_t>(w));
    abtasten();
    EXPECT_FALSE(t->Belegt[0].test(0));
    EXPECT_TRUE(t->Belegt[1].test(0));
    EXPECT_FALSE(t->Belegt[2].test(0));  // offline
    EXPECT_FALSE(t->Belegt[3].test(0));  // block 300..399 not read yet
    EXPECT_FALSE(t->Belegt[1].test(1));  // not sampled yet
    gelesen[0].set();
    for (int w = 300; w < 400; ++w) gelesen[3].set(static_cast<std::size_t>(w));
    g->Ofen_Online[1] = false;
    abtasten();
    EXPECT_TRUE(t->Belegt[0].test(1));
    EXPECT_FALSE(t->Belegt[1].test(1));
    EXPECT_TRUE(t->Belegt[1].test(0));
    EXPECT_TRUE(t->Belegt[3].test(1));
    // Without a record of the reported words every word counts as reported.
    t->gelesen = nullptr;
    abtasten();
    EXPECT_TRUE(t->Belegt[5].test(2));
}

TEST_F(Trend, TheOverviewDrawsOnlyWhenOpenWithAFurnaceSelected) {
    const struct {
        bool offen;
        std::uint8_t ofen_nr;
        bool gezeichnet;
    } cases[] = {{true, 3, true}, {false, 3, false}, {true, 0, false}};
    for (const auto& c : cases) {
        anzeige.aufrufe.clear();
        anzeige.ist_offen = c.offen;
        g->Ofen_Nr = c.ofen_nr;
        abtasten();
        EXPECT_EQ(anzeige.aufrufe, c.gezeichnet ? std::vector<int>{c.ofen_nr} : std::vector<int>{});
    }
}

TEST_F(Trend, ReadsTheControllerImage) {
    auto sps = std::make_unique<fx::SPS_Abbild>();
    (*sps)(4, 44) = 1245;
    for (int i = 0; i < 99; ++i) EXPECT_FALSE(t->Graph_Online(*g, *sps));
    EXPECT_TRUE(t->Graph_Online(*g, *sps));
    EXPECT_EQ(t->Kurve_Daten[4][1][0], 124);
}
