// The language of the program as an operator meets it: the program starts in the language of its
// configuration, and the language chosen in the settings window reaches every open window at once. The
// whole program is built as main() builds it, started in English on a simulated controller, and every
// window is walked with its content (tests/app/fenster_rundgang.h). While each window is open, beside the
// overview, the curve window and the element statistics that stay open meanwhile, the language goes to
// German and back to English (in the settings window's own turn by its language buttons and its cancel,
// which returns to the configured language); after each change every text that any open window shows
// (captions, labels, fields, list and table rows, titles, the names a screen reader reads, the legend the
// overview paints) is read: none may be a text that only the other language's column of the text table
// or of the message texts holds.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>

#include "app/fenster_rundgang.h"
#include "frame/rahmen.h"
#include "overview/FX_Menue.h"
#include "overview/trend_view_qt.h"
#include "platform/cp1252.h"
#include "settings/karten_vorbereitung.h"

namespace fx {
namespace {

QString q(std::string_view t) { return platform::fromCp1252(t); }

// The pieces of a shown text that can be a text of the table on their own: its lines, and within a line
// the columns that two or more blanks part (list rows, a furnace column's "1 Rampe  (2:46h)"), without a
// mnemonic marker or a closing colon.
QStringList stuecke(const QString& text) {
    static const QRegularExpression kSpalten(QStringLiteral("\\s{2,}"));
    QStringList s;
    for (const QString& zeile : text.split(u'\n')) {
        for (QString t : zeile.split(kSpalten, Qt::SkipEmptyParts)) {
            t.remove(u'&');
            t = t.trimmed();
            if (t.endsWith(u':')) t.chop(1);
            if (!t.isEmpty()) s << t;
        }
    }
    return s;
}

// The texts of the table and of the message texts in sprache that no other language of the two holds.
QSet<QString> nur_in(const Globale_Daten& g, std::size_t sprache, std::size_t andere) {
    auto alle = [&](std::size_t l) {
        QSet<QString> s;
        for (const std::string& t : g.Texte[l]) s.insert(q(t).trimmed());
        for (const auto& ofen : g.MLD_Text) {
            for (const std::string& t : ofen[l]) s.insert(q(t).trimmed());
        }
        s.remove(QString());
        return s;
    };
    return alle(sprache) - alle(andere);
}

// Every text the window shows or names, with the control that shows it.
void texte_sammeln(QWidget* fenster, QList<QPair<QString, QString>>& t) {
    t.append({QStringLiteral("title"), fenster->windowTitle()});
    QList<QWidget*> alle = fenster->findChildren<QWidget*>();
    alle.prepend(fenster);
    for (QWidget* w : alle) {
        if (w != fenster && !w->isVisibleTo(fenster)) continue;
        const QString wo = QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
        t.append({wo + QStringLiteral(" (name)"), w->accessibleName()});
        if (auto* l = qobject_cast<QLabel*>(w)) t.append({wo, l->text()});
        if (auto* b = qobject_cast<QAbstractButton*>(w)) t.append({wo, b->text()});
        if (auto* e = qobject_cast<QLineEdit*>(w)) t.append({wo, e->text()});
        if (auto* e = qobject_cast<QPlainTextEdit*>(w)) t.append({wo, e->toPlainText()});
        if (auto* e = qobject_cast<QTextEdit*>(w)) t.append({wo, e->toPlainText()});
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < c->count(); ++i) t.append({wo + QStringLiteral(" entry %1").arg(i), c->itemText(i)});
        }
        if (auto* g = qobject_cast<QGroupBox*>(w)) t.append({wo, g->title()});
        if (auto* b = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < b->count(); ++i) t.append({wo + QStringLiteral(" tab %1").arg(i), b->tabText(i)});
        }
        if (auto* l = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < l->count(); ++i) t.append({wo + QStringLiteral(" row %1").arg(i), l->item(i)->text()});
        }
        if (auto* tab = qobject_cast<QTableWidget*>(w)) {
            for (int r = 0; r < tab->rowCount(); ++r) {
                for (int c = 0; c < tab->columnCount(); ++c) {
                    if (QTableWidgetItem* it = tab->item(r, c))
                        t.append({wo + QStringLiteral(" %1,%2").arg(r).arg(c), it->text()});
                }
            }
        }
    }
    // The overview paints its trend's legend and read-outs itself.
    if (auto* menue = qobject_cast<FX_Menue*>(fenster); menue && menue->trend()) {
        const Trend_Geometrie& geo = menue->trend()->geometrie();
        for (int j = 0; j < static_cast<int>(geo.Label3_Text.size()); ++j) {
            if (geo.Label3_sichtbar[static_cast<std::size_t>(j)])
                t.append({QStringLiteral("trend legend %1").arg(j), q(geo.Label3_Text[static_cast<std::size_t>(j)])});
        }
    }
}

class Sprachwechsel : public test::Fenster_Rundgang {
protected:
    // Every text of every open window (and of the main window's status bar) that belongs to the language
    // that is not in force: "window / control: text" each.
    QStringList fremde_texte(Anwendung& programm, std::size_t sprache, std::size_t andere) {
        const QSet<QString> fremd = nur_in(programm.g(), andere, sprache);
        // Captions the design gives as they stand, in every language: the card window's, the overview's
        // "Start" before the batch start, the "Ende" of the element statistics' head, the "Datum" and "Zeit"
        // headings of the value tables, the English captions of the curve list's column boxes.
        QSet<QString> karte;
        for (const auto* liste : {kKartenFeld.data(), kKartenOption.data()}) {
            for (std::size_t i = 0; i < 6; ++i) karte.insert(q(liste[i]));
        }
        for (const char* t : kKartenKnopf) karte.insert(q(t));
        const QSet<QString> tabelle = {QStringLiteral("Datum"), QStringLiteral("Zeit")};
        auto fest = [&](Fenster f) -> QSet<QString> {
            switch (f) {
                case Fenster::System:
                    return karte;
                case Fenster::Menue:
                    return {QStringLiteral("Start")};
                case Fenster::View16:
                    return {QStringLiteral("Ende")};
                case Fenster::Liste:
                    return tabelle + QSet<QString>{QStringLiteral("setpoint"), QStringLiteral("actual"),
                                                   QStringLiteral("output"), QStringLiteral("steps"),
                                                   QStringLiteral("errors")};
                case Fenster::List16:
                    return tabelle;
                default:
                    return {};
            }
        };

        QStringList gefunden;
        FX_MDI& mdi = programm.fenster();
        auto lesen = [&](QWidget* w, const QString& fenster, const QSet<QString>& erlaubt) {
            QList<QPair<QString, QString>> texte;
            texte_sammeln(w, texte);
            for (const auto& [wo, text] : texte) {
                for (const QString& s : stuecke(text)) {
                    if (fremd.contains(s) && !erlaubt.contains(s))
                        gefunden << fenster + QStringLiteral(" / ") + wo + QStringLiteral(": \"") + s + u'"';
                }
            }
        };
        for (std::size_t i = 0; i < kFensterAnzahl; ++i) {
            const auto f = static_cast<Fenster>(i);
            QWidget* w = mdi.fenster(f);
            if (!w || !w->isVisible()) continue;
            lesen(w, QLatin1String(fenster_name(f)), fest(f));
        }
        lesen(mdi.statusBar(), QStringLiteral("status bar"), {});
        return gefunden;
    }

    void pruefen(Anwendung& programm, std::size_t sprache, const char* wann) {
        const QStringList f = fremde_texte(programm, sprache, sprache == 0 ? 1 : 0);
        EXPECT_TRUE(f.isEmpty()) << wann << ", " << (sprache == 0 ? "German" : "English") << " in force:\n"
                                 << f.join(u'\n').toStdString();
    }
};

TEST_F(Sprachwechsel, EveryOpenWindowFollowsTheLanguageAtStartUpAndAtOnceAfterEachChange) {
    // English is the configured language.
    {
        auto g = std::make_unique<Globale_Daten>();
        test::FakeDialoge d;
        SystemUhr uhr;
        ASSERT_TRUE(Pfade_INIT(*g));
        ASSERT_TRUE(Konfig_laden(*g, d, uhr));
        g->Sprache = 1;
        ASSERT_TRUE(Konfig_Sichern(*g));
    }
    const std::unique_ptr<Anwendung> programm = starten();
    ASSERT_NE(programm, nullptr);
    ASSERT_EQ(programm->g().Sprache, 1);

    int gesehen = 0;
    rundgang(*programm, [&](Fenster f, QWidget* w) {
        ++gesehen;
        pruefen(*programm, 1, "opened");
        if (f == Fenster::Parameter) {
            // The operator's own way: the language buttons on the settings window's first page, then its
            // cancel, which returns to the configured language and closes the window.
            auto* tabs = w->findChild<QTabBar*>();
            ASSERT_NE(tabs, nullptr);
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
            test::ereignisse();
            auto* deutsch = w->findChild<QAbstractButton*>(QStringLiteral("Command2_0"));
            ASSERT_NE(deutsch, nullptr);
            ASSERT_TRUE(deutsch->isVisible());
            QTest::mouseClick(deutsch, Qt::LeftButton);
            ASSERT_EQ(programm->g().Sprache, 0);
            pruefen(*programm, 0, "German chosen in the settings window");
            auto* abbruch = w->findChild<QAbstractButton*>(QStringLiteral("Command1_1"));
            ASSERT_NE(abbruch, nullptr);
            QTest::mouseClick(abbruch, Qt::LeftButton);
            test::ereignisse();
            ASSERT_EQ(programm->g().Sprache, 1);
            pruefen(*programm, 1, "the settings window cancelled");
            return;
        }
        // What the settings window's language buttons do, with this window open.
        programm->g().Sprache = 0;
        programm->fenster().Sprachumschalt();
        pruefen(*programm, 0, "changed to German");
        programm->g().Sprache = 1;
        programm->fenster().Sprachumschalt();
        pruefen(*programm, 1, "changed back to English");
    });
    EXPECT_EQ(gesehen, static_cast<int>(std::size(test::kRundgang)) + 1);
}

}  // namespace
}  // namespace fx
