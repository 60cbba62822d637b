// The overview's timer and the log-file import: the import runs on a timer of the program's own (it goes
// on with the overview closed); while it is switched on, the furnace rows keep following the image, and
// without files it is switched off.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <memory>

#include "overview/FX_Menue.h"
#include "overview/uebersicht_fixture.h"
#include "support/eventually.h"

namespace fx {
namespace {

TEST(FX_MenueImport, RowsKeepRefreshingWhileTheImportIsOn) {
    test::Uebersicht_Welt welt;
    auto abbild = std::make_unique<SPS_Abbild>();
    FX_Menue w(welt.g, *abbild, FX_Menue_Dienste{});
    w.show();
    QApplication::processEvents();
    auto* status = w.findChild<QLabel*>(QStringLiteral("Status_3"));
    ASSERT_NE(status, nullptr);

    w.timer1()->setInterval(5);
    welt.g.Seite_Zaehler = 0;
    ASSERT_EVENTUALLY_EQ(welt.g.Seite_Zaehler, 3);

    // On: a sweep count that runs out still refreshes the rows.
    welt.g.USB_Anzahl = 2;
    welt.g.USB_Import = true;
    (*abbild)(3, 37) = 1;
    welt.g.Seite_Zaehler = 0;
    EXPECT_EVENTUALLY(status->text() == "Automatik");

    // Without files the import is switched off.
    welt.g.USB_Anzahl = 0;
    EXPECT_EVENTUALLY(!welt.g.USB_Import);
}

}  // namespace
}  // namespace fx
