/*
 * Checks that a freshly built Globale_Daten starts zeroed, that its tables have the expected index
 * ranges, and that fixed-length text members cut or pad what is assigned to them. Each test builds
 * the model on the heap through make_unique and reads the members directly, with no other setup.
 */
#include "frame/globale_daten.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(GlobaleDaten, StartValuesAreZeroFalseEmptyAndCodeZeroTexts) {
    auto g = std::make_unique<fx::Globale_Daten>();
    for (int f = 0; f < fx::kOefen; ++f) {
        // Fixed-length text members do not start empty but as NUL bytes over their full length: 16
        // for Ofen_Name, 12 for Ofen_Serie, 2 for Ofen_Optionen.
        EXPECT_EQ(g->Ofen_Name[f].view(), std::string(16, '\0'));
        EXPECT_EQ(g->Ofen_Serie[f].view(), std::string(12, '\0'));
        EXPECT_EQ(g->Ofen_Optionen[f].view(), std::string(2, '\0'));
        EXPECT_FALSE(g->Ofen_Online[f]);
        EXPECT_FALSE(g->Log_Schreiben[f]);
        EXPECT_EQ(g->Charge_Nr[f], 0);
        EXPECT_EQ(g->Anforderung[f], 0);
        EXPECT_TRUE(g->Aufzeichnung_Datei[f].empty());
        EXPECT_EQ(g->IP_Adresse[f], (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
        EXPECT_EQ(g->Meldebits_Alt[f], (std::array<std::int32_t, 3>{0, 0, 0}));
    }
    for (int n = 0; n < fx::kSpalten; ++n) {
        EXPECT_EQ(g->Ofen_Art[n], 0);
        EXPECT_EQ(g->Kanal_Anzahl[n], 0);
        for (int k = 0; k < fx::kKanaele; ++k) {
            EXPECT_EQ(g->Kanal_Teiler[n][k], 0);
            EXPECT_FALSE(g->Kanal_Status[n][k]);
            EXPECT_EQ(g->Kanal_Einheit[n][k].view(), std::string(5, '\0'));
            // Kanal_Name is checked with empty() instead of a NUL-filled view, unlike
            // Kanal_Einheit beside it.
            EXPECT_TRUE(g->Kanal_Name[n][k].empty());
        }
        // Only the last entry, 47, of each column's MLD_Text_SPS is sampled; it starts as 22 NUL
        // bytes.
        EXPECT_EQ(g->MLD_Text_SPS[n][47].view(), std::string(22, '\0'));
    }
    // Index 200 is the highest valid index, since the size check below expects 201 entries.
    EXPECT_EQ(g->Lade_Status_Text[200].view(), std::string(16, '\0'));
    EXPECT_EQ(g->Sprache, 0);
    EXPECT_EQ(g->Ofen_Nr, 0);
    EXPECT_EQ(g->Aktives_Fenster, 0);
    EXPECT_FALSE(g->Charge_Start_OK[0]);
    EXPECT_TRUE(g->Fehlerliste.empty());
    EXPECT_TRUE(g->Pfad[4].empty());
    EXPECT_EQ(g->Farbtabelle[23], 0u);
}

TEST(GlobaleDaten, TablesHaveTheirIndexRanges) {
    auto g = std::make_unique<fx::Globale_Daten>();
    EXPECT_EQ(g->Ofen_Name.size(), 8u);
    EXPECT_EQ(g->Ofen_Art.size(), 9u);    // nine columns: batch shown + furnaces 1..8
    EXPECT_EQ(g->IP_Modus.size(), 9u);    // element 8 is the decoder's work flag
    EXPECT_EQ(g->Lese_Start.size(), 9u);  // nine sockets
    EXPECT_EQ(g->Kanal_Code.size(), 9u);
    EXPECT_EQ(g->Kanal_Code[0].size(), 12u);
    EXPECT_EQ(g->Kanal_Farbe[0].size(), 18u);
    EXPECT_EQ(g->Texte.size(), 6u);
    // Six text tables of 172 entries each.
    EXPECT_EQ(g->Texte[0].size(), 172u);
    EXPECT_EQ(g->MLD_Text[0][5].size(), 48u);
    EXPECT_EQ(g->Lade_Status_Text.size(), 201u);
    EXPECT_EQ(g->Farbtabelle.size(), 24u);
    EXPECT_EQ(g->Pfad.size(), 5u);
    EXPECT_EQ(g->Regler_Name[7].size(), 10u);
}

TEST(GlobaleDaten, FixedTextMembersKeepTheirLength) {
    auto g = std::make_unique<fx::Globale_Daten>();
    g->Ofen_Name[3] = "Haertereiofen Halle 2";
    g->Ofen_Serie[3] = "1403-017-DEN";
    g->Spur_Name[1][0] = "K1";
    // The 21-character name is cut to its first 16 characters, the 12-character series fills its
    // member exactly, and the 2-character track name is padded with spaces to 8.
    EXPECT_EQ(g->Ofen_Name[3], "Haertereiofen Ha");
    EXPECT_EQ(g->Ofen_Serie[3], "1403-017-DEN");
    EXPECT_EQ(g->Spur_Name[1][0], "K1      ");
}

}  // namespace
