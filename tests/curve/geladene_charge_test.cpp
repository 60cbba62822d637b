#include "curve/geladene_charge.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "charge_bau.h"
#include "frame/texte.h"

using namespace testbau;
using fx::Chargen_Satz;
using fx::Geladene_Charge;

namespace {

// An old-form batch file: record 1 the furnace name, data from record 5.
Datei alte_form(const std::string& ofen = "Ofen Nord") {
    Datei d;
    Chargen_Satz s1;
    s1.zeit_setzen(zeit(2024, 3, 5, 14, 0, 0));
    fx::Ofen_Name_Packen(s1, ofen);
    d.setze(1, s1);
    return d;
}

struct Geladen {
    std::unique_ptr<fx::Globale_Daten> g = modell();
    std::unique_ptr<Geladene_Charge> c;
    fs::path pfad;

    Geladen(const Datei& d, const std::string& ordner, const std::string& name = "D1206042XYZ000123050324.CXD",
            char dezimal = '.') {
        fs::path dir = frischer_ordner(ordner);
        pfad = dir / name;
        d.schreiben(pfad);
        g->Chargen_Datei = pfad.string();
        fx::Kurven_Texte t;
        t.dezimal = dezimal;
        c = std::make_unique<Geladene_Charge>(*g, routinen(), t);
        c->Charge_geladen();
    }
};

}  // namespace

TEST(GeladeneCharge, FixedLayoutBatchGivesListsLabelsAndSummary) {
    Datei d = alte_form();
    d.an(mess(110, zeit(2024, 3, 5, 14, 7, 9), {850, 845, 300, 123, 456, 1, 0}));
    d.an(mess(110, zeit(2024, 3, 5, 14, 8, 9), {-5, 850, 45, 0, 0, 2, 5}));
    Geladen l(d, "fest");
    const auto& c = *l.c;

    EXPECT_EQ(l.g->Ofen_Art[0], 0);
    EXPECT_EQ(l.g->Chargen_Text[0], "Standard 1            ");
    EXPECT_EQ(l.g->Chargen_Text[40], "MELD 40               ");
    EXPECT_EQ(c.Ofen_Titel(), "Ofen Nord       ");
    EXPECT_EQ(c.Serien_Titel(), "1206-042-XYZ, Charge  123");
    EXPECT_EQ(c.Label_Start(), "05.03.24 14:07");
    EXPECT_EQ(c.Label_Ende(), "05.03.24 14:08");
    EXPECT_EQ(c.Label_Dauer(), "0,00:01");
    EXPECT_EQ(c.Skala_Max(), 2);
    EXPECT_EQ(c.Skala(), 20);
    EXPECT_EQ(c.Letzter_Satz(), 6u);

    EXPECT_EQ(texte(c, c.Wertliste(0)),
              (std::vector<std::string>{"240305 14:07:09   850" + G, "240305 14:08:09   -5" + G}));
    EXPECT_EQ(texte(c, c.Wertliste(2)), (std::vector<std::string>{"240305 14:07:09   44%", "240305 14:08:09   45%"}));
    EXPECT_EQ(werte(c.Wertliste(2)), (std::vector<std::int32_t>{44, 45}));
    EXPECT_EQ(texte(c, c.Wertliste(3)),
              (std::vector<std::string>{"240305 14:07:09--- Ein  ---", "240305 14:08:09--- Halt  ---"}));
    EXPECT_EQ(werte(c.Wertliste(3)), (std::vector<std::int32_t>{10, 6}));
    EXPECT_EQ(texte(c, c.Wertliste(4))[0], "240305 14:07:09   12.3A");
    EXPECT_EQ(texte(c, c.Wertliste(5))[0], "240305 14:07:09   45.6V");
    EXPECT_EQ(texte(c, c.Wertliste(6)), (std::vector<std::string>{"240305 14:07:09   3.707 Ohm", "240305 14:08:09"}));
    EXPECT_EQ(texte(c, c.Meldliste(1))[1], "240305 14:08:09   0005");
    EXPECT_EQ(texte(c, c.Meldliste(3))[0], "240305 14:07:09" + std::string(45, ' '));
    for (int k : {7, 8, 9, 10}) EXPECT_TRUE(c.Wertliste(k).empty());
    for (int k = 0; k < 11; ++k) EXPECT_TRUE(c.Sollliste(k).empty());
    EXPECT_TRUE(c.Meldliste(2).empty());
    EXPECT_TRUE(c.Meldliste(4).empty());

    const std::string t0 = "240305 14:07:09  ", t1 = "240305 14:08:09  ";
    EXPECT_EQ(c.Info_Meldetext(),
              "\r\n" + t0 + "  " + std::string(8, ' ') + " 01 Standard 1            \r\n" + t1 +
                  "      geht 01 Standard 1            \r\n" + t1 + "     kommt 02 Standard 2            \r\n" + t1 +
                  "     kommt 17 Standard 17           \r\n" + t1 + "     kommt 19 Standard 19           \r\n");
    EXPECT_TRUE(c.Ende_Sichtbar());
}

TEST(GeladeneCharge, MeasurementRecordValues) {
    struct Fall {
        std::int16_t w12, w14, w16, w18;
        std::string strom, widerstand, status, hex;
        std::int32_t r_wert, b_wert, s_wert;
    };
    const std::vector<Fall> faelle = {
        {300, 3, 2, 3, "0.3A", "   0.667 Ohm", "--- Ein  ---", "0003", 667, 44, 10},
        {0, 8, 5, 2, "0.8A", "   0.625 Ohm", "--- Halt  ---", "0002", 625, 0, 6},
        {0, 2000, 3, 4, "200.0A", "   0.002 Ohm", "--- Aus  ---", "0004", 2, 0, 2},
        {0, 2000, 1, 10, "200.0A", "   0.000 Ohm", "--- Halt  ---", "000A", 0, 0, 6},
        {0, 1, 40, -32768, "0.1A", "   40.000 Ohm", "--- Aus  ---", "8000", 0, 0, 2},
        {0, 0, 7, 0, "0.0A", "", "--- Aus  ---", "0000", 0, 0, 2},
        {0, -4, 7, 0, "-0.4A", "", "--- Aus  ---", "0000", 0, 0, 2},
    };
    Datei d = alte_form();
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        const auto& f = faelle[i];
        d.an(mess(110, zeit(2024, 3, 5, 14, static_cast<int>(i), 0), {1, 2, f.w12, f.w14, f.w16, f.w18, 0}));
    }
    Geladen l(d, "messwerte");
    const auto& c = *l.c;
    ASSERT_EQ(c.Wertliste(6).size(), faelle.size());
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        const auto& f = faelle[i];
        SCOPED_TRACE(i);
        std::string t = c.Text(c.Wertliste(0)[i]).substr(0, 15);
        EXPECT_EQ(c.Text(c.Wertliste(4)[i]), t + "   " + f.strom);
        EXPECT_EQ(c.Text(c.Wertliste(6)[i]), t + f.widerstand);
        EXPECT_EQ(c.Wertliste(6)[i].wert, f.r_wert);
        EXPECT_EQ(c.Wertliste(2)[i].wert, f.b_wert);
        EXPECT_EQ(c.Text(c.Wertliste(3)[i]), t + f.status);
        EXPECT_EQ(c.Wertliste(3)[i].wert, f.s_wert);
        EXPECT_EQ(c.Text(c.Meldliste(0)[i]), t + "   " + f.hex);
    }
}

TEST(GeladeneCharge, ResamplingFillsHoldsInterpolatesAndEndsAtTheLastSample) {
    Datei d = alte_form();
    auto t = [](int min) { return zeit(2024, 3, 5, 10, min, 0); };
    d.an(mess(110, t(0), {0, 0, 0, 0, 0, 1, 0}));
    d.an(mess(110, t(1), {30, 0, 0, 0, 0, 1, 0}));
    d.an(mess(110, t(2), {60, 100, 0, 0, 0, 1, 0}));
    Geladen l(d, "slots");
    auto reihe = [&](int k, int von, int bis) {
        const auto& a = l.c->Slots().Slot_Ist[k];
        return std::vector<std::int32_t>(a.begin() + von, a.begin() + bis);
    };
    auto erster_leerer = [&](int k) {
        const auto& leer = l.c->Slots().Slot_Leer[k];
        return static_cast<int>(std::find(leer.begin(), leer.end(), true) - leer.begin());
    };
    ASSERT_EQ(l.c->Skala(), 20);
    // Each later sample fills two slots; the held slot before it becomes the midpoint. The trace ends at its
    // last sample's value: the slots after it hold nothing (no fall to 0).
    EXPECT_EQ(reihe(0, 0, 13), (std::vector<std::int32_t>{0, 15, 30, 30, 45, 60, 60, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(reihe(1, 3, 15), (std::vector<std::int32_t>{0, 50, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(reihe(3, 0, 8), (std::vector<std::int32_t>{10, 10, 10, 10, 10, 10, 10, 0}));
    for (int k : {0, 1, 3}) EXPECT_EQ(erster_leerer(k), 7) << "channel " << k;
    EXPECT_EQ(erster_leerer(7), 0) << "a channel the batch does not have holds nothing";
    EXPECT_EQ(l.c->Slots().Slot_Soll[1][5], 0);
    EXPECT_FALSE(l.c->Achse().vor);
    EXPECT_FALSE(l.c->Achse().zurueck);
    // A window starting at the second entry fills slot 0 from it.
    l.c->Fenster_Setzen(t(1), 20);
    EXPECT_EQ(reihe(0, 0, 6), (std::vector<std::int32_t>{30, 45, 60, 60, 0, 0}));
    EXPECT_EQ(erster_leerer(0), 4);
    EXPECT_TRUE(l.c->Achse().zurueck);
    EXPECT_EQ(l.c->Achse().label[0], "05.03.24 10:01");
    EXPECT_EQ(l.c->Achse().label[4], "05.03.24 12:01");
}

// Which slots of the first channel hold a value, for windows before, over and after the samples, and as a
// running batch grows: a slot holds a value from the first sample (or from the window start when there
// were samples before it) up to the last sample; a 0 sample after a value still fades it.
TEST(GeladeneCharge, OnlySlotsBetweenTheFirstAndTheLastSampleHoldValues) {
    auto t = [](int min) { return zeit(2024, 3, 5, 10, min, 0); };
    struct Fall {
        const char* name;
        std::vector<std::pair<int, std::int16_t>> proben;  // minute, value of channel 0
        int fenster_minute;                                 // window start (minutes, -1: the batch start)
        std::vector<std::pair<int, std::int16_t>> dazu;     // samples appended afterwards
        int von, bis;                                       // slots holding a value
        std::vector<std::pair<int, std::int32_t>> werte;    // slot, value
    };
    const std::vector<Fall> faelle = {
        {"ends at 80 after a rise", {{0, 20}, {1, 50}, {2, 80}}, -1, {}, 0, 6, {{5, 80}, {6, 80}}},
        {"window starts ten minutes before the first sample", {{10, 70}, {11, 90}}, 0, {}, 29, 33,
         {{29, 70}, {30, 70}, {32, 90}, {33, 90}}},
        {"window in a pause keeps holding the next sample", {{0, 40}, {30, 60}}, 10, {}, 0, 60,
         {{0, 60}, {59, 60}, {60, 60}}},
        {"a 0 sample fades the value before it", {{0, 100}, {1, 100}, {2, 0}}, -1, {}, 0, 6,
         {{3, 100}, {4, 25}, {5, 12}, {6, 6}}},
        {"a running batch ends at its newest sample", {{0, 20}, {1, 40}}, -1, {{2, 60}, {3, 80}}, 0, 9,
         {{5, 60}, {6, 60}, {8, 80}, {9, 80}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Datei d = alte_form();
        for (const auto& [m, v] : f.proben) d.an(mess(110, t(m), {v, 0, 0, 0, 0, 1, 0}));
        Geladen l(d, "leere_slots");
        if (f.fenster_minute >= 0) l.c->Fenster_Setzen(t(f.fenster_minute), 20);
        if (!f.dazu.empty()) {
            for (const auto& [m, v] : f.dazu) d.an(mess(110, t(m), {v, 0, 0, 0, 0, 1, 0}));
            d.schreiben(l.pfad);
            l.c->Charge_Online();
        }
        const auto& s = l.c->Slots();
        ASSERT_EQ(l.c->Skala(), 20);
        for (int i = 0; i < fx::kSlots; ++i) {
            const bool wert = i >= f.von && i <= f.bis;
            EXPECT_EQ(s.Slot_Leer[0][static_cast<std::size_t>(i)], !wert) << "slot " << i;
            if (!wert) {
                EXPECT_EQ(s.Slot_Ist[0][static_cast<std::size_t>(i)], 0) << "slot " << i;
            }
        }
        for (const auto& [slot, v] : f.werte) EXPECT_EQ(s.Slot_Ist[0][static_cast<std::size_t>(slot)], v) << "slot " << slot;
    }
}

TEST(GeladeneCharge, TextsFollowTheLanguage) {
    auto g = modell();
    fx::Texte_Init(*g);
    g->Sprache = 0;
    auto de = fx::Kurven_Texte_Aus(*g, ',');
    EXPECT_EQ(de.kommt, "kommt");
    EXPECT_EQ(de.geht, "geht");
    EXPECT_EQ(de.charge, "Charge");
    EXPECT_EQ(de.loeschen, "L\xF6schen");
    EXPECT_EQ(de.dezimal, ',');
    g->Sprache = 1;
    auto en = fx::Kurven_Texte_Aus(*g);
    EXPECT_NE(en.kommt, "kommt");
    EXPECT_FALSE(en.kommt.empty());
    // A language number outside the table shows the German texts rather than reading past it.
    g->Sprache = 200;
    EXPECT_EQ(fx::Kurven_Texte_Aus(*g).kommt, "kommt");
}

TEST(GeladeneCharge, SignBitOfTheSecondStatusWordIsMessage32) {
    Datei d = alte_form();
    d.an(mess(110, zeit(2024, 3, 5, 14, 7, 9), {1, 0, 0, 0, 0, 0, 0}));
    d.an(mess(110, zeit(2024, 3, 5, 14, 8, 9), {1, 0, 0, 0, 0, 0, -32768}));
    Geladen l(d, "meldung32");
    EXPECT_EQ(l.c->Info_Meldetext(), "\r\n240305 14:08:09       kommt 32 Standard 32           \r\n");
    EXPECT_FALSE(l.c->Ende_Sichtbar());
}

// A controller whose clock went back puts a measurement record among the groups with an earlier time than
// the group before it: the value lists then hold rows of both kinds out of time order. A window that starts
// between the two times must still show the group sampled inside it, loaded whole or followed record by
// record.
TEST(GeladeneCharge, AWindowAfterAClockSetBackShowsTheSamplesInsideIt) {
    Datei d;
    std::array<std::int16_t, 12> code{}, adresse{};
    kopf(d, "Ofen", zeit(2024, 3, 5, 7, 0, 0), code, adresse);
    auto gruppe = [&](fx::DateTime t, std::int16_t zone1) {
        Gruppe gr;
        gr.t = t;
        gr.status1 = 1;
        for (int k = 1; k <= 10; ++k) gr.zone_ist[k] = static_cast<std::int16_t>(zone1 + k);
        gr.an(d);
    };
    gruppe(zeit(2024, 3, 5, 8, 0, 0), 110);
    d.an_ab40(mess(110, zeit(2024, 3, 5, 7, 30, 0), {500, 333, 0, 0, 0, 1, 0}));  // the clock went back
    gruppe(zeit(2024, 3, 5, 8, 10, 0), 220);
    for (const bool verfolgt : {false, true}) {
        SCOPED_TRACE(verfolgt ? "followed" : "whole");
        Geladen l(d, "uhr_zurueck");
        if (verfolgt) {
            // Loaded up to the first group, then the rest as a running batch.
            d.schreiben(l.pfad, 43);
            l.c->Charge_geladen();
            d.schreiben(l.pfad);
            l.c->Charge_Online();
        }
        ASSERT_EQ(l.c->Wertliste(1).size(), 3u);
        l.c->Fenster_Setzen(zeit(2024, 3, 5, 7, 50, 0), 20);
        const auto& s = l.c->Slots();
        // The group at 08:00 lies 600 s after the window start: slots 29 and 30; the one at 08:10 in 59, 60.
        EXPECT_EQ(s.Slot_Ist[1][29], 111);
        EXPECT_EQ(s.Slot_Ist[1][30], 111);
        EXPECT_EQ(s.Slot_Ist[1][60], 221);
        EXPECT_TRUE(s.Slot_Leer[1][61]);
    }
}
