// The recorded data views as an operator who uses a screen reader meets them, in German and in English:
// every control they operate has a name in the chosen language, and a language change (the settings
// window's language keys run the frame's switch) sets every text of the UI text table at once, in the open
// windows, with their content loaded.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <fstream>
#include <functional>

#include "ansicht_fixture.h"
#include "formats/batch_file.h"
#include "frame/tastenleiste_qt.h"
#include "link/sps_daten.h"
#include "support/zugang_pruefung.h"
#include "views/FX_List16.h"
#include "views/FX_Logdaten.h"
#include "views/FX_SNTStrom.h"
#include "views/FX_TempDatei.h"
#include "views/FX_View16.h"
#include "views/view16.h"

namespace {

using namespace ansicht;

// The frame with the five views registered as the program registers them, and something for each to show.
struct Ansichten : Rahmenwelt {
    // Process image handed to the SNTStrom view when it is registered; the constructor fills
    // entries 280 to 297 of its row 2 so the view has values to show.
    fx::SPS_Abbild abbild;
    fs::path jahr;

    // jahr is built from ordner, which already holds the fresh folder here because the Rahmenwelt
    // base is constructed before any member of this struct.
    Ansichten() : Rahmenwelt("sprache"), jahr(ordner / "LogBuch" / "2024") {
        // Each view is registered on the main window before any case opens it; only SNTStrom gets
        // an option, the process image it reads.
        fx::FX_TempDatei_Anmelden(*mdi, {});
        fx::FX_View16_Anmelden(*mdi, {});
        fx::FX_List16_Anmelden(*mdi, {});
        fx::FX_Logdaten_Anmelden(*mdi, {});
        fx::FX_SNTStrom_Anmelden(*mdi, {.bild = &abbild});
        // A batch file in the year's folder of the log book; it is also furnace 3's recording file.
        fs::create_directories(jahr);
        // Pfad[3] is the CSV folder that modell() put under ordner; it is created here beside the
        // year's folder.
        fs::create_directories(g->Pfad[3]);
        // The name has the batch-file form: serial 2401-001-ABC, batch number 17 and the day
        // 05.03.24, which match furnace 3's serial set below and the records' times.
        const fs::path charge = jahr / "D2401001ABC000017050324.CXD";
        {
            // The inner block closes the stream, so the file is complete before any view reads it.
            std::ofstream f(charge, std::ios::binary);
            // 45 records with code 110, one second apart from 08:00:00 on 5 March 2024.
            for (int r = 0; r < 45; ++r) {
                fx::Chargen_Satz s;
                s.code = 110;
                s.zeit_setzen({2024, 3, 5, 8, 0, r});
                const auto b = s.bytes();
                f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
            }
        }
        // The drive, the source folder and the year's folder all point into the fresh folder, so
        // the views list the file written above.
        g->Laufwerk = ordner.string();
        g->Jahres_Pfad[0] = jahr.string();
        g->Quell_Laufwerk = ordner.string();
        g->Quell_Verzeichnis = jahr.string();
        g->Userlog_Datei = (ordner / "CX_USERLOG.DAT").string();
        g->Ofen_Serie[2] = "2401-001-ABC";
        g->Ofen_Name[2] = "Sinterofen 3";
        g->Ofen_Name2[2] = "Sinterofen 3";
        g->Ofen_mit_Programm[2] = true;
        g->Aufzeichnung_Datei[2] = charge.string();
        // Index 2 is furnace number 3: Ofen_Nr counts from 1, while Ofen_Index and the array rows
        // count from 0.
        g->Logdaten_Ofen = 2;
        g->Ofen_Nr = 3;
        g->Ofen_Index = 2;
        g->Element_Modus[2] = 1;
        g->Element_Anzahl[2] = 12;
        g->Strom_Max[2] = 150;
        // Eighteen values from 60 up to 145 in steps of 5, all below Strom_Max of 150.
        for (int i = 0; i < 18; ++i) abbild(2, 280 + i) = static_cast<std::int16_t>(60 + 5 * i);
        mdi->show();
    }

    // Sets the model's language, then runs the frame's switch, the same two steps the settings
    // window's language keys take.
    void sprache(int s) {
        g->Sprache = static_cast<std::uint8_t>(s);
        rahmen->Sprachumschalt();
    }
};

// A two-channel block of 361 points, 40 seconds apart from 08:00:00: point 1 gives 8*3600+40 =
// 28840 s, written 240305 08:00:40, and point 360 falls at 12:00:00.
fx::V16_Block block() {
    fx::V16_Block b;
    b.Titel = "Stromwerte Heizelemente";
    b.Kanaele = 2;
    b.Start = "05.03.2024 08:00:00";
    b.Intervall = 40;
    b.Zeiteinheit = 's';
    b.Teiler = 1;
    b.Einheit = " A   ";
    for (int p = 0; p <= 360; ++p) {
        b.Werte[0][p] = 100;
        b.Werte[1][p] = 60;
        const int s = 8 * 3600 + 40 * p;
        char t[32];
        std::snprintf(t, sizeof t, "240305 %02d:%02d:%02d", s / 3600 % 24, s / 60 % 60, s % 60);
        b.Zeit[p] = t;
    }
    return b;
}

// Caption of the bar button Taste_k; k counts from 0, so 7 is F8 and 3 is F4 below. An int
// argument picks this overload rather than the fixture's key sender.
QString taste(QWidget* w, int k) { return w->findChild<QPushButton*>(QStringLiteral("Taste_%1").arg(k))->text(); }
QString tasten_name(QWidget* w, int k) {
    return w->findChild<QPushButton*>(QStringLiteral("Taste_%1").arg(k))->accessibleName();
}
template <typename T>
QString name(QWidget* w, const char* objekt) {
    return w->findChild<T*>(QString::fromLatin1(objekt))->accessibleName();
}

// One checked text: a label for the failure message, how to read it from the window, and what it
// must be in German and in English.
struct Text {
    const char* was;
    std::function<QString(QWidget*)> lesen;
    QString deutsch, englisch;
};

// One window: its identifier, the steps that open it in a fresh frame, and the texts checked in
// it.
struct Fall {
    fx::Fenster fenster;
    std::function<void(Ansichten&)> oeffnen;
    std::vector<Text> texte;
};

TEST(Ansichten, EveryControlIsNamedAndEveryTextFollowsALanguageChangeAtOnce) {
    const std::vector<Fall> faelle = {
        {fx::Fenster::TempDatei,
         [](Ansichten& a) { a.mdi->zeigen(fx::Fenster::TempDatei); },
         {
             {"from-date", [](QWidget* w) { return name<QLineEdit>(w, "Datum_IN"); }, "Auswahl ab", "select from"},
             {"cancel", [](QWidget* w) { return w->findChild<QPushButton*>("AbbruchButton")->text(); }, "Abbruch",
              "cancel"},
             {"sort by date", [](QWidget* w) { return name<QPushButton>(w, "Sortierung_0"); }, "Sortierung: Datum",
              "sort order: date"},
             {"folders", [](QWidget* w) { return name<QListWidget>(w, "Dir1"); }, "Ordner", "folder"},
             {"batches", [](QWidget* w) { return name<QListWidget>(w, "List1"); }, "Chargendateien", "batch files"},
             {"furnace 3", [](QWidget* w) { return name<QWidget>(w, "OfenCheck_2"); }, "Ofen 3:Sinterofen 3",
              "furnace 3:Sinterofen 3"},
         }},
        {fx::Fenster::View16,
         [](Ansichten& a) { fx::View16_Zeigen(*a.mdi, a.rahmen->dienste(), block()); },
         {
             {"F8", [](QWidget* w) { return taste(w, 7); }, "zur\u00fcck", "back"},
             {"F8 name", [](QWidget* w) { return tasten_name(w, 7); }, "F8 zur\u00fcck", "F8 back"},
             {"F4 name", [](QWidget* w) { return tasten_name(w, 3); }, "F4 CSV-Export", "F4 CSV-Export"},
             {"plot", [](QWidget* w) { return name<QWidget>(w, "picture1"); }, "Kurven: Stromwerte Heizelemente",
              "curves: Stromwerte Heizelemente"},
         }},
        {fx::Fenster::List16,
         [](Ansichten& a) {
             // The value table is opened after a View16 block is shown, so it opens with a block
             // loaded.
             fx::View16_Zeigen(*a.mdi, a.rahmen->dienste(), block());
             a.mdi->zeigen(fx::Fenster::List16);
         },
         {
             {"table", [](QWidget* w) { return name<QListWidget>(w, "List1"); }, "Werteliste", "value table"},
         }},
        {fx::Fenster::Logdaten,
         [](Ansichten& a) { a.rahmen->mnuform_Click(3); },
         {
             {"caption", [](QWidget* w) { return w->windowTitle().section(u':', 0, 0); }, "Logdaten", "log data"},
             {"records", [](QWidget* w) { return name<QListWidget>(w, "LogList"); }, "Logs\u00e4tze", "log records"},
         }},
        {fx::Fenster::SNTStrom,
         [](Ansichten& a) { a.mdi->zeigen(fx::Fenster::SNTStrom); },
         {
             {"F8", [](QWidget* w) { return taste(w, 7); }, "zur\u00fcck", "back"},
             {"F8 name", [](QWidget* w) { return tasten_name(w, 7); }, "F8 zur\u00fcck", "F8 back"},
         }},
    };
    // Each case builds its own Ansichten, so every window starts in a fresh frame and folder,
    // which the destructor removes.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(fx::fenster_name(f.fenster));
        Ansichten a;
        f.oeffnen(a);
        warten();
        // A QPointer turns null if the window is destroyed, so the check after each switch shows
        // that the same window lived through the language change.
        QPointer<QWidget> w = a.mdi->fenster(f.fenster);
        ASSERT_FALSE(w.isNull());
        // German, English, and German again: each switch reaches the open window at once.
        for (int s : {0, 1, 0}) {
            SCOPED_TRACE(s);
            a.sprache(s);
            ASSERT_FALSE(w.isNull());
            for (const Text& t : f.texte) EXPECT_EQ(t.lesen(w), s == 0 ? t.deutsch : t.englisch) << t.was;
            // The accessibility check runs after every switch, and its report is printed when it
            // is not clean.
            const fx::test::Zugangs_Befund b = fx::test::zugang_pruefen(w);
            EXPECT_TRUE(b.sauber()) << b.bericht().toStdString();
        }
    }
}

}  // namespace
