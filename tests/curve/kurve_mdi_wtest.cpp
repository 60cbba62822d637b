// The curve window, the batch file picker and the value table as the main window runs them.
#include "kurve_fenster_bau.h"  // first: see there

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include "curve/FX_Kurve.h"
#include "curve/FX_Liste.h"
#include "frame/FX_MDI.h"
#include "frame/tastenleiste_qt.h"
#include "views/FX_TempDatei.h"

using namespace testbau;

namespace {

// Sends only a key press, with no release, and synchronously, so the window has handled the key
// before this returns.
void taste(QWidget* w, Qt::Key key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Outside an event loop, processEvents does not run deleteLater deletions, so each round flushes
// them explicitly; five rounds let a close that posts further events settle before windows are
// checked.
void warten() {
    for (int i = 0; i < 5; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

// The menu opens the curve window and disables its own entry. F3 opens the picker, and choosing
// the batch with OK loads it. F5 opens the value table, and F8 closes everything again.
TEST(KurveImHauptfenster, MenuOpensTheCurveWindowWhosePickerLoadsABatch) {
    auto g = modell();
    fx::Texte_Init(*g);
    fx::Hauptmenue menue;
    fx::Rahmen rahmen(*g, menue);
    fx::test::FakeDialoge dialoge;
    const fs::path ordner = frischer_ordner("mdi");
    const fs::path jahr = ordner / "2024";
    fs::create_directories(jahr);
    g->Laufwerk = ordner.string();
    g->Pfad[0] = ordner.string();
    g->Pfad[3] = (ordner / "csv").string();
    g->Jahres_Pfad[0] = jahr.string();
    g->Quell_Laufwerk = ordner.string();
    g->Quell_Verzeichnis = jahr.string();
    g->Userlog_Datei = (ordner / "CX_USERLOG.DAT").string();
    g->Zeit_Intervall = "s";
    // This is the only file in the year folder, so the picker is expected to list exactly one row.
    zonen_charge(20).schreiben(jahr / "D9999999ZZZ000017050324.CXD");

    fx::FX_MDI w(*g, rahmen, dialoge);
    fx::FX_Kurve_Anmelden(w, {});
    fx::FX_Liste_Anmelden(w, {});
    fx::FX_TempDatei_Anmelden(w, {});
    w.show();

    rahmen.mnuform_Click(2);  // "Temperaturkurve"
    auto* kurve = qobject_cast<fx::FX_Kurve*>(w.fenster(fx::Fenster::Kurve));
    ASSERT_NE(kurve, nullptr);
    EXPECT_EQ(rahmen.dienste().kurve, kurve);
    EXPECT_FALSE(menue.enabled(fx::Menue::mnuform2));

    taste(kurve, Qt::Key_F3);
    auto* picker = qobject_cast<fx::FX_TempDatei*>(w.fenster(fx::Fenster::TempDatei));
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->liste()->count(), 1);
    picker->Zeile_Klicken(0);
    picker->OK_Click();
    // The picker's close only takes effect once the posted events are run, so it is checked as
    // gone after this.
    warten();
    EXPECT_EQ(w.fenster(fx::Fenster::TempDatei), nullptr);
    EXPECT_TRUE(g->Kurve_Aktiv);
    EXPECT_EQ(g->Chargen_Datei, (jahr / "D9999999ZZZ000017050324.CXD").string());
    EXPECT_TRUE(kurve->tasten().taste(4)->isEnabled());

    taste(kurve, Qt::Key_F5);
    auto* liste = qobject_cast<fx::FX_Liste*>(w.fenster(fx::Fenster::Liste));
    ASSERT_NE(liste, nullptr);
    // Button 4 is enabled after the load but disabled while the value table is open.
    EXPECT_FALSE(kurve->tasten().taste(4)->isEnabled());

    // F8 closes the curve window with the table and goes back to the overview.
    taste(kurve, Qt::Key_F8);
    // The closing windows must be deleted before they can be checked as gone and the batch state
    // as cleared.
    warten();
    EXPECT_EQ(w.fenster(fx::Fenster::Kurve), nullptr);
    EXPECT_EQ(w.fenster(fx::Fenster::Liste), nullptr);
    EXPECT_NE(w.fenster(fx::Fenster::Menue), nullptr);
    EXPECT_FALSE(g->Kurve_Aktiv);
    EXPECT_TRUE(g->Chargen_Datei.empty());
    EXPECT_EQ(rahmen.dienste().kurve, nullptr);
    EXPECT_TRUE(menue.enabled(fx::Menue::mnuform2));
}

}  // namespace
