// The curve window's element-current key as the main window runs it: the multi-channel view gets the
// element currents and times of the visible slots as its own copy, so paging the curve window afterwards
// leaves the open view as it was.
#include "kurve_fenster_bau.h"  // first: see there

#include <gtest/gtest.h>

#include <QDir>
#include <QKeyEvent>
#include <QPushButton>

#include "curve/FX_Kurve.h"
#include "frame/FX_MDI.h"
#include "frame/tastenleiste_qt.h"
#include "views/FX_View16.h"

using namespace testbau;

namespace {

void taste(QWidget* w, Qt::Key key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST(KurveStrom, CurrentsKeyHandsTheVisibleSlotsToTheViewAsItsOwnCopy) {
    auto g = modell();
    fx::Texte_Init(*g);
    fx::Hauptmenue menue;
    fx::Rahmen rahmen(*g, menue);
    fx::test::FakeDialoge dialoge;
    const fs::path ordner = frischer_ordner("strom");
    g->Pfad[0] = ordner.string();
    g->Pfad[3] = (ordner / "csv").string();
    g->Zeit_Intervall = "s";
    g->Strom_CSV = (ordner / "csv" / "I9999999ZZZ000017050324.CSV").string();

    // Measurement groups every 5 minutes over a day, each followed by the three element-current records.
    Datei d = zonen_charge(0, -1, -1, "Kammerofen", true);
    for (int i = 0; i < 300; ++i) {
        const fx::DateTime t = fx::add_seconds(zeit(2024, 3, 5, 8, 0, 0), i * 300);
        d.an_ab40(mess(110, t, {500, 140, 0, 0, 0, 0, 0}));
        for (int k = 0; k < 3; ++k) {
            fx::Chargen_Satz x;
            x.code = static_cast<std::int16_t>(160 + k);
            x.zeit_setzen(t);
            for (int j = 0; j < 7; ++j)
                x.v[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(50 + (i % 100) + 7 * k + j);
            d.an_ab40(x);
        }
    }
    const fs::path datei = ordner / "D9999999ZZZ000017050324.CXD";
    d.schreiben(datei);

    fx::FX_MDI w(*g, rahmen, dialoge);
    fx::FX_Kurve_Anmelden(w, {});
    fx::FX_View16_Anmelden(w, {});
    w.resize(1280, 900);
    w.show();
    rahmen.mnuform_Click(2);
    auto* kurve = qobject_cast<fx::FX_Kurve*>(w.fenster(fx::Fenster::Kurve));
    ASSERT_NE(kurve, nullptr);
    g->Chargen_Datei = datei.string();
    kurve->Charge_geladen();
    taste(kurve, Qt::Key_F6);  // zoom in, so that there is something to page to
    ASSERT_TRUE(kurve->tasten().taste(1)->isEnabled());
    const fx::Kurven_Slots vorher = kurve->charge().Slots();
    ASSERT_GT(kurve->charge().V16_Kanaele(), 0);

    auto* strom = kurve->findChild<QPushButton*>(QStringLiteral("Tast_Strom"));
    ASSERT_NE(strom, nullptr);
    ASSERT_TRUE(strom->isEnabled());
    strom->click();
    auto* v = qobject_cast<fx::FX_View16*>(w.fenster(fx::Fenster::View16));
    ASSERT_NE(v, nullptr);
    const fx::V16_Block& b = v->block();
    EXPECT_EQ(b.Titel, "Stromwerte Heizelemente");
    EXPECT_EQ(b.Kanaele, kurve->charge().V16_Kanaele());
    EXPECT_EQ(b.Strom_CSV, g->Strom_CSV);
    int gefuellt = 0;
    for (int p = 0; p < fx::kV16PunkteAnzahl; ++p) {
        for (int j = 0; j < 18; ++j) ASSERT_EQ(b.Werte[j][p], vorher.V16_Werte[j][p]) << j << " " << p;
        ASSERT_EQ(b.Zeit[p], vorher.V16_Zeit[p]) << p;
        gefuellt += b.Werte[0][p] != 0 ? 1 : 0;
    }
    EXPECT_GT(gefuellt, 100);  // the currents really arrived
    EXPECT_EQ(v->windowTitle(), "Stromwerte Heizelemente");
    QApplication::processEvents();
    const QString bilder = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(bilder);
    v->grab().save(bilder + QStringLiteral("/view16_stroeme_de.png"));

    // Paging the curve window changes its slots, not the open view.
    const fx::V16_Block gezeigt = b;
    kurve->Taste_Aktion(1);  // F2: the next page
    ASSERT_NE(kurve->charge().Slots().V16_Zeit[0], vorher.V16_Zeit[0]);
    v->parentWidget()->resize(v->parentWidget()->size() + QSize(8, 8));  // a redraw of the view
    QApplication::processEvents();
    EXPECT_EQ(v->block().Werte, gezeigt.Werte);
    EXPECT_EQ(v->block().Zeit, gezeigt.Zeit);
}

}  // namespace
