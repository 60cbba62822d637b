// The main window of the program as main() builds it (fx::Anwendung), used as an operator uses it: keys go
// in through the window system's side of Qt, menus are opened with F10 or the mouse.
//  - "Seite Drucken" follows the overview when it is closed with F8 and opened again from the menu;
//  - F1..F8 act after a menu was closed with a single Escape;
//  - a frame that reaches beyond a smaller work area is reached by scrolling;
//  - Qt's own dialogs and the buttons of the message boxes speak the chosen language, and switch with it;
//  - menus, status bar and question window are named in the chosen language.
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <functional>
#include <memory>

#include "app/anwendung.h"
#include "frame/FX_MDI.h"
#include "frame/FX_Msgbox.h"
#include "frame/fake_dialoge.h"
#include "frame/fenster.h"
#include "frame/globale_daten.h"
#include "frame/hauptmenue.h"
#include "frame/rahmen.h"
#include "frame/ui_text.h"
#include "platform/cp1252.h"
#include "support/eventually.h"
#include "support/zugang_pruefung.h"

namespace fx {
namespace {

void warten(int n = 5) {
    for (int i = 0; i < n; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

QString ohne_kuerzel(const QString& t) { return test::ohne_kuerzel(t); }

// The program in a fresh data folder. With eigene_boxen, the program's own boxes and questions (a first
// start with the fake writes the configuration, so that the real start asks nothing).
struct Programm {
    QTemporaryDir heim;
    QByteArray altes_heim = qgetenv("HOME");
    test::FakeDialoge dialoge;
    std::unique_ptr<Anwendung> a;

    explicit Programm(bool eigene_boxen = false) {
        qputenv("HOME", heim.path().toLocal8Bit());
        if (eigene_boxen) {
            Anwendung erster({.dialoge = &dialoge, .port_versatz = 39000, .signale = false});
            erster.starten();
        }
        a = std::make_unique<Anwendung>(
            Anwendung_Optionen{.dialoge = eigene_boxen ? nullptr : &dialoge, .port_versatz = 39000, .signale = false});
        a->starten();
        QApplication::setActiveWindow(&a->fenster());
        warten();
    }
    ~Programm() {
        a.reset();
        qputenv("HOME", altes_heim);
    }

    FX_MDI& mdi() { return a->fenster(); }
    QWidget* uebersicht() { return mdi().fenster(Fenster::Menue); }
    bool drucken_frei() {
        return a->menue().enabled(Menue::mnuPrintForm) && mdi().aktion(Menue::mnuPrintForm)->isEnabled();
    }
    // A key as the window system delivers it: to the focus widget of the active window.
    void taste(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(mdi().windowHandle(), k, m);
        warten(2);
    }
    QMenu* offenes_menue() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    void menue_klicken(Menue oben) {
        QMenuBar* leiste = mdi().menuBar();
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->actionGeometry(mdi().aktion(oben)).center());
        warten(2);
    }
    void eintrag_klicken(Menue eintrag) {
        QMenu* m = offenes_menue();
        ASSERT_NE(m, nullptr);
        QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(mdi().aktion(eintrag)).center());
        warten();
    }
    void sprache(int s) {
        a->g().Sprache = static_cast<std::uint8_t>(s);
        a->rahmen().Sprachumschalt();
        warten(2);
    }
};

// Runs `pruefen` on the first modal box that opens while `oeffnen` runs, then closes that box.
void im_modalen_fenster(const std::function<void()>& oeffnen, const std::function<void(QWidget*)>& pruefen) {
    bool gesehen = false;
    QTimer wache;
    wache.setInterval(20);
    QObject::connect(&wache, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || gesehen) return;
        gesehen = true;
        pruefen(box);
        box->close();
    });
    wache.start();
    oeffnen();
    wache.stop();
    EXPECT_TRUE(gesehen) << "no modal box opened";
}

QStringList knopf_texte(QWidget* box) {
    QStringList texte;
    for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) {
        if (b->isVisible() && !b->text().isEmpty()) texte << ohne_kuerzel(b->text());
    }
    return texte;
}

TEST(Hauptfenster, SeiteDruckenFollowsTheOverviewClosedWithF8AndOpenedAgainFromTheMenu) {
    Programm p;
    QTemporaryDir pdf_ordner;
    const QString pdf = pdf_ordner.filePath(QStringLiteral("seite.pdf"));
    p.mdi().set_drucker_wahl([&](QPrinter& drucker) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
        return true;
    });
    struct Weg {
        const char* name;
        std::function<void(Programm&)> oeffnen;
    };
    const std::vector<Weg> wege = {
        {"mouse",
         [](Programm& q) {
             q.menue_klicken(Menue::mnuAnsicht);
             q.eintrag_klicken(Menue::mnuform1);
         }},
        {"keyboard",
         [](Programm& q) {
             q.taste(Qt::Key_F10);
             q.taste(Qt::Key_Right);
             q.taste(Qt::Key_Return);
         }},
        {"mnemonic",
         [](Programm& q) {
             q.taste(Qt::Key_B, Qt::AltModifier);
             q.taste(Qt::Key_M);
         }},
    };
    ASSERT_NE(p.uebersicht(), nullptr);
    EXPECT_TRUE(p.drucken_frei());
    for (const Weg& w : wege) {
        SCOPED_TRACE(w.name);
        p.taste(Qt::Key_F8);
        ASSERT_EQ(p.uebersicht(), nullptr);
        EXPECT_FALSE(p.drucken_frei());
        w.oeffnen(p);
        ASSERT_NE(p.uebersicht(), nullptr);
        EXPECT_TRUE(p.drucken_frei());
        EXPECT_EQ(p.a->g().Aktives_Fenster, 3);
    }
    // Datei > Seite Drucken then prints the overview.
    p.menue_klicken(Menue::mnuDatei);
    p.eintrag_klicken(Menue::mnuPrintForm);
    EXPECT_GT(QFile(pdf).size(), 0);
}

TEST(Hauptfenster, FunctionKeysActAfterAMenuWasClosedWithOneEscape) {
    Programm p;
    struct Fall {
        const char* name;
        std::function<void(Programm&)> menue_auf;
        Qt::Key taste;
        Fenster offen;  // the window the key opens
    };
    const std::vector<Fall> faelle = {
        {"F10, F8", [](Programm& q) { q.taste(Qt::Key_F10); }, Qt::Key_F8, Fenster::Menue},
        {"mouse, F8", [](Programm& q) { q.menue_klicken(Menue::mnuExtras); }, Qt::Key_F8, Fenster::Menue},
        {"mnemonic, F7", [](Programm& q) { q.taste(Qt::Key_D, Qt::AltModifier); }, Qt::Key_F7, Fenster::Alarme},
        {"submenu, F8",
         [](Programm& q) {
             q.taste(Qt::Key_F10);
             q.taste(Qt::Key_Right);
             q.taste(Qt::Key_Right);
         },
         Qt::Key_F8, Fenster::Menue},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        p.a->rahmen().mnuform_Click(1);
        warten();
        ASSERT_NE(p.uebersicht(), nullptr);
        f.menue_auf(p);
        ASSERT_NE(p.offenes_menue(), nullptr);
        p.taste(Qt::Key_Escape);
        EXPECT_EQ(p.offenes_menue(), nullptr);
        p.taste(f.taste);
        EXPECT_EQ(p.uebersicht(), nullptr) << "the key did nothing";
        if (f.offen == Fenster::Alarme) {
            EXPECT_NE(p.mdi().fenster(Fenster::Alarme), nullptr);
            p.mdi().schliessen(Fenster::Alarme);
            warten();
        }
    }
}

TEST(Hauptfenster, AFrameBeyondASmallerWorkAreaIsReachedByScrolling) {
    Programm p;
    QMdiArea* bereich = p.mdi().mdiArea();
    QWidget* u = p.uebersicht();
    ASSERT_NE(u, nullptr);
    auto* ende = u->findChild<QPushButton*>(QStringLiteral("Taste_7"));
    ASSERT_NE(ende, nullptr);
    auto sichtbar = [&](QWidget* w) {
        return bereich->viewport()->rect().contains(QRect(w->mapTo(bereich->viewport(), QPoint(0, 0)), w->size()));
    };
    // At the default size everything is in view and nothing scrolls.
    EXPECT_TRUE(sichtbar(ende));
    EXPECT_FALSE(bereich->verticalScrollBar()->isVisible());

    // The main window made smaller with the overview open: its frame reaches beyond the area.
    p.mdi().resize(1024, 600);
    warten();
    ASSERT_FALSE(sichtbar(ende)) << "the overview fits; the case is not shown";
    ASSERT_TRUE(bereich->verticalScrollBar()->isVisible());
    // The wheel over the work area beside the overview scrolls the area until the keys are in view.
    QWidget* flaeche = bereich->viewport();
    for (int i = 0; i < 10 && !sichtbar(ende); ++i) {
        const QPoint punkt(flaeche->width() - 20, flaeche->height() / 2);
        ASSERT_EQ(flaeche->childAt(punkt), nullptr);
        QWheelEvent rad(punkt, flaeche->mapToGlobal(punkt), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
        // As the window system delivers it.
        QSpontaneKeyEvent::setSpontaneous(&rad);
        QApplication::sendEvent(flaeche, &rad);
        warten(2);
    }
    EXPECT_TRUE(sichtbar(ende));
    // The key is clicked where it is shown.
    QTest::mouseClick(ende, Qt::LeftButton);
    warten();
    EXPECT_EQ(p.uebersicht(), nullptr);
    // A window opened now opens inside the area.
    p.a->rahmen().mnuform_Click(1);
    warten();
    ASSERT_NE(p.uebersicht(), nullptr);
    auto* rahmen = qobject_cast<QMdiSubWindow*>(p.uebersicht()->parentWidget());
    ASSERT_NE(rahmen, nullptr);
    EXPECT_TRUE(bereich->viewport()->rect().contains(rahmen->geometry()));
}

TEST(Hauptfenster, QtsDialogsAndTheMessageBoxesSpeakTheChosenLanguage) {
    Programm p(true);
    struct Sprache {
        int nr;
        QString abbrechen;  // Qt's own cancel button
    };
    // German, English, French, Spanish, Italian, Dutch; and German again: the language switches back.
    const std::vector<Sprache> sprachen = {{0, QStringLiteral("Abbrechen")}, {1, QStringLiteral("Cancel")},
                                           {2, QStringLiteral("Annuler")},   {3, QStringLiteral("Cancelar")},
                                           {4, QStringLiteral("Annulla")},   {5, QStringLiteral("Annuleren")},
                                           {0, QStringLiteral("Abbrechen")}};
    for (const Sprache& s : sprachen) {
        SCOPED_TRACE(s.nr);
        p.sprache(s.nr);
        // Datei > Seite Drucken: Qt's printer dialog.
        im_modalen_fenster(
            [&] {
                p.menue_klicken(Menue::mnuDatei);
                p.eintrag_klicken(Menue::mnuPrintForm);
            },
            [&](QWidget* box) {
                EXPECT_TRUE(knopf_texte(box).contains(s.abbrechen)) << knopf_texte(box).join(u'|').toStdString();
            });
        // A message: its button reads "OK" of the text table.
        im_modalen_fenster([&] { p.a->dialoge().meldung("Meldung"); },
                           [&](QWidget* box) {
                               EXPECT_EQ(knopf_texte(box), QStringList{platform::fromCp1252(ui_text(p.a->g(), 16))});
                           });
        // A question: "Ja", "Nein", "Abbruch" of the text table.
        im_modalen_fenster(
            [&] {
                p.a->dialoge().frage("Datei vorhanden!", {"a", "b", "", "c"}, 3);
            },
            [&](QWidget* box) {
                QStringList erwartet;
                for (int n : {66, 67, 62}) erwartet << platform::fromCp1252(ui_text(p.a->g(), n));
                QStringList ist = knopf_texte(box);
                ist.sort();
                erwartet.sort();
                EXPECT_EQ(ist, erwartet);
                const test::Zugangs_Befund b = test::zugang_pruefen(box);
                EXPECT_TRUE(b.sauber()) << b.bericht().toStdString();
            });
    }
}

TEST(Hauptfenster, MenusAndStatusPanelsAreNamedInTheChosenLanguage) {
    Programm p;
    for (int sprache : {0, 1}) {
        SCOPED_TRACE(sprache);
        p.sprache(sprache);
        // The entries of the menu bar and of the file menu, as a screen reader reads them.
        QAccessibleInterface* leiste = QAccessible::queryAccessibleInterface(p.mdi().menuBar());
        ASSERT_NE(leiste, nullptr);
        QStringList oben;
        for (int k = 0; k < leiste->childCount(); ++k) oben << leiste->child(k)->text(QAccessible::Name);
        for (auto [m, n] : {std::pair{Menue::mnuDatei, 20},
                            {Menue::mnuAnsicht, 25},
                            {Menue::mnuExtras, 36},
                            {Menue::mnuFenster, 37}}) {
            EXPECT_TRUE(oben.contains(platform::fromCp1252(ui_text(p.a->g(), n)))) << oben.join(u'|').toStdString();
            EXPECT_EQ(ohne_kuerzel(p.mdi().aktion(m)->text()), platform::fromCp1252(ui_text(p.a->g(), n)));
        }
        p.menue_klicken(Menue::mnuDatei);
        QMenu* datei = p.offenes_menue();
        ASSERT_NE(datei, nullptr);
        QAccessibleInterface* menue = QAccessible::queryAccessibleInterface(datei);
        QStringList eintraege;
        for (int k = 0; k < menue->childCount(); ++k) eintraege << menue->child(k)->text(QAccessible::Name);
        for (int n : {21, 22, 23, 24}) {
            EXPECT_TRUE(eintraege.contains(platform::fromCp1252(ui_text(p.a->g(), n))))
                << eintraege.join(u'|').toStdString();
        }
        datei->close();
        warten(2);
        // A status panel is named by its words in the language of the moment.
        QLabel* panel = p.mdi().panel(0);
        const QString offline = platform::fromCp1252(ui_text(p.a->g(), 8));
        const QString suche = platform::fromCp1252(ui_text(p.a->g(), 7));
        EXPECT_TRUE(fxtest::eventually(
            [&] {
                const QString n = panel->accessibleName();
                return n.contains(offline) || n.contains(suche);
            },
            "the first panel named offline or searching"))
            << panel->accessibleName().toStdString();
        const test::Zugangs_Befund b = test::zugang_pruefen(p.mdi().statusBar());
        EXPECT_TRUE(b.sauber()) << b.bericht().toStdString();
    }
}

// The main window opens at its design width and no higher than the screen's work area: on a 1024 x 700
// screen its status panels at the bottom are on the screen, and the overview opens inside the area. The
// offscreen platform's screen is given that size by a configuration file, so the checks run in a program
// of their own: this test starts its own executable once more with it.
TEST(Hauptfenster, OpensInsideAShorterScreenWithItsStatusPanelsOnIt) {
    if (qEnvironmentVariable("FX_KURZER_BILDSCHIRM").isEmpty()) {
        QTemporaryDir ordner;
        ASSERT_TRUE(ordner.isValid());
        QFile datei(ordner.filePath(QStringLiteral("bildschirm.json")));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(R"({"screens": [{"name": "kurz", "x": 0, "y": 0, "width": 1024, "height": 700,
                        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.0}]})");
        datei.close();
        QProcess p;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + datei.fileName());
        umgebung.insert(QStringLiteral("FX_KURZER_BILDSCHIRM"), QStringLiteral("1"));
        p.setProcessEnvironment(umgebung);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=Hauptfenster.OpensInsideAShorterScreenWithItsStatusPanelsOnIt")});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QByteArray ausgabe = p.readAll();
        EXPECT_EQ(p.exitCode(), 0) << ausgabe.toStdString();
        EXPECT_TRUE(ausgabe.contains("[  PASSED  ] 1 test")) << ausgabe.toStdString();
        return;
    }
    Programm p;
    const QRect flaeche = p.mdi().screen()->availableGeometry();
    ASSERT_EQ(flaeche.height(), 700);
    EXPECT_EQ(p.mdi().width(), 1024);
    EXPECT_LE(p.mdi().height(), flaeche.height());
    QLabel* letztes = p.mdi().panel(7);
    const QRect panel(letztes->mapToGlobal(QPoint(0, 0)), letztes->size());
    EXPECT_TRUE(flaeche.contains(panel.bottomRight())) << panel.bottom() << " below " << flaeche.bottom();
    ASSERT_NE(p.uebersicht(), nullptr);
    const QRect uebersicht(p.uebersicht()->mapTo(&p.mdi(), QPoint(0, 0)), p.uebersicht()->size());
    EXPECT_LE(uebersicht.bottom(), p.mdi().statusBar()->geometry().top());
}

// The main window, a message and a question in every language at the default size and at 1024 x 700:
// every button shows its whole caption; pictures go to FX_BILDER when it is set.
TEST(Hauptfenster, BoxesShowTheirWholeCaptionsInEveryLanguageAndSize) {
    Programm p(true);
    const QString ordner = qEnvironmentVariable("FX_BILDER");
    auto ganz = [](QWidget* box) {
        for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) {
            if (!b->isVisible()) continue;
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(ohne_kuerzel(b->text())))
                << b->text().toStdString();
        }
    };
    auto bild = [&](QWidget* w, const QString& name) {
        if (!ordner.isEmpty()) w->grab().save(QDir(ordner).filePath(name + QStringLiteral(".png")));
    };
    for (int hoehe : {768, 700}) {
        p.mdi().resize(1024, hoehe);
        warten();
        for (int sprache = 0; sprache < kSprachen; ++sprache) {
            SCOPED_TRACE(sprache);
            p.sprache(sprache);
            const QString endung = QStringLiteral("_%1_%2").arg(sprache).arg(hoehe);
            bild(&p.mdi(), QStringLiteral("hauptfenster") + endung);
            im_modalen_fenster([&] { p.a->dialoge().meldung("Datei nicht gefunden:\n/home/x/Furnalytix.DAT"); },
                               [&](QWidget* box) {
                                   ganz(box);
                                   bild(box, QStringLiteral("meldung") + endung);
                               });
            im_modalen_fenster(
                [&] {
                    p.a->dialoge().frage("Datei vorhanden!",
                                         {"/home/x/Furnalytix/LogBuch/2026/US140512345600007030314.CXD", "vorhanden!",
                                          "", "Datei ersetzen? "},
                                         3);
                },
                [&](QWidget* box) {
                    ganz(box);
                    bild(box, QStringLiteral("frage") + endung);
                });
        }
    }
}

}  // namespace
}  // namespace fx
