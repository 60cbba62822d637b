// What assistive technology reads for the overview, the curve window and the status panels, as the main
// window runs them: names of function keys, table values, furnace buttons and panels, read through Qt's
// accessibility interfaces, in German and English, after caption changes and a language switch.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "curve/FX_Kurve.h"
#include "frame/FX_MDI.h"
#include "frame/fake_dialoge.h"
#include "frame/rahmen.h"
#include "frame/tastenleiste_qt.h"
#include "overview/FX_Menue.h"
#include "overview/uebersicht_fixture.h"
#include "frame/ui_text.h"
#include "platform/cp1252.h"
#include "support/eventually.h"
#include "support/zugang_pruefung.h"

namespace fx {
namespace {

QString gelesen(QWidget* w, QAccessible::Text art = QAccessible::Name) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(art) : QStringLiteral("<none>");
}

bool hat_steuerzeichen(const QString& s) {
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

// Every widget of the main window and its children: no name or description carries a control character.
void keine_steuerzeichen(QWidget* fenster) {
    QList<QWidget*> alle = fenster->findChildren<QWidget*>();
    alle.prepend(fenster);
    for (QWidget* w : alle) {
        for (QAccessible::Text art : {QAccessible::Name, QAccessible::Description}) {
            const QString t = gelesen(w, art);
            EXPECT_FALSE(hat_steuerzeichen(t)) << w->objectName().toStdString() << ": " << t.toStdString();
        }
    }
}

// Each key reads as its key and the caption it shows now, the caption's line breaks as blanks.
void tasten_lesen_sich_wie_gezeigt(Tastenleiste_Qt& leiste) {
    for (int k = 0; k < 8; ++k) {
        const QString caption = leiste.taste(k)->text().simplified();
        const QString erwartet = QStringLiteral("F%1").arg(k + 1) + (caption.isEmpty() ? QString() : u' ' + caption);
        EXPECT_EQ(gelesen(leiste.taste(k)), erwartet) << k;
    }
}

QString cp(const std::string& t) { return platform::fromCp1252(t); }

struct Sprache {
    std::uint8_t nr;
    const char* istwert;
    const char* meldungen;
    const char* programme;
    const char* ofen;
    const char* zeit;
};
const Sprache kSprachen[] = {{0, "Istwert", "Meldungen", "Programme", "Ofen", "Zeit"},
                             {1, "actual", "messages", "programs", "furnace", "time"}};

class Vorlesen : public ::testing::Test, protected test::Uebersicht_Welt {
protected:
    Hauptmenue menue;
    Rahmen rahmen{g, menue};
    test::FakeDialoge dialoge;
    std::unique_ptr<SPS_Abbild> abbild = std::make_unique<SPS_Abbild>();
    std::unique_ptr<FX_MDI> mdi;

    void SetUp() override {
        mdi = std::make_unique<FX_MDI>(g, rahmen, dialoge);
        FX_Menue_Anmelden(*mdi, {.bild = abbild.get()});
        FX_Kurve_Anmelden(*mdi, {});
        mdi->show();
        mdi->activateWindow();
        // Active before the windows open in it, as after a start: the activation comes through the event
        // loop and would otherwise reach the windows at some later step.
        ASSERT_EVENTUALLY(mdi->isActiveWindow());
    }
    void sprache(std::uint8_t s) {
        g.Sprache = s;
        mdi->Sprachumschalt();
    }
    FX_Menue* uebersicht() {
        mdi->zeigen(Fenster::Menue);
        QApplication::processEvents();
        return qobject_cast<FX_Menue*>(mdi->fenster(Fenster::Menue));
    }
    // F8 closes both windows.
    void schliessen(Fenster f) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
        QApplication::sendEvent(mdi->fenster(f), &e);
        for (int i = 0; i < 3; ++i) {
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
        ASSERT_EQ(mdi->fenster(f), nullptr);
    }
};

TEST_F(Vorlesen, OverviewKeysAndValuesAreNamedByKeyRowAndFurnaceInEachLanguage) {
    for (const Sprache& s : kSprachen) {
        SCOPED_TRACE(s.istwert);
        sprache(s.nr);
        g.Ofen_Nr = 0;  // no furnace chosen (a selection would survive the window and show again)
        FX_Menue* w = uebersicht();
        ASSERT_NE(w, nullptr);
        Tastenleiste_Qt& leiste = *w->tastenleiste();
        EXPECT_EQ(gelesen(leiste.taste(6)), QStringLiteral("F7 ") + QLatin1String(s.meldungen));
        EXPECT_EQ(gelesen(leiste.taste(0)), QStringLiteral("F1"));  // no furnace chosen: no caption
        tasten_lesen_sich_wie_gezeigt(leiste);

        // Before the first sweep the columns are headed "Ofen 1".."Ofen 8".
        auto* ist = w->findChild<QLabel*>(QStringLiteral("Istwert_2"));
        EXPECT_EQ(gelesen(ist),
                  QLatin1String(s.istwert) + QStringLiteral(", ") + QLatin1String(s.ofen) + QStringLiteral(" 3"));

        // A sweep: the furnace buttons show name and controller clock on two lines.
        g.SPS_Uhr_Text[2] = "12:30:05";
        (*abbild)(2, 37) = 1;  // a program runs in automatic mode
        (*abbild)(2, 42) = 2;
        (*abbild)(2, 43) = 8000;
        (*abbild)(2, 44) = 7985;
        w->Seite_Act();
        auto* knopf = w->findChild<QPushButton*>(QStringLiteral("OfenSelect_2"));
        ASSERT_TRUE(knopf->text().contains(u'\n'));
        EXPECT_EQ(gelesen(knopf), QStringLiteral("3: Kammer 3 12:30:05"));
        EXPECT_EQ(gelesen(ist), QLatin1String(s.istwert) + QStringLiteral(", 3: Kammer 3"));
        EXPECT_EQ(gelesen(ist, QAccessible::Description), ist->text().simplified());
        EXPECT_FALSE(w->findChild<QLabel*>(QStringLiteral("Status_2"))->text().isEmpty());
        EXPECT_TRUE(ist->text().contains(QStringLiteral("799")));
        // Every value of the table: its row heading and its furnace's first line, the value as description.
        const char* const zeilen[] = {"Befehl", "Soll_Bef", "Sollwert", "Istwert", "Stellwert", "Status"};
        for (int r = 0; r < 6; ++r) {
            const QString kopf = cp(w->anzeige().WERTTEXT[static_cast<std::size_t>(r)]).simplified();
            for (int f = 0; f < kOefen; ++f) {
                auto* l = w->findChild<QLabel*>(QStringLiteral("%1_%2").arg(QLatin1String(zeilen[r])).arg(f));
                EXPECT_EQ(gelesen(l), kopf + QStringLiteral(", %1: Kammer %1").arg(f + 1)) << zeilen[r] << f;
                EXPECT_EQ(gelesen(l, QAccessible::Description), l->text().simplified()) << zeilen[r] << f;
            }
        }

        // Choosing a furnace gives F1 its caption; the name follows it.
        knopf->click();
        ASSERT_FALSE(leiste.taste(0)->text().isEmpty());
        EXPECT_EQ(gelesen(leiste.taste(0)), QStringLiteral("F1 ") + QLatin1String(s.programme));
        tasten_lesen_sich_wie_gezeigt(leiste);
        keine_steuerzeichen(mdi.get());
        schliessen(Fenster::Menue);
    }
}

TEST_F(Vorlesen, KeyNamesFollowALanguageSwitchWhileTheOverviewIsOpen) {
    FX_Menue* w = uebersicht();
    ASSERT_NE(w, nullptr);
    Tastenleiste_Qt& leiste = *w->tastenleiste();
    w->findChild<QPushButton*>(QStringLiteral("OfenSelect_0"))->click();
    EXPECT_EQ(gelesen(leiste.taste(0)), QStringLiteral("F1 Programme"));
    sprache(1);
    // The captions follow the language at once; the names go with them, and a click keeps them.
    EXPECT_EQ(gelesen(leiste.taste(0)), QStringLiteral("F1 programs"));
    tasten_lesen_sich_wie_gezeigt(leiste);
    w->findChild<QPushButton*>(QStringLiteral("OfenSelect_0"))->click();
    EXPECT_EQ(gelesen(leiste.taste(0)), QStringLiteral("F1 programs"));
    tasten_lesen_sich_wie_gezeigt(leiste);
}

// The overview with a furnace chosen, halted (both command keys), a line in its error list and its trend,
// read as a screen reader reads it in German, English and French: every control named, no name shared, the
// keys read with their captions, the hidden focus box not presented, the error list named in the language.
TEST_F(Vorlesen, EveryControlOfTheFilledOverviewIsNamedInEachLanguage) {
    FX_Menue* w = uebersicht();
    ASSERT_NE(w, nullptr);
    (*abbild)(1, 37) = 2;
    g.Fehlerliste.push_back("13.12.2026 20:01:07   Line 130   Err: 10061    127.0.0.3");
    w->findChild<QPushButton*>(QStringLiteral("OfenSelect_1"))->click();
    w->Seite_Act();
    QApplication::processEvents();
    ASSERT_FALSE(w->tastenleiste()->taste(2)->text().isEmpty());
    for (std::uint8_t l : {0, 1, 2}) {
        SCOPED_TRACE(int(l));
        sprache(l);
        QApplication::processEvents();
        const test::Zugangs_Befund b = test::zugang_pruefen(w);
        EXPECT_TRUE(b.sauber()) << b.bericht().toStdString();
        EXPECT_EQ(gelesen(w->findChild<QWidget*>(QStringLiteral("List1"))), cp(Text_Nr(g, 94)));
        QAccessibleInterface* park = QAccessible::queryAccessibleInterface(w->findChild<QWidget*>(QStringLiteral("Fokus_Park")));
        ASSERT_NE(park, nullptr);
        EXPECT_TRUE(park->state().invisible);
        tasten_lesen_sich_wie_gezeigt(*w->tastenleiste());
    }
}

TEST_F(Vorlesen, CurveWindowKeysAreNamedInEachLanguage) {
    for (const Sprache& s : kSprachen) {
        SCOPED_TRACE(s.istwert);
        sprache(s.nr);
        rahmen.mnuform_Click(2);
        auto* kurve = qobject_cast<FX_Kurve*>(mdi->fenster(Fenster::Kurve));
        ASSERT_NE(kurve, nullptr);
        EXPECT_EQ(gelesen(kurve->tasten().taste(3)), QStringLiteral("F4 CSV-Export"));
        EXPECT_TRUE(gelesen(kurve->tasten().taste(7)).startsWith(QStringLiteral("F8 ")));
        tasten_lesen_sich_wie_gezeigt(kurve->tasten());
        EXPECT_EQ(gelesen(kurve->tasten().taste(0)),
                  QStringLiteral("F1 ") + QLatin1String(s.zeit) + QStringLiteral(" <<<"));
        keine_steuerzeichen(mdi.get());
        schliessen(Fenster::Kurve);
    }
}

TEST_F(Vorlesen, StatusPanelsReadTheirWordsWithoutTheRunningMark) {
    // The mark walks along the panel on every sweep; what is read stays the same.
    const std::string laeufe[] = {"P:1 Online \x7F         ", "P:1 Online     \x7F     ", "P:1 Online          \x7F"};
    for (const std::string& t : laeufe) {
        mdi->panel_text(0, t);
        EXPECT_EQ(gelesen(mdi->panel(0)), QStringLiteral("P:1 Online"));
    }
    mdi->panel_text(1, "T:2 Online S12 L       ");
    EXPECT_EQ(gelesen(mdi->panel(1)), QStringLiteral("T:2 Online S12 L"));
    keine_steuerzeichen(mdi.get());
}

}  // namespace
}  // namespace fx
