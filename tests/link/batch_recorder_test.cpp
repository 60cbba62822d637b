/*
 * Tests for the batch recorder, `fx::Chargen_Aufzeichnung`, which turns controller events into
 * 22-byte records in per-batch files under a log folder and an optional backup folder. The
 * `Recorder` fixture builds a temporary folder tree and one shared `Globale_Daten` with the same
 * configuration for all eight furnaces. It wires a fixed clock, a curve fake and a
 * configuration-save callback into the recorder. Each test places event words into a furnace's
 * word image through `ereignis`, which clears the mailbox, copies the event and calls
 * `Charge_Aufzeichnen`. The tests then check the result code, the globals the recorder updates,
 * and the file bytes against golden fixtures or decoded records.
 */
#include "link/batch_recorder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/globale_daten.h"
#include "link/batch_test_files.h"
#include "link/recorder_fakes.h"
#include "link/sps_daten.h"

namespace fs = std::filesystem;
using fx::Aufzeichnung_Ergebnis;
using fx::DateTime;

namespace {

using fx::test::file_bytes;
using fx::test::FileSizeLimit;

// Returns the bytes of a golden file by name, so tests can compare whole files byte for byte.
std::string fixture(const std::string& name) { return fx::test::link_fixture(name); }

// A ten-word sample event with code 17 at word 0; in the tests below each one appends a single
// 22-byte record to the batch file.
const std::vector<std::int16_t> kProbe = {17, 0, 0, 2345, -25, 5, 6, 7, 8, 9};

// Builds a 40-word event with the given code and batch number. The batch number is split across
// words 6 and 7: batch 57 gives 57 and 0, batch 70000 (0x11170) gives 0x1170 and 1. Word 36 ends
// up as 0x0C09; the batch-start test expects its high byte 0x0C as `Charge_Anzahl`.
std::vector<std::int16_t> gruppe(std::int16_t code, std::int32_t charge) {
    std::vector<std::int16_t> w = {code,
                                   0,
                                   0,
                                   1000,
                                   2000,
                                   0x1234,
                                   static_cast<std::int16_t>(charge & 0xFFFF),
                                   static_cast<std::int16_t>(charge >> 16),
                                   8,
                                   9};
    // Words 10 to 30 get 110 to 130, so every word of the group body differs and a mix-up in the
    // written record is visible.
    for (int k = 10; k <= 30; ++k) w.push_back(static_cast<std::int16_t>(100 + k));
    // Nine fixed words fill indices 31 to 39, making the group exactly 40 words, the span that
    // `ereignis` clears. The element-statistics test reads indices 31 and 32 from here.
    for (int x : {0x4241, 0x4443, 0x4645, 0x0A07, 0x0B08, 0x0C09, 0x0D10, 0x0E11, 0x0F12})
        w.push_back(static_cast<std::int16_t>(x));
    return w;
}

// Builds a 20-word information event: code 9001 in word 0 and the text packed into words 10 to 19.
std::vector<std::int16_t> info(const std::string& text) {
    std::vector<std::int16_t> w(20, 0);
    w[0] = 9001;
    std::string t = text;
    // Pads or cuts the text to exactly 20 characters with blanks, so every text fills all ten
    // words.
    t.resize(20, ' ');
    // Each word takes two characters, the first in the low byte and the second in the high byte.
    // The `uint8_t` casts keep characters above 0x7F from sign-extending into the other byte.
    for (int i = 0; i < 10; ++i)
        w[10 + i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(t[2 * i]) |
                                              static_cast<std::uint8_t>(t[2 * i + 1]) << 8);
    return w;
}

// One furnace (index 0, serial 1206-042-XYZ) with the channel table, name and message texts of the golden files.
class Recorder : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name carries the process id and the test name so that concurrent runs and
        // different tests never share files.
        dir = fs::temp_directory_path() / ("fx_rec_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a crashed earlier run with the same name may have left behind.
        fs::remove_all(dir);
        fs::create_directories(dir / "log");
        // Only `log` and `daten` are created; the backup folder is left missing so tests can
        // create it when they need it.
        fs::create_directories(dir / "daten");
        g = std::make_unique<fx::Globale_Daten>();
        // `Pfad` index 1 is the log book that batch files go under (see `datei`), and index 4 is
        // the backup folder. The recorder is expected never to write into the working directory
        // when these are empty.
        g->Pfad[0] = (dir / "daten").string();
        g->Pfad[1] = (dir / "log").string();
        g->Pfad[4] = (dir / "backup").string();
        // Every furnace gets the same setup, so an event sent to the wrong furnace still finds a
        // usable configuration and only the checks on the furnace index tell them apart.
        for (int f = 0; f < 8; ++f) {
            // The mailbox starts at word 400 of the furnace's word image.
            // `ReadsTheMailboxFromTheControllerImage` writes its event at this offset.
            g->Status_Wort[f] = 400;
            // `Ofen_Art`, `Kanal_Code`, `Kanal_Adresse` and `MLD_Text_SPS` are indexed from 1,
            // hence `f + 1`. The fixed-layout tests overwrite this kind with 0 or 7.
            g->Ofen_Art[f + 1] = -1;
            g->Ofen_Serie[f] = "1206-042-XYZ";
            g->Ofen_Name[f] = "Haertering 3";
            g->Kanal_Code[f + 1] = {266, 267, 1804, 13, 9487, 0, 0, 0, 0, 0, 0, 0};
            g->Kanal_Adresse[f + 1] = {42, 43, 49, 36, 63, 0, 0, 0, 0, 0, 0, 0};
            // 48 message texts per furnace, each distinct by its number, which the header record
            // carries.
            for (int m = 0; m < 48; ++m) g->MLD_Text_SPS[f + 1][m] = "Meldung " + std::to_string(m);
        }
        // The recorder is built only after the globals are filled and reads the time from the
        // fixed clock `uhr`.
        rec = std::make_unique<fx::Chargen_Aufzeichnung>(*g, uhr);
        rec->Kurve_Setzen(&kurve);
        // Stands in for saving the configuration after a batch start. It logs which furnace was
        // saved, and the empty string it returns reports success, so `Fehlerliste` stays empty.
        // `AConfigurationThatCannotHoldTheNewBatchIsListed` swaps in a callback that returns an
        // error text.
        rec->Konfig_Ofen_Sichern_Setzen([this](int f) {
            gesichert.push_back(f);
            return std::string();
        });
        // 1141 zero words per furnace, enough for a mailbox at word 400 plus its 40 event words.
        for (auto& w : woerter) w.assign(1141, 0);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Marks batch `nr` as running on furnace index `f`, with a valid start text. It also sets the
    // recorder's header record for that furnace, so samples are accepted without a prior header
    // event. `HeaderRecordIsKeptPerFurnace` shows a furnace without one gets `Nichts`.
    void laufende_charge(int f, std::int32_t nr, const char* start) {
        g->Charge_Nr_Gespeichert[f] = nr;
        g->Charge_Nr_Aufgezeichnet[f] = nr;
        g->Charge_Start[f] = start;
        g->Charge_Start_OK[f] = true;
        rec->kopf(f).charge_nr = nr;
    }

    // `n` is the furnace number counted from 1; the word image and `Status_Wort` are indexed by `n
    // - 1`.
    Aufzeichnung_Ergebnis ereignis(int n, const std::vector<std::int16_t>& mb, const DateTime& t) {
        auto& w = woerter[n - 1];
        // Clears the 40 mailbox words before copying, so a shorter event (10 or 20 words) leaves
        // zeros behind it instead of the tail of the previous event. Every event used here is at
        // most 40 words.
        std::fill(w.begin() + g->Status_Wort[n - 1], w.begin() + g->Status_Wort[n - 1] + 40, 0);
        std::copy(mb.begin(), mb.end(), w.begin() + g->Status_Wort[n - 1]);
        return rec->Charge_Aufzeichnen(n, w, t);
    }

    // Expected batch file path: the log folder, then the year of the batch start, then the name
    // from serial, batch number and start. For example, `kStart` gives `log/2015/...`.
    fs::path datei(std::int32_t nr, const DateTime& start) const {
        return dir / "log" / std::to_string(start.jahr) / fx::Chargen_Dateiname("1206-042-XYZ", nr, start);
    }

    fs::path dir;
    std::unique_ptr<fx::Globale_Daten> g;
    fx::test::Feste_Uhr uhr;
    fx::test::Dialog_Protokoll dlg;
    fx::test::Kurve_Protokoll kurve;
    std::unique_ptr<fx::Chargen_Aufzeichnung> rec;
    std::vector<int> gesichert;
    std::array<std::vector<std::int16_t>, 8> woerter;
};

// Matches the start text "02.12.2015 10:20:30" given to `laufende_charge`, so the file name
// derived from either is the same.
const DateTime kStart{2015, 12, 2, 10, 20, 30};

}  // namespace

// The first sample writes header records 1 to 39, then the sample as record 40, giving 40 × 22
// bytes. The second sample appends record 41.
TEST_F(Recorder, FirstSampleOfARunningBatchWritesHeaderGapAndRecord40) {
    laufende_charge(0, 57, "02.12.2015 10:20:30");
    EXPECT_EQ(ereignis(1, kProbe, kStart), Aufzeichnung_Ergebnis::Aufgezeichnet);
    EXPECT_EQ(g->Aufzeichnung_Datei[0], datei(57, kStart).string());
    EXPECT_EQ(file_bytes(datei(57, kStart)), fixture("cxd_erste_probe.cxd"));
    EXPECT_EQ(ereignis(1, kProbe, {2015, 12, 2, 10, 20, 32}), Aufzeichnung_Ergebnis::Aufgezeichnet);
    EXPECT_EQ(fs::file_size(datei(57, kStart)), 41u * 22);
    EXPECT_TRUE(gesichert.empty());  // no new batch, no configuration write
}

// The file is preloaded with 57 records, and the curve window follows this very file. So the
// appended group must trigger exactly one online update.
TEST_F(Recorder, GroupIntoA57RecordFileAndTheCurveWindowFollowsOnlyItsOwnFile) {
    laufende_charge(0, 57, "02.12.2015 10:20:30");
    fs::create_directories(datei(57, kStart).parent_path());
    ASSERT_TRUE(fx::save_atomically(datei(57, kStart), fixture("cxd_57_saetze.cxd")));
    g->Kurve_Aktiv = true;
    g->Chargen_Datei = datei(57, kStart).string();
    EXPECT_EQ(ereignis(1, gruppe(154, 57), {2015, 12, 2, 11, 0, 0}), Aufzeichnung_Ergebnis::Aufgezeichnet);
    EXPECT_EQ(file_bytes(datei(57, kStart)), fixture("cxd_57_plus_gruppe.cxd"));
    EXPECT_EQ(kurve.online_aufrufe, 1);
    // The group values of the 154 group are handed to the element statistics: high, low byte of B+31, B+32.
    EXPECT_EQ(rec->element_werte(0).Gruppenwert, (std::array<std::uint8_t, 4>{0x42, 0x41, 0x44, 0x43}));

    // Each row clears one of the three conditions (curve active, same file, window open). Only the
    // row with all three set may call the online update.
    const struct {
        bool aktiv, gleiche_datei, offen;
        int aufrufe;
    } cases[] = {{true, true, true, 1}, {false, true, true, 0}, {true, false, true, 0}, {true, true, false, 0}};
    for (const auto& c : cases) {
        kurve.online_aufrufe = 0;
        g->Kurve_Aktiv = c.aktiv;
        // Appending "X" gives a path that differs from the batch file only at its end.
        g->Chargen_Datei = c.gleiche_datei ? datei(57, kStart).string() : datei(57, kStart).string() + "X";
        kurve.ist_offen = c.offen;
        ereignis(1, kProbe, {2015, 12, 2, 11, 0, 2});
        EXPECT_EQ(kurve.online_aufrufe, c.aufrufe) << c.aktiv << c.gleiche_datei << c.offen;
    }
    // Information events are not shown online.
    kurve.online_aufrufe = 0;
    g->Chargen_Datei = datei(57, kStart).string();
    kurve.ist_offen = g->Kurve_Aktiv = true;
    // Even with all three conditions met, a 9001 information event triggers no online update.
    ereignis(1, info("Text"), {2015, 12, 2, 11, 0, 4});
    EXPECT_EQ(kurve.online_aufrufe, 0);
}

TEST_F(Recorder, ANewBatchNumberMustArriveTwiceAndMoreThanFiveMinutesAfterTheLastStart) {
    laufende_charge(0, 56, "02.12.2015 10:00:30");
    struct Schritt {
        DateTime zeit;
        std::int32_t charge;
        Aufzeichnung_Ergebnis erwartet;
        std::int32_t gespeichert;
    };
    // The stored start is 10:00:30. At 10:05:58 five minute boundaries (10:01 to 10:05) have
    // passed, which is not enough. At 10:06:00 six have, so the second sight of 57 starts the
    // batch. Batch number 0 is always rejected.
    const Schritt schritte[] = {
        {{2015, 12, 2, 10, 2, 0}, 57, Aufzeichnung_Ergebnis::Abgewiesen, 56},     // first sight of 57
        {{2015, 12, 2, 10, 5, 58}, 57, Aufzeichnung_Ergebnis::Abgewiesen, 56},    // 5 minute boundaries only
        {{2015, 12, 2, 10, 6, 0}, 57, Aufzeichnung_Ergebnis::Aufgezeichnet, 57},  // 6 boundaries: batch 57 starts
        {{2015, 12, 2, 10, 6, 2}, 57, Aufzeichnung_Ergebnis::Aufgezeichnet, 57},  // goes on
        {{2015, 12, 2, 10, 6, 4}, 0, Aufzeichnung_Ergebnis::Abgewiesen, 57},      // batch number 0
    };
    for (const auto& s : schritte) {
        EXPECT_EQ(ereignis(1, gruppe(154, s.charge), s.zeit), s.erwartet) << s.zeit.minute << ":" << s.zeit.sekunde;
        EXPECT_EQ(g->Charge_Nr_Gespeichert[0], s.gespeichert);
    }
    // The new batch's start is the time of the event that started it, not the time 57 was first
    // seen.
    const DateTime start{2015, 12, 2, 10, 6, 0};
    EXPECT_EQ(g->Charge_Start[0], "02.12.2015 10:06:00");
    EXPECT_TRUE(g->Charge_Start_OK[0]);
    EXPECT_EQ(g->Charge_Anzahl[0], 0x0C);  // high byte of B+36
    EXPECT_EQ(gesichert, std::vector<int>{0});
    // Batch 56 got no event after its start here, so no file was made for it.
    EXPECT_FALSE(fs::exists(datei(56, {2015, 12, 2, 10, 0, 30})));
    // Header plus two groups: records 40..43 and 44..47.
    fx::Cxd_Inhalt inhalt;
    // A header event writes records 1 to 39. Each 154 group takes four records, opening with code
    // 154 and closing with 157: records 40 to 43, then 44 to 47.
    ASSERT_TRUE(fx::Cxd_Lesen(datei(57, start), inhalt));
    ASSERT_EQ(inhalt.saetze.size(), 47u);
    EXPECT_TRUE(inhalt.kopf.vorhanden);
    EXPECT_EQ(inhalt.kopf.zeit, start);
    EXPECT_EQ(inhalt.saetze[39].code, 154);
    EXPECT_EQ(inhalt.saetze[43].code, 154);
    EXPECT_EQ(inhalt.saetze[46].code, 157);
}

TEST_F(Recorder, A131EventIsRecordedAsAConverted154Group) {
    // A 131 event carries its batch number in word 3 (57). `Charge_Anzahl` comes out as 0x0A, the
    // high byte of word 7, 0x0A07.
    const std::vector<std::int16_t> b = {131,    0,      0,      57,   0,    0x0505, 0x0606, 0x0A07,
                                         0x0B08, 0x0C09, 0x0D10, 1111, 1212, 0x6301, 0x1E14, 0x0F15};
    const DateTime t{2015, 12, 3, 8, 0, 0};
    // No valid stored start: the first header event starts its batch at once.
    EXPECT_EQ(ereignis(1, b, t), Aufzeichnung_Ergebnis::Aufgezeichnet);
    // Without `laufende_charge` there is no stored start, so neither the two sightings nor the
    // five minutes are needed.
    EXPECT_EQ(g->Charge_Nr_Gespeichert[0], 57);
    EXPECT_EQ(g->Charge_Anzahl[0], 0x0A);
    EXPECT_EQ(file_bytes(datei(57, t)), fixture("cxd_131_gruppe.cxd"));
}

TEST_F(Recorder, FixedLayoutControllerStartsBatchesWithCodesAbove200ButNotWithInformationCodes) {
    // Kind 0 uses a fixed layout, with the mailbox at word 90. Here the start code itself carries
    // the batch number: 203 gives batch 3.
    g->Ofen_Art[1] = 0;
    g->Status_Wort[0] = 90;
    const DateTime t{2015, 12, 2, 9, 0, 0};
    EXPECT_EQ(ereignis(1, {203}, t), Aufzeichnung_Ergebnis::Aufgezeichnet);
    EXPECT_EQ(g->Charge_Nr_Gespeichert[0], 3);
    // A batch start here only creates the file; the following sample then lands at record 40.
    EXPECT_EQ(fs::file_size(datei(3, t)), 0u);  // created empty: a batch start writes no header
    EXPECT_EQ(ereignis(1, {200}, t), Aufzeichnung_Ergebnis::Aufgezeichnet);  // 200 is no start
    EXPECT_EQ(g->Charge_Nr_Gespeichert[0], 3);
    EXPECT_EQ(ereignis(1, kProbe, t), Aufzeichnung_Ergebnis::Aufgezeichnet);
    EXPECT_EQ(fs::file_size(datei(3, t)), 40u * 22);
    EXPECT_EQ(ereignis(1, info("Los 4711"), t), Aufzeichnung_Ergebnis::Aufgezeichnet);
    // 9001 is above 200 but is an information code, so it starts no batch (9001 − 200 would be
    // 8801).
    EXPECT_EQ(g->Charge_Nr_Gespeichert[0], 3);  // 9001 is text, not batch 8801
    fx::Cxd_Inhalt inhalt;
    ASSERT_TRUE(fx::Cxd_Lesen(datei(3, t), inhalt));
    // Record 40 holds the sample, records 41 and 42 the information pair.
    ASSERT_EQ(inhalt.saetze.size(), 42u);
    EXPECT_EQ(fx::Info_Text_Aus(inhalt.saetze).substr(0, 20), "Los 4711            ");
    EXPECT_EQ(gesichert, std::vector<int>{0});

    // Kinds above 6 are ignored entirely: the result is `Nichts` and the batch number stays.
    g->Ofen_Art[1] = 7;  // a kind above 6 records nothing
    EXPECT_EQ(ereignis(1, {205}, t), Aufzeichnung_Ergebnis::Nichts);
    EXPECT_EQ(g->Charge_Nr_Gespeichert[0], 3);
}

TEST_F(Recorder, HeaderOfAnEvent110CarriesTheDefaultChannelTable) {
    // With empty channel tables, a 110 header event fills in the default table chosen by serial
    // number. Both the globals and the file header get it.
    g->Ofen_Serie[0] = "0708-001-QLR";
    g->Kanal_Code[1] = {};
    g->Kanal_Adresse[1] = {};
    // After cleaning, the control character is dropped and the text padded with blanks to the
    // fixed width the expected string shows.
    g->MLD_Text_SPS[1][3] = "Tuer\x01 offen   ";  // control character and trailing blanks are cleaned
    laufende_charge(0, 9, "02.12.2015 10:20:30");
    std::vector<std::int16_t> ev = kProbe;
    ev[0] = 110;
    EXPECT_EQ(ereignis(1, ev, kStart), Aufzeichnung_Ergebnis::Aufgezeichnet);
    const std::array<std::int16_t, 12> code = {266, 267, 1804, 13, 9487, 1550, 10249, 0, 0, 0, 0, 0};
    const std::array<std::int16_t, 12> adresse = {42, 43, 49, 36, 84, 85, 8278, 0, 0, 0, 0, 0};
    EXPECT_EQ(g->Kanal_Code[1], code);
    EXPECT_EQ(g->Kanal_Adresse[1], adresse);
    fx::Cxd_Inhalt inhalt;
    const fs::path p = dir / "log/2015" / fx::Chargen_Dateiname("0708-001-QLR", 9, kStart);
    ASSERT_TRUE(fx::Cxd_Lesen(p, inhalt));
    EXPECT_EQ(inhalt.kopf.kanal_code, code);
    EXPECT_EQ(inhalt.kopf.kanal_adresse, adresse);
    EXPECT_EQ(inhalt.kopf.meldetexte[3], "Tuer offen            ");
    EXPECT_EQ(g->MLD_Text_SPS[1][3], "Tuer offen            ");
    // A serial that differs only in its last letter gives a different default table: address 63 in
    // slot 4 instead of 84.
    EXPECT_EQ(fx::Standard_Kanaltabelle("0708-001-QLX").adresse[4], 63);
}

// The first information goes right after the header, before the first sample. A later information
// replaces that pair in place instead of being appended.
TEST_F(Recorder, ControllerInformationIsPlacedAfterTheHeaderAndRewrittenInPlace) {
    laufende_charge(0, 57, "04.12.2015 09:00:00");
    const DateTime t{2015, 12, 4, 9, 0, 0};
    EXPECT_EQ(ereignis(1, info("Kunde Meier Los 7"), t), Aufzeichnung_Ergebnis::Aufgezeichnet);
    EXPECT_EQ(ereignis(1, kProbe, {2015, 12, 4, 9, 0, 2}), Aufzeichnung_Ergebnis::Aufgezeichnet);
    EXPECT_EQ(file_bytes(datei(57, t)), fixture("cxd_info_erste.cxd"));
    EXPECT_EQ(ereignis(1, info("Kunde Schulze Los 12"), {2015, 12, 4, 9, 0, 4}), Aufzeichnung_Ergebnis::Aufgezeichnet);
    EXPECT_EQ(file_bytes(datei(57, t)), fixture("cxd_info_zweite.cxd"));
}

TEST_F(Recorder, InformationFindsItsPairInALongBatchAlsoAfterTheFileChangedBehindTheRecorder) {
    laufende_charge(0, 57, "04.12.2015 09:00:00");
    const DateTime t{2015, 12, 4, 9, 0, 0};
    // One sample plus 300 more fill records 40 to 340. The first information then appends its pair
    // as records 341 and 342, which is `saetze[340]`.
    ASSERT_EQ(ereignis(1, kProbe, t), Aufzeichnung_Ergebnis::Aufgezeichnet);
    for (int i = 0; i < 300; ++i) ASSERT_EQ(ereignis(1, kProbe, t), Aufzeichnung_Ergebnis::Aufgezeichnet);
    ASSERT_EQ(ereignis(1, info("erste"), t), Aufzeichnung_Ergebnis::Aufgezeichnet);  // appended: 341, 342
    for (int i = 0; i < 5; ++i) ASSERT_EQ(ereignis(1, kProbe, t), Aufzeichnung_Ergebnis::Aufgezeichnet);
    ASSERT_EQ(ereignis(1, info("zweite"), t), Aufzeichnung_Ergebnis::Aufgezeichnet);
    fx::Cxd_Inhalt inhalt;
    ASSERT_TRUE(fx::Cxd_Lesen(datei(57, t), inhalt));
    // 342 + 5 samples = 347: the second information rewrote the pair in place and added no
    // records.
    ASSERT_EQ(inhalt.saetze.size(), 347u);
    EXPECT_EQ(inhalt.saetze[340].code, 9001);
    EXPECT_EQ(fx::Info_Text_Aus(inhalt.saetze).substr(0, 20), "zweite              ");

    // The file is replaced by one whose pair lies elsewhere (a copy put back from the backup): the pair is
    // looked for again, not taken from where it was.
    std::string bild = file_bytes(datei(57, t)).substr(0, 100 * 22);
    // Truncates the file to 100 records and plants an older information pair at records 61 and 62.
    // The third information must find that pair and overwrite it, leaving 100 records.
    auto paar = fx::Steuerung_Info_Saetze(info("alt"));
    for (int k = 0; k < 2; ++k) {
        const auto b = paar[static_cast<std::size_t>(k)].bytes();
        bild.replace(static_cast<std::size_t>(60 + k) * 22, 22, std::string(b.begin(), b.end()));
    }
    ASSERT_TRUE(fx::save_atomically(datei(57, t), bild));
    ASSERT_EQ(ereignis(1, info("dritte"), t), Aufzeichnung_Ergebnis::Aufgezeichnet);
    ASSERT_TRUE(fx::Cxd_Lesen(datei(57, t), inhalt));
    ASSERT_EQ(inhalt.saetze.size(), 100u);
    EXPECT_EQ(fx::Info_Text_Aus(inhalt.saetze).substr(0, 20), "dritte              ");
    EXPECT_EQ(inhalt.saetze[60].code, 9001);
}

TEST_F(Recorder, ACutLastRecordIsOverwrittenAndACutHeaderCompletedBeforeTheData) {
    laufende_charge(0, 57, "04.12.2015 09:00:00");
    const DateTime t{2015, 12, 4, 9, 0, 0};
    ASSERT_EQ(ereignis(1, kProbe, t), Aufzeichnung_Ergebnis::Aufgezeichnet);
    const std::string ganz = file_bytes(datei(57, t));
    ASSERT_EQ(ganz.size(), 40u * 22);
    const auto probe = fx::Probe_Satz(17, {2015, 12, 4, 9, 0, 2}, kProbe).bytes();
    const std::string probe_bytes(probe.begin(), probe.end());
    struct Fall {
        const char* name;
        std::size_t laenge;  // bytes kept of the whole 40-record file
        std::size_t satz;    // record the next sample must land in
    };
    // Cut inside the data, inside the last header record and at the header's start: what is cut is completed
    // or overwritten, never padded and kept.
    const Fall faelle[] = {
        {"sample cut after 11 bytes", 39 * 22 + 11, 40},
        {"sample cut after 12 bytes", 39 * 22 + 12, 40},
        {"header cut in record 39", 38 * 22 + 5, 40},
        {"header cut after record 10", 10 * 22 + 17, 40},
    };
    // Each case truncates a copy of the 40-record file. The next sample must leave exactly 40
    // records: the first 39 as originally written and the new sample as record 40.
    for (const Fall& f : faelle) {
        ASSERT_TRUE(fx::save_atomically(datei(57, t), ganz.substr(0, f.laenge))) << f.name;
        ASSERT_EQ(ereignis(1, kProbe, {2015, 12, 4, 9, 0, 2}), Aufzeichnung_Ergebnis::Aufgezeichnet) << f.name;
        const std::string danach = file_bytes(datei(57, t));
        ASSERT_EQ(danach.size(), f.satz * 22) << f.name;
        EXPECT_EQ(danach.substr(0, 39 * 22), ganz.substr(0, 39 * 22)) << f.name << ": header as written at first";
        EXPECT_EQ(danach.substr((f.satz - 1) * 22), probe_bytes) << f.name;
    }
}

TEST_F(Recorder, InformationNeverOverwritesADataRecordAndOldFormFilesKeepTheirData) {
    laufende_charge(0, 57, "04.12.2015 09:00:00");
    const DateTime t{2015, 12, 4, 9, 0, 0};
    fs::create_directories(datei(57, t).parent_path());
    // A file with header whose 9001 at record 40 is followed by a sample, not by its 9002.
    std::string bild = fixture("cxd_info_erste.cxd");
    fx::Chargen_Satz probe = fx::Probe_Satz(17, t, kProbe);
    auto pb = probe.bytes();
    // Offset 40 × 22 is record 41: the record right after the 9001 of the fixture becomes a
    // sample.
    bild.replace(40 * 22, 22, std::string(pb.begin(), pb.end()));
    ASSERT_TRUE(fx::save_atomically(datei(57, t), bild));
    // The information cannot reuse the broken pair, so the file keeps every existing byte and
    // grows by a new pair of two records.
    EXPECT_EQ(ereignis(1, info("neu"), t), Aufzeichnung_Ergebnis::Aufgezeichnet);
    const std::string danach = file_bytes(datei(57, t));
    EXPECT_EQ(danach.substr(0, bild.size()), bild);
    ASSERT_EQ(danach.size(), bild.size() + 2 * 22);

    // A file of the older form (no markers, data from record 5) gets no header over its data.
    std::string alt(10 * 22, '\0');
    // Records 5 to 10 hold samples and records 1 to 4 are zero, with no header markers.
    for (int r = 5; r <= 10; ++r) {
        auto b = fx::Probe_Satz(17, t, kProbe).bytes();
        alt.replace((r - 1) * 22, 22, std::string(b.begin(), b.end()));
    }
    ASSERT_TRUE(fx::save_atomically(datei(57, t), alt));
    EXPECT_EQ(ereignis(1, kProbe, t), Aufzeichnung_Ergebnis::Aufgezeichnet);
    const std::string alt_danach = file_bytes(datei(57, t));
    EXPECT_EQ(alt_danach.substr(0, alt.size()), alt);
    // The first ten records stay byte for byte, and the new sample lands at record 40.
    EXPECT_EQ(alt_danach.size(), 40u * 22);
}

TEST_F(Recorder, AFailedWriteIsNotAcknowledgedAndItsRetryIsRecordedOnce) {
    laufende_charge(0, 57, "02.12.2015 10:20:30");
    fs::create_directories(datei(57, kStart).parent_path());
    const std::string base = fixture("cxd_57_saetze.cxd");
    ASSERT_TRUE(fx::save_atomically(datei(57, kStart), base));
    Aufzeichnung_Ergebnis e;
    {
        // The file already holds 57 records, so the limit allows one more record and 30 bytes of
        // the next. The four-record group cannot be completed.
        FileSizeLimit voll(58 * 22 + 30);  // the disk fills up in the middle of the group
        e = ereignis(1, gruppe(154, 57), {2015, 12, 2, 11, 0, 0});
    }
    EXPECT_EQ(e, Aufzeichnung_Ergebnis::Fehler);
    EXPECT_FALSE(fx::Quittieren(e));
    EXPECT_FALSE(rec->letzter_fehler(0).empty());
    // The failed group leaves no part of itself in the file: it equals the preloaded bytes.
    EXPECT_EQ(file_bytes(datei(57, kStart)), base);
    // The controller still holds the event and posts it again.
    e = ereignis(1, gruppe(154, 57), {2015, 12, 2, 11, 0, 0});
    EXPECT_EQ(e, Aufzeichnung_Ergebnis::Aufgezeichnet);
    EXPECT_TRUE(fx::Quittieren(e));
    EXPECT_EQ(file_bytes(datei(57, kStart)), fixture("cxd_57_plus_gruppe.cxd"));

    // A folder that cannot hold the batch file fails the event as well.
    g->Pfad[1] = (dir / "nicht-da" / "datei").string();
    // A plain file named `nicht-da` makes any folder below it impossible to create.
    ASSERT_TRUE(fx::save_atomically(dir / "nicht-da", std::string("x")));
    EXPECT_EQ(ereignis(1, kProbe, kStart), Aufzeichnung_Ergebnis::Fehler);
}

TEST_F(Recorder, BackupCopyFollowsThePrimaryAndItsFailureOnlyGoesToTheErrorList) {
    laufende_charge(0, 57, "02.12.2015 10:20:30");
    g->Backup_Ein = true;
    // Backup folder missing: the primary file is written, the failure is listed once.
    EXPECT_EQ(ereignis(1, kProbe, kStart), Aufzeichnung_Ergebnis::Aufgezeichnet);
    EXPECT_EQ(ereignis(1, kProbe, {2015, 12, 2, 10, 20, 32}), Aufzeichnung_Ergebnis::Aufgezeichnet);
    EXPECT_EQ(fs::file_size(datei(57, kStart)), 41u * 22);
    ASSERT_EQ(g->Fehlerliste.size(), 1u);
    EXPECT_NE(g->Fehlerliste[0].find("Backup"), std::string::npos);

    // With the folder present the copy gets the records from then on, at their record numbers.
    fs::create_directories(dir / "backup");
    EXPECT_EQ(ereignis(1, kProbe, {2015, 12, 2, 10, 20, 34}), Aufzeichnung_Ergebnis::Aufgezeichnet);
    const fs::path kopie = dir / "backup" / datei(57, kStart).filename();
    EXPECT_EQ(rec->Aufzeichnung_Name(0), kopie.string());
    const std::string k = file_bytes(kopie);
    // The copy holds only record 42. The 41 records before it are zero because the copy writes
    // each record at its own record number.
    ASSERT_EQ(k.size(), 42u * 22);
    EXPECT_EQ(k.substr(0, 41 * 22), std::string(41 * 22, '\0'));
    EXPECT_EQ(k.substr(41 * 22), file_bytes(datei(57, kStart)).substr(41 * 22));

    // A lost primary file is written again with its header, and the copy gets the same records.
    fs::remove(datei(57, kStart));
    // The primary file was deleted, so this sample rebuilds it with its full header. The result
    // equals the first-sample fixture, and the copy gets the same leading records.
    EXPECT_EQ(ereignis(1, kProbe, kStart), Aufzeichnung_Ergebnis::Aufgezeichnet);
    const std::string p = file_bytes(datei(57, kStart));
    EXPECT_EQ(p, fixture("cxd_erste_probe.cxd"));
    EXPECT_EQ(file_bytes(kopie).substr(0, p.size()), p);
}

TEST_F(Recorder, HeaderRecordIsKeptPerFurnace) {
    laufende_charge(0, 57, "02.12.2015 10:20:30");
    g->Charge_Nr_Gespeichert[1] = 12;
    g->Charge_Start[1] = "02.12.2015 10:20:30";
    g->Charge_Start_OK[1] = true;
    EXPECT_EQ(ereignis(1, gruppe(154, 57), kStart), Aufzeichnung_Ergebnis::Aufgezeichnet);
    // Furnace 2 has had no header event of its own: its sample is not taken for furnace 1's batch.
    EXPECT_EQ(ereignis(2, kProbe, kStart), Aufzeichnung_Ergebnis::Nichts);
    EXPECT_EQ(ereignis(2, gruppe(154, 12), kStart), Aufzeichnung_Ergebnis::Aufgezeichnet);
    EXPECT_EQ(rec->kopf(0).charge_nr, 57);
    EXPECT_EQ(rec->kopf(1).charge_nr, 12);
    EXPECT_EQ(ereignis(2, kProbe, kStart), Aufzeichnung_Ergebnis::Aufgezeichnet);
}

TEST_F(Recorder, YearFolderIsTheYearOfTheBatchStart) {
    // The clock shows the new year, but the running batch started on 31 December 2015.
    uhr.zeit = {2016, 1, 1, 0, 5, 0};
    laufende_charge(0, 57, "31.12.2015 23:00:00");
    // The batch started last year keeps its file in last year's folder.
    EXPECT_EQ(ereignis(1, kProbe, {2016, 1, 1, 0, 4, 0}), Aufzeichnung_Ergebnis::Aufgezeichnet);
    EXPECT_TRUE(fs::exists(dir / "log/2015" / fx::Chargen_Dateiname("1206-042-XYZ", 57, {2015, 12, 31, 0, 0, 0})));
    // A batch started after New Year goes into the new year's folder, which the start also makes current.
    EXPECT_EQ(ereignis(1, gruppe(154, 58), {2016, 1, 1, 0, 4, 30}), Aufzeichnung_Ergebnis::Abgewiesen);
    EXPECT_EQ(ereignis(1, gruppe(154, 58), {2016, 1, 1, 0, 5, 0}), Aufzeichnung_Ergebnis::Aufgezeichnet);
    EXPECT_TRUE(fs::exists(dir / "log/2016" / fx::Chargen_Dateiname("1206-042-XYZ", 58, {2016, 1, 1, 0, 0, 0})));
    EXPECT_EQ(g->Jahres_Pfad[0], (dir / "log/2016").string());
    // The batch start in the new year makes the new year folder current, and it becomes the source
    // folder too.
    EXPECT_EQ(g->Quell_Verzeichnis, g->Jahres_Pfad[0]);
}

TEST_F(Recorder, YearFoldersAndTheBackupEqualToTheLogBook) {
    uhr.zeit = {2026, 3, 1, 8, 0, 0};
    g->Backup_Ein = true;
    fs::create_directories(dir / "backup");
    // Creates the clock year's folder under the log book and, with backup on, under the backup
    // folder.
    rec->Jahresordner_Anlegen();
    EXPECT_TRUE(fs::is_directory(dir / "log/2026"));
    EXPECT_TRUE(fs::is_directory(dir / "backup/2026"));
    EXPECT_EQ(g->Jahres_Pfad[1], (dir / "backup/2026").string());
    EXPECT_TRUE(g->Backup_Ein);
    EXPECT_TRUE(g->Fehlerliste.empty());

    // Found when a batch starts, inside a socket's receive event: a line of the error list, not a box.
    g->Pfad[4] = g->Pfad[1];
    rec->Jahresordner_Anlegen();
    EXPECT_FALSE(g->Backup_Ein);
    EXPECT_TRUE(dlg.meldungen.empty());
    ASSERT_EQ(g->Fehlerliste.size(), 1u);
    const std::string y = (dir / "log/2026").string();
    const std::string& zeile = g->Fehlerliste[0];
    // The text after the time stamp and its three blanks names the year folder twice.
    EXPECT_EQ(zeile.substr(zeile.find("   ") + 3),
              "Backup-Folder " + y + " is the same as the Logfile-Folder " + y + "! select a real FOLDER!");

    // A missing backup folder keeps the previous backup year folder.
    g->Backup_Ein = true;
    // A backup folder that does not exist leaves `Jahres_Pfad[1]` as it was and does not turn the
    // backup off.
    g->Pfad[4] = (dir / "weg").string();
    g->Jahres_Pfad[1] = "vorher";
    rec->Jahresordner_Anlegen();
    EXPECT_EQ(g->Jahres_Pfad[1], "vorher");
    EXPECT_TRUE(g->Backup_Ein);
}

TEST_F(Recorder, ReadsTheMailboxFromTheControllerImage) {
    laufende_charge(2, 57, "02.12.2015 10:20:30");
    auto sps = std::make_unique<fx::SPS_Abbild>();
    // The controller image is addressed by furnace index 2 and word number. The mailbox words 400
    // onward match `Status_Wort[2]`, and the call uses furnace number 3.
    for (std::size_t k = 0; k < kProbe.size(); ++k) (*sps)(2, 400 + static_cast<int>(k)) = kProbe[k];
    EXPECT_EQ(rec->Charge_Aufzeichnen(3, *sps, kStart), Aufzeichnung_Ergebnis::Aufgezeichnet);
    // Every furnace has the same serial, so furnace 3's file is byte for byte the fixture of the
    // first sample.
    EXPECT_EQ(file_bytes(datei(57, kStart)), fixture("cxd_erste_probe.cxd"));
}

TEST_F(Recorder, UnsetFoldersNeverSendFilesIntoTheWorkingDirectory) {
    laufende_charge(0, 57, "02.12.2015 10:20:30");
    g->Backup_Ein = true;
    // An empty backup folder is listed once and yields no backup file name. The primary file is
    // still written.
    g->Pfad[4].clear();
    EXPECT_EQ(ereignis(1, kProbe, kStart), Aufzeichnung_Ergebnis::Aufgezeichnet);
    ASSERT_EQ(g->Fehlerliste.size(), 1u);
    EXPECT_NE(g->Fehlerliste[0].find("no backup folder"), std::string::npos);
    EXPECT_TRUE(rec->Aufzeichnung_Name(0).empty());

    // An empty log folder fails the event instead of resolving year folders relative to the
    // current directory.
    g->Pfad[1].clear();
    EXPECT_EQ(ereignis(1, kProbe, kStart), Aufzeichnung_Ergebnis::Fehler);
    EXPECT_FALSE(fs::exists(fs::current_path() / "2015"));
}

TEST_F(Recorder, AnEventPostedAgainAfterALostAcknowledgementIsNotRecordedTwice) {
    laufende_charge(0, 57, "02.12.2015 10:20:30");
    g->Kurve_Aktiv = true;
    g->Chargen_Datei = datei(57, kStart).string();
    ASSERT_EQ(ereignis(1, gruppe(154, 57), kStart), Aufzeichnung_Ergebnis::Aufgezeichnet);
    ASSERT_EQ(ereignis(1, gruppe(160, 57), kStart), Aufzeichnung_Ergebnis::Aufgezeichnet);
    EXPECT_EQ(rec->element_werte(0).Probe, 1);
    EXPECT_EQ(kurve.online_aufrufe, 2);
    // The acknowledgement of the 160 group never reached the controller (the link was set up anew): it
    // posts the group again.
    rec->Quittung_Ungewiss(0);
    EXPECT_EQ(ereignis(1, gruppe(160, 57), kStart), Aufzeichnung_Ergebnis::Aufgezeichnet);
    // 39 header records + two groups of 4 = 47: the reposted group was not written again. The
    // sample count and online calls did not change either.
    EXPECT_EQ(fs::file_size(datei(57, kStart)), 47u * 22);
    EXPECT_EQ(rec->element_werte(0).Probe, 1);  // not sampled twice
    EXPECT_EQ(kurve.online_aufrufe, 2);
    // A different event with the same time stamp is a new event.
    auto anders = gruppe(160, 57);
    // Changing word 3 alone makes the event different, so it is appended: 47 + 4 = 51.
    anders[3] = 1001;
    EXPECT_EQ(ereignis(1, anders, kStart), Aufzeichnung_Ergebnis::Aufgezeichnet);
    EXPECT_EQ(fs::file_size(datei(57, kStart)), 51u * 22);
}

TEST_F(Recorder, AConfigurationThatCannotHoldTheNewBatchIsListed) {
    rec->Konfig_Ofen_Sichern_Setzen([this](int f) {
        gesichert.push_back(f);
        // The error text returned by the save callback is listed but does not stop the batch from
        // being recorded.
        return std::string("cannot write /x/Furnalytix.DAT: No space left on device");
    });
    g->Ofen_Art[1] = 0;
    g->Status_Wort[0] = 90;
    const DateTime t{2015, 12, 2, 9, 0, 0};
    EXPECT_EQ(ereignis(1, {203}, t), Aufzeichnung_Ergebnis::Aufgezeichnet);  // the batch is recorded all the same
    EXPECT_EQ(g->Charge_Nr_Gespeichert[0], 3);
    ASSERT_EQ(g->Fehlerliste.size(), 1u);
    // The list line is the clock time, three blanks, the furnace number counted from 1, and the
    // callback's text after a fixed prefix.
    EXPECT_EQ(g->Fehlerliste[0],
              "02.12.2015 12:00:00   Ofen 1: configuration not saved: cannot write /x/Furnalytix.DAT: No space left "
              "on device");
}

TEST_F(Recorder, AnEqualEventAfterAnAcknowledgedOneIsANewEvent) {
    laufende_charge(0, 57, "02.12.2015 10:20:30");
    // The recorder starts unsure whether the controller got the acknowledgement of the file's last event.
    ASSERT_EQ(ereignis(1, gruppe(17, 57), kStart), Aufzeichnung_Ergebnis::Aufgezeichnet);
    EXPECT_EQ(fs::file_size(datei(57, kStart)), 40u * 22);
    // Acknowledged: the controller posts the same sample again within its second, and both are kept.
    ASSERT_EQ(ereignis(1, gruppe(17, 57), kStart), Aufzeichnung_Ergebnis::Aufgezeichnet);
    ASSERT_EQ(ereignis(1, gruppe(160, 57), kStart), Aufzeichnung_Ergebnis::Aufgezeichnet);
    ASSERT_EQ(ereignis(1, gruppe(160, 57), kStart), Aufzeichnung_Ergebnis::Aufgezeichnet);
    // 40 + one repeated sample + two 160 groups of 4 = 49. Once the previous event was
    // acknowledged, an equal event counts as new.
    EXPECT_EQ(fs::file_size(datei(57, kStart)), 49u * 22);
    // A new recorder (the program started again) takes the same event as the one posted again.
    fx::Chargen_Aufzeichnung neu(*g, uhr);
    neu.kopf(0) = rec->kopf(0);
    ASSERT_EQ(neu.Charge_Aufzeichnen(1, woerter[0], kStart), Aufzeichnung_Ergebnis::Aufgezeichnet);
    EXPECT_EQ(fs::file_size(datei(57, kStart)), 49u * 22);
}

TEST_F(Recorder, AKilledRecorderLosesNoAcknowledgedEventAndWritesNoneTwice) {
    laufende_charge(0, 57, "02.12.2015 10:20:30");
    const fs::path quittungen = dir / "quittungen";
    auto event = [](int i) {
        // Each event is a 154 group whose word 3 is its index, so the file shows each event's
        // position and whether any event repeats.
        auto w = gruppe(154, 57);
        w[3] = static_cast<std::int16_t>(i);
        return w;
    };
    // Events are two seconds apart. For example, i = 1900 gives s = 3800, that is 12:03:20.
    auto zeit = [](int i) {
        const int s = 2 * i;
        return DateTime{2015, 12, 2, 11 + s / 3600, s / 60 % 60, s % 60};
    };
    // The controller's view: the highest event it was told was taken.
    auto zuletzt_quittiert = [&] {
        // Reads the acknowledgement file and returns the number on its last complete line, or −1
        // when there is none.
        std::string t;
        fx::read_whole_file(quittungen, t);
        int letzte = -1;
        std::size_t pos = 0;
        for (std::size_t nl; (nl = t.find('\n', pos)) != std::string::npos; pos = nl + 1)
            letzte = std::stoi(t.substr(pos, nl - pos));
        return letzte;
    };
    // A fixed seed makes the sequence of kill delays the same on every run.
    std::srand(12345);
    int naechstes = 0;
    for (int runde = 0; runde < 12; ++runde) {
        // The child inherits the fixture's globals, recorder and word images as they were at fork.
        // The parent's recorder records nothing in the loop, so each child starts with the same
        // memory and has to learn the state from the file on disk.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child ends through `_exit` only, so it never returns into gtest. It therefore never
        // runs `TearDown`, which would delete the folder, or reports results of its own.
        if (pid == 0) {
            // The program: records the pending event and those after it, acknowledging each once it is recorded.
            const int fd = ::open(quittungen.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            // The child starts at the event after the last one acknowledged, which may already be
            // in the file if the previous child died before acknowledging it.
            for (int i = naechstes; i < naechstes + 500; ++i) {
                if (ereignis(1, event(i), zeit(i)) != Aufzeichnung_Ergebnis::Aufgezeichnet) ::_exit(2);
                const std::string zeile = std::to_string(i) + "\n";
                // The acknowledgement is appended only after the event was recorded. This line is
                // the controller's view of what is safe to drop.
                if (::write(fd, zeile.data(), zeile.size()) < 0) ::_exit(3);
            }
            ::_exit(0);
        }
        // Killed only once the child has acknowledged an event of its own, at a random moment after that, so
        // the test does not depend on how fast the machine is.
        const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (zuletzt_quittiert() < naechstes && std::chrono::steady_clock::now() < frist) ::usleep(200);
        // If the child acknowledged nothing within 30 seconds, it is killed and reaped before the
        // failure returns, so no child is left running.
        if (zuletzt_quittiert() < naechstes) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            FAIL() << "round " << runde << ": the child acknowledged none of its events within 30 s";
        }
        ::usleep(static_cast<useconds_t>(std::rand() % 15000));
        ::kill(pid, SIGKILL);
        // Reaping the child ensures it has stopped writing before the parent reads the
        // acknowledgements and posts the next event.
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The child was either killed or finished all 500 events. Exit codes 2 and 3 mean a failed
        // record or acknowledgement.
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
        // After the restart the controller posts again the first event it holds no acknowledgement for.
        naechstes = zuletzt_quittiert() + 1;
    }
    // After the last round the parent itself reposts the first unacknowledged event, which the
    // last child may already have written.
    ASSERT_EQ(ereignis(1, event(naechstes), zeit(naechstes)), Aufzeichnung_Ergebnis::Aufgezeichnet);
    ASSERT_GT(naechstes, 0) << "the children recorded nothing before they were killed";

    fx::Cxd_Inhalt inhalt;
    ASSERT_TRUE(fx::Cxd_Lesen(datei(57, kStart), inhalt));
    // A record cut short by a kill must not survive.
    EXPECT_EQ(fs::file_size(datei(57, kStart)) % 22, 0u) << "no partial record";
    // 39 header records + 4 records for each of events 0 to `naechstes`: each event exactly once,
    // none lost.
    ASSERT_EQ(inhalt.saetze.size(), 39u + 4u * static_cast<std::size_t>(naechstes + 1));
    for (int i = 0; i <= naechstes; ++i) {
        const auto& kopf_satz = inhalt.saetze[39 + 4 * static_cast<std::size_t>(i)];
        ASSERT_EQ(kopf_satz.code, 154) << i;
        // The record field `V8` must equal the index set in word 3, so the events appear in order
        // with no repeats.
        ASSERT_EQ(kopf_satz.v[fx::Chargen_Satz::V8], i) << "events in order, each once";
        ASSERT_EQ(kopf_satz.zeit(), zeit(i));
        // The fourth record of each group closes it with code 157, so no group was left partial.
        ASSERT_EQ(inhalt.saetze[39 + 4 * static_cast<std::size_t>(i) + 3].code, 157) << i;
    }
}
