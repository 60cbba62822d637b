#include "frame/startup.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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

// Month/day/year with slashes, as a US system writes its date texts.
class SchraegstrichFormat : public Datumsformat {
public:
    std::string text(const DateTime& t) const override {
        return std::to_string(t.monat) + "/" + std::to_string(t.tag) + "/" + std::to_string(t.jahr) + " 0:00:00";
    }
    std::optional<DateTime> lesen(std::string_view) const override { return std::nullopt; }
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

TEST_F(StartTest, SlashedSystemDateGivesTheSlashSeparator) {
    SchraegstrichFormat format;
    StartRoutinen r;
    r.datumsformat = &format;
    Startablauf start(*u.g, u.rahmen, dialoge, uhr, r);
    ASSERT_TRUE(start.ausfuehren());
    EXPECT_EQ(u.g->Datum_Trenner, "/");
    EXPECT_EQ(u.g->Auswahl_ab, "1/1/2026 0:00:00");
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

}  // namespace
}  // namespace fx
