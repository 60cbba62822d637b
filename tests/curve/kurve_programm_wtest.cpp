// The curve window with its picker, value table and information editor in the main window, registered as
// the program registers them: what a user does across these windows and what each then shows.
#include "kurve_fenster_bau.h"  // first: see there

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "curve/FX_Kurve.h"
#include "curve/FX_Liste.h"
#include "frame/FX_MDI.h"
#include "base/druckseiten.h"
#include "frame/link_haken.h"
#include "frame/tastenleiste_qt.h"
#include "curve/FX_frmDaten.h"
#include "curve/batch_info.h"
#include "views/FX_TempDatei.h"
#include "support/eventually.h"

using namespace testbau;

namespace {

void taste(QWidget* w, Qt::Key key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
    QKeyEvent los(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &los);
}

void warten() {
    for (int i = 0; i < 5; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

// Questions run a hook first: the test stands in for the modal box a real question opens.
struct FrageDialoge : fx::test::FakeDialoge {
    std::function<void()> waehrend;
    fx::Antwort frage(const std::string& titel, const std::vector<std::string>& zeilen, int modus) override {
        if (waehrend) waehrend();
        return FakeDialoge::frage(titel, zeilen, modus);
    }
};

const char* const kErste = "D9999999ZZZ000017050324.CXD";
const char* const kZweite = "D9999999ZZZ000018060324.CXD";

// The main window with the curve window, picker, value table and information editor registered as main()
// registers them, over a log book folder with two batches.
struct Programm {
    std::unique_ptr<fx::Globale_Daten> g = modell();
    fx::Hauptmenue menue;
    fx::Rahmen rahmen{*g, menue};
    FrageDialoge dialoge;
    fs::path ordner, jahr;
    std::unique_ptr<fx::FX_MDI> w;

    explicit Programm(const std::string& name) : ordner(frischer_ordner(name)), jahr(ordner / "2024") {
        fx::Texte_Init(*g);
        fs::create_directories(jahr);
        g->Laufwerk = ordner.string();
        g->Pfad[0] = ordner.string();
        g->Pfad[3] = (ordner / "csv").string();
        g->Jahres_Pfad[0] = jahr.string();
        g->Quell_Laufwerk = ordner.string();
        g->Quell_Verzeichnis = jahr.string();
        g->Userlog_Datei = (ordner / "CX_USERLOG.DAT").string();
        g->Zeit_Intervall = "s";
        for (int i = 0; i < 8; ++i) {
            g->Ofen_mit_Programm[i] = true;
            g->Ofen_Name2[i] = "Kammerofen " + std::to_string(i + 1);
        }
        zonen_charge(40).schreiben(jahr / kErste);
        zonen_charge(6, -1, -1, "Haubenofen").schreiben(jahr / kZweite);
        w = std::make_unique<fx::FX_MDI>(*g, rahmen, dialoge);
        fx::FX_Kurve_Anmelden(*w, {});
        fx::FX_Liste_Anmelden(*w, {});
        fx::FX_TempDatei_Anmelden(*w, {});
        fx::FX_frmDaten_Anmelden(*w, {});
        w->show();
        QApplication::setActiveWindow(w.get());
    }

    fx::FX_Kurve* kurve() const { return qobject_cast<fx::FX_Kurve*>(w->fenster(fx::Fenster::Kurve)); }
    fx::FX_TempDatei* picker() const { return qobject_cast<fx::FX_TempDatei*>(w->fenster(fx::Fenster::TempDatei)); }

    fx::FX_Kurve* kurve_oeffnen() {
        rahmen.mnuform_Click(2);
        return kurve();
    }
    // F3 in the curve window and a click on the row of the file (no OK).
    fx::FX_TempDatei* waehlen(const std::string& datei) {
        taste(kurve(), Qt::Key_F3);
        fx::FX_TempDatei* p = picker();
        if (!p) return nullptr;
        for (int i = 0; i < p->liste()->count(); ++i) {
            p->Zeile_Klicken(i);
            if (p->windowTitle().toStdString() == (jahr / datei).string()) return p;
        }
        ADD_FAILURE() << "no row for " << datei;
        return p;
    }
    void laden(const std::string& datei) {
        fx::FX_TempDatei* p = waehlen(datei);
        ASSERT_NE(p, nullptr);
        p->OK_Click();
        warten();
    }
    QString text(const char* name) const {
        auto* l = kurve()->findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("?");
    }
};

TEST(KurveImProgramm, InformationEditorStoresIntoTheShownBatchAndItsBoxKeepsTheSummary) {
    Programm p("info");
    ASSERT_NE(p.kurve_oeffnen(), nullptr);
    p.laden(kErste);
    const std::string summe = p.kurve()->Info_Meldetext();
    ASSERT_NE(summe.find("S01"), std::string::npos) << summe;

    p.rahmen.zeige_aus_menue(fx::Menue::mnuChargendaten);
    auto* editor = qobject_cast<fx::FX_frmDaten*>(p.w->fenster(fx::Fenster::frmDaten));
    ASSERT_NE(editor, nullptr);
    editor->Text1(0)->setText(QStringLiteral("Kunde Neumann"));
    editor->OKButton()->click();
    warten();
    EXPECT_EQ(p.w->fenster(fx::Fenster::frmDaten), nullptr);

    // The box and the text printout (which prints the box) show the new line and still the summary.
    const std::string info = p.kurve()->InfoTEXT();
    EXPECT_NE(info.find("Kunde Neumann"), std::string::npos) << info;
    EXPECT_NE(info.find("S01"), std::string::npos) << info;
    const auto seiten = fx::Text_Seiten(info, p.kurve()->Druckkopf(), 60);
    ASSERT_FALSE(seiten.empty());
    std::string gedruckt;
    for (const auto& s : seiten)
        for (const auto& z : s.zeilen)
            for (const auto& t : z.teile) gedruckt += t.text + "\n";
    EXPECT_NE(gedruckt.find("Kunde Neumann"), std::string::npos) << gedruckt;

    // The recorder reaches the window through the link's adapter; a refresh from there keeps the summary.
    fx::KurvenFensterHaken haken(p.menue, p.rahmen.dienste());
    fx::Chargeninfo_Anzeigen(*p.g, &haken);
    EXPECT_EQ(p.kurve()->InfoTEXT(), info);
}

TEST(KurveImProgramm, PickerCancelLeavesTheShownBatchItsTextAndItsExportName) {
    Programm p("abbruch");
    ASSERT_NE(p.kurve_oeffnen(), nullptr);
    p.laden(kErste);
    const std::string datei = p.g->Chargen_Datei, csv = p.g->CSV_Datei, serie = p.g->Charge_Serie.str();
    const std::string info(p.g->Info_Text.view());
    const auto nummer = p.g->Charge_Nr_Datei;
    ASSERT_EQ(datei, (p.jahr / kErste).string());

    fx::FX_TempDatei* picker = p.waehlen(kZweite);
    ASSERT_NE(picker, nullptr);
    picker->abbruch_button()->click();
    warten();
    EXPECT_EQ(p.picker(), nullptr);
    EXPECT_EQ(p.g->Chargen_Datei, datei);
    EXPECT_EQ(p.g->CSV_Datei, csv);
    EXPECT_EQ(p.g->Charge_Serie.str(), serie);
    EXPECT_EQ(p.g->Charge_Nr_Datei, nummer);
    EXPECT_EQ(std::string(p.g->Info_Text.view()), info);

    // F4 exports the shown batch under its own name.
    taste(p.kurve(), Qt::Key_F4);
    EXPECT_TRUE(fs::exists(csv)) << csv;
    EXPECT_FALSE(fs::exists(p.ordner / "csv" / "D9999999ZZZ000018060324.CSV"));
}

TEST(KurveImProgramm, ValueTableOutlivesTheFolderQuestionThatTakesItsFocus) {
    Programm p("tabelle");
    p.g->Pfad[3] = (p.ordner / "fehlt").string();  // the CSV folder is missing: filling asks to create it
    p.dialoge.antwort = fx::Antwort::Nein;
    ASSERT_NE(p.kurve_oeffnen(), nullptr);
    p.laden(kErste);

    QPointer<QWidget> liste;
    bool geloescht_waehrend_frage = false;
    int fragen = 0;
    p.dialoge.waehrend = [&] {
        ++fragen;
        // The question's box comes to the front, takes the focus and runs its own event loop.
        QWidget box;
        box.setWindowTitle(QStringLiteral("Folder Not found!"));
        box.show();
        QApplication::setActiveWindow(&box);
        const bool vorher = !liste.isNull();
        warten();
        if (vorher && liste.isNull()) geloescht_waehrend_frage = true;
        box.close();
    };
    taste(p.kurve(), Qt::Key_F5);
    liste = p.w->fenster(fx::Fenster::Liste);
    ASSERT_FALSE(liste.isNull());
    // The table comes to the front: its refill asks again, and the box takes the focus from it.
    QApplication::setActiveWindow(liste);
    warten();
    EXPECT_GE(fragen, 1);
    EXPECT_FALSE(geloescht_waehrend_frage);
    warten();
    // Whether the table closed after the question or kept the focus, the windows agree.
    if (liste.isNull()) {
        EXPECT_EQ(p.w->fenster(fx::Fenster::Liste), nullptr);
        EXPECT_TRUE(p.kurve()->tasten().taste(4)->isEnabled());
    } else {
        EXPECT_FALSE(p.kurve()->tasten().taste(4)->isEnabled());
    }
}

TEST(KurveImProgramm, ABatchOfFewerThanTwoRecordsReplacesStartDurationAndTimeAxis) {
    Programm p("kurz");
    Datei kurz;
    kopf(kurz, "Kurzofen", zeit(2024, 3, 7, 9, 0, 0), {}, {});
    kurz.schreiben(p.jahr / "D9999999ZZZ000019070324.CXD", 1);
    ASSERT_NE(p.kurve_oeffnen(), nullptr);
    p.laden(kErste);
    ASSERT_FALSE(p.text("Label2_2").isEmpty());
    ASSERT_FALSE(p.text("Label2_4").isEmpty());
    ASSERT_TRUE(p.kurve()->findChild<QLabel*>("Label1_0")->isVisible());

    p.laden("D9999999ZZZ000019070324.CXD");
    ASSERT_EQ(p.g->Chargen_Datei, (p.jahr / "D9999999ZZZ000019070324.CXD").string());
    EXPECT_EQ(p.text("Label2_2"), "");  // start
    EXPECT_EQ(p.text("Label2_4"), "");  // duration
    for (int k = 0; k < 5; ++k)
        EXPECT_FALSE(p.kurve()->findChild<QLabel*>(QStringLiteral("Label1_%1").arg(k))->isVisible()) << k;
    for (int k : {0, 1, 5, 6}) EXPECT_FALSE(p.kurve()->tasten().taste(k)->isEnabled()) << k;
}

TEST(KurveImProgramm, SegmentLinesKeepEveryDigitOfTheirNumbers) {
    Programm p("schritte");
    Datei d;
    std::array<std::int16_t, 12> code{}, adresse{};
    for (int k = 0; k < 11; ++k) {
        code[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(0xC901);
        adresse[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(600 + k);
    }
    kopf(d, "Kammerofen", zeit(2024, 3, 8, 8, 0, 0), code, adresse);
    for (int i = 0; i < 6; ++i) {
        Gruppe gr;
        gr.t = fx::add_seconds(zeit(2024, 3, 8, 8, 0, 0), i * 300);
        gr.nr = static_cast<std::uint8_t>(1 + i / 3);
        gr.typ = 1;
        gr.schritt_soll = 12000;
        gr.gradient = static_cast<std::int16_t>(i < 3 ? 10000 : 250);  // 1000.0 K/h, then 25.0 K/h
        gr.status1 = 1;
        gr.an(d);
    }
    d.schreiben(p.jahr / "D9999999ZZZ000020080324.CXD");
    ASSERT_NE(p.kurve_oeffnen(), nullptr);
    p.laden("D9999999ZZZ000020080324.CXD");
    const std::string info = p.kurve()->InfoTEXT();
    EXPECT_NE(info.find("1000,0K/h"), std::string::npos) << info;
    EXPECT_NE(info.find(" 25,0K/h"), std::string::npos) << info;
}

TEST(KurveImProgramm, FunctionKeysActWhateverHasTheFocus) {
    Programm p("tasten");
    ASSERT_NE(p.kurve_oeffnen(), nullptr);
    p.laden(kErste);
    QApplication::setActiveWindow(p.w.get());

    // A focused value list would open its list on F4: the key exports the batch instead.
    auto* wertliste = p.kurve()->findChild<QComboBox*>("Wertliste_1");
    ASSERT_NE(wertliste, nullptr);
    wertliste->setFocus(Qt::OtherFocusReason);
    QWidget* fokus = QApplication::focusWidget() ? QApplication::focusWidget() : wertliste;
    taste(fokus, Qt::Key_F4);
    EXPECT_TRUE(fs::exists(p.g->CSV_Datei)) << p.g->CSV_Datei;
    EXPECT_FALSE(wertliste->view()->isVisible());

    // A menu opened with the mouse and closed with Escape: F3 still opens the picker.
    p.w->menuBar()->setActiveAction(p.w->aktion(fx::Menue::mnuDatei));
    auto* offen = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(offen, nullptr);
    taste(offen, Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_EVENTUALLY_EQ(QApplication::activePopupWidget(), nullptr);
    // The main window is the active one again (the window system's part); the menu bar keeps the keyboard.
    QApplication::setActiveWindow(p.w.get());
    taste(p.w->menuBar(), Qt::Key_F3);
    EXPECT_NE(p.picker(), nullptr);
}

TEST(KurveImProgramm, PickerOpensInsideTheWorkAreaWithItsButtonsAndWholeFurnaceNames) {
    Programm p("lage");
    ASSERT_NE(p.kurve_oeffnen(), nullptr);
    taste(p.kurve(), Qt::Key_F3);
    fx::FX_TempDatei* picker = p.picker();
    ASSERT_NE(picker, nullptr);
    QApplication::processEvents();
    QWidget* bereich = p.w->mdiArea()->viewport();
    const QRect platz = bereich->rect();
    auto* rahmen = qobject_cast<QMdiSubWindow*>(picker->parentWidget());
    ASSERT_NE(rahmen, nullptr);
    EXPECT_TRUE(platz.contains(rahmen->geometry())) << rahmen->geometry().x() << "," << rahmen->geometry().y() << " "
                                                   << rahmen->width() << "x" << rahmen->height();
    for (QPushButton* b : {picker->ok_button(), picker->abbruch_button()}) {
        const QRect r(b->mapTo(bereich, QPoint(0, 0)), b->size());
        EXPECT_TRUE(platz.contains(r)) << b->objectName().toStdString();
        EXPECT_TRUE(b->isVisible());
    }
    for (int i = 0; i < 8; ++i) {
        QCheckBox* c = picker->ofen_check(i);
        EXPECT_GE(c->width(), c->sizeHint().width()) << c->text().toStdString();
    }
}

}  // namespace

namespace {

// Pictures of the curve window, the picker, the value table and the information editor in German and
// English, at the default size and in a main window of 1024 x 700, into FX_BILDER when it is set.
TEST(KurveImProgramm, PicturesAtTheDefaultSize) {
    const QString ordner = qEnvironmentVariable("FX_BILDER");
    const QFont vorher = QApplication::font();
    QFont schrift = vorher;
    schrift.setPointSizeF(8.0);  // the program's font, as main() sets it
    QApplication::setFont(schrift);
    for (const bool klein : {false, true})
    for (int sprache : {0, 1}) {
        Programm p(sprache == 0 ? "bild_de" : "bild_en");
        if (klein) p.w->resize(1024, 700);
        p.g->Sprache = static_cast<std::uint8_t>(sprache);
        p.w->Sprachumschalt();
        ASSERT_NE(p.kurve_oeffnen(), nullptr);
        p.laden(kErste);
        auto speichern = [&](QWidget* w, const char* name) {
            ASSERT_NE(w, nullptr);
            const QImage bild = w->grab().toImage();
            EXPECT_FALSE(bild.isNull());
            if (!ordner.isEmpty())
                bild.save(QDir(ordner).filePath(
                    QStringLiteral("%1_%2%3.png").arg(QLatin1String(name)).arg(sprache).arg(klein ? QStringLiteral("_klein") : QString())));
        };
        warten();
        speichern(p.w.get(), "kurve");
        taste(p.kurve(), Qt::Key_F3);
        warten();
        speichern(p.w.get(), "picker");
        p.picker()->abbruch_button()->click();
        warten();
        taste(p.kurve(), Qt::Key_F5);
        warten();
        speichern(p.w->fenster(fx::Fenster::Liste), "tabelle");
        p.w->schliessen(fx::Fenster::Liste);
        warten();
        p.w->zeigen(fx::Fenster::frmDaten);
        warten();
        speichern(p.w->fenster(fx::Fenster::frmDaten), "info");
        p.w->schliessen(fx::Fenster::frmDaten);
        warten();
    }
    QApplication::setFont(vorher);
}

}  // namespace
