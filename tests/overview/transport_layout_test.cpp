// The plant picture of a line controller: decoding the station table, laying out the columns, moving
// lifts and the carriage, loads, markers, captions and read-outs.
#include "overview/transport_layout.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "transport_fixture.h"

namespace fx {
namespace {

using test::Linien_Bild;
using test::test_rahmen;

std::size_t u(int i) { return static_cast<std::size_t>(i); }

struct Eintrag {
    int art, nummer;
    bool hub_bit;
    int zweites;
};

struct Tabellen_Fall {
    const char* name;
    std::vector<Eintrag> eintraege;  // entries 0..
    int stationen;
    std::vector<int> codes;          // Station_Code of positions 1..stationen
    std::vector<bool> hub;           // lift of positions 1..stationen
    std::vector<std::string> texte;  // TXT_Ofen captions of positions 1..stationen ("" = none shown)
    std::vector<int> index;          // Station_Index slots 0..9
    bool wagen;
};

TEST(TransportInit, DecodesStationTablesIntoPositionsSlotsAndCaptions) {
    constexpr int W = station_art::Transport, A = station_art::Aufgabe, E = station_art::ENT, S = station_art::SNT,
                  B = station_art::Abgabe;
    const Tabellen_Fall faelle[] = {
        {"demonstration line",
         {{W, 0, false, 0}, {A, 0, true, 0}, {E, 1, false, 0}, {E, 2, false, 0}, {S, 3, false, 0}, {B, 0, false, 13}},
         5,
         {A, E, E, S, B},
         {true, true, true, true, true},
         {"Aufgabe", "ENT 1", "ENT 2", "SNT 3", "Abgabe"},
         {0, 1, 5, 2, 3, 4, 0, 0, 0, 0},
         true},
        {"lift rule of loading and unloading stations, numbers 0 and 15",
         {{W, 0, false, 0},
          {A, 0, false, 12},
          {A, 0, false, 11},
          {A, 0, true, 12},
          {E, 0, false, 0},
          {S, 15, false, 0},
          {B, 0, false, 11},
          {B, 0, false, 0x010D},
          {B, 0, true, 0}},
         8,
         {A, A, A, E, S, B, B, B},
         {false, true, true, true, true, false, true, true},
         {"Aufgabe", "Aufgabe", "Aufgabe", "ENT 0", "SNT 15", "Abgabe", "Abgabe", "Abgabe"},
         {0, 3, 8, 4, 5, 0, 0, 0, 0, 0},  // the last loading and unloading station keep the slot
         true},
        {"ten stations and eight furnaces: nine columns, seven furnaces",
         {{0, 0, false, 0},
          {A, 0, true, 0},
          {E, 1, false, 0},
          {E, 2, false, 0},
          {E, 3, false, 0},
          {S, 4, false, 0},
          {S, 5, false, 0},
          {E, 6, false, 0},
          {E, 7, false, 0},
          {E, 8, false, 0},
          {B, 0, true, 0}},
         9,
         {A, E, E, E, S, S, E, E, 0},
         {true, true, true, true, true, true, true, true, true},
         {"Aufgabe", "ENT 1", "ENT 2", "ENT 3", "SNT 4", "SNT 5", "ENT 6", "ENT 7", ""},
         {0, 1, 0, 2, 3, 4, 5, 6, 7, 8},
         false},
        {"no stations", {{W, 0, false, 0}, {3, 0, false, 0}}, 0, {}, {}, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    };
    for (const Tabellen_Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Linien_Bild bild;
        for (std::size_t k = 0; k < f.eintraege.size(); ++k) {
            const Eintrag& e = f.eintraege[k];
            bild.eintrag(static_cast<int>(k), e.art, e.nummer, e.hub_bit, e.zweites);
        }
        Transport_Bild b;
        Transport_INIT(b, bild.worte(), test_rahmen());
        ASSERT_EQ(b.Stationen_Anzahl, f.stationen);
        for (int k = 1; k <= f.stationen; ++k) {
            SCOPED_TRACE(k);
            const auto ki = u(k);
            EXPECT_EQ(b.Station_Code[ki], f.codes[ki - 1]);
            EXPECT_TRUE(b.TransBild[ki].sichtbar);
            const bool station = f.codes[ki - 1] != 0;
            const bool ofen = f.codes[ki - 1] == E || f.codes[ki - 1] == S;
            EXPECT_EQ(b.HUB[ki].sichtbar, station && f.hub[ki - 1]);
            EXPECT_EQ(b.End0[ki].sichtbar, station && f.hub[ki - 1]);
            EXPECT_EQ(b.End1[ki].sichtbar, station && f.hub[ki - 1]);
            EXPECT_EQ(b.EndW[ki].sichtbar, station);
            EXPECT_EQ(b.OfenBild[ki].sichtbar, ofen);
            EXPECT_EQ(b.TXT_Ofen[ki].sichtbar, station);
            if (station) {
                EXPECT_EQ(b.TXT_Ofen[ki].text, f.texte[ki - 1]);
            }
        }
        for (int k = f.stationen + 1; k < kStationsSlots; ++k) EXPECT_FALSE(b.TransBild[u(k)].sichtbar) << k;
        for (int s = 0; s < kStationsSlots; ++s) EXPECT_EQ(b.Station_Index[u(s)], f.index[u(s)]) << "slot " << s;
        EXPECT_EQ(b.Transport.sichtbar, f.wagen);
        EXPECT_EQ(b.End0[0].sichtbar, f.stationen > 0);
        for (int k = 0; k < kStationsSlots; ++k) EXPECT_EQ(b.Station_Alt[u(k)], -1);
    }
}

TEST(TransportInit, PlacesFramesFurnacesMarkersTrackEndsAndCarriage) {
    Linien_Bild bild;
    bild.standard_linie();
    Transport_Bild b;
    Transport_INIT(b, bild.worte(), test_rahmen());

    // Column k: frame 900 wide and 990 high standing on the base line at 1000 + 1000 k.
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const auto ki = u(k);
        const Rechteck tb = b.TransBild[ki].ort;
        EXPECT_DOUBLE_EQ(tb.left, 1000.0 + 1000.0 * k);
        EXPECT_DOUBLE_EQ(tb.width, 900);
        EXPECT_DOUBLE_EQ(tb.height, 990);
        EXPECT_DOUBLE_EQ(tb.top, 5010);
        EXPECT_DOUBLE_EQ(b.OfenBild[ki].ort.top, 4110);
        EXPECT_DOUBLE_EQ(b.OfenBild[ki].ort.height, 900);
        EXPECT_DOUBLE_EQ(b.TXT_Ofen[ki].ort.top, 4110);
        EXPECT_DOUBLE_EQ(b.Charge[ki].ort.top, 4110 + transport_mass::kText_Hoehe);
        EXPECT_DOUBLE_EQ(b.PROG[ki].ort.top, 4110 - transport_mass::kText_Hoehe - 30);
        EXPECT_DOUBLE_EQ(b.EndW[ki].ort.left, tb.left + 450 - transport_mass::kMarke / 2);
        EXPECT_DOUBLE_EQ(b.EndW[ki].ort.top, 6000 - transport_mass::kMarke);
        EXPECT_DOUBLE_EQ(b.End0[ki].ort.top, 5010);
        EXPECT_DOUBLE_EQ(b.End1[ki].ort.top, 6000 - transport_mass::kMarke);
        EXPECT_DOUBLE_EQ(b.Hub_Unten[ki], 6000 - transport_mass::kHub_Hoehe);
    }
    // Furnace lifts travel from the frame's top, the loading and unloading lifts from one lift lower.
    EXPECT_DOUBLE_EQ(b.Hub_Oben[2], 5010);
    EXPECT_DOUBLE_EQ(b.Hub_Oben[1], 5010 + transport_mass::kHub_Hoehe);
    EXPECT_DOUBLE_EQ(b.Hub_Oben[5], 5010 + transport_mass::kHub_Hoehe);
    // Track ends left of the first and right of the last column.
    EXPECT_DOUBLE_EQ(b.End0[0].ort.left, 2000 - transport_mass::kMarke);
    EXPECT_DOUBLE_EQ(b.End1[0].ort.left, 6900);
    EXPECT_DOUBLE_EQ(b.Transport.ort.width, 900);
    EXPECT_DOUBLE_EQ(b.Transport.ort.top, 6000 - 2.5 * transport_mass::kTransport_Hoehe);

    // A later set-up with fewer stations after leaving the picture shows only its own columns; the left
    // track end moves with the first column once it was hidden.
    Transport_Verlassen(b);
    Linien_Bild kurz;
    kurz.eintrag(1, station_art::ENT, 1);
    kurz.eintrag(2, station_art::ENT, 2);
    Transport_Rahmen r = test_rahmen();
    r.spalte_links[1] = 2500;
    Transport_INIT(b, kurz.worte(), r);
    EXPECT_EQ(b.Stationen_Anzahl, 2);
    for (int k = 3; k <= 5; ++k) EXPECT_FALSE(b.TransBild[u(k)].sichtbar);
    EXPECT_DOUBLE_EQ(b.End0[0].ort.left, 2500 - transport_mass::kMarke);
    EXPECT_DOUBLE_EQ(b.End1[0].ort.left, 3900);
}

struct Hub_Fall {
    std::int32_t ist, oben, unten;
    double top;
};

TEST(TransportAktual, LiftFollowsItsValueBetweenTheEndPositionsAndIsHeldAtBothEnds) {
    // Position 2 is ENT 1 in slot 3: upper place 5010, lower place 5880.
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const Hub_Fall faelle[] = {
        {100, 100, 1100, 5010},    {1100, 100, 1100, 5880}, {600, 100, 1100, 5445},  {0, 100, 1100, 5010},
        {5000, 100, 1100, 5880},   {1100, 1100, 100, 5010}, {100, 1100, 100, 5880},  {600, 1100, 100, 5445},
        {2000, 1100, 100, 5010},   {-50, 1100, 100, 5880},  {500, 700, 700, 5010},   {-500, 700, 700, 5010},
        {kMax, kMin, kMax, 5880},  {0, kMin, kMax, 5445},   {kMin, kMax, kMin, 5880},
        {-1, -1001, 999, 5445},  // the value that also marks "not drawn yet" is drawn after a set-up
    };
    for (const Hub_Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.ist << " in " << f.oben << ".." << f.unten);
        Linien_Bild bild;
        bild.standard_linie();
        bild.slot(3, f.ist, f.oben, f.unten, 2000);
        bild.wort(173, 2);
        Transport_Bild b;
        Transport_INIT(b, bild.worte(), test_rahmen());
        Transport_Aktual(b, bild.worte(), {});
        EXPECT_NEAR(b.HUB[2].ort.top, f.top, 0.5);
        EXPECT_NEAR(b.Tuer1[2].ort.top, f.top - transport_mass::kTuer_Hoehe, 0.5);
        EXPECT_NEAR(b.TXT_Tuer[2].ort.top, b.Tuer1[2].ort.top, 1e-9);
        EXPECT_DOUBLE_EQ(b.TXT_Tuer[2].ort.left, 3000 + 450 - transport_mass::kTuer_Text_Breite / 2);
        EXPECT_EQ(b.Station_Alt[2], f.ist != 0 ? f.ist : -1);
    }
}

TEST(TransportAktual, LiftMovesOnlyWhenItsValueChanges) {
    Linien_Bild bild;
    bild.standard_linie();
    bild.slot(3, 600, 100, 1100, 2000);
    Transport_Bild b;
    Transport_INIT(b, bild.worte(), test_rahmen());
    Transport_Aktual(b, bild.worte(), {});
    ASSERT_NEAR(b.HUB[2].ort.top, 5445, 0.5);
    // New end values with the same lift value do not move the image until the value changes.
    bild.slot(3, 600, 600, 1100, 2000);
    Transport_Aktual(b, bild.worte(), {});
    EXPECT_NEAR(b.HUB[2].ort.top, 5445, 0.5);
    bild.slot(3, 601, 600, 1100, 2000);
    Transport_Aktual(b, bild.worte(), {});
    EXPECT_NEAR(b.HUB[2].ort.top, 5010 + 870.0 / 500, 0.01);
}

struct Wagen_Fall {
    std::int32_t wert;
    double links;
};

TEST(TransportAktual, CarriageIsInterpolatedBetweenStationFramesAndClampedAtTheLineEnds) {
    // Places: position 1 at 1000, 2 at 2000, 3 at 3000, 4 at 4000, 5 at 6000; frames at 2000..6000.
    const Wagen_Fall faelle[] = {{-1, 2000}, {-7, 2000},   {500, 2000},  {1000, 2000}, {1500, 2500},
                                 {3000, 4000}, {5000, 5500}, {6000, 6000}, {90000, 6000}};
    for (const Wagen_Fall& f : faelle) {
        SCOPED_TRACE(f.wert);
        Linien_Bild bild;
        bild.standard_linie();
        bild.slot(1, 0, 0, 0, 1000);
        bild.slot(3, 0, 0, 0, 2000);
        bild.slot(4, 0, 0, 0, 3000);
        bild.slot(5, 0, 0, 0, 4000);
        bild.slot(2, 0, 0, 0, 6000);
        bild.wagen(f.wert);
        Transport_Bild b;
        Transport_INIT(b, bild.worte(), test_rahmen());
        Transport_Aktual(b, bild.worte(), {});
        EXPECT_NEAR(b.Transport.ort.left, f.links, 0.01);
        EXPECT_DOUBLE_EQ(b.Tuer1[0].ort.left, b.Transport.ort.left);
        EXPECT_DOUBLE_EQ(b.TXT_Tuer[0].ort.left, b.Transport.ort.left + 450 - transport_mass::kTuer_Text_Breite / 2);
    }
}

TEST(TransportAktual, CarriageAtSegmentStartForEqualPlacesAndUnmovedWithoutPlaces) {
    Linien_Bild bild;
    bild.eintrag(0, station_art::Transport);
    bild.eintrag(1, station_art::Aufgabe, 0, true);
    bild.eintrag(2, station_art::ENT, 1);
    bild.eintrag(3, station_art::ENT, 2);
    // A lift with a range first, so that no scale of another element could leak into the carriage.
    bild.slot(1, 900, 100, 1100, 1000);
    bild.slot(3, 0, 0, 0, 1000);
    bild.slot(4, 0, 0, 0, 3000);
    bild.wagen(800);
    Transport_Bild b;
    Transport_INIT(b, bild.worte(), test_rahmen());
    Transport_Aktual(b, bild.worte(), {});
    EXPECT_DOUBLE_EQ(b.Transport.ort.left, 2000);

    // Before any place has arrived no segment exists: the carriage stays, every lift at its upper place.
    Linien_Bild leer;
    leer.standard_linie();
    Transport_Bild c;
    c.Transport.ort.left = 777;
    Transport_INIT(c, leer.worte(), test_rahmen());
    Transport_Aktual(c, leer.worte(), {});
    EXPECT_DOUBLE_EQ(c.Transport.ort.left, 777);
    EXPECT_DOUBLE_EQ(c.Tuer1[0].ort.left, 777);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_DOUBLE_EQ(c.HUB[u(k)].ort.top, c.Hub_Oben[u(k)]) << k;
        EXPECT_FALSE(c.Tuer1[u(k)].sichtbar);
        EXPECT_EQ(c.EndW[u(k)].farbe, kTransport_Rot);
        EXPECT_EQ(c.End0[u(k)].farbe, kTransport_Rot);
    }
}

TEST(TransportAktual, LoadsShowTheirStateDigitOnlyWhereTheStationHasALift) {
    Linien_Bild bild;
    bild.standard_linie();
    bild.wort(171, 9);   // loading station (slot 1): only bits 0..2 count -> "1"
    bild.wort(173, 8);   // ENT 1 (slot 3): 8 -> no load
    bild.wort(174, 7);   // ENT 2
    bild.wort(175, 0);   // SNT 3
    bild.wort(172, 3);   // unloading station (slot 2)
    bild.wort(170, 4);   // the carriage's own load
    Transport_Bild b;
    Transport_INIT(b, bild.worte(), test_rahmen());
    Transport_Aktual(b, bild.worte(), {});
    const struct {
        int k;
        bool sichtbar;
        const char* ziffer;
    } erwartet[] = {{1, true, "1"}, {2, false, ""}, {3, true, "7"}, {4, false, ""}, {5, true, "3"}};
    for (const auto& e : erwartet) {
        SCOPED_TRACE(e.k);
        EXPECT_EQ(b.Tuer1[u(e.k)].sichtbar, e.sichtbar);
        EXPECT_EQ(b.TXT_Tuer[u(e.k)].sichtbar, e.sichtbar);
        if (e.sichtbar) {
            EXPECT_EQ(b.TXT_Tuer[u(e.k)].text, e.ziffer);
        }
    }
    EXPECT_TRUE(b.Tuer1[0].sichtbar);
    EXPECT_EQ(b.TXT_Tuer[0].text, "4");

    // A loading station without a lift hides its load whatever the state.
    bild.eintrag(1, station_art::Aufgabe, 0, false, 12);
    Transport_INIT(b, bild.worte(), test_rahmen());
    Transport_Aktual(b, bild.worte(), {});
    EXPECT_FALSE(b.Tuer1[1].sichtbar);
    EXPECT_FALSE(b.TXT_Tuer[1].sichtbar);
}

TEST(TransportAktual, MarkerColoursFollowStopAndEndSignalsAndBitsPast15CountAsClear) {
    Linien_Bild bild;
    bild.standard_linie();
    bild.wort(248, 0x0009);              // stop signals of slots 1 and 4
    bild.wort(259, (1 << 2) | (1 << 7));  // slot 1 upper end, slot 3 lower end
    Transport_Bild b;
    Transport_INIT(b, bild.worte(), test_rahmen());
    Transport_Aktual(b, bild.worte(), {});
    const std::uint32_t G = kTransport_Gruen, R = kTransport_Rot;
    const std::uint32_t halt[] = {G, R, G, R, R};
    const std::uint32_t oben[] = {G, R, R, R, R};
    const std::uint32_t unten[] = {R, G, R, R, R};
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(b.EndW[u(k)].farbe, halt[k - 1]);
        EXPECT_EQ(b.End0[u(k)].farbe, oben[k - 1]);
        EXPECT_EQ(b.End1[u(k)].farbe, unten[k - 1]);
    }

    // Seven furnaces: position k is slot k + 1, so position 7's end signals would be bits 16 and 17.
    Linien_Bild sieben;
    for (int k = 1; k <= 7; ++k) sieben.eintrag(k, station_art::ENT, k);
    sieben.wort(248, 0xFFFF);
    sieben.wort(259, 0xFFFF);
    Transport_Bild c;
    Transport_INIT(c, sieben.worte(), test_rahmen());
    Transport_Aktual(c, sieben.worte(), {});
    EXPECT_EQ(c.End0[6].farbe, G);
    EXPECT_EQ(c.End1[6].farbe, G);
    EXPECT_EQ(c.End0[7].farbe, R);
    EXPECT_EQ(c.End1[7].farbe, R);
    EXPECT_EQ(c.EndW[7].farbe, G);
}

TEST(TransportAktual, TargetsStartAtTheCurrentValueThenFollowWord4WithTheLowerEndWinning) {
    Linien_Bild bild;
    for (int k = 1; k <= 5; ++k) bild.eintrag(k, station_art::ENT, k);  // positions 1..5 in slots 3..7
    for (int j = 3; j <= 7; ++j) bild.slot(j, 100 * j, 10 * j, 1000 * j, 0);
    Transport_Bild b;
    Transport_INIT(b, bild.worte(), test_rahmen());
    Transport_Aktual(b, bild.worte(), {});
    // First run: positions 1..4 take their current value; position 5 shows 0 always.
    EXPECT_EQ(b.Soll_POS[1], "300");
    EXPECT_EQ(b.Soll_POS[4], "600");
    EXPECT_EQ(b.Soll_POS[5], "0");
    EXPECT_EQ(b.MousePOS[2], "300");
    EXPECT_EQ(b.MousePOS[6], "700");

    bild.wort(4, (1 << 4) | (1 << 6) | (1 << 7) | (1 << 10) | (1 << 11));  // p2 upper, p3 both, p5 ignored
    Transport_Aktual(b, bild.worte(), {});
    EXPECT_EQ(b.Soll_POS[1], "300");   // no bit: keeps its target
    EXPECT_EQ(b.Soll_POS[2], "40");    // upper end of slot 4
    EXPECT_EQ(b.Soll_POS[3], "5000");  // lower end of slot 5 wins over its upper end
    EXPECT_EQ(b.Soll_POS[5], "0");
}

TEST(TransportAktual, CaptionsProgramNamesAndFreeColumns) {
    Linien_Bild bild;
    bild.standard_linie();
    bild.slot(1, 0, 0, 0, -25);
    Transport_Werte w;
    for (int f = 0; f < 8; ++f) {
        w.Charge_Nr[u(f)] = 240000 + f;
        w.Progname[u(f)] = "Prog " + std::to_string(f);
    }
    w.Teiler[6] = 10;
    w.PV[6] = 8503;
    w.SP[6] = -15;
    w.Einheit[6] = "\xB0" "C  ";
    w.Teiler[7] = 0;  // no divisor: the column keeps what it showed
    Transport_Bild b;
    b.MousePOS[8] = "alt";
    Transport_INIT(b, bild.worte(), test_rahmen());
    Transport_Aktual(b, bild.worte(), w);
    EXPECT_EQ(b.Charge[1].text, "Charge 240000");  // the loading station shows furnace 1's batch
    EXPECT_EQ(b.Charge[3].text, "Charge 240002");
    EXPECT_EQ(b.PROG[3].text, "Prog 2");
    EXPECT_EQ(b.PROG[1].text, "");
    EXPECT_EQ(b.HUB_Tip[1], "-25");
    EXPECT_EQ(b.HUB_Tip[2], " 0");
    EXPECT_EQ(b.MousePOS[7], "850.3\xB0" "C  ");
    EXPECT_EQ(b.Soll_POS[6], "-1.5\xB0" "C  ");
    EXPECT_EQ(b.MousePOS[8], "alt");

    // A furnace in the ninth column has no furnace index: no batch, no program, no load words.
    Linien_Bild neun;
    neun.eintrag(1, station_art::Aufgabe, 0, true);
    neun.eintrag(2, station_art::Abgabe, 0, true);
    for (int k = 3; k <= 9; ++k) neun.eintrag(k, station_art::ENT, k);
    neun.wort(180, 5);
    Transport_Bild c;
    Transport_INIT(c, neun.worte(), test_rahmen());
    Transport_Aktual(c, neun.worte(), w);
    EXPECT_EQ(c.Charge[8].text, "Charge 240007");
    EXPECT_EQ(c.Charge[9].text, "");
    EXPECT_EQ(c.PROG[9].text, "");
    EXPECT_FALSE(c.Tuer1[9].sichtbar);
}

TEST(TransportInit, RemembersTheTableItWasLaidOutFrom) {
    Linien_Bild bild;
    Transport_Bild b;
    Transport_INIT(b, bild.worte(), test_rahmen());
    EXPECT_FALSE(Stationstabelle_Geaendert(b, bild.worte()));
    bild.standard_linie();
    EXPECT_TRUE(Stationstabelle_Geaendert(b, bild.worte()));
    Transport_INIT(b, bild.worte(), test_rahmen());
    EXPECT_FALSE(Stationstabelle_Geaendert(b, bild.worte()));
    bild.wort(4, 0x00FF);  // words outside the table do not count
    bild.wort(72, 0x0C00);
    EXPECT_FALSE(Stationstabelle_Geaendert(b, bild.worte()));
    bild.wort(71, 1);
    EXPECT_TRUE(Stationstabelle_Geaendert(b, bild.worte()));
}

TEST(TransportAktual, LongWordsAreLowHalfFirstAndSigned) {
    Linien_Bild bild;
    bild.wort(10, 0x5678);
    bild.wort(11, 0x1234);
    bild.wort(12, 0xFFFF);
    bild.wort(13, 0xFFFF);
    EXPECT_EQ(Langwort(bild.worte(), 10), 0x12345678);
    EXPECT_EQ(Langwort(bild.worte(), 12), -1);
    EXPECT_EQ(Langwort(bild.worte(), 1140), static_cast<std::int32_t>(static_cast<std::uint16_t>(bild.w[1140])));
    EXPECT_EQ(Langwort(bild.worte(), -3), 0);
}

}  // namespace
}  // namespace fx
