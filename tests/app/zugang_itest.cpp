// Every window of the program as main() builds it, each with something to show, read through the
// accessibility interfaces as a screen reader reads it, in German, English and French: every control a
// user operates has a name that tells it apart from its neighbours, a button is read with the caption it
// shows, a combo box with the entry it shows, and no helper is presented outside its window. Every combo
// box is also read whole in German and in English (what it is for, its entry, its entries) and operated
// with the arrow keys.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QMap>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include "app/fenster_rundgang.h"
#include "frame/rahmen.h"
#include "support/eventually.h"
#include "support/zugang_pruefung.h"

namespace fx {
namespace {

class Zugang : public test::Fenster_Rundgang, public ::testing::WithParamInterface<std::uint8_t> {};

TEST_P(Zugang, EveryControlOfEveryWindowHasANameThatSaysWhatItIs) {
    const std::unique_ptr<Anwendung> programm = starten();
    ASSERT_NE(programm, nullptr);
    programm->g().Sprache = GetParam();
    programm->rahmen().Sprachumschalt();
    int gesehen = 0;
    rundgang(*programm, [&](Fenster f, QWidget* w) {
        ++gesehen;
        const test::Zugangs_Befund b = test::zugang_pruefen(w);
        EXPECT_TRUE(b.sauber()) << fenster_name(f) << ":\n" << b.bericht().toStdString();
    });
    EXPECT_EQ(gesehen, static_cast<int>(std::size(test::kRundgang)) + 1);
}

class ZugangAuswahl : public test::Fenster_Rundgang {};

// Each combo box that the window shows, in German and then in English: its name says what it is for in
// that language (the label differs between the two) and then the entry it shows; its value is that
// entry; its list child holds its entries. Then an arrow key on the focused box chooses the next entry
// (on the last one the one before) through the box's own change of its current entry, which is where
// Qt tells assistive technology of the change; the name reads the new entry at once, before the event
// loop turns again, so that what the bus then asks for is the new entry. The opposite key goes back.
TEST_F(ZugangAuswahl, EveryComboBoxReadsWhatItIsForItsEntryAndItsEntriesAndFollowsTheKeys) {
    const std::unique_ptr<Anwendung> programm = starten();
    ASSERT_NE(programm, nullptr);
    auto sprache = [&](std::uint8_t nr) {
        programm->g().Sprache = nr;
        programm->rahmen().Sprachumschalt();
    };
    QMap<QString, int> boxen_je_fenster;
    QSet<QString> mit_tasten;
    int picker_besuche = 0;
    rundgang(*programm, [&](Fenster f, QWidget* w) {
        const QString fenster = QLatin1String(fenster_name(f));
        QList<QComboBox*> boxen;
        for (QComboBox* box : w->findChildren<QComboBox*>()) {
            if (box->isVisibleTo(w)) boxen << box;
        }
        QMap<QComboBox*, QString> label_de;
        for (const std::uint8_t nr : {std::uint8_t{0}, std::uint8_t{1}}) {
            sprache(nr);
            for (QComboBox* box : boxen) {
                const QString wo = fenster + u' ' + box->objectName() + (nr == 0 ? QStringLiteral(" (de)") : QStringLiteral(" (en)"));
                const test::Auswahl_Lesung l = test::auswahl_lesen(box);
                EXPECT_TRUE(l.fehler.isEmpty()) << wo.toStdString() << ":\n" << l.fehler.join(u'\n').toStdString();
                EXPECT_EQ(l.eintraege.size(), box->count()) << wo.toStdString();
                if (nr == 0) {
                    label_de[box] = l.label;
                } else {
                    EXPECT_NE(l.label.toStdString(), label_de.value(box).toStdString())
                        << wo.toStdString() << ": the label is the same in both languages";
                }
            }
        }
        boxen_je_fenster[fenster] += static_cast<int>(boxen.size());

        // The arrow keys, on every box that offers a choice. The batch picker's drive is left alone on its
        // first visit, where the walk then picks the batch from the folder shown.
        if (f == Fenster::TempDatei && ++picker_besuche == 1) return;
        for (QComboBox* box : boxen) {
            if (box->count() < 2 || !box->isEnabled()) continue;
            const QString wo = fenster + u' ' + box->objectName();
            SCOPED_TRACE(wo.toStdString());
            QApplication::setActiveWindow(box->window());
            box->setFocus(Qt::TabFocusReason);
            test::ereignisse();
            ASSERT_EVENTUALLY(QApplication::focusWidget() == box);
            const int vorher = box->currentIndex();
            const QString name_vorher = test::auswahl_lesen(box).name;
            const bool letzte = vorher == box->count() - 1;
            QSignalSpy wechsel(box, &QComboBox::currentIndexChanged);
            // No event loop turn between the key and the reading: a live list may be refilled meanwhile.
            QTest::keyClick(QApplication::focusWidget(), letzte ? Qt::Key_Up : Qt::Key_Down);
            const int nachher = box->currentIndex();
            ASSERT_EQ(nachher, letzte ? vorher - 1 : vorher + 1);
            EXPECT_EQ(wechsel.count(), 1);
            const test::Auswahl_Lesung l = test::auswahl_lesen(box);
            EXPECT_TRUE(l.fehler.isEmpty()) << l.fehler.join(u'\n').toStdString();
            EXPECT_TRUE(l.name.endsWith(QStringLiteral(": ") + box->itemText(nachher).simplified())) << l.name.toStdString();
            if (box->itemText(nachher).simplified() != box->itemText(vorher).simplified()) {
                EXPECT_NE(l.name, name_vorher);
            }
            QTest::keyClick(QApplication::focusWidget(), letzte ? Qt::Key_Down : Qt::Key_Up);
            EXPECT_EQ(box->currentIndex(), vorher);
            EXPECT_EQ(test::auswahl_lesen(box).name, name_vorher);
            mit_tasten.insert(fenster);
        }
        sprache(0);
    });
    // The walk met the combo boxes of every window that has them.
    for (const char* name : {"FX_Kurve", "FX_RegPar", "FX_Parameter", "FX_TempDatei", "FX_ProgWahl", "FX_Schritte",
                             "FX_System"}) {
        EXPECT_GT(boxen_je_fenster.value(QLatin1String(name)), 0) << name << " showed no combo box";
    }
    // The walk offers a choice in these (the card window's drive and the controller parameters' furnace
    // hold one entry each here).
    for (const char* name : {"FX_Kurve", "FX_Parameter", "FX_TempDatei", "FX_ProgWahl", "FX_Schritte"}) {
        EXPECT_TRUE(mit_tasten.contains(QLatin1String(name))) << name << ": no box was operated with the keys";
    }
}

std::string sprache_name(const ::testing::TestParamInfo<std::uint8_t>& info) {
    static const char* const namen[] = {"Deutsch", "Englisch", "Franzoesisch"};
    return namen[info.param];
}

INSTANTIATE_TEST_SUITE_P(Sprachen, Zugang, ::testing::Values(std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{2}),
                         sprache_name);

}  // namespace
}  // namespace fx
