// The program model over the program file: which file a furnace uses, the limits of its kind, load and
// save with their clamps, and the selection window's logic (list, number box, enabled states, deletion).
#include "programs/programm.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "base/zahl_text.h"
#include "frame/texte.h"
#include "programs/prog_wahl.h"

namespace fx {
namespace {

namespace fs = std::filesystem;

struct Ordner {
    fs::path pfad;
    Ordner() {
        char muster[] = "/tmp/fx_progm_XXXXXX";
        pfad = mkdtemp(muster);
    }
    ~Ordner() {
        std::error_code ec;
        fs::permissions(pfad, fs::perms::owner_all, ec);
        fs::remove_all(pfad, ec);
    }
};

const DateTime kJetzt{2024, 3, 5, 14, 30, 59};

// A step in the order: command, set point, hold time, gradient, maximum output, outputs, supply air, analog.
Programm_Schritt S(int befehl, int soll, int zeit, int grad, int maxout, int ausgang, int zuluft, int analog, int = 0,
                   int = 0) {
    Programm_Schritt s;
    s.Befehl = static_cast<std::uint8_t>(befehl);
    s.Sollwert = static_cast<std::int16_t>(soll);
    s.Zeit = static_cast<std::int16_t>(zeit);
    s.Gradient = static_cast<std::int16_t>(grad);
    s.MaxOut = static_cast<std::int16_t>(maxout);
    s.Ausgang = static_cast<std::uint8_t>(ausgang);
    s.Zuluft = static_cast<std::int16_t>(zuluft);
    s.Analog = static_cast<std::int16_t>(analog);
    return s;
}

std::unique_ptr<Globale_Daten> modell(const fs::path& prog_pfad) {
    auto g = std::make_unique<Globale_Daten>();
    Texte_Init(*g);
    g->Prog_Pfad = prog_pfad.string();
    g->Prog_Anzahl = 100;
    for (int f = 0; f < kOefen; ++f) {
        const auto fi = static_cast<std::size_t>(f);
        char code[8];
        std::snprintf(code, sizeof code, "DEN%02d", f + 1);
        g->Ofen_Typcode[fi] = code;
        g->Ofen_Typnummer[fi] = static_cast<std::uint8_t>(f + 1);
        g->Ofen_Name[fi] = "Ofen " + std::to_string(f + 1);
        g->Ofen_Name2[fi] = "Kammer " + std::to_string(f + 1);
        g->Ofen_Namenlaenge[fi] = 16;
        g->Max_Temp[fi] = 12000;
        g->Ofen_Optionen[fi] = std::string("\x00\x03", 2);
    }
    return g;
}

TEST(ProgrammDatei, TheTypeNumberNamesTheFurnaceWhoseCodeIsUsed) {
    Ordner o;
    auto g = modell(o.pfad);
    g->Ofen_Typnummer[0] = 3;  // furnace 1 uses the file of furnace 3
    g->Ofen_Typnummer[7] = 8;
    g->Ofen_Typnummer[4] = 0;  // not set: its own file
    g->Ofen_Typcode[2] = "SNT03";
    EXPECT_EQ(programmdatei_fuer_ofen(*g, g->Prog_Pfad, 1).datei, o.pfad / "CX_SNT03.PRG");
    EXPECT_EQ(programmdatei_fuer_ofen(*g, g->Prog_Pfad, 8).datei, o.pfad / "CX_DEN08.PRG");
    EXPECT_EQ(programmdatei_fuer_ofen(*g, g->Prog_Pfad, 5).datei, o.pfad / "CX_DEN05.PRG");
    // A code that may not be part of a file name is refused with a message, never used.
    g->Ofen_Typcode[1] = "../..";
    const Programmdatei_Wahl w = programmdatei_fuer_ofen(*g, g->Prog_Pfad, 2);
    EXPECT_FALSE(w.datei.has_value());
    EXPECT_NE(w.fehler.find("../.."), std::string::npos);
    EXPECT_FALSE(programmdatei_fuer_ofen(*g, g->Prog_Pfad, 9).datei.has_value());
}

TEST(ProgrammGrenzen, KindOfTheFileAndOptionWordDecide) {
    Ordner o;
    auto g = modell(o.pfad);
    g->Max_Temp[0] = 11505;  // 1150.5 degC: 1150 (half to even)
    struct Fall {
        const char* datei;
        const char* optionen;
        std::int16_t max;
        bool ausgaenge, analog;
        std::int16_t maske;
    };
    const Fall faelle[] = {
        {"/x/CX_DEN01.PRG", "\x00\x03", 1720, false, false, 3 | 4 | 16},
        {"/x/cx_snt01.prg", "\x00\x00", 1720, true, true, 3},
        {"/x/CX_ENT01.PRG", "\x00\x01", 350, true, true, 3 | 4},
        {"/x/CX_ADD 1.PRG", "\x00\x0E", 1720, true, true, 3 | 16},
        {"/x/CX_OTHER.PRG", "\x00\x04", 1150, true, false, 3},
        {"/CX_ENT/CX_XY.PRG", "\x00\x08", 1150, false, true, 3},  // the folder's name does not count
    };
    for (const Fall& f : faelle) {
        g->Ofen_Optionen[0] = std::string(f.optionen, 2);
        const Programm_Grenzen gr = programm_grenzen(*g, 0, f.datei, 3 | 4 | 16);
        EXPECT_EQ(gr.Max_Sollwert, f.max) << f.datei;
        EXPECT_EQ(gr.Ausgaenge_Da, f.ausgaenge) << f.datei;
        EXPECT_EQ(gr.Analog_Da, f.analog) << f.datei;
        EXPECT_EQ(gr.Befehl_Maske, f.maske) << f.datei;
    }
}

TEST(ProgrammLadenSichern, ClampsSetPointsAndKeepsTheProgramWhenTheSaveFails) {
    Ordner o;
    auto g = modell(o.pfad);
    const fs::path datei = o.pfad / "CX_ENT01.PRG";
    std::string fehler;
    ASSERT_TRUE(Programmdatei_Anlegen(datei, 100, kJetzt, fehler));
    Programm_Referenz ref{1, 9, datei, 16};

    // An absent program: 20 end steps with maximum output 100, a blank name, dated now; nothing written.
    const auto vorher = fs::last_write_time(datei);
    Programm_Geladen l = Programm_Laden(*g, ref, 3, kJetzt);
    ASSERT_TRUE(l.ok);
    EXPECT_FALSE(l.vorhanden);
    EXPECT_EQ(l.programm, leeres_programm(16, kJetzt));
    EXPECT_EQ(l.programm.Name, std::string(16, ' '));
    EXPECT_EQ(l.programm.Schritte[19].MaxOut, 100);
    EXPECT_EQ(fs::last_write_time(datei), vorher);

    Programm p = l.programm;
    p.Name = "Entbindern 12345";
    p.Schritte[0] = S(Rampe, 900, 0, 500, 80, 0, 30, 1000, 0, 0);
    p.Schritte[1] = S(Haltezeit, -5, 20, 0, 100, 0, 0, 0, 0, 0);
    const DateTime spaeter{2025, 1, 2, 3, 4, 5};
    Programm_Gesichert s = Programm_Sichern(ref, p, l.grenzen.Max_Sollwert, spaeter);
    ASSERT_TRUE(s.ok) << s.fehler;
    EXPECT_EQ(s.programm.Schritte[0].Sollwert, 350);  // the ENT kind limits saved set points
    EXPECT_EQ(s.programm.Schritte[1].Sollwert, 0);
    EXPECT_EQ(s.programm.Schritte[0].Befehl_Alt, Rampe);
    EXPECT_EQ(s.programm.Datum, spaeter);

    // Another furnace with a higher limit still reads the clamped value; the date comes from the header.
    l = Programm_Laden(*g, ref, 3, kJetzt);
    ASSERT_TRUE(l.vorhanden);
    EXPECT_EQ(l.programm.Name, "Entbindern 12345");
    EXPECT_EQ(l.programm.Datum, spaeter);
    EXPECT_EQ(l.programm.Schritte[0].Sollwert, 350);
    EXPECT_EQ(l.programm.Schritte[0].Analog, 1000);
    EXPECT_EQ(l.programm.Schritte[1].Befehl_Alt, Haltezeit);

    if (geteuid() != 0) {
        chmod(datei.c_str(), 0444);
        Programm q = l.programm;
        q.Schritte[0].Sollwert = 200;
        const Programm_Gesichert f = Programm_Sichern(ref, q, 350, spaeter);
        EXPECT_FALSE(f.ok);
        EXPECT_NE(f.fehler.find("CX_ENT01.PRG"), std::string::npos);
        EXPECT_EQ(f.programm, q);  // the caller keeps its edits
        EXPECT_EQ(Programm_Laden(*g, ref, 3, kJetzt).programm.Schritte[0].Sollwert, 350);
    }
}

TEST(ProgWahlNummer, LeadingNumberRoundedAndHeldToTheFile) {
    struct Fall {
        const char* text;
        int nr;
    };
    const Fall faelle[] = {{"7", 7},     {"0", 1},   {"-5", 1},   {"abc", 1},  {"250", 100}, {"2.5", 2},
                           {"3.5", 4},   {"12a", 12}, {"9E9", 100}, {"&HF", 15}, {"", 1},     {" 4 2", 42},
                           {"1D1", 10},  {"&O17", 15}, {"-", 1},    {"1e999", 100}, {".5", 1}, {"99.5", 100}};
    for (const Fall& f : faelle) EXPECT_EQ(programmnummer_aus_text(f.text, 100), f.nr) << f.text;
    EXPECT_EQ(zahl::val_zahl("&HFFFF"), -1);
    EXPECT_EQ(zahl::val_zahl("1E"), 1);
}

// A file with programs 3, 7 and 42; furnace 2 has no program control.
struct Wahl_Welt {
    Ordner o;
    std::unique_ptr<Globale_Daten> g = modell(o.pfad);
    Prog_Wahl::Zustand z;
    Prog_Wahl w{*g, z, [] { return kJetzt; }};
    fs::path datei = o.pfad / "CX_DEN01.PRG";

    Wahl_Welt() {
        for (int f = 0; f < kOefen; ++f) g->Ofen_mit_Programm[static_cast<std::size_t>(f)] = f != 1;
        std::string fehler;
        Programmdatei_Anlegen(datei, 100, kJetzt, fehler);
        for (int p : {3, 7, 42}) {
            Programm q = leeres_programm(16, kJetzt);
            q.Name = "Programm " + std::to_string(p);
            Programm_Sichern({1, p, datei, 16}, q, 1720, kJetzt);
        }
    }
};

TEST(ProgWahl, ListsThePresentProgramsAndFollowsTheEnabledStateTable) {
    Wahl_Welt t;
    t.w.laden(0);
    ASSERT_EQ(t.w.ofen_liste().size(), 7u);
    EXPECT_EQ(t.w.ofen_liste()[1].first, "3:Kammer 3        ");
    EXPECT_EQ(t.w.ofen_index(), 0);
    EXPECT_EQ(t.w.titel(), t.datei.string());
    EXPECT_EQ(t.w.zeilen(), (std::vector<std::string>{"003  Programm 3        05.03.24 14:30",
                                                      "007  Programm 7        05.03.24 14:30",
                                                      "042  Programm 42       05.03.24 14:30"}));
    EXPECT_FALSE(t.w.oeffnen_frei());
    EXPECT_FALSE(t.w.loeschen_frei());

    t.w.liste_klick(1);
    EXPECT_EQ(t.w.nummer_text(), "007");
    EXPECT_TRUE(t.w.oeffnen_frei());
    EXPECT_TRUE(t.w.loeschen_frei());
    t.w.liste_klick(-1);
    EXPECT_FALSE(t.w.oeffnen_frei());
    EXPECT_TRUE(t.w.loeschen_frei());  // unchanged

    // Typing a number clears the selection; leaving the box takes it and moves the focus to Oeffnen.
    t.w.nummer_geaendert();
    t.w.nummer_verlassen("55");
    EXPECT_EQ(t.w.nummer_text(), "055");
    EXPECT_TRUE(t.w.oeffnen_frei());
    EXPECT_TRUE(t.w.fokus_auf_oeffnen());
    EXPECT_EQ(t.w.referenz(), (Programm_Referenz{1, 55, t.datei, 16}));

    // Deleting program 7 after the question: entry gone, number cleared, nothing left to act on.
    t.w.liste_klick(1);
    const auto frage = t.w.loesch_frage();
    ASSERT_TRUE(frage);
    EXPECT_EQ(frage->titel, "Programm L\xF6schen!");
    EXPECT_EQ(frage->zeilen, (std::vector<std::string>{"Ofen 1          , Programm 7", "", "Soll das Progamm",
                                                        "wirklich gel\xF6scht werden? "}));
    t.w.loeschen_bestaetigt();
    EXPECT_EQ(t.w.programme().size(), 2u);
    EXPECT_EQ(t.w.nummer_text(), "");
    EXPECT_FALSE(t.w.oeffnen_frei());
    EXPECT_FALSE(t.w.loeschen_frei());
    EXPECT_FALSE(t.w.loesch_frage().has_value());
    t.w.liste_laden();
    EXPECT_EQ(t.w.zeilen().size(), 2u);
    EXPECT_TRUE(t.w.meldung_nehmen().empty());
}

TEST(ProgWahl, KeepsItsOwnChoiceAndHandlesMissingOrRefusedFiles) {
    Wahl_Welt t;
    // A furnace that is not offered: nothing chosen, empty list, both keys off.
    t.w.laden(2);
    EXPECT_EQ(t.w.ofen_index(), -1);
    EXPECT_TRUE(t.w.programme().empty());
    t.w.nummer_verlassen("5");
    EXPECT_FALSE(t.w.oeffnen_frei());  // no file listed since start-up

    // Furnace 4's file does not exist: it is created and listed empty; any number can be opened.
    t.w.ofen_waehlen(2);
    EXPECT_EQ(t.z.ofen, 4);
    EXPECT_TRUE(fs::exists(t.o.pfad / "CX_DEN04.PRG"));
    EXPECT_TRUE(t.w.programme().empty());
    t.w.nummer_verlassen("12");
    EXPECT_TRUE(t.w.oeffnen_frei());
    const Programm_Referenz gewaehlt = t.w.referenz();

    // A later opening preselects the furnace it is opened for (the editor's furnace, which a paste-mode
    // edit may have changed since), not the one this window listed last; 0 chooses the first one offered.
    Prog_Wahl neu(*t.g, t.z, [] { return kJetzt; });
    neu.laden(1);
    EXPECT_EQ(neu.ofen_index(), 0);
    neu.laden(0);
    EXPECT_EQ(neu.ofen_index(), 0);
    neu.laden(4);
    EXPECT_EQ(neu.ofen_index(), 2);
    // The reference handed out earlier is a value: choosing another furnace does not touch it.
    neu.ofen_waehlen(0);
    EXPECT_EQ(gewaehlt, (Programm_Referenz{4, 12, t.o.pfad / "CX_DEN04.PRG", 16}));

    // A refused code: a message, no file, no path.
    t.g->Ofen_Typcode[4] = "A/B";
    neu.ofen_waehlen(3);  // furnace 5
    EXPECT_FALSE(neu.meldung_nehmen().empty());
    EXPECT_TRUE(t.z.datei.empty());
    neu.nummer_verlassen("3");
    EXPECT_FALSE(neu.oeffnen_frei());

    if (geteuid() != 0) {
        // A read-only folder: the file cannot be created; a message and an empty list.
        chmod(t.o.pfad.c_str(), 0555);
        neu.ofen_waehlen(4);  // furnace 6
        EXPECT_NE(neu.meldung_nehmen().find("CX_DEN06.PRG"), std::string::npos);
        EXPECT_TRUE(neu.programme().empty());
        chmod(t.o.pfad.c_str(), 0755);
    }
    // 30-character names on a large-area furnace.
    t.g->Ofen_Namenlaenge[0] = 30;
    neu.ofen_waehlen(0);
    ASSERT_EQ(neu.zeilen().size(), 3u);
    EXPECT_EQ(neu.zeilen()[0].size(), 3u + 2 + 30 + 2 + 14);
}

}  // namespace
}  // namespace fx
