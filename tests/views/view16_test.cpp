/*
 * Tests the view16 helpers that turn a V16_Block of channels over points 0..360 into a plot scale,
 * curve segments, a layout, time labels, cursor read-outs and export lines. It also tests the CSV
 * export, which asks before creating a folder or replacing a file. The pure functions get
 * hand-built blocks; V16_CSV_Export runs in a fresh temporary folder, with FakeDialoge giving the
 * Ja or Nein answer and recording each question and message.
 */
#include "views/view16.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/fake_dialoge.h"

namespace {

namespace fs = std::filesystem;
using fx::V16_Block;

// Each test gets its own folder, keyed by process id and name, emptied of anything a previous run
// left there.
fs::path frischer_ordner(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("fx_view16_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// Binary mode keeps the CRLF line ends that the export writes, so they compare byte for byte.
std::string lesen(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(View16Scale, NextMultipleOfTenAboveTheLargestShownValue) {
    struct Fall {
        int kanaele;
        std::int32_t groesster;
        std::int32_t erwartet;
    };
    // The scale is the next multiple of ten strictly above the largest shown value, at least 20: 9
    // gives 20, 20 gives 30, 1234 gives 1240; with no channels the 500 in channel 0 is ignored.
    for (const Fall& f : std::vector<Fall>{
             {0, 500, 20}, {1, 0, 20}, {1, 9, 20}, {1, 20, 30}, {1, 30, 40}, {1, 31, 40}, {18, 1234, 1240}}) {
        SCOPED_TRACE(testing::Message() << f.kanaele << " channels, largest " << f.groesster);
        V16_Block b;
        b.Kanaele = f.kanaele;
        // The value goes into the last shown channel; with no channels it lands in channel 0,
        // which is then not shown.
        b.Werte[f.kanaele > 0 ? f.kanaele - 1 : 0][360] = f.groesster;  // point 360 takes part in the maximum
        EXPECT_EQ(fx::V16_Y_Max(b), f.erwartet);
        // The plot scale follows, and the scale caption shows it with the unit.
        const fx::V16_Kurven k = fx::V16_KurveAct(b, 3600, 2000, '.');
        EXPECT_DOUBLE_EQ(k.y_faktor, 2000.0 / f.erwartet);
        EXPECT_EQ(k.einh_oben, std::to_string(f.erwartet) + "     ");
    }
}

TEST(View16Curves, ZeroAtTheNextPointHidesASegmentAndSegmentZeroIsAlwaysShown) {
    V16_Block b;
    b.Kanaele = 2;
    // Segment s runs from point s to point s+1 and is shown only if point s+1 is non-zero; segment
    // 0 is shown regardless.
    b.Werte[0][0] = 0;
    b.Werte[0][1] = 10;
    b.Werte[0][2] = 0;  // hides segment 1 although point 1 has a value
    b.Werte[0][3] = 5;
    b.Werte[1] = {};
    b.Werte[2][5] = 1000;  // a channel that is not shown takes no part
    const fx::V16_Kurven k = fx::V16_KurveAct(b, 3600, 2000, '.');
    // The largest shown value is 10, so the scale is 20 and each unit of value is 100 of the 2000
    // height, measured up from the bottom at 2000.
    ASSERT_EQ(k.y_max, 20);
    EXPECT_TRUE(k.sichtbar[0][0]);
    EXPECT_TRUE(k.sichtbar[1][0]);
    EXPECT_FALSE(k.sichtbar[0][1]);
    EXPECT_TRUE(k.sichtbar[0][2]);
    EXPECT_FALSE(k.sichtbar[1][100]);
    EXPECT_FALSE(k.sichtbar[2][4]);
    // Segment 0 rises from point 0 at the bottom to point 1 at half height; segment 359 stays level.
    EXPECT_DOUBLE_EQ(k.y1[0][0], 2000);
    EXPECT_DOUBLE_EQ(k.y2[0][0], 1000);
    EXPECT_DOUBLE_EQ(k.y1[0][2], 2000);
    // Point 3 holds 5: 2000 - 5 * 100 = 1500.
    EXPECT_DOUBLE_EQ(k.y2[0][2], 1500);
    EXPECT_DOUBLE_EQ(k.y1[0][359], k.y2[0][359]);
}

TEST(View16Layout, ChannelColumnsShareThePlotWidthAndNoChannelsDivideNothing) {
    // Four channels in a 15000 by 9000 window: the plot starts at 960 and ends at the right edge
    // of button 7, as does the last channel caption column.
    const fx::V16_Layout l = fx::V16_Anordnen(4, 15000, 9000);
    EXPECT_DOUBLE_EQ(l.picture.left, 960);
    const double rechts = l.tasten.taste[7].left + l.tasten.taste[7].width;
    EXPECT_DOUBLE_EQ(l.picture.left + l.picture.width, rechts);
    EXPECT_DOUBLE_EQ(l.kanal_bez[3].left + l.kanal_bez[3].width, rechts);
    EXPECT_DOUBLE_EQ(l.mouse_pos[4].left, l.kanal_bez[3].left);
    EXPECT_DOUBLE_EQ(l.picture.top + l.picture.height, l.tasten.f_text[0].top - 360);
    EXPECT_DOUBLE_EQ(l.x_schritt, l.picture.width / 360);
    // The third time label is centred on the plot.
    EXPECT_DOUBLE_EQ(l.zeit_label[2].left + l.zeit_label[2].width / 2, l.picture.left + l.picture.width / 2);
    const fx::V16_Layout leer = fx::V16_Anordnen(0, 15000, 9000);
    EXPECT_DOUBLE_EQ(leer.kanal_bez[0].width, 0);
    // A tiny window keeps the plot at its minimum size.
    const fx::V16_Layout klein = fx::V16_Anordnen(18, 1000, 1000);
    EXPECT_DOUBLE_EQ(klein.picture.width, 3000);
    EXPECT_DOUBLE_EQ(klein.picture.height, 300);
}

TEST(View16TimeAxis, TenCharacterStartIsMidnightAndLabelsStepNinetyPoints) {
    V16_Block b;
    b.Start = "01.02.2025";
    b.Intervall = 24;
    b.Zeiteinheit = 'h';
    const auto marken = fx::V16_Zeitmarken(b);
    EXPECT_EQ(marken[0], "01.02.2025 00:00:00");
    // Labels are 90 points apart, and 90 * 24 h is 90 days, so 01.02.2025 is followed by
    // 02.05.2025, shown with a two-digit year and hours and minutes.
    EXPECT_EQ(fx::V16_Zeitachse(marken),
              (std::array<std::string, 5>{"01.02.25 00:00", "02.05.25 00:00", "31.07.25 00:00", "29.10.25 00:00",
                                          "27.01.26 00:00"}));
    b.Start = "05.03.2024 10:00:00";
    b.Intervall = 10;
    b.Zeiteinheit = 's';
    // 90 * 10 s is 15 minutes after the 10:00 start.
    EXPECT_EQ(fx::V16_Zeitachse(fx::V16_Zeitmarken(b))[1], "05.03.24 10:15");
    b.Start = "";
    EXPECT_EQ(fx::V16_Zeitachse(fx::V16_Zeitmarken(b))[0], "");
}

TEST(View16ReadOut, LeftButtonReadsTimeAndChannelsRightButtonReadsTheHeight) {
    V16_Block b;
    b.Kanaele = 2;
    b.Teiler = 10;
    b.Einheit = " A   ";
    b.Start = "05.03.2024 10:00:00";
    b.Intervall = 60;
    b.Zeiteinheit = 's';
    for (int p = 0; p <= 360; ++p) {
        b.Werte[0][p] = 123;
        b.Werte[1][p] = p;
    }
    const fx::V16_Kurven k = fx::V16_KurveAct(b, 3600, 2000, ',');
    const std::string marke0 = fx::V16_Zeitmarken(b)[0];
    const fx::Regionalformat de{',', '.', fx::Regionalformat::Folge::TMJ};
    // x = 105 lies in point step 10 (10 twips a step): the segment starting at 110 is the first at or right of it.
    fx::V16_Ablesung a = fx::V16_Ablesen(b, k, marke0, 105, de);
    EXPECT_EQ(a.punkt, 11);
    EXPECT_EQ(a.datum, "05.03.24");
    // 10:10 is ten 60-second intervals after the 10:00 start.
    EXPECT_EQ(a.zeit, "10:10");
    // Channel 0 holds 123 everywhere; divided by Teiler 10 it is 12.3, written with the comma of
    // the format and followed by the unit.
    EXPECT_EQ(a.werte[0], "12,3 A   ");
    EXPECT_EQ(a.werte[1], "1,2 A   ");  // the higher end of segment 11 (points 11 and 12)
    EXPECT_EQ(a.werte[2], "");
    // Another form: its decimal point; the date keeps its points.
    const fx::V16_Ablesung iso = fx::V16_Ablesen(b, k, marke0, 105, {'.', '-', fx::Regionalformat::Folge::JMT});
    EXPECT_EQ(iso.datum, "05.03.24");
    EXPECT_EQ(iso.werte[0], "12.3 A   ");
    // At x = 0, or with a start shorter than 17 characters, the date and time stay empty.
    a = fx::V16_Ablesen(b, k, marke0, 0, de);
    EXPECT_EQ(a.datum, "");
    EXPECT_EQ(a.werte[0], "12,3 A   ");
    // A 10-character start is shorter than 17, so even at x = 200 the time stays empty.
    EXPECT_EQ(fx::V16_Ablesen(b, k, "05.03.2024", 200, de).zeit, "");
    // Right of the last segment start: point 359.
    EXPECT_EQ(fx::V16_Ablesen(b, k, marke0, 3595, de).punkt, 359);

    // The largest shown value is channel 1's 360 at point 360, so the scale is 370; y = 1000 is
    // half of the 2000 height, 185 raw, 18,5 after dividing by Teiler 10.
    fx::V16_Wertlinie w = fx::V16_Wert_Bei(b, k, 1000, ',');  // half of the scale, 370 raw
    EXPECT_EQ(w.text, "18,5 A   ");
    EXPECT_FALSE(w.oben);
    EXPECT_TRUE(fx::V16_Wert_Bei(b, k, 1800, ',').oben);  // within 300 of the bottom edge
    // Before anything was drawn nothing is read.
    EXPECT_EQ(fx::V16_Wert_Bei(b, fx::V16_Kurven{}, 1000, ',').text, "");
}

TEST(View16Export, CsvAndListLinesWithPinnedSeparators) {
    V16_Block b;
    b.Kanaele = 2;
    b.Teiler = 100;
    b.Einheit = " A   ";
    // The stored date 250201 comes out as 01.02.25 in the export.
    b.Zeit[0] = "250201 13:45:10";
    b.Werte[0][0] = 1234;
    b.Werte[1][0] = -5;
    b.Zeit[7] = "250201 13:46:10";
    // 100000 / Teiler 100 is 1000.00 in the CSV, but the list line shows only 000,00 of it.
    b.Werte[0][7] = 100000;
    b.Zeit[360] = "250201 14:00:00";  // point 360 is not exported
    using Folge = fx::Regionalformat::Folge;
    // Only points with a time are exported, each value divided by Teiler 100 with two decimals: -5
    // gives -0.05, and channel 1's unset value at point 7 gives 0.00.
    const auto csv = fx::V16_Export_Zeilen(b, false, {'.', '.', Folge::TMJ});
    EXPECT_EQ(csv, (std::vector<std::string>{"Datum;Zeit;01;02", "01.02.25 ;13:45:10;12.34;-0.05",
                                             "01.02.25 ;13:46:10;1000.00;0.00"}));
    // The list form takes the comma as decimal separator and '/' as date separator, and appends
    // the unit to each value.
    const auto liste = fx::V16_Export_Zeilen(b, true, {',', '/', Folge::MTJ});
    EXPECT_EQ(liste,
              (std::vector<std::string>{"Datum      Zeit          01       02", "01/02/25  13:45:10  12,34 A  -0,05 A",
                                        "01/02/25  13:46:10 000,00 A   0,00 A"}));
    // A system that writes its dates with another separator than "/" gets ".", day first.
    b.Kanaele = 0;
    EXPECT_EQ(fx::V16_Export_Zeilen(b, false, {'.', '-', Folge::JMT}),
              (std::vector<std::string>{"Datum;Zeit", "01.02.25 ;13:45:10", "01.02.25 ;13:46:10"}));
    // With every time cleared only the header line is left.
    b.Zeit = {};
    EXPECT_EQ(fx::V16_Export_Zeilen(b, false, {'.', '.', Folge::TMJ}).size(), 1u);
}

// Each test gets a fresh folder, an export target two levels below it so that creating it needs
// its parents too, and a konfig_sichern that counts its calls and reports success.
struct ExportUmgebung {
    fs::path ordner;
    fx::test::FakeDialoge dialoge;
    int konfig = 0;
    V16_Block b;
    fx::V16_Export_Umgebung u;

    explicit ExportUmgebung(const std::string& name) : ordner(frischer_ordner(name)) {
        u.csv_ordner = (ordner / "tief" / "CSV").string();
        u.dialoge = &dialoge;
        u.konfig_sichern = [this] {
            ++konfig;
            return true;
        };
        b.Kanaele = 1;
        b.Zeit[0] = "250201 13:45:10";
        b.Werte[0][0] = 7;
        b.Strom_CSV = u.csv_ordner + "/RX_2401-001-ABC.CSV";
    }
};

TEST(View16Export, MissingFolderIsCreatedWithItsParentsOnlyWhenConfirmed) {
    ExportUmgebung e("ordner");
    e.dialoge.antwort = fx::Antwort::Nein;
    EXPECT_EQ(fx::V16_CSV_Export(e.b, false, e.u).ergebnis, fx::V16_Export_Ergebnis::Abgelehnt);
    EXPECT_FALSE(fs::exists(e.u.csv_ordner));
    EXPECT_EQ(e.konfig, 0);
    ASSERT_EQ(e.dialoge.fragen.size(), 1u);
    EXPECT_EQ(e.dialoge.fragen[0].titel, "Folder Not found!");
    EXPECT_EQ(e.dialoge.fragen[0].zeilen, (std::vector<std::string>{"CSV-Files", e.u.csv_ordner, "", "Create? "}));
    // The list form declined leaves the table empty.
    EXPECT_TRUE(fx::V16_CSV_Export(e.b, true, e.u).zeilen.empty());

    e.dialoge.antwort = fx::Antwort::Ja;
    // Once confirmed, both missing levels are created, konfig_sichern runs once and the file holds
    // the header and one data line, each ended by CRLF.
    EXPECT_EQ(fx::V16_CSV_Export(e.b, false, e.u).ergebnis, fx::V16_Export_Ergebnis::Fertig);
    EXPECT_EQ(e.konfig, 1);
    EXPECT_EQ(lesen(e.b.Strom_CSV), "Datum;Zeit;01\r\n01.02.25 ;13:45:10;7\r\n");
    EXPECT_TRUE(e.dialoge.meldungen.empty());
}

TEST(View16Export, ExistingFileIsReplacedOnlyWhenConfirmed) {
    ExportUmgebung e("ersetzen");
    fs::create_directories(e.u.csv_ordner);
    { std::ofstream(e.b.Strom_CSV) << "alt"; }
    e.dialoge.antwort = fx::Antwort::Nein;
    EXPECT_EQ(fx::V16_CSV_Export(e.b, false, e.u).ergebnis, fx::V16_Export_Ergebnis::Abgelehnt);
    EXPECT_EQ(lesen(e.b.Strom_CSV), "alt");
    ASSERT_EQ(e.dialoge.fragen.size(), 1u);
    EXPECT_EQ(e.dialoge.fragen[0].titel, "Datei vorhanden!");
    EXPECT_EQ(e.dialoge.fragen[0].zeilen[2], "L\xF6schen?");
    e.dialoge.antwort = fx::Antwort::Ja;
    EXPECT_EQ(fx::V16_CSV_Export(e.b, false, e.u).ergebnis, fx::V16_Export_Ergebnis::Fertig);
    EXPECT_EQ(lesen(e.b.Strom_CSV), "Datum;Zeit;01\r\n01.02.25 ;13:45:10;7\r\n");
    EXPECT_EQ(e.konfig, 0);  // the folder was there: nothing to remember
}

TEST(View16Export, FailuresAreReportedAndWriteNothing) {
    // A folder that cannot be created (its parent is a file), a file that cannot be written, and a file
    // name that a bad serial number refused.
    ExportUmgebung e("fehler");
    { std::ofstream(e.ordner / "tief") << "eine Datei"; }
    // The parent tief is a plain file, so creating tief/CSV fails and the message names that path.
    EXPECT_EQ(fx::V16_CSV_Export(e.b, false, e.u).ergebnis, fx::V16_Export_Ergebnis::Fehler);
    ASSERT_EQ(e.dialoge.meldungen.size(), 1u);
    EXPECT_NE(e.dialoge.meldungen[0].find("tief/CSV"), std::string::npos);
    EXPECT_EQ(e.konfig, 0);

    ExportUmgebung s("schreiben");
    fs::create_directories(s.u.csv_ordner);
    s.b.Strom_CSV = s.u.csv_ordner + "/fehlt/RX.CSV";
    // The target's own folder fehlt does not exist and is not created, so writing fails and the
    // message names the file.
    EXPECT_EQ(fx::V16_CSV_Export(s.b, false, s.u).ergebnis, fx::V16_Export_Ergebnis::Fehler);
    ASSERT_EQ(s.dialoge.meldungen.size(), 1u);
    EXPECT_NE(s.dialoge.meldungen[0].find("RX.CSV"), std::string::npos);

    ExportUmgebung r("serie");
    fs::create_directories(r.u.csv_ordner);
    r.b.Strom_CSV.clear();
    r.b.Strom_CSV_Fehler = "RX_../x.CSV: serial number is not valid";
    // An empty file name with Strom_CSV_Fehler set shows that text as the only message and leaves
    // the folder empty.
    EXPECT_EQ(fx::V16_CSV_Export(r.b, false, r.u).ergebnis, fx::V16_Export_Ergebnis::Fehler);
    EXPECT_EQ(r.dialoge.meldungen, std::vector<std::string>{r.b.Strom_CSV_Fehler});
    EXPECT_EQ(fs::directory_iterator(r.u.csv_ordner), fs::directory_iterator());
    // The value table does not need the file name.
    EXPECT_EQ(fx::V16_CSV_Export(r.b, true, r.u).zeilen.size(), 2u);
}

TEST(View16Export, SerialNumbersThatMayNameAFile) {
    struct Fall {
        const char* serie;
        bool gueltig;
    };
    // The accepted serials have dash-separated groups of 4, 3 and 3 characters, where a space
    // counts in the last group; a fourth letter, an underscore, a slash, a path or an empty string
    // is refused.
    for (const Fall& f : std::vector<Fall>{{"2401-001-ABC", true},
                                           {"2401-001-A C", true},
                                           {"2401-001-ABCD", false},
                                           {"2401_001-ABC", false},
                                           {"../../etc/pw", false},
                                           {"2401-0/1-ABC", false},
                                           {"", false}}) {
        EXPECT_EQ(fx::Serie_Gueltig(f.serie), f.gueltig) << f.serie;
    }
}

}  // namespace
