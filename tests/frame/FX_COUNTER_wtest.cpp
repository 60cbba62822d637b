/*
 * Tests the transfer counter window FX_COUNTER inside FX_MDI. Uebertragung sets up a 110-word
 * transfer to furnace index 2 and opens the window. The window's 500 ms timer turns the words
 * still requested for that furnace into the progress value and closes the window once none remain.
 * Opening switches the program keys off through the fake programs service, and closing, by timer
 * or by hand, switches them on again; its log records both. The window also retakes the activation
 * when it loses it and renames itself on a language change.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QProgressBar>
#include <QTimer>
#include <memory>

#include "frame/FX_COUNTER.h"
#include "frame/FX_MDI.h"
#include "frame/fake_dialoge.h"
#include "frame/rahmen_fakes.h"
#include "frame/texte.h"
#include "frame/transfer_anzeige.h"
#include "support/ereignis_zaehler.h"
#include "support/eventually.h"
#include "support/zugang_pruefung.h"

namespace fx {
namespace {

struct Uebertragung {
    std::unique_ptr<Globale_Daten> g = std::make_unique<Globale_Daten>();
    Hauptmenue menue;
    Rahmen rahmen{*g, menue};
    test::FakeDialoge dialoge;
    test::FakeProgramme programme;
    FX_MDI w{*g, rahmen, dialoge};

    // Texte_Init runs before the window opens so the title finds its caption text; Anforderung[2]
    // equal to Uebertrag_Worte means nothing has been sent yet.
    Uebertragung() {
        Texte_Init(*g);
        rahmen.dienste().programme = &programme;
        g->Prog_Ofen = 3;
        g->Ofen_Name2[2] = "Haertung";
        g->Anforderung[2] = 110;
        g->Uebertrag_Worte = 110;
        g->Uebertrag_Ofen = 2;
        w.show();
    }
    // Gives null once the counter has closed, which the tests use to see that it closed.
    FX_COUNTER* zaehler() const { return qobject_cast<FX_COUNTER*>(w.fenster(Fenster::COUNTER)); }
};

TEST(FX_COUNTER, FollowsTheOutboxAndClosesWhenTheBlockHasBeenSent) {
    Uebertragung u;
    u.w.zeigen(Fenster::COUNTER);
    FX_COUNTER* c = u.zaehler();
    ASSERT_NE(c, nullptr);
    // The furnace name comes from Ofen_Name2[Uebertrag_Ofen], and the title ends in spaces, which
    // the language test trims away.
    EXPECT_EQ(c->windowTitle(), QString::fromUtf8("\u00dcbertrage Programm Haertung        "));
    EXPECT_EQ(c->progressBar1()->maximum(), 110);
    EXPECT_EQ(c->timer1()->interval(), 500);
    EXPECT_TRUE(c->timer1()->isActive());
    EXPECT_EQ(u.programme.log, std::vector<std::string>{"tasten_aus"});

    // Progress is Uebertrag_Worte minus Anforderung[Uebertrag_Ofen]: 110 − 110 = 0 on this tick
    // and 110 − 1 = 109 on the next.
    c->Timer1_Timer();
    EXPECT_EQ(c->progressBar1()->value(), 0);
    ASSERT_EQ(u.zaehler(), c);
    // A one-word acknowledgement queued behind the block keeps the window open until it is sent too.
    u.g->Anforderung[2] = 1;
    c->Timer1_Timer();
    EXPECT_EQ(u.zaehler(), c);
    EXPECT_EQ(c->progressBar1()->value(), 109);
    u.g->Anforderung[2] = 0;
    c->Timer1_Timer();
    EXPECT_EQ(u.zaehler(), nullptr);
    EXPECT_FALSE(u.menue.offen(Fenster::COUNTER));
    EXPECT_EQ(u.programme.log, (std::vector<std::string>{"tasten_aus", "tasten_an"}));
}

TEST(FX_COUNTER, TakesTheFrontAndTheFocusBackWhenItLosesThem) {
    Uebertragung u;
    u.w.zeigen(Fenster::COUNTER);
    FX_COUNTER* c = u.zaehler();
    ASSERT_NE(c, nullptr);
    // Shown in front with the focus, as it opened.
    ASSERT_EVENTUALLY(c->isActiveWindow());
    // The operator clicks into the main window: the counter loses the activation and takes it back.
    ::test::Ereigniszaehler abgegeben(c, QEvent::WindowDeactivate);
    u.w.activateWindow();
    EXPECT_TRUE(fxtest::eventually([&] { return abgegeben.anzahl > 0 && c->isActiveWindow(); },
                                   "the counter active again after the main window took the activation"));
    // Retaking the front leaves the keys alone: only the opening's "tasten_aus" is logged.
    EXPECT_EQ(u.programme.log, std::vector<std::string>{"tasten_aus"});
}

// The bar is read with the caption, and caption and name follow a language change at once.
TEST(FX_COUNTER, TheBarIsNamedByTheCaptionInTheLanguageInForce) {
    Uebertragung u;
    u.w.zeigen(Fenster::COUNTER);
    FX_COUNTER* c = u.zaehler();
    ASSERT_NE(c, nullptr);
    struct Fall {
        std::uint8_t sprache;
        QString titel;
    };
    const Fall faelle[] = {{1, QStringLiteral("transferring program Haertung")},
                           {0, QString::fromUtf8("\u00dcbertrage Programm Haertung")}};
    for (const Fall& f : faelle) {
        u.g->Sprache = f.sprache;
        u.rahmen.Sprachumschalt();
        EXPECT_EQ(c->windowTitle().trimmed(), f.titel);
        // The progress bar's accessible name follows the same caption as the title.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(c->progressBar1())->text(QAccessible::Name), f.titel);
        const test::Zugangs_Befund b = test::zugang_pruefen(c);
        EXPECT_TRUE(b.sauber()) << b.bericht().toStdString();
    }
}

TEST(FX_COUNTER, ClosingItByHandEnablesTheKeysAgain) {
    Uebertragung u;
    u.w.zeigen(Fenster::COUNTER);
    ASSERT_NE(u.zaehler(), nullptr);
    u.zaehler()->close();
    EXPECT_EQ(u.zaehler(), nullptr);
    EXPECT_EQ(u.programme.log, (std::vector<std::string>{"tasten_aus", "tasten_an"}));
}

}  // namespace
}  // namespace fx

namespace fx {
namespace {

TEST(TransferAnzeige, OutOfRangeFurnaceClosesAtOnce) {
    auto g = std::make_unique<Globale_Daten>();
    g->Uebertrag_Worte = 100;
    g->Uebertrag_Ofen = 9;
    // Furnace index 9 is out of range, so the state asks to close at once and reports the full
    // word count as its value.
    const TransferStand s = transfer_stand(*g);
    EXPECT_TRUE(s.schliessen);
    EXPECT_EQ(s.wert, 100);
}

}  // namespace
}  // namespace fx
