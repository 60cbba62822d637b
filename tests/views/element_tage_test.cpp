#include "views/element_tage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "formats/element_statistik.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> datei(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

const fs::path kFixture = fs::path(FX_TEST_DATA) / "fixtures" / "views" / "FX_RX3.DAT";

fx::Element_Statistik_Ofen ofen(int elemente) {
    fx::Element_Statistik_Ofen o;
    o.ofen_nr = 3;
    o.name = "Sinterofen 3    ";
    o.serie = "2401-001-ABC";
    o.element_anzahl = elemente;
    o.csv_ordner = "/daten/CSV";
    return o;
}

TEST(ElementStatistik, DailyMeansFromTheRxFile) {
    const auto roh = datei(kFixture);
    ASSERT_EQ(roh.size(), 8u * 93 + 50);
    const auto b = fx::Element_Statistik_Block(roh, ofen(8));
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->Kanaele, 12);  // 8 elements still show 12 channels
    // The newest day: 1.5 and 2.5 average to 200; the cut record at the end of the file is not read.
    EXPECT_EQ(b->Werte[0][359], 200);
    EXPECT_EQ(b->Werte[1][359], 1500);
    EXPECT_EQ(b->Werte[11][359], 200);
    EXPECT_EQ(b->Werte[12][359], 0);  // beyond the channels shown
    EXPECT_EQ(b->Zeit[359], "250310 20:30:00");
    // 9 March has no entries: its point stays empty and 8 March still lands two points before the newest.
    EXPECT_EQ(b->Werte[0][358], 0);
    EXPECT_EQ(b->Zeit[358], "");
    EXPECT_EQ(b->Werte[0][357], 300);
    EXPECT_EQ(b->Zeit[357], "250308 20:30:00");
    // 359 days back is point 0; 360 days back would lie before it and is dropped; month 13 and a
    // time stamp without a date are not used anywhere.
    EXPECT_EQ(b->Werte[0][0], 25);
    EXPECT_EQ(b->Zeit[0], "240316 20:30:00");
    int gefuellt = 0;
    for (int p = 0; p <= 360; ++p) gefuellt += b->Zeit[p].empty() ? 0 : 1;
    EXPECT_EQ(gefuellt, 3);
    for (int p = 0; p <= 360; ++p) {
        if (p != 0 && p != 357 && p != 359) {
            EXPECT_EQ(b->Werte[0][p], 0) << "point " << p;
        }
    }

    EXPECT_EQ(b->Titel, "Statistik Heizelemente");
    EXPECT_EQ(b->Start, "15.03.2024 20:30:00");
    EXPECT_EQ(b->Kopf, (std::array<std::string, 5>{"Sinterofen 3    ", "2401-001-ABC", "",
                                                   "Anfang   15.03.2024 20:30:00", "Ende     10.03.2025 20:30:00"}));
    EXPECT_EQ(b->Zeiteinheit, 'h');
    EXPECT_EQ(b->Intervall, 24);
    EXPECT_EQ(b->Teiler, 1);
    EXPECT_EQ(b->Farbsatz, 3);
    EXPECT_EQ(b->Strom_CSV, "/daten/CSV/RX_2401-001-ABC.CSV");
    EXPECT_TRUE(b->Strom_CSV_Fehler.empty());
}

// The header lines show the first and the newest day in the system's form; the start the view reads back
// stays a German date text whatever the form.
TEST(ElementStatistik, HeaderDatesInTheSystemsForm) {
    using Folge = fx::Regionalformat::Folge;
    const auto roh = datei(kFixture);
    struct Fall {
        fx::Regionalformat form;
        const char* anfang;
        const char* ende;
    };
    const Fall faelle[] = {
        {{',', '.', Folge::TMJ}, "Anfang   15.03.2024 20:30:00", "Ende     10.03.2025 20:30:00"},
        {{'.', '/', Folge::MTJ}, "Anfang   03/15/2024 20:30:00", "Ende     03/10/2025 20:30:00"},
        {{'.', '-', Folge::JMT}, "Anfang   2024-03-15 20:30:00", "Ende     2025-03-10 20:30:00"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.anfang);
        fx::Element_Statistik_Ofen o = ofen(8);
        o.regional = f.form;
        const auto b = fx::Element_Statistik_Block(roh, o);
        ASSERT_TRUE(b.has_value());
        EXPECT_EQ(b->Kopf[3], f.anfang);
        EXPECT_EQ(b->Kopf[4], f.ende);
        EXPECT_EQ(b->Start, "15.03.2024 20:30:00");
    }
}

TEST(ElementStatistik, ChannelCountAndCsvNameFollowTheFurnace) {
    const auto roh = datei(kFixture);
    struct Fall {
        int elemente;
        int kanaele;
    };
    for (const Fall& f : std::vector<Fall>{{0, 12}, {12, 12}, {16, 16}, {30, 18}}) {
        EXPECT_EQ(fx::Element_Statistik_Block(roh, ofen(f.elemente))->Kanaele, f.kanaele) << f.elemente;
    }
    EXPECT_EQ(fx::Element_Statistik_Block(roh, ofen(16))->Werte[12][359], 2500);  // 50 and 0 on the newest day
    // A serial that does not have the identity form never becomes part of a file name.
    fx::Element_Statistik_Ofen o = ofen(12);
    o.serie = "../../x/y/zz";
    const auto b = fx::Element_Statistik_Block(roh, o);
    EXPECT_TRUE(b->Strom_CSV.empty());
    EXPECT_NE(b->Strom_CSV_Fehler.find("../../x/y/zz"), std::string::npos);
}

TEST(ElementStatistik, OneDayOnlyAndFilesWithoutEntries) {
    auto satz = [](const char* zeit, float wert) {
        fx::Element_Satz s;
        s.Zeit = zeit;
        s.Wert[0] = wert;
        const auto b = s.bytes();
        return std::vector<std::uint8_t>(b.begin(), b.end());
    };
    std::vector<std::uint8_t> roh = satz("", 0);
    EXPECT_FALSE(fx::Element_Statistik_Block(roh, ofen(12)).has_value());  // the count record alone
    const auto kopf = roh;
    for (const char* zeit : {"01.06.2025 10:00:00", "01.06.2025 00:00:01", "01.06.2025 23:59:59"}) {
        const auto s = satz(zeit, 2.0F);
        roh.insert(roh.end(), s.begin(), s.end());
    }
    const auto b = fx::Element_Statistik_Block(roh, ofen(12));
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->Werte[0][359], 200);
    EXPECT_EQ(b->Zeit[359], "250601 23:59:59");
    for (int p = 0; p < 359; ++p) ASSERT_EQ(b->Zeit[p], "") << p;

    auto schlecht = kopf;
    const auto s = satz("31.02.2025 10:00:00", 1.0F);  // passes the range test but is no day
    schlecht.insert(schlecht.end(), s.begin(), s.end());
    EXPECT_FALSE(fx::Element_Statistik_Block(schlecht, ofen(12)).has_value());
}

TEST(ElementStatistik, ReadsTheFileOfTheFurnaceClickedLast) {
    auto g = std::make_unique<fx::Globale_Daten>();
    EXPECT_FALSE(fx::ElementStatistik(*g).has_value());  // no furnace clicked
    g->Ofen_Geklickt = 3;
    g->Element_Datei[2] = "/nonexistent/FX_RX3.DAT";
    EXPECT_FALSE(fx::ElementStatistik(*g).has_value());
    g->Element_Datei[2] = kFixture.string();
    g->Ofen_Name2[2] = "Sinterofen 3";
    g->Ofen_Serie[2] = "2401-001-ABC";
    g->Element_Anzahl[2] = 16;
    g->Pfad[3] = "/daten/CSV";
    const auto b = fx::ElementStatistik(*g);
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->Kanaele, 16);
    EXPECT_EQ(b->Kopf[0], "Sinterofen 3    ");
    EXPECT_EQ(b->Farbsatz, 3);
    EXPECT_EQ(b->Werte[0][359], 200);
}

}  // namespace
