// The program windows in the program as main() builds it (fx::Anwendung), against two simulated
// controllers, driven the way an operator drives them: mouse clicks into fields and lists, typed digits,
// the wheel and the scroll bar's arrow and page, arrow keys, Enter, the function keys and the main window's
// menu entries.
//  - A value typed into a step stays with that step whichever way the columns are scrolled before Enter,
//    and reaches the program file and the controller there.
//  - "Programm Edit" takes the controller's program even while a step editor is the active window.
//  - Oeffnen in the selection window shows the chosen program, also over an editor in paste mode, and
//    only after an editor holding changes was allowed to close.
//  - A program pasted from the controller program view keeps its name.
//  - The selection window's number follows the list row chosen with the arrow keys; a delete that could
//    not be written leaves the program listed; the window opens on the editor's furnace.
//  - Every field holds the limits of its furnace when typed, and the whole program again before it is
//    saved or sent.
//  - The controls of the three windows are named in the chosen language and follow a language change at
//    once; the hidden focus box is passed over and emptied by Enter; a cycle's unit and a hold step's
//    read-only set point show as they are. Pictures in German and English at two sizes
//    (artifacts/programme_*.png).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <filesystem>
#include <memory>

#include "app/anwendung.h"
#include "base/codecs.h"
#include "formats/program_file.h"
#include "frame/FX_MDI.h"
#include "frame/fake_dialoge.h"
#include "frame/hauptmenue.h"
#include "frame/konfig.h"
#include "frame/pfade.h"
#include "frame/rahmen.h"
#include "frame/system_uhr.h"
#include "frame/tastenleiste_qt.h"
#include "furnace-sim/simulator.h"
#include "link/link_daten.h"
#include "platform/fokus_park_qt.h"
#include "programs/FX_ProgView.h"
#include "programs/FX_ProgWahl.h"
#include "programs/FX_Schritte.h"
#include "programs/programm.h"
#include "programs/schritt_regeln.h"
#include "support/net_test_util.h"
#include "support/zugang_pruefung.h"

namespace fx {
namespace {

namespace fs = std::filesystem;

const DateTime kGesichert{2024, 3, 5, 14, 30, 59};

struct HeimZurueck {
    QByteArray alt = qgetenv("HOME");
    ~HeimZurueck() { qputenv("HOME", alt); }
};

Programm_Schritt S(int befehl, int soll, int wert, int maxout = 100, int zuluft = 0) {
    Programm_Schritt s;
    s.Befehl = static_cast<std::uint8_t>(befehl);
    s.Sollwert = static_cast<std::int16_t>(soll);
    s.Gradient = s.Zeit = static_cast<std::int16_t>(wert);
    s.MaxOut = static_cast<std::int16_t>(maxout);
    s.Zuluft = static_cast<std::int16_t>(zuluft);
    s.Befehl_Alt = s.Befehl;
    return s;
}

// Twelve steps with a set point of their own each, so that a value in the wrong step shows.
Programm pc_programm() {
    Programm p = leeres_programm(16, kGesichert);
    p.Name = "Sintern PC      ";
    const int soll[12] = {600, 800, 0, 1000, 1100, 900, 700, 500, 450, 400, 300, 200};
    for (int k = 0; k < 12; ++k) {
        p.Schritte[static_cast<std::size_t>(k)] = k == 2 ? S(Haltezeit, 0, 20) : S(Rampe, soll[k], 1500 - 100 * k, 100, 50);
    }
    p.Schritte[0].Ausgang = 0x01;
    return p;
}

// The program's main loop deletes a window that a menu entry, a key or a click closed as soon as the
// handler has returned. Here the handlers are called from outside any event loop, where Qt keeps such
// deletions (deleteLater) until a loop runs: a closed window would live on. Each operator action therefore
// ends as it ends in the program, with the windows it closed deleted.
void geschlossene_fenster_loeschen() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// What the windows posted for themselves (the layout of a resized work area with its scroll bars, of
// changed texts), done now, as the program's main loop does it before the operator's next action.
void ausstehendes_erledigen() { QCoreApplication::sendPostedEvents(); }

// Keys and clicks go where a keyboard and a mouse send them.
QWidget* fokus() { return QApplication::focusWidget(); }

void tippen(const QString& text) {
    ASSERT_NE(fokus(), nullptr);
    QTest::keyClicks(fokus(), text);
    geschlossene_fenster_loeschen();
}

void taste(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    ASSERT_NE(fokus(), nullptr);
    QTest::keyClick(fokus(), k, m);
    geschlossene_fenster_loeschen();
}

void klicken(QWidget* w, QPoint p = {}) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, p.isNull() ? w->rect().center() : p);
    geschlossene_fenster_loeschen();
}

void klicken(QListWidget* l, int zeile) {
    QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(l->item(zeile)).center());
    geschlossene_fenster_loeschen();
}

// One notch of the wheel (down) over a widget.
void rad(QWidget* w) {
    const QPointF p = w->rect().center();
    QWheelEvent e(p, w->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(w, &e);
}

// A click on a part of a scroll bar (its arrow or the page beside the handle).
void leiste_klicken(QScrollBar* s, QStyle::SubControl teil) {
    QStyleOptionSlider o;
    o.initFrom(s);
    o.orientation = s->orientation();
    o.minimum = s->minimum();
    o.maximum = s->maximum();
    o.sliderPosition = o.sliderValue = s->value();
    o.singleStep = s->singleStep();
    o.pageStep = s->pageStep();
    o.upsideDown = false;
    const QRect r = s->style()->subControlRect(QStyle::CC_ScrollBar, &o, teil, s);
    ASSERT_FALSE(r.isEmpty());
    klicken(s, r.center());
}

// A wait that a helper returning a window cannot assert: the failure is recorded, and the helper gives up.
bool gelingt(const ::testing::AssertionResult& r) {
    EXPECT_TRUE(r);
    return static_cast<bool>(r);
}

// The window asks the platform for the activation, which arrives through the event loop; keys and the
// focus go to the window once it is the active one.
::testing::AssertionResult aktivieren(QWidget* w) {
    w->activateWindow();
    return fxtest::eventually([w] { return w->isActiveWindow(); },
                              w->objectName().toStdString() + " is the active window");
}

class ProgrammFenster : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(heim_.isValid());
        qputenv("HOME", heim_.path().toLocal8Bit());
        fxsim::SimulatorConfig config;
        config.furnaces = 2;
        config.base = fxsim::uniqueLoopbackBase();
        config.portOffset = fxsim::usablePortOffset();
        config.dynamics = false;
        sim_ = std::make_unique<fxsim::Simulator>(config);
        for (int f = 0; f < 2; ++f) {
            fxsim::Identity id = sim_->controller(f).identity();
            id.name = f == 0 ? "Kammerofen 1" : "Haubenofen 2";
            id.serial = f == 0 ? "2403-117-501" : "2403-117-502";
            id.optionWord = 0x0F00;  // manual and cycle steps, output and analog rows
            sim_->controller(f).setIdentity(id);
        }
        QString fehler;
        ASSERT_TRUE(sim_->start(&fehler)) << fehler.toStdString();
        regler_programm(0, "Regler          ", {{Rampe, 700, 1000, 100}, {Haltezeit, 0, 15, 100}});
        regler_programm(1, "Haube 2         ", {{Rampe, 500, 500, 100}});

        // The configuration the program loads, written by its own loader and writer.
        {
            auto g = std::make_unique<Globale_Daten>();
            test::FakeDialoge d;
            SystemUhr uhr;
            ASSERT_TRUE(Pfade_INIT(*g));
            ASSERT_TRUE(Konfig_laden(*g, d, uhr));
            for (int f = 0; f < 2; ++f) {
                const auto fi = static_cast<std::size_t>(f);
                const fxsim::Identity id = sim_->controller(f).identity();
                const quint32 a = sim_->addressOf(f).toIPv4Address();
                g->IP_Adresse[fi] = {static_cast<std::uint8_t>(a >> 24), static_cast<std::uint8_t>(a >> 16),
                                     static_cast<std::uint8_t>(a >> 8), static_cast<std::uint8_t>(a)};
                g->IP_Modus[fi] = false;
                g->Ofen_Aktiv_Option[fi] = true;
                g->Ofen_Name[fi] = id.name;
                g->Ofen_Name2[fi] = id.name;
                g->Ofen_Serie[fi] = id.serial;
                g->Ofen_Optionen[fi] = MKI(id.optionWord);
                g->Ofen_Art[fi + 1] = id.layoutWord;
                g->Max_Temp[fi] = id.maxTemperature;
                g->Tuer_Freigabe[fi] = id.doorTemperature;
                g->Max_Steigung[fi] = id.maxGradient;  // 600.0 K/h
            }
            ASSERT_TRUE(Konfig_Sichern(*g));
        }
        programm_ = std::make_unique<Anwendung>(
            Anwendung_Optionen{.dialoge = &dialoge_, .port_versatz = config.portOffset, .signale = false});
        ASSERT_TRUE(programm_->starten());
        programm_->fenster().resize(1280, 960);
        programm_->fenster().activateWindow();
        ASSERT_TRUE(fxtest::eventually([&] { return g().Ofen_Online[0] && g().Ofen_Online[1]; },
                                       "both controllers are online"));
        // The track names the controller's message state file would hold.
        const char* spuren[] = {"Tuer    ", "Kuehlung", "Vakuum  ", "Argon   "};
        for (int n = 1; n <= 2; ++n) {
            for (std::size_t t = 0; t < 4; ++t) g().Spur_Name[static_cast<std::size_t>(n)][t] = spuren[t];
            g().Spur_Zusatz[static_cast<std::size_t>(n)][0] = "Zuluft m3/h     ";
            g().Spur_Zusatz[static_cast<std::size_t>(n)][1] = "Stickstoff l/h  ";
        }
        datei_ = *programmdatei_fuer_ofen(g(), g().Prog_Pfad, 1).datei;
        std::string f;
        ASSERT_TRUE(Programmdatei_Anlegen(datei_, 100, kGesichert, f)) << f;
        for (int p : {3, 7, 42}) {
            Programm q = leeres_programm(16, kGesichert);
            q.Name = "Programm " + std::to_string(p);
            q.Schritte[0] = S(Rampe, 100 * p % 1200, 1000);
            ASSERT_TRUE(Programm_Sichern({1, p, datei_, 16}, q, 1720, kGesichert).ok);
        }
        ASSERT_TRUE(Programm_Sichern({1, 5, datei_, 16}, pc_programm(), 1720, kGesichert).ok);
    }

    void TearDown() override {
        dialoge_.antwort = Antwort::Nein;
        programm_.reset();
        sim_.reset();
    }

    Globale_Daten& g() { return programm_->g(); }
    FX_MDI& fenster() { return programm_->fenster(); }
    Hauptmenue& menue() { return programm_->menue(); }
    fxsim::SimController& regler(int f = 0) { return sim_->controller(f); }
    FX_Schritte* editor() { return qobject_cast<FX_Schritte*>(fenster().fenster(Fenster::Schritte)); }
    FX_ProgWahl* wahl() { return qobject_cast<FX_ProgWahl*>(fenster().fenster(Fenster::ProgWahl)); }
    FX_ProgView* view() { return qobject_cast<FX_ProgView*>(fenster().fenster(Fenster::ProgView)); }
    QLabel* label(QWidget* w, const char* name) { return w->findChild<QLabel*>(QString::fromLatin1(name)); }

    // A program in the controller's working area (words 100..199) of controller f.
    void regler_programm(int f, const std::string& name, const std::vector<std::array<int, 4>>& schritte) {
        for (int k = 0; k < 20; ++k) {
            const bool da = k < static_cast<int>(schritte.size());
            const auto& s = da ? schritte[static_cast<std::size_t>(k)] : std::array<int, 4>{};
            regler(f).setWord(100 + k, static_cast<std::int16_t>(s[0]));
            regler(f).setWord(120 + k, static_cast<std::int16_t>(s[1]));
            regler(f).setWord(140 + k, static_cast<std::int16_t>(s[2]));
            regler(f).setWord(160 + k, static_cast<std::int16_t>(s[3]));
        }
        for (int j = 0; j < 8; ++j) {
            const auto lo = static_cast<unsigned char>(name[2 * static_cast<std::size_t>(j)]);
            const auto hi = static_cast<unsigned char>(name[2 * static_cast<std::size_t>(j) + 1]);
            regler(f).setWord(180 + j, static_cast<std::int16_t>(lo | (hi << 8)));
        }
    }

    // A menu entry as the operator clicks it; a disabled entry does nothing.
    void menue_klicken(Menue m) {
        QAction* a = fenster().aktion(m);
        ASSERT_NE(a, nullptr);
        a->trigger();
        geschlossene_fenster_loeschen();
    }

    // The step editor as the operator finds it: the main window active, and the focus in the editor's
    // hidden box, where the editor puts it from the event loop once it stands (a click into a field before
    // that would lose its focus to the box).
    ::testing::AssertionResult editor_bereit() {
        fenster().activateWindow();
        return fxtest::eventually(
            [&] {
                FX_Schritte* e = editor();
                return e && fenster().isActiveWindow() && fokus() == e->findChild<platform::FokusPark*>();
            },
            "the main window is active with the focus in the step editor's hidden box");
    }

    // "Programme", the number typed into the number box, Enter, Enter on Oeffnen.
    FX_Schritte* oeffnen(int nr) {
        menue_klicken(Menue::mnuOeffnen);
        FX_ProgWahl* p = wahl();
        if (!p || !gelingt(aktivieren(p))) return nullptr;
        klicken(p->text1());
        p->text1()->selectAll();
        tippen(QString::number(nr));
        taste(Qt::Key_Return);
        // Leaving the number box hands the focus to Oeffnen from the event loop.
        if (!gelingt(fxtest::eventually([&] { return p->oeffnen_button()->hasFocus(); }, "Oeffnen has the focus")))
            return nullptr;
        taste(Qt::Key_Return);
        return gelingt(editor_bereit()) ? editor() : nullptr;
    }

    // The overview's furnace button, then F1: the controller program view of that furnace.
    FX_ProgView* view_oeffnen(int ofen) {
        if (!gelingt(aktivieren(&fenster()))) return nullptr;
        if (!menue().offen(Fenster::Menue)) menue_klicken(Menue::mnuform1);
        QWidget* uebersicht = fenster().fenster(Fenster::Menue);
        if (!uebersicht) return nullptr;
        auto* knopf = uebersicht->findChild<QPushButton*>(QStringLiteral("OfenSelect_%1").arg(ofen - 1));
        if (!knopf || !gelingt(fxtest::eventually([&] { return knopf->isEnabled(); },
                                                   "the overview's button of furnace " + std::to_string(ofen) +
                                                       " is enabled")))
            return nullptr;
        klicken(knopf);
        if (g().Ofen_Nr != ofen) return nullptr;
        taste(Qt::Key_F1);
        FX_ProgView* v = view();
        // The view shows the controller's program once the polling has read it.
        if (!v || !gelingt(fxtest::eventually(
                      [&] { return programm_->link_daten().SPS_Daten(ofen - 1, 120) == regler(ofen - 1).word(120); },
                      "the polling has read the program of controller " + std::to_string(ofen))))
            return nullptr;
        v->Seite_Act();
        return v;
    }

    Prog_Daten datei_programm(int nr) {
        const Prog_Lesen l = prog_datei_lesen(datei_, nr, 16);
        return l.programm ? *l.programm : Prog_Daten{};
    }

    QTemporaryDir heim_;
    HeimZurueck zurueck_;
    std::unique_ptr<fxsim::Simulator> sim_;
    test::FakeDialoge dialoge_;
    std::unique_ptr<Anwendung> programm_;
    fs::path datei_;
};

TEST_F(ProgrammFenster, TypedValueStaysWithItsStepWhateverScrollsTheColumnsBeforeEnter) {
    struct Fall {
        const char* wie;
        std::function<void(FX_Schritte*)> rollen;
    };
    const std::vector<Fall> faelle = {
        {"wheel over the scroll bar", [](FX_Schritte* e) { rad(e->scroll()); }},
        {"the scroll bar's arrow", [](FX_Schritte* e) { leiste_klicken(e->scroll(), QStyle::SC_ScrollBarAddLine); }},
        {"the scroll bar's page", [](FX_Schritte* e) { leiste_klicken(e->scroll(), QStyle::SC_ScrollBarAddPage); }},
    };
    const Programm vorher = pc_programm();
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        const Fall& fall = faelle[i];
        SCOPED_TRACE(fall.wie);
        ASSERT_TRUE(Programm_Sichern({1, 5, datei_, 16}, vorher, 1720, kGesichert).ok);
        FX_Schritte* e = oeffnen(5);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->feld('S', 0)->text(), QStringLiteral("600"));

        klicken(e->feld('S', 0));
        ASSERT_EQ(fokus(), e->feld('S', 0));
        e->feld('S', 0)->selectAll();
        tippen(QStringLiteral("900"));
        fall.rollen(e);
        const int erster = e->scroll()->value();
        ASSERT_GT(erster, 0);
        taste(Qt::Key_Return);

        // Step 1 holds what was typed, every other step what it held; the first column shows its own step.
        Programm erwartet = vorher;
        erwartet.Schritte[0].Sollwert = 900;
        haltesollwerte_setzen(erwartet);
        for (int k = 0; k < 20; ++k) {
            EXPECT_EQ(e->programm().Schritte[static_cast<std::size_t>(k)].Sollwert,
                      erwartet.Schritte[static_cast<std::size_t>(k)].Sollwert)
                << "step " << k + 1;
        }
        EXPECT_EQ(e->feld('S', 0)->text(), QString::number(erwartet.Schritte[static_cast<std::size_t>(erster)].Sollwert));
        EXPECT_TRUE(e->geaendert());

        // F7 saves (the program is changed); the file holds the typed value in step 1 only.
        taste(Qt::Key_F7);
        const Prog_Daten d = datei_programm(5);
        EXPECT_EQ(d.schritte[0].sollwert, 900);
        EXPECT_EQ(d.schritte[1].sollwert, 800);
        EXPECT_EQ(d.schritte[static_cast<std::size_t>(erster)].sollwert,
                  erwartet.Schritte[static_cast<std::size_t>(erster)].Sollwert);
        if (i + 1 == faelle.size()) {
            // Saved and unchanged: F7 now loads the program into the controller, as typed.
            ASSERT_EQ(e->tastenleiste()->taste(6)->text(), QStringLiteral("Laden 1:Kammerofen 1"));
            taste(Qt::Key_F7);
            ASSERT_EVENTUALLY(regler().word(120) == 900);
            EXPECT_EQ(regler().word(121), 800);
            EXPECT_EQ(regler().word(120 + erster), erwartet.Schritte[static_cast<std::size_t>(erster)].Sollwert);
            ASSERT_EVENTUALLY(!menue().offen(Fenster::COUNTER));
        }
        ASSERT_TRUE(fenster().schliessen(Fenster::Schritte));
        geschlossene_fenster_loeschen();
    }
    EXPECT_TRUE(dialoge_.meldungen.empty());
}

TEST_F(ProgrammFenster, ProgrammEditTakesTheControllersProgramWhileTheEditorIsActive) {
    ASSERT_NE(view_oeffnen(1), nullptr);
    FX_Schritte* e = oeffnen(5);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(g().Editor_Aktiv, 1);
    // The view's one-second tick offers "Programm Edit" while the editor is the active window.
    ASSERT_EVENTUALLY(menue().enabled(Menue::mnuform4));
    ASSERT_EQ(g().Editor_Aktiv, 1);
    menue_klicken(Menue::mnuform4);
    e = editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(g().Einfuege_Modus, 1);
    EXPECT_EQ(label(e, "Label7_1")->text(), QStringLiteral("aktuell"));
    EXPECT_EQ(e->name_feld()->text(), QStringLiteral("Regler"));
    EXPECT_EQ(e->programm().Schritte[0].Sollwert, 700);
    EXPECT_EQ(e->programm().Schritte[1].Befehl, Haltezeit);
    EXPECT_EQ(e->programm().Schritte[2].Befehl, Befehl_Ende);
    // F7 loads it back unchanged: the controller keeps its own program.
    ASSERT_TRUE(editor_bereit());
    taste(Qt::Key_F7);
    ASSERT_EVENTUALLY(regler().writeCount(120) > 0);
    EXPECT_EQ(regler().word(120), 700);
    EXPECT_EQ(regler().word(141), 15);
    EXPECT_EQ(regler().word(102), 0);
}

// The selection window stays open while the controller's program is taken into an editor in paste mode;
// Oeffnen there then shows the chosen program in normal mode, with the normal mode's keys and menu.
TEST_F(ProgrammFenster, OeffnenShowsTheChosenProgramOverAnEditorInPasteMode) {
    menue_klicken(Menue::mnuOeffnen);
    FX_ProgWahl* p = wahl();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(view_oeffnen(1), nullptr);
    ASSERT_EVENTUALLY(menue().enabled(Menue::mnuform4));
    menue_klicken(Menue::mnuform4);
    ASSERT_NE(editor(), nullptr);
    ASSERT_EQ(g().Einfuege_Modus, 1);
    ASSERT_EQ(wahl(), p);

    ASSERT_TRUE(aktivieren(p));
    klicken(p->progList1(), 1);  // program 5
    ASSERT_EQ(p->text1()->text(), QStringLiteral("005"));
    klicken(p->oeffnen_button());
    EXPECT_EQ(wahl(), nullptr);
    ASSERT_TRUE(editor_bereit());
    FX_Schritte* e = editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(g().Einfuege_Modus, 0);
    EXPECT_EQ(label(e, "Label7_1")->text(), QStringLiteral("Prog-Nr: 5"));
    EXPECT_EQ(e->feld('S', 0)->text(), QStringLiteral("600"));
    EXPECT_EQ(e->name_feld()->text(), QStringLiteral("Sintern PC"));
    EXPECT_EQ(e->tastenleiste()->taste(0)->text(), QStringLiteral("Laden Speicher 1"));
    // The menu of the normal mode, set by the editor's activation.
    EXPECT_EVENTUALLY(menue().enabled(Menue::mnuform6));
    EXPECT_EVENTUALLY(menue().enabled(Menue::mnuform7));  // the controller's program is in the clip buffer
    EXPECT_FALSE(menue().enabled(Menue::mnuform4));
    // A change here is the file's program's change: F7 saves it.
    klicken(e->feld('S', 0));
    e->feld('S', 0)->selectAll();
    tippen(QStringLiteral("650"));
    taste(Qt::Key_Return);
    taste(Qt::Key_F7);
    EXPECT_EQ(datei_programm(5).schritte[0].sollwert, 650);
}

TEST_F(ProgrammFenster, PastedProgramKeepsItsNameAndEveryFieldLimitHoldsBeforeSaveAndTransfer) {
    // The controller's program: a 16-character name, and a step out of view whose values no field takes.
    regler_programm(0, "Speicher 4 lang ",
                    {{Rampe, 710, 1000, 100}, {Haltezeit, 0, 15, 100}, {Rampe, 800, 500, 100}, {Rampe, 900, 500, 100},
                     {Rampe, 1000, 500, 100}, {Rampe, 1000, 500, 100}, {Rampe, 1000, 500, 100}, {Rampe, 1000, 500, 100},
                     {Rampe, 1000, 500, 100}, {Rampe, 1000, 500, 100}, {Rampe, 1000, 500, 100}, {Rampe, 1000, 500, 100},
                     {Rampe, 1000, 500, 100}, {Rampe, 1000, 500, 100},
                     {Rampe | (2000 << 4), 1500, 12000, (255 << 8) | 150}});
    ASSERT_NE(view_oeffnen(1), nullptr);
    ASSERT_EVENTUALLY(menue().enabled(Menue::mnuform6));
    menue_klicken(Menue::mnuform6);  // "Programm kopieren"
    ASSERT_TRUE(programm_->puffer().Puffer_Gefuellt);

    // Pasted into an empty program 9: its name arrives in the name field and is saved with it.
    FX_Schritte* e = oeffnen(9);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->name_feld()->text(), QString());
    ASSERT_TRUE(menue().enabled(Menue::mnuform7));
    menue_klicken(Menue::mnuform7);  // "Programm einfuegen"
    EXPECT_EQ(e->name_feld()->text(), QStringLiteral("Speicher 4 lang"));
    ASSERT_TRUE(editor_bereit());
    ASSERT_EQ(e->tastenleiste()->taste(6)->text(), QStringLiteral("speichern"));
    taste(Qt::Key_F7);
    Prog_Daten d = datei_programm(9);
    EXPECT_EQ(d.name, "Speicher 4 lang ");
    // Step 15 was never in view: it is held to its fields' limits on the way into the file.
    const Prog_Schritt_Daten& s = d.schritte[14];
    EXPECT_EQ(s.sollwert, 1200);  // the furnace's maximum temperature, 1200.0 degC
    EXPECT_EQ(s.gradient, 9999);
    EXPECT_EQ(s.maxout, 100);
    EXPECT_EQ(s.zuluft, 250);
    EXPECT_EQ(s.analog, 1000);
    EXPECT_EQ(d.schritte[0].sollwert, 710);

    // The same program edited as the controller's and loaded back: held to the same limits on its way.
    ASSERT_TRUE(fenster().schliessen(Fenster::Schritte));
    ASSERT_NE(view_oeffnen(1), nullptr);
    ASSERT_EVENTUALLY(menue().enabled(Menue::mnuform4));
    menue_klicken(Menue::mnuform4);
    e = editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name_feld()->text(), QStringLiteral("Speicher 4 lang"));
    ASSERT_TRUE(editor_bereit());
    taste(Qt::Key_F7);
    ASSERT_EVENTUALLY(regler().word(134) == 1200);
    EXPECT_EQ(regler().word(154), 9999);
    EXPECT_EQ(regler().word(174) & 0xFF, 100);
    EXPECT_EQ(regler().word(120), 710);
    EXPECT_TRUE(dialoge_.meldungen.empty());
}

// The limits the field rules give for this furnace (maximum temperature 1200.0 degC, supply air up to 250),
// typed into the fields of step 1 (a ramp) and step 3 (a hold). The furnace's maximum gradient (600.0 K/h)
// is no limit of the gradient field: its range is 0.0 .. 999.9 K/h for every furnace.
TEST_F(ProgrammFenster, TypedValuesAreHeldToTheirFieldsLimits) {
    FX_Schritte* e = oeffnen(5);
    ASSERT_NE(e, nullptr);
    struct Fall {
        char feld;
        int spalte;
        const char* getippt;
        const char* gezeigt;
        std::function<int(const Programm_Schritt&)> wert;
        int gespeichert;
    };
    const auto soll = [](const Programm_Schritt& s) { return int{s.Sollwert}; };
    const auto grad = [](const Programm_Schritt& s) { return int{s.Gradient}; };
    const auto zeit = [](const Programm_Schritt& s) { return int{s.Zeit}; };
    const std::vector<Fall> faelle = {
        {'S', 0, "1500", "1200", soll, 1200},        {'S', 0, "-20", "0", soll, 0},
        {'S', 0, "850.5", "850", soll, 850},         {'G', 0, "999.9", "999.9", grad, 9999},
        {'G', 0, "1000", "999.9", grad, 9999},       {'G', 0, "600.04", "600.0", grad, 6000},
        {'G', 2, "1000", "999.9", zeit, 9999},       {'Z', 0, "300", "250", [](const Programm_Schritt& s) { return int{s.Zuluft}; }, 250},
        {'A', 0, "1200", "1000", [](const Programm_Schritt& s) { return int{s.Analog}; }, 1000},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(1, f.feld) + " " + f.getippt);
        QLineEdit* feld = e->feld(f.feld, f.spalte);
        ASSERT_TRUE(feld->isVisible());
        klicken(feld);
        ASSERT_EQ(fokus(), feld);
        feld->selectAll();
        tippen(QString::fromLatin1(f.getippt));
        taste(Qt::Key_Tab);
        EXPECT_EQ(feld->text(), QString::fromLatin1(f.gezeigt));
        EXPECT_EQ(f.wert(e->programm().Schritte[static_cast<std::size_t>(f.spalte)]), f.gespeichert);
    }
}

TEST_F(ProgrammFenster, SelectionWindowNumberFollowsTheRowAFailedDeleteKeepsItAndItOpensOnTheEditorsFurnace) {
    menue_klicken(Menue::mnuOeffnen);
    FX_ProgWahl* p = wahl();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(aktivieren(p));
    QListWidget* l = p->progList1();
    ASSERT_EQ(l->count(), 4);  // 3, 5, 7, 42
    klicken(l, 0);
    ASSERT_EQ(fokus(), l);
    struct Fall {
        Qt::Key taste;
        const char* nummer;
    };
    for (const Fall& f : {Fall{Qt::Key_Down, "005"}, Fall{Qt::Key_Down, "007"}, Fall{Qt::Key_End, "042"},
                          Fall{Qt::Key_Up, "007"}, Fall{Qt::Key_Home, "003"}, Fall{Qt::Key_Down, "005"}}) {
        taste(f.taste);
        EXPECT_EQ(p->text1()->text(), QString::fromLatin1(f.nummer)) << f.nummer;
        EXPECT_TRUE(p->oeffnen_button()->isEnabled());
        EXPECT_TRUE(p->loeschen_button()->isEnabled());
    }

    // Loeschen acts on the row the arrows reached (program 5), and only the file's own state shows: a
    // delete that cannot be written keeps the program in the list and in the number box.
    const fs::path echt = datei_.string() + ".echt";
    fs::rename(datei_, echt);
    fs::create_symlink("/dev/full", datei_);
    dialoge_.antwort = Antwort::Ja;
    klicken(p->loeschen_button());
    ASSERT_EQ(dialoge_.fragen.size(), 1u);
    EXPECT_EQ(dialoge_.fragen[0].zeilen[0], "Kammerofen 1    , Programm 5");
    ASSERT_EQ(dialoge_.meldungen.size(), 1u);
    EXPECT_NE(dialoge_.meldungen[0].find("CX_DEN01.PRG"), std::string::npos);
    EXPECT_EQ(l->count(), 4);
    EXPECT_EQ(p->text1()->text(), QStringLiteral("005"));
    fs::remove(datei_);
    fs::rename(echt, datei_);
    klicken(p->loeschen_button());
    EXPECT_EQ(l->count(), 3);
    EXPECT_FALSE(prog_datei_lesen(datei_, 5, 16).programm.has_value());
    EXPECT_EQ(datei_programm(7).name, "Programm 7      ");
    klicken(p->cancel_button());

    // After a paste-mode edit of furnace 2 the window opens on furnace 2, not on the furnace it listed last.
    ASSERT_NE(view_oeffnen(2), nullptr);
    ASSERT_EVENTUALLY(menue().enabled(Menue::mnuform4));
    menue_klicken(Menue::mnuform4);
    ASSERT_NE(editor(), nullptr);
    ASSERT_TRUE(fenster().schliessen(Fenster::Schritte));
    menue_klicken(Menue::mnuOeffnen);
    p = wahl();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->combo1()->currentText().left(2), QStringLiteral("2:"));
    EXPECT_NE(p->windowTitle().indexOf(QStringLiteral("CX_DEN02.PRG")), -1);
    // A furnace chosen here is the one it opens on next time, also after Abbruch.
    ASSERT_TRUE(aktivieren(p));
    p->combo1()->setFocus();
    taste(Qt::Key_Up);
    EXPECT_NE(p->windowTitle().indexOf(QStringLiteral("CX_DEN01.PRG")), -1);
    klicken(p->cancel_button());
    menue_klicken(Menue::mnuOeffnen);
    ASSERT_NE(wahl(), nullptr);
    EXPECT_EQ(wahl()->combo1()->currentText().left(2), QStringLiteral("1:"));
    EXPECT_EQ(wahl()->progList1()->count(), 3);
}

// Every control of the three windows with a program loaded, in German, English and German again, and
// what a language change does to them while they are open: the program view with the selection window
// over it, then the step editor the selection window opened.
TEST_F(ProgrammFenster, ControlsAreNamedInTheChosenLanguageAndFollowALanguageChangeAtOnce) {
    const auto name = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    const auto sprache = [&](std::uint8_t nr) {
        g().Sprache = nr;
        programm_->rahmen().Sprachumschalt();
        // At once: no timer runs before the checks.
    };
    const auto sauber = [](QWidget* w) {
        const test::Zugangs_Befund b = test::zugang_pruefen(w);
        EXPECT_TRUE(b.sauber()) << w->objectName().toStdString() << ":\n" << b.bericht().toStdString();
    };
    FX_ProgView* v = view_oeffnen(1);
    ASSERT_NE(v, nullptr);
    menue_klicken(Menue::mnuOeffnen);
    FX_ProgWahl* p = wahl();
    ASSERT_NE(p, nullptr);
    klicken(p->progList1(), 1);
    for (std::uint8_t nr : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{0}}) {
        SCOPED_TRACE(int{nr});
        sprache(nr);
        const bool de = nr == 0;
        EXPECT_EQ(name(p->text1()), de ? QStringLiteral("Programm") : QStringLiteral("program"));
        // A combo box reads what it is for, then the entry it shows.
        EXPECT_EQ(name(p->combo1()),
                  (de ? QStringLiteral("Ofen: ") : QStringLiteral("furnace: ")) + p->combo1()->currentText().simplified());
        EXPECT_EQ(p->oeffnen_button()->text(), de ? QString::fromUtf8("Öffnen") : QStringLiteral("open"));
        EXPECT_EQ(p->cancel_button()->text(), de ? QStringLiteral("Abbruch") : QStringLiteral("cancel"));
        EXPECT_EQ(name(v->findChild<QLineEdit*>(QStringLiteral("Sollwert_0"))),
                  de ? QStringLiteral("Sollwert Schritt 1") : QStringLiteral("set point step 1"));
        EXPECT_EQ(name(v->findChild<QLineEdit*>(QStringLiteral("Gradient_1"))),
                  de ? QStringLiteral("Haltezeit Schritt 2") : QStringLiteral("hold time step 2"));
        EXPECT_EQ(name(v->findChild<QPushButton*>(QStringLiteral("OUTPUT2_0"))),
                  de ? QStringLiteral("Kuehlung Schritt 1 -0-") : QStringLiteral("Kuehlung step 1 -0-"));
        EXPECT_EQ(v->windowTitle(), de ? QStringLiteral("Programm Ofen 1, aktuell") : QStringLiteral("program furnace 1, current"));
        sauber(p);
        sauber(v);
    }

    klicken(p->oeffnen_button());
    ASSERT_TRUE(editor_bereit());
    FX_Schritte* e = editor();
    ASSERT_NE(e, nullptr);
    for (std::uint8_t nr : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{0}}) {
        SCOPED_TRACE(int{nr});
        sprache(nr);
        const bool de = nr == 0;
        EXPECT_EQ(name(e->feld('S', 0)), de ? QStringLiteral("Sollwert Schritt 1") : QStringLiteral("set point step 1"));
        EXPECT_EQ(name(e->feld('G', 0)), de ? QStringLiteral("Gradient Schritt 1") : QStringLiteral("gradient step 1"));
        EXPECT_EQ(name(e->feld('G', 2)), de ? QStringLiteral("Haltezeit Schritt 3") : QStringLiteral("hold time step 3"));
        EXPECT_EQ(name(e->feld('Z', 0)), de ? QStringLiteral("Zuluft m3/h Schritt 1") : QStringLiteral("Zuluft m3/h step 1"));
        EXPECT_EQ(name(e->ausgang(1, 0)), de ? QStringLiteral("Tuer Schritt 1 -1-") : QStringLiteral("Tuer step 1 -1-"));
        EXPECT_EQ(name(e->befehl(0)), de ? QStringLiteral("Befehl Schritt 1: Rampe") : QStringLiteral("command step 1: ramp"));
        EXPECT_EQ(name(e->name_feld()), de ? QStringLiteral("Programmname") : QStringLiteral("program name"));
        EXPECT_EQ(e->befehl(0)->currentText().trimmed(), de ? QStringLiteral("Rampe") : QStringLiteral("ramp"));
        EXPECT_EQ(e->feld('G', 2)->toolTip(), de ? QStringLiteral("Haltezeit 0.0 - 999.9") : QStringLiteral("hold 0.0 - 999.9"));
        EXPECT_EQ(name(e->tastenleiste()->taste(7)), de ? QStringLiteral("F8 Ende") : QStringLiteral("F8 end"));
        EXPECT_EQ(e->tastenleiste()->taste(6)->text(),
                  de ? QStringLiteral("Laden 1:Kammerofen 1") : QStringLiteral("load 1:Kammerofen 1"));
        sauber(e);
    }
    // Scrolled, the names follow the steps the columns show.
    leiste_klicken(e->scroll(), QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(name(e->feld('S', 0)), QStringLiteral("Sollwert Schritt 2"));
    EXPECT_EQ(name(e->feld('S', 1)), QStringLiteral("Sollwert Schritt 3"));
    EXPECT_EQ(name(e->ausgang(1, 0)), QStringLiteral("Tuer Schritt 2 -0-"));
    sauber(e);
}

// The hidden focus box is passed over by a screen reader and emptied by Enter; a cycle step's unit shows
// whole, and a hold step's set point shows as read-only text that a click does not edit.
TEST_F(ProgrammFenster, FocusBoxCycleUnitAndReadOnlyHoldSetPoint) {
    FX_Schritte* e = oeffnen(5);
    ASSERT_NE(e, nullptr);
    auto* park = e->findChild<platform::FokusPark*>();
    ASSERT_NE(park, nullptr);
    ASSERT_EQ(fokus(), park);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(park)->state().invisible);
    tippen(QStringLiteral("abc"));
    EXPECT_EQ(park->text(), QStringLiteral("abc"));
    taste(Qt::Key_Return);
    EXPECT_EQ(park->text(), QString());
    EXPECT_FALSE(e->geaendert());

    // Step 3 holds: its set point is the one before it, shown as text.
    QLineEdit* halte = e->feld('S', 2);
    EXPECT_TRUE(halte->isReadOnly());
    EXPECT_FALSE(halte->hasFrame());
    EXPECT_NE(halte->palette().color(QPalette::Base), e->feld('S', 0)->palette().color(QPalette::Base));
    klicken(halte);
    EXPECT_NE(fokus(), halte);
    EXPECT_FALSE(e->geaendert());

    // Step 4 becomes a cycle: its set point unit "Ziel" shows whole.
    QComboBox* befehl = e->befehl(3);
    ASSERT_EQ(befehl->itemData(befehl->count() - 1).toInt(), Zyklus);
    befehl->setFocus();
    taste(Qt::Key_End);
    ASSERT_EQ(e->programm().Schritte[3].Befehl, Zyklus);
    QLabel* einheit = nullptr;
    for (QLabel* l : e->findChildren<QLabel*>()) {
        if (l->text() == QStringLiteral("Ziel") && l->isVisible()) einheit = l;
    }
    ASSERT_NE(einheit, nullptr);
    EXPECT_LE(einheit->fontMetrics().horizontalAdvance(einheit->text()), einheit->contentsRect().width());
    QDir().mkpath(QStringLiteral("artifacts"));
    e->grab().save(QStringLiteral("artifacts/programme_zyklus.png"));
    dialoge_.antwort = Antwort::Nein;
}

// A screen reader browses the commands each step offers through its command box's list: the first step
// offers no cycle, a later step does. Each box reads its step, then the command it shows, and what it
// reads follows the arrow keys.
TEST_F(ProgrammFenster, CommandBoxesListTheCommandsEachStepOffersAndReadTheirStepAndCommand) {
    FX_Schritte* e = oeffnen(5);
    ASSERT_NE(e, nullptr);
    auto befehle = [](const test::Auswahl_Lesung& l) {
        QStringList t;
        for (const QString& s : l.eintraege) t << s.trimmed();
        return t;
    };
    const test::Auswahl_Lesung erster = test::auswahl_lesen(e->befehl(0));
    EXPECT_TRUE(erster.fehler.isEmpty()) << erster.fehler.join(u'\n').toStdString();
    EXPECT_EQ(erster.label, QStringLiteral("Befehl Schritt 1"));
    EXPECT_TRUE(befehle(erster).contains(QStringLiteral("Rampe"))) << befehle(erster).join(u',').toStdString();
    EXPECT_FALSE(befehle(erster).contains(QStringLiteral("Zyklus"))) << befehle(erster).join(u',').toStdString();
    for (int spalte : {1, 3}) {
        const test::Auswahl_Lesung spaeter = test::auswahl_lesen(e->befehl(spalte));
        EXPECT_TRUE(spaeter.fehler.isEmpty()) << spaeter.fehler.join(u'\n').toStdString();
        EXPECT_EQ(spaeter.label, QStringLiteral("Befehl Schritt %1").arg(spalte + 1));
        EXPECT_TRUE(befehle(spaeter).contains(QStringLiteral("Zyklus"))) << befehle(spaeter).join(u',').toStdString();
        EXPECT_EQ(befehle(spaeter).size(), befehle(erster).size() + 1);
    }

    // The first step's box at its last entry, from the keyboard: the name reads that command, not a cycle.
    QComboBox* box = e->befehl(0);
    box->setFocus();
    taste(Qt::Key_End);
    const QString letzter = box->itemText(box->count() - 1).simplified();
    EXPECT_NE(letzter, QStringLiteral("Zyklus"));
    EXPECT_EQ(test::auswahl_lesen(box).name, QStringLiteral("Befehl Schritt 1: ") + letzter);
    taste(Qt::Key_Home);
    EXPECT_EQ(test::auswahl_lesen(box).name, QStringLiteral("Befehl Schritt 1: ") + box->itemText(0).simplified());
    dialoge_.antwort = Antwort::Nein;
}

// Pictures of the three windows with a program in German and English, the editor at the main window's
// size and in a smaller main window, for a look (artifacts/programme_*.png); captions and set points fit.
TEST_F(ProgrammFenster, PicturesInGermanAndEnglishAtTwoSizes) {
    QDir().mkpath(QStringLiteral("artifacts"));
    ASSERT_NE(view_oeffnen(1), nullptr);
    menue_klicken(Menue::mnuOeffnen);
    ASSERT_NE(wahl(), nullptr);
    klicken(wahl()->progList1(), 1);
    for (std::uint8_t sprache : {std::uint8_t{0}, std::uint8_t{1}}) {
        const QString s = sprache == 0 ? QStringLiteral("de") : QStringLiteral("en");
        g().Sprache = sprache;
        programm_->rahmen().Sprachumschalt();
        ausstehendes_erledigen();
        wahl()->grab().save(QStringLiteral("artifacts/programme_%1_wahl.png").arg(s));
        fenster().grab().save(QStringLiteral("artifacts/programme_%1_view.png").arg(s));
        for (QPushButton* b : {wahl()->oeffnen_button(), wahl()->loeschen_button(), wahl()->cancel_button()}) {
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 6, b->width()) << b->text().toStdString();
        }
    }
    klicken(wahl()->cancel_button());
    // The editor opens inside the main window's work area, whatever its size.
    for (const QSize groesse : {QSize(1280, 960), QSize(1024, 700)}) {
        fenster().resize(groesse);
        ausstehendes_erledigen();
        FX_Schritte* e = oeffnen(5);
        ASSERT_NE(e, nullptr);
        for (std::uint8_t sprache : {std::uint8_t{0}, std::uint8_t{1}}) {
            g().Sprache = sprache;
            programm_->rahmen().Sprachumschalt();
            ausstehendes_erledigen();
            fenster().grab().save(QStringLiteral("artifacts/programme_%1_%2_editor.png")
                                      .arg(sprache == 0 ? "de" : "en")
                                      .arg(groesse.width()));
            const QRect flaeche = fenster().mdiArea()->viewport()->rect();
            const QWidget* rahmen = e->parentWidget();
            EXPECT_TRUE(flaeche.contains(QRect(rahmen->mapTo(fenster().mdiArea()->viewport(), QPoint(0, 0)),
                                               rahmen->size())));
            for (int c = 0; c < 8; ++c) {
                QLineEdit* f = e->feld('S', c);
                if (f->isVisible()) {
                    EXPECT_LE(f->fontMetrics().horizontalAdvance(f->text()) + 4, f->width()) << c;
                }
            }
            for (int k = 0; k < 8; ++k) {
                QPushButton* b = e->tastenleiste()->taste(k);
                EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 6, b->width()) << k;
            }
        }
        g().Sprache = 0;
        programm_->rahmen().Sprachumschalt();
        ASSERT_TRUE(fenster().schliessen(Fenster::Schritte));
        geschlossene_fenster_loeschen();
    }
}

}  // namespace
}  // namespace fx
