#include "link/temp_protokoll.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/globale_daten.h"
#include "base/record_file.h"
#include "link/recorder_fakes.h"

namespace fs = std::filesystem;

namespace {

std::string file_text(const fs::path& p) {
    std::string out;
    fx::read_whole_file(p, out);
    return out;
}

int zeilen(const std::string& t) {
    int n = 0;
    for (std::size_t i = 0; (i = t.find("\r\n", i)) != std::string::npos; i += 2) ++n;
    return n;
}

// Furnace 2 (index 1) running batch 57 with a five-step program; the other furnaces are idle.
class Protokoll : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("fx_txt_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        g = std::make_unique<fx::Globale_Daten>();
        g->Pfad[3] = dir.string();
        g->Ofen_Name[1] = "Haertering 3";
        g->Ofen_Serie[1] = "1206-042-XYZ";
        g->Charge_Start[1] = "02.12.2015 10:20:30";
        g->Charge_Nr[1] = 57;
        g->CSV_Schreiben[1] = true;
        g->Ofen_Online[1] = true;
        g->Log_Intervall[1] = 5;
        g->TXT_Nachlauf_Temp[1] = 100;
        uhr.zeit = {2015, 12, 2, 10, 21, 5};
        p = std::make_unique<fx::Temperatur_Protokoll>(*g, uhr);
        p->Konfig_Sichern_Setzen([this] { ++sicherungen; });
        for (auto& w : woerter) w.assign(1141, 0);
        auto& w = woerter[1];
        const int schritte[][4] = {{1, 8000, 300, 0x1264}, {2, 8000, 60, 80}, {3, -50, 7, 0x01FF}, {4, 1000, 9, 50},
                                   {5, 3, 2, 0},           {0, 0, 0, 0},      {1, 500, 10, 10}};
        for (int i = 0; i < 7; ++i) {
            w[100 + i] = static_cast<std::int16_t>(schritte[i][0]);
            w[120 + i] = static_cast<std::int16_t>(schritte[i][1]);
            w[140 + i] = static_cast<std::int16_t>(schritte[i][2]);
            w[160 + i] = static_cast<std::int16_t>(schritte[i][3]);
        }
    }
    void TearDown() override { fs::remove_all(dir); }

    // One tick with fresh data (phase 2) unless told otherwise.
    void tick(bool frisch = true) {
        if (frisch) p->ofen(1).Phase = 2;
        std::array<std::span<const std::int16_t>, 8> s;
        for (int f = 0; f < 8; ++f) s[f] = woerter[f];
        p->Timer2(s);
    }
    void werte(int betrieb, int sp, int pv) {
        woerter[1][37] = static_cast<std::int16_t>(betrieb);
        woerter[1][43] = static_cast<std::int16_t>(sp);
        woerter[1][44] = static_cast<std::int16_t>(pv);
    }
    fs::path datei() const { return dir / "Temp-X2.TXT"; }

    fs::path dir;
    std::unique_ptr<fx::Globale_Daten> g;
    fx::test::Feste_Uhr uhr;
    std::unique_ptr<fx::Temperatur_Protokoll> p;
    std::array<std::vector<std::int16_t>, 8> woerter;
    int sicherungen = 0;
};

}  // namespace

TEST(ProtokollWert, SixCharacterFieldWidensInsteadOfCuttingTheSign) {
    EXPECT_EQ(fx::Wert6("12,3"), "  12,3");
    EXPECT_EQ(fx::Wert6("-999,9"), "-999,9");
    EXPECT_EQ(fx::Wert6("-1000,5"), "-1000,5");
    EXPECT_EQ(fx::Wert6(""), "      ");
}

TEST_F(Protokoll, HeaderAndLinesByteForByte) {
    werte(0, -10005, 123);
    tick();  // inactive: the first active tick has its line due at once
    EXPECT_FALSE(g->TXT_Aktiv[1]);
    EXPECT_EQ(g->Charge_Nr_TXT[1], -1);
    werte(1, -10005, 123);
    tick();
    EXPECT_TRUE(g->TXT_Aktiv[1]);
    EXPECT_EQ(g->Charge_Nr_TXT[1], 57);
    EXPECT_EQ(sicherungen, 1);
    EXPECT_EQ(p->ofen(1).Phase, 0);
    werte(2, 8000, 7995);  // halted: the protocol goes on
    uhr.zeit.sekunde = 10;
    for (int i = 0; i < 4; ++i) tick();
    EXPECT_EQ(zeilen(file_text(datei())), 31);
    tick();  // five ticks after the last line
    std::string erwartet;
    ASSERT_TRUE(fx::read_whole_file(fs::path(FX_TEST_DATA) / "fixtures/link/temp_protokoll.txt", erwartet));
    EXPECT_EQ(file_text(datei()), erwartet);
    EXPECT_EQ(sicherungen, 1);
    EXPECT_FALSE(fs::exists(dir / "Temp-X1.TXT"));
}

TEST_F(Protokoll, RunOnLastsWhileHotThenTenTicks) {
    g->Log_Intervall[1] = 3600;  // no lines in this test
    werte(1, 8000, 8000);
    tick();
    ASSERT_TRUE(g->TXT_Aktiv[1]);
    werte(0, 0, 1000);  // program ended, 100.0 degC: at the threshold, still hot
    for (int i = 0; i < 30; ++i) tick();
    EXPECT_TRUE(g->TXT_Aktiv[1]);
    werte(0, 0, 999);
    for (int i = 0; i < 10; ++i) tick();
    EXPECT_TRUE(g->TXT_Aktiv[1]);
    tick();  // the 11th tick ends it
    EXPECT_FALSE(g->TXT_Aktiv[1]);
    EXPECT_EQ(g->Charge_Nr_TXT[1], -1);

    // Switching the option off while a program runs on an online furnace ends the protocol at once; while
    // the furnace is offline the state is kept.
    werte(1, 0, 0);
    tick();
    ASSERT_TRUE(g->TXT_Aktiv[1]);
    g->Ofen_Online[1] = false;
    g->CSV_Schreiben[1] = false;
    tick();
    EXPECT_TRUE(g->TXT_Aktiv[1]);
    g->Ofen_Online[1] = true;
    tick();
    EXPECT_FALSE(g->TXT_Aktiv[1]);
}

TEST_F(Protokoll, LinesNeedFreshDataAndABatch) {
    g->Log_Intervall[1] = 0;  // a line due on every tick
    werte(0, 0, 0);
    tick();
    werte(1, 500, 400);
    tick();
    tick();
    tick(false);  // no fresh data (furnace offline): the interval passes without a line
    EXPECT_EQ(zeilen(file_text(datei())), 32);

    // A new batch number overwrites the file with a new header.
    g->Charge_Nr[1] = 58;
    tick();
    std::string t = file_text(datei());
    EXPECT_EQ(zeilen(t), 31);
    EXPECT_NE(t.find("Charge 58\r\n"), std::string::npos);

    // A deleted file is started again with its header.
    fs::remove(datei());
    tick();
    EXPECT_EQ(zeilen(file_text(datei())), 31);

    // Without a batch number nothing is written, but the due line counts as done.
    g->Charge_Nr[1] = 0;
    tick();
    EXPECT_EQ(zeilen(file_text(datei())), 31);
    EXPECT_EQ(p->ofen(1).Phase, 0);
}

TEST_F(Protokoll, AnUnwritableFolderIsListedOnceAndNothingStops) {
    g->Log_Intervall[1] = 0;
    g->Pfad[3] = (dir / "fehlt").string();
    werte(0, 0, 0);
    tick();
    werte(1, 500, 400);
    tick();
    tick();
    EXPECT_TRUE(g->TXT_Aktiv[1]);
    ASSERT_EQ(g->Fehlerliste.size(), 1u);
    EXPECT_NE(g->Fehlerliste[0].find("Temp-X2.TXT"), std::string::npos);
    fs::create_directories(dir / "fehlt");
    tick();
    EXPECT_EQ(zeilen(file_text(dir / "fehlt" / "Temp-X2.TXT")), 31);
}
