#include "curve/geladene_charge.h"

#include <gtest/gtest.h>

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

TEST(GeladeneCharge, ResamplingFillsHoldsInterpolatesAndFades) {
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
    ASSERT_EQ(l.c->Skala(), 20);
    EXPECT_EQ(reihe(0, 0, 13), (std::vector<std::int32_t>{0, 15, 30, 30, 45, 60, 30, 15, 8, 4, 2, 1, 0}));
    // A last value of 100 followed by empty slots fades out.
    EXPECT_EQ(reihe(1, 3, 15), (std::vector<std::int32_t>{0, 50, 100, 50, 25, 12, 6, 3, 2, 1, 0, 0}));
    // The status channel holds its mark and fades like any value; a fixed layout has no set points.
    EXPECT_EQ(reihe(3, 0, 8), (std::vector<std::int32_t>{10, 10, 10, 10, 10, 10, 5, 2}));
    EXPECT_EQ(l.c->Slots().Slot_Soll[1][5], 0);
    EXPECT_FALSE(l.c->Achse().vor);
    EXPECT_FALSE(l.c->Achse().zurueck);
    // A window starting at the second entry fills slot 0 from it.
    l.c->Fenster_Setzen(t(1), 20);
    EXPECT_EQ(reihe(0, 0, 6), (std::vector<std::int32_t>{30, 45, 60, 30, 15, 8}));
    EXPECT_TRUE(l.c->Achse().zurueck);
    EXPECT_EQ(l.c->Achse().label[0], "05.03.24 10:01");
    EXPECT_EQ(l.c->Achse().label[4], "05.03.24 12:01");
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
