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
        p = std::make_unique<fx::Temperatur_Protokoll>(*g, uhr, phase);
        p->Konfig_Sichern_Setzen([this] {
            ++sicherungen;
            return std::string();
        });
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
        if (frisch) phase[1] = 2;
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
    std::array<std::uint8_t, 8> phase{};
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
    EXPECT_EQ(phase[1], 0);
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
    EXPECT_EQ(phase[1], 0);
}

// A due line that finds the data stale waits for them instead of passing its interval: the protocol becomes
// active just after a read of words 0..99, before words 100..199 were read again, so the first due line
// always finds them stale. The next line still falls due one interval after the first due second.
TEST_F(Protokoll, ADueLineWaitsForFreshDataAndKeepsTheCadence) {
    werte(0, 0, 0);
    tick(false);
    werte(1, 500, 400);
    // Each step: whether the tick finds fresh data, and the data lines in the file after it (-1: no file).
    struct Schritt {
        bool frisch;
        int zeilen;
    };
    const Schritt schritte[] = {
        {false, -1},  // active: the first line is due at once, the data are stale
        {false, -1},  // still stale: the line keeps waiting
        {true, 1},    // fresh: the waiting line is written
        {true, 1},    // fresh again, but no line is due
        {true, 1},
        {false, 1},   // five ticks after the first due second: due, stale
        {true, 2},    // written
        {true, 2},
        {true, 2},
        {true, 2},
        {true, 3},    // due and fresh: written at once
    };
    int n = 0;
    for (const Schritt& s : schritte) {
        phase[1] = s.frisch ? 2 : 1;  // stale: words 0..99 read, 100..199 not yet
        tick(false);
        const std::string t = file_text(datei());
        EXPECT_EQ(t.empty() ? -1 : zeilen(t) - 30, s.zeilen) << "tick " << n;
        ++n;
    }
    // A line waiting when the protocol ends is dropped; the next activation starts with a line due at once.
    phase[1] = 1;
    tick(false);
    tick(false);
    tick(false);
    tick(false);
    tick(false);  // due, stale: waits
    werte(0, 0, 0);
    g->TXT_Nachlauf_Temp[1] = 100;
    for (int i = 0; i < 11; ++i) tick(false);
    ASSERT_FALSE(g->TXT_Aktiv[1]);
    EXPECT_FALSE(p->ofen(1).TXT_Faellig);
    tick(true);
    EXPECT_EQ(zeilen(file_text(datei())) - 30, 3) << "nothing is written while the protocol is inactive";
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

TEST_F(Protokoll, AConfigurationThatCannotHoldTheBatchNumberIsListedAndTheProtocolGoesOn) {
    p->Konfig_Sichern_Setzen([] { return std::string("disk full"); });
    werte(0, 500, 400);
    tick();  // inactive: the first active tick has its line due at once
    werte(1, 500, 400);
    tick();
    EXPECT_EQ(zeilen(file_text(datei())), 31);
    ASSERT_EQ(g->Fehlerliste.size(), 1u);
    EXPECT_EQ(g->Fehlerliste[0], "02.12.2015 10:21:05   Temperature protocol: configuration not saved: disk full");
}
