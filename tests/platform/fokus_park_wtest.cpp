// The hidden focus box: Enter hands its text over and empties it, and assistive technology passes over it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>

#include "platform/fokus_park_qt.h"
#include "support/ereignis_zaehler.h"
#include "support/eventually.h"
#include "support/zugang_pruefung.h"

namespace fx::platform {
namespace {

TEST(FokusPark, EnterHandsTheTextOverAndEmptiesTheBoxWhichNoScreenReaderSees) {
    QWidget fenster;
    fenster.resize(200, 100);
    auto* feld = new QLineEdit(&fenster);
    feld->setAccessibleName(QStringLiteral("Feld"));
    feld->setGeometry(10, 10, 100, 20);
    auto* park = new FokusPark(&fenster);
    QStringList erhalten;
    park->set_eingabe([&](const QString& t) { erhalten << t; });
    fenster.show();
    park->parken();
    QTest::keyClicks(park, QStringLiteral("12"));
    QTest::keyClick(park, Qt::Key_Return);
    EXPECT_EQ(erhalten, QStringList{QStringLiteral("12")});
    EXPECT_TRUE(park->text().isEmpty());
    QTest::keyClick(park, Qt::Key_Enter);
    EXPECT_EQ(erhalten.size(), 2);

    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(park);
    ASSERT_NE(i, nullptr);
    EXPECT_TRUE(i->state().invisible);
    const test::Zugangs_Befund b = test::zugang_pruefen(&fenster);
    EXPECT_TRUE(b.sauber()) << b.bericht().toStdString();
}

// A focused line edit blinks its caret on a timer that wakes the program; the box holds the focus for
// hours while the program polls, shows no caret, and so sets no timer going, also while keys are typed.
TEST(FokusPark, HoldsTheFocusWithoutACaretTimerWakingTheProgram) {
    const int blinken = QGuiApplication::styleHints()->cursorFlashTime();
    if (blinken < 2) GTEST_SKIP() << "this platform's caret does not blink";
    for (const bool park_box : {false, true}) {
        SCOPED_TRACE(park_box ? "focus box" : "line edit");
        QWidget fenster;
        fenster.resize(200, 100);
        QLineEdit* box = park_box ? new FokusPark(&fenster) : new QLineEdit(&fenster);
        fenster.show();
        QApplication::setActiveWindow(&fenster);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster, fxtest::kDeadlineMs));
        if (auto* park = qobject_cast<FokusPark*>(box)) {
            park->parken();
        } else {
            box->setFocus(Qt::OtherFocusReason);
        }
        ASSERT_TRUE(box->hasFocus());
        ::test::Ereigniszaehler zaehler(box, QEvent::Timer, true);
        // Two flash periods of the event loop, a key typed between them: time for a caret's timer to tick.
        QTest::qWait(blinken);
        QTest::keyClicks(box, QStringLiteral("7"));
        QTest::qWait(blinken);
        EXPECT_EQ(box->text(), QStringLiteral("7"));
        // The plain line edit shows that the count sees the caret's timer.
        if (park_box) {
            EXPECT_EQ(zaehler.anzahl, 0);
        } else {
            EXPECT_TRUE(fxtest::eventually([&] { return zaehler.anzahl >= 2; }, "two ticks of the caret's timer"))
                << zaehler.anzahl;
        }
    }
}

}  // namespace
}  // namespace fx::platform
