/*
 * Checks the batch picker's functions against files written into fresh temporary folders. It
 * covers reading batch file names, rounding sizes to kilobytes and building a folder's sorted,
 * filtered row list. It also covers turning a chosen row back into file and CSV names, reading a
 * batch's information text, the from-date rules, and the stored user folder with its button. Rows
 * have a fixed layout, so several tests cut fields out by position: in the rows cut here, the file
 * name starts at character 42 and is 27 characters long.
 */
#include "views/chargen_auswahl.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "formats/batch_file.h"

namespace {

namespace fs = std::filesystem;

// The process id in the name keeps test programs running at once apart; removing first clears what
// an earlier run with the same id left.
fs::path frischer_ordner(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("fx_picker_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// Writes the given number of zero bytes, replacing any earlier file; only the name and size matter
// to the listing.
void datei(const fs::path& p, std::size_t bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << std::string(bytes, '\0');
}

// Furnaces 1 and 3 (indices 0 and 2) get serials and 16-character names that appear padded in the
// rows; Chargen_Datei and Datum_Trenner are set so a test can check that listing leaves them
// alone.
std::unique_ptr<fx::Globale_Daten> modell() {
    auto g = std::make_unique<fx::Globale_Daten>();
    g->Ofen_Serie[0] = "1203-012-ABC";
    g->Ofen_Name2[0] = "Haertofen       ";
    g->Ofen_Serie[2] = "1206-042-XYZ";
    g->Ofen_Name2[2] = "Anlassofen      ";
    g->Chargen_Datei = "/daten/laufend.CXD";
    g->Datum_Trenner = ".";
    return g;
}

// A valid name has 27 characters: D or U, ten serial characters, a six-digit batch number, the day
// as DDMMYY, then .CXD; after DS or US the number has five digits. So 000123 with 050312 gives
// batch 123 and key 12/03/05. A lower-case extension, 26 or 28 characters, another first letter or
// a letter in the number give nothing.
TEST(ChargenAuswahl, BatchFileNames) {
    struct Fall {
        const char* name;
        bool gilt;
        std::int32_t nummer;
        const char* serie;
        const char* schluessel;
    };
    const Fall faelle[] = {
        {"D1203012ABC000123050312.CXD", true, 123, "1203-012-ABC", "12/03/05"},
        {"U1203012ABC000123050312.CXD", true, 123, "1203-012-ABC", "12/03/05"},
        {"US1203012ABC00123050312.CXD", true, 123, "1203-012-ABC", "12/03/05"},
        {"DS1203012ABC99999311224.CXD", true, 99999, "1203-012-ABC", "24/12/31"},
        {"D1203012ABC000123050312.cxd", false, 0, "", ""},
        {"D1203012ABC00123050312.CXD", false, 0, "", ""},    // 26 characters
        {"D1203012ABC0000123050312.CXD", false, 0, "", ""},  // 28 characters
        {"X1203012ABC000123050312.CXD", false, 0, "", ""},
        {"D1203012ABC0001x3050312.CXD", false, 0, "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto c = fx::Chargen_Name_Lesen(f.name);
        ASSERT_EQ(c.has_value(), f.gilt);
        if (!c) continue;
        EXPECT_EQ(c->nummer, f.nummer);
        EXPECT_EQ(c->serie, f.serie);
        EXPECT_EQ(c->schluessel, f.schluessel);
    }
}

// Halves go to the even neighbour: 1536 bytes is 1.5 kB and gives 2, 2560 is 2.5 and gives 2, 512
// is 0.5 and gives 0, while 1500 is about 1.46 and gives 1.
TEST(ChargenAuswahl, SizeInKilobytesRoundsHalfToEven) {
    const std::pair<std::uint64_t, std::int64_t> faelle[] = {{0, 0},       {511, 0},    {512, 0},   {1500, 1},
                                                             {1536, 2},    {2560, 2},   {3584, 4},  {1024, 1}};
    for (const auto& [b, kb] : faelle) EXPECT_EQ(fx::Groesse_kB(b), kb) << b;
}

// Three files that are listed, and four entries that must be skipped: one dated 2005, a lower-case
// extension, a text file and a folder with a batch name.
struct Ordner {
    fs::path pfad;
    Ordner() : pfad(frischer_ordner("liste")) {
        datei(pfad / "D1203012ABC000123050312.CXD", 1500);  // furnace 1, 5 March 2012
        datei(pfad / "D1206042XYZ000007050312.CXD", 2560);  // furnace 3, same day
        datei(pfad / "US9999999QQQ00042010112.CXD", 100);   // unknown furnace, 1 January 2012
        datei(pfad / "D1203012ABC000300311205.CXD", 100);   // 2005: never listed
        datei(pfad / "D1203012ABC000124060312.cxd", 100);
        datei(pfad / "notizen.txt", 10);
        fs::create_directory(pfad / "D1203012ABC000999060312.CXD");  // a folder is no batch file
    }
};

std::vector<std::string> texte(const std::vector<fx::Auswahl_Zeile>& z) {
    std::vector<std::string> t;
    for (const auto& r : z) t.push_back(r.text);
    return t;
}

// A row holds the date key, the furnace digit with its padded name, the word and six-digit number,
// the file name, and the size right-aligned. That makes 9+2+17+14+27+10 = 79 characters. A serial
// that no furnace has gives furnace 0 and a blank name.
TEST(ChargenAuswahl, ListsNewestFirstWithTheFurnaceAndSize) {
    Ordner o;
    auto g = modell();
    fx::Auswahl_Filter f;
    f.ab = {2005, 1, 1, 0, 0, 0};
    const auto z = fx::Dateiliste_aufbauen(o.pfad.string(), *g, f);
    const std::vector<std::string> erwartet = {
        "12/03/05 3:Anlassofen       Charge 000007 D1206042XYZ000007050312.CXD       2kB",
        "12/03/05 1:Haertofen        Charge 000123 D1203012ABC000123050312.CXD       1kB",
        "12/01/01 0:                 Charge 000042 US9999999QQQ00042010112.CXD       0kB",
    };
    EXPECT_EQ(texte(z), erwartet);
    EXPECT_EQ(z[0].text.size(), 79u);
    EXPECT_EQ(z[0].kb, 2);

    // Batch order: the language's word first, highest batch number first.
    f.sortier_modus = 1;
    // charge_text supplies the word that starts each row in batch order.
    f.charge_text = "Batch";
    const auto b = fx::Dateiliste_aufbauen(o.pfad.string(), *g, f);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].text, "Batch 000123 1:Haertofen        12/03/05 D1203012ABC000123050312.CXD       1kB");
    EXPECT_EQ(b[2].text.substr(0, 12), "Batch 000007");

    // Listing changes neither the batch the curve window follows nor the date separator.
    EXPECT_EQ(g->Chargen_Datei, "/daten/laufend.CXD");
    EXPECT_EQ(g->Datum_Trenner, ".");
}

// Each row begins with its file's date key YY/MM/DD, with "/" whatever the system's form, and the list is
// the rows in descending text order: newest date first, and rows of one day by the furnace digit, highest
// first. In batch order the key sits after the furnace name.
TEST(ChargenAuswahl, RowsBeginWithTheDateKeyInDescendingTextOrder) {
    Ordner o;
    datei(o.pfad / "D1203012ABC000200010412.CXD", 100);  // 1 April 2012
    datei(o.pfad / "D1203012ABC000201051211.CXD", 100);  // 5 December 2011
    auto g = modell();
    // The default form, a month-first form with slashes and a year-first form with dashes must all
    // give the same rows.
    for (const fx::Regionalformat& form :
         {fx::Regionalformat{}, fx::Regionalformat{'.', '/', fx::Regionalformat::Folge::MTJ},
          fx::Regionalformat{'.', '-', fx::Regionalformat::Folge::JMT}}) {
        SCOPED_TRACE(form.datum);
        g->Regional = form;
        fx::Auswahl_Filter filter;
        filter.ab = {2005, 1, 1, 0, 0, 0};
        std::vector<std::string> anfang;
        for (const auto& z : fx::Dateiliste_aufbauen(o.pfad.string(), *g, filter)) anfang.push_back(z.text.substr(0, 10));
        EXPECT_EQ(anfang, (std::vector<std::string>{"12/04/01 1", "12/03/05 3", "12/03/05 1", "12/01/01 0", "11/12/05 1"}));
        filter.sortier_modus = 1;
        const auto b = fx::Dateiliste_aufbauen(o.pfad.string(), *g, filter);
        ASSERT_EQ(b.size(), 5u);
        // Batch 201 has the highest number, so it comes first, and its key follows the furnace
        // name.
        EXPECT_EQ(b[0].text.substr(0, 41), "Charge 000201 1:Haertofen        11/12/05");
        EXPECT_EQ(b[4].text.substr(0, 15), "Charge 000007 3");
    }
}

// Bit k of maske picks furnace index k: 0b100 lists furnace 3, 0b101 furnaces 1 and 3 but not the
// unknown furnace 0, 0b010 furnace 2, which has no files, and a mask of 0 lists every furnace.
TEST(ChargenAuswahl, FurnaceFilterAndFromDate) {
    Ordner o;
    auto g = modell();
    struct Fall {
        std::uint16_t maske;
        fx::DateTime ab;
        std::vector<std::string> dateien;
    };
    const Fall faelle[] = {
        {0b100, {2005, 1, 1, 0, 0, 0}, {"D1206042XYZ000007050312.CXD"}},
        {0b101, {2005, 1, 1, 0, 0, 0}, {"D1206042XYZ000007050312.CXD", "D1203012ABC000123050312.CXD"}},
        {0b010, {2005, 1, 1, 0, 0, 0}, {}},
        // A file of the from-day itself is listed.
        {0, {2012, 3, 5, 18, 0, 0}, {"D1206042XYZ000007050312.CXD", "D1203012ABC000123050312.CXD"}},
        {0, {2012, 3, 6, 0, 0, 0}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.maske);
        fx::Auswahl_Filter filter;
        filter.ofen_auswahl = f.maske;
        filter.ab = f.ab;
        std::vector<std::string> namen;
        // Characters 42 to 68 of a row are its file name.
        for (const auto& z : fx::Dateiliste_aufbauen(o.pfad.string(), *g, filter)) namen.push_back(z.text.substr(42, 27));
        EXPECT_EQ(namen, f.dateien);
    }
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(fx::Dateiliste_aufbauen((o.pfad / "fehlt").string(), *g, {}).empty());
}

// The file name is cut out of the row and joined to the log folder. The csv name swaps .CXD for
// .CSV, and strom_csv also replaces the first letter with I, so US... becomes IS....
TEST(ChargenAuswahl, TakingARowNamesTheBatchAndItsExports) {
    const auto c = fx::Zeile_Nehmen("12/03/05 1:Haertofen        Charge 000123 US1203012ABC00123050312.CXD       1kB",
                                    "/log/2012", "/csv");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->datei, "/log/2012/US1203012ABC00123050312.CXD");
    EXPECT_EQ(c->nummer, 123);
    EXPECT_EQ(c->serie, "1203-012-ABC");
    EXPECT_EQ(c->csv, "/csv/US1203012ABC00123050312.CSV");
    EXPECT_EQ(c->strom_csv, "/csv/IS1203012ABC00123050312.CSV");
    EXPECT_FALSE(fx::Zeile_Nehmen("kurz", "/log", "/csv"));
    // A row too short to hold a file name, or one without a valid batch name, gives nothing.
    EXPECT_FALSE(fx::Zeile_Nehmen(std::string(27, 'X') + std::string(10, ' '), "/log", "/csv"));
}

// Records 5 to 8 carry codes 9001 to 9004, each with a ten-character part; together the parts fill
// the first 40 of 160 characters. Info_Zeilen splits the 160 into four lines of 40 joined by CR
// LF. A missing file reads as 160 blanks.
TEST(ChargenAuswahl, InformationTextFromItsRecords) {
    const fs::path d = frischer_ordner("info");
    std::vector<fx::Chargen_Satz> s(8);
    const char* teile[] = {"Kunde Muel", "ler, Auftr", "ag 4711   ", "Los 3     "};
    for (int i = 0; i < 4; ++i) {
        s[4 + i].code = static_cast<std::int16_t>(9001 + i);
        fx::Info_Teil_Packen(s[4 + i], teile[i]);
    }
    std::string bytes;
    for (const auto& x : s) {
        const auto b = x.bytes();
        bytes.append(b.begin(), b.end());
    }
    std::ofstream(d / "D.CXD", std::ios::binary) << bytes;
    const std::string info = fx::Info_Lesen((d / "D.CXD").string());
    EXPECT_EQ(fx::Info_Zeilen(info), "Kunde Mueller, Auftrag 4711   Los 3     \r\n" + std::string(40, ' ') + "\r\n" +
                                         std::string(40, ' ') + "\r\n" + std::string(40, ' '));
    EXPECT_EQ(fx::Info_Lesen((d / "fehlt.CXD").string()), std::string(160, ' '));
}

// The information box reads the file in runs and decodes only the information records: it must show what
// decoding every record of the file gives, wherever the records lie (across a run's border, rewritten
// later in the file, before record 5, beyond the 160 characters, in a cut-off last record).
TEST(ChargenAuswahl, InformationTextFromARunReaderEqualsDecodingTheWholeFile) {
    const fs::path d = frischer_ordner("info_laeufe");
    auto info = [](int code, const char* text) {
        fx::Chargen_Satz s;
        s.code = static_cast<std::int16_t>(code);
        fx::Info_Teil_Packen(s, text);
        return s;
    };
    auto messung = [](int i) {
        fx::Chargen_Satz s;
        s.code = 110;
        s.v = {static_cast<std::int16_t>(i), 2, 3, 4, 5, 6, 7};
        return s;
    };
    struct Fall {
        const char* name;
        std::vector<std::pair<std::size_t, fx::Chargen_Satz>> saetze;  // record number (1-based), record
        std::size_t anzahl;                                             // records in the file
        std::size_t abschneiden;                                        // bytes cut off the end
        std::string erwartet;                                           // first 40 characters
    };
    // Code 9001 + k writes characters 10k to 10k+9: 9003 lands at 20, 9004 at 30, and 9017 would
    // start at 160, past the end, so it shows nowhere.
    const std::vector<Fall> faelle = {
        {"across a run border, the later run wins",
         {{4095, info(9001, "Kunde Alt ")}, {4097, info(9001, "Kunde Neu ")}, {9000, info(9002, "Los 7     ")}},
         10000, 0, "Kunde Neu Los 7     " + std::string(20, ' ')},
        {"before record 5 nothing counts", {{2, info(9001, "Kopf      ")}, {5, info(9003, "dritte    ")}}, 20, 0,
         std::string(20, ' ') + "dritte    " + std::string(10, ' ')},
        {"codes past 160 characters and a cut-off last record",
         {{6, info(9017, "zu weit   ")}, {7, info(9004, "vierte    ")}, {8, info(9001, "halb      ")}}, 8, 5,
         std::string(30, ' ') + "vierte    "},
        {"fewer than five records", {{3, info(9001, "Kopf      ")}, {4, info(9001, "auch      ")}}, 4, 0,
         std::string(40, ' ')},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::string bytes;
        bytes.reserve(f.anzahl * 22);
        // Every record number the case does not name is a measurement carrying its own number.
        for (std::size_t r = 1; r <= f.anzahl; ++r) {
            fx::Chargen_Satz s = messung(static_cast<int>(r));
            for (const auto& [nr, satz] : f.saetze)
                if (nr == r) s = satz;
            const auto b = s.bytes();
            bytes.append(b.begin(), b.end());
        }
        // Cutting bytes off the end leaves the last record incomplete.
        bytes.resize(bytes.size() - f.abschneiden);
        const fs::path datei = d / "D.CXD";
        std::ofstream(datei, std::ios::binary | std::ios::trunc) << bytes;
        const auto alle =
            fx::Saetze_Aus_Bytes({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        // The reference decodes all records at once; with fewer than five records it is 160
        // blanks, and it is padded to 160 so it compares with Info_Lesen.
        std::string ganz = alle.size() < 5 ? std::string(160, ' ') : fx::Info_Text_Aus(alle);
        ganz.resize(160, ' ');
        const std::string gelesen = fx::Info_Lesen(datei.string());
        EXPECT_EQ(gelesen, ganz);
        EXPECT_EQ(gelesen.substr(0, 40), f.erwartet);
    }
}

TEST(ChargenAuswahl, FromDateRules) {
    // A year folder such as 2024 starts the from-date at 1 January of that year; 2004, or a folder
    // that is no year, gives 1 January 2005.
    EXPECT_EQ(fx::Auswahl_ab_Vorgabe("/home/u/Logbuch/2024"), (fx::DateTime{2024, 1, 1, 0, 0, 0}));
    EXPECT_EQ(fx::Auswahl_ab_Vorgabe("/home/u/Logbuch/2004"), (fx::DateTime{2005, 1, 1, 0, 0, 0}));
    EXPECT_EQ(fx::Auswahl_ab_Vorgabe("/home/u/usb"), (fx::DateTime{2005, 1, 1, 0, 0, 0}));
    EXPECT_EQ(fx::Auswahl_ab_Text({2024, 4, 3, 0, 0, 0}), "03.04.24");

    // A change of folder: a year folder keeps the from-date, any other folder starts at 1 January 2005.
    const fx::DateTime gewaehlt{2023, 7, 14, 0, 0, 0}, anfang{2005, 1, 1, 0, 0, 0};
    struct Wechsel {
        const char* ordner;
        fx::DateTime ab;
    };
    // A trailing slash still counts as a year folder, and 2005 keeps the date while 2004 does not;
    // a name that merely contains digits, as x2025a, is no year folder.
    for (const Wechsel& w : {Wechsel{"/home/u/Logbuch/2024", gewaehlt}, Wechsel{"/home/u/Logbuch/2024/", gewaehlt},
                             Wechsel{"/home/u/Logbuch/2005", gewaehlt}, Wechsel{"/home/u/Logbuch/2004", anfang},
                             Wechsel{"/home/u/usb", anfang}, Wechsel{"/", anfang}, Wechsel{"/media/x2025a", anfang}}) {
        EXPECT_EQ(fx::Auswahl_ab_Ordnerwechsel(w.ordner, gewaehlt), w.ab) << w.ordner;
    }

    // A typed date is read as the box shows it (day.month.year), else in the system's own form.
    using Folge = fx::Regionalformat::Folge;
    const fx::Regionalformat deutsch{}, us{'.', '/', Folge::MTJ}, iso{'.', '-', Folge::JMT};
    const fx::DateTime jetzt{2024, 6, 15, 10, 30, 0}, alt{2024, 2, 1, 0, 0, 0};
    struct Fall {
        const char* text;
        const fx::Regionalformat& system;
        fx::DateTime ab;
    };
    const Fall faelle[] = {
        {"03.04.24", deutsch, {2024, 4, 3, 0, 0, 0}},
        {"3.4.2024\r", deutsch, {2024, 4, 3, 0, 0, 0}},
        {"16.06.24", deutsch, jetzt},  // a later day than today: now
        {"15.06.24", deutsch, {2024, 6, 15, 0, 0, 0}},
        {"kein Datum", deutsch, alt},
        {"01.01.99", deutsch, {2005, 1, 1, 0, 0, 0}},  // 1999: the earliest from-date
        {"03.04.24", us, {2024, 4, 3, 0, 0, 0}},       // as the box shows it, day first
        {"4/3/2024", us, {2024, 4, 3, 0, 0, 0}},       // the system's own form, month first
        {"6/16/24", us, jetzt},
        {"03.04.24", iso, {2024, 4, 3, 0, 0, 0}},
        {"2024-04-03", iso, {2024, 4, 3, 0, 0, 0}},
        {"4/3/2024", deutsch, alt},  // neither the box's form nor the system's
    };
    // Each text is tried as day.month.year, then in the system's form. A later day than jetzt
    // gives jetzt, a year before 2005 gives 1 January 2005, and text that fits neither form gives
    // alt.
    for (const Fall& f : faelle) EXPECT_EQ(fx::Datum_Eingabe(f.text, jetzt, alt, f.system), f.ab) << f.text;
}

TEST(ChargenAuswahl, UserFolderIsStoredWholeAndNeedsAnExistingFolder) {
    const fs::path d = frischer_ordner("user");
    const fs::path lang = d / "ein sehr langer Ordnername fuer die Chargen des Werks" / "2024";
    fs::create_directories(lang);
    // The path must exceed 40 characters, so the test shows it comes back uncut.
    ASSERT_GT(lang.string().size(), 40u);
    const std::string datei = (d / "CX_USERLOG.DAT").string();
    ASSERT_TRUE(fx::Userlog_Schreiben(datei, {lang.string(), "/"}));
    auto u = fx::Userlog_Lesen(datei);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->ordner, lang.string());
    EXPECT_EQ(u->laufwerk, "/");

    fs::remove_all(lang);
    EXPECT_FALSE(fx::Userlog_Lesen(datei));  // the folder is gone
    std::ofstream(datei) << d.string();       // one line only
    EXPECT_FALSE(fx::Userlog_Lesen(datei));
    EXPECT_FALSE(fx::Userlog_Lesen((d / "fehlt.DAT").string()));
}

TEST(ChargenAuswahl, UserFolderButton) {
    const fs::path d = frischer_ordner("knopf");
    const std::string jahr = (d / "2024").string(), user = (d / "eigene").string(), anders = (d / "usb").string();
    fs::create_directories(jahr);
    fs::create_directories(user);
    struct Fall {
        std::string ordner, user;
        bool aktuell;
        int modus;
        std::string text;
    };
    // Mode 0 hides the button: no user folder, one that does not exist, or the folder /usb. From
    // the year's folder it offers to open the user folder, and from the user folder or while
    // aktuell it offers to load the year's folder. From another folder it offers to save that
    // folder.
    const Fall faelle[] = {
        {jahr, "", false, 0, ""},
        {jahr, (d / "fehlt").string(), false, 0, ""},
        {jahr, user, true, 2, "Load Default" + jahr},
        {jahr, user, false, 1, "Open " + user},
        {user, user, false, 2, "Load Default" + jahr},
        {anders, user, false, 3, "Save " + anders},
        {"/usb", user, false, 0, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ordner + " " + f.user);
        const auto k = fx::LogButton_anpassen(f.ordner, jahr, f.user, f.aktuell);
        EXPECT_EQ(k.modus, f.modus);
        EXPECT_EQ(k.text, f.text);
    }
}

// File i has batch number i, day 1 + i % 28, month 1 + i / 28 % 12 and year 10 + i / 336 % 15. So
// every year lies from 2010 to 2024 and all 10000 pass the from-date in 2006; file 9999 is dated 4
// October 2024.
TEST(ChargenAuswahl, TenThousandBatchFiles) {
    const fs::path d = frischer_ordner("zehntausend");
    for (int i = 0; i < 10000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "D1203012ABC%06d%02d%02d%02d.CXD", i, 1 + i % 28, 1 + i / 28 % 12,
                      10 + i / 336 % 15);
        std::ofstream(d / name);
    }
    auto g = modell();
    fx::Auswahl_Filter f;
    f.ab = {2006, 1, 1, 0, 0, 0};
    const auto z = fx::Dateiliste_aufbauen(d.string(), *g, f);
    ASSERT_EQ(z.size(), 10000u);
    // Newest first: the date of the file name (DDMMYY at characters 18..23) read year first never rises.
    auto datum = [](const std::string& zeile) {
        // Characters 17 to 22 of the name hold DDMMYY; reassembled as YYMMDD, the strings compare
        // in date order.
        const std::string name = zeile.substr(42, 27);
        return name.substr(21, 2) + name.substr(19, 2) + name.substr(17, 2);
    };
    for (std::size_t i = 1; i < z.size(); ++i) ASSERT_GE(datum(z[i - 1].text), datum(z[i].text)) << i;
    f.sortier_modus = 1;
    const auto b = fx::Dateiliste_aufbauen(d.string(), *g, f);
    // In batch order the highest number, 9999, comes first and 0 comes last.
    EXPECT_EQ(b.front().text.substr(0, 13), "Charge 009999");
    EXPECT_EQ(b.back().text.substr(0, 13), "Charge 000000");
    fs::remove_all(d);
}

}  // namespace
