// The step editor inside the main window, opened as the selection window opens it, and in paste mode
// with a test clip buffer: fields and captions, F7 committing the field being edited before it acts, the
// close question, and a picture of the window with a real program (artifacts/FX_Schritte_*.png).
#include "programs/FX_Schritte.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>

#include "../frame/fake_dialoge.h"
#include "formats/program_file.h"
#include "frame/FX_MDI.h"
#include "frame/rahmen.h"
#include "frame/tastenleiste_qt.h"
#include "frame/texte.h"
#include "link/sps_daten.h"
#include "platform/fokus_park_qt.h"
#include "programs/FX_ProgWahl.h"
#include "programs/prog_puffer.h"
#include "support/eventually.h"

namespace fx {
namespace {

namespace fs = std::filesystem;

const DateTime kGesichert{2024, 3, 5, 14, 30, 59};

Programm_Schritt S(int befehl, int soll, int wert, int maxout, int zuluft, int ausgang) {
    Programm_Schritt s;
    s.Befehl = static_cast<std::uint8_t>(befehl);
    s.Sollwert = static_cast<std::int16_t>(soll);
    s.Gradient = s.Zeit = static_cast<std::int16_t>(wert);
    s.MaxOut = static_cast<std::int16_t>(maxout);
    s.Zuluft = static_cast<std::int16_t>(zuluft);
    s.Ausgang = static_cast<std::uint8_t>(ausgang);
    return s;
}

Programm beispiel() {
    Programm p = leeres_programm(16, kGesichert);
    p.Name = "Sintern 1200    ";
    p.Schritte[0] = S(Rampe, 600, 1500, 100, 120, 0x01);
    p.Schritte[1] = S(Haltezeit, 0, 20, 100, 120, 0x01);
    p.Schritte[2] = S(Rampe, 1200, 800, 100, 60, 0x09);
    p.Schritte[3] = S(Haltezeit, 0, 15, 100, 0, 0x08);
    p.Schritte[4] = S(Rampe, 200, 2500, 100, 0, 0);
    for (auto& s : p.Schritte) s.Befehl_Alt = s.Befehl;
    return p;
}

struct Welt {
    fs::path ordner;
    fs::path datei;
    std::unique_ptr<Globale_Daten> g = std::make_unique<Globale_Daten>();
    std::unique_ptr<SPS_Abbild> bild = std::make_unique<SPS_Abbild>();
    Hauptmenue menue;
    Rahmen rahmen{*g, menue};
    test::FakeDialoge dialoge;
    std::unique_ptr<FX_MDI> w;
    Prog_Puffer puffer;  // the clip buffer main() creates before the windows

    explicit Welt(int sprache = 0) {
        ordner = fs::temp_directory_path() / ("fx_schritte_" + std::to_string(::getpid()));
        fs::remove_all(ordner);
        fs::create_directories(ordner);
        Texte_Init(*g);
        const char* befehle[] = {"Ende", "Rampe", "Haltezeit", "Manuell", "Sprung", "Zyklus"};
        for (std::size_t i = 0; i < 6; ++i) g->Befehl_Text[i] = befehle[i];
        g->Sprache = static_cast<std::uint8_t>(sprache);
        g->Prog_Pfad = ordner.string();
        g->Pfad[0] = ordner.string();
        g->Prog_Anzahl = 100;
        g->Regional.dezimal = '.';
        for (int f = 0; f < kOefen; ++f) {
            const auto fi = static_cast<std::size_t>(f);
            g->Ofen_Typcode[fi] = "SNT0" + std::to_string(f + 1);
            g->Ofen_Typnummer[fi] = static_cast<std::uint8_t>(f + 1);
            g->Ofen_Name[fi] = "Ofen " + std::to_string(f + 1);
            g->Ofen_Name2[fi] = "Kammerofen " + std::to_string(f + 1);
            g->Ofen_Namenlaenge[fi] = 16;
            g->Ofen_mit_Programm[fi] = true;
            g->Max_Temp[fi] = 12000;
            g->Ofen_Optionen[fi] = std::string("\x00\x0F", 2);
            g->Ofen_Serie[fi] = "2403-117-500";
        }
        const char* spuren[] = {"Tuer    ", "Kuehlung", "        ", "Argon   "};
        for (std::size_t t = 0; t < 4; ++t) g->Spur_Name[1][t] = spuren[t];
        g->Spur_Zusatz[1][0] = "Zuluft m3/h     ";
        g->Spur_Zusatz[1][1] = "Analog 2        ";
        datei = ordner / "CX_SNT01.PRG";
        std::string fehler;
        Programmdatei_Anlegen(datei, 100, kGesichert, fehler);
        Programm_Sichern({1, 5, datei, 16}, beispiel(), 1720, kGesichert);
        // The program's own dialog font (main() sets it).
        QFont schrift = QApplication::font();
        schrift.setPointSizeF(8.0);
        QApplication::setFont(schrift);
        w = std::make_unique<FX_MDI>(*g, rahmen, dialoge);
        FX_Programme_Anmelden(*w, {.bild = bild.get(), .puffer = &puffer});
        w->resize(1280, 900);
        w->show();
        w->activateWindow();
    }
    ~Welt() {
        w.reset();
        fs::remove_all(ordner);
    }
    FX_Schritte* editor() const { return qobject_cast<FX_Schritte*>(w->fenster(Fenster::Schritte)); }
    // The open editor as the operator finds it: the main window active (the activation comes through the
    // platform) and the focus in the editor's hidden box, where the editor puts it from the event loop once
    // it stands; a field focused before that would lose the focus to the box again.
    FX_Schritte* bereit() {
        w->activateWindow();
        const ::testing::AssertionResult ok = fxtest::eventually(
            [&] {
                FX_Schritte* e = editor();
                return e && w->isActiveWindow() &&
                       QApplication::focusWidget() == e->findChild<platform::FokusPark*>();
            },
            "the main window is active with the focus in the step editor's hidden box");
        EXPECT_TRUE(ok);
        return ok ? editor() : nullptr;
    }
    // Opens program 5 of furnace 1 as the selection window does.
    FX_Schritte* oeffnen() {
        rahmen.zeige_aus_menue(Menue::mnuOeffnen);
        auto* p = qobject_cast<FX_ProgWahl*>(w->fenster(Fenster::ProgWahl));
        if (!p) return nullptr;
        QListWidget* l = p->progList1();
        if (l->count() != 1) return nullptr;
        l->setCurrentRow(0);
        emit l->itemClicked(l->item(0));
        p->OKButton_Click(0);
        return bereit();
    }
    std::string taste(FX_Schritte* e, int k) const { return e->tastenleiste()->taste(k)->text().toStdString(); }
};

TEST(FX_Schritte, OpensTheChosenProgramAndF7CommitsTheFieldBeforeItActs) {
    Welt t;
    t.g->Ofen_Online[0] = true;
    FX_Schritte* e = t.oeffnen();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name_feld()->text(), QStringLiteral("Sintern 1200"));
    EXPECT_EQ(e->feld('S', 0)->text(), QStringLiteral("600"));
    EXPECT_EQ(e->feld('G', 0)->text(), QStringLiteral("150.0"));
    EXPECT_EQ(e->feld('S', 1)->text(), QStringLiteral("600"));  // the hold step shows the set point before it
    EXPECT_EQ(e->feld('G', 1)->text(), QStringLiteral("2.0"));
    EXPECT_EQ(e->befehl(0)->currentText().trimmed(), QStringLiteral("Rampe"));
    EXPECT_EQ(e->ausgang(1, 2)->text(), QStringLiteral("-1-"));
    EXPECT_EQ(e->ausgang(4, 2)->text(), QStringLiteral("-Ar-"));
    EXPECT_FALSE(e->befehl(6)->isVisible());
    EXPECT_EQ(t.taste(e, 6), "Laden 1:Kammerofen 1");
    EXPECT_EQ(t.taste(e, 0), "Laden Speicher 1");
    EXPECT_EQ(t.taste(e, 7), "Ende");
    EXPECT_EQ(e->zeitmarke(1)->text(), QStringLiteral("3:52h"));  // 580 K at 150 K/h = 232 min

    // A set point typed and F7 pressed at once: the field is committed (held to 1200), the program is then
    // modified, so F7 saves instead of loading.
    e->feld('S', 2)->setFocus();
    ASSERT_EVENTUALLY(e->feld('S', 2)->hasFocus());
    e->feld('S', 2)->setText(QStringLiteral("1500"));
    e->Taste_Funktion(6);
    EXPECT_EQ(t.g->Anforderung[0], 0);
    const Prog_Lesen l = prog_datei_lesen(t.datei, 5, 16);
    ASSERT_TRUE(l.programm);
    EXPECT_EQ(l.programm->schritte[2].sollwert, 1200);
    EXPECT_FALSE(e->geaendert());
    EXPECT_EQ(t.taste(e, 6), "Laden 1:Kammerofen 1");

    // Scrolling to the end shows steps 13..20.
    e->scroll()->setValue(12);
    EXPECT_EQ(e->findChildren<QLabel*>().isEmpty(), false);
    EXPECT_EQ(e->befehl(0)->isVisible(), false);
}

// The temperature axis writes its fractions with the system's decimal separator; the fields keep ".".
TEST(FX_Schritte, AxisLabelsTakeTheSystemDecimalSeparator) {
    Welt t;
    t.g->Regional.dezimal = ',';
    t.g->Max_Temp[0] = 12500;
    FX_Schritte* e = t.oeffnen();
    ASSERT_NE(e, nullptr);
    e->feld('S', 2)->setFocus();
    ASSERT_EVENTUALLY(e->feld('S', 2)->hasFocus());
    e->feld('S', 2)->setText(QStringLiteral("1240"));
    e->feld('S', 0)->setFocus();  // leaving the field commits it and redraws the axis
    ASSERT_EVENTUALLY(e->feld('S', 0)->hasFocus());
    QStringList texte;
    for (const QLabel* l : e->findChildren<QLabel*>()) texte << l->text();
    EXPECT_TRUE(texte.contains(QStringLiteral("312,5"))) << texte.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("937,5")));
    EXPECT_FALSE(texte.contains(QStringLiteral("312.5")));
    EXPECT_EQ(e->feld('G', 0)->text(), QStringLiteral("150.0"));
}

TEST(FX_Schritte, KeysAreNamedByKeyAndTheCaptionTheyShowNow) {
    Welt t;
    t.g->Ofen_Online[0] = true;
    FX_Schritte* e = t.oeffnen();
    ASSERT_NE(e, nullptr);
    const auto name = [&](int k) {
        return QAccessible::queryAccessibleInterface(e->tastenleiste()->taste(k))->text(QAccessible::Name);
    };
    EXPECT_EQ(name(6), QStringLiteral("F7 Laden 1:Kammerofen 1"));
    EXPECT_EQ(name(0), QStringLiteral("F1 Laden Speicher 1"));
    EXPECT_EQ(name(7), QStringLiteral("F8 Ende"));
    // A changed name turns the load key into the save key; its name goes with it.
    e->name_feld()->setFocus();
    ASSERT_EVENTUALLY(e->name_feld()->hasFocus());
    e->name_feld()->setText(QStringLiteral("Neuer Name"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(e->name_feld(), &enter);
    ASSERT_EQ(t.taste(e, 6), "speichern");
    EXPECT_EQ(name(6), QStringLiteral("F7 speichern"));
    t.dialoge.antwort = Antwort::Nein;
}

TEST(FX_Schritte, NameOnlyChangeAsksBeforeClosingAndAbbruchKeepsTheWindow) {
    Welt t;
    FX_Schritte* e = t.oeffnen();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(t.taste(e, 6), "");  // offline: no load key
    e->name_feld()->setFocus();
    ASSERT_EVENTUALLY(e->name_feld()->hasFocus());
    e->name_feld()->setText(QStringLiteral("Neuer Name"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(e->name_feld(), &enter);  // Enter leaves the name field, which takes it
    EXPECT_TRUE(e->geaendert());
    EXPECT_EQ(t.taste(e, 6), "speichern");

    t.dialoge.antwort = Antwort::Abbruch;
    EXPECT_FALSE(t.w->schliessen(Fenster::Schritte));
    ASSERT_NE(t.editor(), nullptr);
    ASSERT_EQ(t.dialoge.fragen.size(), 1u);
    EXPECT_EQ(t.dialoge.fragen[0].zeilen[0], "Ofen 1          , Programm Nr. 5");
    t.dialoge.antwort = Antwort::Ja;
    EXPECT_TRUE(t.w->schliessen(Fenster::Schritte));
    EXPECT_EQ(t.editor(), nullptr);
    EXPECT_EQ(prog_datei_lesen(t.datei, 5, 16).programm->name, "Neuer Name      ");
}

TEST(FX_Schritte, PasteModeLoadsEvenWhileAProgramRunsAndNeverSaves) {
    Welt t;
    Programm p = beispiel();
    p.Name = "Vom Regler";
    ProgCopy_aus_PC(t.puffer, p);
    t.g->Ofen_Online[0] = true;
    (*t.bild)(0, 37) = 1;  // a program runs
    t.g->Einfuege_Modus = 1;
    t.g->Prog_Ofen = 1;
    t.g->Prog_Namenlaenge = 16;
    t.w->zeigen(Fenster::Schritte);
    FX_Schritte* e = t.bereit();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->feld('S', 2)->text(), QStringLiteral("1200"));
    EXPECT_EQ(t.taste(e, 6), "Laden 1:Kammerofen 1");
    EXPECT_EQ(t.taste(e, 0), "");
    e->feld('S', 0)->setFocus();
    ASSERT_EVENTUALLY(e->feld('S', 0)->hasFocus());
    e->feld('S', 0)->setText(QStringLiteral("700"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(e->feld('S', 0), &enter);
    EXPECT_EQ(e->programm().Schritte[0].Sollwert, 700);
    EXPECT_EQ(t.taste(e, 6), "Laden 1:Kammerofen 1");
    EXPECT_TRUE(t.w->schliessen(Fenster::Schritte));  // nothing to save in paste mode
    EXPECT_TRUE(t.dialoge.fragen.empty());
}

TEST(FX_Schritte, PasteMarksChangedFailedSaveKeepsTheWindowAndKeysWaitForTheTransfer) {
    Welt t;
    t.g->Ofen_Online[0] = true;
    FX_Schritte* e = t.oeffnen();
    ASSERT_NE(e, nullptr);

    // While the transfer progress window is open no key loads or saves.
    t.g->Uebertrag_Ofen = 0;
    t.g->Uebertrag_Worte = 100;
    t.g->Anforderung[0] = 0;
    t.w->zeigen(Fenster::COUNTER);
    ASSERT_TRUE(t.menue.offen(Fenster::COUNTER));
    e->Taste_Funktion(6);
    e->Taste_Funktion(0);
    EXPECT_EQ(t.g->Anforderung[0], 0);
    t.w->schliessen(Fenster::COUNTER);

    // A program pasted into the open one is a change.
    Programm d = leeres_programm(16, kGesichert);
    d.Name = "Eingefuegt";
    d.Schritte[0] = S(Sprung, 300, 0, 50, 0, 0);
    ProgCopy_aus_PC(t.puffer, d);
    e->Programm_Einfuegen();
    EXPECT_TRUE(e->geaendert());
    EXPECT_EQ(t.taste(e, 6), "speichern");
    EXPECT_EQ(e->programm().Schritte[0].Befehl, Sprung);
    EXPECT_EQ(e->feld('S', 0)->text(), QStringLiteral("300"));

    // The program file's folder is gone: Ja reports the failed save and the window stays with its edits.
    fs::remove_all(t.ordner);
    t.dialoge.antwort = Antwort::Ja;
    EXPECT_FALSE(t.w->schliessen(Fenster::Schritte));
    ASSERT_NE(t.editor(), nullptr);
    ASSERT_EQ(t.dialoge.meldungen.size(), 1u);
    EXPECT_NE(t.dialoge.meldungen[0].find("CX_SNT01.PRG"), std::string::npos);
    EXPECT_TRUE(e->geaendert());
    t.dialoge.antwort = Antwort::Nein;
    EXPECT_TRUE(t.w->schliessen(Fenster::Schritte));
}

TEST(FX_Schritte, PicturesWithARealProgram) {
    for (int sprache : {0, 1}) {
        Welt t(sprache);
        t.g->Ofen_Online[0] = true;
        FX_Schritte* e = t.oeffnen();
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->name_feld()->hasFocus());  // nothing is being edited when the window opens
        QDir().mkpath(QStringLiteral("artifacts"));
        const QImage bild = e->grab().toImage();
        bild.save(QStringLiteral("artifacts/FX_Schritte_%1.png").arg(sprache == 0 ? "de" : "en"));
        for (int c = 0; c < 5; ++c) {
            QLineEdit* f = e->feld('S', c);
            EXPECT_LE(f->fontMetrics().horizontalAdvance(f->text()) + 4, f->width()) << c;
        }
        for (int k = 0; k < 8; ++k) {
            QPushButton* b = e->tastenleiste()->taste(k);
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 6, b->width()) << k;
        }
    }
}

// The main window's entries reach the open editor: "Programm kopieren" copies what the editor shows (the
// name being typed included), "Programm einfuegen" pastes it into another opened program as a change that
// asks before it is closed, the transfer progress window locks F1..F7, and "Seite Drucken" prints it.
TEST(FX_Schritte, MenuCopyPasteKeyLockAndPrintThroughTheMainWindow) {
    Welt t;
    t.g->Ofen_Online[0] = true;
    FX_Schritte* e = t.oeffnen();
    ASSERT_NE(e, nullptr);
    t.w->zeigen(Fenster::Schritte);
    ASSERT_EVENTUALLY_EQ(t.g->Editor_Aktiv, 1);
    EXPECT_TRUE(t.menue.enabled(Menue::mnuform6));
    EXPECT_FALSE(t.menue.enabled(Menue::mnuform7)) << "nothing to paste yet";

    e->name_feld()->setFocus();
    ASSERT_EVENTUALLY(e->name_feld()->hasFocus());
    e->name_feld()->setText(QStringLiteral("Kopie"));
    t.rahmen.mnuform_Click(6);
    ASSERT_TRUE(t.puffer.Puffer_Gefuellt);
    EXPECT_EQ(t.puffer.Prog_Puffer_Name, "Kopie" + std::string(25, ' '));
    EXPECT_EQ(t.puffer.Satz[3].Sollwert, 1200);
    EXPECT_EQ(t.puffer.Satz[3].Ausgang, 0x09);
    EXPECT_EQ(t.puffer.Satz[2].Zeit, 20);
    EXPECT_TRUE(e->geaendert()) << "the name typed was taken";

    // Printing the active editor prints its window.
    QTemporaryDir ordner;
    const QString pdf = ordner.filePath(QStringLiteral("editor.pdf"));
    t.w->set_drucker_wahl([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    });
    ASSERT_EQ(t.g->Aktives_Fenster, 1);
    ASSERT_TRUE(t.menue.enabled(Menue::mnuPrintForm));
    t.w->mnuPrintForm_Click();
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    EXPECT_TRUE(t.dialoge.meldungen.empty());

    t.dialoge.antwort = Antwort::Nein;
    ASSERT_TRUE(t.w->schliessen(Fenster::Schritte));
    EXPECT_EQ(t.rahmen.dienste().programme, nullptr);

    // Program 5 again, unchanged in its file; the paste turns it into the copied one.
    e = t.oeffnen();
    ASSERT_NE(e, nullptr);
    t.w->zeigen(Fenster::Schritte);
    ASSERT_EVENTUALLY_EQ(t.g->Editor_Aktiv, 1);
    EXPECT_FALSE(e->geaendert());
    ASSERT_EQ(e->programm().Schritte[2].Sollwert, 1200);
    t.puffer.Satz[3].Sollwert = 1100;
    ASSERT_TRUE(t.menue.enabled(Menue::mnuform7));
    t.rahmen.mnuform_Click(7);
    EXPECT_EQ(e->programm().Schritte[2].Sollwert, 1100);
    EXPECT_EQ(e->programm().Name, "Kopie" + std::string(25, ' '));
    EXPECT_EQ(e->feld('S', 2)->text(), QStringLiteral("1100"));
    EXPECT_TRUE(e->geaendert());
    EXPECT_EQ(t.taste(e, 6), "speichern");

    // The transfer progress window locks F1..F7 (never F8) while it is open.
    t.g->Uebertrag_Ofen = 0;
    t.g->Uebertrag_Worte = 100;
    t.w->zeigen(Fenster::COUNTER);
    ASSERT_TRUE(t.menue.offen(Fenster::COUNTER));
    for (int k = 0; k < 7; ++k) EXPECT_FALSE(e->tastenleiste()->taste(k)->isEnabled()) << k;
    EXPECT_TRUE(e->tastenleiste()->taste(7)->isEnabled());
    t.w->schliessen(Fenster::COUNTER);
    for (int k = 0; k < 8; ++k) EXPECT_TRUE(e->tastenleiste()->taste(k)->isEnabled()) << k;

    // The pasted program is not closed unasked.
    t.dialoge.fragen.clear();
    t.dialoge.antwort = Antwort::Abbruch;
    EXPECT_FALSE(t.w->schliessen(Fenster::Schritte));
    ASSERT_EQ(t.dialoge.fragen.size(), 1u);

    // With another window active and no program view open the copy entry takes the selected furnace's
    // running program from the controller image.
    t.g->Editor_Aktiv = 0;
    t.g->Ofen_Nr = 1;
    (*t.bild)(0, 100) = Haltezeit;
    (*t.bild)(0, 120) = 800;
    (*t.bild)(0, 140) = 30;
    (*t.bild)(0, 180) = static_cast<std::int16_t>('H' | ('a' << 8));
    t.rahmen.mnuform_Click(6);
    EXPECT_EQ(t.puffer.Satz[1].Befehl, Haltezeit);
    EXPECT_EQ(t.puffer.Satz[1].Sollwert, 800);
    EXPECT_EQ(t.puffer.Satz[1].Zeit, 30);
    EXPECT_EQ(t.puffer.Satz[3], Puffer_Satz{});
    EXPECT_EQ(t.puffer.Prog_Puffer_Name, "Ha" + std::string(14, '\0') + std::string(14, ' '));
    EXPECT_EQ(e->programm().Schritte[2].Sollwert, 1100) << "the editor's program is not touched";

    t.dialoge.antwort = Antwort::Nein;
    EXPECT_TRUE(t.w->schliessen(Fenster::Schritte));
}

TEST(FX_Schritte, PicturesInPasteMode) {
    for (int sprache : {0, 1}) {
        Welt t(sprache);
        Programm p = beispiel();
        p.Name = "Vom Regler kopiert";
        p.Schritte[0].Analog = 250;
        ProgCopy_aus_PC(t.puffer, p);
        t.g->Ofen_Online[0] = true;
        t.g->Einfuege_Modus = 1;
        t.g->Prog_Ofen = 1;
        t.g->Prog_Namenlaenge = 16;
        t.w->zeigen(Fenster::Schritte);
        FX_Schritte* e = t.bereit();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->name_feld()->text(), QStringLiteral("Vom Regler kopie"));
        EXPECT_EQ(e->findChild<QLabel*>(QStringLiteral("Label7_1"))->text().toStdString(), t.g->Texte[sprache][4]);
        QDir().mkpath(QStringLiteral("artifacts"));
        e->grab().toImage().save(
            QStringLiteral("artifacts/FX_Schritte_einfuegen_%1.png").arg(sprache == 0 ? "de" : "en"));
        for (int k = 0; k < 8; ++k) {
            QPushButton* b = e->tastenleiste()->taste(k);
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 6, b->width()) << k;
        }
        EXPECT_TRUE(t.w->schliessen(Fenster::Schritte));
    }
}

}  // namespace
}  // namespace fx
