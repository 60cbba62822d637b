#include "kurve_fenster_bau.h"  // first: see there
#include "curve/FX_Liste.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include "frame/tastenleiste_qt.h"
#include "support/eventually.h"

using namespace testbau;

namespace {

struct Tabelle : Kurven_Umgebung {
    std::unique_ptr<fx::FX_Liste> liste;
    QString pdf;
    int gewaehlt = 0;
    bool abbrechen = false;

    explicit Tabelle(const std::string& name, int gruppen = 12) : Kurven_Umgebung(name) {
        laden(schreiben(zonen_charge(gruppen, -1, -1, "Kammerofen", true)));
        g->Liste_Ist.fill(true);
        g->Druck_Zeilen_Log = 60;
        g->Druck_Zoom = 60;  // the print zoom that fits 60 lines of 150 columns on a page across
        pdf = QString::fromStdString((ordner / "tabelle.pdf").string());
    }
    void oeffnen(int kopien = 1) {
        fx::FX_Liste::Dienste d;
        d.dialoge = &dialoge;
        d.konfig_sichern = [this] { ++konfig_gesichert; };
        d.drucken_erlaubt = [] { return true; };
        d.jetzt = [] { return std::string("05.03.2024 15:00:00"); };
        d.drucker_wahl = [this, kopien](QPrinter& p) {
            ++gewaehlt;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            p.setCopyCount(kopien);
            return !abbrechen;
        };
        liste = std::make_unique<fx::FX_Liste>(*g, kurve.get(), std::move(d));
        liste->timer()->stop();  // the test ticks the timer itself
        liste->List_akt();
    }
};

QStringList seiten(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(fxtest::kDeadlineMs)) {
        ADD_FAILURE() << "pdftotext did not finish within " << fxtest::kDeadlineMs << " ms on " << pdf.toStdString();
        return {};
    }
    if (p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << pdf.toStdString();
        return {};
    }
    QStringList s = QString::fromUtf8(p.readAllStandardOutput()).split(QChar('\f'));
    if (!s.isEmpty() && s.last().trimmed().isEmpty()) s.removeLast();
    return s;
}

TEST(FX_Liste, OffersThePossibleColumnsAndFillsTheTable) {
    Tabelle t("spalten");
    t.g->Liste_Soll.fill(true);
    t.g->Liste_Out.fill(true);
    t.g->Kanal_Anzahl[0] = 11;
    t.oeffnen();
    // Channel 0 has a set point but no output.
    EXPECT_FALSE(t.liste->cb_out(0)->isVisibleTo(t.liste.get()));
    EXPECT_TRUE(t.liste->cb_soll(0)->isVisibleTo(t.liste.get()));
    EXPECT_TRUE(t.liste->cb_out(3)->isVisibleTo(t.liste.get()));
    EXPECT_FALSE(t.g->Liste_Out[0]);
    EXPECT_TRUE(t.g->Liste_Auswahl);
    // Two header lines and one line per sample (12 groups, no messages, segment lines for 2 segments).
    ASSERT_GE(t.liste->zeilen().size(), 14u);
    EXPECT_NE(t.liste->zeilen()[1].find("[  %  ]"), std::string::npos);
    EXPECT_TRUE(t.liste->csv_text()->toPlainText().startsWith(QStringLiteral("Datum")));
    // While the table is open the curve window's F5 is disabled; closing gives it back, nothing changed.
    EXPECT_FALSE(t.kurve->tasten().taste(4)->isEnabled());
    t.liste.reset();
    EXPECT_TRUE(t.kurve->tasten().taste(4)->isEnabled());
    EXPECT_EQ(t.konfig_gesichert, 0);
}

TEST(FX_Liste, BurstOfClicksRefillsOnceASecondAfterTheLastAndIsSaved) {
    Tabelle t("takt");
    t.oeffnen();
    const int vorher = t.liste->refills();
    int tick = 0;
    auto ticks = [&](int n) {
        for (int i = 0; i < n; ++i, ++tick) t.liste->Timer1_Timer();
    };
    t.liste->cb_ist(0)->setChecked(false);
    ticks(3);
    t.liste->cb_ist(1)->setChecked(false);
    ticks(4);
    t.liste->cb_ist(0)->setChecked(true);  // ticked back: still a change
    ticks(10);
    EXPECT_EQ(t.liste->refills(), vorher);  // 1.0 s not yet over
    ticks(1);
    EXPECT_EQ(t.liste->refills(), vorher + 1);
    ticks(30);
    EXPECT_EQ(t.liste->refills(), vorher + 1);
    EXPECT_FALSE(t.g->Liste_Ist[1]);
    EXPECT_TRUE(t.liste->auswahl_geaendert());
    t.liste.reset();
    EXPECT_EQ(t.konfig_gesichert, 1);
}

TEST(FX_Liste, PrintsEachCopyAsADocumentOfItsOwnWith55TableLinesAPage) {
    Tabelle t("druck", 130);
    t.g->Liste_Soll[11] = false;  // no segment lines: header lines and 130 value lines
    t.oeffnen(2);
    // Table lines after the name line: the units line, then one line with a time each.
    const int n = static_cast<int>(t.liste->zeilen().size()) - 1;
    ASSERT_GT(n, 120);
    const int seitenzahl = (n + 54) / 55;
    ASSERT_TRUE(t.liste->Print_Button_Click());
    EXPECT_EQ(t.gewaehlt, 1);
    const QString zweite = QString::fromStdString((t.ordner / "tabelle_2.pdf").string());
    for (const QString& datei : {t.pdf, zweite}) {
        SCOPED_TRACE(datei.toStdString());
        const QStringList s = seiten(datei);
        ASSERT_EQ(s.size(), seitenzahl);
        const QRegularExpression zeile(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
        for (int p = 0; p < seitenzahl; ++p) {
            const int tabellenzeilen = p + 1 < seitenzahl ? 55 : n - 55 * p;
            // Every line with a time is a table line, except the print time in each page header; the
            // units line of page 1 has none.
            EXPECT_EQ(s[p].count(zeile), tabellenzeilen - (p == 0 ? 1 : 0) + 1) << "page " << p + 1;
            EXPECT_TRUE(s[p].contains(QStringLiteral("Seite %1").arg(p + 1)));
            EXPECT_TRUE(s[p].contains(QStringLiteral("Kammerofen")));
            EXPECT_TRUE(s[p].contains(QRegularExpression(QStringLiteral("Print\\s+05.03.2024 15:00:00")))) << s[p].left(400).toStdString();
        }
    }
    EXPECT_TRUE(t.dialoge.meldungen.empty());
}

TEST(FX_Liste, PrintFailureIsReportedAndCancelIsNot) {
    Tabelle t("druckfehler");
    t.oeffnen();
    t.abbrechen = true;
    EXPECT_FALSE(t.liste->Print_Button_Click());
    EXPECT_TRUE(t.dialoge.meldungen.empty());
    t.abbrechen = false;
    t.pdf = QStringLiteral("/nonexistent/ordner/tabelle.pdf");
    EXPECT_FALSE(t.liste->Print_Button_Click());
    ASSERT_EQ(t.dialoge.meldungen.size(), 1u);
    EXPECT_NE(t.dialoge.meldungen[0].find("tabelle.pdf"), std::string::npos);
}

}  // namespace
