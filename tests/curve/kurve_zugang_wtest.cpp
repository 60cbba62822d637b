// The batch curve window, its value table and the batch information editor as assistive technology and a
// language change meet them in the program that main() builds: every control is named in the chosen
// language (with the channel where several look alike), every text of the UI text table follows a language
// change at once and back, and the channel names written in a light pen colour stay readable.
#include <gtest/gtest.h>

// Before any Qt header: the batch helpers use a member named like one of Qt's keywords.
#include "kurve_fenster_bau.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <string>

#include "app/anwendung.h"
#include "curve/FX_Liste.h"
#include "curve/FX_frmDaten.h"
#include "frame/FX_MDI.h"
#include "frame/fenster_schnittstellen.h"
#include "frame/rahmen.h"
#include "frame/tastenleiste_qt.h"
#include "support/eventually.h"
#include "support/zugang_pruefung.h"

namespace fx {
namespace {

struct HeimZurueck {
    QByteArray alt = qgetenv("HOME");
    ~HeimZurueck() { qputenv("HOME", alt); }
};

// The program, started with its data folder in a temporary home, showing a fixed-layout batch.
struct Programm {
    QTemporaryDir heim;
    HeimZurueck zurueck;
    test::FakeDialoge dialoge;
    std::unique_ptr<Anwendung> programm;
    FX_Kurve* kurve = nullptr;

    Programm() {
        qputenv("HOME", heim.path().toLocal8Bit());
        // Nobody listens at this port offset: the furnaces stay offline, every window still opens.
        programm = std::make_unique<Anwendung>(Anwendung_Optionen{.dialoge = &dialoge, .port_versatz = 39200, .signale = false});
        if (!programm->starten()) return;
        testbau::Datei d;
        Chargen_Satz kopf;
        kopf.zeit_setzen(testbau::zeit(2024, 3, 5, 8, 0, 0));
        Ofen_Name_Packen(kopf, "Kammerofen");
        d.setze(1, kopf);
        for (int i = 0; i < 40; ++i) {
            const auto v = static_cast<std::int16_t>(20 + 3 * i);
            // Message 17 comes at 08:20, so the summary holds a line with a word of the text table.
            d.an(testbau::mess(110, testbau::zeit(2024, 3, 5, 8, i, 0),
                               {v, v, 40, 12, 230, 1, static_cast<std::int16_t>(i >= 20 ? 1 : 0)}));
        }
        const auto p = std::filesystem::path(heim.path().toStdString()) / "D1206042XYZ000017050324.CXD";
        d.schreiben(p);
        programm->fenster().zeigen(Fenster::Kurve);
        kurve = qobject_cast<FX_Kurve*>(programm->fenster().fenster(Fenster::Kurve));
        if (!kurve) return;
        g().Chargen_Datei = p.string();
        g().Charge_Serie = "1206-042-XYZ";
        g().Charge_Nr_Datei = 17;
        programm->rahmen().dienste().kurve->Charge_geladen();
        QApplication::processEvents();
    }
    Globale_Daten& g() { return programm->g(); }
    void sprache(std::uint8_t s) {
        g().Sprache = s;
        programm->rahmen().Sprachumschalt();
    }
};

QString name(QWidget* w) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name) : QString();
}

// German and English texts of one language.
struct Sprache {
    std::uint8_t nr;
    const char *titel, *zeit_zurueck, *start, *info, *istwert, *daten, *info_charge, *charge, *kommt;
};
const Sprache kSprachen[] = {
    {0, "Temperaturverlauf", "Zeit <<<", "Start", "Info Charge", "Istwert, 2: ", "Chargendaten", "Info Charge",
     "1206-042-XYZ, Charge  17", "   kommt 17"},
    {1, "temperature profile", "time <<<", "start", "info batch", "actual, 2: ", "batch data", "info batch",
     "1206-042-XYZ, batch  17", "  coming 17"},
};

TEST(KurveZugang, TheCurveWindowIsNamedAndFollowsEachLanguageChangeAtOnce) {
    Programm p;
    ASSERT_NE(p.kurve, nullptr);
    FX_Kurve& k = *p.kurve;
    // German, English and back: each switch changes the texts of the open window at once.
    for (const Sprache& s : {kSprachen[0], kSprachen[1], kSprachen[0]}) {
        SCOPED_TRACE(s.titel);
        p.sprache(s.nr);
        EXPECT_TRUE(k.windowTitle().startsWith(QString::fromUtf8(s.titel) + QStringLiteral("  "))) << k.windowTitle().toStdString();
        EXPECT_EQ(k.tasten().taste(0)->text(), QString::fromUtf8(s.zeit_zurueck));
        EXPECT_EQ(name(k.tasten().taste(0)), QStringLiteral("F1 ") + QString::fromUtf8(s.zeit_zurueck));
        EXPECT_EQ(k.findChild<QLabel*>(QStringLiteral("Label2_1"))->text(), QString::fromUtf8(s.start));
        EXPECT_EQ(name(k.findChild<QPlainTextEdit*>(QStringLiteral("InfoTEXT"))), QString::fromUtf8(s.info));
        EXPECT_EQ(k.findChild<QLabel*>(QStringLiteral("Label3_12"))->text(), QString::fromUtf8(s.charge));
        const QString info = k.findChild<QPlainTextEdit*>(QStringLiteral("InfoTEXT"))->toPlainText();
        EXPECT_TRUE(info.contains(QString::fromUtf8(s.kommt))) << info.toStdString();
        const QString liste = name(k.findChild<QComboBox*>(QStringLiteral("Wertliste_1")));
        EXPECT_TRUE(liste.startsWith(QString::fromUtf8(s.istwert))) << liste.toStdString();
        const test::Zugangs_Befund b = test::zugang_pruefen(&k);
        EXPECT_TRUE(b.sauber()) << b.bericht().toStdString();
    }
}

TEST(KurveZugang, TheValueTableTellsItsBoxesApartByChannelInEachLanguage) {
    Programm p;
    ASSERT_NE(p.kurve, nullptr);
    p.kurve->Taste_Aktion(4);  // F5 "Liste"
    QApplication::processEvents();
    QPointer<FX_Liste> liste = qobject_cast<FX_Liste*>(p.programm->fenster().fenster(Fenster::Liste));
    ASSERT_TRUE(liste);
    // The table comes to the front as it opens (it closes when another window takes the front from it).
    ASSERT_EVENTUALLY(liste && liste->isActiveWindow());
    for (const Sprache& s : {kSprachen[0], kSprachen[1], kSprachen[0]}) {
        SCOPED_TRACE(s.titel);
        p.sprache(s.nr);
        ASSERT_TRUE(liste) << "the table closed";
        EXPECT_EQ(name(liste->csv_text()), QString::fromUtf8(s.daten));
        // The captions are the table's own fixed words; the names add the channel and its name.
        EXPECT_EQ(liste->cb_ist(1)->text(), QStringLiteral("actual"));
        EXPECT_TRUE(name(liste->cb_ist(1)).startsWith(QStringLiteral("actual, 2: "))) << name(liste->cb_ist(1)).toStdString();
        EXPECT_NE(name(liste->cb_ist(0)), name(liste->cb_ist(1)));
        const test::Zugangs_Befund b = test::zugang_pruefen(liste);
        EXPECT_TRUE(b.sauber()) << b.bericht().toStdString();
    }
}

TEST(KurveZugang, TheInformationEditorNamesItsLinesAndFollowsTheLanguage) {
    Programm p;
    ASSERT_NE(p.kurve, nullptr);
    p.programm->fenster().zeigen(Fenster::frmDaten);
    QApplication::processEvents();
    QPointer<FX_frmDaten> editor = qobject_cast<FX_frmDaten*>(p.programm->fenster().fenster(Fenster::frmDaten));
    ASSERT_TRUE(editor);
    for (const Sprache& s : {kSprachen[0], kSprachen[1], kSprachen[0]}) {
        SCOPED_TRACE(s.titel);
        p.sprache(s.nr);
        ASSERT_TRUE(editor) << "the editor closed";
        EXPECT_EQ(editor->windowTitle(), QString::fromUtf8(s.info_charge));
        EXPECT_EQ(editor->OKButton()->text(), QStringLiteral("OK"));
        for (int z = 0; z < 4; ++z)
            EXPECT_EQ(name(editor->Text1(z)), QString::fromUtf8(s.info_charge) + QStringLiteral(" %1").arg(z + 1));
        const test::Zugangs_Befund b = test::zugang_pruefen(editor);
        EXPECT_TRUE(b.sauber()) << b.bericht().toStdString();
    }
}

// A channel name and read-out written in a light pen (the yellow of the status channel) get a dark ground
// and keep their colour; a dark pen stays on the window's ground.
TEST(KurveZugang, ChannelNamesInALightPenGetAReadableGround) {
    testbau::Kurven_Umgebung u("kurve_lesbar");
    u.g->Farbtabelle[4] = 0x00FFFF;  // channel 3, the status channel of the fixed layout: yellow
    u.g->Farbtabelle[3] = 0xC00000;  // channel 2: dark blue
    testbau::Datei d;
    Chargen_Satz kopf;
    kopf.zeit_setzen(testbau::zeit(2024, 3, 5, 8, 0, 0));
    Ofen_Name_Packen(kopf, "Kammerofen");
    d.setze(1, kopf);
    for (int i = 0; i < 5; ++i) d.an(testbau::mess(110, testbau::zeit(2024, 3, 5, 8, i, 0), {100, 90, 40, 0, 0, 1, 0}));
    u.kurve->resize(1024, 700);
    u.laden(u.schreiben(d));
    u.kurve->show();
    QApplication::processEvents();
    auto* status = u.kurve->findChild<QLabel*>(QStringLiteral("Label3_4"));
    auto* blau = u.kurve->findChild<QLabel*>(QStringLiteral("Label3_3"));
    ASSERT_TRUE(status && blau);
    ASSERT_EQ(status->text(), QStringLiteral("Status"));
    const QImage s = status->grab().toImage();
    EXPECT_EQ(s.pixelColor(1, 1), QColor(0x40, 0x40, 0x40)) << "the yellow name has no dark ground";
    bool gelb = false;
    for (int y = 0; y < s.height() && !gelb; ++y)
        for (int x = 0; x < s.width() && !gelb; ++x) {
            const QColor c = s.pixelColor(x, y);
            gelb = c.red() > 200 && c.green() > 200 && c.blue() < 90;
        }
    EXPECT_TRUE(gelb) << "the name lost its pen colour";
    const QImage b = blau->grab().toImage();
    EXPECT_EQ(b.pixelColor(1, 1), u.kurve->palette().color(QPalette::Window));
    // The status read-out shows its ground only while it holds a value: after a click into the curve.
    auto* ablesung = u.kurve->findChild<QLabel*>(QStringLiteral("MousePOS_4"));
    ASSERT_TRUE(ablesung);
    EXPECT_TRUE(ablesung->text().isEmpty());
    EXPECT_EQ(ablesung->grab().toImage().pixelColor(1, 1), u.kurve->palette().color(QPalette::Window));
    const QPoint mitte = u.kurve->flaeche()->rect().center();
    QTest::mouseClick(u.kurve->flaeche(), Qt::LeftButton, Qt::NoModifier, QPoint(4, mitte.y()));
    EXPECT_FALSE(ablesung->text().isEmpty());
    EXPECT_EQ(ablesung->grab().toImage().pixelColor(1, 1), QColor(0x40, 0x40, 0x40));
    // A picture of the window, into FX_BILDER when it is set.
    const QString ordner = qEnvironmentVariable("FX_BILDER");
    if (!ordner.isEmpty()) u.kurve->grab().save(ordner + QStringLiteral("/kurve_status_lesbar.png"));
}

}  // namespace
}  // namespace fx
