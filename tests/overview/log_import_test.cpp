/*
 * Drives the log importer the way the overview's timer does, tick by tick, on controller logs and
 * golden batch files that are both built byte by byte with the logbau helpers. The tests check
 * what lands in the year folder, what stays in the import folder, and which messages and questions
 * are shown. The Import fixture gives each test a fresh root, points the global data at an import
 * folder and a year folder there, and wraps the importer with a dialog double that records
 * everything. einschalten sets the flags the importer starts from and must come before ticks. Some
 * results are read back through the batch-file reader and the curve window's reader.
 */
#include "overview/log_import.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <set>

#include "curve/charge_bau.h"
#include "curve/geladene_charge.h"
#include "formats/batch_file.h"
#include "overview/log_bau.h"
#include "overview/uebersicht.h"

using namespace fx;
using logbau::Cxd;
using logbau::datum;
using logbau::Log;
using logbau::uhrzeit;
namespace fs = std::filesystem;

namespace {

// Serial used by most logs. Its digits without the dashes open every expected batch file name, as
// kDatei20 and Import_Dateiname show.
const std::string kSerie = "1405-123-456";

// Dialog double. It stores each message text, and each question's title, last lines and mode. It
// answers with antwort and runs waehrenddessen inside the call, standing in for a timer that fires
// while a modal box is open.
class MerkendeDialoge : public Dialoge {
public:
    void meldung(const std::string& text, const std::string&) override {
        meldungen.push_back(text);
        // Runs while the message counts as open, so a nested tick sees the state the importer had
        // at that moment.
        if (waehrenddessen) waehrenddessen();
    }
    Antwort frage(const std::string& titel, const std::vector<std::string>& zeilen, int modus) override {
        fragen.push_back(titel);
        // Only the lines of the latest question are kept, which is why tests that check them ask
        // exactly one question.
        fragen_zeilen = zeilen;
        fragen_modus = modus;
        if (waehrenddessen) waehrenddessen();
        return antwort;
    }
    std::vector<std::string> meldungen, fragen, fragen_zeilen;
    int fragen_modus = 0;
    // The default Ja lets imports that meet an existing file go on without a test having to set an
    // answer.
    Antwort antwort = Antwort::Ja;
    std::function<void()> waehrenddessen;
};

// An import folder and a log book year folder under a fresh root, and the import switched on as the import
// button does it.
struct Import : ::testing::Test {
    fs::path wurzel, usb, jahr;
    // Held by pointer so that the importer created in SetUp refers to one object for the whole
    // test.
    std::unique_ptr<Globale_Daten> g = std::make_unique<Globale_Daten>();
    MerkendeDialoge dialoge;
    std::unique_ptr<Log_Import> imp;
    // Counts calls of the importer's beep hook; the declined-batch test expects one beep per
    // skipped group.
    int piepser = 0;

    void SetUp() override {
        // The folder is named after the running test, and frischer_ordner clears it first, so
        // leftovers from an earlier run never count.
        wurzel = logbau::frischer_ordner(::testing::UnitTest::GetInstance()->current_test_info()->name());
        usb = wurzel / "USB";
        jahr = wurzel / "LogBuch" / "2026";
        fs::create_directories(usb);
        fs::create_directories(jahr);
        // Slot 2 of Pfad is the import source, and slot 0 of Jahres_Pfad is the year folder where
        // batch files go.
        g->Pfad[2] = usb.string();
        g->Jahres_Pfad[0] = jahr.string();
        // These texts make up the replace question: title "Datei vorhanden!" and last line "Datei
        // ersetzen? ".
        g->Texte[0][20] = "Datei";
        g->Texte[0][80] = "ersetzen";
        g->Texte[0][81] = "vorhanden";
        imp = std::make_unique<Log_Import>(*g, dialoge);
        imp->set_piepen([this] { ++piepser; });
    }
    void TearDown() override { fs::remove_all(wurzel); }

    void einschalten() {
        // The count is taken from the folder as it is at switch-on, so files written after this
        // call are not included until the next einschalten.
        g->USB_Anzahl = static_cast<std::int16_t>(Quell_Liste_Lesen(g->Pfad[2]).size());
        g->USB_Header = false;
        g->USB_Import = true;
        // -1 makes the importer start its scan of the folder from the beginning again.
        g->USB_Datei = -1;
    }
    // n ticks of the overview's timer.
    void ticks(int n) {
        // Each tick runs the overview's timer step first and the importer's step second, the order
        // the test relies on for every count of ticks below.
        for (int i = 0; i < n; ++i) {
            Timer1_Takt(*g, false, {});
            imp->Takt();
        }
    }
    std::set<std::string> dateien(const fs::path& d) const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(d)) out.insert(e.path().filename().string());
        return out;
    }
};

// 20-byte log of batch 5 on 3.3.2014: a first record, a second one twice, an invalid date, an empty
// record and a seconds field of 31.
Log log20(const std::string& serie = kSerie) {
    // Word 1 is left to fertig, which stores records minus one.
    Log log(20);
    log.kopf(serie, "Ofen Nord");
    // Seconds are stored halved: the expected file shows s2 = 5 as second 10 and s2 = 31 as second
    // 62, and that record is still kept.
    log.satz(3, 205, datum(3, 3, 14), uhrzeit(10, 0, 0), {1234, 1255, 1, 2, 3, 4, 5});
    log.satz(4, 1, datum(3, 3, 14), uhrzeit(10, 0, 5), {1245, static_cast<std::uint16_t>(-15), 6, 7, 8, 9, 10});
    // An exact repeat of record 4, so the expected file has it only once.
    log.satz(5, 1, datum(3, 3, 14), uhrzeit(10, 0, 5), {1245, static_cast<std::uint16_t>(-15), 6, 7, 8, 9, 10});
    // Month 13 makes the date invalid, and the record does not appear in the expected file.
    log.satz(6, 1, datum(3, 13, 14), uhrzeit(10, 0, 6), {1, 1, 1, 1, 1, 1, 1});
    // Type 0 in a 20-byte log is the empty record, and it is dropped.
    log.satz(7, 0, datum(3, 3, 14), uhrzeit(10, 0, 7), {1, 1, 1, 1, 1, 1, 1});
    log.satz(8, 1, datum(3, 3, 14), uhrzeit(10, 0, 31), {500, 20, -3, 0, 0, 0, 32767});
    return log;
}

// The batch file log20 must give: the name with the first record's time, records 2..4 zero, the samples
// from record 5 (values divided by 10, a half to the even one).
std::string erwartet20() {
    // Records 2..4 are left zero because wort only ever grows the image with zero bytes.
    Cxd c;
    c.name(1, "Ofen Nord       ", {3, 3, 14, 10, 0, 0});
    c.wort(5, 0, 205);
    c.zeit(5, {3, 3, 14, 10, 0, 0});
    // Only the first two values are divided by 10: 1234 gives 123 and 1255 gives 126 (125.5 to the
    // even one), while 1, 2, 3, 4, 5 stay as they are.
    c.werte(5, {123, 126, 1, 2, 3, 4, 5});
    c.wort(6, 0, 1);
    c.zeit(6, {3, 3, 14, 10, 0, 10});
    // 1245 gives 124 and -15 gives -2: each lands on a half, and the half goes to the even
    // neighbour.
    c.werte(6, {124, -2, 6, 7, 8, 9, 10});
    c.wort(7, 0, 1);
    c.zeit(7, {3, 3, 14, 10, 0, 62});
    // Record 8 of the log: 500 and 20 are divided by 10, while -3 and 32767 are copied unchanged.
    c.werte(7, {50, 2, -3, 0, 0, 0, 32767});
    return c.b;
}

// Serial digits, five-digit batch number (5 or 7), then day, month and two-digit year of the batch
// start.
const std::string kDatei20 = "US140512345600005030314.CXD";
const std::string kDatei80 = "US140512345600007030314.CXD";

// 80-byte log of batch 7: channel table, texts, a 154 record starting the batch, a stored 0 as a second
// group, a 131 record with two blocks (the block of words 20..39 first), an invalid hour and a repeat.
Log log80(const std::string& serie = kSerie, int charge = 7) {
    Log log(80);
    log.kopf(serie, "Kammer 7");
    // Channel table: for each of 11 channels a pair of words from word 18 on, first the code, then
    // the address. Channels 0..3 get code 1 and addresses 43..46; the rest are zero.
    for (std::size_t c = 0; c < 11; ++c) {
        log.wort(1, 18 + 2 * c, static_cast<std::uint16_t>(c < 4 ? 1 : 0));
        log.wort(1, 19 + 2 * c, static_cast<std::uint16_t>(c < 4 ? 43 + c : 0));
    }
    // 32 message texts, two to a record (words 0 and 20) in records 3..18, each written with its
    // pairs of characters swapped.
    for (std::size_t m = 0; m < 32; ++m) log.text(3 + m / 2, m % 2 == 0 ? 0 : 20, "Meldung " + std::to_string(m + 1));
    const auto ch = static_cast<std::uint16_t>(charge);
    auto gruppe = [&](std::size_t nr, std::uint16_t typ, int minute, int basis) {
        log.satz(nr, typ, datum(3, 3, 14), uhrzeit(8, minute, 0), {});
        // Words 3..39 carry basis + word number, so each expected value shows which group and word
        // it came from.
        for (std::size_t w = 3; w < 40; ++w) log.wort(nr, w, static_cast<std::uint16_t>(basis + static_cast<int>(w)));
        log.wort(nr, 6, ch);
        log.wort(nr, 36, 0x0101);  // step type 1, step 1
    };
    // The 154 record at 08:00 starts batch 7.
    gruppe(19, 154, 0, 1000);
    // Type 0 is stored here and is written out as a second 154 group at 08:01.
    gruppe(20, 0, 1, 2000);
    // 131: block A in words 0..19 (08:03), block B in words 20..39 (08:02).
    log.wort(21, 0, 131);
    // Block A, in words 0..19, gets values k; block B, in words 20..39, gets 2000 + k. Block B's
    // time of 08:02 puts it before block A (08:03) in the expected file.
    for (std::size_t blk : {0u, 20u}) {
        log.wort(21, blk + 1, datum(3, 3, 14));
        log.wort(21, blk + 2, uhrzeit(8, blk == 0 ? 3 : 2, 0));
        log.wort(21, blk + 3, ch);
        for (std::size_t k = 4; k <= 15; ++k) log.wort(21, blk + k, static_cast<std::uint16_t>(blk * 100 + k));
        log.wort(21, blk + 7, 0x0101);  // step type 1, step 1
    }
    gruppe(22, 154, 4, 3000);
    // Hour 24 makes this group invalid, so it appears nowhere in the expected file.
    log.wort(22, 2, uhrzeit(24, 0, 0));
    // Same content and time as record 20, so it is dropped as a repeat.
    gruppe(23, 0, 1, 2000);
    return log;
}

// The four records of a group from the 40 words of a 154-form record.
void gruppe_erwartet(Cxd& c, std::size_t r, const std::array<int, 40>& w, std::array<int, 6> zeit) {
    // The first record holds the code, the time and words 3..9.
    c.wort(r, 0, 154);
    c.zeit(r, zeit);
    c.werte(r, {w[3], w[4], w[5], w[6], w[7], w[8], w[9]});
    for (std::size_t k = 1; k < 4; ++k) {
        // Records r+1..r+3 get codes 155..157. Each takes three words from w[31..39] at bytes 2..7
        // and seven values from w[10..30].
        c.wort(r + k, 0, static_cast<int>(154 + k));
        for (std::size_t j = 0; j < 3; ++j) c.wort(r + k, 2 + 2 * j, w[31 + 3 * (k - 1) + j]);
        std::array<int, 7> v{};
        for (std::size_t i = 0; i < 7; ++i) v[i] = w[10 + 7 * (k - 1) + i];
        c.werte(r + k, v);
    }
}

std::string erwartet80() {
    Cxd c;
    const std::array<int, 6> t0 = {3, 3, 14, 8, 0, 0};
    // Record 1 holds the name, padded to 16 characters, and the time of the first group.
    c.name(1, "Kammer 7        ", t0);
    for (std::size_t r = 2; r <= 4; ++r) {
        c.zeit(r, t0);
        c.roh(r, 2, r == 2 ? 13 : r == 3 ? 10 : 58);
        if (r == 2) {
            // channels 0..3: code 1, addresses 43..46
            c.wort(2, 0, 1);
            // Record 2 holds the channel table: code 1 in word 0, then addresses 43..46 with code
            // 1 between them.
            c.werte(2, {43, 1, 44, 1, 45, 1, 46});
        }
    }
    // Records 5..7 stay zero.
    c.leer_bis(7);
    // Records 8..39 hold the 32 message texts, each padded to 22 characters with blanks.
    for (std::size_t m = 0; m < 32; ++m) {
        std::string t = "Meldung " + std::to_string(m + 1);
        t.resize(22, ' ');
        c.text(8 + m, t);
    }
    auto w154 = [](int basis) {
        std::array<int, 40> w{};
        for (int i = 3; i < 40; ++i) w[static_cast<std::size_t>(i)] = basis + i;
        w[6] = 7;
        w[36] = 0x0101;
        return w;
    };
    // The groups start at record 40, four records each: 40, 44, 48, 52.
    gruppe_erwartet(c, 40, w154(1000), t0);
    gruppe_erwartet(c, 44, w154(2000), {3, 3, 14, 8, 1, 0});
    // The rebuilt blocks: s3 the batch, s4.. = offset + k.
    auto w131 = [](int o) {
        std::array<int, 40> w{};
        auto s = [&](int k) { return o + k; };
        w[3] = s(11);
        w[4] = s(12);
        w[5] = s(13) & 0xFF;
        w[6] = 7;
        w[7] = s(4);
        w[8] = s(5);
        w[9] = s(6);
        w[10] = s(11);
        w[14] = (s(15) >> 8) & 0xFF;
        w[20] = s(12);
        w[21] = (s(13) >> 8) & 3;
        w[22] = (s(14) & 0xFF) + ((s(13) & 0x2000) ? 256 : 0);
        w[23] = ((s(14) >> 8) & 0xFF) + ((s(13) & 0x4000) ? 256 : 0);
        w[24] = s(15) & 0xFF;
        w[30] = s(8);
        w[36] = 0x0101;  // s7
        w[37] = s(9);
        w[38] = s(8) & 0xFF;
        return w;
    };
    // Block B goes first because its time, 08:02, is earlier; block A follows at 08:03.
    gruppe_erwartet(c, 48, w131(2000), {3, 3, 14, 8, 2, 0});
    gruppe_erwartet(c, 52, w131(0), {3, 3, 14, 8, 3, 0});
    return c.b;
}

}  // namespace

TEST_F(Import, TwentyByteLogGivesTheGoldenBatchFileAndIsRemoved) {
    log20().schreiben(usb / "A1");
    einschalten();
    // One tick reads the header, which here takes up records 1 and 2, so the record counter stands
    // at 3.
    ticks(1);
    EXPECT_TRUE(g->USB_Header);
    EXPECT_EQ(g->USB_Satz, 3);
    ticks(2);  // all records, then the end of the file
    EXPECT_FALSE(fs::exists(usb / "A1"));
    EXPECT_EQ(dateien(jahr), std::set<std::string>{kDatei20});
    EXPECT_EQ(logbau::lesen(jahr / kDatei20), erwartet20());
    EXPECT_TRUE(dialoge.meldungen.empty());
    // The count drops as each log is done. One more tick with nothing left switches the import
    // off.
    EXPECT_EQ(g->USB_Anzahl, 0);
    ticks(1);
    EXPECT_FALSE(g->USB_Import);

    // The curve window's reader shows every sample of it.
    auto m = testbau::modell();
    m->Chargen_Datei = (jahr / kDatei20).string();
    Geladene_Charge c(*m, testbau::routinen(), Kurven_Texte{});
    c.Charge_geladen();
    // Three samples, 123, 124 and 50; the repeat, the invalid date and the empty record are gone.
    EXPECT_EQ(testbau::werte(c.Wertliste(0)), (std::vector<std::int32_t>{123, 124, 50}));
    EXPECT_EQ(c.Ofen_Titel(), "Ofen Nord       " + std::string("  (USB-Import)"));
}

TEST_F(Import, EightyByteLogGivesTheGoldenBatchFile) {
    log80().schreiben(usb / "LOG1.usb");
    einschalten();
    ticks(3);
    EXPECT_FALSE(fs::exists(usb / "LOG1.usb"));
    ASSERT_EQ(dateien(jahr), std::set<std::string>{kDatei80});
    const std::string ist = logbau::lesen(jahr / kDatei80), soll = erwartet80();
    ASSERT_EQ(ist.size(), soll.size());
    // Compares byte by byte so that a failure names the batch-file record and byte that differ.
    for (std::size_t i = 0; i < ist.size(); ++i) {
        ASSERT_EQ(static_cast<int>(static_cast<std::uint8_t>(ist[i])),
                  static_cast<int>(static_cast<std::uint8_t>(soll[i])))
            << "record " << i / 22 + 1 << " byte " << i % 22;
    }
    EXPECT_TRUE(dialoge.meldungen.empty());
    EXPECT_EQ(piepser, 0);

    Cxd_Inhalt inhalt;
    ASSERT_TRUE(Cxd_Lesen(jahr / kDatei80, inhalt));
    EXPECT_TRUE(inhalt.kopf.vorhanden);
    EXPECT_EQ(inhalt.kopf.ofen_name, "Kammer 7        ");
    EXPECT_EQ(inhalt.kopf.kanal_adresse[3], 46);
    EXPECT_EQ(inhalt.kopf.meldetexte[31], "Meldung 32            ");
    // The curve window's reader takes all four groups.
    auto m = testbau::modell();
    m->Chargen_Datei = (jahr / kDatei80).string();
    Geladene_Charge c(*m, testbau::routinen(), Kurven_Texte{});
    c.Charge_geladen();
    EXPECT_LT(m->Ofen_Art[0], 0);
    // Zone 1's actual value is word 20 of each group, in the order the groups were written.
    EXPECT_EQ(testbau::werte(c.Wertliste(1)), (std::vector<std::int32_t>{1020, 2020, 2012, 12}));
}

TEST_F(Import, BatchFileNameOfTheSerialBatchAndStartDate) {
    EXPECT_EQ(Import_Dateiname(kSerie, 7, DateTime{2014, 3, 3, 0, 0, 0}), "US140512345600007030314.CXD");
}

TEST_F(Import, SixtyByteLogIsReadAndRemovedWithoutBatchRecords) {
    // A 60-byte log of 120 records that all share one time; none of them leads to a batch record.
    Log log(60);
    log.kopf(kSerie, "Ofen");
    for (std::size_t r = 2; r <= 120; ++r) log.satz(r, 154, datum(1, 1, 14), uhrzeit(1, 1, 1), {1, 2, 3, 4, 7});
    log.schreiben(usb / "B1.DAT");
    einschalten();
    ticks(3);
    // Reading is spread over ticks: after three ticks the record counter stands at 102, not yet at
    // the end.
    EXPECT_EQ(g->USB_Satz, 102);
    ticks(2);
    EXPECT_FALSE(fs::exists(usb / "B1.DAT"));
    EXPECT_TRUE(dateien(jahr).empty());
    EXPECT_TRUE(dialoge.meldungen.empty());
}

TEST_F(Import, CountMismatchOfATwentyByteLogIsReportedOnceThenRead) {
    Log log(20);
    // Word 1 is forced to 150, so the header promises 151 records while only 120 are written:
    // hence "wrong Len 120/ 151".
    log.kopf(kSerie, "Ofen", 150);
    for (std::size_t r = 3; r <= 120; ++r)
        log.satz(r, r == 3 ? 201 : 1, datum(1, 1, 14), uhrzeit(1, 1, static_cast<int>(r % 30)), {static_cast<int>(r)});
    log.schreiben(usb / "C1");
    einschalten();
    ticks(10);
    ASSERT_EQ(dialoge.meldungen.size(), 1u);
    EXPECT_EQ(dialoge.meldungen[0], "USB-Import \r\n" + (usb / "C1").string() + "\r\n\r\nwrong Len 120/ 151");
    EXPECT_FALSE(fs::exists(usb / "C1"));
    Cxd_Inhalt inhalt;
    ASSERT_TRUE(Cxd_Lesen(jahr / "US140512345600001010114.CXD", inhalt));
    // Four head records plus one sample for each of records 3..120.
    EXPECT_EQ(inhalt.saetze.size(), 4u + 118u);
}

TEST_F(Import, RefusedHeaderIsReportedOnceAndTheNextFileImported) {
    struct Fall {
        const char* name;
        std::function<void(Log&)> verderben;
        int l;
        std::string wort;
    };
    // Each case breaks one thing: the header mark, the record-length word, the header cut to 17
    // records, a 60-byte log stretched to 30 records against a promised 20, or a serial of zero
    // bytes.
    const std::vector<Fall> faelle = {
        {"A1", [](Log& l) { l.wort(1, 0, 998); }, 20, "wrong Header"},
        {"A2", [](Log& l) { l.wort(1, 2, 40); }, 20, "wrong Index"},
        {"A3", [](Log& l) { l.b.resize(17 * 80); }, 80, "wrong header-len"},
        {"A4", [](Log& l) { l.b.resize(30 * 60); }, 60, "wrong Len 30/ 20"},
        {"A5", [](Log& l) { l.text(1, 4, std::string(12, '\0')); }, 20, "wrong serial"},
    };
    for (const auto& f : faelle) {
        Log log(f.l);
        // For the 60-byte case word 1 is fixed at 19, so the promise stays at 20 records whatever
        // size the log ends up with.
        log.kopf(kSerie, "Ofen", f.l == 60 ? 19 : Log::kZaehlen);
        log.satz(f.l == 80 ? 20 : 10, 1, 0, 0, {});
        f.verderben(log);
        log.schreiben(usb / f.name);
    }
    log20().schreiben(usb / "B1");
    einschalten();
    ticks(30);
    ASSERT_EQ(dialoge.meldungen.size(), faelle.size());
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        EXPECT_EQ(dialoge.meldungen[i],
                  "USB-Import \r\n" + (usb / faelle[i].name).string() + "\r\n\r\n" + faelle[i].wort);
        // Refused logs stay in the import folder.
        EXPECT_TRUE(fs::exists(usb / faelle[i].name));
    }
    EXPECT_FALSE(fs::exists(usb / "B1"));
    EXPECT_EQ(logbau::lesen(jahr / kDatei20), erwartet20());
    // Still on, idle over the refused files and reporting nothing more.
    EXPECT_TRUE(g->USB_Import);
    ticks(10);
    EXPECT_EQ(dialoge.meldungen.size(), faelle.size());
    // Switched off and on again by the button (on a single tick, as a quick double click does): a changed
    // file is imported, and each file still refused is reported once more.
    log20().schreiben(usb / "A1");
    // Off and on within one tick: the stored refusals are forgotten, so the four logs still broken
    // are reported again and the rewritten A1 is imported.
    g->USB_Import = false;
    einschalten();
    ticks(10);
    EXPECT_FALSE(fs::exists(usb / "A1"));
    ASSERT_EQ(dialoge.meldungen.size(), 2 * faelle.size() - 1);
    for (std::size_t i = 1; i < faelle.size(); ++i) {
        EXPECT_EQ(dialoge.meldungen[faelle.size() - 1 + i],
                  "USB-Import \r\n" + (usb / faelle[i].name).string() + "\r\n\r\n" + faelle[i].wort);
    }
}

TEST_F(Import, LogStaysWhenItsRecordsCouldNotAllBeWritten) {
    // The year folder is removed after SetUp, so every write of the batch file fails.
    fs::remove_all(jahr);  // the year folder is gone: no batch file can be created
    log20().schreiben(usb / "A1");
    einschalten();
    ticks(10);
    EXPECT_TRUE(fs::exists(usb / "A1"));
    ASSERT_EQ(dialoge.meldungen.size(), 1u);
    EXPECT_NE(dialoge.meldungen[0].find((usb / "A1").string()), std::string::npos);
    EXPECT_FALSE(fs::exists(jahr));
}

TEST_F(Import, ReadingTheSameLogTwiceAddsNothing) {
    for (int l : {20, 80}) {
        SCOPED_TRACE(l);
        // Each length is imported twice from the same bytes: the second run leaves the batch file
        // as it was, removes the log and asks nothing.
        Log log = l == 20 ? log20() : log80();
        log.schreiben(usb / "A1");
        einschalten();
        ticks(4);
        const std::string datei = l == 20 ? kDatei20 : kDatei80;
        const std::string erst = logbau::lesen(jahr / datei);
        ASSERT_FALSE(erst.empty());
        log.schreiben(usb / "A1");
        einschalten();
        ticks(4);
        EXPECT_FALSE(fs::exists(usb / "A1"));
        EXPECT_EQ(logbau::lesen(jahr / datei), erst);
        EXPECT_TRUE(dialoge.fragen.empty());
    }
}

TEST_F(Import, ExistingFileOfANewBatchIsReplacedOnlyOnYesAndADeclinedBatchKeepsItsLog) {
    // Another controller's log in between forgets batch 7, so the log's batch is new again.
    log80().schreiben(usb / "A1");
    einschalten();
    ticks(4);
    const std::string erst = logbau::lesen(jahr / kDatei80);
    const std::string kein_ersatz = "batch 7 not imported (file not replaced): log kept";
    for (Antwort a : {Antwort::Nein, Antwort::Abbruch, Antwort::Ja}) {
        SCOPED_TRACE(static_cast<int>(a));
        logbau::Cxd alt;
        alt.name(1, "alter Inhalt    ", {1, 1, 14, 0, 0, 0});
        // The batch file is overwritten with foreign content before each round, so each round
        // meets an existing file.
        std::ofstream(jahr / kDatei80, std::ios::binary | std::ios::trunc) << alt.b;
        // A log from another serial comes in between and is imported first.
        log20("9999-999-999").schreiben(usb / "A1");
        einschalten();
        ticks(4);
        ASSERT_FALSE(fs::exists(usb / "A1"));
        log80().schreiben(usb / "A1");
        const std::string log_bytes = logbau::lesen(usb / "A1");
        // A following log of the same controller that goes on with batch 7.
        Log weiter(80);
        weiter.kopf(kSerie, "Kammer 7");
        weiter.satz(19, 154, datum(3, 3, 14), uhrzeit(9, 0, 0), {});
        weiter.wort(19, 6, 7);
        weiter.schreiben(usb / "A2");
        dialoge.antwort = a;
        dialoge.fragen.clear();
        dialoge.meldungen.clear();
        piepser = 0;
        einschalten();
        ticks(4);
        ASSERT_EQ(dialoge.fragen.size(), 1u);
        EXPECT_EQ(dialoge.fragen[0], "Datei vorhanden!");
        // Lines of the question: path, "vorhanden!", an empty line, "Datei ersetzen? ", with mode
        // 3.
        EXPECT_EQ(dialoge.fragen_zeilen,
                  (std::vector<std::string>{(jahr / kDatei80).string(), "vorhanden!", "", "Datei ersetzen? "}));
        EXPECT_EQ(dialoge.fragen_modus, 3);
        ticks(10);
        if (a == Antwort::Ja) {
            EXPECT_FALSE(fs::exists(usb / "A1"));
            EXPECT_FALSE(fs::exists(usb / "A2"));
            // The following log's group is appended to the batch.
            EXPECT_EQ(logbau::lesen(jahr / kDatei80).size(), erst.size() + 4 * 22);
            EXPECT_EQ(logbau::lesen(jahr / kDatei80).substr(0, erst.size()), erst);
            EXPECT_EQ(piepser, 0);
            EXPECT_TRUE(dialoge.meldungen.empty());
        } else {
            // The batch's records are stored nowhere: the log stays as it was, the existing file too, and
            // the reason is reported once, naming the log.
            EXPECT_EQ(logbau::lesen(usb / "A1"), log_bytes);
            EXPECT_EQ(logbau::lesen(jahr / kDatei80), alt.b);
            EXPECT_EQ(piepser, 5);  // the batch's four further groups and the following log's are skipped
            // The following log that goes on with batch 7 stays as well.
            EXPECT_TRUE(fs::exists(usb / "A2"));
            EXPECT_EQ(logbau::lesen(jahr / kDatei80), alt.b);
            EXPECT_EQ(dialoge.meldungen,
                      (std::vector<std::string>{"USB-Import \r\n" + (usb / "A1").string() + "\r\n\r\n" + kein_ersatz,
                                                "USB-Import \r\n" + (usb / "A2").string() + "\r\n\r\n" + kein_ersatz}));
            EXPECT_EQ(dialoge.fragen.size(), 1u);
            EXPECT_TRUE(g->USB_Import);  // on, idle over the kept logs
            fs::remove(usb / "A2");
            // Switched off with a tick so that the next round starts from a fresh switch-on.
            g->USB_Import = false;
            ticks(1);
        }
        // No temporary file is left beside it.
        EXPECT_EQ(dateien(jahr).size(), 2u);
    }
}

TEST_F(Import, SwitchedOnAgainTheDeclinedBatchIsAskedForAgain) {
    logbau::Cxd alt;
    alt.name(1, "alter Inhalt    ", {1, 1, 14, 0, 0, 0});
    std::ofstream(jahr / kDatei80, std::ios::binary) << alt.b;
    log80().schreiben(usb / "A1");
    dialoge.antwort = Antwort::Abbruch;
    einschalten();
    ticks(10);
    ASSERT_TRUE(fs::exists(usb / "A1"));
    ASSERT_EQ(dialoge.fragen.size(), 1u);
    ASSERT_EQ(dialoge.meldungen.size(), 1u);
    // Off and on through the import button's flags: asked again; a yes replaces the file and the log goes.
    g->USB_Import = false;
    ticks(1);
    dialoge.antwort = Antwort::Ja;
    einschalten();
    ticks(4);
    EXPECT_EQ(dialoge.fragen.size(), 2u);
    EXPECT_FALSE(fs::exists(usb / "A1"));
    EXPECT_EQ(logbau::lesen(jahr / kDatei80), erwartet80());
    // Still the one message from the first round: the yes adds none.
    EXPECT_EQ(dialoge.meldungen.size(), 1u);
}

TEST_F(Import, AnotherSerialNeverContinuesThePreviousBatch) {
    log80().schreiben(usb / "A1");
    einschalten();
    ticks(4);
    // A 20-byte log of another controller whose records start no batch: nothing is filed anywhere.
    Log log(20);
    log.kopf("1406-001-002", "Ofen Sued");
    log.satz(3, 1, datum(3, 3, 14), uhrzeit(9, 0, 0), {1, 2, 3});
    log.schreiben(usb / "A2");
    einschalten();
    ticks(4);
    EXPECT_FALSE(fs::exists(usb / "A2"));
    EXPECT_EQ(dateien(jahr), std::set<std::string>{kDatei80});
    EXPECT_EQ(logbau::lesen(jahr / kDatei80), erwartet80());
}

TEST_F(Import, BatchSplitOverTwoLogsEndsUpInOneFile) {
    // The first log starts batch 5; a refused log lies between; the second log goes on with batch 5.
    Log teil1(20);
    teil1.kopf(kSerie, "Ofen");
    teil1.satz(3, 205, datum(3, 3, 14), uhrzeit(10, 0, 0), {10});
    teil1.schreiben(usb / "A1");
    Log kaputt(20);
    kaputt.kopf(kSerie, "Ofen");
    kaputt.satz(3, 1, datum(3, 3, 14), 0, {});
    // Word 2 disagrees with the 20-byte records, so A2 is refused and stays, as in the header
    // cases above.
    kaputt.wort(1, 2, 30);
    kaputt.schreiben(usb / "A2");
    Log teil2(20);
    teil2.kopf(kSerie, "Ofen");
    teil2.satz(3, 1, datum(3, 3, 14), uhrzeit(10, 0, 1), {20});
    teil2.schreiben(usb / "A3");
    einschalten();
    ticks(12);
    EXPECT_EQ(dateien(usb), std::set<std::string>{"A2"});
    Cxd_Inhalt inhalt;
    ASSERT_TRUE(Cxd_Lesen(jahr / kDatei20, inhalt));
    // Four head records, the 205 sample from A1 and the sample from A3, whose value 20 is read
    // back as 2.
    ASSERT_EQ(inhalt.saetze.size(), 6u);
    EXPECT_EQ(inhalt.saetze[4].code, 205);
    EXPECT_EQ(inhalt.saetze[5].code, 1);
    EXPECT_EQ(inhalt.saetze[5].v[0], 2);
}

TEST_F(Import, LogChangedWhileItWasReadStays) {
    log20().schreiben(usb / "A1");
    einschalten();
    ticks(2);
    // Appending a record between ticks makes the importer stop the file and keep it.
    std::ofstream(usb / "A1", std::ios::binary | std::ios::app) << std::string(20, '\0');
    ticks(5);
    EXPECT_TRUE(fs::exists(usb / "A1"));
    EXPECT_EQ(dialoge.meldungen, std::vector<std::string>{"USB-Import \r\n" + (usb / "A1").string() +
                                                          "\r\n\r\nfile changed while it was read"});
    // What was read is in the batch file; the changed log is looked at again and adds nothing twice.
    EXPECT_EQ(logbau::lesen(jahr / kDatei20), erwartet20());
    // Starting the scan again makes the changed log be read anew. The batch file is unchanged
    // because its records are already in it.
    g->USB_Datei = -1;
    ticks(5);
    EXPECT_FALSE(fs::exists(usb / "A1"));
    EXPECT_EQ(logbau::lesen(jahr / kDatei20), erwartet20());
}

TEST_F(Import, BatchOverMidnightGoesToTwoFiles) {
    Log log(20);
    log.kopf(kSerie, "Ofen");
    // s2 = 25 gives 23:59:50. The next record, at 00:00:10 on the following day, goes to a file of
    // its own.
    log.satz(3, 203, datum(3, 3, 14), uhrzeit(23, 59, 25), {10});
    log.satz(4, 1, datum(4, 3, 14), uhrzeit(0, 0, 5), {20});
    log.schreiben(usb / "A1");
    einschalten();
    ticks(4);
    const std::string a = "US140512345600003030314.CXD", b = "US140512345600003040314.CXD";
    EXPECT_EQ(dateien(jahr), (std::set<std::string>{a, b}));
    Cxd_Inhalt ia, ib;
    ASSERT_TRUE(Cxd_Lesen(jahr / a, ia));
    ASSERT_TRUE(Cxd_Lesen(jahr / b, ib));
    ASSERT_EQ(ia.saetze.size(), 5u);
    ASSERT_EQ(ib.saetze.size(), 5u);
    EXPECT_EQ(ia.saetze[4].code, 203);
    EXPECT_EQ(ib.saetze[4].code, 1);
    // The second file's first record carries the time of its first sample.
    EXPECT_EQ(ib.saetze[0].zeit(), (DateTime{2014, 3, 4, 0, 0, 10}));
}

// Three malformed serials, each written into a 20-byte and an 80-byte log, six logs in all.
TEST_F(Import, HostileSerialsAreRefusedAndNothingIsWritten) {
    int i = 0;
    for (const std::string& serie :
         std::vector<std::string>{"../../x/abcd", std::string("1405-\x01\x02\x03-456", 12), "1405-123-45/"}) {
        for (int l : {20, 80}) {
            Log log = l == 20 ? log20(serie) : log80(serie);
            log.schreiben(usb / ("H" + std::to_string(i++)));
        }
    }
    einschalten();
    ticks(20);
    EXPECT_EQ(dialoge.meldungen.size(), 6u);
    for (const auto& m : dialoge.meldungen) EXPECT_TRUE(m.ends_with("\r\n\r\nwrong serial")) << m;
    EXPECT_EQ(dateien(usb).size(), 6u);
    EXPECT_TRUE(dateien(jahr).empty());
    // Nothing was created anywhere under the root beyond the fixture's own folders.
    EXPECT_EQ(dateien(wurzel), (std::set<std::string>{"USB", "LogBuch"}));
    EXPECT_EQ(dateien(wurzel / "LogBuch"), std::set<std::string>{"2026"});
}

TEST_F(Import, OnlyRegularFilesOfTheFolderAreReadOrRemoved) {
    const fs::path draussen = wurzel / "draussen";
    log20().schreiben(draussen);
    // A symbolic link to a valid log outside the folder, and a FIFO beside it. Neither is imported
    // or removed, and the link's target is left as it is.
    fs::create_symlink(draussen, usb / "A1");
    ASSERT_EQ(::mkfifo((usb / "A2").c_str(), 0600), 0);
    einschalten();
    ticks(6);
    EXPECT_TRUE(fs::exists(draussen));
    EXPECT_TRUE(fs::is_symlink(usb / "A1"));
    EXPECT_TRUE(fs::exists(usb / "A2"));
    EXPECT_TRUE(dateien(jahr).empty());
}

TEST_F(Import, NoTickStartsWhileAMessageOfThePreviousOneIsOpen) {
    Log bad(20);
    bad.kopf(kSerie, "Ofen");
    // A wrong header mark, so the first tick shows a message.
    bad.wort(1, 0, 1);
    bad.schreiben(usb / "A1");
    log20().schreiben(usb / "B1");
    int verschachtelt = 0;
    dialoge.waehrenddessen = [&] {
        // The message box's own event loop lets the timer fire meanwhile.
        const auto vorher = std::make_tuple(g->USB_Datei, g->USB_Satz, g->USB_Header);
        // A tick nested inside the open message must leave the file index, the record counter and
        // the header flag as they were.
        imp->Takt();
        ++verschachtelt;
        EXPECT_EQ(std::make_tuple(g->USB_Datei, g->USB_Satz, g->USB_Header), vorher);
    };
    einschalten();
    ticks(1);
    EXPECT_EQ(verschachtelt, 1);
    // The message of A1 ended that tick, so B1 has not been read yet.
    EXPECT_TRUE(fs::exists(usb / "B1"));
}

TEST(USBKnopf, TextAndColourFollowTheImport) {
    struct Fall {
        std::int16_t anzahl;
        bool an;
        std::int32_t satz;
        USB_Knopf k;
    };
    // The button is enabled only when there are files. It is green only when there are files and
    // the import is on, and only then does the text add the count and the record, for example 3
    // and 57 giving "USB_Import,  3 Files,  Satz: 57".
    const std::vector<Fall> faelle = {
        {0, false, 0, {false, false, "USB_Import"}},
        {0, true, 5, {false, false, "USB_Import"}},
        {3, false, 5, {true, false, "USB_Import"}},
        {3, true, 57, {true, true, "USB_Import,  3 Files,  Satz: 57"}},
    };
    for (const auto& f : faelle) {
        Fenster_Uebergabe u;
        u.USB_Anzahl = f.anzahl;
        u.USB_Import = f.an;
        u.USB_Satz = f.satz;
        const USB_Knopf k = USB_Knopf_Zustand(u);
        EXPECT_EQ(k.frei, f.k.frei);
        EXPECT_EQ(k.gruen, f.k.gruen);
        EXPECT_EQ(k.text, f.k.text);
    }
}
