/*
 * Checks that the function-key bar, built with a plain widget as parent, lays out its eight
 * buttons and F-labels from the parent's size, updates each button's accessible name from its
 * caption, turns F1 to F8 on the parent into button signals, and shows a red cross only when
 * asked. Sizes are written in twips and turned into pixels with the platform helpers, so each
 * position check allows one pixel of rounding.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "frame/tastenleiste_qt.h"
#include "platform/twips.h"

namespace fx {
namespace {

// At 8100 twips wide, each of the eight slots is 1000 twips and a button starts 1000/8 - 30 = 95
// twips into its slot. So button k's left edge is 95 + 1000k, its width is 950, and its bottom is
// 0.2 of 375 twips above the bottom edge.
TEST(Tastenleiste_Qt, LaysTheBarOutOnEverySizeChange) {
    QWidget w;
    Tastenleiste_Qt leiste(&w);
    w.resize(platform::twips_zu_pixel_x(8100), platform::twips_zu_pixel_y(6000));
    w.show();
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const QRect b = leiste.taste(k)->geometry();
        EXPECT_NEAR(b.width(), platform::twips_zu_pixel_x(950), 1);
        EXPECT_NEAR(b.left(), platform::twips_zu_pixel_x(95 + 1000.0 * k), 1);
        EXPECT_NEAR(b.bottom() + 1, platform::twips_zu_pixel_y(6000 - 0.2 * 375), 1);
        EXPECT_LT(leiste.f_text(k)->geometry().bottom(), b.top());
        EXPECT_EQ(leiste.f_text(k)->text(), QString("F%1").arg(k + 1));
        EXPECT_EQ(leiste.taste(k)->toolTip(), QString("F%1").arg(k + 1));
    }
    // Doubling the width gives slots of 2000 twips, so button 7 starts at 2000 * 7 + 250 - 30 =
    // 14220 twips; this proves a resize lays the bar out again.
    w.resize(w.width() * 2, w.height());
    EXPECT_NEAR(leiste.taste(7)->geometry().left(),
                platform::twips_zu_pixel_x(2 * 8100 / 8.1 * 7 + 2 * 8100 / 8.1 / 8 - 30), 1);
    EXPECT_TRUE(leiste.kreuz()->isHidden());
}

// The accessible name is "F" plus the key number, followed by the caption when there is one. The
// button's own text keeps the caption exactly as given.
TEST(Tastenleiste_Qt, EachButtonIsNamedByItsKeyAndPresentCaption) {
    QWidget w;
    Tastenleiste_Qt leiste(&w);
    const auto name = [&](int k) {
        return QAccessible::queryAccessibleInterface(leiste.taste(k))->text(QAccessible::Name);
    };
    for (int k = 0; k < 8; ++k) EXPECT_EQ(name(k), QString("F%1").arg(k + 1));  // no caption yet
    struct Fall {
        int k;
        QString caption;
        QString name;
    };
    const Fall faelle[] = {
        {6, "Meldungen", "F7 Meldungen"},
        {6, "messages", "F7 messages"},                 // a new caption, a new name
        {1, "Start\nKammer 1  ", "F2 Start Kammer 1"},  // a two-line caption reads as one line
        {1, QString::fromUtf8("zur\u00fcck"), QString::fromUtf8("F2 zur\u00fcck")},
        {1, "", "F2"},
    };
    for (const Fall& f : faelle) {
        leiste.beschriften(f.k, f.caption);
        EXPECT_EQ(leiste.taste(f.k)->text(), f.caption);
        EXPECT_EQ(name(f.k), f.name);
    }
}

// Key presses go to the parent widget, not to a button. F3 emits nothing because its button is
// disabled, and F9 emits nothing because it has no button, so only 0, 7 and the direct click on
// button 4 are recorded.
TEST(Tastenleiste_Qt, FunctionKeysClickTheirButtonsUnlessDisabled) {
    QWidget w;
    Tastenleiste_Qt leiste(&w);
    w.resize(600, 400);
    w.show();
    std::vector<int> gedrueckt;
    QObject::connect(&leiste, &Tastenleiste_Qt::taste_gedrueckt, [&](int k) { gedrueckt.push_back(k); });
    auto taste = [&](int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
    };
    taste(Qt::Key_F1);
    taste(Qt::Key_F8);
    leiste.taste(2)->setEnabled(false);
    taste(Qt::Key_F3);
    taste(Qt::Key_F9);
    leiste.taste(4)->click();
    EXPECT_EQ(gedrueckt, (std::vector<int>{0, 7, 4}));
}

// After set_kreuz(3) and anordnen(3) the cross is shown, and after anordnen(0) it is hidden. The
// check looks for a strongly red pixel in a 5x5 patch at the centre of the area above the buttons.
TEST(Tastenleiste_Qt, CrossOnlyForTheElementCurrentBars) {
    QWidget w;
    Tastenleiste_Qt leiste(&w);
    w.resize(600, 400);
    w.show();
    leiste.set_kreuz(3);
    leiste.anordnen(3);
    EXPECT_FALSE(leiste.kreuz()->isHidden());
    QImage bild = w.grab().toImage();
    // The cross's lines meet in the middle of the area above the bar.
    const QRect t0 = leiste.taste(0)->geometry();
    const QRect t7 = leiste.taste(7)->geometry();
    const QPoint mitte((t0.left() + t7.right()) / 2, t0.top() / 2);
    bool rot = false;
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            const QColor c = bild.pixelColor(mitte + QPoint(dx, dy));
            rot = rot || (c.red() > 200 && c.green() < 80);
        }
    }
    EXPECT_TRUE(rot);
    leiste.anordnen(0);
    EXPECT_TRUE(leiste.kreuz()->isHidden());
}

}  // namespace
}  // namespace fx
