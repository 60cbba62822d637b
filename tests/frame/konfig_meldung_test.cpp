// The configuration change notice: which furnaces a change of the model marks, and how the notice reaches
// its subscribers (in order, only on a change, never after unsubscribing, not before a configuration is held).
#include "frame/konfig_meldung.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fx {
namespace {

struct Fall {
    const char* name;
    std::function<void(Globale_Daten&, std::size_t f)> aendern;
    bool layout;
    bool adresse;
};

TEST(KonfigUnterschied, MarksOnlyTheChangedFurnaceAndWhatFollowsFromTheChange) {
    const std::vector<Fall> faelle = {
        {"layout word", [](Globale_Daten& g, std::size_t f) { g.Ofen_Art[f + 1] = -28272; }, true, false},
        {"link kind", [](Globale_Daten& g, std::size_t f) { g.IP_Modus[f] = true; }, true, true},
        {"address", [](Globale_Daten& g, std::size_t f) { g.IP_Adresse[f][3] = 9; }, false, true},
        {"server byte", [](Globale_Daten& g, std::size_t f) { g.HMI_Oktett[f] = 7; }, false, true},
        {"name only", [](Globale_Daten& g, std::size_t f) { g.Ofen_Name[f] = "Neu"; }, false, false},
        {"layout word of the shown batch", [](Globale_Daten& g, std::size_t) { g.Ofen_Art[0] = -28272; }, false,
         false},
    };
    for (const Fall& fall : faelle) {
        for (std::size_t f : {std::size_t{0}, std::size_t{7}}) {
            auto g = std::make_unique<Globale_Daten>();
            const Konfig_Stand vorher = Konfig_Stand::aus(*g);
            fall.aendern(*g, f);
            const Konfig_Aenderung a = Konfig_Unterschied(vorher, Konfig_Stand::aus(*g));
            for (std::size_t k = 0; k < kOefen; ++k) {
                EXPECT_EQ(a.layout[k], k == f && fall.layout) << fall.name << ", furnace " << f << ", seen at " << k;
                EXPECT_EQ(a.adresse[k], k == f && fall.adresse) << fall.name << ", furnace " << f << ", seen at " << k;
            }
            EXPECT_EQ(a.leer(), !fall.layout && !fall.adresse) << fall.name;
        }
    }
}

TEST(KonfigMeldung, TellsEachSubscriberInOrderOnceForEachChangeAndNothingElse) {
    auto g = std::make_unique<Globale_Daten>();
    Konfig_Meldung meldung;
    std::vector<std::string> gehoert;
    const int erster = meldung.abonnieren([&](const Konfig_Aenderung& a) {
        gehoert.push_back("erster " + std::to_string(a.adresse[2]) + std::to_string(a.layout[2]));
    });
    meldung.abonnieren([&](const Konfig_Aenderung& a) {
        gehoert.push_back("zweiter " + std::to_string(a.adresse[2]) + std::to_string(a.layout[2]));
    });

    // Before a configuration is held there is nothing to compare with: the first one is only held.
    g->IP_Adresse[2] = {10, 0, 0, 3};
    EXPECT_TRUE(meldung.anwenden(*g).leer());
    EXPECT_TRUE(gehoert.empty());

    // The same configuration again: no notice.
    EXPECT_TRUE(meldung.anwenden(*g).leer());
    EXPECT_TRUE(gehoert.empty());

    g->IP_Adresse[2][3] = 4;
    EXPECT_TRUE(meldung.anwenden(*g).adresse[2]);
    EXPECT_EQ(gehoert, (std::vector<std::string>{"erster 10", "zweiter 10"}));

    // The change was taken as in force: applying again tells nobody.
    gehoert.clear();
    meldung.anwenden(*g);
    EXPECT_TRUE(gehoert.empty());

    // A value changed and changed back between two notices is no change.
    g->IP_Modus[2] = true;
    g->IP_Modus[2] = false;
    meldung.anwenden(*g);
    EXPECT_TRUE(gehoert.empty());

    meldung.abbestellen(erster);
    g->IP_Modus[2] = true;
    meldung.anwenden(*g);
    EXPECT_EQ(gehoert, (std::vector<std::string>{"zweiter 11"}));

    // festhalten takes a configuration as in force without telling anyone.
    gehoert.clear();
    g->Ofen_Art[3] = -28272;
    meldung.festhalten(*g);
    meldung.anwenden(*g);
    EXPECT_TRUE(gehoert.empty());
}

}  // namespace
}  // namespace fx
