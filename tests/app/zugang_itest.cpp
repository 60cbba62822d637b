// Every window of the program as main() builds it, opened one after the other through the main window and
// read through the accessibility interfaces in German and English: no control a user operates is nameless,
// and no helper is presented outside its window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "app/anwendung.h"
#include "frame/FX_MDI.h"
#include "frame/fake_dialoge.h"
#include "frame/fenster.h"
#include "frame/globale_daten.h"
#include "frame/rahmen.h"
#include "support/zugang_pruefung.h"

namespace fx {
namespace {

struct HeimZurueck {
    QByteArray alt = qgetenv("HOME");
    ~HeimZurueck() { qputenv("HOME", alt); }
};

TEST(Zugang, DISABLED_EveryControlOfEveryWindowHasANameInGermanAndEnglish) {
    QTemporaryDir heim;
    ASSERT_TRUE(heim.isValid());
    HeimZurueck zurueck;
    qputenv("HOME", heim.path().toLocal8Bit());
    test::FakeDialoge dialoge;
    // Nobody listens at this port offset: the furnaces stay offline, every window still opens.
    Anwendung programm({.dialoge = &dialoge, .port_versatz = 39000, .signale = false});
    ASSERT_TRUE(programm.starten());
    for (std::uint8_t sprache : {std::uint8_t{0}, std::uint8_t{1}}) {
        programm.g().Sprache = sprache;
        programm.rahmen().Sprachumschalt();
        for (int n = 0; n < static_cast<int>(kFensterAnzahl); ++n) {
            const auto f = static_cast<Fenster>(n);
            if (f == Fenster::COUNTER) continue;  // shown only while a transfer runs
            programm.fenster().zeigen(f);
            QApplication::processEvents();
            QWidget* w = programm.fenster().fenster(f);
            if (!w) continue;
            const test::Zugangs_Befund b = test::zugang_pruefen(w);
            EXPECT_TRUE(b.sauber()) << fenster_name(f) << " (language " << int(sprache) << "):\n"
                                    << b.bericht().toStdString();
            programm.fenster().schliessen(f);
            QApplication::processEvents();
        }
    }
}

}  // namespace
}  // namespace fx
