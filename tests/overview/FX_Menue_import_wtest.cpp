// The overview's timer and the log-file import: the import step runs on the window's timer only while the
// import is switched on, and the furnace rows keep following the image meanwhile.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <functional>
#include <memory>

#include "overview/FX_Menue.h"
#include "overview/uebersicht_fixture.h"

namespace fx {
namespace {

bool warte_bis(const std::function<bool()>& bedingung, int max_ms = 3000) {
    QElapsedTimer t;
    t.start();
    while (!bedingung() && t.elapsed() < max_ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
    return bedingung();
}

TEST(FX_MenueImport, ImportStepRunsOnTheTimerWhileTheRowsKeepRefreshing) {
    test::Uebersicht_Welt welt;
    auto abbild = std::make_unique<SPS_Abbild>();
    int schritte = 0;
    FX_Menue_Dienste d;
    d.USB_Takt = [&] { ++schritte; };
    FX_Menue w(welt.g, *abbild, std::move(d));
    w.show();
    QApplication::processEvents();
    auto* status = w.findChild<QLabel*>(QStringLiteral("Status_3"));
    ASSERT_NE(status, nullptr);

    // Off: the timer never calls the import.
    w.timer1()->setInterval(5);
    welt.g.Seite_Zaehler = 0;
    ASSERT_TRUE(warte_bis([&] { return welt.g.Seite_Zaehler == 3; }));
    EXPECT_EQ(schritte, 0);

    // On: one import step per tick, and a sweep count that runs out still refreshes the rows.
    welt.g.USB_Anzahl = 2;
    welt.g.USB_Import = true;
    EXPECT_TRUE(warte_bis([&] { return schritte >= 3; }));
    (*abbild)(3, 37) = 1;
    welt.g.Seite_Zaehler = 0;
    EXPECT_TRUE(warte_bis([&] { return status->text() == "Automatik"; }));

    // Without files the import switches itself off and is no longer called.
    welt.g.USB_Anzahl = 0;
    ASSERT_TRUE(warte_bis([&] { return !welt.g.USB_Import; }));
    const int danach = schritte;
    welt.g.Seite_Zaehler = 0;
    ASSERT_TRUE(warte_bis([&] { return welt.g.Seite_Zaehler == 3; }));
    EXPECT_EQ(schritte, danach);
}

}  // namespace
}  // namespace fx
