#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QRegularExpression>
#include <QStatusBar>
#include <gtest/gtest.h>

#include "frame/FX_MDI.h"

TEST(FX_MDI, ShowsCaptionEmptyAreaAndEightPanels) {
    fx::FX_MDI w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "Furnalytix");
    EXPECT_TRUE(w.mdiArea()->subWindowList().isEmpty());
    auto panels = w.statusBar()->findChildren<QLabel*>(QRegularExpression("^Panel[1-8]$"));
    EXPECT_EQ(panels.size(), 8);
    QImage shot = w.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_GT(shot.width(), 0);
}
