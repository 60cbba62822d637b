// The message state file: messages coming and going from the message words, their records, the message
// window refreshes, stored texts and names, the start-up reading, and a golden file after a scripted run.
#include "link/meldungen.h"

#include <gtest/gtest.h>

#include <string>

#include "base/record_file.h"
#include "reply_fakes.h"

namespace fx::test {
namespace {

namespace fs = std::filesystem;

std::string datei_bytes(const fs::path& p) {
    std::string out;
    read_whole_file(p, out);
    return out;
}

class Meldungen : public ::testing::Test, public Antwort_Fixture {
protected:
    Meldungen() : Antwort_Fixture(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}
    MLD_Satz satz(int f, int m) { return mld.lesen(mld_satznummer(f, m)); }
};

TEST_F(Meldungen, BitsComeAndGoInOrderAndAreRecordedWithTheirTimes) {
    uhr.zeit = {2014, 12, 31, 23, 59, 59};
    fenster.ist_offen = false;
    mld.Meldebits_Pruefen(2, {5, 0, 0});
    EXPECT_EQ(g.Meldebits_Alt[2][0], 5);
    for (int m : {1, 3}) {
        const MLD_Satz s = satz(2, m);
        EXPECT_EQ(s.aktiv, 1) << m;
        EXPECT_EQ(s.kommt, (std::array<std::uint8_t, 6>{31, 12, 14, 23, 59, 59})) << m;
        EXPECT_EQ(s.geht, (std::array<std::uint8_t, 6>{})) << m;
    }
    EXPECT_EQ(satz(2, 2).aktiv, 0);

    uhr.zeit = {2015, 1, 2, 8, 0, 4};
    mld.Meldebits_Pruefen(2, {4, 0, 0});
    const MLD_Satz eins = satz(2, 1);
    EXPECT_EQ(eins.aktiv, 0);
    EXPECT_EQ(eins.kommt, (std::array<std::uint8_t, 6>{31, 12, 14, 23, 59, 59}));  // come time kept
    EXPECT_EQ(eins.geht, (std::array<std::uint8_t, 6>{2, 1, 15, 8, 0, 4}));
    EXPECT_EQ(satz(2, 3).aktiv, 1);
    EXPECT_EQ(satz(2, 3).geht, (std::array<std::uint8_t, 6>{}));
}

TEST_F(Meldungen, Bit15OfTheLastWordIsMessage48AndTheCopyIsSignExtended) {
    const auto vorher = fs::file_size(ordner / "Furnalytix.mld");
    mld.Meldebits_Pruefen(0, {0, 0, static_cast<std::int16_t>(0x8000)});
    EXPECT_EQ(satz(0, 48).aktiv, 1);
    EXPECT_EQ(g.Meldebits_Alt[0][2], -32768);
    const auto groesse = fs::file_size(ordner / "Furnalytix.mld");
    EXPECT_GT(groesse, vorher);
    journal.clear();
    mld.Meldebits_Pruefen(0, {0, 0, static_cast<std::int16_t>(0x8000)});
    EXPECT_TRUE(journal.empty());
    // The start-up builds the copy unsigned (32768); the same 16 bits still mean no change.
    g.Meldebits_Alt[0][2] = 32768;
    mld.Meldebits_Pruefen(0, {0, 0, static_cast<std::int16_t>(0x8000)});
    EXPECT_TRUE(journal.empty());
}

TEST_F(Meldungen, WindowRefreshFollowsOpenStateAndMode) {
    struct Fall {
        bool offen;
        bool konfiguration;
        Journal erwartet;
    };
    const Fall faelle[] = {
        {false, false, {}},
        {true, false, {"CODE_Akt", "Meld_Akt"}},
        {true, true, {"CODE_Akt"}},
    };
    for (const auto& fall : faelle) {
        fenster.ist_offen = fall.offen;
        g.Meld_Config = fall.konfiguration;
        journal.clear();
        mld.Meldung_Eintragen(0, 5);
        EXPECT_EQ(journal, fall.erwartet) << fall.offen << fall.konfiguration;
    }
    // Already active: the record stays as it was, the window is still refreshed.
    const MLD_Satz vorher = satz(0, 5);
    uhr.zeit.minute += 7;
    journal.clear();
    g.Meld_Config = false;
    mld.Meldung_Eintragen(0, 5);
    EXPECT_EQ(satz(0, 5).bytes(), vorher.bytes());
    EXPECT_EQ(journal, (Journal{"CODE_Akt", "Meld_Akt"}));
    // Out of range: nothing at all.
    for (int n : {0, 49, -49}) {
        journal.clear();
        mld.Meldung_Eintragen(0, n);
        EXPECT_TRUE(journal.empty()) << n;
    }
    EXPECT_EQ(fs::file_size(ordner / "Furnalytix.mld"), 5u * MLD_Satz::kLaenge);
}

TEST_F(Meldungen, AFailedRecordWriteKeepsTheOldCopySoTheChangeIsMetAgain) {
    mld.schliessen();
    EXPECT_THROW(mld.Meldebits_Pruefen(1, {1, 0, 0}), Meldedatei_Fehler);
    EXPECT_EQ(g.Meldebits_Alt[1][0], 0);
    ASSERT_TRUE(mld.oeffnen(ordner / "Furnalytix.mld"));
    mld.Meldebits_Pruefen(1, {1, 0, 0});
    EXPECT_EQ(satz(1, 1).aktiv, 1);
    EXPECT_EQ(g.Meldebits_Alt[1][0], 1);
}

TEST_F(Meldungen, TextIsWrittenOnlyWhenItsCleanedFormDiffers) {
    MLD_Satz s;
    s.text.fill(' ');
    std::string("Tuer offen").copy(s.text.data(), 10);
    s.aktiv = 1;
    s.frei = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    s.kommt = {1, 2, 3, 4, 5, 6};
    mld.schreiben(mld_satznummer(3, 7), s);
    const auto stand = datei_bytes(ordner / "Furnalytix.mld");

    // Equal after cleaning: nothing written, the cleaned text handed back.
    EXPECT_EQ(mld.Meldetext_Sichern(3, 7, std::string("Tuer\0 offen   ", 14).replace(4, 1, "")), "Tuer offen");
    EXPECT_EQ(mld.Meldetext_Sichern(3, 7, std::string("Tuer offen\0\0", 12)), "Tuer offen");
    EXPECT_EQ(datei_bytes(ordner / "Furnalytix.mld"), stand);

    // Different: only the text field changes.
    EXPECT_EQ(mld.Meldetext_Sichern(3, 7, "Tuer\x01 zu  "), "Tuer zu");
    MLD_Satz neu = satz(3, 7);
    EXPECT_EQ(neu.text_str(), std::string("Tuer zu") + std::string(33, ' '));
    EXPECT_EQ(neu.aktiv, 1);
    EXPECT_EQ(neu.frei, s.frei);
    EXPECT_EQ(neu.kommt, s.kommt);

    // A furnace outside 0..7 or another record number only cleans.
    EXPECT_EQ(mld.Meldetext_Sichern(8, 7, "X\x02Y "), "XY");
    EXPECT_EQ(mld.Meldetext_Sichern(3, 60, "Z "), "Z");
    EXPECT_EQ(fs::file_size(ordner / "Furnalytix.mld"), static_cast<std::uintmax_t>(307 * MLD_Satz::kLaenge));
}

TEST_F(Meldungen, NamesGoIntoTwoRecordsWithBlankTail) {
    g.Spur_Name[4] = {"Heizung", "Kuehlung", "Gas", "Argon"};
    g.Spur_Zusatz[4] = {"Soll Temp", "Soll Druck"};
    mld.Meldetext_Sichern(3, 97, "");
    EXPECT_EQ(satz(3, 97).text_str(),
              "Heizung Kuehlung"
              "Gas     Argon   " +
                  std::string(8, ' '));
    EXPECT_EQ(satz(3, 98).text_str(), "Soll Temp       Soll Druck      " + std::string(8, ' '));
    // Characters 33..40 come from the caller's text.
    mld.Meldetext_Sichern(3, 97, std::string(32, 'x') + "TAIL");
    EXPECT_EQ(satz(3, 98).text_str().substr(32), "TAIL    ");
}

TEST_F(Meldungen, StartUpReadsActiveBitsTextsAndNames) {
    // Message 17 of furnace 2 and message 16 of furnace 1 active, a text with a control character, names.
    MLD_Satz s;
    s.aktiv = 1;
    mld.schreiben(mld_satznummer(1, 17), s);
    s.text.fill(' ');
    std::string("Not\x07-Aus Kessel 1 mit sehr langem Text").copy(s.text.data(), 37);
    mld.schreiben(mld_satznummer(0, 16), s);
    MLD_Satz spuren;
    spuren.text.fill(' ');
    std::string("Heiz\x01ungKuehlung").copy(spuren.text.data(), 16);
    mld.schreiben(mld_satznummer(0, 97), spuren);
    MLD_Satz zusatz;
    zusatz.text.fill(' ');
    std::string("Soll Temp       Soll Druck").copy(zusatz.text.data(), 26);
    mld.schreiben(mld_satznummer(0, 98), zusatz);
    g.Meldebits_Alt[5] = {7, 7, 7};

    mld.Meldezustaende_Laden();
    EXPECT_EQ(g.Meldebits_Alt[1][1], 1);
    EXPECT_EQ(g.Meldebits_Alt[0][0], 32768);
    EXPECT_EQ(g.Meldebits_Alt[5], (std::array<std::int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(g.MLD_Text_SPS[1][15], "Not-Aus Kessel 1 mit s");
    EXPECT_EQ(g.MLD_Text_SPS[2][16], std::string(22, ' '));  // a record of zero bytes reads blank
    // Each name is cut from its 8-character field before its control characters are removed: the
    // control character in the first name neither shifts nor shortens the second.
    EXPECT_EQ(g.Spur_Name[1][0], "Heizung ");
    EXPECT_EQ(g.Spur_Name[1][1], "Kuehlung");
    EXPECT_EQ(g.Spur_Name[1][2], "        ");
    EXPECT_EQ(g.Spur_Zusatz[1][1], "Soll Druck      ");
    EXPECT_EQ(g.Spur_Name[8][3], "        ");

    // A controller word still holding message 17 records no new coming.
    journal.clear();
    mld.Meldebits_Pruefen(1, {0, 1, 0});
    EXPECT_TRUE(journal.empty());
}

TEST_F(Meldungen, StartUpWithoutFileCreatesItEmpty) {
    const fs::path neu = ordner / "neu" / "Furnalytix.mld";
    fs::create_directories(neu.parent_path());
    ASSERT_TRUE(mld.oeffnen(neu));
    EXPECT_TRUE(fs::exists(neu));
    mld.Meldezustaende_Laden();
    EXPECT_EQ(fs::file_size(neu), 0u);
    for (std::size_t f = 0; f < kOefen; ++f) EXPECT_EQ(g.Meldebits_Alt[f], (std::array<std::int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(g.MLD_Text_SPS[3][0], std::string(22, ' '));
}

TEST_F(Meldungen, GoldenFileAfterAScriptedRun) {
    fenster.ist_offen = false;
    uhr.zeit = {2014, 12, 31, 23, 59, 59};
    mld.Meldebits_Pruefen(1, {5, 0, 0});
    uhr.zeit = {2015, 1, 1, 0, 10, 20};
    mld.Meldebits_Pruefen(1, {4, 0, static_cast<std::int16_t>(0x8000)});
    mld.Meldetext_Sichern(1, 1, std::string("Tuer\x1f offen  "));
    g.Spur_Name[2] = {"Heizung", "Kuehlung", "Gas", "Argon"};
    g.Spur_Zusatz[2] = {"Soll Temp", "Soll Druck"};
    mld.Meldetext_Sichern(1, 97, "");
    mld.schliessen();

    std::string golden;
    ASSERT_TRUE(read_whole_file(fs::path(FX_TEST_DATA) / "fixtures/link/mld_ablauf.mld", golden));
    EXPECT_EQ(datei_bytes(ordner / "Furnalytix.mld"), golden);
}

}  // namespace
}  // namespace fx::test
