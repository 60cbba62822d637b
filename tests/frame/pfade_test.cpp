#include "frame/pfade.h"

#include <gtest/gtest.h>

#include <fstream>

#include "frame/datenordner_fixture.h"

namespace {

namespace fs = std::filesystem;

class PfadeTest : public fxtest::DatenordnerTest {};

TEST_F(PfadeTest, DataFolderAndFixedFileNamesLieInTheHome) {
    const fs::path d = daten();
    EXPECT_TRUE(fs::is_directory(d));
    EXPECT_EQ(g().Laufwerk, home_.string() + "/");
    EXPECT_EQ(g().Quell_Laufwerk, g().Laufwerk);
    EXPECT_EQ(g().Pfad[0], d.string());
    EXPECT_EQ(g().Konfig_Datei, (d / "Furnalytix.DAT").string());
    EXPECT_EQ(g().Userlog_Datei, (d / "CX_USERLOG.DAT").string());
    EXPECT_EQ(g().Meldetext_Datei, (d / "CXQVMELD.TXT").string());
    EXPECT_EQ(g().Funktion_Datei, (d / "CXQVFUNC.TXT").string());
    EXPECT_EQ(g().MLD_Datei, (d / "Furnalytix.mld").string());
    EXPECT_EQ(g().Sprach_Datei, (d / "FX_SP.LNG").string());
    EXPECT_EQ(g().MemCard_Pfad[0], (d / "MEM_CARD").string());
    EXPECT_FALSE(g().MemCard_Da);

    fs::create_directory(d / "MEM_CARD");
    EXPECT_FALSE(g().MemCard_Da);  // known only at the next start
    ASSERT_TRUE(fx::Pfade_INIT(g()));
    EXPECT_TRUE(g().MemCard_Da);

    // A data folder that cannot be created is an error for the caller.
    fs::remove_all(d);
    { std::ofstream(d.string()) << "x"; }
    fx::Dateifehler fe;
    EXPECT_FALSE(fx::Pfade_INIT(g(), &fe));
    EXPECT_NE(fe.nummer, 0);
}

TEST_F(PfadeTest, DriveTestNeverFails) {
    fx::Laufwerk_Pruefen(g(), "/gibt/es/nicht");
    EXPECT_FALSE(g().Laufwerk_OK);
    fx::Laufwerk_Pruefen(g(), "");
    EXPECT_FALSE(g().Laufwerk_OK);
}

TEST_F(PfadeTest, HomeFoldersAreStoredWithATilde) {
    const std::string h = home_.string();
    struct Fall {
        std::string ordner;
        std::string gespeichert;
    };
    for (const Fall& f : {Fall{h + "/Furnalytix/LogBuch", "~/Furnalytix/LogBuch"}, Fall{h, "~"},
                          Fall{h + "x/anderer", h + "x/anderer"}, Fall{"/mnt/usb", "/mnt/usb"}}) {
        SCOPED_TRACE(f.ordner);
        EXPECT_EQ(fx::Ordner_Speicherform(f.ordner), f.gespeichert);
        EXPECT_EQ(fx::Ordner_Ladeform(f.gespeichert), f.ordner);
    }
    EXPECT_EQ(fx::Ordner_Ladeform("~x/y"), "~x/y");
    EXPECT_TRUE(fx::Ordner_Passt(h + "/" + std::string(38, 'a'), 40));
    EXPECT_FALSE(fx::Ordner_Passt(h + "/" + std::string(39, 'a'), 40));
    EXPECT_TRUE(fx::Ordner_Passt("/" + std::string(99, 'a'), 100));
}

TEST_F(PfadeTest, FolderCheckFallsBackAsksAndSaves) {
    // A configured folder that no longer exists falls back to an existing default without a question.
    fs::create_directories(daten() / "LogBuch");
    fs::create_directories(daten() / "USB");
    g().Pfad[1] = "/gibt/es/nicht/LogBuch";
    g().Pfad[2] = (daten() / "USB").string();
    g().Pfad[3] = "/gibt/es/nicht/CSV";
    dialoge_.antworten = {fx::Antwort::Abbruch};
    ASSERT_TRUE(fx::Ordner_Pruefen(g(), dialoge_));
    EXPECT_EQ(g().Pfad[1], (daten() / "LogBuch").string());
    ASSERT_EQ(dialoge_.fragen.size(), 1u);
    EXPECT_EQ(dialoge_.fragen[0].zeilen[0], "CSV-Files");
    EXPECT_EQ(g().Pfad[3], (daten() / "CSV").string());  // the default, although it does not exist
    EXPECT_FALSE(fs::exists(daten() / "CSV"));
    EXPECT_FALSE(fs::exists(g().Konfig_Datei));  // nothing saved

    dialoge_.antworten = {fx::Antwort::Ja};
    ASSERT_TRUE(fx::Ordner_Pruefen(g(), dialoge_));
    EXPECT_TRUE(fs::is_directory(daten() / "CSV"));
    EXPECT_EQ(fs::file_size(g().Konfig_Datei), 2380u);

    // A folder that cannot be created is an error.
    fs::remove_all(daten() / "CSV");
    { std::ofstream((daten() / "CSV").string()) << "x"; }
    dialoge_.antworten = {fx::Antwort::Ja};
    fx::Dateifehler fe;
    EXPECT_FALSE(fx::Ordner_Pruefen(g(), dialoge_, &fe));
    EXPECT_NE(fe.nummer, 0);
}

TEST_F(PfadeTest, YearFoldersFollowTheYearAndABackupInTheSameFolderIsSwitchedOff) {
    g().Pfad[1] = (daten() / "LogBuch").string();
    g().Pfad[4] = (home_ / "Sicherung").string();
    g().Backup_Ein = true;
    // Backup folder missing: the log book year folder is made, the backup year folder keeps its value.
    g().Jahres_Pfad[1] = "vorher";
    ASSERT_TRUE(fx::Jahresordner_Anlegen(g(), dialoge_, 2026));
    EXPECT_EQ(g().Jahres_Pfad[0], (daten() / "LogBuch" / "2026").string());
    EXPECT_EQ(g().Quell_Verzeichnis, g().Jahres_Pfad[0]);
    EXPECT_TRUE(fs::is_directory(g().Jahres_Pfad[0]));
    EXPECT_EQ(g().Jahres_Pfad[1], "vorher");

    // A batch started after New Year: the recorder asks again and gets the new year's folders.
    fs::create_directories(g().Pfad[4]);
    ASSERT_TRUE(fx::Jahresordner_Anlegen(g(), dialoge_, 2027));
    EXPECT_EQ(g().Jahres_Pfad[0], (daten() / "LogBuch" / "2027").string());
    EXPECT_EQ(g().Jahres_Pfad[1], (home_ / "Sicherung" / "2027").string());
    EXPECT_TRUE(fs::is_directory(g().Jahres_Pfad[1]));
    EXPECT_TRUE(g().Backup_Ein);
    EXPECT_TRUE(dialoge_.meldungen.empty());

    // Backup folder = log book folder: the backup is switched off with a message.
    g().Pfad[4] = g().Pfad[1] + "/";
    ASSERT_TRUE(fx::Jahresordner_Anlegen(g(), dialoge_, 2027));
    EXPECT_FALSE(g().Backup_Ein);
    ASSERT_EQ(dialoge_.meldungen.size(), 1u);
    EXPECT_EQ(dialoge_.meldungen[0].rfind("Backup-Folder ", 0), 0u);
    EXPECT_NE(dialoge_.meldungen[0].find("select a real FOLDER!"), std::string::npos);
}

}  // namespace
