// The message window and the controller-parameter window as widgets: requests from the link are gathered
// into one list rebuild per event-loop turn, the function keys act wherever the focus is, a word that
// did not go out leaves image and list alone and says so, a field being edited is not overwritten and
// Enter writes it; and the frame opens both windows from the overview's F7 and the menu entries.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "frame/FX_MDI.h"
#include "frame/fake_dialoge.h"
#include "frame/rahmen.h"
#include "frame/system_uhr.h"
#include "frame/tastenleiste_qt.h"
#include "frame/texte.h"
#include "link/meldungen.h"
#include "overview/FX_Menue.h"
#include "settings/FX_Alarme.h"
#include "settings/FX_RegPar.h"
#include "support/eventually.h"

namespace fx {
namespace {

// The defaulted == lets tests compare the whole list of sent words with one EXPECT_EQ.
struct Gesendet {
    int ofen_nr;
    int wort;
    std::int16_t wert;
    bool operator==(const Gesendet&) const = default;
};

// Sent straight to the target and handled before return, so results can be checked on the next
// line.
void taste(QWidget* ziel, Qt::Key k) {
    QKeyEvent druck(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(ziel, &druck);
}

// Stands in for the link: an image, reaction-valid flags, the furnace choice the message window
// keeps, and a record of every word sent.
struct Welt {
    std::unique_ptr<Globale_Daten> gp = std::make_unique<Globale_Daten>();
    std::unique_ptr<SPS_Abbild> bp = std::make_unique<SPS_Abbild>();
    Globale_Daten& g = *gp;
    SPS_Abbild& bild = *bp;
    ProOfen<bool> gueltig{};
    ProOfen<bool> wahl{};
    std::vector<Gesendet> gesendet;
    // When false, SEND_BEF records nothing and returns false, which is how a word that did not go
    // out is produced.
    bool verbunden = true;
    // The message window puts itself into dienste.alarme while it exists; tests call the link's
    // requests through that pointer.
    Fensterdienste dienste;

    Welt() {
        Texte_Init(g);
        Sprachumschalt(g);
        for (int f = 0; f < kOefen; ++f) {
            const auto fi = static_cast<std::size_t>(f);
            g.Ofen_Name[fi] = "Ofen " + std::to_string(f + 1);
            g.Ofen_Name2[fi] = "Kammer " + std::to_string(f + 1);
            g.Ofen_Serie[fi] = "1206-04" + std::to_string(f) + "-XYZ";
            // MLD_Anzahl is indexed by furnace number, so each ticked furnace gives 32 rows.
            g.MLD_Anzahl[fi + 1] = 32;
            g.Ofen_Aktiv_Option[fi] = true;
            g.Regler_Anzahl[fi] = 1;
            g.Regler_Name[fi][0] = "Heizung";
        }
    }
    // Each record returns an empty MLD_Satz, so rows carry only what the image provides.
    FX_Alarme::Dienste alarme_dienste() {
        FX_Alarme::Dienste d;
        d.bild = &bild;
        d.reaktions_gueltig = &gueltig;
        d.satz = [](int) { return MLD_Satz{}; };
        d.SEND_BEF = [this](int n, int w, std::int16_t v) {
            if (!verbunden) return false;
            gesendet.push_back({n, w, v});
            return true;
        };
        d.dienste = &dienste;
        return d;
    }
};

TEST(FX_Alarme, LinkRequestsWithinOneTurnGiveOneRebuildAndLabelsAtOnce) {
    Welt w;
    w.g.Meld_Config = true;
    w.wahl[0] = true;
    FX_Alarme f(w.g, w.wahl, w.alarme_dienste());
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, fxtest::kDeadlineMs));
    EXPECT_EQ(w.dienste.alarme, &f);
    const int vorher = f.anzeige().neuaufbauten;
    for (int i = 0; i < 100; ++i) {
        // (i + 1) & 1 flips bit 0 of word 87 each time; for i = 99 it is 100 & 1 = 0, so the last
        // state is clear.
        w.bild(0, 87) = static_cast<std::int16_t>((i + 1) & 1);
        w.dienste.alarme->Meld_Akt();
    }
    // The hundred Meld_Akt calls only queue work; the rebuild waits until control returns to the
    // event loop.
    EXPECT_EQ(f.anzeige().neuaufbauten, vorher);  // nothing yet: the turn is not over
    w.gueltig[0] = true;
    w.bild(0, 699) = static_cast<std::int16_t>(0xAB02);
    // CODE_Akt recolours at once: 0xAB02 sets bit 1, so label 1 of furnace 1 is red, while furnace
    // 2 has no valid flag and stays hidden.
    w.dienste.alarme->CODE_Akt();
    EXPECT_FALSE(f.reaktion(0, 0)->isHidden());
    EXPECT_EQ(f.reaktion(0, 1)->palette().color(QPalette::Window), QColor(255, 128, 128));
    EXPECT_TRUE(f.reaktion(1, 0)->isHidden());
    EXPECT_EVENTUALLY_EQ(f.anzeige().neuaufbauten, vorher + 1);
    // A turn later there is still just the one.
    ASSERT_TRUE(fxtest::postedEventsDone());
    EXPECT_EQ(f.anzeige().neuaufbauten, vorher + 1);
    // The last state counts: bit 0 of word 87 is clear after 100 flips.
    EXPECT_FALSE(f.liste()->item(0)->text().contains(QStringLiteral("AKTIV")));
}

TEST(FX_Alarme, F3FromTheListSwitchesWhenSentAndSaysSoWhenNot) {
    // Runs once with the send succeeding and once with it failing.
    for (const bool verbunden : {true, false}) {
        Welt w;
        w.verbunden = verbunden;
        w.g.Meld_Config = true;
        w.wahl[1] = true;
        FX_Alarme f(w.g, w.wahl, w.alarme_dienste());
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, fxtest::kDeadlineMs));
        ASSERT_EQ(f.liste()->count(), 32);
        f.liste()->setFocus();
        // Row 15 of furnace index 1 is message 16, so F3 sends 0x8000 to word 696 of furnace
        // number 2.
        f.liste()->setCurrentRow(15);  // message 16 of furnace 2
        EXPECT_EQ(f.tastenleiste()->taste(2)->text(), QStringLiteral("SMS ON"));
        taste(f.liste(), Qt::Key_F3);
        if (verbunden) {
            EXPECT_EQ(w.gesendet, (std::vector<Gesendet>{{2, 696, static_cast<std::int16_t>(0x8000)}}));
            EXPECT_EQ(w.bild.bits(1, 696), 0x8000);
            EXPECT_TRUE(f.liste()->item(15)->text().endsWith(QStringLiteral("SMS ")));
            // After a successful switch the selection is cleared and F3 loses its caption, so a
            // second F3 without a row sends nothing.
            EXPECT_TRUE(f.liste()->selectedItems().isEmpty());
            EXPECT_EQ(f.tastenleiste()->taste(2)->text(), QString());
            EXPECT_EQ(f.hinweis()->text(), QString());
            taste(&f, Qt::Key_F3);  // no row selected: nothing
            EXPECT_EQ(w.gesendet.size(), 1U);
        } else {
            EXPECT_TRUE(w.gesendet.empty());
            // A failed send leaves the image bits, the row and the F3 caption unchanged and puts
            // the hint up.
            EXPECT_EQ(w.bild.bits(1, 696), 0);
            EXPECT_FALSE(f.liste()->item(15)->text().endsWith(QStringLiteral("SMS ")));
            EXPECT_EQ(f.hinweis()->text(), QStringLiteral("2: Kammer 2 - nicht verbunden"));
            EXPECT_EQ(f.tastenleiste()->taste(2)->text(), QStringLiteral("SMS ON"));
        }
    }
}

TEST(FX_Alarme, TickingABoxRebuildsAndKeepsTheChoice) {
    Welt w;
    w.g.Meld_Config = true;
    // Furnace 4 is switched off; in configuration mode its box can still be ticked.
    w.g.Ofen_Aktiv_Option[3] = false;
    {
        FX_Alarme f(w.g, w.wahl, w.alarme_dienste());
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, fxtest::kDeadlineMs));
        EXPECT_EQ(f.liste()->count(), 0);
        EXPECT_EQ(f.check(0)->text(), QStringLiteral("1:Kammer 1"));
        EXPECT_TRUE(f.check(3)->isEnabled());  // switched off, but configuration mode
        // Ticking rebuilds at once, without waiting for the event loop, from 0 to 32 rows.
        f.check(3)->click();
        EXPECT_EQ(f.liste()->count(), 32);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("ConfigMeldungen"));
    }
    // The choice lives in wahl, which outlives the window; destroying the window also clears its
    // registry entry.
    EXPECT_TRUE(w.wahl[3]);
    EXPECT_EQ(w.dienste.alarme, nullptr);
    w.g.Meld_Config = false;
    FX_Alarme f(w.g, w.wahl, w.alarme_dienste());
    // In display mode the kept choice shows as ticked but the switched-off furnace's box is
    // disabled.
    EXPECT_TRUE(f.check(3)->isChecked());
    EXPECT_FALSE(f.check(3)->isEnabled());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Meldungen"));
}

TEST(FX_RegPar, EnterWritesTheFieldAndTheRefreshSparesTheFieldBeingEdited) {
    Welt w;
    w.g.Ofen_Online[1] = true;
    // Passed by reference; the window writes the furnace it settles on back here.
    std::uint8_t ofen = 0;
    FX_RegPar::Dienste d;
    d.bild = &w.bild;
    d.SEND_BEF = [&](int n, int wort, std::int16_t v) {
        w.gesendet.push_back({n, wort, v});
        return true;
    };
    FX_RegPar f(w.g, ofen, std::move(d));
    f.show();
    // The field below takes the keyboard only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, fxtest::kDeadlineMs));
    // Only furnace 2 is online, so the window falls back to furnace number 2 and offers one entry;
    // one controller leaves the controller choice disabled.
    EXPECT_EQ(ofen, 2);
    EXPECT_EQ(f.ofen_wahl()->count(), 1);
    EXPECT_FALSE(f.regler_wahl()->isEnabled());
    // Image value 125 is shown as "12.5".
    w.bild(1, 48) = 125;
    f.Reglerwerte_akt();
    f.Reglerwerte_akt();
    EXPECT_EQ(f.eingabe(1)->text(), QStringLiteral("12.5"));
    f.eingabe(1)->setFocus();
    ASSERT_EVENTUALLY(f.eingabe(1)->hasFocus());
    f.eingabe(1)->setText(QStringLiteral("1,5"));
    // While the field has the focus, the refresh leaves the typed "1,5" in place although the
    // image changed to 130.
    w.bild(1, 48) = 130;
    f.Reglerwerte_akt();
    EXPECT_EQ(f.eingabe(1)->text(), QStringLiteral("1,5"));
    // Return writes 15 to word 48 of furnace 2 and moves the focus to the close button, after
    // which the refresh shows the image value 130 as "13.0".
    taste(f.eingabe(1), Qt::Key_Return);
    EXPECT_EQ(w.gesendet, (std::vector<Gesendet>{{2, 48, 15}}));
    QApplication::processEvents();
    EXPECT_TRUE(f.schliessen_knopf()->hasFocus());
    f.Reglerwerte_akt();
    EXPECT_EQ(f.eingabe(1)->text(), QStringLiteral("13.0"));
}

// The frame with the overview and both windows registered as the program registers them.
struct MdiWelt : Welt {
    Hauptmenue menue;
    Rahmen rahmen{g, menue};
    test::FakeDialoge dialoge;
    SystemUhr uhr;
    // Member order matters: meldungen uses datei and uhr, and mdi uses rahmen and dialoge, so all
    // of them come first.
    RecordFile datei;
    Meldungs_Datei meldungen{g, datei, uhr};
    FX_MDI mdi{g, rahmen, dialoge};

    // Registers the three windows the way the program does, with every send recorded and
    // successful.
    MdiWelt() {
        const auto senden = [this](int n, int wort, std::int16_t v) {
            gesendet.push_back({n, wort, v});
            return true;
        };
        Fensterumgebung umgebung;
        umgebung.bild = &bild;
        umgebung.SEND_BEF = senden;
        umgebung.reaktions_gueltig = &gueltig;
        umgebung.meldungen = &meldungen;
        FX_Menue_Anmelden(mdi, umgebung);
        FX_Alarme_Anmelden(mdi, umgebung);
        FX_RegPar_Anmelden(mdi, umgebung);
        mdi.resize(1200, 800);
        mdi.show();
    }
    void klick(Menue m) { mdi.aktion(m)->trigger(); }
};

TEST(FX_Alarme, OverviewF7OpensDisplayModeTheMenuEntryConfigurationAndClosingShowsTheOverview) {
    MdiWelt w;
    w.mdi.zeigen(Fenster::Menue);
    auto* menue = qobject_cast<FX_Menue*>(w.mdi.fenster(Fenster::Menue));
    ASSERT_NE(menue, nullptr);
    // Set beforehand to show that the overview's F7 clears it and opens display mode.
    w.g.Meld_Config = true;
    // Action index 6 is F7; the overview closes, and the configuration menu entry is disabled
    // while the message window is open.
    menue->Taste_Aktion(6);
    auto* alarme = qobject_cast<FX_Alarme*>(w.mdi.fenster(Fenster::Alarme));
    ASSERT_NE(alarme, nullptr);
    EXPECT_FALSE(w.g.Meld_Config);
    EXPECT_EQ(alarme->windowTitle(), QStringLiteral("Meldungen"));
    EXPECT_EQ(w.mdi.fenster(Fenster::Menue), nullptr);
    EXPECT_FALSE(w.menue.enabled(Menue::mnuMeldConfig));
    EXPECT_EQ(w.rahmen.dienste().alarme, alarme);

    // F8 closes the window and brings the overview back and re-enables the menu entry.
    taste(alarme, Qt::Key_F8);
    EXPECT_EQ(w.mdi.fenster(Fenster::Alarme), nullptr);
    // The window leaves the registry when it is deleted, after its close, through the event loop.
    EXPECT_EVENTUALLY_EQ(w.rahmen.dienste().alarme, nullptr);
    EXPECT_NE(w.mdi.fenster(Fenster::Menue), nullptr);
    EXPECT_TRUE(w.menue.enabled(Menue::mnuMeldConfig));

    w.klick(Menue::mnuMeldConfig);
    alarme = qobject_cast<FX_Alarme*>(w.mdi.fenster(Fenster::Alarme));
    ASSERT_NE(alarme, nullptr);
    EXPECT_EQ(alarme->windowTitle(), QStringLiteral("ConfigMeldungen"));
}

TEST(FX_Alarme, KeysReadAsKeyAndCaptionInBothModes) {
    MdiWelt w;
    // Configuration mode via the menu first, then display mode via the overview's F7; each pass
    // closes the window with F8.
    for (bool anzeige : {false, true}) {
        if (anzeige) {
            // Display mode: the overview's F7.
            w.mdi.zeigen(Fenster::Menue);
            auto* menue = qobject_cast<FX_Menue*>(w.mdi.fenster(Fenster::Menue));
            ASSERT_NE(menue, nullptr);
            w.g.Meld_Config = true;
            menue->Taste_Aktion(6);
        } else {
            w.klick(Menue::mnuMeldConfig);
        }
        auto* alarme = qobject_cast<FX_Alarme*>(w.mdi.fenster(Fenster::Alarme));
        ASSERT_NE(alarme, nullptr);
        int beschriftet = 0;
        for (int k = 0; k < 8; ++k) {
            auto* b = alarme->findChild<QPushButton*>(QStringLiteral("Taste_%1").arg(k));
            ASSERT_NE(b, nullptr);
            const QString caption = b->text().simplified();
            beschriftet += !caption.isEmpty();
            // Each of the eight keys must be announced as its F number, followed by its caption
            // when it has one; at least one key must be captioned.
            EXPECT_EQ(QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name),
                      QStringLiteral("F%1").arg(k + 1) + (caption.isEmpty() ? QString() : u' ' + caption))
                << k;
        }
        EXPECT_GT(beschriftet, 0);
        taste(alarme, Qt::Key_F8);
        ASSERT_EQ(w.mdi.fenster(Fenster::Alarme), nullptr);
    }
}

TEST(FX_RegPar, TheMenuEntryOpensItAndTheFrameKnowsItIsOpen) {
    MdiWelt w;
    // Only furnace 1 is online; the menu entry is enabled by hand before use.
    w.g.Ofen_Online[0] = true;
    w.menue.set_enabled(Menue::mnuRegler, true);
    w.klick(Menue::mnuRegler);
    auto* f = qobject_cast<FX_RegPar*>(w.mdi.fenster(Fenster::RegPar));
    ASSERT_NE(f, nullptr);
    // Set when the window becomes the active one.
    EXPECT_EVENTUALLY(w.g.RegPar_Offen);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Regelparameter Ofen 1"));
    w.klick(Menue::mnuSchliessen);
    // Closing through the menu removes the window and clears RegPar_Offen right away.
    EXPECT_EQ(w.mdi.fenster(Fenster::RegPar), nullptr);
    EXPECT_FALSE(w.g.RegPar_Offen);
}

}  // namespace
}  // namespace fx
