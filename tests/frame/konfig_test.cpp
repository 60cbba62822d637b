/*
 * Tests the configuration file, which is made of fixed 34-byte records. A fully filled model is
 * saved with Konfig_Sichern and compared byte for byte with a golden file of 70 records (2380
 * bytes). It is then loaded back with Konfig_laden to check which values survive, which are
 * derived and which fall back to range defaults. The fixture provides the model g(), a scripted
 * dialog recorder dialoge_ whose answers, messages and questions the tests inspect, and a clock
 * uhr_. Helpers read and patch single records by number, so one field can be corrupted in a saved
 * file before it is loaded again.
 */
#include "frame/konfig.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "base/codecs.h"
#include "frame/datenordner_fixture.h"
#include "base/record_file.h"

namespace {

namespace fs = std::filesystem;
using fx::Konfig_Satz;

// A failed read is recorded as a test failure, but s is still returned, so the caller goes on with
// whatever it holds.
std::string lesen(const fs::path& p) {
    std::string s;
    EXPECT_TRUE(fx::read_whole_file(p, s)) << p;
    return s;
}

// Binary mode with truncation makes the file hold exactly the given bytes, so patched records
// reach the disk unchanged; write errors are not checked here.
void schreiben(const fs::path& p, const std::string& s) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << s;
}

// Cuts record r (1-based) out of the file text. Record r starts at (r - 1) * 34, so record 21
// starts at byte 680. A file that ends inside the record gives a shorter span, and aus_bytes
// completes it with zero bytes, as the KonfigSatz test shows.
Konfig_Satz satz(const std::string& datei, int r) {
    const auto von = static_cast<std::size_t>(r - 1) * Konfig_Satz::kLaenge;
    return Konfig_Satz::aus_bytes(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(datei.data()) + von, std::min<std::size_t>(34, datei.size() - von)));
}

// Every value that the configuration file stores, as one comparable text.
std::string gespeichert(const fx::Globale_Daten& g) {
    // Furnace tables are read two ways. The IP address, batch data, flags and limits use f, while
    // Ofen_Art, Kanal_Code, Kanal_Adresse and Kanal_Farbe use n = f + 1, so their row 0 stays out
    // of the comparison.
    std::ostringstream o;
    for (std::size_t f = 0; f < fx::kOefen; ++f) {
        const std::size_t n = f + 1;
        o << "f" << f << ' ';
        for (auto b : g.IP_Adresse[f]) o << int(b) << '.';
        o << " art " << g.Ofen_Art[n] << " codes";
        for (auto c : g.Kanal_Code[n]) o << ' ' << c;
        o << " adr";
        for (auto a : g.Kanal_Adresse[n]) o << ' ' << a;
        o << " pens";
        for (auto p : g.Kanal_Farbe[n]) o << ' ' << int(p);
        o << " anz " << g.Charge_Anzahl[f] << " start [" << g.Charge_Start[f] << "] ok " << g.Charge_Start_OK[f];
        o << " bits " << g.Ofen_Aktiv_Option[f] << g.Log_Schreiben[f] << g.CSV_Schreiben[f] << g.IP_Modus[f];
        o << " nr " << g.Charge_Nr_Gespeichert[f] << '/' << g.Charge_Nr_Aufgezeichnet[f] << '/' << g.Charge_Nr_TXT[f];
        // Options are compared as the 16-bit number CVI decodes from the two stored bytes.
        o << " name [" << g.Ofen_Name[f].view() << "][" << g.Ofen_Name2[f].view() << "] serie ["
          << g.Ofen_Serie[f].view() << "] opt " << fx::CVI(g.Ofen_Optionen[f].view());
        o << " lim " << g.Max_Temp[f] << ' ' << g.Tuer_Freigabe[f] << ' ' << g.Max_Steigung[f];
        o << " iv " << g.Log_Intervall[f] << " nach " << g.TXT_Nachlauf_Temp[f];
        o << " el " << g.Element_Modus[f] << ' ' << g.Element_Anzahl[f] << ' ' << g.Strom_Max[f];
        // uint8_t values are printed through int so they appear as numbers, not characters.
        o << " typ " << int(g.Ofen_Typnummer[f]) << '\n';
    }
    o << "backup " << g.Backup_Ein << " pid " << g.PID_Anzeige << " sprache " << int(g.Sprache) << " druck "
      << g.Druck_Zoom << ' ' << g.Druck_Zeilen_Fehler << ' ' << g.Druck_Zeilen_Log << '\n';
    // Each channel contributes one triple of bools from the three channel lists.
    for (std::size_t k = 0; k < fx::kKanaele; ++k) o << g.Liste_Soll[k] << g.Liste_Ist[k] << g.Liste_Out[k] << ' ';
    o << "\nkarte [" << g.MemCard_Pfad[1] << "]\n";
    for (int k = 1; k <= 4; ++k) o << "pfad" << k << " [" << g.Pfad[static_cast<std::size_t>(k)] << "]\n";
    return o.str();
}

// home_, g(), daten(), dialoge_ and uhr_ are not declared here; the tests below take them from
// DatenordnerTest.
class KonfigTest : public fxtest::DatenordnerTest {
protected:
    std::string home() const { return home_.string(); }
    // The last folder name has 80 characters, so the stored "~/sicherung/..." text (92 characters)
    // needs its continuation in record 70; see ShorterFilesKeepWhatTheyDoNotHold.
    std::string backup_ordner() const { return home() + "/sicherung/" + std::string(80, 'x'); }

    // A model that uses every field of the file with values that tell the records apart.
    void beispiel_fuellen(fx::Globale_Daten& m) {
        // Holds one layout word per furnace index f, so it needs at least kOefen entries; the
        // casts put the high bit into the 16-bit word.
        static constexpr std::int16_t kArt[8] = {0,
                                                 static_cast<std::int16_t>(0x9190),
                                                 1,
                                                 static_cast<std::int16_t>(0x8032),
                                                 static_cast<std::int16_t>(0x812C),
                                                 0,
                                                 2,
                                                 0};
        for (int f = 0; f < fx::kOefen; ++f) {
            const auto fi = static_cast<std::size_t>(f);
            const auto n = fi + 1;
            m.IP_Adresse[fi] = {192, 168, 10, static_cast<std::uint8_t>(n)};
            m.Ofen_Art[n] = kArt[f];
            for (std::size_t k = 0; k < fx::kKanaele; ++k) {
                // Odd channels get the 0x8000 bit, so half the codes are negative int16 values.
                // For example, n = 1 and k = 0 give 0x100, which record 1 holds in I[1].
                m.Kanal_Code[n][k] = static_cast<std::int16_t>(0x100 * n + k + (k % 2 ? 0x8000 : 0));
                m.Kanal_Adresse[n][k] = static_cast<std::int16_t>(100 * k + n);
            }
            // Pens cycle through 0..23 and stay inside the 24-entry palette, so loading this
            // sample triggers no pen reset.
            for (std::size_t k = 0; k < fx::kStifte; ++k) m.Kanal_Farbe[n][k] = static_cast<std::uint8_t>((n + k) % 24);
            m.Charge_Anzahl[fi] = static_cast<std::int16_t>(10 * n);
            // Each furnace gets its own batch start text, which record f + 11 holds.
            m.Charge_Start[fi] = "0" + std::to_string(n) + ".03.2014 09:07:3" + std::to_string(n);
            m.Charge_Start_OK[fi] = true;
            // The four flags vary independently. Furnace 5 (f = 4) is active and in IP mode but
            // does not log, which the golden test reads back as bits 1 and 128 of record 25.
            m.Ofen_Aktiv_Option[fi] = f % 2 == 0;
            m.Log_Schreiben[fi] = f < 4;
            m.CSV_Schreiben[fi] = f == 1;
            m.IP_Modus[fi] = f == 4;
            m.Charge_Nr_Gespeichert[fi] = static_cast<std::int32_t>(1000 * n);
            m.Charge_Nr_TXT[fi] = static_cast<std::int32_t>(70000 + n);
            m.Ofen_Name[fi] = "Ofen " + std::to_string(n);
            m.Ofen_Name2[fi] = "Anzeige " + std::to_string(n);
            m.Ofen_Serie[fi] = "2007-00" + std::to_string(n) + "-ABC";
            m.Ofen_Optionen[fi] = fx::MKI(static_cast<std::int16_t>(0x0F03));  // both bytes below 32
            m.Max_Temp[fi] = static_cast<std::int16_t>(11000 + n);
            m.Tuer_Freigabe[fi] = static_cast<std::int16_t>(3000 + n);
            m.Max_Steigung[fi] = static_cast<std::int16_t>(500 + n);
            m.Log_Intervall[fi] = static_cast<std::int16_t>(30 * n);
            m.TXT_Nachlauf_Temp[fi] = static_cast<std::int16_t>(100 + n);
            m.Element_Modus[fi] = static_cast<std::int16_t>(n);
            m.Element_Anzahl[fi] = static_cast<std::int16_t>(10 + n);
            m.Strom_Max[fi] = static_cast<std::int16_t>(200 + n);
            // Type numbers run from 8 down to 1; the type number 0 and 9 cases show that values
            // outside this span are replaced on loading.
            m.Ofen_Typnummer[fi] = static_cast<std::uint8_t>(9 - n);
        }
        m.Charge_Nr_Gespeichert[1] = 100000;  // channel-configured: the full 32 bits survive
        m.Charge_Nr_Gespeichert[3] = -1;      // controller type 50 has no program control
        m.Ofen_Name2[5] = "";                 // a blank display name stays blank
        m.Ofen_Serie[6] = "0708-001-QLR";
        m.Charge_Start[7] = "";  // no batch yet: stored as blanks, loaded as an invalid date
        m.Charge_Start_OK[7] = false;
        m.Backup_Ein = true;
        m.PID_Anzeige = true;
        m.Liste_Soll = {true, false, true};
        m.Liste_Ist.fill(true);
        m.Liste_Ist[0] = false;
        m.Liste_Out[11] = true;
        m.Sprache = 1;
        m.Druck_Zoom = 90;
        m.Druck_Zeilen_Fehler = 100;
        m.Druck_Zeilen_Log = 120;
        m.MemCard_Pfad[1] = "/media/karte/ziel";
        m.Pfad[1] = home() + "/Furnalytix/LogBuch";
        m.Pfad[2] = home() + "/usb import";
        m.Pfad[3] = home() + "/Furnalytix/CSV";
        m.Pfad[4] = backup_ordner();
        // Every folder must exist, otherwise loading asks to create it and the round-trip test
        // would find questions in dialoge_.
        for (int k = 1; k <= 4; ++k) fs::create_directories(m.Pfad[static_cast<std::size_t>(k)]);
    }

    // The model as the loader leaves it for the sample: the 1.1.2000 text of the missing batch start.
    std::string erwartet_nach_laden(fx::Globale_Daten& m) {
        m.Charge_Start[7] = "01.01.2000 00:00:00";
        // The loader sets the recorded batch numbers from the stored ones, so the expected model
        // copies the whole array.
        m.Charge_Nr_Aufgezeichnet = m.Charge_Nr_Gespeichert;
        return gespeichert(m);
    }

    // Loads into the fixture's model with its dialog recorder and clock; the return value tells
    // whether loading succeeded.
    bool laden() { return fx::Konfig_laden(g(), dialoge_, uhr_); }
};

// Setting FX_GOLDEN_SCHREIBEN makes the golden test write this file from its current output before
// comparing.
fs::path golden() { return fs::path(FX_TEST_DATA) / "fixtures/frame/konfig_70.dat"; }

TEST_F(KonfigTest, WritesTheGoldenFileByteForByteAndReadsItBackEqual) {
    beispiel_fuellen(g());
    ASSERT_TRUE(fx::Konfig_Sichern(g()));
    const std::string datei = lesen(g().Konfig_Datei);
    // With the variable set, the comparison below only compares the fresh file with itself, so the
    // hand checks that follow are the independent part.
    if (std::getenv("FX_GOLDEN_SCHREIBEN")) schreiben(golden(), datei);
    ASSERT_EQ(datei.size(), 2380u);
    EXPECT_EQ(datei, lesen(golden()));

    // A few fields by hand, so that the golden file is not only compared with itself.
    const Konfig_Satz s1 = satz(datei, 1);
    EXPECT_EQ(s1.B, (std::array<std::uint8_t, 4>{192, 168, 10, 1}));
    EXPECT_EQ(s1.I[1], 0x100);
    const Konfig_Satz s21 = satz(datei, 21);
    // Furnace 1's flags share B[0] of record 21 with the global backup and PID switches: active 1,
    // log 2, backup 8, PID 64. CSV is off for f = 0.
    EXPECT_EQ(s21.B[0], 1 | 2 | 8 | 64);       // on, LOG, backup, PID
    // Furnace 5 does not log because the sample logs only for f < 4, and the global bits appear
    // only in furnace 1's record.
    EXPECT_EQ(satz(datei, 25).B[0], 1 | 128);  // furnace 5 behind an operator-panel server
    EXPECT_EQ(s21.text(1, 16), "Ofen 1          ");
    const Konfig_Satz s22 = satz(datei, 22);
    // Furnace 2's full batch number is a 4-byte CVL value in characters 17..20, while I[0] keeps
    // only the low 15 bits: 100000 & 32767 = 1696.
    EXPECT_EQ(fx::CVL(s22.text(17, 4)), 100000);
    EXPECT_EQ(s22.I[0], 100000 & 32767);
    EXPECT_EQ(satz(datei, 11).text(1, 20), "01.03.2014 09:07:31 ");
    // Furnace 8 has no batch start, so its text is 20 blanks.
    EXPECT_EQ(satz(datei, 18).text(1, 20), std::string(20, ' '));
    // MKI(0x0F03) is stored low byte first, so characters 13 and 14 hold 0x03 and then 0x0F.
    EXPECT_EQ(satz(datei, 31).text(13, 2), std::string("\x03\x0F", 2));
    // The channel lists are bit masks with bit k for channel k: Liste_Soll {true, false, true}
    // gives 0b101, and Liste_Out[11] gives 0x800.
    EXPECT_EQ(fx::CVI(satz(datei, 41).text(11, 2)), 0b101);
    EXPECT_EQ(fx::CVI(satz(datei, 41).text(15, 2)), 0x800);
    // Character 20 of records 51..58 carries the furnace digit '1'..'8'; the foreign digit range
    // case depends on it.
    for (int f = 0; f < 8; ++f) EXPECT_EQ(satz(datei, f + 51).T[19], '1' + f);
    // A folder inside the home is stored with "~" in place of the home path.
    EXPECT_EQ(satz(datei, 19).text(1, 20), "~/Furnalytix/LogBuch");
    EXPECT_EQ(satz(datei, 9).B[0], 1);
    EXPECT_EQ(satz(datei, 9).text(1, 20), "/media/karte/ziel   ");
    // Record 69 is written as zero bytes.
    EXPECT_EQ(satz(datei, 69).bytes(), (std::array<std::uint8_t, 34>{}));

    // A second model filled the same way gives the expected text, because loading replaces the
    // contents of g() with what the file holds.
    auto vorher = std::make_unique<fx::Globale_Daten>();
    fx::Texte_Init(*vorher);
    beispiel_fuellen(*vorher);
    ASSERT_TRUE(laden());
    // No message and no folder question appear, because beispiel_fuellen created every folder.
    EXPECT_TRUE(dialoge_.meldungen.empty());
    EXPECT_TRUE(dialoge_.fragen.empty());
    EXPECT_EQ(gespeichert(g()), erwartet_nach_laden(*vorher));
    // Derived on loading.
    EXPECT_EQ(g().MLD_Anzahl[2], 48);
    EXPECT_EQ(g().SPS_Typ[1], 0x190);
    EXPECT_TRUE(g().Prog_Gross[1]);
    EXPECT_EQ(g().Lade_Adresse[1], 1088);
    EXPECT_FALSE(g().Ofen_mit_Programm[3]);
    EXPECT_EQ(g().Prog_Pfad, (daten() / "Programme").string());
    EXPECT_TRUE(fs::is_directory(g().Prog_Pfad));
    EXPECT_EQ(g().Jahres_Pfad[0], home() + "/Furnalytix/LogBuch/2026");
    EXPECT_TRUE(fs::is_directory(g().Jahres_Pfad[0]));
    // Pen row 0 is not stored. Loading fills it with (k + 8) % 24, so pen 0 is 8 and pen 15 is 23.
    EXPECT_EQ(g().Kanal_Farbe[0][0], 8);
    EXPECT_EQ(g().Kanal_Farbe[0][15], 23);
    // Nothing was repaired, so the file was not rewritten.
    EXPECT_EQ(lesen(g().Konfig_Datei), datei);
}

TEST_F(KonfigTest, FixedLayoutStoresFifteenBitsOfTheBatchNumberAndTypeFiftyHasNone) {
    beispiel_fuellen(g());
    // 40000 does not fit in 15 bits: 40000 & 32767 = 7232. For this furnace the loader takes I[0],
    // even though the CVL text still holds 40000.
    g().Charge_Nr_Gespeichert[0] = 40000;  // fixed layout
    g().Charge_Nr_Gespeichert[3] = 12345;  // type 50
    ASSERT_TRUE(fx::Konfig_Sichern(g()));
    const std::string datei = lesen(g().Konfig_Datei);
    EXPECT_EQ(satz(datei, 21).I[0], 7232);
    EXPECT_EQ(fx::CVL(satz(datei, 21).text(17, 4)), 40000);
    ASSERT_TRUE(laden());
    // Both the stored and the recorded number come back as 7232. Furnace 2 keeps 100000, and type
    // 50 reads -1 whatever was saved.
    EXPECT_EQ(g().Charge_Nr_Gespeichert[0], 7232);
    EXPECT_EQ(g().Charge_Nr_Aufgezeichnet[0], 7232);
    EXPECT_EQ(g().Charge_Nr_Gespeichert[1], 100000);
    EXPECT_EQ(g().Charge_Nr_Gespeichert[3], -1);
}

// A record field changed in the golden file and what the loader makes of it.
struct Bereichsfall {
    const char* was;
    // 1-based record number, as used by satz.
    int satz;
    int feld;  // 0..3 B, 10..14 I, 20 + c: T character c (1-based) as a 16-bit number in c, c+1
    // For a text field, the value is written as MKI bytes, low byte first, into characters c and c
    // + 1.
    int wert;
    // Reads the loaded value to check; a bool comes back as 0 or 1.
    std::function<int(const fx::Globale_Daten&)> ergebnis;
    int erwartet;
};

// Parameterised by an index into bereichsfaelle(), so each case runs and fails as its own test.
class KonfigBereich : public KonfigTest, public ::testing::WithParamInterface<int> {};

// Cases set values just outside a range next to values at its edge. Intervals 4 and 3601 become 60
// and 3600 while 5 stays; after-run values -5 and 301 become 0 and 300. Field 35 writes characters
// 15 and 16. For the foreign digit, '7' << 8 | ' ' puts ' ' in character 19 and '7' in character
// 20, so furnace 3's record no longer carries '3' and its display name falls back to Ofen_Name.
std::vector<Bereichsfall> bereichsfaelle() {
    return {
        {"interval 4", 32, 10, 4, [](auto& g) { return g.Log_Intervall[1]; }, 60},
        {"interval 3601", 32, 10, 3601, [](auto& g) { return g.Log_Intervall[1]; }, 3600},
        {"interval 5", 32, 10, 5, [](auto& g) { return g.Log_Intervall[1]; }, 5},
        {"after-run -5", 33, 35, -5, [](auto& g) { return g.TXT_Nachlauf_Temp[2]; }, 0},
        {"after-run 301", 33, 35, 301, [](auto& g) { return g.TXT_Nachlauf_Temp[2]; }, 300},
        {"language 6", 9, 0, 6, [](auto& g) { return int(g.Sprache); }, 0},
        {"zoom 24", 9, 11, 24, [](auto& g) { return g.Druck_Zoom; }, 87},
        {"zoom 101", 9, 11, 101, [](auto& g) { return g.Druck_Zoom; }, 87},
        {"error lines 9", 9, 12, 9, [](auto& g) { return g.Druck_Zeilen_Fehler; }, 60},
        {"log lines 201", 9, 13, 201, [](auto& g) { return g.Druck_Zeilen_Log; }, 55},
        {"log lines 10", 9, 13, 10, [](auto& g) { return g.Druck_Zeilen_Log; }, 10},
        {"elements 20", 54, 10, 20, [](auto& g) { return g.Element_Anzahl[3]; }, 18},
        {"type number 0", 65, 3, 0, [](auto& g) { return int(g.Ofen_Typnummer[4]); }, 5},
        {"type number 9", 65, 3, 9, [](auto& g) { return int(g.Ofen_Typnummer[4]); }, 5},
        // Record f + 51 copied from another furnace: its display name is not taken.
        {"foreign digit", 53, 39, '7' << 8 | ' ', [](auto& g) { return g.Ofen_Name2[2] == g.Ofen_Name[2]; }, 1},
    };
}

TEST_P(KonfigBereich, RangeRulesOnLoading) {
    // The case list is rebuilt for each instance and indexed by the test parameter.
    const Bereichsfall fall = bereichsfaelle()[static_cast<std::size_t>(GetParam())];
    SCOPED_TRACE(fall.was);
    beispiel_fuellen(g());
    ASSERT_TRUE(fx::Konfig_Sichern(g()));
    std::string datei = lesen(g().Konfig_Datei);
    Konfig_Satz s = satz(datei, fall.satz);
    // feld selects the slot: 0..3 is a byte of B, 10..14 a word of I, and 20 and above two text
    // characters.
    if (fall.feld < 4) {
        s.B[static_cast<std::size_t>(fall.feld)] = static_cast<std::uint8_t>(fall.wert);
    } else if (fall.feld < 20) {
        s.I[static_cast<std::size_t>(fall.feld - 10)] = static_cast<std::int16_t>(fall.wert);
    } else {
        s.setze_text(fall.feld - 20, fx::MKI(static_cast<std::int16_t>(fall.wert)));
    }
    const auto b = s.bytes();
    // The patched 34 bytes replace record fall.satz in place, so the file keeps its length and all
    // other records.
    datei.replace(static_cast<std::size_t>(fall.satz - 1) * 34, 34, reinterpret_cast<const char*>(b.data()), 34);
    schreiben(g().Konfig_Datei, datei);
    ASSERT_TRUE(laden());
    EXPECT_EQ(fall.ergebnis(g()), fall.erwartet);
}

// Range(0, size) creates one instance per case, so adding a case needs no other change.
INSTANTIATE_TEST_SUITE_P(Faelle, KonfigBereich, ::testing::Range(0, static_cast<int>(bereichsfaelle().size())));

TEST_F(KonfigTest, ShorterFilesKeepWhatTheyDoNotHold) {
    beispiel_fuellen(g());
    ASSERT_TRUE(fx::Konfig_Sichern(g()));
    const std::string voll = lesen(g().Konfig_Datei);
    // With the home stored as "~", the text has 12 + 80 = 92 characters. The first 80 lie within
    // the first 60 records, and characters 81..92 plus 8 blanks lie in record 70.
    const std::string gespeicherter_backup = "~/sicherung/" + std::string(80, 'x');
    ASSERT_EQ(satz(voll, 70).text(1, 20), gespeicherter_backup.substr(80) + std::string(8, ' '));

    struct Fall {
        std::size_t saetze;
        bool kanaele_geloescht;
        std::string backup;  // expected Pfad(4) after loading into a model that held "vorher"
    };
    // Expected when record 70 is not read: "~" plus 79 characters expands to the home plus the
    // same 79 characters.
    const std::string erste80 = backup_ordner().substr(0, home().size() + 79);
    // With 40 records, the channel codes and addresses are cleared, while pen, display name and
    // backup keep the model's earlier values. From 60 records on, the channel records are read,
    // and only a full 70-record file restores the whole backup path.
    const Fall faelle[] = {
        {40, true, "vorher"},
        {60, false, erste80},
        {69, false, erste80},  // record 70 is read but lies past the end
        {70, false, backup_ordner()},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.saetze);
        schreiben(g().Konfig_Datei, voll.substr(0, fall.saetze * 34));
        // A fresh model per case, seeded with marker values that show whether a field was read,
        // cleared or left alone.
        auto m = std::make_unique<fx::Globale_Daten>();
        fx::Texte_Init(*m);
        m->Konfig_Datei = g().Konfig_Datei;
        m->Pfad[0] = g().Pfad[0];
        m->Pfad[4] = "vorher";
        m->Kanal_Farbe[3][12] = 7;
        m->Ofen_Name2[2] = "alt";
        ASSERT_TRUE(fx::Konfig_laden(*m, dialoge_, uhr_));
        EXPECT_EQ(m->Pfad[4], fall.backup);
        EXPECT_EQ(m->Ofen_Serie[2], "2007-003-ABC");  // records up to 40 are always read
        if (fall.kanaele_geloescht) {
            EXPECT_EQ(m->Kanal_Code[3], (std::array<std::int16_t, 12>{}));
            EXPECT_EQ(m->Kanal_Adresse[3], (std::array<std::int16_t, 12>{}));
            EXPECT_EQ(m->Kanal_Farbe[3][12], 7);
            EXPECT_EQ(fx::Text_Bereinigt(m->Ofen_Name2[2].view()), "alt");
        } else {
            EXPECT_EQ(m->Kanal_Code[3][11], g().Kanal_Code[3][11]);
            EXPECT_EQ(m->Kanal_Adresse[3][3], g().Kanal_Adresse[3][3]);  // record 43
            EXPECT_EQ(m->Kanal_Farbe[3][12], g().Kanal_Farbe[3][12]);
            EXPECT_EQ(fx::Text_Bereinigt(m->Ofen_Name2[2].view()), "Anzeige 3");
        }
    }
    // Truncated files load without any message.
    EXPECT_TRUE(dialoge_.meldungen.empty());
}

TEST_F(KonfigTest, MissingFileGivesDefaultsAMessageAndAFileThatLoadsQuietly) {
    // Scripted answers for the three folder questions, in order: LOG yes, USB no, CSV yes.
    dialoge_.antworten = {fx::Antwort::Ja, fx::Antwort::Nein, fx::Antwort::Ja};
    ASSERT_TRUE(laden());
    ASSERT_EQ(dialoge_.meldungen.size(), 1u);
    EXPECT_EQ(dialoge_.meldungen[0], "Datei nicht gefunden:\n\n" + g().Konfig_Datei + "\n\nDatei nicht gefunden!");
    EXPECT_EQ(g().Ofen_Name[0], std::string(16, ' '));
    EXPECT_EQ(g().Ofen_Typcode[0], "DEN01");
    EXPECT_EQ(g().Ofen_Typcode[7], "DEN08");
    // The range defaults hold at once.
    EXPECT_EQ(g().Log_Intervall[3], 60);
    EXPECT_EQ(g().Druck_Zoom, 87);
    EXPECT_EQ(g().Druck_Zeilen_Fehler, 60);
    EXPECT_EQ(g().Druck_Zeilen_Log, 55);
    EXPECT_EQ(g().Lade_Adresse[0], 388);
    EXPECT_TRUE(g().Ofen_mit_Programm[0]);
    // Three questions in order; yes creates the folder, no leaves the default path uncreated.
    ASSERT_EQ(dialoge_.fragen.size(), 3u);
    EXPECT_EQ(dialoge_.fragen[0].titel, "Folder Not found!");
    EXPECT_EQ(dialoge_.fragen[0].zeilen,
              (std::vector<std::string>{"LOG-Files", (daten() / "LogBuch").string(), "", "Create? "}));
    EXPECT_EQ(dialoge_.fragen[0].modus, 3);
    EXPECT_EQ(dialoge_.fragen[1].zeilen[0], "USB-Files");
    EXPECT_EQ(dialoge_.fragen[2].zeilen[0], "CSV-Files");
    EXPECT_TRUE(fs::is_directory(daten() / "LogBuch"));
    EXPECT_FALSE(fs::exists(daten() / "USB"));
    EXPECT_TRUE(fs::is_directory(daten() / "CSV"));
    // The pens were reset and the whole file written.
    EXPECT_EQ(g().Kanal_Farbe[4][3], 11);
    EXPECT_EQ(g().Kanal_Farbe[4][16], 0);
    EXPECT_EQ(g().Kanal_Farbe[4][17], 1);
    const std::string datei = lesen(g().Konfig_Datei);
    EXPECT_EQ(datei.size(), 2380u);
    EXPECT_EQ(satz(datei, 11).text(1, 20), std::string(20, ' '));
    // B[3] of records 61 and 68 holds the default type numbers of the first and last furnace.
    EXPECT_EQ(satz(datei, 61).B[3], 1);
    EXPECT_EQ(satz(datei, 68).B[3], 8);

    // The next start loads it without a message and finds the same defaults.
    dialoge_.meldungen.clear();
    dialoge_.fragen.clear();
    auto m = std::make_unique<fx::Globale_Daten>();
    fx::Texte_Init(*m);
    ASSERT_TRUE(fx::Pfade_INIT(*m));
    ASSERT_TRUE(fx::Konfig_laden(*m, dialoge_, uhr_));
    EXPECT_TRUE(dialoge_.meldungen.empty());
    ASSERT_EQ(dialoge_.fragen.size(), 1u);  // only the declined USB folder is asked for again
    EXPECT_EQ(m->Druck_Zoom, 87);
    EXPECT_EQ(m->Log_Intervall[0], 60);
    // The blank batch start saved above loads as an invalid date with the fallback text.
    EXPECT_FALSE(m->Charge_Start_OK[0]);
    EXPECT_EQ(m->Charge_Start[0], "01.01.2000 00:00:00");
    EXPECT_EQ(m->Pfad[1], (daten() / "LogBuch").string());
}

TEST_F(KonfigTest, AnyPenOutsideThePaletteResetsAllRowsAndRewritesTheFile) {
    struct Fall {
        int n;
        int pen;
        std::uint8_t wert;
        bool repariert;
    };
    // Cases: pen 3 and pen 12 of furnace 5 set to 24, one past the palette; pen 17 of furnace 2
    // set to 200; and 23, the last valid value, which must change nothing.
    for (const Fall fall :
         {Fall{5, 3, 24, true}, Fall{5, 12, 24, true}, Fall{2, 17, 200, true}, Fall{5, 3, 23, false}}) {
        SCOPED_TRACE(std::to_string(fall.n) + "/" + std::to_string(fall.pen) + "=" + std::to_string(fall.wert));
        beispiel_fuellen(g());
        g().Kanal_Farbe[static_cast<std::size_t>(fall.n)][static_cast<std::size_t>(fall.pen)] = fall.wert;
        ASSERT_TRUE(fx::Konfig_Sichern(g()));
        const std::string vorher = lesen(g().Konfig_Datei);
        ASSERT_TRUE(laden());
        const std::string nachher = lesen(g().Konfig_Datei);
        if (fall.repariert) {
            for (std::size_t n = 1; n <= 8; ++n) {
                // Every row of every furnace is reset to (k + 8) % 24, not only the faulty one.
                for (std::size_t k = 0; k < 18; ++k) ASSERT_EQ(g().Kanal_Farbe[n][k], (k + 8) % 24) << n << '/' << k;
            }
            // The reset is written back, so the file differs from the one saved before loading.
            EXPECT_NE(nachher, vorher);
            EXPECT_EQ(satz(nachher, 5 + 10).B[3], 3 + 8);  // pen 3 of furnace 5 in record f + 11
            EXPECT_EQ(satz(nachher, 4 + 51).B[2], 1);      // pen 17 of furnace 5 wraps to 1
        } else {
            EXPECT_EQ(g().Kanal_Farbe[5][3], 23);
            // A valid file is loaded without being rewritten.
            EXPECT_EQ(nachher, vorher);
        }
    }
}

TEST_F(KonfigTest, ACrashBeforeTheRenameLeavesTheOldFile) {
    beispiel_fuellen(g());
    ASSERT_TRUE(fx::Konfig_Sichern(g()));
    const std::string alt = lesen(g().Konfig_Datei);
    const fs::path tmp = g().Konfig_Datei + ".tmp";

    // A crash after the temporary file was written: a half-written temporary is left beside the old file.
    schreiben(tmp, alt.substr(0, 500));
    // Loading leaves the half-written temporary file alone and reads the old file, which stays
    // unchanged because nothing needed a reset.
    ASSERT_TRUE(laden());
    EXPECT_EQ(fx::Text_Bereinigt(g().Ofen_Name[7].view()), "Ofen 8");
    EXPECT_EQ(lesen(g().Konfig_Datei), alt);

    // A save that cannot complete (here the temporary file cannot be written: no file may grow, which holds
    // for every user) reports it and leaves the old file, with nothing beside it.
    fs::remove(tmp);
    g().Ofen_Name[7] = "Neu";
    fx::Dateifehler fe;
    {
        struct rlimit vorher {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &vorher), 0);
        // With RLIMIT_FSIZE at 0, any write that grows a file raises SIGXFSZ, which by default
        // ends the process; ignoring the signal makes the write fail with an error instead.
        const auto signal_vorher = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit null = vorher;
        null.rlim_cur = 0;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &null), 0);
        const bool gesichert = fx::Konfig_Sichern(g(), &fe);
        ::setrlimit(RLIMIT_FSIZE, &vorher);
        std::signal(SIGXFSZ, signal_vorher);
        EXPECT_FALSE(gesichert);
    }
    // The failed save fills fe with an error number and text.
    EXPECT_NE(fe.nummer, 0);
    EXPECT_FALSE(fe.text.empty());
    EXPECT_EQ(lesen(g().Konfig_Datei), alt);
    // No temporary file named after the configuration file is left in its folder.
    for (const auto& e : fs::directory_iterator(fs::path(g().Konfig_Datei).parent_path())) {
        EXPECT_FALSE(e.path().filename().string().starts_with("Furnalytix.DAT.")) << e.path();
    }

    // The next save after the obstacle is gone replaces it whole.
    ASSERT_TRUE(fx::Konfig_Sichern(g()));
    // Record 28 holds furnace 8's name (f + 21 with f = 7).
    EXPECT_EQ(satz(lesen(g().Konfig_Datei), 28).text(1, 16), "Neu             ");
    EXPECT_FALSE(fs::exists(tmp));
}

TEST_F(KonfigTest, TakeOverOfReportedIdentities) {
    beispiel_fuellen(g());
    // Mismatch counters and reported identities per furnace; at first the reported names and
    // serials equal the stored ones.
    fx::ProOfen<std::int16_t> zaehler{};
    fx::ProOfen<fx::Gemeldete_Kennung> gemeldet{};
    for (std::size_t f = 0; f < 8; ++f) {
        gemeldet[f].Ofenname = g().Ofen_Name[f];
        gemeldet[f].Serie = g().Ofen_Serie[f];
    }

    // No mismatch counter set: the file is written, memory stays as it was.
    const std::string vorher = gespeichert(g());
    ASSERT_TRUE(fx::Konfig_Sichern(g(), zaehler, gemeldet));
    EXPECT_EQ(gespeichert(g()), vorher);
    EXPECT_EQ(fs::file_size(g().Konfig_Datei), 2380u);

    // Furnace 2: only the serial number differs; furnace 3: the name differs too.
    gemeldet[1].Serie = "1402-017-VMB";
    gemeldet[1].Layout = -4096 - 400;
    gemeldet[1].Optionen = 0x0C05;  // bits 0x400 and 0x800 survive only as raw bytes
    gemeldet[1].Max_Temp = 12000;
    gemeldet[1].Tuer_Freigabe = 2500;
    gemeldet[1].Max_Steigung = 990;
    gemeldet[2].Ofenname = "Neuer Name";
    // Counters of 3 and 1 both lead to a takeover of that furnace's reported identity here.
    zaehler[1] = 3;
    zaehler[2] = 1;
    ASSERT_TRUE(fx::Konfig_Sichern(g(), zaehler, gemeldet));
    // The save resets every counter to zero.
    EXPECT_EQ(zaehler, (fx::ProOfen<std::int16_t>{}));
    EXPECT_EQ(g().Ofen_Serie[1], "1402-017-VMB");
    EXPECT_TRUE(g().Sonderserie_Flag[1]);
    // Furnace 2's name did not change, so its display name is kept.
    EXPECT_EQ(fx::Text_Bereinigt(g().Ofen_Name2[1].view()), "Anzeige 2");
    EXPECT_EQ(g().Ofen_Art[2], -4096 - 400);
    EXPECT_EQ(fx::CVI(g().Ofen_Optionen[1].view()), 0x0C05);
    EXPECT_EQ(g().Max_Temp[1], 12000);
    EXPECT_EQ(g().Tuer_Freigabe[1], 2500);
    EXPECT_EQ(g().Max_Steigung[1], 990);
    EXPECT_EQ(fx::Text_Bereinigt(g().Ofen_Name[2].view()), "Neuer Name");
    // A changed name also replaces the display name.
    EXPECT_EQ(fx::Text_Bereinigt(g().Ofen_Name2[2].view()), "Neuer Name");
    EXPECT_EQ(g().Ofen_Art[3], 0);  // the reported layout word replaces the stored 1
    const std::string datei = lesen(g().Konfig_Datei);
    // Serial and options share record f + 31: 12 serial characters, then 0x0C05 low byte first.
    EXPECT_EQ(satz(datei, 32).text(1, 14), std::string("1402-017-VMB\x05\x0C", 14));
    // The layout word lands in I[0] of record n.
    EXPECT_EQ(satz(datei, 2).I[0], -4096 - 400);
    ASSERT_TRUE(laden());
    EXPECT_EQ(fx::CVI(g().Ofen_Optionen[1].view()), 0x0C05);
}

TEST_F(KonfigTest, FurnaceSaveRewritesOnlyItsTwoBatchRecordsInPlace) {
    beispiel_fuellen(g());
    ASSERT_TRUE(fx::Konfig_Sichern(g()));
    const std::string alt = lesen(g().Konfig_Datei);
    g().Charge_Anzahl[4] = 77;
    g().Charge_Start[4] = "24.12.2025 18:30:00";
    g().Charge_Nr_Gespeichert[4] = 65537;
    g().Ofen_Name[4] = "nicht gespeichert";
    g().Kanal_Farbe[5][0] = 1;
    // f = 4 is furnace 5. Only its batch count, start and number are written; the changed name and
    // pen stay unsaved.
    ASSERT_TRUE(fx::Konfig_Ofen_Sichern(g(), 4));
    const std::string neu = lesen(g().Konfig_Datei);
    ASSERT_EQ(neu.size(), alt.size());
    for (int r = 1; r <= 70; ++r) {
        // Records 15 (f + 11) and 25 (f + 21) are the only ones allowed to change.
        if (r == 15 || r == 25) continue;
        EXPECT_EQ(neu.substr(static_cast<std::size_t>(r - 1) * 34, 34),
                  alt.substr(static_cast<std::size_t>(r - 1) * 34, 34))
            << r;
    }
    Konfig_Satz a = satz(alt, 15);
    a.I[0] = 77;
    a.setze_text(1, "24.12.2025 18:30:00 ");
    EXPECT_EQ(satz(neu, 15).bytes(), a.bytes());
    Konfig_Satz b = satz(alt, 25);
    // I[0] keeps the low 15 bits, 65537 & 32767 = 1, and the full number goes into characters
    // 17..20 as MKL bytes.
    b.I[0] = 1;
    b.setze_text(17, fx::MKL(65537));
    EXPECT_EQ(satz(neu, 25).bytes(), b.bytes());
    // f = 8 lies past the last furnace index, so the call fails.
    EXPECT_FALSE(fx::Konfig_Ofen_Sichern(g(), 8));

    // Without a file the whole configuration is written, never a short file of two records.
    fs::remove(g().Konfig_Datei);
    ASSERT_TRUE(fx::Konfig_Ofen_Sichern(g(), 4));
    const std::string ganz = lesen(g().Konfig_Datei);
    ASSERT_EQ(ganz.size(), 2380u);
    EXPECT_EQ(satz(ganz, 15).I[0], 77);
    // Record 5 comes from memory, which shows that the whole model was written.
    EXPECT_EQ(satz(ganz, 5).I[0], g().Ofen_Art[5]);
}

TEST_F(KonfigTest, FoldersInTheHomeAreStoredShortAndAFolderThatDoesNotFitIsRefused) {
    beispiel_fuellen(g());
    // 60 characters inside the home fit as "~/..." although the full path is longer than 40.
    g().Pfad[3] = home() + "/" + std::string(37, 'c');
    fs::create_directories(g().Pfad[3]);
    ASSERT_TRUE(fx::Konfig_Sichern(g()));
    std::string datei = lesen(g().Konfig_Datei);
    // "~/" plus 37 characters makes 39, padded with one blank across records 39 and 40.
    EXPECT_EQ(satz(datei, 39).text(1, 20) + satz(datei, 40).text(1, 20), "~/" + std::string(37, 'c') + " ");

    // The memory card text of records 9 and 10 before the failing save.
    const std::string vorher = satz(datei, 9).text(1, 20) + satz(datei, 10).text(1, 20);
    g().MemCard_Pfad[1] = "/media/" + std::string(38, 'k');  // 45 characters, outside the home
    EXPECT_FALSE(fx::Ordner_Passt(g().MemCard_Pfad[1], 40));
    fx::Dateifehler fe;
    // The save fails because the folder does not fit, and fe.text names the folder.
    EXPECT_FALSE(fx::Konfig_Sichern(g(), &fe));
    EXPECT_NE(fe.text.find(g().MemCard_Pfad[1]), std::string::npos);
    datei = lesen(g().Konfig_Datei);
    EXPECT_EQ(satz(datei, 9).text(1, 20) + satz(datei, 10).text(1, 20), vorher);  // kept, not cut
    EXPECT_EQ(satz(datei, 9).I[1], 90);                                           // the rest was saved

    ASSERT_TRUE(laden());
    EXPECT_EQ(g().Pfad[3], home() + "/" + std::string(37, 'c'));
    // The refused folder never reached the file, so the old card path loads.
    EXPECT_EQ(g().MemCard_Pfad[1], "/media/karte/ziel");
}

TEST_F(KonfigTest, AFolderThatCannotBeCreatedIsReportedAndTheLoadEndsWithItsFinalSteps) {
    beispiel_fuellen(g());
    ASSERT_TRUE(fx::Konfig_Sichern(g()));
    // The program folder's place is taken by a file.
    schreiben(daten() / "Programme", "x");
    ASSERT_TRUE(laden());
    ASSERT_EQ(dialoge_.meldungen.size(), 1u);
    const std::string& m = dialoge_.meldungen[0];
    // The message starts with "ERROR: " and names the folder that could not be created.
    EXPECT_EQ(m.rfind("ERROR: ", 0), 0u) << m;
    EXPECT_NE(m.find("\n\n" + (daten() / "Programme").string() + "\n\nnot found!"), std::string::npos) << m;
    EXPECT_EQ(g().Kanal_Farbe[0][3], 11);     // final steps ran
    EXPECT_TRUE(g().Jahres_Pfad[0].empty());  // the folder steps did not
}

TEST(KonfigSatz, BytesAndTextPositions) {
    Konfig_Satz s;
    s.B = {1, 2, 3, 255};
    s.I = {-1, 0x1234, -32768, 0, 7};
    s.setze_text(19, "ABC");  // cut at character 20
    const auto b = s.bytes();
    EXPECT_EQ(b[3], 255);
    EXPECT_EQ(b[4], 0xFF);
    EXPECT_EQ(b[5], 0xFF);
    EXPECT_EQ(b[6], 0x34);
    EXPECT_EQ(b[7], 0x12);
    EXPECT_EQ(b[9], 0x80);
    // Text starts at byte 14 and is blank where unset. Character c sits at byte 13 + c, so 'A' at
    // character 19 is byte 32.
    EXPECT_EQ(b[14], ' ');
    EXPECT_EQ(b[32], 'A');
    EXPECT_EQ(b[33], 'B');
    EXPECT_EQ(Konfig_Satz::aus_bytes(b).bytes(), b);
    // text also stops at character 20, so asking for 5 characters from 19 yields 2.
    EXPECT_EQ(s.text(19, 5), "AB");
    const std::uint8_t kurz[5] = {9, 8, 7, 6, 0x10};
    // A five-byte input fills B and the low byte of I[0]; every missing byte, text included, is
    // zero rather than blank.
    const Konfig_Satz k = Konfig_Satz::aus_bytes(kurz);
    EXPECT_EQ(k.I[0], 0x10);
    EXPECT_EQ(k.T[0], '\0');
}

}  // namespace
