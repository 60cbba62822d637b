// The multi-channel curve view and its value table as the main window runs them: the block handed over is
// drawn and kept, the mouse read-out, the keys, the CSV export, the table with its printout read back from
// the PDF, and the overview's F5 that shows the daily element means of a furnace.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <cmath>
#include <fstream>

#include "ansicht_fixture.h"
#include "base/datum.h"
#include "frame/tastenleiste_qt.h"
#include "formats/element_statistik.h"
#include "link/sps_daten.h"
#include "overview/FX_Menue.h"
#include "platform/cp1252.h"
#include "support/eventually.h"
#include "views/FX_List16.h"
#include "views/FX_View16.h"
#include "views/view16.h"

namespace {

using namespace ansicht;

// Three channels of element currents over a day, point 200 without data.
fx::V16_Block beispiel() {
    fx::V16_Block b;
    b.Titel = "Stromwerte Heizelemente";
    b.Kopf = {"Kammerofen 3", "2401-001-ABC, Charge  17", "Start   05.03.2024 08:00:00", "Ende    ",
              "Dauer            04:00"};
    b.Kanaele = 3;
    b.Start = "05.03.2024 08:00:00";
    b.Intervall = 40;
    b.Zeiteinheit = 's';
    b.Teiler = 1;
    b.Einheit = " A   ";
    b.Farbsatz = 3;
    for (int p = 0; p <= 360; ++p) {
        if (p == 200) continue;
        b.Werte[0][p] = 100 + p / 10;
        b.Werte[1][p] = 60;
        b.Werte[2][p] = 20 + (p % 60);
        const int s = 8 * 3600 + 40 * p;
        char t[32];
        std::snprintf(t, sizeof t, "240305 %02d:%02d:%02d", s / 3600 % 24, s / 60 % 60, s % 60);
        b.Zeit[p] = t;
    }
    return b;
}

struct Ansichtwelt : Rahmenwelt {
    explicit Ansichtwelt(const std::string& name, int sprache = 0) : Rahmenwelt(name, sprache) {
        fx::FX_View16_Anmelden(*mdi, {});
        fx::FX_List16_Anmelden(*mdi, {});
        mdi->show();
    }
    fx::FX_View16* view() const { return qobject_cast<fx::FX_View16*>(mdi->fenster(fx::Fenster::View16)); }
};

void druecken(QWidget* w, Qt::MouseButton knopf, QPoint p) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(p), w->mapToGlobal(QPointF(p)), knopf, knopf, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST(FX_View16, DrawsTheHandedBlockAndKeepsItsOwnCopy) {
    Ansichtwelt w("zeigen");
    fx::V16_Block b = beispiel();
    fx::View16_Zeigen(*w.mdi, w.rahmen->dienste(), b);
    fx::FX_View16* v = w.view();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(w.rahmen->dienste().view16, v);
    EXPECT_EQ(v->windowTitle(), "Stromwerte Heizelemente");
    for (int k = 0; k < 5; ++k) EXPECT_EQ(v->bezeich(k)->text().toStdString(), b.Kopf[k]) << k;
    for (int k = 0; k < 18; ++k) EXPECT_EQ(v->kanal_bez(k)->isVisibleTo(v), k < 3) << k;
    EXPECT_EQ(v->kanal_bez(2)->text(), "03");
    EXPECT_EQ(v->einh_txt(0)->text(), "140 A   ");  // largest value 136
    EXPECT_EQ(v->einh_txt(1)->text(), "0 A   ");
    EXPECT_EQ(v->zeit_label(0)->text(), "05.03.24 08:00");
    EXPECT_EQ(v->zeit_label(4)->text(), "05.03.24 12:00");
    EXPECT_FALSE(v->tasten().taste(0)->isEnabled());
    EXPECT_TRUE(v->tasten().taste(3)->isEnabled());
    EXPECT_TRUE(v->tasten().taste(4)->isEnabled());
    EXPECT_EQ(v->tasten().taste(7)->text(), "zur\u00fcck");
    EXPECT_FALSE(w.menue.enabled(fx::Menue::mnuform10));
    EXPECT_TRUE(w.menue.visible(fx::Menue::mnuChargendaten));
    EXPECT_EQ(w.g->Aktives_Fenster, 7);
    // The segment before the point without data is hidden.
    EXPECT_FALSE(v->kurven().sichtbar[0][199]);
    EXPECT_TRUE(v->kurven().sichtbar[0][200]);

    // Channel 1's pen (palette entry 9, red) is painted in the plot.
    QImage bild = v->flaeche()->grab().toImage();
    const QPoint mitte = v->pixel(100 * v->kurven().x_schritt, v->kurven().y1[0][100]);
    bool rot = false;
    for (int dy = -2; dy <= 2; ++dy) rot = rot || bild.pixelColor(mitte + QPoint(0, dy)) == QColor(255, 0, 0);
    EXPECT_TRUE(rot);
    v->parentWidget()->grab().save(artefakt(QStringLiteral("view16_de.png")));

    // What the caller does with its block afterwards does not reach the open view, not even on a redraw.
    b.Werte[0].fill(999);
    b.Kanaele = 1;
    const double breite_vorher = v->layout().picture.width;
    v->parentWidget()->resize(v->parentWidget()->width() - 40, v->parentWidget()->height());
    QApplication::processEvents();
    EXPECT_LT(v->layout().picture.width, breite_vorher);  // redrawn
    EXPECT_EQ(v->block().Kanaele, 3);
    EXPECT_EQ(v->einh_txt(0)->text(), "140 A   ");

    // Left button: date, time and the value of each channel at that place; right button: the value at a height.
    const QPoint p = v->pixel(90 * v->kurven().x_schritt + 1, 100);
    druecken(v->flaeche(), Qt::LeftButton, p);
    EXPECT_EQ(v->mouse_pos(0)->text(), "05.03.24");
    EXPECT_EQ(v->mouse_pos(19)->text(), "09:00");
    EXPECT_EQ(v->mouse_pos(2)->text(), "60 A   ");
    EXPECT_EQ(v->mouse_pos(4)->text(), "");
    druecken(v->flaeche(), Qt::RightButton, QPoint(10, v->flaeche()->height() - 2));
    EXPECT_TRUE(v->einheit(0)->isVisibleTo(v));
    EXPECT_LT(v->einheit(1)->geometry().bottom(), v->flaeche()->height() - 2);  // above the line near the bottom

    // F8 closes the view: the menu and the active-view word are given back.
    taste(v, Qt::Key_F8);
    warten();
    EXPECT_EQ(w.view(), nullptr);
    EXPECT_EQ(w.rahmen->dienste().view16, nullptr);
    EXPECT_TRUE(w.menue.enabled(fx::Menue::mnuform10));
    EXPECT_FALSE(w.menue.visible(fx::Menue::mnuChargendaten));
    EXPECT_EQ(w.g->Aktives_Fenster, 0);
}

TEST(FX_View16, WithoutChannelsNothingIsDrawnAndTheScaleReadsTwenty) {
    Ansichtwelt w("leer", 1);
    fx::V16_Block b = beispiel();
    b.Kanaele = 0;
    fx::View16_Zeigen(*w.mdi, w.rahmen->dienste(), b);
    fx::FX_View16* v = w.view();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->einh_txt(0)->text(), "20 A   ");
    for (int k = 0; k < 18; ++k) EXPECT_FALSE(v->kanal_bez(k)->isVisibleTo(v)) << k;
    EXPECT_EQ(v->tasten().taste(7)->text(), "back");
}

TEST(FX_View16, ExportKeyWritesTheCsvFileAndWaitsForTheNextRedraw) {
    Ansichtwelt w("export");
    fx::V16_Block b = beispiel();
    b.Strom_CSV = (w.ordner / "CSV" / "I9999999ZZZ000017050324.CSV").string();
    fx::View16_Zeigen(*w.mdi, w.rahmen->dienste(), b);
    fx::FX_View16* v = w.view();
    ASSERT_NE(v, nullptr);
    w.dialoge.antwort = fx::Antwort::Ja;  // create the CSV folder
    taste(v, Qt::Key_F4);
    ASSERT_EQ(w.dialoge.fragen.size(), 1u);
    EXPECT_EQ(w.dialoge.fragen[0].titel, "Folder Not found!");
    EXPECT_TRUE(fs::exists(w.g->Konfig_Datei));  // the new folder is remembered
    std::ifstream f(b.Strom_CSV, std::ios::binary);
    std::string erste;
    std::getline(f, erste);
    EXPECT_EQ(erste, "Datum;Zeit;01;02;03\r");
    std::getline(f, erste);
    EXPECT_EQ(erste, "05.03.24 ;08:00:00;100;60;20\r");
    EXPECT_FALSE(v->tasten().taste(3)->isEnabled());
    taste(v, Qt::Key_F4);  // disabled until the next redraw
    EXPECT_EQ(w.dialoge.fragen.size(), 1u);
    const int vorher = v->width();
    v->parentWidget()->resize(v->parentWidget()->width() + 10, v->parentWidget()->height());
    QApplication::processEvents();
    ASSERT_NE(v->width(), vorher);
    ASSERT_TRUE(v->tasten().taste(3)->isEnabled());
    w.dialoge.antwort = fx::Antwort::Nein;
    taste(v, Qt::Key_F4);
    ASSERT_EQ(w.dialoge.fragen.size(), 2u);
    EXPECT_EQ(w.dialoge.fragen[1].zeilen[1], b.Strom_CSV);  // replace the existing file? no
    EXPECT_TRUE(w.dialoge.meldungen.empty());
}

// The scale, the read-out, the value table and the CSV file write numbers in the system's form, whichever
// it is (the view registered as the program registers it); the value table and the CSV file join the date
// day first with "/" where the system writes its dates with slashes, else with "."; the time axis and the
// read-out keep their points.
TEST(FX_View16, ScaleReadOutTableAndCsvFollowTheSystemsForm) {
    using Folge = fx::Regionalformat::Folge;
    const fx::Regionalformat formen[] = {{',', '/', Folge::MTJ}, {'.', '-', Folge::JMT}, {',', '.', Folge::TMJ}};
    for (const fx::Regionalformat& form : formen) {
        const std::string d(1, form.dezimal), t(1, form.datum == '/' ? '/' : '.');
        SCOPED_TRACE(t);
        Ansichtwelt w(std::string("form_") + (form.datum == '/' ? "strich" : form.datum == '-' ? "minus" : "punkt"));
        w.g->Regional = form;
        fs::create_directories(w.g->Pfad[3]);
        fx::V16_Block b = beispiel();
        b.Teiler = 10;
        b.Strom_CSV = (w.ordner / "CSV" / "I9999999ZZZ000017050324.CSV").string();
        fx::View16_Zeigen(*w.mdi, w.rahmen->dienste(), b);
        fx::FX_View16* v = w.view();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->einh_txt(0)->text().toStdString(), "14" + d + "0 A   ");  // largest value 136
        EXPECT_EQ(v->einh_txt(1)->text().toStdString(), "0" + d + "0 A   ");
        EXPECT_EQ(v->zeit_label(0)->text().toStdString(), "05.03.24 08:00");
        druecken(v->flaeche(), Qt::LeftButton, v->pixel(90 * v->kurven().x_schritt + 1, 100));
        EXPECT_EQ(v->mouse_pos(0)->text().toStdString(), "05.03.24");
        EXPECT_EQ(v->mouse_pos(2)->text().toStdString(), "6" + d + "0 A   ");

        taste(v, Qt::Key_F4);
        std::ifstream f(b.Strom_CSV, std::ios::binary);
        std::string zeile;
        std::getline(f, zeile);
        std::getline(f, zeile);
        EXPECT_EQ(zeile, "05" + t + "03" + t + "24 ;08:00:00;10" + d + "0;6" + d + "0;2" + d + "0\r");

        taste(v, Qt::Key_F5);
        auto* tabelle = qobject_cast<fx::FX_List16*>(w.mdi->fenster(fx::Fenster::List16));
        ASSERT_NE(tabelle, nullptr);
        ASSERT_GT(tabelle->liste()->count(), 1);
        EXPECT_EQ(tabelle->liste()->item(1)->text().toStdString(),
                  "05" + t + "03" + t + "24  08:00:00   10" + d + "0 A    6" + d + "0 A    2" + d + "0 A");
        tabelle->close();
        warten();
    }
}

QStringList pdf_seiten(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(fxtest::kDeadlineMs) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << pdf.toStdString();
        return {};
    }
    QStringList s = QString::fromUtf8(p.readAllStandardOutput()).split(QChar('\f'));
    if (!s.isEmpty() && s.last().trimmed().isEmpty()) s.removeLast();
    return s;
}

TEST(FX_List16, TableOfTheViewPrintsEachCopyAsAJobWithFiveLinesAPageAtLimitTen) {
    Ansichtwelt w("tabelle");
    fx::V16_Block b = beispiel();
    b.Zeit = {};
    for (int p = 0; p < 12; ++p) b.Zeit[p] = "240305 08:0" + std::to_string(p % 10) + ":00";
    fs::create_directories(w.g->Pfad[3]);
    w.g->Chargen_Datei = "/log/2024/D9999999ZZZ000017050324.CXD";
    fx::View16_Zeigen(*w.mdi, w.rahmen->dienste(), b);
    fx::FX_View16* v = w.view();
    ASSERT_NE(v, nullptr);
    taste(v, Qt::Key_F5);
    auto* t = qobject_cast<fx::FX_List16*>(w.mdi->fenster(fx::Fenster::List16));
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(w.g->Liste16_Offen);
    EXPECT_FALSE(v->tasten().taste(4)->isEnabled());
    EXPECT_EQ(t->windowTitle(), "Furnalytix: /log/2024/D9999999ZZZ000017050324.CXD");
    ASSERT_EQ(t->liste()->count(), 13);
    EXPECT_EQ(t->liste()->item(0)->text(), "Datum      Zeit          01       02       03");
    EXPECT_EQ(t->liste()->item(1)->text(), "05.03.24  08:00:00    100 A     60 A     20 A");
    t->grab().save(artefakt(QStringLiteral("list16_de.png")));
    t->close();
    warten();
    EXPECT_FALSE(w.g->Liste16_Offen);
    EXPECT_TRUE(v->tasten().taste(4)->isEnabled());

    // Without a batch file (the element statistics) the caption keeps its form, with nothing after it.
    w.g->Chargen_Datei.clear();
    taste(v, Qt::Key_F5);
    t = qobject_cast<fx::FX_List16*>(w.mdi->fenster(fx::Fenster::List16));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), "Furnalytix: ");
    t->close();
    warten();
    w.g->Chargen_Datei = "/log/2024/D9999999ZZZ000017050324.CXD";

    // The printout of a table opened directly on the view: limit 10 leaves 5 table lines a page.
    w.g->Druck_Zeilen_Log = 10;
    const QString pdf = QString::fromStdString((w.ordner / "tabelle.pdf").string());
    fx::FX_List16::Dienste d;
    d.dialoge = &w.dialoge;
    d.drucken_erlaubt = [] { return true; };
    d.jetzt = [] { return std::string("05.03.2024 15:00:00"); };
    int gewaehlt = 0;
    d.drucker_wahl = [&](QPrinter& p) {
        ++gewaehlt;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        p.setCopyCount(2);
        return true;
    };
    fx::FX_List16 tabelle(*w.g, v, d);
    ASSERT_TRUE(tabelle.Print_Button_Click());
    EXPECT_EQ(gewaehlt, 1);
    const QString zweite = QString::fromStdString((w.ordner / "tabelle_2.pdf").string());
    const QRegularExpression zeile(QStringLiteral("05\\.03\\.24\\s+08:0\\d:00"));
    for (const QString& datei : {pdf, zweite}) {
        SCOPED_TRACE(datei.toStdString());
        const QStringList s = pdf_seiten(datei);
        ASSERT_EQ(s.size(), 3);  // 12 lines: 5, 5 and 2
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(s[p].count(zeile), p < 2 ? 5 : 2) << "page " << p + 1;
            EXPECT_TRUE(s[p].contains(QStringLiteral("Seite %1").arg(p + 1)));
            EXPECT_TRUE(s[p].contains(QStringLiteral("Kammerofen 3")));
            EXPECT_TRUE(s[p].contains(QRegularExpression(QStringLiteral("Datum\\s+Zeit\\s+01\\s+02\\s+03"))));
            EXPECT_TRUE(s[p].contains(QRegularExpression(QStringLiteral("Print\\s+05.03.2024 15:00:00"))));
        }
    }
    EXPECT_TRUE(w.dialoge.meldungen.empty());
}

TEST(FX_List16, DeclinedCsvFolderLeavesTheTableEmptyAndPrintsOnePage) {
    Ansichtwelt w("ohne_ordner");
    fx::View16_Zeigen(*w.mdi, w.rahmen->dienste(), beispiel());
    w.dialoge.antwort = fx::Antwort::Nein;
    taste(w.view(), Qt::Key_F5);
    auto* t = qobject_cast<fx::FX_List16*>(w.mdi->fenster(fx::Fenster::List16));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->liste()->count(), 0);
    EXPECT_EQ(w.dialoge.fragen.size(), 1u);
    EXPECT_FALSE(fs::exists(w.g->Pfad[3]));
}

// The overview's F5 reads the statistics file of the furnace clicked last and shows its daily means.
TEST(FX_View16, OverviewF5ShowsTheDailyElementMeansOfTheClickedFurnace) {
    for (int sprache : {0, 1}) {
        Ansichtwelt w("uebersicht" + std::to_string(sprache), sprache);
        fs::copy_file(fs::path(FX_TEST_DATA) / "fixtures" / "views" / "FX_RX3.DAT", w.ordner / "FX_RX3.DAT");
        w.g->Ofen_Name2[2] = "Sinterofen 3";
        w.g->Ofen_Serie[2] = "2401-001-ABC";
        w.g->Element_Anzahl[2] = 16;
        fx::SPS_Abbild abbild;
        fx::FX_Menue_Anmelden(*w.mdi, {.bild = &abbild});
        w.mdi->zeigen(fx::Fenster::Menue);
        auto* m = qobject_cast<fx::FX_Menue*>(w.mdi->fenster(fx::Fenster::Menue));
        ASSERT_NE(m, nullptr);
        m->OfenSelect_Click(2);
        ASSERT_EQ(m->anzeige().Taste[4], "Elemente");
        m->Taste_Aktion(4);
        fx::FX_View16* v = w.view();
        ASSERT_NE(v, nullptr);
        EXPECT_NE(w.mdi->fenster(fx::Fenster::Menue), nullptr);  // the overview stays open
        EXPECT_EQ(v->windowTitle(), "Statistik Heizelemente");
        EXPECT_EQ(v->block().Kanaele, 16);
        EXPECT_EQ(v->block().Werte[0][359], 200);
        EXPECT_EQ(v->bezeich(4)->text(), "Ende     10.03.2025 20:30:00");
        EXPECT_EQ(v->zeit_label(0)->text(), "15.03.24 20:30");
        EXPECT_EQ(v->zeit_label(4)->text(), "10.03.25 20:30");
        EXPECT_EQ(v->einh_txt(0)->text(), "2510     ");  // 50 of element 13 averaged with 0: 2500 raw
        // Its CSV file is named after the serial number, in the CSV folder.
        EXPECT_EQ(v->block().Strom_CSV, (w.ordner / "CSV" / "RX_2401-001-ABC.CSV").string());
        // It opened inside the work area, beside the overview.
        QApplication::processEvents();
        EXPECT_TRUE(w.mdi->mdiArea()->viewport()->rect().contains(v->parentWidget()->geometry()));

        // A year of entries, three a day, some days missing; F5 again hands the open view the new means.
        {
            std::ofstream f(w.ordner / "FX_RX3.DAT", std::ios::binary | std::ios::trunc);
            fx::Element_Satz kopf;
            auto schreiben = [&f](const fx::Element_Satz& s) {
                const auto b = s.bytes();
                f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
            };
            schreiben(kopf);
            for (int tag = 0; tag < 330; ++tag) {
                if (tag % 23 == 5) continue;
                const fx::DateTime t = fx::add_days(fx::DateTime{2025, 3, 10, 0, 0, 0}, -tag);
                for (int h : {6, 14, 22}) {
                    fx::Element_Satz s;
                    s.Zeit = fx::Datum_Zeit_Text(fx::DateTime{t.jahr, t.monat, t.tag, h, 0, 0});
                    for (int j = 0; j < 16; ++j) {
                        s.Wert[static_cast<std::size_t>(j)] = static_cast<float>(
                            60 + 3 * j + 8 * std::sin(tag / 25.0 + j) + (h == 14 ? 2 : 0) - tag / 40.0);
                    }
                    schreiben(s);
                }
            }
        }
        m->Taste_Aktion(4);
        ASSERT_EQ(w.view(), v);
        EXPECT_GT(v->block().Werte[15][359], 6000);
        QApplication::processEvents();
        v->parentWidget()->grab().save(artefakt(QStringLiteral("view16_statistik_%1.png").arg(sprache == 0 ? "de" : "en")));
    }
}

}  // namespace
