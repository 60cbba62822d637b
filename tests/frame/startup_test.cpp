#include "frame/startup.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frame/fake_dialoge.h"
#include "frame/rahmen_fakes.h"
#include "base/record_file.h"

namespace fx {
namespace {

namespace fs = std::filesystem;

class FesteUhr : public Uhr {
public:
    DateTime jetzt() const override { return {2026, 3, 5, 10, 30, 0}; }
    std::int64_t millisekunden() const override { return 0; }
};

// Points HOME at a fresh temporary folder for the test and restores it afterwards.
class StartTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* alt = std::getenv("HOME");
        if (alt) alt_home_ = alt;
        // A folder of its own: other test runs on the same machine use the same temporary folder.
        std::string muster = (fs::path(::testing::TempDir()) / "fx_start_XXXXXX").string();
        ASSERT_NE(mkdtemp(muster.data()), nullptr);
        home_ = muster;
        setenv("HOME", home_.c_str(), 1);
    }
    void TearDown() override {
        if (alt_home_.empty()) {
            unsetenv("HOME");
        } else {
            setenv("HOME", alt_home_.c_str(), 1);
        }
        fs::remove_all(home_);
    }

    fs::path home_;
    std::string alt_home_;
    test::RahmenUmgebung u;
    test::FakeDialoge dialoge;
    FesteUhr uhr;
};

TEST_F(StartTest, EmptyHomeCreatesTheDataFolderAndDefaultsAndShowsOnlyTheOverview) {
    Startablauf start(*u.g, u.rahmen, dialoge, uhr);
    ASSERT_TRUE(start.ausfuehren()) << (dialoge.meldungen.empty() ? "" : dialoge.meldungen[0]);
    EXPECT_TRUE(start.uebersprungen().empty()) << start.uebersprungen()[0];

    const Globale_Daten& g = *u.g;
    EXPECT_TRUE(fs::is_directory(home_ / "Furnalytix"));
    EXPECT_TRUE(fs::exists(g.Konfig_Datei)) << g.Konfig_Datei;
    EXPECT_EQ(fs::path(g.Konfig_Datei).parent_path(), home_ / "Furnalytix");
    EXPECT_TRUE(fs::exists(g.MLD_Datei));
    EXPECT_TRUE(u.rahmen.meldedatei().is_open());

    EXPECT_EQ(u.steuerung.log, std::vector<std::string>{"zeigen FX_Menue"});
    EXPECT_TRUE(u.menue.offen(Fenster::Menue));
    EXPECT_FALSE(u.menue.enabled(Menue::mnuform1));
    for (Menue m : {Menue::mnuform4, Menue::mnuform6, Menue::mnuform7, Menue::mnuRegler, Menue::mnuChargendaten}) {
        EXPECT_FALSE(u.menue.enabled(m)) << menue_eintrag(m).name;
    }
    EXPECT_FALSE(u.menue.visible(Menue::mnuform3));
    EXPECT_FALSE(u.menue.visible(Menue::mnuChargendaten));
    EXPECT_FALSE(u.menue.visible(Menue::mnuSYSTEM));  // no card source folder

    EXPECT_EQ(g.Kurve_Takt, 10);
    EXPECT_EQ(g.Datum_Trenner, ".");
    EXPECT_EQ(g.Zeit_Intervall, "s");
    EXPECT_EQ(g.Befehl_Maske, 3);
    EXPECT_EQ(g.Prog_Anzahl, 100);
    for (auto t : g.Text_Status) EXPECT_EQ(t, -1);
    for (auto l : g.Lese_Start) EXPECT_EQ(l, -1);
    EXPECT_EQ(g.Ofen_Optionen[7], "00");
    EXPECT_EQ(g.Farbe_Normal, 0x8000000Fu);
    EXPECT_EQ(g.Farbtabelle[9], 0xFFu);
    EXPECT_EQ(g.Farbtabelle[23], 0x800080u);
    EXPECT_EQ(g.Lade_Status_Text[0], std::string(16, ' '));
    EXPECT_EQ(g.Lade_Status_Text[1], "Upload Prog 1   ");
    EXPECT_EQ(g.Lade_Status_Text[106], "Download Prog 6 ");
    EXPECT_EQ(g.Lade_Status_Text[110], "Load ERROR 01/04");
    EXPECT_EQ(g.Lade_Status_Text[121], "Load ERROR 45/48");
    EXPECT_EQ(g.Lade_Status_Text[122], "Load Spur / CODE");
    EXPECT_EQ(g.Lade_Status_Text[123], std::string(16, ' '));
    // On 5 March 2026 the batch file picker starts at 1 January 2026.
    EXPECT_EQ(g.Auswahl_ab, "01.01.2026 00:00:00");
    EXPECT_EQ(g.Auswahl_ab_alt, g.Auswahl_ab);
    // The menu carries the captions of the language switch.
    EXPECT_EQ(u.menue.caption(Menue::mnuDatei), g.Texte[g.Sprache][20]);
}

TEST_F(StartTest, CardSourceFolderShowsTheCardEntry) {
    fs::create_directories(home_ / "Furnalytix" / "MEM_CARD");
    Startablauf start(*u.g, u.rahmen, dialoge, uhr);
    ASSERT_TRUE(start.ausfuehren());
    EXPECT_TRUE(u.menue.visible(Menue::mnuSYSTEM));
}

TEST_F(StartTest, StepsRunInTheirOrder) {
    Startablauf start(*u.g, u.rahmen, dialoge, uhr);
    ASSERT_EQ(start.schritte().size(), 24u);
    for (std::size_t i = 0; i < 24; ++i) EXPECT_EQ(start.schritte()[i].nr, static_cast<int>(i) + 1);
    EXPECT_STREQ(start.schritte()[9].name, "Texte_Init");
    EXPECT_STREQ(start.schritte()[11].name, "Pfade_INIT");
    EXPECT_STREQ(start.schritte()[12].name, "Meldedatei_Oeffnen");
    EXPECT_STREQ(start.schritte()[13].name, "Konfig_laden");
    EXPECT_STREQ(start.schritte()[21].name, "Uebersicht_Zeigen");
}

TEST_F(StartTest, MessageStatesTextsAndTrackNamesComeFromTheStateFile) {
    fs::create_directories(home_ / "Furnalytix");
    {
        RecordFile datei;
        ASSERT_TRUE(datei.open(home_ / "Furnalytix" / "Furnalytix.mld", 62));
        auto satz = [](std::string text, std::uint8_t aktiv) {
            std::vector<std::uint8_t> s(62, 0);
            text.resize(40, ' ');
            std::copy(text.begin(), text.end(), s.begin());
            s[40] = aktiv;
            return s;
        };
        ASSERT_TRUE(datei.write(16, satz("T\x01\x02\x65mperatur", 1)));  // furnace 1, message 16
        ASSERT_TRUE(datei.write(117, satz("Tuer offen", 1)));            // furnace 2, message 17
        ASSERT_TRUE(datei.write(118, satz("geht", 0)));
        ASSERT_TRUE(datei.write(197, satz("Spur A  Spur\x07"
                                          "B  Spur C  Spur D  ",
                                          0)));
        ASSERT_TRUE(datei.write(198, satz("Soll oben       Soll unten", 0)));
    }
    Startablauf start(*u.g, u.rahmen, dialoge, uhr);
    // Up to the reading of the state file; the text files and the language switch come later.
    for (const auto& s : start.schritte()) {
        if (s.nr > 17) break;
        s.tun();
    }
    const Globale_Daten& g = *u.g;
    EXPECT_EQ(g.Meldebits_Alt[0][0], 32768);  // message 16: bit 15 of word 0
    EXPECT_EQ(g.Meldebits_Alt[1][1], 1);      // message 17: bit 0 of word 1
    EXPECT_EQ(g.Meldebits_Alt[1][0], 0);
    EXPECT_EQ(g.Meldebits_Alt[2], (std::array<std::int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(g.MLD_Text_SPS[1][15], "Temperatur            ");
    EXPECT_EQ(g.MLD_Text_SPS[2][16], "Tuer offen            ");
    // A record past the end reads as zero bytes: a blank text.
    EXPECT_EQ(g.MLD_Text_SPS[8][47], std::string(22, ' '));
    EXPECT_EQ(g.Spur_Name[2][0], "Spur A  ");
    EXPECT_EQ(g.Spur_Name[2][1], "SpurB   ");
    EXPECT_EQ(g.Spur_Name[2][2], "Spur C  ");  // the control character before it shifts nothing
    EXPECT_EQ(g.Spur_Name[2][3], "Spur D  ");
    EXPECT_EQ(g.Spur_Zusatz[2][1], "Soll unten      ");
    EXPECT_EQ(g.Spur_Name[1][0], "        ");
}

// The date separator is "/" when the system's date text holds one, else "."; the picker's from-date is
// the system's date text, whatever its separator.
TEST_F(StartTest, TheSystemsDateFormGivesTheSeparatorAndTheFromDate) {
    using Folge = Regionalformat::Folge;
    struct Fall {
        Regionalformat form;
        const char* trenner;
        const char* auswahl_ab;
    };
    const Fall faelle[] = {
        {{',', '.', Folge::TMJ}, ".", "01.01.2026 00:00:00"},
        {{'.', '/', Folge::MTJ}, "/", "01/01/2026 00:00:00"},
        {{'.', '-', Folge::JMT}, ".", "2026-01-01 00:00:00"},
        {{',', '/', Folge::TMJ}, "/", "01/01/2026 00:00:00"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.trenner);
        u.g->Regional = f.form;
        Startablauf start(*u.g, u.rahmen, dialoge, uhr);
        ASSERT_TRUE(start.ausfuehren());
        EXPECT_EQ(u.g->Datum_Trenner, f.trenner);
        EXPECT_EQ(std::string(1, Datum_Trenner(f.form)), f.trenner);  // what the exports take
        EXPECT_EQ(u.g->Auswahl_ab, f.auswahl_ab);
        EXPECT_EQ(u.g->Auswahl_ab_alt, f.auswahl_ab);
    }
}

TEST_F(StartTest, AFailureUpToTheConfigurationEndsTheProgramAfterReportingIt) {
    // A plain file where the data folder must go: the folder cannot be created.
    std::ofstream(home_ / "Furnalytix") << "x";
    Startablauf start(*u.g, u.rahmen, dialoge, uhr);
    EXPECT_FALSE(start.ausfuehren());
    ASSERT_EQ(dialoge.meldungen.size(), 1u);
    EXPECT_NE(dialoge.meldungen[0].find("Pfade_INIT"), std::string::npos) << dialoge.meldungen[0];
    EXPECT_TRUE(u.steuerung.log.empty());
    EXPECT_EQ(u.g->Prog_Anzahl, 0);
}

TEST_F(StartTest, AFailureAfterTheConfigurationIsSkipped) {
    StartRoutinen r;
    std::vector<int> eingerichtet;
    r.winsock_verbinden = [&](int f) {
        if (f == 2) throw std::runtime_error("socket error");
        eingerichtet.push_back(f);
    };
    Startablauf start(*u.g, u.rahmen, dialoge, uhr, r);
    ASSERT_TRUE(start.ausfuehren());
    EXPECT_EQ(eingerichtet, (std::vector<int>{0, 1, 3, 4, 5, 6, 7}));
    ASSERT_EQ(start.uebersprungen().size(), 1u);
    EXPECT_NE(start.uebersprungen()[0].find("Winsock_Verbinden 3"), std::string::npos);
    // Furnace 3 still got its defaults, and the sequence went on to the end.
    EXPECT_EQ(u.g->Status_Wort[2], u.g->Status_Wort[0]);
    EXPECT_EQ(u.steuerung.log, std::vector<std::string>{"zeigen FX_Menue"});
    EXPECT_EQ(u.g->Auswahl_ab, "01.01.2026 00:00:00");
    // The only message is the configuration load's notice of the missing file, no start-up error.
    for (const auto& m : dialoge.meldungen) EXPECT_EQ(m.find("Winsock"), std::string::npos) << m;
}

// A configuration file that was cut (empty, shorter than the furnace records, ending inside a record) is
// renamed aside with a message naming the new name, and only then are the defaults written; a whole file,
// even of the older 40-record form, is read where it lies.
TEST_F(StartTest, ACutConfigurationIsKeptAsideBeforeTheDefaultsAreWritten) {
    struct Fall {
        const char* name;
        std::size_t laenge;
        bool beiseite;
    };
    const Fall faelle[] = {
        {"empty", 0, true},
        {"one furnace record", 34, true},
        {"39 records", 39 * 34, true},
        {"a partial record at the end", 70 * 34 + 5, true},
        {"a partial record at the end of the older form", 40 * 34 + 33, true},
        {"the older form of 40 records", 40 * 34, false},
        {"70 records", 70 * 34, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const fs::path ordner = home_ / "Furnalytix";
        fs::remove_all(ordner);
        fs::create_directories(ordner / "Programme");
        const fs::path datei = ordner / "Furnalytix.DAT";
        // Recognisable content: furnace 1 at 10.1.2.3, the rest bytes that no default would write.
        std::string inhalt(fall.laenge, '\x5A');
        if (fall.laenge >= 34) inhalt.replace(0, 4, std::string("\x0A\x01\x02\x03", 4));
        {
            std::ofstream aus(datei, std::ios::binary);
            aus << inhalt;
        }
        test::RahmenUmgebung umgebung;
        test::FakeDialoge meldungen;
        Startablauf start(*umgebung.g, umgebung.rahmen, meldungen, uhr);
        ASSERT_TRUE(start.ausfuehren());

        std::vector<fs::path> beiseite;
        for (const auto& e : fs::directory_iterator(ordner)) {
            if (e.path().filename().string().ends_with(".unreadable")) beiseite.push_back(e.path());
        }
        if (!fall.beiseite) {
            EXPECT_TRUE(beiseite.empty());
            EXPECT_EQ(umgebung.g->IP_Adresse[0], (std::array<std::uint8_t, 4>{10, 1, 2, 3}));
            continue;
        }
        ASSERT_EQ(beiseite.size(), 1u);
        EXPECT_EQ(beiseite[0].filename(), "Furnalytix.DAT.20260305-103000.unreadable");
        std::ifstream ein(beiseite[0], std::ios::binary);
        const std::string behalten((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
        EXPECT_EQ(behalten, inhalt) << "the unreadable file must be kept byte for byte";
        EXPECT_EQ(fs::file_size(datei), 70u * 34) << "the defaults are written";
        EXPECT_EQ(umgebung.g->IP_Adresse[0], (std::array<std::uint8_t, 4>{})) << "nothing of the cut file is taken";
        bool genannt = false;
        for (const std::string& m : meldungen.meldungen) genannt = genannt || m.find(beiseite[0].string()) != std::string::npos;
        EXPECT_TRUE(genannt) << "no message names the kept file";
    }
}

// When the cut file cannot be renamed, it is not written over either.
TEST_F(StartTest, ACutConfigurationThatCannotBeMovedIsNotOverwritten) {
    const fs::path ordner = home_ / "Furnalytix";
    fs::create_directories(ordner / "Programme");
    const fs::path datei = ordner / "Furnalytix.DAT";
    { std::ofstream(datei, std::ios::binary) << std::string(100, 'x'); }
    // Every name the file could be renamed to is taken by a folder that is not empty.
    for (int i = 0; i < 100; ++i) {
        const std::string zusatz = i == 0 ? "" : "-" + std::to_string(i);
        fs::create_directories(ordner / ("Furnalytix.DAT.20260305-103000" + zusatz + ".unreadable") / "x");
    }
    Startablauf start(*u.g, u.rahmen, dialoge, uhr);
    start.ausfuehren();
    EXPECT_EQ(fs::file_size(datei), 100u);
    ASSERT_FALSE(dialoge.meldungen.empty());
    EXPECT_NE(dialoge.meldungen[0].find(datei.string()), std::string::npos) << dialoge.meldungen[0];
}

}  // namespace
}  // namespace fx
