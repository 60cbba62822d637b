// The program file byte for byte. The expected bytes are written out by hand below (records as literal
// byte lists), never produced by the packers under test.
#include "formats/program_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fx {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

struct TempOrdner {
    fs::path pfad;
    TempOrdner() {
        char muster[] = "/tmp/fx_prog_XXXXXX";
        pfad = mkdtemp(muster);
    }
    ~TempOrdner() {
        std::error_code ec;
        fs::permissions(pfad, fs::perms::owner_all, ec);
        fs::remove_all(pfad, ec);
    }
};

Bytes lesen(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void schreiben(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

Bytes satz_von(const Bytes& datei, std::size_t satz) {
    const auto a = datei.begin() + static_cast<std::ptrdiff_t>((satz - 1) * 19);
    return Bytes(a, a + 19);
}

// 5 March 2024, 14:30:59 as stored.
const Prog_Zeitbytes kAngelegt = {5, 3, 24, 14, 30, 59};
const Prog_Zeitbytes kGesichert = {17, 11, 25, 8, 7, 42};

// A program with a 16-character name "Sintern 1200 Lan": a ramp, a hold, a manual step, a cycle, the end.
Prog_Daten beispiel() {
    Prog_Daten d;
    d.gesichert = kGesichert;
    d.name = "Sintern 1200 Lan";
    d.schritte[0] = {1, 1200, 0, 1500, 80, 0x09, 120, 1000};  // ramp 150.0 K/h to 1200, outputs 1 and 4
    d.schritte[1] = {2, 1200, 25, 0, 100, 0, 0, 0};           // hold 2.5 h
    d.schritte[2] = {3, 0, 0, 0, 40, 0, 300, 0};              // manual 40 %, supply air 300
    d.schritte[3] = {5, 0, 0, 3, 2, 0, 0, 0};                 // cycle to step 2, three times
    d.schritte[4] = {0, -7, 0, 0, 100, 0, 0, 0};              // end, negative set point stored as given
    return d;
}

// The records of beispiel() as program 1 (p = 1), written out by hand.
const std::vector<Bytes> kProgramm1 = {
    // header: saved 17.11.25 08:07:42, byte 6 = 1
    {17, 11, 25, 8, 7, 42, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    // step 0: "Si", year 25, analog 1000 = 3,232, second 42, p, cmd 1, 1200 = B0 04, 0, 0, 1500 = DC 05, 80,
    // outputs 9, supply air 120
    {'S', 'i', 25, 3, 232, 42, 1, 1, 0xB0, 0x04, 0, 0, 0, 0xDC, 0x05, 80, 9, 120, 0},
    {'n', 't', 25, 0, 0, 42, 1, 2, 0xB0, 0x04, 25, 0, 0, 0, 0, 100, 0, 0, 0},
    {'e', 'r', 25, 0, 0, 42, 1, 3, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0x2C, 0x01},
    {'n', ' ', 25, 0, 0, 42, 1, 5, 0, 0, 0, 0, 0, 3, 0, 2, 0, 0, 0},
    {'1', '2', 25, 0, 0, 42, 1, 0, 0xF9, 0xFF, 0, 0, 0, 0, 0, 100, 0, 0, 0},
    {'0', '0', 25, 0, 0, 42, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {' ', 'L', 25, 0, 0, 42, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {'a', 'n', 25, 0, 0, 42, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    // steps 8..19 repeat the last name pair
    {'a', 'n', 25, 0, 0, 42, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

TEST(ProgramFile, NewFileHoldsTheCreationTimeInEveryRecordAndNoProgram) {
    TempOrdner t;
    const fs::path datei = t.pfad / "CX_DEN01.PRG";
    std::string fehler;
    ASSERT_TRUE(prog_datei_anlegen(datei, kAngelegt, 100, fehler)) << fehler;
    const Bytes b = lesen(datei);
    ASSERT_EQ(b.size(), 39919u);
    Bytes erwartet;
    for (int r = 1; r <= 2101; ++r) {
        const Bytes satz = {5, 3, 24, 14, 30, 59, static_cast<std::uint8_t>(r == 1 ? 100 : 0), 0, 0, 0, 0, 0, 0,
                            0, 0, 0, 0, 0, 0};
        erwartet.insert(erwartet.end(), satz.begin(), satz.end());
    }
    EXPECT_EQ(b, erwartet);
    EXPECT_TRUE(prog_datei_auflisten(datei, 100, 16).eintraege.empty());
    // An existing file is never replaced.
    EXPECT_FALSE(prog_datei_anlegen(datei, kGesichert, 100, fehler));
    EXPECT_EQ(lesen(datei), erwartet);
}

TEST(ProgramFile, SavingProgramsOneAndHundredWritesExactlyTheirRecords) {
    TempOrdner t;
    const fs::path datei = t.pfad / "CX_DEN01.PRG";
    std::string fehler;
    ASSERT_TRUE(prog_datei_anlegen(datei, kAngelegt, 100, fehler));
    const Bytes neu = lesen(datei);
    ASSERT_TRUE(prog_datei_schreiben(datei, 1, beispiel(), 16, fehler)) << fehler;
    ASSERT_TRUE(prog_datei_schreiben(datei, 100, beispiel(), 16, fehler)) << fehler;
    const Bytes b = lesen(datei);
    ASSERT_EQ(b.size(), neu.size());

    for (int p : {1, 100}) {
        const std::size_t erster = static_cast<std::size_t>(p - 1) * 21 + 2;
        for (std::size_t k = 0; k < 21; ++k) {
            Bytes erwartet = kProgramm1[std::min<std::size_t>(k, kProgramm1.size() - 1)];
            erwartet[6] = static_cast<std::uint8_t>(p);  // byte 6 = P in all 21 records
            EXPECT_EQ(satz_von(b, erster + k), erwartet) << "program " << p << " record " << erster + k;
        }
    }
    EXPECT_EQ(prog_kopf_satz(1), 2u);
    EXPECT_EQ(prog_kopf_satz(100), 2081u);
    // Every other record is as the new file had it.
    for (std::size_t r = 1; r <= 2101; ++r) {
        if ((r >= 2 && r <= 22) || r >= 2081) continue;
        EXPECT_EQ(satz_von(b, r), satz_von(neu, r)) << r;
    }

    const Prog_Lesen l = prog_datei_lesen(datei, 100, 16);
    ASSERT_TRUE(l.fehler.empty());
    ASSERT_TRUE(l.programm.has_value());
    EXPECT_EQ(l.programm->name, "Sintern 1200 Lan");
    EXPECT_EQ(l.programm->gesichert, kGesichert);
    EXPECT_EQ(l.programm->schritte, beispiel().schritte);
}

TEST(ProgramFile, DeletingProgramSevenZeroesOnlyItsHeader) {
    TempOrdner t;
    const fs::path datei = t.pfad / "CX_DEN01.PRG";
    std::string fehler;
    ASSERT_TRUE(prog_datei_anlegen(datei, kAngelegt, 100, fehler));
    for (int p : {3, 7, 42}) ASSERT_TRUE(prog_datei_schreiben(datei, p, beispiel(), 16, fehler));
    const Bytes vorher = lesen(datei);
    ASSERT_TRUE(prog_datei_loeschen(datei, 7, 100, fehler)) << fehler;
    const Bytes nachher = lesen(datei);
    ASSERT_EQ(nachher.size(), vorher.size());
    std::vector<std::size_t> geaendert;
    for (std::size_t i = 0; i < vorher.size(); ++i)
        if (vorher[i] != nachher[i]) geaendert.push_back(i);
    // Record 128 = (7 - 1) * 21 + 2 starts at byte 127 * 19 = 2413; its bytes 0..6 held date and number.
    EXPECT_EQ(geaendert, (std::vector<std::size_t>{2413, 2414, 2415, 2416, 2417, 2418, 2419}));
    EXPECT_EQ(satz_von(nachher, 128), Bytes(19, 0));
    const auto liste = prog_datei_auflisten(datei, 100, 16).eintraege;
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].nummer, 3);
    EXPECT_EQ(liste[1].nummer, 42);

    // Numbers outside 1..100 are refused and change nothing; a missing file is left missing.
    for (int p : {0, -1, 101}) {
        EXPECT_FALSE(prog_datei_loeschen(datei, p, 100, fehler)) << p;
        EXPECT_EQ(lesen(datei), nachher);
    }
    EXPECT_TRUE(prog_datei_loeschen(t.pfad / "CX_NONE.PRG", 1, 100, fehler));
    EXPECT_FALSE(fs::exists(t.pfad / "CX_NONE.PRG"));
}

TEST(ProgramFile, NamesAnalogValuesAndShortRecordsReadAsStored) {
    // A 16-character name read as a 30-character name: characters 17..30 repeat 15 and 16.
    Bytes block(21 * 19, 0);
    const Bytes packed = prog_packen(beispiel(), 4, 16);
    std::copy(packed.begin(), packed.end(), block.begin());
    auto lang = prog_entpacken(block, 4, 30);
    ASSERT_TRUE(lang);
    EXPECT_EQ(lang->name, std::string("Sintern 1200 Lan") + "ananananananan");

    // A 30-character name occupies steps 0..14 and comes back whole.
    Prog_Daten d = beispiel();
    d.name = "Hochtemperatur Sintern Stufe 3";
    ASSERT_EQ(d.name.size(), 30u);
    const Bytes p30 = prog_packen(d, 4, 30);
    // Step 14 (record 15 of the block) holds characters 29 and 30.
    EXPECT_EQ(p30[(14 + 1) * 19 + 0], static_cast<std::uint8_t>(' '));
    EXPECT_EQ(p30[(14 + 1) * 19 + 1], static_cast<std::uint8_t>('3'));
    EXPECT_EQ(p30[(15 + 1) * 19 + 1], static_cast<std::uint8_t>('3'));  // step 15 repeats them
    EXPECT_EQ(prog_entpacken(p30, 4, 30)->name, d.name);

    // Analog bytes 255/255 read as 2047; the program number must match the header.
    Bytes roh = packed;
    roh[19 + 3] = 255;
    roh[19 + 4] = 255;
    EXPECT_EQ(prog_entpacken(roh, 4, 16)->schritte[0].analog, 2047);
    EXPECT_FALSE(prog_entpacken(roh, 5, 16).has_value());

    // A block cut short reads zeros past its end: a cut header is an absent program.
    EXPECT_FALSE(prog_entpacken(std::span<const std::uint8_t>(roh.data(), 5), 4, 16).has_value());
    auto kurz = prog_entpacken(std::span<const std::uint8_t>(roh.data(), 19 + 10), 4, 16);
    ASSERT_TRUE(kurz);
    EXPECT_EQ(kurz->schritte[0].sollwert, 1200);
    EXPECT_EQ(kurz->schritte[0].zuluft, 0);
    EXPECT_EQ(kurz->schritte[19].befehl, 0);
}

TEST(ProgramFile, DamagedShortAndUnreadableFilesGiveAMessageOrNoPrograms) {
    TempOrdner t;
    std::string fehler;
    const fs::path datei = t.pfad / "CX_DEN01.PRG";
    ASSERT_TRUE(prog_datei_anlegen(datei, kAngelegt, 100, fehler));
    ASSERT_TRUE(prog_datei_schreiben(datei, 2, beispiel(), 16, fehler));
    Bytes b = lesen(datei);

    // Cut after program 2's header: program 2 still listed, the rest absent, and no complaint.
    schreiben(datei, Bytes(b.begin(), b.begin() + 24 * 19));
    Prog_Liste l = prog_datei_auflisten(datei, 100, 16);
    EXPECT_TRUE(l.fehler.empty());
    ASSERT_EQ(l.eintraege.size(), 1u);
    EXPECT_EQ(l.eintraege[0].nummer, 2);
    EXPECT_FALSE(prog_datei_lesen(datei, 3, 16).programm.has_value());

    // Not a whole number of records: a message and an empty list.
    schreiben(datei, Bytes(b.begin(), b.begin() + 24 * 19 + 5));
    l = prog_datei_auflisten(datei, 100, 16);
    EXPECT_NE(l.fehler.find("CX_DEN01.PRG"), std::string::npos);
    EXPECT_TRUE(l.eintraege.empty());

    if (geteuid() != 0) {
        // A folder without write rights: creating and saving report why.
        const fs::path zu = t.pfad / "zu";
        fs::create_directory(zu);
        schreiben(zu / "CX_DEN02.PRG", b);
        chmod((zu / "CX_DEN02.PRG").c_str(), 0444);
        chmod(zu.c_str(), 0555);
        EXPECT_FALSE(prog_datei_anlegen(zu / "CX_DEN03.PRG", kAngelegt, 100, fehler));
        EXPECT_FALSE(fehler.empty());
        fehler.clear();
        EXPECT_FALSE(prog_datei_schreiben(zu / "CX_DEN02.PRG", 1, beispiel(), 16, fehler));
        EXPECT_FALSE(fehler.empty());
        EXPECT_EQ(lesen(zu / "CX_DEN02.PRG"), b);
    }
}

TEST(ProgramFile, KindCodesAndCaseInsensitiveLookup) {
    struct Fall {
        std::string_view code;
        bool gueltig;
    };
    using namespace std::literals;
    for (const Fall& f : {Fall{"DEN01"sv, true}, Fall{"ADD 1"sv, true}, Fall{"a_b-9"sv, true}, Fall{""sv, false},
                          Fall{"DEN012"sv, false}, Fall{"../x"sv, false}, Fall{"A/B"sv, false}, Fall{"A.B"sv, false},
                          Fall{"A\\B"sv, false}, Fall{"\0\0\0\0\0"sv, false}, Fall{"A\xE4"sv, false}}) {
        EXPECT_EQ(prog_typcode_gueltig(f.code), f.gueltig) << f.code;
    }

    TempOrdner t;
    EXPECT_EQ(prog_datei_fuer(t.pfad, "DEN01"), t.pfad / "CX_DEN01.PRG");
    schreiben(t.pfad / "cx_den01.prg", Bytes(19, 0));
    EXPECT_EQ(prog_datei_fuer(t.pfad, "DEN01"), t.pfad / "cx_den01.prg");
    EXPECT_EQ(prog_datei_fuer(t.pfad, "ADD 1"), t.pfad / "CX_ADD 1.PRG");
    EXPECT_FALSE(prog_datei_fuer(t.pfad, "../ab").has_value());
}

}  // namespace
}  // namespace fx

#include "formats/output_config.h"

namespace fx {
namespace {

TEST(OutputConfig, RecordLayoutSerialCheckAndMissingFile) {
    // The record written out by hand: name 1 "Argon", exclusion (1, 0) = 1 (output 1 excludes output 2),
    // analog condition (0, 2) = 1 (output 3 needs supply air), (1, 3) = -1.
    Bytes satz(370, ' ');
    const std::string name = "Argon";
    std::copy(name.begin(), name.end(), satz.begin());
    for (std::size_t i = 300; i < 370; ++i) satz[i] = 0;
    satz[300 + 2 * (1 + 5 * 0)] = 1;
    satz[350 + 2 * (0 + 2 * 2)] = 1;
    satz[350 + 2 * (1 + 2 * 3)] = 0xFF;
    satz[350 + 2 * (1 + 2 * 3) + 1] = 0xFF;
    const Ausgang_Konfig k = ausgang_konfig_entpacken(satz);
    EXPECT_EQ(k.Ausgang_Text[0], "Argon" + std::string(55, ' '));
    EXPECT_EQ(k.Ausgang_Sperre[1][0], 1);
    EXPECT_EQ(k.Ausgang_Sperre[0][1], 0);
    EXPECT_EQ(k.Ausgang_SperreAnalog[0][2], 1);
    EXPECT_EQ(k.Ausgang_SperreAnalog[1][3], -1);
    const auto gepackt = ausgang_konfig_packen(k);
    EXPECT_EQ(Bytes(gepackt.begin(), gepackt.end()), satz);

    TempOrdner t;
    EXPECT_EQ(ausgang_konfig_datei(t.pfad, "2403-117-500"), t.pfad / "CX_SP_2403-117-500.INI");
    EXPECT_EQ(ausgang_konfig_datei(t.pfad, "24 3-1 7-5 0"), t.pfad / "CX_SP_24 3-1 7-5 0.INI");
    for (const char* falsch : {"2403-117-50", "2403/117-500", "../../etc/pa", "2403_117_500"}) {
        EXPECT_FALSE(ausgang_konfig_datei(t.pfad, falsch).has_value()) << falsch;
    }
    const Ausgang_Konfig leer = ausgang_konfig_lesen(t.pfad / "CX_SP_2403-117-500.INI");
    EXPECT_EQ(leer.Ausgang_Text[4], std::string(60, ' '));
    EXPECT_EQ(leer.Ausgang_Sperre[1][0], 0);
    schreiben(t.pfad / "kurz.INI", Bytes(satz.begin(), satz.begin() + 304));
    EXPECT_EQ(ausgang_konfig_lesen(t.pfad / "kurz.INI").Ausgang_Sperre[1][0], 1);
    EXPECT_EQ(ausgang_konfig_lesen(t.pfad / "kurz.INI").Ausgang_SperreAnalog[0][2], 0);
}

}  // namespace
}  // namespace fx
