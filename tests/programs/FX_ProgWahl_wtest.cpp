// The program selection window inside the main window, as the menu entry "Programme" opens it: the
// furnace box and the list from a real program file, the number box with Enter, deletion after the
// question, Oeffnen handing the chosen program on, and pictures of the window in German and English
// (kept in the build folder's artifacts/ for a look).
#include "programs/FX_ProgWahl.h"
#include "programs/prog_puffer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <filesystem>
#include <memory>

#include "../frame/fake_dialoge.h"
#include "formats/program_file.h"
#include "frame/FX_MDI.h"
#include "frame/rahmen.h"
#include "frame/texte.h"
#include "link/sps_daten.h"
#include "programs/programm.h"
#include "support/eventually.h"

namespace fx {
namespace {

namespace fs = std::filesystem;

const DateTime kGesichert{2024, 3, 5, 14, 30, 59};

// Keys go to the widget that has the focus, as a keyboard would send them.
void taste(int key, const QString& text = {}) {
    QWidget* ziel = QApplication::focusWidget();
    ASSERT_NE(ziel, nullptr);
    QKeyEvent druck(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(ziel, &druck);
    QKeyEvent los(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(ziel, &los);
}

void klick(QListWidget* l, int zeile) {
    const QPoint punkt = l->visualItemRect(l->item(zeile)).center();
    QMouseEvent druck(QEvent::MouseButtonPress, punkt, l->viewport()->mapToGlobal(punkt), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(l->viewport(), &druck);
    QMouseEvent los(QEvent::MouseButtonRelease, punkt, l->viewport()->mapToGlobal(punkt), Qt::LeftButton,
                    Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(l->viewport(), &los);
}

struct Welt {
    fs::path ordner;
    std::unique_ptr<Globale_Daten> g = std::make_unique<Globale_Daten>();
    Hauptmenue menue;
    Rahmen rahmen{*g, menue};
    test::FakeDialoge dialoge;
    std::unique_ptr<SPS_Abbild> bild = std::make_unique<SPS_Abbild>();
    Prog_Puffer puffer;  // the clip buffer main() creates before the windows
    std::unique_ptr<FX_MDI> w;

    explicit Welt(int sprache = 0) {
        ordner = fs::temp_directory_path() / ("fx_progwahl_" + std::to_string(::getpid()));
        fs::remove_all(ordner);
        fs::create_directories(ordner);
        Texte_Init(*g);
        g->Sprache = static_cast<std::uint8_t>(sprache);
        g->Prog_Pfad = ordner.string();
        g->Prog_Anzahl = 100;
        for (int f = 0; f < kOefen; ++f) {
            const auto fi = static_cast<std::size_t>(f);
            g->Ofen_Typcode[fi] = "DEN0" + std::to_string(f + 1);
            g->Ofen_Typnummer[fi] = static_cast<std::uint8_t>(f + 1);
            g->Ofen_Name[fi] = "Ofen " + std::to_string(f + 1);
            // The widest names a furnace box must show whole.
            g->Ofen_Name2[fi] = f == 0 ? "Kammerofen 1200" : f == 2 ? "WWWWWWWWWWWWWWWW" : "Haubenofen " + std::to_string(f + 1);
            g->Ofen_Namenlaenge[fi] = f == 0 ? 30 : 16;
            g->Ofen_mit_Programm[fi] = f != 1;
        }
        std::string fehler;
        const fs::path datei = ordner / "CX_DEN01.PRG";
        Programmdatei_Anlegen(datei, 100, kGesichert, fehler);
        for (int p : {3, 7, 42}) {
            Programm q = leeres_programm(30, kGesichert);
            q.Name = p == 42 ? "Hochtemperatur Sintern Stufe 3" : "Entbindern " + std::to_string(p);
            Programm_Sichern({1, p, datei, 30}, q, 1720, kGesichert);
        }
        w = std::make_unique<FX_MDI>(*g, rahmen, dialoge);
        FX_Programme_Anmelden(*w, {.bild = bild.get(), .puffer = &puffer});
        w->resize(1024, 720);
        w->show();
    }
    ~Welt() {
        w.reset();
        fs::remove_all(ordner);
    }
    FX_ProgWahl* wahl() const { return qobject_cast<FX_ProgWahl*>(w->fenster(Fenster::ProgWahl)); }
};

TEST(FX_ProgWahl, OpensFromTheMenuWithTheFirstFurnaceAndItsPrograms) {
    Welt t;
    t.rahmen.zeige_aus_menue(Menue::mnuOeffnen);
    FX_ProgWahl* p = t.wahl();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle().toStdString(), (t.ordner / "CX_DEN01.PRG").string());
    ASSERT_EQ(p->combo1()->count(), 7);
    EXPECT_EQ(p->combo1()->currentText(), QStringLiteral("1:Kammerofen 1200 "));
    ASSERT_EQ(p->progList1()->count(), 3);
    EXPECT_EQ(p->progList1()->item(2)->text(),
              QStringLiteral("042  Hochtemperatur Sintern Stufe 3  05.03.24 14:30"));
    EXPECT_FALSE(p->oeffnen_button()->isEnabled());
    EXPECT_FALSE(p->loeschen_button()->isEnabled());
    for (Menue m : {Menue::mnuform4, Menue::mnuform6, Menue::mnuform7}) EXPECT_FALSE(t.menue.enabled(m));
    // Inside the screen, at its design size (8175 x 4050 twips).
    EXPECT_EQ(p->width(), 545);
    EXPECT_EQ(p->height(), 270);

    // Typing 7 and Enter: 007, Oeffnen enabled and focused; Enter there opens the program.
    p->activateWindow();
    p->text1()->setFocus();
    // The focus arrives with the window's activation, which comes through the platform.
    ASSERT_EVENTUALLY(p->text1()->hasFocus());
    taste(Qt::Key_7, QStringLiteral("7"));
    taste(Qt::Key_Return);
    EXPECT_EQ(p->text1()->text(), QStringLiteral("007"));
    EXPECT_TRUE(p->oeffnen_button()->isEnabled());
    // Leaving the number box hands the focus to Oeffnen from the event loop.
    ASSERT_EVENTUALLY(p->oeffnen_button()->hasFocus());
    taste(Qt::Key_Return);
    EXPECT_EQ(t.wahl(), nullptr);
    EXPECT_TRUE(t.menue.offen(Fenster::Schritte));
    EXPECT_EQ(t.g->Prog_Ofen, 1);
    EXPECT_EQ(t.g->Prog_Namenlaenge, 30);
    EXPECT_TRUE(t.g->Langname);
    EXPECT_EQ(t.g->Einfuege_Modus, 0);
}

TEST(FX_ProgWahl, DeletesAfterTheQuestionAndKeepsItsChoiceForTheNextOpening) {
    Welt t;
    t.rahmen.zeige_aus_menue(Menue::mnuOeffnen);
    FX_ProgWahl* p = t.wahl();
    ASSERT_NE(p, nullptr);
    QListWidget* l = p->progList1();
    klick(l, 1);
    EXPECT_EQ(p->text1()->text(), QStringLiteral("007"));
    ASSERT_TRUE(p->loeschen_button()->isEnabled());

    t.dialoge.antwort = Antwort::Nein;
    p->loeschen_button()->click();
    EXPECT_EQ(l->count(), 3);
    t.dialoge.antwort = Antwort::Ja;
    p->loeschen_button()->click();
    ASSERT_EQ(t.dialoge.fragen.size(), 2u);
    EXPECT_EQ(t.dialoge.fragen[1].titel, "Programm L\xF6schen!");
    EXPECT_EQ(t.dialoge.fragen[1].zeilen[0], "Ofen 1          , Programm 7");
    EXPECT_EQ(l->count(), 2);
    EXPECT_TRUE(p->text1()->text().isEmpty());
    EXPECT_FALSE(p->oeffnen_button()->isEnabled());
    EXPECT_FALSE(p->loeschen_button()->isEnabled());
    EXPECT_FALSE(prog_datei_lesen(t.ordner / "CX_DEN01.PRG", 7, 30).programm.has_value());

    // Another furnace: its file is created and listed empty; the window then closes with Abbruch.
    p->combo1()->setCurrentIndex(2);
    emit p->combo1()->activated(2);
    EXPECT_TRUE(fs::exists(t.ordner / "CX_DEN04.PRG"));
    EXPECT_EQ(l->count(), 0);
    p->cancel_button()->click();
    EXPECT_EQ(t.wahl(), nullptr);
    EXPECT_FALSE(t.menue.offen(Fenster::Schritte));

    t.rahmen.zeige_aus_menue(Menue::mnuOeffnen);
    ASSERT_NE(t.wahl(), nullptr);
    EXPECT_EQ(t.wahl()->combo1()->currentIndex(), 2);
    EXPECT_TRUE(t.dialoge.meldungen.empty());
}

TEST(FX_ProgWahl, PicturesInGermanAndEnglish) {
    for (int sprache : {0, 1}) {
        Welt t(sprache);
        t.rahmen.zeige_aus_menue(Menue::mnuOeffnen);
        FX_ProgWahl* p = t.wahl();
        ASSERT_NE(p, nullptr);
        QListWidget* l = p->progList1();
        klick(l, 2);
        const QImage bild = p->grab().toImage();
        EXPECT_EQ(bild.size(), p->size() * bild.devicePixelRatio());
        QDir().mkpath(QStringLiteral("artifacts"));
        bild.save(QStringLiteral("artifacts/FX_ProgWahl_%1.png").arg(sprache == 0 ? "de" : "en"));
        const QString oeffnen = p->oeffnen_button()->text();
        EXPECT_EQ(oeffnen, sprache == 0 ? QString::fromUtf8("Öffnen") : QStringLiteral("open"));
        // The chosen furnace fits its box.
        QComboBox* c = p->combo1();
        c->setCurrentIndex(1);
        QStyleOptionComboBox o;
        o.initFrom(c);
        const QRect feld = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        EXPECT_LE(c->fontMetrics().horizontalAdvance(c->currentText().trimmed()), feld.width());
        p->grab().save(QStringLiteral("artifacts/FX_ProgWahl_%1_breit.png").arg(sprache == 0 ? "de" : "en"));
        c->setCurrentIndex(0);
        // The captions fit their buttons.
        for (QPushButton* b : {p->oeffnen_button(), p->loeschen_button(), p->cancel_button()}) {
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 6, b->width()) << b->text().toStdString();
        }
    }
}

}  // namespace
}  // namespace fx
