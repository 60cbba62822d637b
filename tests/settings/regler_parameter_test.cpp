// The controller-parameter presenter: the word table of both controller kinds and its guards, the
// furnace that a choice settles on, what Enter in a field writes, the refresh (fields, live values, axis)
// and the scrolling of the trend.
#include "settings/regler_parameter.h"

#include <gtest/gtest.h>

#include <memory>

#include "frame/texte.h"

namespace fx {
namespace {

struct Welt {
    std::unique_ptr<Globale_Daten> gp = std::make_unique<Globale_Daten>();
    std::unique_ptr<SPS_Abbild> bp = std::make_unique<SPS_Abbild>();
    Globale_Daten& g = *gp;
    SPS_Abbild& bild = *bp;
    RegPar_Anzeige a;
    std::uint8_t ofen = 0;

    Welt() {
        Texte_Init(g);
        for (int f = 0; f < kOefen; ++f) {
            const auto fi = static_cast<std::size_t>(f);
            g.Ofen_Name[fi] = "Ofen " + std::to_string(f + 1);
            g.Ofen_Serie[fi] = "1206-04" + std::to_string(f) + "-XYZ";
            g.Regler_Anzahl[fi] = 1;
            g.Regler_Name[fi][0] = "Heizung";
            g.Regler_Einheit[fi][0] =
                " \xB0"
                "C";
        }
    }
    // A controller with a channel table on furnace number n: controller c uses channel k.
    void kanal(int n, int c, int k, std::array<std::int16_t, 7> worte, std::int16_t teiler) {
        const auto ni = static_cast<std::size_t>(n);
        const auto ki = static_cast<std::size_t>(k);
        g.Ofen_Art[ni] = -0x7F00;
        g.Regler_Kanal[ni - 1][static_cast<std::size_t>(c)] = static_cast<std::int16_t>(k);
        g.Kanal_Wort_Xp[ni][ki] = worte[0];
        g.Kanal_Wort_Tn[ni][ki] = worte[1];
        g.Kanal_Wort_Tv[ni][ki] = worte[2];
        g.Kanal_Wort_Ts[ni][ki] = worte[3];
        g.Kanal_Wort_SP[ni][ki] = worte[4];
        g.Kanal_Wort_PV[ni][ki] = worte[5];
        g.Kanal_Wort_Y[ni][ki] = worte[6];
        g.Kanal_Teiler[ni][ki] = teiler;
    }
    void refresh(double hoehe = 3000) { Reglerwerte_akt(a, g, bild, ofen, hoehe); }
};

TEST(ReglerParameter, WordTableOfFixedLayoutAndChannelTables) {
    Welt w;
    struct Fall {
        int c;
        Regler_Worte erwartet;
    };
    const std::vector<Fall> fest = {
        {0, {47, 48, 49, 52, 43, 44, 45, 10}},
        {1, {247, 248, 249, 252, 243, 244, 245, 10}},
        {6, {297, 298, 299, 302, 293, 294, 295, 10}},
        {7, {47, 48, 49, 52, 43, 44, 45, 10}},  // beyond 6: the main controller's words
    };
    for (const Fall& f : fest) EXPECT_EQ(Wort_Tabelle(w.g, 2, f.c), f.erwartet) << f.c;

    w.kanal(3, 0, 4, {500, 501, 502, 503, 510, 511, 512}, 100);
    EXPECT_EQ(Wort_Tabelle(w.g, 3, 0), (Regler_Worte{500, 501, 502, 503, 510, 511, 512, 100}));
    // A divisor outside 1, 10, 100, 1000 counts as 1; a word outside 0..1140 is none.
    w.kanal(3, 1, 5, {1140, 1141, -1, 0, 32767, 44, 45}, 7);
    EXPECT_EQ(Wort_Tabelle(w.g, 3, 1), (Regler_Worte{1140, -1, -1, 0, -1, 44, 45, 1}));
    w.kanal(3, 2, 6, {47, 48, 49, 52, 43, 44, 45}, 0);
    EXPECT_EQ(Wort_Tabelle(w.g, 3, 2).teiler, 1);
    // A controller whose channel index lies outside the table has no words at all.
    w.g.Regler_Kanal[2][3] = 12;
    EXPECT_EQ(Wort_Tabelle(w.g, 3, 3), Regler_Worte{});
    EXPECT_EQ(Wort_Tabelle(w.g, 0, 0), Regler_Worte{});
}

TEST(ReglerParameter, FurnaceSettlesOnAnOnlineOneWithinOneToEight) {
    Welt w;
    EXPECT_EQ(Ofen_Festlegen(w.g, 0), 1);  // none online: the limited number
    EXPECT_EQ(Ofen_Festlegen(w.g, 9), 8);
    w.g.Ofen_Online[2] = true;
    w.g.Ofen_Online[5] = true;
    EXPECT_EQ(Ofen_Festlegen(w.g, 0), 3);
    EXPECT_EQ(Ofen_Festlegen(w.g, 6), 6);
    EXPECT_EQ(Ofen_Festlegen(w.g, 7), 3);
}

TEST(ReglerParameter, TheWordTableBelongsToTheFurnaceTheChoiceSettledOn) {
    // Column 0 and furnace 1 have channel tables whose words would lie elsewhere; furnace 3 is the only
    // one online and has the fixed layout. Opening with no furnace remembered must end on furnace 3's words.
    Welt w;
    w.g.Ofen_Art[0] = -1;
    w.kanal(1, 0, 0, {900, 901, 902, 903, 904, 905, 906}, 10);
    w.g.Ofen_Online[2] = true;
    w.g.SPS_Typ[2] = 50;  // not offered in the list, but the furnace the choice falls back on
    RegPar_Laden(w.a, w.g, w.ofen);
    EXPECT_TRUE(w.a.ofen_liste.empty());
    EXPECT_EQ(w.a.ofen_index, -1);
    EXPECT_EQ(w.ofen, 3);
    EXPECT_EQ(w.a.worte, Wort_Tabelle(w.g, 3, 0));
    EXPECT_EQ(w.a.Titel, "Regelparameter Ofen 3          ");
    const auto wort = Eingabe_Enter(w.a, w.ofen, 1, "1,5");
    ASSERT_TRUE(wort);
    EXPECT_EQ(wort->ofen_nr, 3);
    EXPECT_EQ(wort->wort, 48);
    EXPECT_EQ(wort->wert, 15);

    // A remembered furnace that went offline falls back the same way.
    w.ofen = 1;
    w.g.Ofen_Online[0] = false;
    Regler_Umwahl(w.a, w.g, w.ofen);
    EXPECT_EQ(w.ofen, 3);
    EXPECT_EQ(w.a.worte.Tn, 48);
}

// The window opens on the furnace selected in the overview when it offers that furnace; otherwise on the
// furnace remembered from the last opening, otherwise on the first offered.
TEST(ReglerParameter, OpensOnTheFurnaceSelectedInTheOverviewWhenItIsOffered) {
    struct Fall {
        const char* was;
        std::uint8_t gewaehlt;  // Ofen_Nr
        std::uint8_t gemerkt;   // from the last opening
        std::uint8_t erwartet;
    };
    const Fall faelle[] = {
        {"nothing selected, nothing remembered", 0, 0, 2},
        {"selected", 8, 0, 8},
        {"selected wins over remembered", 8, 4, 8},
        {"nothing selected: remembered", 0, 4, 4},
        {"selected furnace not offered (no program control)", 6, 4, 4},
        {"selected furnace not offered (offline)", 3, 0, 2},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.was);
        Welt w;
        w.g.Ofen_Online = {false, true, false, true, false, true, false, true};
        w.g.SPS_Typ[5] = 50;
        w.g.Ofen_Nr = c.gewaehlt;
        w.g.Ofen_Index = static_cast<std::int16_t>(c.gewaehlt ? c.gewaehlt - 1 : 0);
        w.ofen = c.gemerkt;
        RegPar_Laden(w.a, w.g, w.ofen);
        EXPECT_EQ(w.ofen, c.erwartet);
        ASSERT_GE(w.a.ofen_index, 0);
        EXPECT_EQ(w.a.ofen_liste[static_cast<std::size_t>(w.a.ofen_index)].nummer, c.erwartet);
        EXPECT_EQ(w.a.Titel, "Regelparameter Ofen " + std::to_string(c.erwartet) + "          ");
        EXPECT_EQ(w.a.worte, Wort_Tabelle(w.g, c.erwartet, 0));
    }
}

// Captions and names follow the language without touching the furnace, the controller or the trend.
TEST(ReglerParameter, TextsOfTheLanguageNameTheListsAndFields) {
    Welt w;
    w.g.Ofen_Online[1] = true;
    RegPar_Laden(w.a, w.g, w.ofen);
    w.refresh();
    w.refresh();
    const int p = w.a.p;
    EXPECT_EQ(w.a.Wahl_Name, (std::array<std::string, 2>{"Ofen", "Regler"}));
    EXPECT_EQ(w.a.Eingabe_Name,
              (std::array<std::string, 4>{"Proportionalbeiwert", "Integrationszeit", "Differenzierzeit", "Abtastzeit"}));
    w.g.Sprache = 1;
    RegPar_Texte(w.a, w.g, w.ofen);
    EXPECT_EQ(w.a.Wahl_Name[0], "furnace");
    EXPECT_EQ(w.a.Wahl_Name[1], "controller");
    EXPECT_EQ(w.a.Eingabe_Name[0], w.a.Label1[0]);
    EXPECT_NE(w.a.Label1[0], "Proportionalbeiwert");
    EXPECT_EQ(w.a.Titel, "PID parameters Ofen 2          ");
    EXPECT_EQ(w.ofen, 2);
    EXPECT_EQ(w.a.p, p);
}

TEST(ReglerParameter, EnterScalesRoundsHalfToEvenAndLimits) {
    Welt w;
    w.g.Ofen_Online[0] = true;
    RegPar_Laden(w.a, w.g, w.ofen);
    struct Fall {
        int feld;
        const char* text;
        int wort;
        std::int16_t wert;
    };
    const std::vector<Fall> faelle = {
        {1, "1,5", 48, 15},       {1, "0,25", 48, 2},   {1, "0,35", 48, 4},      {0, "12.345", 47, 1234},
        {3, "0,125", 52, 12},     {2, "abc", 49, 0},    {2, "-3", 49, 0},        {0, "99999", 47, 32767},
        {0, " 1 2,5x", 47, 1250}, {1, "2e2", 48, 2000}, {1, "1e999", 48, 32767}, {2, "", 49, 0},
    };
    for (const Fall& c : faelle) {
        w.a.bearbeitet = c.feld;
        const auto r = Eingabe_Enter(w.a, w.ofen, c.feld, c.text);
        ASSERT_TRUE(r) << c.text;
        EXPECT_EQ(r->ofen_nr, 1);
        EXPECT_EQ(r->wort, c.wort) << c.text;
        EXPECT_EQ(r->wert, c.wert) << c.text;
        EXPECT_EQ(w.a.bearbeitet, -1);
    }
    // A parameter without a word in the channel table writes nothing.
    w.kanal(1, 0, 0, {47, 2000, 49, 52, 43, 44, 45}, 10);
    Regler_Umwahl(w.a, w.g, w.ofen);
    EXPECT_FALSE(Eingabe_Enter(w.a, w.ofen, 1, "3"));
}

TEST(ReglerParameter, RefreshShowsParametersLiveValuesAndKeepsTheEditedField) {
    for (const bool hmi : {false, true}) {
        Welt w;
        w.g.Ofen_Online[1] = true;
        w.g.IP_Modus[1] = hmi;
        w.bild(1, 47) = 150;    // Xp 1.50
        w.bild(1, 48) = 125;    // Tn 12.5
        w.bild(1, 49) = -7;     // Tv -0.7
        w.bild(1, 52) = 5;      // Ts 0.05
        w.bild(1, 43) = 12345;  // 1234.5
        w.bild(1, 44) = 1200;   // 120.0
        w.bild(1, 45) = 4550;   // 45.5 % on Modbus/TCP, 4550 through the panel server
        RegPar_Laden(w.a, w.g, w.ofen);
        ASSERT_EQ(w.ofen, 2);
        w.refresh();  // the first refresh after a change only reads
        EXPECT_EQ(w.a.Eingabe[0], " ");
        EXPECT_EQ(w.a.p, 0);
        w.a.bearbeitet = 2;
        w.a.Eingabe[2] = "9,9";
        w.refresh();
        EXPECT_EQ(w.a.Eingabe[0], "1.50");
        EXPECT_EQ(w.a.Eingabe[1], "12.5");
        EXPECT_EQ(w.a.Eingabe[2], "9,9");
        EXPECT_EQ(w.a.Eingabe[3], "0.05");
        EXPECT_EQ(w.a.Ausgabe[0], "1234.5");
        EXPECT_EQ(w.a.Ausgabe[1], "120.0");
        EXPECT_EQ(w.a.Ausgabe[2], hmi ? "4550" : "46");
        EXPECT_EQ(w.a.Label3, "1206-041-XYZ");
        // Trend point 0 rounded half to even: 1234.5 -> 1234; output 45.5 -> 46.
        EXPECT_EQ(w.a.trend[0][0], 1234);
        EXPECT_EQ(w.a.trend[1][0], 120);
        EXPECT_EQ(w.a.trend[2][0], hmi ? 4550 : 46);
        // The largest value plus 20, cut to tens, at most 1800.
        EXPECT_EQ(w.a.achse_oben, hmi ? 1800 : 1250);
        EXPECT_EQ(w.a.Scal_Y[2], hmi ? " 1800 \xB0"
                                       "C"
                                     : " 1250 \xB0"
                                       "C");
        EXPECT_EQ(w.a.Scal_Y[1], hmi ? " 900 \xB0"
                                       "C"
                                     : " 625 \xB0"
                                       "C");
        EXPECT_EQ(w.a.Scal_Y[0],
                  "0 \xB0"
                  "C");
        EXPECT_EQ(w.a.p, 1);
    }
}

TEST(ReglerParameter, AxisStaysAt120UpToAHundredAndFollowsTheLargestValue) {
    Welt w;
    w.g.Ofen_Online[0] = true;
    RegPar_Laden(w.a, w.g, w.ofen);
    w.refresh();
    struct Fall {
        std::int16_t soll;  // tenths
        int oben;
    };
    for (const Fall& c : std::vector<Fall>{{0, 120}, {1000, 120}, {1010, 120}, {1100, 130}, {555, 130}}) {
        w.bild(0, 43) = c.soll;
        w.refresh(2400);
        EXPECT_EQ(w.a.achse_oben, c.oben) << c.soll;
        EXPECT_DOUBLE_EQ(w.a.skala, 2400.0 / c.oben);
    }
    // Segment p ends at the value's height and starts where segment p - 1 ended.
    const int j = w.a.p - 1;
    const auto& s = w.a.linien[0][static_cast<std::size_t>(j)];
    EXPECT_TRUE(s.sichtbar);
    EXPECT_DOUBLE_EQ(s.y2, 2400 - 56 * (2400.0 / 130));
    EXPECT_DOUBLE_EQ(s.y1, w.a.linien[0][static_cast<std::size_t>(j - 1)].y2);
}

TEST(ReglerParameter, TrendDropsTheOldestTwentyPointsWhenTheTwoHundredthArrives) {
    Welt w;
    w.g.Ofen_Online[0] = true;
    RegPar_Laden(w.a, w.g, w.ofen);
    Trend_Breite(w.a, 200 * 15 * 2 + 10);
    EXPECT_DOUBLE_EQ(w.a.dx, 30);
    w.refresh();
    for (int i = 0; i < 199; ++i) {
        w.bild(0, 44) = static_cast<std::int16_t>(i * 10);  // actual value i
        w.refresh();
    }
    ASSERT_EQ(w.a.p, 199);
    EXPECT_EQ(w.a.trend[1][198], 198);
    w.bild(0, 44) = 9990;
    w.refresh();
    EXPECT_EQ(w.a.p, 180);
    EXPECT_EQ(w.a.trend[1][0], 20);
    EXPECT_EQ(w.a.trend[1][178], 198);
    EXPECT_EQ(w.a.trend[1][179], 999);  // the new point, stored as the 180th
    for (int j = 0; j <= 179; ++j) EXPECT_TRUE(w.a.linien[1][static_cast<std::size_t>(j)].sichtbar) << j;
    for (int j = 180; j <= kTrendPunkte; ++j) EXPECT_FALSE(w.a.linien[1][static_cast<std::size_t>(j)].sichtbar) << j;

    // A controller change clears the trend; the next refresh only reads.
    Regler_Umwahl(w.a, w.g, w.ofen);
    EXPECT_EQ(w.a.p, 0);
    EXPECT_FALSE(w.a.linien[1][0].sichtbar);
    w.refresh();
    EXPECT_EQ(w.a.p, 0);
}

TEST(ReglerParameter, ControllerListFollowsTheFurnace) {
    Welt w;
    w.g.Ofen_Online = {true, true, false, false, false, false, false, false};
    w.g.Regler_Anzahl[1] = 3;
    w.g.Regler_Name[1] = {"Zone 1", "Zone 2", "Zone 3"};
    w.g.Regler_Anzahl[0] = 0;
    RegPar_Laden(w.a, w.g, w.ofen);
    ASSERT_EQ(w.a.ofen_liste.size(), 2U);
    EXPECT_EQ(w.ofen, 1);
    EXPECT_TRUE(w.a.regler_liste.empty());
    EXPECT_FALSE(w.a.regler_frei);
    Ofen_Klick(w.a, w.g, w.ofen, 1);
    EXPECT_EQ(w.ofen, 2);
    ASSERT_EQ(w.a.regler_liste.size(), 3U);
    EXPECT_TRUE(w.a.regler_frei);
    EXPECT_EQ(w.a.regler_index, 0);
    Regler_Klick(w.a, w.g, w.ofen, 2);
    EXPECT_EQ(w.a.c, 2);
    EXPECT_EQ(w.a.worte.Tn, 200 + 10 + 48);
    // Back to a furnace without named controllers: the list is empty and the controller number stays.
    Ofen_Klick(w.a, w.g, w.ofen, 0);
    EXPECT_TRUE(w.a.regler_liste.empty());
    EXPECT_EQ(w.a.c, 2);
}

TEST(ReglerParameter, LeadingNumber) {
    struct Fall {
        const char* text;
        double wert;
    };
    for (const Fall& c : std::vector<Fall>{{"12", 12},
                                           {"  -1.25abc", -1.25},
                                           {"+.5", 0.5},
                                           {"x1", 0},
                                           {"1 000", 1000},
                                           {"3e", 3},
                                           {"3e-1", 0.3},
                                           {"-", 0},
                                           {".", 0},
                                           {"7.", 7}}) {
        EXPECT_DOUBLE_EQ(Fuehrende_Zahl(c.text), c.wert) << c.text;
    }
}

}  // namespace
}  // namespace fx
