/*
 * Tests for the 22-byte batch record, its text packings and record kinds, batch file names, and
 * reading and writing whole batch files. A record is a little-endian code word, six bytes and
 * seven words; header, group, identification and information records are built from it by the
 * packing helpers. CxdDatei writes one event, a list of numbered records, into a file and must
 * leave the file unchanged when the event fails. The golden files read through fixture() pin the
 * exact bytes, so any change to the layout or to the order of writes shows up as a byte mismatch.
 */
#include "formats/batch_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "link/batch_test_files.h"

namespace fs = std::filesystem;
using fx::Chargen_Satz;
using fx::test::file_bytes;
using fx::test::FileSizeLimit;

namespace {

// The folder name carries the process id and the test name, and any leftover from an earlier run
// is removed first, so each test starts from an empty folder of its own.
fs::path fresh_dir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("fx_cxd_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string fixture(const std::string& name) { return fx::test::link_fixture(name); }

const fx::DateTime kZeit{2015, 12, 2, 10, 20, 30};

// Five channels are set and the other seven stay zero; the 32 message texts are shorter than their
// field, and the header reader returns them padded with spaces to 22, for example "Meldung 31"
// followed by twelve spaces.
fx::Kopf_Daten default_header() {
    fx::Kopf_Daten k;
    k.ofen_name = "Haertering 3";
    k.zeit = kZeit;
    k.kanal_code = {266, 267, 1804, 13, 9487, 0, 0, 0, 0, 0, 0, 0};
    k.kanal_adresse = {42, 43, 49, 36, 63, 0, 0, 0, 0, 0, 0, 0};
    for (int m = 0; m < 32; ++m) k.meldetexte[m] = "Meldung " + std::to_string(m);
    return k;
}

// The group of batch 57 that the golden files hold.
std::vector<std::int16_t> group_words() { return fx::test::gruppen_worte(154, 57); }

}  // namespace

TEST(BatchRecord, EncodesLittleEndianFieldsAndDecodesThemBack) {
    Chargen_Satz s;
    s.code = -2;
    s.zeit_setzen(kZeit);
    s.v = {1, -1, 0x1234, 4, 5, 6, 32767};
    const Chargen_Satz::Bytes b = s.bytes();
    // Code -2 gives FE FF. The six bytes hold day 2, month 12, year 15, hour 10, minute 20 and
    // second 30. Then come the seven words, low byte first: 1 gives 01 00, -1 gives FF FF, 0x1234
    // gives 34 12 and 32767 gives FF 7F, which makes 22 bytes in all.
    const Chargen_Satz::Bytes expected = {0xFE, 0xFF, 2,    12, 15, 10, 20, 30, 1, 0,    0xFF,
                                          0xFF, 0x34, 0x12, 4,  0,  5,  0,  6,  0, 0xFF, 0x7F};
    EXPECT_EQ(b, expected);
    EXPECT_EQ(Chargen_Satz::aus_bytes(b), s);
    EXPECT_EQ(s.zeit(), kZeit);
    // A short span reads as padded with zero bytes.
    std::vector<std::uint8_t> kurz = {7, 0, 1};
    Chargen_Satz k = Chargen_Satz::aus_bytes(kurz);
    EXPECT_EQ(k.code, 7);
    EXPECT_EQ(k.b[0], 1);
    EXPECT_EQ(k.b[1], 0);
}

TEST(BatchRecord, TextPackingsPutTheFirstCharacterInTheLowByte) {
    Chargen_Satz s;
    // The text fills the six bytes first, then the code word, then the seven words, two characters
    // to a word, which adds up to 22 characters.
    fx::Text22_Packen(s, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");  // cut to 22
    EXPECT_EQ(s.b[0], 'A');
    EXPECT_EQ(s.b[5], 'F');
    EXPECT_EQ(s.code, 'G' | 'H' << 8);
    EXPECT_EQ(s.v[Chargen_Satz::V8], 'I' | 'J' << 8);
    EXPECT_EQ(s.v[Chargen_Satz::V20], 'U' | 'V' << 8);
    EXPECT_EQ(fx::Text22_Lesen(s), "ABCDEFGHIJKLMNOPQRSTUV");
    fx::Text22_Packen(s, "kurz");
    // A shorter text is read back padded with spaces to 22 characters.
    EXPECT_EQ(fx::Text22_Lesen(s), "kurz                  ");

    Chargen_Satz w;
    fx::Schreiber_Packen(w, fx::kSchreiberText);
    EXPECT_EQ(w.v[Chargen_Satz::V20], 9021);
    EXPECT_EQ(fx::Schreiber_Lesen(w), std::string(fx::kSchreiberText));
    // Word V20 acts as the marker of a writer record: with any value other than 9021,
    // Schreiber_Lesen returns no value.
    w.v[Chargen_Satz::V20] = 9020;
    EXPECT_FALSE(fx::Schreiber_Lesen(w).has_value());

    Chargen_Satz n;
    n.zeit_setzen(kZeit);
    // The name takes the code word and the words but not the six time bytes, so the time survives
    // the packing. The input is cut to 16 characters: "Ofen", the byte E4, a space and ten digits.
    fx::Ofen_Name_Packen(n, "Ofen\xE4 12345678901234");  // CP-1252 byte survives, cut to 16
    EXPECT_EQ(n.code, 'O' | 'f' << 8);
    EXPECT_EQ(n.zeit(), kZeit);
    EXPECT_EQ(fx::Ofen_Name_Lesen(n), "Ofen\xE4 1234567890");

    Chargen_Satz i;
    // Ten characters use the six bytes, then V8 and V10; V12 stays zero.
    fx::Info_Teil_Packen(i, "0123456789");
    EXPECT_EQ(i.b[0], '0');
    EXPECT_EQ(i.v[Chargen_Satz::V8], '6' | '7' << 8);
    EXPECT_EQ(i.v[Chargen_Satz::V10], '8' | '9' << 8);
    EXPECT_EQ(i.v[Chargen_Satz::V12], 0);
    EXPECT_EQ(fx::Info_Teil_Lesen(i), "0123456789");
}

TEST(BatchRecord, TenthsRoundHalvesToEven) {
    const struct {
        std::int16_t in, out;
    } cases[] = {{15, 2}, {5, 0},    {-25, -2}, {25, 2}, {35, 4},       {-15, -2},       {14, 1},
                 {16, 2}, {-16, -2}, {-14, -1}, {0, 0},  {32767, 3277}, {-32768, -3277}, {2345, 234}};
    for (const auto& c : cases) EXPECT_EQ(fx::Zehntel_Runden(c.in), c.out) << c.in;
}

TEST(BatchRecord, SampleGroupIdentificationAndControllerInfoLayouts) {
    std::vector<std::int16_t> w = group_words();
    Chargen_Satz p = fx::Probe_Satz(17, kZeit, w);
    EXPECT_EQ(p.code, 17);
    EXPECT_EQ(p.v, (std::array<std::int16_t, 7>{100, 200, 0x1234, 57, 0, 8, 9}));

    // Code 160 produces four records with the codes 160 to 163.
    auto g = fx::Gruppen_Saetze(160, kZeit, w);
    EXPECT_EQ(g[0].code, 160);
    EXPECT_EQ(g[3].code, 163);
    EXPECT_EQ(g[0].v[Chargen_Satz::V12], 0x34);  // low byte of B+5 only
    EXPECT_EQ(g[0].v[Chargen_Satz::V14], 57);
    EXPECT_EQ(g[1].b, (std::array<std::uint8_t, 6>{0x41, 0x42, 0x43, 0x44, 0x45, 0x46}));
    EXPECT_EQ(g[1].v[Chargen_Satz::V8], 110);
    EXPECT_EQ(g[2].v[Chargen_Satz::V8], 117);
    EXPECT_EQ(g[3].v[Chargen_Satz::V20], 130);
    EXPECT_EQ(g[3].b, (std::array<std::uint8_t, 6>{0x10, 0x0D, 0x11, 0x0E, 0x12, 0x0F}));
    // With code 154 and the last argument set, V12 keeps the whole word instead of only its low
    // byte.
    EXPECT_EQ(fx::Gruppen_Saetze(154, kZeit, w, true)[0].v[Chargen_Satz::V12], 0x1234);

    // Identification: day, month, year, hour; bytes 6 and 7 are text, not minute and second.
    Chargen_Satz k = fx::Kennung_Satz(kZeit, w);
    EXPECT_EQ(k.code, 159);
    EXPECT_EQ(fx::Kennung_Zeit(k), (fx::DateTime{2015, 12, 2, 10, 0, 0}));
    EXPECT_EQ(fx::Kennung_Lesen(k).substr(0, 6), "ABCDEF");
    EXPECT_EQ(fx::Kennung_Lesen(k).size(), 16u);

    std::vector<std::int16_t> info(20, 0);
    const std::string text = "Charge Kunde Mueller";
    // Words 10 to 19 hold the 20 characters two to a word, the first character in the low byte.
    // They come out as two records with the codes 9001 and 9002, ten characters each.
    for (int i = 0; i < 10; ++i) info[10 + i] = static_cast<std::int16_t>(text[2 * i] | text[2 * i + 1] << 8);
    auto ir = fx::Steuerung_Info_Saetze(info);
    EXPECT_EQ(ir[0].code, 9001);
    EXPECT_EQ(ir[1].code, 9002);
    EXPECT_EQ(fx::Info_Teil_Lesen(ir[0]) + fx::Info_Teil_Lesen(ir[1]), text);
    EXPECT_EQ(ir[1].v[Chargen_Satz::V12], 0);
}

TEST(BatchRecord, KindsByCode) {
    const struct {
        std::int16_t code;
        fx::Satz_Art art;
    } cases[] = {{0, fx::Satz_Art::Leer},        {1, fx::Satz_Art::Probe},       {-5, fx::Satz_Art::Probe},
                 {199, fx::Satz_Art::Probe},     {154, fx::Satz_Art::Gruppe154}, {160, fx::Satz_Art::Gruppe160},
                 {159, fx::Satz_Art::Kennung},   {9001, fx::Satz_Art::Info},     {9020, fx::Satz_Art::Info},
                 {9021, fx::Satz_Art::Sonstige}, {200, fx::Satz_Art::Sonstige}};
    for (const auto& c : cases) EXPECT_EQ(fx::Satz_Art_Von(c.code), c.art) << c.code;
}

TEST(BatchFileName, BuildsAndTakesApartNames) {
    // The dashes in the serial number are dropped, the batch number is written with six digits
    // (1234567 keeps only its last six, 234567), and the date follows as DDMMYY. The import form
    // uses the prefix "US" and five digits.
    EXPECT_EQ(fx::Chargen_Dateiname("1206-042-XYZ", 123, {2015, 12, 2, 0, 0, 0}), "D1206042XYZ000123021215.CXD");
    EXPECT_EQ(fx::Chargen_Dateiname("1206-042-XYZ", 1234567, {2009, 1, 31, 0, 0, 0}), "D1206042XYZ234567310109.CXD");
    EXPECT_EQ(fx::Import_Dateiname("1206-042-XYZ", 123, {2015, 12, 2, 0, 0, 0}), "US1206042XYZ00123021215.CXD");
    // Whatever a controller reports as serial number, the name stays one plain entry of its folder.
    const std::string boese = fx::Chargen_Dateiname("../..-/et-c/x", 1, {2015, 1, 1, 0, 0, 0});
    EXPECT_EQ(boese.find('/'), std::string::npos);
    EXPECT_EQ(boese.find(".."), std::string::npos);
    EXPECT_EQ(boese, "D____-_e-c_000001010115.CXD");
    // A short serial number is not padded.
    EXPECT_EQ(fx::Chargen_Dateiname("12", 5, {2015, 1, 1, 0, 0, 0}), "D12000005010115.CXD");

    const struct {
        const char* name;
        bool ok;
        const char* praefix;
        const char* serie;
        int charge, tag, monat, jahr2;
    } cases[] = {
        {"D1206042XYZ000123021215.CXD", true, "D", "1206042XYZ", 123, 2, 12, 15},
        {"U1206042XYZ234567310109.cxd", true, "U", "1206042XYZ", 234567, 31, 1, 9},
        {"US1206042XYZ00123021215.CXD", true, "US", "1206042XYZ", 123, 2, 12, 15},
        {"DS1206042XYZ99999021215.CXD", true, "DS", "1206042XYZ", 99999, 2, 12, 15},
        {"X1206042XYZ000123021215.CXD", false, "", "", 0, 0, 0, 0},
        {"D1206042XYZ000123021215.TXT", false, "", "", 0, 0, 0, 0},
        {"D1206042XYZ0001A3021215.CXD", false, "", "", 0, 0, 0, 0},
        {"D.CXD", false, "", "", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto t = fx::Dateiname_Zerlegen(c.name);
        ASSERT_EQ(t.has_value(), c.ok) << c.name;
        if (!c.ok) continue;
        EXPECT_EQ(t->praefix, c.praefix);
        EXPECT_EQ(t->serie, c.serie);
        EXPECT_EQ(t->charge_nr, c.charge);
        EXPECT_EQ(t->tag, c.tag);
        EXPECT_EQ(t->monat, c.monat);
        EXPECT_EQ(t->jahr2, c.jahr2);
    }
}

TEST(BatchFile, FirstSampleGivesHeaderGapAndRecord40ByteForByte) {
    fs::path dir = fresh_dir("first");
    fx::CxdDatei d;
    ASSERT_TRUE(d.oeffnen(dir / "a.cxd"));
    // A new file has no header markers yet.
    EXPECT_EQ(d.kopf_marken(), 0);
    std::vector<fx::Nummerierter_Satz> s = fx::Kopf_Saetze(default_header());
    ASSERT_EQ(s.size(), 37u);
    const std::vector<std::int16_t> w = {17, 0, 0, 2345, -25, 5, 6, 7, 8, 9};
    // For an empty file the append number is 40, so the sample becomes record 40; the 37 header
    // records are numbered below it, and the numbers they leave unused, record 6 among them, are
    // written as zero records.
    s.push_back({fx::CxdDatei::Anhaenge_Nummer(d.anzahl_gerundet()), fx::Probe_Satz(17, kZeit, w)});
    ASSERT_TRUE(d.ereignis_schreiben(s));
    EXPECT_EQ(d.anzahl(), 40u);
    // Once the file holds 40 records, the next append goes to record 41.
    EXPECT_EQ(fx::CxdDatei::Anhaenge_Nummer(d.anzahl()), 41u);
    EXPECT_EQ(d.kopf_marken(), 3);
    d.schliessen();
    EXPECT_EQ(file_bytes(dir / "a.cxd"), fixture("cxd_erste_probe.cxd"));

    fx::Cxd_Inhalt inhalt;
    ASSERT_TRUE(fx::Cxd_Lesen(dir / "a.cxd", inhalt));
    EXPECT_TRUE(inhalt.kopf.vorhanden);
    EXPECT_EQ(inhalt.kopf.daten_beginn, 40u);
    // The furnace name comes back padded with spaces to its 16 characters.
    EXPECT_EQ(inhalt.kopf.ofen_name, "Haertering 3    ");
    EXPECT_EQ(inhalt.kopf.zeit, kZeit);
    EXPECT_EQ(inhalt.kopf.kanal_code, default_header().kanal_code);
    EXPECT_EQ(inhalt.kopf.kanal_adresse, default_header().kanal_adresse);
    EXPECT_EQ(inhalt.kopf.schreiber, std::string(fx::kSchreiberText));
    EXPECT_EQ(inhalt.kopf.meldetexte[31], "Meldung 31            ");
    EXPECT_EQ(inhalt.saetze[5], Chargen_Satz{});  // the gap
    fs::remove_all(dir);
}

TEST(BatchFile, GroupIntoA57RecordFileTakesRecords58To61) {
    fs::path dir = fresh_dir("group");
    const std::string base = fixture("cxd_57_saetze.cxd");
    // The fixture holds exactly 57 whole records, so the group is appended at record 58.
    ASSERT_EQ(base.size(), 57u * 22);
    ASSERT_TRUE(fx::save_atomically(dir / "b.cxd", base));
    fx::CxdDatei d;
    ASSERT_TRUE(d.oeffnen(dir / "b.cxd"));
    const std::uint64_t r = fx::CxdDatei::Anhaenge_Nummer(d.anzahl_gerundet());
    EXPECT_EQ(r, 58u);
    auto g = fx::Gruppen_Saetze(154, {2015, 12, 2, 11, 0, 0}, group_words());
    std::vector<fx::Nummerierter_Satz> s;
    for (std::uint64_t i = 0; i < 4; ++i) s.push_back({r + i, g[i]});
    ASSERT_TRUE(d.ereignis_schreiben(s));
    d.schliessen();
    EXPECT_EQ(file_bytes(dir / "b.cxd"), fixture("cxd_57_plus_gruppe.cxd"));
    fs::remove_all(dir);
}

TEST(BatchFile, HeaderNeedsAllThreeMarkersEachInItsOwnRecord) {
    const std::vector<fx::Nummerierter_Satz> kopf = fx::Kopf_Saetze(default_header());
    std::vector<Chargen_Satz> s(39);
    // Kopf_Saetze numbers records from 1, so each record sits at index nr - 1 of a 39-record list.
    for (const auto& e : kopf) s[e.nr - 1] = e.satz;
    EXPECT_TRUE(fx::Kopf_Lesen(s).vorhanden);
    std::vector<Chargen_Satz> ohne3 = s;
    // The header markers sit in byte 0 of records 2, 3 and 4, and each record has its own value.
    ohne3[2].b[0] = 0;  // record 3 lacks its 10
    EXPECT_EQ(fx::Kopf_Marken(ohne3[1], ohne3[2], ohne3[3]), 2);
    fx::Chargen_Kopf k = fx::Kopf_Lesen(ohne3);
    EXPECT_FALSE(k.vorhanden);
    // Without a whole header, data is taken to begin at record 5.
    EXPECT_EQ(k.daten_beginn, 5u);
    std::vector<Chargen_Satz> vertauscht = s;
    // Each of the three markers is still there but in the wrong record, and that is not accepted.
    std::swap(vertauscht[1].b[0], vertauscht[2].b[0]);
    EXPECT_FALSE(fx::Kopf_Lesen(vertauscht).vorhanden);
    EXPECT_FALSE(fx::Kopf_Lesen(std::vector<Chargen_Satz>{}).vorhanden);
}

TEST(BatchFile, HeaderChannelsAreTakenInOrderUpToTheFirstMissingMarker) {
    fx::Kopf_Daten d = default_header();
    for (std::size_t i = 0; i < 12; ++i) {
        d.kanal_code[i] = static_cast<std::int16_t>(300 + i);
        d.kanal_adresse[i] = static_cast<std::int16_t>(40 + i);
    }
    std::vector<Chargen_Satz> ganz(39);
    for (const auto& e : fx::Kopf_Saetze(d)) ganz[e.nr - 1] = e.satz;
    struct Fall {
        const char* was;
        int ohne_marke;  // header record whose marker is cleared (0: none)
        int saetze;      // channel records taken
    };
    // Records 2 to 4 carry four channels each. Reading stops at the first record without its
    // marker, so clearing record 3 leaves only the four channels of record 2.
    for (const Fall& f : {Fall{"whole header", 0, 3}, Fall{"record 4 without marker", 4, 2},
                          Fall{"record 3 without marker", 3, 1}, Fall{"record 2 without marker", 2, 0}}) {
        SCOPED_TRACE(f.was);
        std::vector<Chargen_Satz> s = ganz;
        if (f.ohne_marke != 0) s[static_cast<std::size_t>(f.ohne_marke - 1)].b[0] = 0;
        const fx::Kopf_Kanaele k = fx::Kopf_Kanaele_Lesen(s);
        EXPECT_EQ(k.saetze, f.saetze);
        for (std::size_t i = 0; i < 12; ++i) {
            const bool genommen = i < 4 * static_cast<std::size_t>(f.saetze);
            EXPECT_EQ(k.code[i], genommen ? d.kanal_code[i] : 0) << "channel " << i;
            EXPECT_EQ(k.adresse[i], genommen ? d.kanal_adresse[i] : 0) << "channel " << i;
        }
        // The reader of whole files keeps the channels of a whole header only.
        const fx::Chargen_Kopf kopf = fx::Kopf_Lesen(s);
        const std::array<std::int16_t, 12> keine{};
        EXPECT_EQ(kopf.vorhanden, f.saetze == 3);
        EXPECT_EQ(kopf.kanal_code, f.saetze == 3 ? d.kanal_code : keine);
        EXPECT_EQ(kopf.kanal_adresse, f.saetze == 3 ? d.kanal_adresse : keine);
    }
    // A file that ends inside the header: the records it lacks read as zero and carry no marker.
    EXPECT_EQ(fx::Kopf_Kanaele_Lesen(std::span<const Chargen_Satz>(ganz).first(2)).saetze, 1);
    EXPECT_EQ(fx::Kopf_Kanaele_Lesen(std::vector<Chargen_Satz>{}).saetze, 0);
}

TEST(BatchFile, RecordCountRoundsAPartialRecordHalvesToEven) {
    struct Fall {
        std::uint64_t bytes, saetze;
    };
    // The byte count is divided by 22 and ties go to the even neighbour: 11 bytes (0.5) give 0, 33
    // bytes (1.5) give 2, 55 bytes (2.5) give 2, 77 bytes (3.5) give 4, and 22 * 40 + 11 bytes
    // (40.5) give 40.
    for (const Fall& f : {Fall{0, 0}, Fall{10, 0}, Fall{11, 0}, Fall{12, 1}, Fall{22, 1}, Fall{33, 2},
                          Fall{55, 2}, Fall{77, 4}, Fall{88, 4}, Fall{22 * 39 - 1, 39}, Fall{22 * 39 + 11, 40},
                          Fall{22 * 40 + 11, 40}, Fall{22 * 40 + 12, 41}}) {
        EXPECT_EQ(fx::Satz_Anzahl_Gerundet(f.bytes), f.saetze) << f.bytes << " bytes";
    }
}

TEST(BatchFile, InformationTextComesFromInformationRecordsFromRecord5On) {
    std::vector<Chargen_Satz> s(44);
    auto info = [](std::int16_t code, const char* t) {
        Chargen_Satz r;
        r.code = code;
        fx::Info_Teil_Packen(r, t);
        return r;
    };
    s[3] = info(9001, "IGNORED---");  // record 4 is below the range readers look at
    s[39] = info(9002, "zweite    ");
    // The parts are ordered by their code, not by their position in the file: 9002 sits before
    // 9001 here, yet "erste Zeil" opens the text.
    s[40] = info(9001, "erste Zeil");
    s[41] = info(9016, "letzte....");
    s[42] = info(9017, "jenseits..");  // beyond 160 characters: dropped
    const std::string t = fx::Info_Text_Aus(s);
    ASSERT_EQ(t.size(), 160u);
    // Codes 9001 to 9016 give 16 parts of ten characters each, 160 in all. Parts that are absent
    // read as spaces.
    EXPECT_EQ(t.substr(0, 20), "erste Zeilzweite    ");
    EXPECT_EQ(t.substr(150), "letzte....");
    EXPECT_EQ(t.substr(20, 130), std::string(130, ' '));
}

TEST(BatchFile, RecordCountRoundsPartialTailHalvesToEven) {
    fs::path dir = fresh_dir("count");
    const struct {
        std::size_t bytes;
        std::uint64_t gerundet, ganz;
    } cases[] = {{0, 0, 0}, {77, 4, 3}, {55, 2, 2}, {66, 3, 3}, {78, 4, 3}, {76, 3, 3}, {880, 40, 40}};
    for (const auto& c : cases) {
        ASSERT_TRUE(fx::save_atomically(dir / "c.cxd", std::string(c.bytes, 'x')));
        fx::CxdDatei d;
        ASSERT_TRUE(d.oeffnen(dir / "c.cxd"));
        EXPECT_EQ(d.anzahl_gerundet(), c.gerundet) << c.bytes;
        EXPECT_EQ(d.anzahl(), c.ganz) << c.bytes;
    }
    fs::remove_all(dir);
}

TEST(BatchFile, FailedEventLeavesTheFileAsItWasAndItsRetryIsNotDuplicated) {
    fs::path dir = fresh_dir("fail");
    const std::string base = fixture("cxd_57_saetze.cxd");
    ASSERT_TRUE(fx::save_atomically(dir / "b.cxd", base));
    auto g = fx::Gruppen_Saetze(154, {2015, 12, 2, 11, 0, 0}, group_words());
    // An event that also rewrites an existing record (as a header rewrite or an information record does).
    Chargen_Satz neu1;
    neu1.code = 99;
    std::vector<fx::Nummerierter_Satz> s = {{1, neu1}};
    for (std::uint64_t i = 0; i < 4; ++i) s.push_back({58 + i, g[i]});
    {
        fx::CxdDatei d;
        ASSERT_TRUE(d.oeffnen(dir / "b.cxd"));
        // The event also rewrites record 1. Because the file after the failure matches base byte
        // for byte, that rewrite was taken back as well.
        FileSizeLimit limit(58 * 22 + 10);  // record 58 fits partly, the rest of the group does not
        EXPECT_FALSE(d.ereignis_schreiben(s));
        EXPECT_FALSE(d.fehler().empty());
    }
    EXPECT_EQ(file_bytes(dir / "b.cxd"), base);

    fx::CxdDatei d;
    ASSERT_TRUE(d.oeffnen(dir / "b.cxd"));
    s.erase(s.begin());
    ASSERT_EQ(fx::CxdDatei::Anhaenge_Nummer(d.anzahl_gerundet()), 58u);
    // The retry leaves out the rewrite of record 1 and appends at 58 again. The result equals the
    // clean write, so nothing from the failed attempt was kept or written twice.
    ASSERT_TRUE(d.ereignis_schreiben(s));
    d.schliessen();
    EXPECT_EQ(file_bytes(dir / "b.cxd"), fixture("cxd_57_plus_gruppe.cxd"));
    fs::remove_all(dir);
}

TEST(BatchFile, MissingFolderIsAClearError) {
    fx::CxdDatei d;
    EXPECT_FALSE(d.oeffnen("/nonexistent-fx-folder/x.cxd"));
    EXPECT_FALSE(d.fehler().empty());
    fx::Cxd_Inhalt inhalt;
    std::string fehler;
    // The error text argument is optional and is filled when reading fails.
    EXPECT_FALSE(fx::Cxd_Lesen("/nonexistent-fx-folder/x.cxd", inhalt, &fehler));
    EXPECT_FALSE(fehler.empty());
}

TEST(BatchFile, ConsecutiveRecordsGoOutInOneWrite) {
    fs::path dir = fresh_dir("runs");
    fx::RecordFile f;
    // Records here are four bytes long and numbered from 1. Writing eight bytes at record 3 fills
    // records 3 and 4, so the file then counts four records.
    ASSERT_TRUE(f.open(dir / "r.dat", 4));
    const std::vector<std::uint8_t> zwei = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(f.write_records(3, zwei));
    EXPECT_EQ(f.record_count(), 4u);
    EXPECT_EQ(f.read(4), (std::vector<std::uint8_t>{5, 6, 7, 8}));
    // A byte count that is not a whole number of records is refused, and so is record number 0.
    EXPECT_FALSE(f.write_records(1, std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FALSE(f.write_records(0, zwei));

    // A new file's header and first sample, with the gap between them, are one run of zero-filled records.
    fx::CxdDatei d;
    ASSERT_TRUE(d.oeffnen(dir / "a.cxd"));
    std::vector<fx::Nummerierter_Satz> s = fx::Kopf_Saetze(default_header());
    s.push_back({40, fx::Probe_Satz(17, kZeit, std::vector<std::int16_t>{17, 0, 0, 2345, -25, 5, 6, 7, 8, 9})});
    {
        FileSizeLimit limit(22 * 20);  // a run cut short is taken back whole
        EXPECT_FALSE(d.ereignis_schreiben(s));
    }
    // The header, the zero records of the gap and the sample go out as one run, and a run that is
    // cut short by the size limit leaves the file empty, so the retry starts from nothing and
    // matches the golden file.
    EXPECT_EQ(d.groesse(), 0u);
    ASSERT_TRUE(d.ereignis_schreiben(s));
    d.schliessen();
    EXPECT_EQ(file_bytes(dir / "a.cxd"), fixture("cxd_erste_probe.cxd"));
    fs::remove_all(dir);
}
