/*
 * Tests writing a value set onto a card folder, and the message-text record files. Each fixture
 * test gets its own temporary root holding a card folder and a MEM_CARD source folder.
 * Karte_Schreiben runs on them, and the test reads back the card's DATEN/Prog.txt and the monthly
 * copy log in the source folder byte by byte. The free tests cover the copy log's name and next
 * record number, and the 40-byte message records: pair swapping, per-item widths, import of plain
 * text lines, saving into an existing file and loading back.
 */
#include "formats/card_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/record_file.h"

namespace {

namespace fs = std::filesystem;
using fx::Karten_Status;
using fx::Karten_Werte;
using fx::Meldetext_Zeile;

// Builds a byte string from integers, so expected zero and high bytes need no escapes; each value
// is cut to a char.
std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (const int x : b) s += static_cast<char>(x);
    return s;
}

// A failed read is recorded as a test failure naming the path, and whatever s then holds is still
// returned.
std::string lesen(const fs::path& p) {
    std::string s;
    EXPECT_TRUE(fx::read_whole_file(p, s)) << p;
    return s;
}

// Writes the string unchanged in binary mode, replacing any existing file; an open failure is not
// reported.
void schreiben(const fs::path& p, const std::string& s) {
    std::ofstream(p, std::ios::binary) << s;
}

class Karte : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep the roots of parallel runs and of different tests
        // apart; removing first clears anything left from an earlier run.
        wurzel = fs::temp_directory_path() / ("fx_card_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(wurzel);
        fs::create_directories(wurzel / "card");
        fs::create_directories(wurzel / "MEM_CARD");
        karte = wurzel / "card";
        quelle = wurzel / "MEM_CARD";
    }
    void TearDown() override {
        ::chmod((karte / "DATEN").c_str(), 0755);
        fs::remove_all(wurzel);
    }
    // A Prog.txt of ten records whose bytes are all their record number, so untouched bytes are visible.
    std::string prog_vorlage() {
        std::string s;
        // Record r is 16 bytes of value r, e.g. record 7 covers bytes 96..111 and is all 0x07.
        for (int r = 1; r <= 10; ++r) s += std::string(16, static_cast<char>(r));
        return s;
    }
    Karten_Werte werte() {
        Karten_Werte w;
        // The type is always 16 characters: three letters and 13 blanks.
        w.typ = std::string("ABC") + std::string(13, ' ');
        w.serie = "1201-005-ABC";
        w.freigabe = "03";  // word 0x3330: Manuell and Zyklus, no program memories
        w.max_temp = 12000;
        w.tuer = 2000;
        w.steigung = 5000;
        return w;
    }
    fs::path wurzel, karte, quelle;
};

TEST_F(Karte, RecordsSevenToNineAreWrittenPairSwappedAndNothingElse) {
    fs::create_directories(karte / "DATEN");
    const std::string vorher = prog_vorlage();
    schreiben(karte / "DATEN" / "Prog.txt", vorher);

    // The timestamp, year and month only feed the copy log in quelle; this test looks at the card
    // alone.
    const auto e = fx::Karte_Schreiben(karte, quelle, werte(), "13.12.2026 10:00:00", 2026, 12);
    ASSERT_EQ(e.status, Karten_Status::Geschrieben) << e.detail;

    const std::string nachher = lesen(karte / "DATEN" / "Prog.txt");
    ASSERT_EQ(nachher.size(), vorher.size());
    // Records 1..6 are bytes 0..95 and records 10 on start at byte 144; both must come back
    // unchanged.
    EXPECT_EQ(nachher.substr(0, 96), vorher.substr(0, 96));
    EXPECT_EQ(nachher.substr(144), vorher.substr(144));
    // Record 7: "ABC" + 13 blanks swapped is "BA C" + blanks; trailing blanks removed and padded again.
    EXPECT_EQ(nachher.substr(96, 16), "BA C" + std::string(12, ' '));
    // Record 8: the serial swapped, then the option word swapped, then two zero bytes.
    EXPECT_EQ(nachher.substr(112, 16), "21100-50A-CB" + std::string("30") + bytes({0, 0}));
    // Record 9: 1200.0 degC = 12000 = 2E E0, 200.0 = 07 D0, 500.0 = 13 88, then bytes 6..15 of record 8.
    EXPECT_EQ(nachher.substr(128, 16), bytes({0x2E, 0xE0, 0x07, 0xD0, 0x13, 0x88}) + "50A-CB30" + bytes({0, 0}));
}

TEST_F(Karte, UnsetValuesLeaveZeroBytesAndShortSerialsZeroTheRest) {
    fs::create_directories(karte / "DATEN");
    // Filling with 'x' shows that unset fields are written as blanks or zeros rather than left
    // alone.
    schreiben(karte / "DATEN" / "Prog.txt", std::string(160, 'x'));
    Karten_Werte w;
    // After the swap only "21" remains, and the trailing blanks turn into zero bytes in record 8.
    w.serie = "12" + std::string(10, ' ');
    ASSERT_EQ(fx::Karte_Schreiben(karte, quelle, w, "13.12.2026 10:00:00", 2026, 12).status, Karten_Status::Geschrieben);
    const std::string s = lesen(karte / "DATEN" / "Prog.txt");
    EXPECT_EQ(s.substr(96, 16), std::string(16, ' '));
    EXPECT_EQ(s.substr(112, 16), "21" + std::string(14, '\0'));
    EXPECT_EQ(s.substr(128, 16), std::string(16, '\0'));
}

TEST_F(Karte, CopyLogAppendsFromRecordTwoAndStartsAfreshEachMonth) {
    fs::create_directories(karte / "DATEN");
    schreiben(karte / "DATEN" / "Prog.txt", prog_vorlage());
    const Karten_Werte w = werte();
    ASSERT_EQ(fx::Karte_Schreiben(karte, quelle, w, "13.12.2026 10:00:00", 2026, 12).status, Karten_Status::Geschrieben);
    ASSERT_EQ(fx::Karte_Schreiben(karte, quelle, w, "14.12.2026 11:30:05", 2026, 12).status, Karten_Status::Geschrieben);
    ASSERT_EQ(fx::Karte_Schreiben(karte, quelle, w, "02.01.2027 08:00:00", 2027, 1).status, Karten_Status::Geschrieben);

    // December 2026 maps to PROG2612.txt; the two December writes fill records 2 and 3 of 100
    // bytes each, and record 1 stays zero.
    const std::string dez = lesen(quelle / "PROG2612.txt");
    ASSERT_EQ(dez.size(), 300u);
    EXPECT_EQ(dez.substr(0, 100), std::string(100, '\0'));
    // Record 2 is 19 bytes of timestamp, 16 of type, 12 of serial and 2 of option text. Then come
    // three right-aligned five-character numbers in the order temperature, slope, door. That makes
    // 64 bytes, and 36 zero bytes fill it to 100.
    const std::string satz2 = "13.12.2026 10:00:00" + w.typ + w.serie + "03" + "12000" + " 5000" + " 2000" +
                              std::string(36, '\0');
    EXPECT_EQ(dez.substr(100, 100), satz2);
    EXPECT_EQ(dez.substr(200, 19), "14.12.2026 11:30:05");
    // January 2027 starts a new file, so its first written record is again record 2.
    const std::string jan = lesen(quelle / "PROG2701.txt");
    ASSERT_EQ(jan.size(), 200u);
    EXPECT_EQ(jan.substr(100, 19), "02.01.2027 08:00:00");
}

TEST_F(Karte, RefusedCardsWriteNothing) {
    // No Prog.txt: DATEN is created and nothing else.
    EXPECT_EQ(fx::Karte_Schreiben(karte, quelle, werte(), "13.12.2026 10:00:00", 2026, 12).status,
              Karten_Status::Prog_txt_fehlt);
    EXPECT_TRUE(fs::is_directory(karte / "DATEN"));
    EXPECT_TRUE(fs::is_empty(karte / "DATEN"));

    // Prog.txt as a link to a file outside the card.
    schreiben(wurzel / "aussen.txt", prog_vorlage());
    // A symlinked Prog.txt must be refused and its target outside the card left as it was.
    fs::create_symlink(wurzel / "aussen.txt", karte / "DATEN" / "Prog.txt");
    EXPECT_EQ(fx::Karte_Schreiben(karte, quelle, werte(), "13.12.2026 10:00:00", 2026, 12).status,
              Karten_Status::Abgelehnt);
    EXPECT_EQ(lesen(wurzel / "aussen.txt"), prog_vorlage());
    fs::remove(karte / "DATEN" / "Prog.txt");

    // DATEN as a link to a folder outside the card.
    fs::remove(karte / "DATEN");
    fs::create_directories(wurzel / "anderswo");
    schreiben(wurzel / "anderswo" / "Prog.txt", prog_vorlage());
    fs::create_directory_symlink(wurzel / "anderswo", karte / "DATEN");
    EXPECT_EQ(fx::Karte_Schreiben(karte, quelle, werte(), "13.12.2026 10:00:00", 2026, 12).status,
              Karten_Status::Abgelehnt);
    EXPECT_EQ(lesen(wurzel / "anderswo" / "Prog.txt"), prog_vorlage());
    // None of the refused writes may create the month's copy log.
    EXPECT_FALSE(fs::exists(quelle / "PROG2612.txt"));
}

TEST_F(Karte, ReadOnlyCardIsReportedAndNotLogged) {
    // Root ignores the 0444 mode, so the write would succeed and the test would prove nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
    fs::create_directories(karte / "DATEN");
    schreiben(karte / "DATEN" / "Prog.txt", prog_vorlage());
    ::chmod((karte / "DATEN" / "Prog.txt").c_str(), 0444);
    EXPECT_EQ(fx::Karte_Schreiben(karte, quelle, werte(), "13.12.2026 10:00:00", 2026, 12).status,
              Karten_Status::Schreibfehler);
    EXPECT_EQ(lesen(karte / "DATEN" / "Prog.txt"), prog_vorlage());
    // A failed card write must not add a copy-log record.
    EXPECT_FALSE(fs::exists(quelle / "PROG2612.txt"));
}

TEST(KopieProtokoll, NameAndRecordNumber) {
    // The name is PROG, two-digit year, two-digit month and .txt.
    EXPECT_EQ(fx::Kopie_Protokoll_Name(2012, 3), "PROG1203.txt");
    EXPECT_EQ(fx::Kopie_Protokoll_Name(2026, 12), "PROG2612.txt");
    const std::vector<std::pair<std::uint64_t, std::uint64_t>> faelle = {
        {0, 2}, {100, 2}, {149, 2}, {200, 3}, {250, 3}, {350, 5}, {300, 4}};
    for (const auto& [groesse, satz] : faelle) EXPECT_EQ(fx::Kopie_Protokoll_Satznummer(groesse), satz) << groesse;
}

TEST(MeldeTexte, RecordsArePairSwappedAndBlankPadded) {
    // Text is first cut to the item's width, so the 14-character name keeps 8. Characters are then
    // swapped in pairs, an odd last character pairs with a blank, and blanks pad the record to 40.
    EXPECT_EQ(fx::MLD_XXX_Satz("ABCD", 22), "BADC" + std::string(36, ' '));
    EXPECT_EQ(fx::MLD_XXX_Satz("ABC", 22), "BA C" + std::string(36, ' '));
    EXPECT_EQ(fx::MLD_XXX_Satz("Spur-Name-lang", 8), "pSruN-ma" + std::string(32, ' '));
    EXPECT_EQ(fx::Eintrag_Breite(48), 22);
    EXPECT_EQ(fx::Eintrag_Breite(49), 8);
    EXPECT_EQ(fx::Eintrag_Breite(53), 16);
    // A line shows a two-digit item number, a colon and the text, even when the text is empty.
    EXPECT_EQ(fx::Zeilen_Text({5, "Tuer offen"}), "05:Tuer offen");
    EXPECT_EQ(fx::Zeilen_Text({54, ""}), "54:");
}

TEST(MeldeTexte, PlaceholdersFollowTheThirtyTwoMessageLayout) {
    const auto z = fx::Platzhalter_Zeilen();
    // 32 messages plus the six items 49..54 make 38 rows.
    ASSERT_EQ(z.size(), 38u);
    EXPECT_EQ(fx::Zeilen_Text(z[0]), "01:Meld 1");
    EXPECT_EQ(fx::Zeilen_Text(z[31]), "32:Meld 32");
    EXPECT_EQ(fx::Zeilen_Text(z[32]), "49:Spur 1");
    EXPECT_EQ(fx::Zeilen_Text(z[37]), "54:Analog 2");
}

TEST(MeldeTexte, ImportPlacesLinesByCount) {
    std::string vierzig;
    // Forty CRLF lines, each longer than any item width, so both truncation and line-end removal
    // show.
    for (int i = 1; i <= 40; ++i) vierzig += "Zeile " + std::to_string(i) + " mit einem recht langen Text\r\n";
    const auto z32 = fx::MLD_Import_Zeilen(vierzig, 32);
    ASSERT_EQ(z32.size(), 38u);
    EXPECT_EQ(z32[0].eintrag, 1);
    EXPECT_EQ(z32[0].text, "Zeile 1 mit einem rech");  // 22 characters
    EXPECT_EQ(z32[32].eintrag, 49);
    EXPECT_EQ(z32[32].text, "Zeile 33");
    EXPECT_EQ(z32[36].eintrag, 53);
    EXPECT_EQ(z32[36].text, "Zeile 37 mit ein");  // 16 characters
    EXPECT_EQ(z32[37].text, "Zeile 38 mit ein");

    // With 48 messages all forty lines go one to one to items 1..40.
    const auto z48 = fx::MLD_Import_Zeilen(vierzig, 48);
    ASSERT_EQ(z48.size(), 40u);
    EXPECT_EQ(z48[39].eintrag, 40);

    // Fewer lines than items give only as many rows; an empty line keeps its place as empty text.
    const auto zehn = fx::MLD_Import_Zeilen("a\nb\n\nd\ne\nf\ng\nh\ni\nj\n", 32);
    ASSERT_EQ(zehn.size(), 10u);
    EXPECT_EQ(zehn[2].text, "");
    EXPECT_EQ(zehn[9].eintrag, 10);
    EXPECT_TRUE(fx::MLD_Import_Zeilen("", 32).empty());
}

TEST(MeldeTexte, SaveAddressesEveryItemByItsNumber) {
    // An old file whose every record holds its number, so kept records are visible.
    std::string alt;
    // Sixty records of 40 bytes, record r filled with byte r.
    for (int r = 1; r <= 60; ++r) alt += std::string(40, static_cast<char>(r));

    // 32 messages: records 34..49 and everything past 55 stay; missing rows are blank records.
    const std::vector<Meldetext_Zeile> zehn = {{1, "ABCD"}, {2, "ABC"}};
    // Item n is written to record n+1, so record 1 (bytes 0..39) is untouched. Item 2 lands at
    // byte 80, and item 3, given no row, is blank at byte 120.
    const std::string neu = fx::MLD_XXX_Neu(alt, zehn, 32);
    ASSERT_EQ(neu.size(), alt.size());
    EXPECT_EQ(neu.substr(0, 40), alt.substr(0, 40));
    EXPECT_EQ(neu.substr(40, 40), "BADC" + std::string(36, ' '));
    EXPECT_EQ(neu.substr(80, 40), "BA C" + std::string(36, ' '));
    EXPECT_EQ(neu.substr(120, 40), std::string(40, ' '));
    EXPECT_EQ(neu.substr(33 * 40, 16 * 40), alt.substr(33 * 40, 16 * 40));
    EXPECT_EQ(neu.substr(49 * 40, 40), std::string(40, ' '));  // track 1 blank: no row
    EXPECT_EQ(neu.substr(55 * 40), alt.substr(55 * 40));

    // 48 messages loaded and saved again keep the track and analog records byte for byte.
    std::string datei = fx::MLD_XXX_Neu("", {{49, "Spur A"}, {50, "Spur B"}, {53, "Analog eins"}}, 32);
    const auto zeilen48 = fx::MLD_XXX_Zeilen(datei, 48);
    ASSERT_EQ(zeilen48.size(), 54u);
    const std::string wieder = fx::MLD_XXX_Neu(datei, zeilen48, 48);
    EXPECT_EQ(wieder.substr(49 * 40), datei.substr(49 * 40));
    EXPECT_EQ(wieder.substr(0, 40), std::string(40, '\0'));  // record 1 of a new file
}

TEST(MeldeTexte, LoadSwapsBackAndLeavesMissingRecordsEmpty) {
    std::string datei = fx::MLD_XXX_Neu("", {{1, "ABCD"}, {49, "Spur"}}, 32);
    const auto z = fx::MLD_XXX_Zeilen(datei, 32);
    ASSERT_EQ(z.size(), 38u);
    // Loading swaps back and keeps the blank padding up to the item width: 22 for a message, 8 for
    // item 49.
    EXPECT_EQ(z[0].text, "ABCD" + std::string(18, ' '));
    EXPECT_EQ(z[32].eintrag, 49);
    EXPECT_EQ(z[32].text, "Spur    ");
    // A file of three records: every later item is empty, not the text of the row before.
    const auto kurz = fx::MLD_XXX_Zeilen(datei.substr(0, 120), 32);
    EXPECT_EQ(kurz[1].text, std::string(22, ' '));
    EXPECT_EQ(kurz[2].text, "");
    EXPECT_EQ(kurz[37].text, "");
}

}  // namespace
