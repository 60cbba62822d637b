#include "frame/werte_tabelle.h"

#include <gtest/gtest.h>

#include "curve/charge_bau.h"
#include "curve/geladene_charge.h"

namespace {

using fx::Tabellen_Auswahl;

// Channels: 0 with set point and output, 1 with set point only, 2 without set point, 3 a status channel.
std::unique_ptr<fx::Globale_Daten> tabelle() {
    auto g = testbau::modell();
    g->Kanal_Anzahl[0] = 4;
    const char* namen[] = {"Ofen", "Zone 1", "Last", "Status"};
    for (int k = 0; k < 4; ++k) {
        g->Kanal_Name[0][k] = namen[k];
        g->Kanal_Einheit[0][k] = " \xB0" "C  ";
        g->Kanal_Teiler[0][k] = 1;
    }
    g->Kanal_SP_Da[0][0] = g->Kanal_Y_Da[0][0] = true;
    g->Kanal_SP_Da[0][1] = true;
    g->Kanal_Y_Da[0][2] = true;
    g->Kanal_Status[0][3] = true;
    g->Kanal_SP_Da[0][3] = g->Kanal_Y_Da[0][3] = true;
    return g;
}

TEST(WerteTabelle, EachChannelOffersOnlyTheColumnsItHas) {
    auto g = tabelle();
    g->Liste_Soll.fill(true);
    g->Liste_Ist.fill(true);
    g->Liste_Out.fill(true);
    const Tabellen_Auswahl a = fx::Tabelle_Auswahl_Pruefen(*g);
    struct Erwartet {
        bool soll_box, out_box, soll, out;
    };
    const Erwartet e[] = {{true, true, true, true}, {true, false, true, false}, {false, false, false, false},
                          {false, false, false, false}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(a.zeilen[k].sichtbar);
        EXPECT_EQ(a.zeilen[k].soll_box, e[k].soll_box);
        EXPECT_EQ(a.zeilen[k].out_box, e[k].out_box);
        EXPECT_EQ(g->Liste_Soll[k], e[k].soll);
        EXPECT_EQ(g->Liste_Out[k], e[k].out);
        EXPECT_TRUE(g->Liste_Ist[k]);
        EXPECT_TRUE(a.zeilen[k].soll);  // the boxes show the flags from before this pass
    }
    EXPECT_EQ(a.zeilen[0].name, "Ofen");
    // Rows beyond the channel count are hidden and keep the flags chosen for other batches.
    EXPECT_FALSE(a.zeilen[4].sichtbar);
    EXPECT_TRUE(g->Liste_Soll[4] && g->Liste_Out[10]);
    EXPECT_TRUE(a.schritte && a.fehler);
    EXPECT_TRUE(g->Liste_Auswahl);
}

TEST(WerteTabelle, RefillRunsOnceAboutASecondAfterTheLastChange) {
    fx::Tabellen_Takt t;
    int refills = 0;
    std::vector<int> wann;
    // Three changes within one second (at ticks 0, 3 and 7), then quiet.
    for (int tick = 0; tick < 40; ++tick) {
        if (tick == 0 || tick == 3 || tick == 7) t.aenderung();
        if (t.tick()) {
            ++refills;
            wann.push_back(tick);
        }
    }
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(wann, std::vector<int>{17});  // the eleventh tick after the last change (1.0..1.1 s)
    EXPECT_EQ(t.zaehler(), 1000);
    // Without a change nothing happens.
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(t.tick());
}

std::vector<std::string> zeilen(int n) {
    std::vector<std::string> z = {"Datum     Zeit        Ofen"};
    for (int i = 1; i < n; ++i) z.push_back("Zeile " + std::to_string(i));
    return z;
}

TEST(WerteTabelle, PrintedPagesCarryTheHeaderAndTheTableLines) {
    const fx::Tabellen_Kopf kopf{"Ofen Nord", "1206-042-XYZ, Charge  123", "/daten/D.CXD", "05.03.2024 14:00:00"};
    struct Fall {
        int zeilen_gesamt;  // table lines including the name line
        std::vector<int> je_seite;
    };
    const Fall faelle[] = {
        {1 + 120, {55, 55, 10}},
        {1 + 110, {55, 55}},  // exactly full: no page with only the header
        {1, {0}},             // an empty table prints the header once
        {0, {0}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeilen_gesamt);
        const auto z = f.zeilen_gesamt == 0 ? std::vector<std::string>{} : zeilen(f.zeilen_gesamt);
        const auto seiten = fx::Tabellen_Seiten(z, kopf, 60);
        ASSERT_EQ(seiten.size(), f.je_seite.size());
        for (std::size_t s = 0; s < seiten.size(); ++s) {
            EXPECT_EQ(seiten[s].textzeilen, f.je_seite[s]);
            EXPECT_EQ(seiten[s].nummer, static_cast<int>(s) + 1);
            ASSERT_GE(seiten[s].zeilen.size(), 7u);
            const auto& titel = seiten[s].zeilen[3].teile;
            ASSERT_EQ(titel.size(), 3u);
            EXPECT_EQ(titel[0], (fx::DruckTeil{10, "Ofen Nord"}));
            EXPECT_EQ(titel[1], (fx::DruckTeil{80, "1206-042-XYZ, Charge  123"}));
            EXPECT_EQ(titel[2], (fx::DruckTeil{120, "Seite " + std::to_string(s + 1)}));
            EXPECT_EQ(seiten[s].zeilen[4].teile[1], (fx::DruckTeil{120, "Print  05.03.2024 14:00:00"}));
            EXPECT_EQ(seiten[s].zeilen[6].teile[0].text, z.empty() ? "" : z[0]);
        }
    }
    // The units line (table line 1) is printed once, as the first table line of page 1.
    const auto seiten = fx::Tabellen_Seiten(zeilen(100), kopf, 60);
    EXPECT_EQ(seiten[0].zeilen[7].teile[0].text, "Zeile 1");
    EXPECT_EQ(seiten[1].zeilen[7].teile[0].text, "Zeile 56");
}

TEST(WerteTabelle, EveryChosenColumnIsHeadedByItsOwnKind) {
    auto g = tabelle();
    fx::Geladene_Charge c(*g, testbau::routinen());
    fx::Csv_Spalten sp;
    sp.Soll[0] = sp.Out[0] = true;  // set point and output, no actual value
    sp.Ist[1] = sp.Soll[1] = true;
    const auto t = c.CSV_Text(true, sp);
    ASSERT_EQ(t.zeilen.size(), 2u);
    EXPECT_EQ(t.zeilen[0], "Datum      Zeit          Ofen" + std::string(11, ' ') + "     Zone 1" + std::string(11, ' '));
    EXPECT_EQ(t.zeilen[1], std::string(18, ' ') + "    [ \xB0" "C  ]    [  %  ]    [ \xB0" "C  ]    [ \xB0" "C  ]");
}

}  // namespace
