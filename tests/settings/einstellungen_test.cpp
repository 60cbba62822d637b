// The settings pages without their window: reading typed numbers, the working copies and OK, the folder
// check against a faked volume table and the real configuration writer, the printer values, the import
// button and what a furnace page shows.
#include "settings/einstellungen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

#include "../frame/datenordner_fixture.h"
#include "base/codecs.h"
#include "base/farbkontrast.h"
#include "base/zahl_text.h"
#include "frame/konfig.h"
#include "settings/regler_parameter.h"
#include "settings/zugangs_namen.h"

namespace {

using namespace fx;
namespace fs = std::filesystem;

// Reads the whole file as raw bytes, so the configuration can be compared byte for byte before and
// after a field is left.
std::vector<std::uint8_t> datei_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Worked cases: "2.5" gives 2 and "3.5" gives 4 because halves round to the even neighbour;
// "255.6" rounds to 256 and is then clamped to 255; "1,9" stops at the comma and gives 1; ".5"
// rounds to 0; "" and "-." read as 0 and are raised to the minimum, so "" gives 25 for the range
// 25 to 100.
TEST(Zahleneingabe, LeadingNumberIsRoundedToEvenAndClamped) {
    struct Fall {
        const char* text;
        int min, max, erwartet;
    };
    // Four hundred nines overflow a double, so the leading number becomes infinity and must still
    // clamp to the range ends: 200, or 10 with the minus sign.
    const std::string riesig(400, '9');
    const std::string minus_riesig = "-" + riesig;
    const Fall faelle[] = {
        {"300", 0, 255, 255},
        {"-4", 0, 255, 0},
        {"abc", 0, 255, 0},
        {"", 25, 100, 25},
        {"12abc", 0, 255, 12},
        {"  7", 0, 255, 7},
        {"2.5", 0, 255, 2},
        {"3.5", 0, 255, 4},
        {"255.6", 0, 255, 255},
        {"99999", 0, 300, 300},
        {"-1", 0, 300, 0},
        {"301", 0, 300, 300},
        {"1,9", 0, 255, 1},
        {"+8", 0, 255, 8},
        {".5", 0, 255, 0},
        {"-.", 0, 255, 0},
        {riesig.c_str(), 10, 200, 200},
        {minus_riesig.c_str(), 10, 200, 10},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(Zahl_Begrenzt(f.text, f.min, f.max), f.erwartet) << '"' << f.text << '"';
    }
    EXPECT_TRUE(std::isinf(Fuehrende_Zahl(riesig)));
    // zahl::str puts a space where a minus sign would stand, so non-negative numbers line up with
    // negative ones.
    EXPECT_EQ(zahl::str(5), " 5");
    EXPECT_EQ(zahl::str(-5), "-5");
    EXPECT_EQ(zahl::str(0), " 0");
}

// An interval that rounds below five becomes 60: "4.6" rounds to 5 and is kept, "4.5" rounds to
// the even 4 and becomes 60; "", "-7" and anything read as 0 also become 60, and "120s" reads its
// leading 120.
TEST(Zahleneingabe, IntervalBelowFiveBecomesSixtyAndIsCappedAtAnHour) {
    const std::pair<const char*, int> faelle[] = {{"4", 60},       {"5", 5},     {"3600", 3600}, {"3601", 3600},
                                                  {"99999", 3600}, {"", 60},     {"-7", 60},     {"4.6", 5},
                                                  {"4.5", 60},     {"120s", 120}};
    for (const auto& [text, erwartet] : faelle) EXPECT_EQ(Intervall_Eingabe(text), erwartet) << text;
}

// The cases show the bounds: zoom from 25 to 100, error lines at least 10, log lines at most 200;
// an empty error field falls back to 10.
TEST(Druckwerte, AllThreeAreReadAndClamped) {
    Druck_Einstellungen d;
    Druckwerte_Verlassen(d, "10", "5", "500");
    EXPECT_EQ(d.Druck_Zoom, 25);
    EXPECT_EQ(d.Druck_Zeilen_Fehler, 10);
    EXPECT_EQ(d.Druck_Zeilen_Log, 200);
    Druckwerte_Verlassen(d, "150", "", "99999999999");
    EXPECT_EQ(d.Druck_Zoom, 100);
    EXPECT_EQ(d.Druck_Zeilen_Fehler, 10);
    EXPECT_EQ(d.Druck_Zeilen_Log, 200);
    Druckwerte_Verlassen(d, "60", "20", "30");
    EXPECT_EQ(d.Druck_Zoom, 60);
    EXPECT_EQ(d.Druck_Zeilen_Fehler, 20);
    EXPECT_EQ(d.Druck_Zeilen_Log, 30);
}

// USB_ACT derives the button from the model and also switches off an import that has no files;
// USB_Button_Click starts an import only when files are counted, and clears the header flag both
// when starting and when stopping.
TEST(Importknopf, FollowsTheFileCountAndStartsAndStopsTheImport) {
    Fenster_Uebergabe u;
    u.USB_Import = true;
    USB_Knopf b = USB_ACT(u);
    EXPECT_FALSE(b.frei);
    EXPECT_FALSE(u.USB_Import) << "an import without files is switched off";
    EXPECT_EQ(b.text, "USB_Import");

    USB_Button_Click(u);  // nothing to import: stays off
    EXPECT_FALSE(u.USB_Import);
    u.USB_Anzahl = 3;
    u.USB_Datei = 2;
    u.USB_Header = true;
    USB_Button_Click(u);
    EXPECT_TRUE(u.USB_Import);
    EXPECT_FALSE(u.USB_Header);
    EXPECT_EQ(u.USB_Datei, -1);
    u.USB_Satz = 17;
    b = USB_ACT(u);
    EXPECT_TRUE(b.frei);
    EXPECT_TRUE(b.gruen);
    // The count and record number are formatted with a leading space, which gives the doubled
    // spaces in "Files,  3" and "Satz: 17".
    EXPECT_EQ(b.text, "USB_Import,  3 Files,  Satz: 17");
    u.USB_Header = true;
    USB_Button_Click(u);
    EXPECT_FALSE(u.USB_Import);
    EXPECT_FALSE(u.USB_Header);
    EXPECT_EQ(USB_ACT(u).text, "USB_Import");
}

// A model with two configured furnaces and a working copy taken from it.
class Uebernahme : public ::testing::Test {
protected:
    // Every furnace gets the address 192.168.0.(10 + index) and a full identity; the working copy
    // is taken last, so an untouched copy matches the model exactly.
    void SetUp() override {
        g = std::make_unique<Globale_Daten>();
        for (std::size_t f = 0; f < kOefen; ++f) {
            g->IP_Adresse[f] = {192, 168, 0, static_cast<std::uint8_t>(10 + f)};
            g->Ofen_Aktiv_Option[f] = true;
            g->Ofen_Name[f] = "Ofen " + std::to_string(f + 1);
            g->Ofen_Name2[f] = "Anzeige " + std::to_string(f + 1);
            g->Ofen_Serie[f] = "2401-001-ABC";
            g->Max_Temp[f] = 12000;
            g->Ofen_Optionen[f] = MKI(0x0301);
            g->Log_Intervall[f] = 60;
            g->Ofen_Typnummer[f] = static_cast<std::uint8_t>(f + 1);
        }
        // Set here so the tests can see that OK clears it.
        g->Ofen_SER[2] = true;
        k = Kopie_Laden(*g);
    }

    // The saver counts its calls and, when told to fail, writes "disk full" into the error so the
    // message can be searched for it.
    OK_Ergebnis ok(bool sichern_gelingt = true) {
        return OK_Uebernehmen(*g, k, [&](Dateifehler* fehler) {
            ++gesichert;
            if (!sichern_gelingt && fehler) fehler->text = "disk full";
            return sichern_gelingt;
        });
    }

    std::unique_ptr<Globale_Daten> g;
    Einstellungen_Kopie k;
    int gesichert = 0;
};

TEST_F(Uebernahme, WithoutChangesNothingReconnects) {
    const OK_Ergebnis e = ok();
    EXPECT_TRUE(e.schliessen);
    EXPECT_EQ(gesichert, 1);
    for (std::size_t f = 0; f < kOefen; ++f) {
        EXPECT_FALSE(g->Adresse_Neu[f]) << f;
        EXPECT_FALSE(e.neu_verbinden[f]) << f;
    }
    EXPECT_FALSE(g->Ofen_SER[2]);
}

TEST_F(Uebernahme, AChangedAddressReconnectsThatFurnaceOnlyAndEveryCopyIsTaken) {
    // Only furnace 4's last address byte changes (14 to 99), so only that furnace must be marked
    // for reconnecting.
    k.P_IP_Adresse[4][3] = 99;
    k.P_HMI[1] = true;
    k.P_Log[3] = true;
    k.P_CSV[3] = true;
    k.P_Intervall[3] = 300;
    k.P_Nachlauf_Temp[3] = 150;
    k.P_Typnummer[3] = 1;
    k.P_Aktiv[6] = false;
    k.P_PID = true;
    ASSERT_TRUE(ok().schliessen);
    for (std::size_t f = 0; f < kOefen; ++f) EXPECT_EQ(g->Adresse_Neu[f], f == 4) << f;
    EXPECT_EQ(g->IP_Adresse[4], (std::array<std::uint8_t, 4>{192, 168, 0, 99}));
    EXPECT_TRUE(g->IP_Modus[1]);
    EXPECT_TRUE(g->Log_Schreiben[3]);
    EXPECT_TRUE(g->CSV_Schreiben[3]);
    EXPECT_EQ(g->Log_Intervall[3], 300);
    EXPECT_EQ(g->TXT_Nachlauf_Temp[3], 150);
    EXPECT_EQ(g->Ofen_Typnummer[3], 1);
    EXPECT_FALSE(g->Ofen_Aktiv_Option[6]);
    EXPECT_TRUE(g->PID_Anzeige);
    // Names are stored padded to 16 characters: "Ofen 7" followed by ten spaces.
    EXPECT_EQ(g->Ofen_Name[6], "Ofen 7          ") << "switched off with an address keeps its identity";
}

TEST_F(Uebernahme, AFurnaceOffWithoutAddressForgetsItsIdentity) {
    // Furnace 2 is both switched off and without an address, which is the only combination that
    // clears its identity; furnace 5 keeps its identity because it is still switched on.
    k.P_IP_Adresse[2] = {0, 0, 0, 0};
    k.P_Aktiv[2] = false;
    k.P_IP_Adresse[5] = {0, 0, 0, 0};  // still switched on: keeps it
    ASSERT_TRUE(ok().schliessen);
    EXPECT_EQ(g->Ofen_Name[2], std::string(16, ' '));
    EXPECT_EQ(g->Ofen_Name2[2], std::string(16, ' '));
    EXPECT_EQ(g->Ofen_Serie[2], std::string(12, ' '));
    EXPECT_EQ(g->Max_Temp[2], 0);
    // The length 2 is needed, since "\0\0" read as a C string would be empty.
    EXPECT_EQ(g->Ofen_Optionen[2], std::string_view("\0\0", 2)) << "no option bits, not the digits \"00\"";
    EXPECT_EQ(g->Ofen_Name[5], "Ofen 6          ");
    EXPECT_EQ(g->Max_Temp[5], 12000);
    EXPECT_TRUE(g->Adresse_Neu[2]);
}

TEST_F(Uebernahme, BackupOnWithAMissingFolderChangesNothing) {
    g->Pfad[4] = "/nonexistent/fx-backup";
    k.P_Backup = true;
    k.P_IP_Adresse[0][3] = 1;
    k.P_Aktiv[1] = false;
    k.P_PID = true;
    // A full snapshot of the model, so every field the refused OK might have touched can be
    // compared afterwards.
    const Globale_Daten vorher = *g;
    const OK_Ergebnis e = ok();
    EXPECT_FALSE(e.schliessen);
    EXPECT_EQ(e.meldung, "Folder /nonexistent/fx-backup not found!\r\n\r\nselect a real FOLDER!");
    EXPECT_EQ(gesichert, 0);
    EXPECT_EQ(g->IP_Adresse, vorher.IP_Adresse);
    EXPECT_EQ(g->Ofen_Aktiv_Option, vorher.Ofen_Aktiv_Option);
    EXPECT_EQ(g->Adresse_Neu, vorher.Adresse_Neu);
    EXPECT_FALSE(g->PID_Anzeige);
    EXPECT_FALSE(g->Backup_Ein);
}

TEST_F(Uebernahme, BackupFollowsTheFolderWhenItIsNotRefused) {
    // The process id keeps concurrent test runs from sharing one folder.
    const fs::path ordner = fs::temp_directory_path() / ("fx_backup_" + std::to_string(::getpid()));
    fs::create_directories(ordner);
    g->Pfad[4] = ordner.string();
    k.P_Backup = true;
    EXPECT_TRUE(ok().schliessen);
    EXPECT_TRUE(g->Backup_Ein);
    fs::remove_all(ordner);
    // Off with a missing folder: saved, and stored off.
    k.P_Backup = false;
    // Set on beforehand, so the test shows that turning backup off is stored even though the
    // folder is now gone.
    g->Backup_Ein = true;
    EXPECT_TRUE(ok().schliessen);
    EXPECT_FALSE(g->Backup_Ein);
}

// OK applies the copy and then saves; when the save fails, every applied field must be restored,
// including Ofen_SER, which a successful OK clears.
TEST_F(Uebernahme, AFailedSavePutsTheModelBack) {
    k.P_IP_Adresse[0][3] = 1;
    k.P_IP_Adresse[2] = {0, 0, 0, 0};
    k.P_Aktiv[2] = false;
    k.P_PID = true;
    const Globale_Daten vorher = *g;
    const OK_Ergebnis e = ok(false);
    EXPECT_FALSE(e.schliessen);
    EXPECT_NE(e.meldung.find("disk full"), std::string::npos) << e.meldung;
    EXPECT_EQ(g->IP_Adresse, vorher.IP_Adresse);
    EXPECT_EQ(g->Ofen_Name, vorher.Ofen_Name);
    EXPECT_EQ(g->Ofen_Aktiv_Option, vorher.Ofen_Aktiv_Option);
    EXPECT_EQ(g->Ofen_SER, vorher.Ofen_SER);
    EXPECT_EQ(g->Adresse_Neu, vorher.Adresse_Neu);
    EXPECT_FALSE(g->PID_Anzeige);
}

// A volume table in which only the given roots answer.
class FakeLaufwerke : public Laufwerke {
public:
    // Returns the first root that the folder starts with (rfind at 0 is a prefix test); with the
    // root "/" every absolute path matches, and with no roots no folder has a drive.
    std::optional<std::string> laufwerk_von(const std::string& ordner) const override {
        for (const std::string& w : wurzeln) {
            if (ordner.rfind(w, 0) == 0) return w;
        }
        return std::nullopt;
    }
    std::vector<std::string> wurzeln;
};

class Ordnerfeld : public fxtest::DatenordnerTest {
protected:
    // Creates the four editable folders and writes the configuration once, so the refusal test has
    // a file whose bytes must not change.
    void SetUp() override {
        DatenordnerTest::SetUp();
        g().Pfad[1] = (daten() / "LogBuch").string();
        g().Pfad[2] = (daten() / "USB").string();
        g().Pfad[3] = (daten() / "CSV").string();
        g().Pfad[4] = (daten() / "Backup").string();
        for (int i = 1; i <= 4; ++i) fs::create_directories(g().Pfad[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(Konfig_Sichern(g()));
        laufwerke.wurzeln = {"/"};
    }
    Ordner_Ergebnis verlassen(int i, const std::string& text) {
        // The real configuration writer is used, so an accepted folder really rewrites the file.
        return Ordner_Verlassen(g(), i, text, laufwerke, [&](Dateifehler* f) {
            ++gesichert;
            return Konfig_Sichern(g(), f);
        });
    }
    FakeLaufwerke laufwerke;
    int gesichert = 0;
};

TEST_F(Ordnerfeld, RefusedFoldersKeepTheOldOneAndTheFile) {
    // A 60-character folder name under home and a 110-character one under the temporary folder
    // exceed the allowed path length while the folders themselves exist.
    const fs::path lang = home_ / std::string(60, 'x');
    fs::create_directories(lang);
    const fs::path aussen =
        fs::temp_directory_path() / ("fx_lang_" + std::to_string(::getpid()) + std::string(110, 'y'));
    fs::create_directories(aussen);
    struct Fall {
        int feld;
        std::string text;
        std::vector<std::string> wurzeln;
        std::string meldung_beginn;
    };
    // std::next skips the root component of home, so the message names "/" followed by the first
    // folder below the root; "D:\Daten" yields the disk "D:", and an empty text yields an empty
    // disk name, hence the two spaces.
    const std::vector<Fall> faelle = {
        {1, (home_ / "fehlt").string(), {"/"}, "Folder " + (home_ / "fehlt").string() + " not found!"},
        {2, (home_ / "Furnalytix").string(), {}, "Disk /" + std::next(home_.begin())->string() + " not found!"},
        {3, "D:\\Daten", {"/"}, "Disk D: not found!"},
        {3, "", {"/"}, "Disk  not found!"},
        {1, lang.string(), {"/"}, "Folder " + lang.string() + " is too long"},
        {4, aussen.string(), {}, "Folder " + aussen.string() + " is too long"},
        {4, "relativ/ordner", {}, "Folder relativ/ordner not found!"},
    };
    const auto datei_vorher = datei_bytes(g().Konfig_Datei);
    const auto pfade_vorher = g().Pfad;
    for (const Fall& f : faelle) {
        laufwerke.wurzeln = f.wurzeln;
        const Ordner_Ergebnis e = verlassen(f.feld, f.text);
        EXPECT_FALSE(e.uebernommen) << f.text;
        EXPECT_EQ(e.meldung.rfind(f.meldung_beginn, 0), 0u) << e.meldung;
        // The field shows the previous folder again after a refusal.
        EXPECT_EQ(e.feld, pfade_vorher[static_cast<std::size_t>(f.feld)]) << f.text;
    }
    EXPECT_EQ(g().Pfad, pfade_vorher);
    EXPECT_EQ(gesichert, 0);
    EXPECT_EQ(datei_bytes(g().Konfig_Datei), datei_vorher);
    fs::remove_all(aussen);
}

TEST_F(Ordnerfeld, AnAcceptedFolderRewritesTheConfigurationAtOnce) {
    const fs::path neu = home_ / "Chargen";
    fs::create_directories(neu);
    // Changed only in the model, so reloading proves that a folder save writes the whole model and
    // not just the path.
    g().Druck_Zoom = 80;  // changed on the page before, saved with the folder
    g().Sprache = 1;
    const auto vorher = datei_bytes(g().Konfig_Datei);
    laufwerke.wurzeln = {"/"};
    // The tilde is expanded and the trailing slash dropped for the model and the field, while the
    // file keeps the "~/Chargen" form.
    const Ordner_Ergebnis e = verlassen(1, "~/Chargen/");
    EXPECT_TRUE(e.uebernommen);
    EXPECT_EQ(e.meldung, "");
    EXPECT_EQ(e.feld, neu.string());
    EXPECT_EQ(g().Pfad[1], neu.string());
    EXPECT_EQ(g().Laufwerk, "/");
    EXPECT_TRUE(g().Laufwerk_OK);
    EXPECT_EQ(gesichert, 1);
    // The file is exactly what the writer builds from the model, with the folder in its stored form.
    const auto nachher = datei_bytes(g().Konfig_Datei);
    // Konfig_Bilden, given the previous file's bytes, must reproduce exactly what was written.
    EXPECT_EQ(nachher,
              Konfig_Bilden(g(), std::string_view(reinterpret_cast<const char*>(vorher.data()), vorher.size())));
    EXPECT_NE(nachher, vorher);
    const std::string inhalt(nachher.begin(), nachher.end());
    EXPECT_NE(inhalt.find("~/Chargen"), std::string::npos);
    // A fresh model loads the file through the normal start-up order (texts, paths, configuration)
    // and must see the new folder and the other changed values.
    auto frisch = std::make_unique<Globale_Daten>();
    Texte_Init(*frisch);
    ASSERT_TRUE(Pfade_INIT(*frisch));
    Konfig_laden(*frisch, dialoge_, uhr_);
    EXPECT_EQ(frisch->Pfad[1], neu.string());
    EXPECT_EQ(frisch->Druck_Zoom, 80);
    EXPECT_EQ(frisch->Sprache, 1);
}

TEST_F(Ordnerfeld, TheBackupFolderNeedsNoVolumeAndTheDataFolderIsNotEdited) {
    // With no roots, every drive lookup fails, so the backup folder can only be accepted if its
    // drive is never checked.
    laufwerke.wurzeln = {};
    const fs::path neu = home_ / "Sicherung";
    fs::create_directories(neu);
    const std::string laufwerk = g().Laufwerk;
    EXPECT_TRUE(verlassen(4, neu.string()).uebernommen);
    EXPECT_EQ(g().Pfad[4], neu.string());
    EXPECT_EQ(g().Laufwerk, laufwerk) << "the backup folder is checked without its drive";
    const std::string daten_ordner = g().Pfad[0];
    // Field 0 is the data folder, which cannot be edited: the text is refused and the folder stays
    // as it was.
    const Ordner_Ergebnis e = verlassen(0, "/tmp");
    EXPECT_FALSE(e.uebernommen);
    EXPECT_EQ(g().Pfad[0], daten_ordner);
}

class Ofenseite : public ::testing::Test {
protected:
    void SetUp() override {
        g = std::make_unique<Globale_Daten>();
        Texte_Init(*g);
        for (std::size_t f = 0; f < kOefen; ++f) {
            // Furnace index 1 has no program control, so it is left out of the program list.
            g->Ofen_mit_Programm[f] = f != 1;
            g->Ofen_Name2[f] = "Name " + std::to_string(f + 1);
        }
        // Palette entry c is the grey (c, c, c), so entry 5 is 0x050505 and entry 23 is 0x171717.
        for (std::size_t c = 0; c < kFarben; ++c) g->Farbtabelle[c] = 0x010101u * static_cast<std::uint32_t>(c);
        k = Kopie_Laden(*g);
    }
    std::unique_ptr<Globale_Daten> g;
    Einstellungen_Kopie k;
};

// Temperatures are stored in tenths and shown with the given decimal sign: 12005 becomes "1200,5"
// and -5 becomes "-0,5"; 1200 becomes "120" for the gradient. The option bytes 01 03 show as
// "301", and the type word 0x9234 as "9234".
TEST_F(Ofenseite, ShowsIdentityLimitsAndWordsAsTheControllerReportedThem) {
    g->Ofen_Name[2] = "Kammerofen";
    g->Ofen_Serie[2] = "2401-001-ABC";
    g->Max_Temp[2] = 12005;
    g->Tuer_Freigabe[2] = -5;
    g->Max_Steigung[2] = 1200;
    g->Ofen_Optionen[2] = std::string_view("\x01\x03", 2);
    g->Ofen_Art[3] = static_cast<std::int16_t>(0x8000 | 0x1234);
    k.P_IP_Adresse[2] = {10, 0, 0, 7};
    k.P_Aktiv[2] = true;
    k.P_Intervall[2] = 60;
    k.P_Nachlauf_Temp[2] = 150;
    const Ofen_Seite_Bild b = Ofen_Seite(*g, k, 2, Programmliste(*g), ',');
    EXPECT_EQ(b.titel, "Kammerofen");
    EXPECT_EQ(b.serie, "2401-001-ABC");
    EXPECT_EQ(b.max_temp, "1200,5");
    EXPECT_EQ(b.tuer_freigabe, "-0,5");
    EXPECT_EQ(b.max_steigung, "120");
    EXPECT_EQ(b.optionen, "301");
    EXPECT_EQ(b.art, "9234");
    EXPECT_EQ(b.adresse, (std::array<std::string, 4>{"10", "0", "0", "7"}));
    EXPECT_FALSE(b.adresse_frei) << "online locks the address";
    EXPECT_TRUE(b.online);
    EXPECT_EQ(b.intervall, "60");
    EXPECT_EQ(b.nachlauf, "150");
    EXPECT_EQ(b.name2, "Name 3");
    EXPECT_EQ(b.pausiert, "Abfrage angehalten");
    g->Sprache = 1;
    EXPECT_EQ(Ofen_Seite(*g, k, 2, Programmliste(*g), '.').pausiert, "polling paused");
}

TEST_F(Ofenseite, ProgramListSelectionAndFurnacesWithoutProgramControl) {
    // Seven entries, because furnace 2 is skipped; so entry 1 is furnace 3, and each text is the
    // number, a colon and the name padded to 16 characters.
    const auto liste = Programmliste(*g);
    ASSERT_EQ(liste.size(), 7u) << "furnace 2 has no program control";
    EXPECT_EQ(liste[0].text, "1:Name 1          ");
    EXPECT_EQ(liste[1].nummer, 3);
    // The selection is the list index whose number equals the type number: 3 gives index 1, while
    // 2 (not listed) and 0 give -1.
    k.P_Typnummer[0] = 3;
    EXPECT_EQ(Ofen_Seite(*g, k, 0, liste, ',').programm_auswahl, 1);
    k.P_Typnummer[0] = 2;  // no entry: nothing is selected
    EXPECT_EQ(Ofen_Seite(*g, k, 0, liste, ',').programm_auswahl, -1);
    k.P_Typnummer[0] = 0;
    EXPECT_EQ(Ofen_Seite(*g, k, 0, liste, ',').programm_auswahl, -1);

    // Set before the page is built, to show that building the page for a furnace without program
    // control clears it in the copy.
    k.P_Log[1] = true;
    const Ofen_Seite_Bild b = Ofen_Seite(*g, k, 1, liste, ',');
    EXPECT_FALSE(b.mit_programm);
    EXPECT_FALSE(b.log);
    EXPECT_FALSE(k.P_Log[1]) << "OK stores batch recording off for a furnace without program control";
}

TEST_F(Ofenseite, PensInsideThePaletteAreColouredAndOthersNeutral) {
    // Page index 3 reads pen row 4, because row 0 holds the default pens.
    g->Kanal_Farbe[4][0] = 5;
    g->Kanal_Farbe[4][1] = 23;
    g->Kanal_Farbe[4][2] = 24;
    g->Kanal_Farbe[4][17] = 255;
    g->Kanal_Name[4][0] = "Zone oben";
    const Ofen_Seite_Bild b = Ofen_Seite(*g, k, 3, Programmliste(*g), ',');
    EXPECT_EQ(b.stift_farbe[0], 0x050505u);
    EXPECT_EQ(b.stift_farbe[1], 0x171717u);
    // With these values, 24 and 255 lie outside the palette and get no colour.
    EXPECT_FALSE(b.stift_farbe[2].has_value());
    EXPECT_FALSE(b.stift_farbe[17].has_value());
    // The tip stays English in language 0, while the name follows the language.
    EXPECT_EQ(b.stift_tip[0], "Pen 1, Zone oben");
    EXPECT_EQ(b.stift_tip[12], "Pen 13");
    EXPECT_EQ(b.stift_name[0], "Stift 1, Zone oben");
    EXPECT_EQ(b.stift_name[12], "Stift 13");
    g->Sprache = 1;
    EXPECT_EQ(Ofen_Seite(*g, k, 3, Programmliste(*g), ',').stift_name[0], "pen 1, Zone oben");
    g->Sprache = 0;

    // Colouring a furnace's pen also sets the default row 0, but leaves the other furnaces' rows
    // untouched.
    Stift_Faerben(*g, 4, 2, 7);
    EXPECT_EQ(g->Kanal_Farbe[4][2], 7);
    EXPECT_EQ(g->Kanal_Farbe[0][2], 7) << "the default pen row follows";
    EXPECT_EQ(g->Kanal_Farbe[5][2], 0);
}

TEST_F(Ofenseite, FieldsLeftAreCorrected) {
    struct Fall {
        int feld;
        const char* text;
        const char* zeigt;
    };
    const Fall faelle[] = {{0, "300", "255"}, {1, "-4", "0"},       {2, "x", "0"},   {3, "17", "17"},
                           {11, "4", "60"},   {11, "3601", "3600"}, {13, "-1", "0"}, {13, "301", "300"}};
    // Each leave function returns the corrected text and stores the value in the copy, so all four
    // address bytes end in one address.
    for (const Fall& f : faelle) {
        std::string zeigt;
        if (f.feld <= 3) zeigt = Adresse_Verlassen(k, 0, f.feld, f.text);
        if (f.feld == 11) zeigt = Intervall_Verlassen(k, 0, f.text);
        if (f.feld == 13) zeigt = Nachlauf_Verlassen(k, 0, f.text);
        EXPECT_EQ(zeigt, f.zeigt) << f.feld << " " << f.text;
    }
    EXPECT_EQ(k.P_IP_Adresse[0], (std::array<std::uint8_t, 4>{255, 0, 0, 17}));
    EXPECT_EQ(k.P_Intervall[0], 3600);
    EXPECT_EQ(k.P_Nachlauf_Temp[0], 300);

    g->Ofen_Name[0] = "Vom Regler";
    // A blank display name is replaced by the name the controller reported, without its padding.
    EXPECT_EQ(Name2_Verlassen(*g, 0, "   "), "Vom Regler") << "a blank display name takes the reported name";
    EXPECT_EQ(Name2_Verlassen(*g, 0, "Hal\x01le 3"), "Halle 3");
    // The name is cut to 16 characters, "Ein sehr langer " with its trailing space, which is
    // stored padded and shown trimmed.
    EXPECT_EQ(Name2_Verlassen(*g, 0, "Ein sehr langer Anzeigename"), "Ein sehr langer");
    EXPECT_EQ(g->Ofen_Name2[0], "Ein sehr langer ");
}

// A caption drawn in the chosen pot's colour keeps that colour on a ground that makes it readable: every
// colour, white and the light ones included, stands out from its ground by at least 4.5 : 1.
TEST(Farbtext, EveryColourGetsAGroundItCanBeReadOn) {
    struct Fall {
        std::uint32_t farbe;  // 0x00BBGGRR
        std::uint32_t grund;
    };
    // The cases show that light colours get a black ground and dark ones a white ground.
    const Fall faelle[] = {{0xFFFFFF, 0x000000u}, {0x00FFFF, 0x000000u}, {0xC0FFC0, 0x000000u},
                           {0x000000, 0xFFFFFFu}, {0x800000, 0xFFFFFFu}, {0x0000C0, 0xFFFFFFu}};
    for (const Fall& c : faelle) EXPECT_EQ(Lesbarer_Grund(c.farbe), c.grund) << std::hex << c.farbe;
    // The contrast ranges from 1 (identical colours) to 21 (black against white).
    EXPECT_DOUBLE_EQ(Kontrast(0x000000, 0xFFFFFF), 21.0);
    EXPECT_DOUBLE_EQ(Kontrast(0x123456, 0x123456), 1.0);
    double schlechtester = 21;
    // Steps of 15 give 18 values per channel (0 to 255), so 5832 colours are checked, and the
    // worst ratio is kept.
    for (std::uint32_t r = 0; r < 256; r += 15) {
        for (std::uint32_t gr = 0; gr < 256; gr += 15) {
            for (std::uint32_t b = 0; b < 256; b += 15) {
                const std::uint32_t c = r | (gr << 8) | (b << 16);
                schlechtester = std::min(schlechtester, Kontrast(c, Lesbarer_Grund(c)));
            }
        }
    }
    EXPECT_GE(schlechtester, 4.5);
}

// The fields of a page are named apart from each other in every language, the buttons' names hold their
// captions, and a name is the label the eye reads with what it belongs to.
TEST(Zugangsnamen, FieldsOfAPageAreNamedApartInEveryLanguage) {
    auto g = std::make_unique<Globale_Daten>();
    Texte_Init(*g);
    struct Fall {
        std::string name, erwartet;
    };
    // The Cp1252 bytes \xB0 and \xE4 end their literals, because the following "C" and "c" would
    // otherwise be read as more hex digits of the escape.
    const Fall deutsch[] = {{Ordnerfeld_Name(*g, 1), "Ordner LOG-Files"},
                            {Ordnerfeld_Name(*g, 4), "Ordner Backup"},
                            {Druckfeld_Name(*g, 0), "Drucker: Zoom"},
                            {Ofenfeld_Namen(*g)[0], "Adresse TCP/IP, Byte 1"},
                            {Ofenfeld_Namen(*g)[6],
                             "Max. Temperatur \xB0"
                             "C"},
                            {Programmliste_Name(*g), "Programmdatei"},
                            {Topf_Name(*g, 23), "Farbe 24"},
                            {Info_Knopf_Name(*g, 1),
                             "> n\xE4"
                             "chste Seite"}};
    for (const Fall& c : deutsch) EXPECT_EQ(c.name, c.erwartet);
    g->Sprache = 1;
    EXPECT_EQ(Ordnerfeld_Name(*g, 1), "folder LOG-Files");
    EXPECT_EQ(Ofenfeld_Namen(*g)[3], "address TCP/IP, Byte 4");

    // For each language, the five folder names and three printer names must all be different (8 in
    // the set), and the furnace fields together with the program list must be distinct and never
    // empty.
    for (std::uint8_t sprache = 0; sprache < kSprachen; ++sprache) {
        g->Sprache = sprache;
        std::set<std::string> system, ofen;
        for (int i = 0; i < 5; ++i) system.insert(Ordnerfeld_Name(*g, i));
        for (int i = 0; i < 3; ++i) system.insert(Druckfeld_Name(*g, i));
        EXPECT_EQ(system.size(), 8u) << int(sprache);
        for (const std::string& n : Ofenfeld_Namen(*g)) ofen.insert(n);
        ofen.insert(Programmliste_Name(*g));
        EXPECT_EQ(ofen.size(), static_cast<std::size_t>(kOfenfelder + 1)) << int(sprache);
        EXPECT_EQ(ofen.count(""), 0u);
        const char* aufschrift[] = {"<", ">", "Import"};
        // Each info button's name starts with its caption "<", ">" or "Import".
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Info_Knopf_Name(*g, i).rfind(aufschrift[i], 0), 0u) << i;
        EXPECT_FALSE(Zugangs_Text(*g, Zugangs_Wort::Meldungen_Einstellen).empty());
    }
}

TEST(Systemseite, MarksTheLanguageInForce) {
    auto g = std::make_unique<Globale_Daten>();
    Texte_Init(*g);
    g->Sprache = 1;
    g->Druck_Zoom = 80;
    Einstellungen_Kopie k;
    k.P_PID = true;
    // The page view marks only the index of g.Sprache as chosen, formats the zoom with zahl::str
    // (" 80"), and takes PID from the copy; backup stays off in a default copy.
    const System_Seite_Bild b = System_Seite(*g, k);
    EXPECT_EQ(b.sprache_gewaehlt, (std::array<bool, kSprachen>{false, true, false, false, false, false}));
    EXPECT_EQ(b.sprache_name, "English");
    EXPECT_EQ(b.zoom, " 80");
    EXPECT_TRUE(b.pid);
    EXPECT_FALSE(b.backup);
}

}  // namespace
