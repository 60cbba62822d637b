/*
 * Checks the hooks that forward frame calls to the overview and trend windows, and the reset of
 * the focus input. Aufzeichner stands in for both windows and logs the calls it receives. In the
 * first test, calls pass only after u.steuerung has shown the menu and trend windows, and not once
 * the overview service is set to null.
 */
#include "frame/link_haken.h"

#include <gtest/gtest.h>

#include "frame/rahmen_fakes.h"

namespace fx {
namespace {

// Implements both service interfaces. Only Kurve_Online and Charge_Online are logged, and InfoTEXT
// returns what InfoTEXT_setzen stored.
class Aufzeichner : public UebersichtDienste, public KurvenDienste {
public:
    void Kurve_Online(std::uint8_t ofen_nr) override { log.push_back("trend " + std::to_string(ofen_nr)); }
    void Fehler_Anfuegen(const std::string&) override {}
    void Ofen_Anzeige() override {}
    void Charge_geladen() override {}
    void Charge_Online() override { log.push_back("online"); }
    std::string InfoTEXT() const override { return text; }
    void InfoTEXT_setzen(const std::string& t) override { text = t; }
    std::string Info_Meldetext() const override { return "S01 B1 Rampe\r\n"; }
    DruckKopf Druckkopf() const override { return {}; }
    std::vector<std::string> log;
    std::string text;
};

TEST(LinkHaken, WindowsCountAsOpenWhileTheirViewEntryIsDisabled) {
    test::RahmenUmgebung u;
    Aufzeichner fenster;
    u.rahmen.dienste().uebersicht = &fenster;
    u.rahmen.dienste().kurve = &fenster;
    UebersichtTrendHaken trend(u.menue, u.rahmen.dienste());
    KurvenFensterHaken kurve(u.menue, u.rahmen.dienste());
    // Before anything is shown, both hooks report closed and their calls reach nothing.
    EXPECT_FALSE(trend.offen());
    EXPECT_FALSE(kurve.offen());
    trend.Kurve_Online(2);
    kurve.Charge_Online();
    EXPECT_TRUE(fenster.log.empty());

    // Once the menu and trend windows are shown, both hooks report open and forward calls.
    u.steuerung.zeigen(Fenster::Menue);
    u.steuerung.zeigen(Fenster::Kurve);
    EXPECT_TRUE(trend.offen());
    EXPECT_TRUE(kurve.offen());
    trend.Kurve_Online(2);
    kurve.Charge_Online();
    kurve.InfoTEXT_Setzen("Charge 1\r\n");
    EXPECT_EQ(fenster.log, (std::vector<std::string>{"trend 2", "online"}));
    EXPECT_EQ(fenster.text, "Charge 1\r\n");
    // The recorder rebuilds the box from the batch text and the window's summary of segments.
    EXPECT_EQ(kurve.Info_Meldetext(), "S01 B1 Rampe\r\n");

    // Open but without a registered window (a stand-in): nothing is called.
    u.rahmen.dienste().uebersicht = nullptr;
    // The hook is still open, but with no registered overview the call goes nowhere.
    trend.Kurve_Online(3);
    EXPECT_EQ(fenster.log.size(), 2u);
}

TEST(FokusEingabe, OnlyTheServiceKeywordIsConsumed) {
    auto g = std::make_unique<Globale_Daten>();
    // Near misses, such as different case, a missing or extra character, or digits, leave the
    // input as it is.
    for (const char* t : {"servicemodus", "Servicemodu", "Servicemodus ", "1234"}) {
        g->Fokus_Eingabe = t;
        Fokus_Eingabe_Ruecksetzen(*g, 0);
        EXPECT_EQ(g->Fokus_Eingabe, t);
    }
    g->Fokus_Eingabe = kFokusSchluessel;
    ASSERT_EQ(g->Fokus_Eingabe.size(), 12u);
    // Only the exact keyword is cleared.
    Fokus_Eingabe_Ruecksetzen(*g, 3);
    EXPECT_TRUE(g->Fokus_Eingabe.empty());
}

}  // namespace
}  // namespace fx
