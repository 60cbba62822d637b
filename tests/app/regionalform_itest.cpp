// Every window that main() registers shows its numbers and dates in the system's regional form. The whole
// program is built as main() builds it, with a given form instead of the locale's, started on a simulated
// controller that runs a ramp, records a batch and reports a message; each window is opened through the
// main window (and, where it needs something to show, the way an operator gets it there: the batch through
// the curve window's picker, the element statistics through the overview's F5, the furnace page through
// its tab). Then every text the window shows is read: no decimal number may carry another separator than
// the form's, every date must take one of the forms the program writes (see datum_erlaubt), and each window
// that shows dates or decimal numbers must show at least one of them. Two forms with nothing in common:
// "," and "/", and "." and "-".
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/anwendung.h"
#include "app/fenster_rundgang.h"
#include "base/codecs.h"
#include "curve/FX_Kurve.h"
#include "formats/batch_file.h"
#include "frame/FX_MDI.h"
#include "frame/fake_dialoge.h"
#include "frame/fenster.h"
#include "frame/globale_daten.h"
#include "frame/konfig.h"
#include "frame/pfade.h"
#include "frame/rahmen.h"
#include "frame/system_uhr.h"
#include "furnace-sim/recording.h"
#include "furnace-sim/simulator.h"
#include "platform/cp1252.h"
#include "settings/FX_Alarme.h"
#include "settings/FX_Parameter.h"
#include "views/FX_TempDatei.h"
#include "views/FX_View16.h"

namespace fx {
namespace {

namespace fs = std::filesystem;
using Folge = Regionalformat::Folge;

// One text a window shows, with the control that shows it.
struct Gezeigt {
    QString wo;
    QString text;
};

// Every text of the window that a person sees: captions, labels, fields, list and table rows, the title.
std::vector<Gezeigt> gezeigte_texte(QWidget* fenster) {
    std::vector<Gezeigt> t;
    t.push_back({QStringLiteral("title"), fenster->windowTitle()});
    QList<QWidget*> alle = fenster->findChildren<QWidget*>();
    alle.prepend(fenster);
    for (QWidget* w : alle) {
        if (!w->isVisibleTo(fenster) && w != fenster) continue;
        const QString wo = QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
        if (auto* l = qobject_cast<QLabel*>(w)) t.push_back({wo, l->text()});
        if (auto* b = qobject_cast<QAbstractButton*>(w)) t.push_back({wo, b->text()});
        if (auto* e = qobject_cast<QLineEdit*>(w)) t.push_back({wo, e->text()});
        if (auto* e = qobject_cast<QPlainTextEdit*>(w)) t.push_back({wo, e->toPlainText()});
        if (auto* e = qobject_cast<QTextEdit*>(w)) t.push_back({wo, e->toPlainText()});
        if (auto* c = qobject_cast<QComboBox*>(w)) t.push_back({wo, c->currentText()});
        if (auto* l = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < l->count(); ++i)
                t.push_back({wo + QStringLiteral(" row %1").arg(i), l->item(i)->text()});
        }
        if (auto* tab = qobject_cast<QTableWidget*>(w)) {
            for (int r = 0; r < tab->rowCount(); ++r) {
                for (int c = 0; c < tab->columnCount(); ++c) {
                    if (QTableWidgetItem* it = tab->item(r, c))
                        t.push_back({wo + QStringLiteral(" %1,%2").arg(r).arg(c), it->text()});
                }
            }
        }
    }
    return t;
}

// A date: day, month and year (or year, month, day) joined twice by the same separator, standing alone.
const QRegularExpression kDatum(QStringLiteral(R"((?<![\w.,/-])(\d{1,4})([./-])\d{1,2}\2(\d{2,4})(?![\w.,/-]))"));

// The forms a date takes under the system's form r:
//  - day.month.year with points, the program's own date texts, whatever the form;
//  - the fields joined by Datum_Trenner(r) ("/" or "."): the exports, value tables and the log viewer;
//  - the system's own date text, its order and separator with a four-digit year;
//  - in the batch picker's list, the sort key YY/MM/DD with "/" that begins each row.
bool datum_erlaubt(const QRegularExpressionMatch& m, const Regionalformat& r, bool picker_zeile) {
    const QChar trenner = m.captured(2)[0];
    if (trenner == u'.' || trenner == QChar::fromLatin1(Datum_Trenner(r))) return true;
    if (trenner == QChar::fromLatin1(r.datum)) {
        const QString jahr = r.folge == Regionalformat::Folge::JMT ? m.captured(1) : m.captured(3);
        return jahr.size() == 4;
    }
    return picker_zeile && trenner == u'/' && m.capturedStart(0) == 0;
}
// A decimal number: digits, one separator, digits, not part of a date, a time or an address.
const QRegularExpression kZahl(QStringLiteral(R"((?<![\d.,/:-])-?\d+([.,])\d+(?![\d.,/:]))"));

struct Befund {
    int datum_richtig = 0, zahl_richtig = 0;
    QStringList falsch;
};

// The writer identification of the program (version and its date), stored in every batch file and shown
// by the about box and the curve window's information box as it stands.
const QString kSchreiber =
    QString::fromLatin1(kSchreiberText.data(), static_cast<qsizetype>(kSchreiberText.size())).trimmed();

Befund lesen(QWidget* fenster, const Regionalformat& form, const QStringList& fest) {
    Befund b;
    const bool picker = qobject_cast<FX_TempDatei*>(fenster) != nullptr;
    for (const Gezeigt& g : gezeigte_texte(fenster)) {
        if (std::any_of(fest.begin(), fest.end(), [&](const QString& f) { return g.wo.endsWith(f); })) continue;
        QString rest = g.text;
        rest.replace(kSchreiber, QString(kSchreiber.size(), u'#'));
        const QString ohne_schreiber = rest;
        const bool picker_zeile = picker && g.wo.contains(QStringLiteral(" row "));
        for (auto it = kDatum.globalMatch(ohne_schreiber); it.hasNext();) {
            const auto m = it.next();
            if (datum_erlaubt(m, form, picker_zeile)) {
                ++b.datum_richtig;
            } else {
                b.falsch << g.wo + QStringLiteral(": date \"") + m.captured(0) + u'"';
            }
            rest.replace(m.capturedStart(0), m.capturedLength(0), QString(m.capturedLength(0), u'#'));
        }
        for (auto it = kZahl.globalMatch(rest); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(1) == QChar::fromLatin1(form.dezimal)) {
                ++b.zahl_richtig;
            } else {
                b.falsch << g.wo + QStringLiteral(": number \"") + m.captured(0) + u'"';
            }
        }
    }
    return b;
}

// What a window must show in the form: a date, a decimal number. Controls listed under fest show texts
// their window's own rule writes with a point (the controller parameters), and are not read.
struct Fensterfall {
    Fenster fenster;
    bool datum;
    bool zahl;
    QStringList fest;
};

class Regionalform : public test::Fenster_Rundgang, public ::testing::WithParamInterface<Regionalformat> {};

const Fensterfall* fall_von(const std::vector<Fensterfall>& faelle, Fenster f) {
    for (const Fensterfall& c : faelle) {
        if (c.fenster == f) return &c;
    }
    return nullptr;
}

TEST_P(Regionalform, EveryWindowShowsItsNumbersAndDatesInTheSystemsForm) {
    const Regionalformat form = GetParam();
    const std::unique_ptr<Anwendung> programm = starten(form);
    ASSERT_NE(programm, nullptr);

    const std::vector<Fensterfall> faelle = {
        {Fenster::Menue, true, true, {}},
        {Fenster::Kurve, true, false, {}},
        {Fenster::Liste, true, false, {}},
        {Fenster::Logdaten, true, false, {}},
        {Fenster::Parameter, false, true, {}},
        {Fenster::Alarme, true, false, {}},
        {Fenster::View16, true, false, {}},
        {Fenster::List16, true, false, {}},
        {Fenster::SNTStrom, false, false, {}},
        {Fenster::TempDatei, true, false, {}},
        {Fenster::ProgWahl, false, false, {}},
        {Fenster::Schritte, false, false, {}},
        {Fenster::ProgView, false, false, {}},
        {Fenster::System, false, false, {}},
        {Fenster::frmDaten, false, false, {}},
        {Fenster::INFO, false, false, {}},
        {Fenster::RegPar,
         false,
         false,
         {QStringLiteral("Eingabe_0"), QStringLiteral("Eingabe_1"), QStringLiteral("Eingabe_2"),
          QStringLiteral("Eingabe_3"), QStringLiteral("Ausgabe_0"), QStringLiteral("Ausgabe_1"),
          QStringLiteral("Ausgabe_2")}},
    };
    int gesehen = 0;
    rundgang(*programm, [&](Fenster f, QWidget* w) {
        const Fensterfall* c = fall_von(faelle, f);
        ASSERT_NE(c, nullptr);
        ++gesehen;
        const Befund b = lesen(w, form, c->fest);
        EXPECT_TRUE(b.falsch.isEmpty()) << b.falsch.join(u'\n').toStdString();
        if (gesehen == 1) {
            // The picker before the batch is chosen: its rows, each with its date key, and the from-date.
            EXPECT_GT(b.datum_richtig, 1) << "FX_TempDatei shows no date";
            // Whatever the form: a row begins with its file's date key YY/MM/DD (characters 22..23, 20..21
            // and 18..19 of the name), the from-date box shows day.month.yy with points.
            auto* picker = qobject_cast<FX_TempDatei*>(w);
            ASSERT_NE(picker, nullptr);
            ASSERT_GT(picker->liste()->count(), 0);
            const QString zeile = picker->liste()->item(0)->text();
            const QString name = zeile.left(zeile.size() - 10).right(27);
            EXPECT_EQ(zeile.left(8), name.mid(21, 2) + u'/' + name.mid(19, 2) + u'/' + name.mid(17, 2))
                << zeile.toStdString();
            EXPECT_TRUE(picker->datum_in()->text().contains(QRegularExpression(QStringLiteral(R"(^\d\d\.\d\d\.\d\d$)"))))
                << picker->datum_in()->text().toStdString();
        }
        if (f == Fenster::Menue) {
            // The controller's clock under the furnace's name: day.month.yy hh:mm with points.
            auto* knopf = w->findChild<QAbstractButton*>(QStringLiteral("OfenSelect_0"));
            ASSERT_NE(knopf, nullptr);
            EXPECT_TRUE(knopf->text().contains(QRegularExpression(QStringLiteral(R"(\d\d\.\d\d\.\d\d \d\d:\d\d)"))))
                << knopf->text().toStdString();
        }
        if (c->datum) {
            EXPECT_GT(b.datum_richtig, 0) << "no date";
        }
        if (c->zahl) {
            EXPECT_GT(b.zahl_richtig, 0) << "no decimal number in the form";
        }
    });
    EXPECT_EQ(gesehen, static_cast<int>(faelle.size()) + 1);  // the picker twice
}

INSTANTIATE_TEST_SUITE_P(Formen, Regionalform,
                         ::testing::Values(Regionalformat{',', '/', Folge::TMJ}, Regionalformat{'.', '-', Folge::JMT},
                                           Regionalformat{'.', '/', Folge::MTJ}),
                         [](const auto& info) {
                             if (info.param.folge == Folge::MTJ) return "PunktSchraegstrichMonatZuerst";
                             return info.param.datum == '/' ? "KommaSchraegstrich" : "PunktStrich";
                         });

}  // namespace
}  // namespace fx
