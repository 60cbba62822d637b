// The hidden focus box: Enter hands its text over and empties it, and assistive technology passes over it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

#include "platform/fokus_park_qt.h"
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

}  // namespace
}  // namespace fx::platform
