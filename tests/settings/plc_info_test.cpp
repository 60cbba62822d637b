// The controller information pages without their window: paging, what each page shows, the job read-out
// and the fetch button.
#include "settings/plc_info.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "frame/texte.h"

namespace {

using namespace fx;

// Pages run 0 to 4 and wrap to 0 in both directions. Page 2 holds messages 33 to 48 and is skipped
// unless the furnace has 48 messages; a count of 0 pages the same way as 32.
TEST(InfoSeiten, PagingSkipsTheThirdMessagePageForThirtyTwoMessages) {
    struct Fall {
        int meldungen;
        bool weiter;
        std::vector<int> folge;
    };
    const Fall faelle[] = {
        {32, true, {1, 3, 4, 0}},
        {32, false, {4, 3, 1, 0}},
        {48, true, {1, 2, 3, 4, 0}},
        {48, false, {4, 3, 2, 1, 0}},
        {0, true, {1, 3, 4, 0}},
    };
    for (const Fall& f : faelle) {
        int seite = 0;
        std::vector<int> gesehen;
        for (std::size_t i = 0; i < f.folge.size(); ++i) {
            seite = f.weiter ? Info_Weiter(seite, f.meldungen) : Info_Zurueck(seite, f.meldungen);
            gesehen.push_back(seite);
        }
        EXPECT_EQ(gesehen, f.folge) << f.meldungen << (f.weiter ? " >" : " <");
    }
}

class InfoInhalt : public ::testing::Test {
protected:
    // PLC_Info_Seite takes a 1-based furnace number, so furnace 3 reads Ofen_Name[2] but
    // MLD_Text_SPS[3], and its image words through index 2.
    void SetUp() override {
        g = std::make_unique<Globale_Daten>();
        bild = std::make_unique<SPS_Abbild>();
        Texte_Init(*g);
        g->Ofen_Name[2] = "Kammerofen 3";
        for (std::size_t m = 0; m < kMeldungen; ++m) g->MLD_Text_SPS[3][m] = "Meldung " + std::to_string(m + 1);
    }
    std::unique_ptr<Globale_Daten> g;
    std::unique_ptr<SPS_Abbild> bild;
};

// Page 2 labels its rows MSG 33 to MSG 48 and pads each text to 22 characters.
TEST_F(InfoInhalt, MessagePagesShowSixteenNumberedTexts) {
    const Info_Seite_Bild b = PLC_Info_Seite(*g, *bild, 3, 2);
    EXPECT_EQ(b.titel, "Meldungen Kammerofen 3");
    EXPECT_TRUE(b.zeilen[0].sichtbar);
    EXPECT_EQ(b.zeilen[0].label, "MSG 33");
    EXPECT_EQ(b.zeilen[15].label, "MSG 48");
    EXPECT_EQ(b.zeilen[15].wert, "Meldung 48            ");
    // A text never fetched (code 0) shows as blanks.
    EXPECT_EQ(PLC_Info_Seite(*g, *bild, 4, 0).zeilen[0].wert, std::string(22, ' '));
}

// Track n shows on row n - 1, padded to 8, and set point n on row n + 4, padded to 16. Rows 8 to
// 10 show image words 214, 215 and 29 as four upper-case hex digits.
TEST_F(InfoInhalt, IdentityPageShowsTracksSetPointsAndWords) {
    g->Spur_Name[3][1] = "Spur B";
    g->Spur_Zusatz[3][1] = "Sollwert 2";
    (*bild)(2, 214) = 0x0301;
    (*bild)(2, 215) = static_cast<std::int16_t>(0xAB12);
    (*bild)(2, 29) = 7;
    const Info_Seite_Bild b = PLC_Info_Seite(*g, *bild, 3, 3);
    EXPECT_EQ(b.titel, "PLC-Info Kammerofen 3");
    EXPECT_EQ(b.zeilen[1].label, "Spur 2");
    EXPECT_EQ(b.zeilen[1].wert, "Spur B  ");
    EXPECT_EQ(b.zeilen[6].label, "Soll 2");
    EXPECT_EQ(b.zeilen[6].wert, "Sollwert 2      ");
    EXPECT_EQ(b.zeilen[8].label, "FRG");
    EXPECT_EQ(b.zeilen[8].wert, "0301");
    EXPECT_EQ(b.zeilen[9].wert, "AB12");
    EXPECT_EQ(b.zeilen[10].label, "MW29");
    EXPECT_EQ(b.zeilen[10].wert, "0007");
    // With the data set here, these rows are hidden.
    for (int z : {4, 7, 11, 12, 15}) EXPECT_FALSE(b.zeilen[static_cast<std::size_t>(z)].sichtbar) << z;
}

// A channel row shows the name, cut or padded to 12, then a number format taken from the divisor
// (10 gives #0.0), the unit and the set-point word. The tip holds the code and the address in hex.
TEST_F(InfoInhalt, ChannelPageShowsNameFormatUnitAndSetPointWord) {
    g->Kanal_Name[3][0] = "Zone oben";
    g->Kanal_Teiler[3][0] = 10;
    // The string_view with length 5 keeps the three embedded NULs, which converting the plain
    // literal would drop. The split stops \x01 from swallowing C as a hex digit.
    g->Kanal_Einheit[3][0] = std::string_view("\x01" "C\0\0\0", 5);
    g->Kanal_Wort_SP[3][0] = 402;
    g->Kanal_Code[3][0] = 0x4001;
    g->Kanal_Adresse[3][0] = 0x0190;
    g->Kanal_Name[3][9] = "Eine sehr lange Bezeichnung";
    const Info_Seite_Bild b = PLC_Info_Seite(*g, *bild, 3, 4);
    EXPECT_EQ(b.titel, "Log-Dat Kammerofen 3");
    EXPECT_EQ(b.zeilen[0].label, "Kanal 1");
    EXPECT_EQ(b.zeilen[0].tip, "4001 0190");
    EXPECT_EQ(b.zeilen[0].wert, "Zone oben   #0.0C     402");
    // Building the page writes the cleaned unit back into Kanal_Einheit, so the call changes g.
    EXPECT_EQ(g->Kanal_Einheit[3][0], "C    ") << "the unit is stored cleaned";
    // From channel 10 on, the number takes the place of the blank, so the label stays seven
    // characters long.
    EXPECT_EQ(b.zeilen[9].label, "Kanal10");
    EXPECT_EQ(b.zeilen[9].wert.substr(0, 12), "Eine sehr la");
    EXPECT_TRUE(b.zeilen[10].sichtbar);
    EXPECT_FALSE(b.zeilen[11].sichtbar);
}

// The line holds the status right-aligned in 6, the word in 8, a blank, then the status text and
// the mark. A word of 1000 or more picks text word % 1000, so 1122 gives Text 122. A remainder
// with no text, or a negative word, prints the number followed by " ?".
TEST(JobAnzeige, ShowsStateWordStatusTextAndAnswerMark) {
    std::array<FixText<16>, kLadeStatus> texte;
    for (std::size_t i = 0; i < texte.size(); ++i) texte[i] = "Text " + std::to_string(i);
    struct Fall {
        std::int16_t status, wort;
        std::string erwartet;
    };
    // Status text of 16 characters, a blank, then "OK" or two blanks.
    auto rest = [](const std::string& text, const char* marke) {
        return text + std::string(16 - text.size(), ' ') + " " + marke;
    };
    const Fall faelle[] = {
        {-1, 1122, "    -1    1122 " + rest("Text 122", "OK")},
        {13, 121, "    13     121 " + rest("Text 121", "  ")},
        {5, 1000, "     5    1000 " + rest("Text 0", "  ")},
        {-1, -5, "    -1      -5 " + rest("-5 ?", "  ")},
        {-1, 1201, "    -1    1201 " + rest("201 ?", "OK")},
        {0, 32767, "     0   32767 " + rest("767 ?", "OK")},
        {-1, -32768, "    -1  -32768 " + rest("-32768 ?", "  ")},
    };
    // The OK mark appears for 1122, 1201 and 32767 but not for 121, 1000 or the negative words, as
    // the cases list.
    for (const Fall& f : faelle) EXPECT_EQ(Job_Anzeige(f.status, f.wort, texte), f.erwartet) << f.wort;
}

// Import_Zustand takes a 1-based furnace number, so 5 reads index 4 of Ofen_Online and
// Text_Status. The button shows only when the card folder is present, and it is free only when the
// furnace is also online with status -1.
TEST(ImportKnopf, ShownWithTheCardFolderAndFreeWhileOnlineAndIdle) {
    auto g = std::make_unique<Globale_Daten>();
    // -1 is the idle status, and the other furnaces keep it throughout the test.
    g->Text_Status.fill(-1);
    struct Fall {
        bool karte, online;
        std::int16_t status;
        bool sichtbar, frei;
    };
    const Fall faelle[] = {{false, true, -1, false, false},
                           {true, true, -1, true, true},
                           {true, false, -1, true, false},
                           {true, true, 0, true, false},
                           {true, true, 13, true, false}};
    for (const Fall& f : faelle) {
        g->MemCard_Da = f.karte;
        g->Ofen_Online[4] = f.online;
        g->Text_Status[4] = f.status;
        const Import_Knopf k = Import_Zustand(*g, 5);
        EXPECT_EQ(k.sichtbar, f.sichtbar);
        EXPECT_EQ(k.frei, f.frei);
    }
    // The request sets the furnace's status to 13, which the cases above show as not free. It also
    // sets Vorrang_Ofen to index 4 and Vorrang_Schritt to 2.
    Import_Anfordern(*g, 5);
    EXPECT_EQ(g->Text_Status[4], 13);
    EXPECT_EQ(g->Vorrang_Ofen, 4);
    EXPECT_EQ(g->Vorrang_Schritt, 2);
}

}  // namespace

namespace {

using namespace fx;

// Each shown row's field is named apart from the others on its page, in the current language.
TEST_F(InfoInhalt, EveryShownRowIsNamedApartInTheLanguage) {
    struct Fall {
        std::uint8_t sprache;
        int seite;
        std::size_t zeile;
        const char* name;
    };
    // Each case pins one row's name in one language; for example, message rows use a two-digit
    // number, as in "Meldung 01".
    const Fall faelle[] = {{0, 0, 0, "Meldung 01"},  {1, 2, 15, "message 48"}, {0, 3, 1, "Spur 2"},
                           {1, 3, 5, "set point 1"}, {0, 3, 8, "FRG, Freigabe"}, {0, 4, 9, "Kanal 10"},
                           {1, 4, 0, "channel 1"}};
    for (const Fall& c : faelle) {
        g->Sprache = c.sprache;
        EXPECT_EQ(PLC_Info_Seite(*g, *bild, 3, c.seite).zeilen[c.zeile].name, c.name) << c.seite << " " << c.zeile;
    }
    // For every language and every page, each visible row must have a non-empty name and no two
    // visible rows may share one. A set size equal to the count of shown rows proves there are no
    // duplicates.
    for (std::uint8_t sprache = 0; sprache < kSprachen; ++sprache) {
        g->Sprache = sprache;
        for (int seite = 0; seite < kInfo_Seiten; ++seite) {
            std::set<std::string> namen;
            int gezeigt = 0;
            for (const Info_Zeile& z : PLC_Info_Seite(*g, *bild, 3, seite).zeilen) {
                if (!z.sichtbar) continue;
                ++gezeigt;
                EXPECT_FALSE(z.name.empty()) << int(sprache) << " " << seite;
                namen.insert(z.name);
            }
            EXPECT_EQ(namen.size(), static_cast<std::size_t>(gezeigt)) << int(sprache) << " " << seite;
        }
    }
}

}  // namespace
