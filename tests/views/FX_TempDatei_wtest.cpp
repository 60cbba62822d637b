#include "views/FX_TempDatei.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "../frame/fake_dialoge.h"
#include "frame/fenster_schnittstellen.h"
#include "frame/texte.h"
#include "formats/batch_file.h"
#include "platform/cp1252.h"
#include "support/eventually.h"
#include "support/zugang_pruefung.h"

namespace {

namespace fs = std::filesystem;

fs::path frischer_ordner(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("fx_picker_w_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// A batch file whose information text starts with the given ten characters.
void charge(const fs::path& p, const std::string& info) {
    std::vector<fx::Chargen_Satz> s(6);
    s[5].code = 9001;
    fx::Info_Teil_Packen(s[5], info);
    std::ofstream f(p, std::ios::binary);
    for (const auto& x : s) {
        const auto b = x.bytes();
        f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
}

struct Kurve : fx::KurvenDienste {
    int geladen = 0;
    std::string datei;
    fx::Globale_Daten* g = nullptr;
    void Charge_geladen() override {
        ++geladen;
        datei = g->Chargen_Datei;
    }
    void Charge_Online() override {}
    std::string InfoTEXT() const override { return {}; }
    void InfoTEXT_setzen(const std::string&) override {}
    std::string Info_Meldetext() const override { return {}; }
    fx::DruckKopf Druckkopf() const override { return {}; }
};

struct Picker {
    std::unique_ptr<fx::Globale_Daten> g = std::make_unique<fx::Globale_Daten>();
    fx::Picker_Zustand zustand;
    fx::test::FakeDialoge dialoge;
    Kurve kurve;
    fs::path wurzel, jahr;
    int geschlossen = 0;
    std::unique_ptr<fx::FX_TempDatei> w;

    explicit Picker(const std::string& name) : wurzel(frischer_ordner(name)), jahr(wurzel / "Logbuch" / "2024") {
        fx::Texte_Init(*g);
        fs::create_directories(jahr);
        g->Laufwerk = wurzel.string();
        g->Pfad[0] = wurzel.string();
        g->Pfad[3] = (wurzel / "csv").string();
        g->Jahres_Pfad[0] = jahr.string();
        g->Quell_Laufwerk = wurzel.string();
        g->Quell_Verzeichnis = jahr.string();
        g->Userlog_Datei = (wurzel / "CX_USERLOG.DAT").string();
        g->Ofen_Serie[1] = "2401-007-ABC";
        g->Ofen_Name2[1] = "Vakuumofen      ";
        g->Ofen_mit_Programm[1] = true;
        g->Datum_Trenner = ".";
        g->Chargen_Datei = "/log/laufend.CXD";
        kurve.g = g.get();
        charge(jahr / "D2401007ABC000011020324.CXD", "Auftrag 11");
        charge(jahr / "D2401007ABC000012030324.CXD", "Auftrag 12");
        charge(jahr / "D9999999ZZZ000013030324.CXD", "Auftrag 13");
    }
    void oeffnen() {
        fx::FX_TempDatei::Dienste d;
        d.dialoge = &dialoge;
        d.kurve = [this] { return &kurve; };
        d.schliessen = [this] { ++geschlossen; };
        d.jetzt = [] { return fx::DateTime{2024, 6, 1, 12, 0, 0}; };
        w = std::make_unique<fx::FX_TempDatei>(*g, zustand, std::move(d));
    }
    std::string zeile(int i) const { return w->liste()->item(i)->text().toStdString(); }
};

TEST(FX_TempDatei, ListsTheYearsFolderAndHandsTheChosenBatchToTheCurveWindow) {
    Picker p("waehlen");
    p.oeffnen();
    ASSERT_EQ(p.w->liste()->count(), 3);
    EXPECT_EQ(p.zeile(0).substr(0, 11), "24/03/03 2:");
    EXPECT_EQ(p.zeile(1).substr(0, 11), "24/03/03 0:");
    EXPECT_FALSE(p.w->ok_button()->isEnabled());
    // Listing leaves the batch the curve window follows and the date separator alone.
    EXPECT_EQ(p.g->Chargen_Datei, "/log/laufend.CXD");
    EXPECT_EQ(p.g->Datum_Trenner, ".");
    EXPECT_EQ(p.w->datum_in()->text(), QStringLiteral("01.01.24"));

    p.w->Zeile_Klicken(2);
    // A click only shows the batch's information; the shown batch stays until OK.
    EXPECT_EQ(p.g->Chargen_Datei, "/log/laufend.CXD");
    EXPECT_TRUE(p.w->info()->toPlainText().startsWith(QStringLiteral("Auftrag 11")));
    EXPECT_TRUE(p.w->ok_button()->isEnabled());
    EXPECT_EQ(p.kurve.geladen, 0);
    p.w->OK_Click();
    EXPECT_EQ(p.g->Chargen_Datei, (p.jahr / "D2401007ABC000011020324.CXD").string());
    EXPECT_EQ(p.g->Charge_Nr_Datei, 11);
    EXPECT_EQ(p.g->Charge_Serie, "2401-007-ABC");
    EXPECT_EQ(p.g->CSV_Datei, (p.wurzel / "csv" / "D2401007ABC000011020324.CSV").string());
    EXPECT_EQ(p.g->Strom_CSV, (p.wurzel / "csv" / "I2401007ABC000011020324.CSV").string());
    EXPECT_TRUE(std::string(p.g->Info_Text.view()).starts_with("Auftrag 11"));
    EXPECT_EQ(p.kurve.geladen, 1);
    EXPECT_EQ(p.kurve.datei, p.g->Chargen_Datei);
    EXPECT_EQ(p.geschlossen, 1);
}

// Escape is "Abbruch" wherever the focus stands: the picker closes and the curve window keeps its batch, also
// after a row was clicked and a date typed. An open drop-down list closes with the first Escape, the window
// with the next.
TEST(FX_TempDatei, EscapeCancelsFromEveryControl) {
    Picker p("escape");
    p.oeffnen();
    p.w->show();
    QApplication::setActiveWindow(p.w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.w.get(), fxtest::kDeadlineMs));
    auto* laufwerk = p.w->findChild<QComboBox*>();
    ASSERT_NE(laufwerk, nullptr);
    const std::vector<std::pair<const char*, QWidget*>> ziele = {
        {"list", p.w->liste()},           {"date", p.w->datum_in()},        {"furnace box", p.w->ofen_check(1)},
        {"folders", p.w->ordner_liste()}, {"sort key", p.w->findChild<QPushButton*>(QStringLiteral("Sortierung_0"))},
        {"drive", laufwerk}};
    int erwartet = 0;
    for (const auto& [name, ziel] : ziele) {
        SCOPED_TRACE(name);
        ASSERT_NE(ziel, nullptr);
        p.w->Zeile_Klicken(2);
        ziel->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), ziel);
        if (ziel == p.w->datum_in()) QTest::keyClicks(ziel, QStringLiteral("01.02.24"));
        if (ziel == laufwerk) {
            laufwerk->showPopup();
            QApplication::processEvents();
            QWidget* liste = QApplication::activePopupWidget();
            ASSERT_NE(liste, nullptr);
            QTest::keyClick(liste, Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_EQ(p.geschlossen, erwartet) << "the list's Escape closed the window";
            ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(p.geschlossen, ++erwartet);
        EXPECT_EQ(p.kurve.geladen, 0);
        EXPECT_EQ(p.g->Chargen_Datei, "/log/laufend.CXD");
    }
}

// Whatever the system's form, the rows begin with the date key YY/MM/DD and the from-date box shows
// day.month.yy with points; a date is typed as the box shows it or in the system's own form. Moving to a
// folder without a year sets the from-date to 1 January 2005, and a year folder keeps it.
TEST(FX_TempDatei, DateKeysPointsInTheBoxAndTheFromDateOfAFolderChange) {
    using Folge = fx::Regionalformat::Folge;
    struct Form {
        fx::Regionalformat r;
        const char* name;
        const char* systemform;  // 3 March 2024 as the system writes a short date
    };
    const Form formen[] = {{{',', '.', Folge::TMJ}, "punkt", "3.3.2024"},
                           {{'.', '/', Folge::MTJ}, "strich", "3/3/2024"},
                           {{'.', '-', Folge::JMT}, "minus", "2024-03-03"}};
    for (const Form& form : formen) {
        SCOPED_TRACE(form.name);
        Picker p(std::string("form") + form.name);
        p.g->Regional = form.r;
        // As the start-up leaves it: 1 January of the year, as the system's date text.
        p.g->Auswahl_ab = fx::Regional_Datum_Zeit(form.r, {2024, 1, 1, 0, 0, 0});
        p.g->Auswahl_ab_alt = p.g->Auswahl_ab;
        p.oeffnen();
        p.w->show();
        EXPECT_EQ(p.w->datum_in()->text(), QStringLiteral("01.01.24"));
        ASSERT_EQ(p.w->liste()->count(), 3);
        EXPECT_EQ(p.zeile(0).substr(0, 11), "24/03/03 2:");
        EXPECT_EQ(p.zeile(2).substr(0, 11), "24/03/02 2:");

        // Typed as shown, then Enter: the list narrows to the batches of that day and later.
        QLineEdit* datum = p.w->datum_in();
        datum->setFocus();
        datum->selectAll();
        QTest::keyClicks(datum, QStringLiteral("03.03.24"));
        QTest::keyClick(datum, Qt::Key_Return);
        EXPECT_EQ(p.w->liste()->count(), 2);
        EXPECT_EQ(p.g->Auswahl_ab, fx::Regional_Datum_Zeit(form.r, {2024, 3, 3, 0, 0, 0}));
        EXPECT_EQ(p.w->datum_in()->text(), QStringLiteral("03.03.24"));

        // Up to the log book folder (no year in its name) with the arrow keys and Enter: 1 January 2005.
        QListWidget* ordner = p.w->ordner_liste();
        ASSERT_GT(ordner->count(), 0);
        ASSERT_EQ(ordner->item(0)->text(), QStringLiteral(".."));
        ordner->setFocus();
        ordner->setCurrentRow(0);
        QTest::keyClick(ordner, Qt::Key_Return);
        EXPECT_EQ(p.g->Quell_Verzeichnis, p.jahr.parent_path().string());
        EXPECT_EQ(p.w->datum_in()->text(), QStringLiteral("01.01.05"));
        // Back into 2024: a year folder keeps the from-date, so every batch of the folder is listed.
        const auto jahr = ordner->findItems(QStringLiteral("2024"), Qt::MatchExactly);
        ASSERT_EQ(jahr.size(), 1);
        ordner->setCurrentItem(jahr[0]);
        QTest::keyClick(ordner, Qt::Key_Return);
        EXPECT_EQ(p.g->Quell_Verzeichnis, p.jahr.string());
        EXPECT_EQ(p.w->datum_in()->text(), QStringLiteral("01.01.05"));
        EXPECT_EQ(p.w->liste()->count(), 3);

        // The system's own short form is read as well, and shown with points.
        datum->setFocus();
        datum->selectAll();
        QTest::keyClicks(datum, QString::fromLatin1(form.systemform));
        QTest::keyClick(datum, Qt::Key_Return);
        EXPECT_EQ(p.w->datum_in()->text(), QStringLiteral("03.03.24"));
        EXPECT_EQ(p.w->liste()->count(), 2);
    }
}

// Every control has a name in the chosen language, and a language change sets the captions, the names and
// the batch-order rows at once, keeping the row taken.
TEST(FX_TempDatei, EveryControlIsNamedAndFollowsALanguageChange) {
    Picker p("sprache");
    p.oeffnen();
    p.w->resize(1000, 640);
    p.w->show();
    p.w->Sortierung_Click(1);
    p.w->Zeile_Klicken(1);
    ASSERT_TRUE(p.w->ok_button()->isEnabled());
    const QString gewaehlt = p.w->liste()->item(1)->text();
    struct Sprache {
        std::uint8_t nr;
        const char* ok;
        const char* abbruch;
        const char* datum_name;
        const char* liste_name;
        const char* ofen_name;
        const char* erste_zeile;
    };
    const Sprache sprachen[] = {
        {1, "OK", "cancel", "select from", "batch files", "furnace 2:Vakuumofen", "batch 000013"},
        {0, "OK", "Abbruch", "Auswahl ab", "Chargendateien", "Ofen 2:Vakuumofen", "Charge 000013"},
    };
    for (const Sprache& s : sprachen) {
        SCOPED_TRACE(int(s.nr));
        p.g->Sprache = s.nr;
        QEvent e(QEvent::LanguageChange);
        QApplication::sendEvent(p.w.get(), &e);
        EXPECT_EQ(p.w->abbruch_button()->text(), QString::fromUtf8(s.abbruch));
        EXPECT_EQ(p.w->ok_button()->text(), QString::fromUtf8(s.ok));
        EXPECT_EQ(p.w->datum_in()->accessibleName(), QString::fromUtf8(s.datum_name));
        EXPECT_EQ(p.w->liste()->accessibleName(), QString::fromUtf8(s.liste_name));
        EXPECT_EQ(p.w->ofen_check(1)->accessibleName(), QString::fromUtf8(s.ofen_name));
        EXPECT_EQ(p.zeile(0).rfind(s.erste_zeile, 0), 0u) << p.zeile(0);
        // The row taken stays taken, under its new text.
        EXPECT_TRUE(p.w->ok_button()->isEnabled());
        ASSERT_NE(p.w->liste()->currentItem(), nullptr);
        EXPECT_TRUE(p.w->liste()->currentItem()->text().endsWith(gewaehlt.right(37)));
        const fx::test::Zugangs_Befund b = fx::test::zugang_pruefen(p.w.get());
        EXPECT_TRUE(b.sauber()) << b.bericht().toStdString();
    }
}

TEST(FX_TempDatei, FurnaceBoxesDateAndSortOrderNarrowTheList) {
    Picker p("filter");
    p.oeffnen();
    EXPECT_TRUE(p.w->ofen_check(1)->isVisibleTo(p.w.get()));
    EXPECT_FALSE(p.w->ofen_check(0)->isVisibleTo(p.w.get()));
    EXPECT_EQ(p.w->ofen_check(1)->text(), QStringLiteral("2:Vakuumofen      "));
    p.w->ofen_check(1)->setChecked(true);
    EXPECT_EQ(p.zustand.ofen_auswahl, 2);
    EXPECT_EQ(p.w->liste()->count(), 2);
    p.w->Datum_Eingeben("03.03.24");
    EXPECT_EQ(p.w->liste()->count(), 1);
    p.w->Datum_Eingeben("kein Datum");
    EXPECT_EQ(p.w->datum_in()->text(), QStringLiteral("03.03.24"));
    p.w->Datum_Eingeben("01.01.99");
    EXPECT_EQ(p.w->datum_in()->text(), QStringLiteral("01.01.05"));
    p.w->Sortierung_Click(1);
    ASSERT_EQ(p.w->liste()->count(), 2);
    EXPECT_EQ(p.zeile(0).substr(0, 13), "Charge 000012");
    // The choice is kept for the next opening.
    p.w.reset();
    p.oeffnen();
    EXPECT_TRUE(p.w->ofen_check(1)->isChecked());
    EXPECT_EQ(p.zeile(0).substr(0, 13), "Charge 000012");
}

TEST(FX_TempDatei, MissingVolumeOrFolderFallsBackToTheDefault) {
    Picker p("fehlt");
    p.g->Quell_Laufwerk = (p.wurzel / "usb-stick").string();
    p.g->Quell_Verzeichnis = (p.wurzel / "usb-stick" / "2023").string();
    p.oeffnen();
    ASSERT_EQ(p.dialoge.meldungen.size(), 1u);
    EXPECT_NE(p.dialoge.meldungen[0].find("usb-stick"), std::string::npos);
    EXPECT_EQ(p.g->Quell_Verzeichnis, p.jahr.string());
    EXPECT_EQ(p.w->liste()->count(), 3);
    // A volume that is not ready, chosen later: a message and the default folder.
    p.w->Ordner_Waehlen(p.wurzel.string());
    EXPECT_EQ(p.w->liste()->count(), 0);
    p.w->Laufwerk_Waehlen("/nicht/bereit");
    EXPECT_EQ(p.dialoge.meldungen.size(), 2u);
    EXPECT_EQ(p.g->Quell_Verzeichnis, p.jahr.string());
    EXPECT_EQ(p.w->liste()->count(), 3);
}

TEST(FX_TempDatei, UserFolderIsSavedWholeAndOpenedAgain) {
    Picker p("user");
    const fs::path eigen = p.wurzel / "eigene Auswertungen der Abteilung Waermebehandlung" / "Kampagne 2024";
    fs::create_directories(eigen);
    fs::copy_file(p.jahr / "D2401007ABC000012030324.CXD", eigen / "D2401007ABC000012030324.CXD");
    p.oeffnen();
    EXPECT_EQ(p.w->log_modus(), 0);  // the year's folder and no user folder
    p.w->Ordner_Waehlen(eigen.string());
    EXPECT_EQ(p.w->log_modus(), 3);
    p.w->User_Log_Click();  // save
    std::ifstream f(p.g->Userlog_Datei);
    std::string zeile;
    std::getline(f, zeile);
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    EXPECT_EQ(zeile, eigen.string());
    EXPECT_EQ(p.w->log_modus(), 2);
    p.w->User_Log_Click();  // back to the default
    EXPECT_EQ(p.g->Quell_Verzeichnis, p.jahr.string());
    EXPECT_EQ(p.w->log_modus(), 1);
    p.w->User_Log_Click();  // open the user folder
    EXPECT_EQ(p.g->Quell_Verzeichnis, eigen.string());
    EXPECT_EQ(p.w->liste()->count(), 1);
    // The user folder has gone: opening it goes to the default folder.
    p.w->User_Log_Click();
    fs::remove_all(eigen);
    p.w->User_Log_Click();
    EXPECT_EQ(p.g->Quell_Verzeichnis, p.jahr.string());
}

}  // namespace
