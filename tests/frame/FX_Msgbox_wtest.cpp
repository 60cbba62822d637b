/*
 * Tests the question window and the Qt dialog layer built on it. Each test fills the model's
 * message box fields through `Frage`. It then either reads the built window's captions and layout,
 * or lets a zero-delay timer click a button or close the window once the blocking `fragen()` call
 * is running. The two `DialogeQt` tests check that `frage()` writes its arguments into the same
 * model fields before asking. They also check that inside a `platform::EreignisPfad` scope a
 * message opens without blocking and a question gets no window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "frame/FX_Msgbox.h"
#include "frame/dialoge_qt.h"
#include "frame/texte.h"
#include "platform/ereignispfad.h"

namespace fx {
namespace {

// Owns a fresh model with the built-in texts, so each case starts from the same state. The title
// byte 0xE4 must appear as `ä` in the window title, which shows that the box converts the model's
// single-byte text to Unicode.
struct Frage {
    std::unique_ptr<Globale_Daten> g = std::make_unique<Globale_Daten>();
    Frage(int modus) {
        Texte_Init(*g);
        g->MsgBox_Titel = "Programm ge\xE4ndert!";
        g->MsgBox_Zeilen = {"Ofen 1, Programm Nr. 4", "ge\xE4ndert !", "", "Programm speichern? "};
        g->MsgBox_Modus = static_cast<std::int16_t>(modus);
    }
};

TEST(FX_Msgbox, EachButtonGivesItsAnswerAndClosingGivesCancel) {
    struct Fall {
        int modus;
        // Setting the flag after the action, as the `EXPECT` lines below do, would not work: it
        // must be set up front, so that the action queued into the event loop runs after the
        // window has been shown.
        int knopf;  // -1 = close the window
        Antwort antwort;
    };
    // Mode 2 has only two buttons, so case {2, 2} is not listed. Closing gives `Abbruch` in both
    // modes.
    const Fall faelle[] = {
        {3, 0, Antwort::Ja},   {3, 1, Antwort::Nein},     {3, 2, Antwort::Abbruch},  {2, 0, Antwort::Ja},
        {2, 1, Antwort::Nein}, {2, -1, Antwort::Abbruch}, {3, -1, Antwort::Abbruch},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.modus) + "/" + std::to_string(f.knopf));
        Frage q(f.modus);
        FX_Msgbox box(*q.g);
        // A delay of 0 fires only once `fragen()` runs its own event loop. Clicking before that
        // call would act on a window that is not yet waiting.
        QTimer::singleShot(0, &box, [&] {
            if (f.knopf < 0) {
                box.close();
            } else {
                box.msgButton(f.knopf)->click();
            }
        });
        EXPECT_EQ(box.fragen(), f.antwort);
        // The answer is also stored in the model as its integer value.
        EXPECT_EQ(q.g->MsgBox_Ergebnis, static_cast<int>(f.antwort));
    }
}

TEST(FX_Msgbox, ShowsCaptionLinesAndTheCancelButtonOnlyInThreeButtonMode) {
    Frage q(2);
    FX_Msgbox zwei(*q.g);
    EXPECT_EQ(zwei.windowTitle(), QString::fromUtf8("Programm ge\u00e4ndert!"));
    EXPECT_EQ(zwei.label(0)->text(), "Ofen 1, Programm Nr. 4");
    EXPECT_EQ(zwei.label(3)->text(), "Programm speichern? ");
    EXPECT_EQ(zwei.msgButton(0)->text(), "Ja");
    EXPECT_EQ(zwei.msgButton(1)->text(), "Nein");
    // Mode 2 hides the cancel button rather than removing it, so `msgButton(2)` still returns a
    // widget.
    EXPECT_TRUE(zwei.msgButton(2)->isHidden());
    // The answer starts as cancel when the window loads.
    EXPECT_EQ(q.g->MsgBox_Ergebnis, 2);

    Frage d(3);
    // Language 1 takes the captions from the second row of the text table rather than the German
    // literals checked above.
    d.g->Sprache = 1;
    FX_Msgbox drei(*d.g);
    EXPECT_FALSE(drei.msgButton(2)->isHidden());
    EXPECT_EQ(drei.msgButton(0)->text().toStdString(), d.g->Texte[1][66]);
    EXPECT_EQ(drei.msgButton(1)->text().toStdString(), d.g->Texte[1][67]);
    EXPECT_EQ(drei.msgButton(2)->text().toStdString(), d.g->Texte[1][62]);
}

// The replace question of the log import names a batch file under a home folder: the line is shown whole,
// inside the window, in every language; a line too long for any screen is shortened visibly.
TEST(FX_Msgbox, ALongLineWidensTheWindowInsteadOfBeingCut) {
    const std::string pfad = "/home/bediener/Furnalytix/LogBuch/2026/US140512345600007030314.CXD";
    for (int sprache : {0, 1}) {
        SCOPED_TRACE(sprache);
        Frage q(3);
        q.g->Sprache = static_cast<std::uint8_t>(sprache);
        q.g->MsgBox_Zeilen = {pfad, "vorhanden!", "", "Datei ersetzen? "};
        FX_Msgbox box(*q.g);
        QLabel* l = box.label(0);
        EXPECT_EQ(l->text().toStdString(), pfad);
        // The label must be at least as wide as the rendered text, so the path is not clipped. The
        // next checks keep the label and all three buttons inside the widened window.
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text()));
        EXPECT_LE(l->geometry().right(), box.width());
        for (int k = 0; k < 3; ++k) EXPECT_LE(box.msgButton(k)->geometry().right(), box.width()) << k;
    }
    Frage q(2);
    // A 2000-character line is elided with U+2026. The full text survives in the tooltip, whose
    // length is checked below.
    q.g->MsgBox_Zeilen = {std::string(2000, 'x'), "", "", ""};
    FX_Msgbox box(*q.g);
    EXPECT_TRUE(box.label(0)->text().contains(QChar(0x2026)));
    EXPECT_EQ(box.label(0)->toolTip().size(), 2000);
    EXPECT_LE(box.label(0)->geometry().right(), box.width());
}

TEST(DialogeQt, QuestionsGoThroughTheQuestionWindow) {
    Frage q(2);
    DialogeQt dialoge(*q.g);
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Only the visible `FX_Msgbox` is clicked, so windows left over from other tests are
            // ignored.
            if (auto* box = qobject_cast<FX_Msgbox*>(w); box && box->isVisible()) box->msgButton(1)->click();
        }
    });
    EXPECT_EQ(dialoge.frage("Titel", {"eine Zeile"}, 3), Antwort::Nein);
    EXPECT_EQ(q.g->MsgBox_Modus, 3);
    EXPECT_EQ(q.g->MsgBox_Zeilen[0], "eine Zeile");
    // One given line still leaves an empty second entry, so `DialogeQt` pads the remaining lines
    // with empty strings.
    EXPECT_EQ(q.g->MsgBox_Zeilen[1], "");
}

TEST(DialogeQt, FromATimerPathAMessageDoesNotBlockAndNoQuestionIsAsked) {
    Frage q(2);
    DialogeQt dialoge(*q.g);
    {
        // While this object lives, `meldung` opens a non-modal `QMessageBox` and returns, and
        // `frage` answers `Abbruch` without showing a window.
        platform::EreignisPfad pfad;
        dialoge.meldung("Folder Not found!");  // returns at once
        EXPECT_EQ(dialoge.frage("Titel", {"?"}, 3), Antwort::Abbruch);
    }
    QMessageBox* offen = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // The box outlives the scope, so it is searched for among the visible top-level widgets
        // afterwards.
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) offen = b;
    }
    ASSERT_NE(offen, nullptr);
    EXPECT_EQ(offen->text(), "Folder Not found!");
    EXPECT_FALSE(offen->isModal());
    offen->close();
}

}  // namespace
}  // namespace fx
