// Every window that main() registers shows its numbers and dates in the system's regional form. The whole
// program is built as main() builds it, with a given form instead of the locale's, started on a simulated
// controller that runs a ramp, records a batch and reports a message; each window is opened through the
// main window (and, where it needs something to show, the way an operator gets it there: the batch through
// the curve window's picker, the element statistics through the overview's F5, the furnace page through
// its tab). Then every text the window shows is read: no date and no decimal number may carry another
// separator than the form's, and each window that shows dates or decimal numbers must show at least one
// in the form. Two forms with nothing in common: "," and "/", and "." and "-".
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

bool warte_auf(const std::function<bool()>& bedingung, int ms) {
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < ms) {
        if (bedingung()) return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return bedingung();
}

void ereignisse() {
    for (int i = 0; i < 5; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

struct HeimZurueck {
    QByteArray alt = qgetenv("HOME");
    ~HeimZurueck() { qputenv("HOME", alt); }
};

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
const QRegularExpression kDatum(QStringLiteral(R"((?<![\w.,/-])(\d{1,4})([./-])\d{1,2}\2\d{2,4}(?![\w.,/-]))"));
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
    for (const Gezeigt& g : gezeigte_texte(fenster)) {
        if (std::any_of(fest.begin(), fest.end(), [&](const QString& f) { return g.wo.endsWith(f); })) continue;
        QString rest = g.text;
        rest.replace(kSchreiber, QString(kSchreiber.size(), u'#'));
        const QString ohne_schreiber = rest;
        for (auto it = kDatum.globalMatch(ohne_schreiber); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(2) == QChar::fromLatin1(form.datum)) {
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

class Regionalform : public ::testing::TestWithParam<Regionalformat> {
protected:
    void SetUp() override {
        ASSERT_TRUE(heim_.isValid());
        qputenv("HOME", heim_.path().toLocal8Bit());
        fxsim::SimulatorConfig config;
        config.furnaces = 1;
        config.base = fxsim::uniqueLoopbackBase();
        config.portOffset = fxsim::usablePortOffset();
        // The controller's clock runs and its program drives the set point.
        config.dynamics = true;
        sim_ = std::make_unique<fxsim::Simulator>(config);
        QString fehler;
        ASSERT_TRUE(sim_->start(&fehler)) << fehler.toStdString();
        auto& regler = sim_->controller(0);
        // Limits with tenths, so that the settings window shows a decimal number.
        fxsim::Identity id = regler.identity();
        id.maxTemperature = 12005;
        id.doorTemperature = 2505;
        regler.setIdentity(id);
        // Batch 31 runs its program; message 1 is active.
        regler.setWord(7, 31);
        regler.setWord(8, 0);
        regler.setWord(37, 1);
        regler.setWord(87, 1);

        // The configuration the program will load: furnace 1 is this controller, recording on.
        auto g = std::make_unique<Globale_Daten>();
        test::FakeDialoge dialoge;
        SystemUhr uhr;
        ASSERT_TRUE(Pfade_INIT(*g));
        ASSERT_TRUE(Konfig_laden(*g, dialoge, uhr));
        const quint32 a = sim_->addressOf(0).toIPv4Address();
        g->IP_Adresse[0] = {static_cast<std::uint8_t>(a >> 24), static_cast<std::uint8_t>(a >> 16),
                            static_cast<std::uint8_t>(a >> 8), static_cast<std::uint8_t>(a)};
        g->IP_Modus[0] = false;
        g->Ofen_Aktiv_Option[0] = true;
        g->Ofen_Name[0] = id.name;
        g->Ofen_Name2[0] = g->Ofen_Name[0];
        g->Ofen_Serie[0] = id.serial;
        g->Ofen_Optionen[0] = MKI(id.optionWord);
        g->Ofen_Art[1] = id.layoutWord;
        g->Max_Temp[0] = id.maxTemperature;
        g->Tuer_Freigabe[0] = id.doorTemperature;
        g->Max_Steigung[0] = id.maxGradient;
        g->Log_Schreiben[0] = true;
        ASSERT_TRUE(Konfig_Sichern(*g));
        // The controller card's source folder, so that the card window is offered.
        fs::create_directories(fs::path(g->Pfad[0]) / "MEM_CARD");
        // A year of element statistics of furnace 1 for the overview's F5.
        fs::copy_file(fs::path(FX_TEST_DATA) / "fixtures" / "views" / "FX_RX3.DAT",
                      fs::path(g->Pfad[0]) / "FX_RX1.DAT");
    }

    QTemporaryDir heim_;
    HeimZurueck zurueck_;
    std::unique_ptr<fxsim::Simulator> sim_;
};

TEST_P(Regionalform, EveryWindowShowsItsNumbersAndDatesInTheSystemsForm) {
    const Regionalformat form = GetParam();
    test::FakeDialoge dialoge;
    dialoge.antwort = Antwort::Ja;
    Anwendung programm(
        {.dialoge = &dialoge, .port_versatz = sim_->config().portOffset, .signale = false, .regional = form});
    ASSERT_TRUE(programm.starten());
    Globale_Daten& g = programm.g();
    FX_MDI& mdi = programm.fenster();
    mdi.resize(1280, 900);

    // The controller records its batch: a start and a sample every 300 ms.
    fxsim::BatchRecording aufnahme(sim_->controller(0).store(), std::chrono::milliseconds(300));
    ASSERT_TRUE(warte_auf([&] { return g.Ofen_Online[0]; }, 20000)) << "furnace 1 did not come online";
    ASSERT_TRUE(warte_auf(
        [&] {
            std::error_code ec;
            const auto& d = g.Aufzeichnung_Datei[0];
            return !d.empty() && fs::exists(d, ec) && fs::file_size(d, ec) >= 42 * 22;
        },
        60000))
        << "no batch recorded: " << g.Aufzeichnung_Datei[0] << " posted " << aufnahme.mailbox().posted().size()
        << " acknowledged " << aufnahme.mailbox().acknowledged().size() << " log " << g.Log_Schreiben[0] << " errors "
        << (g.Fehlerliste.empty() ? std::string() : g.Fehlerliste.back()) << " notices "
        << (dialoge.meldungen.empty() ? std::string() : dialoge.meldungen.back());

    // The overview: furnace 1 selected by its button, its row refreshed.
    mdi.zeigen(Fenster::Menue);
    QWidget* menue = mdi.fenster(Fenster::Menue);
    ASSERT_NE(menue, nullptr);
    auto* knopf = menue->findChild<QAbstractButton*>(QStringLiteral("OfenSelect_0"));
    ASSERT_NE(knopf, nullptr);
    QTest::mouseClick(knopf, Qt::LeftButton);
    ASSERT_EQ(g.Ofen_Nr, 1);
    ASSERT_TRUE(warte_auf([&] { return !g.Prog_Ende_Text[0].empty() && !g.SPS_Uhr_Text[0].empty(); }, 10000));
    warte_auf([] { return false; }, 1500);  // the overview's refresh after three sweeps

    // The batch, opened as an operator opens it: the curve window, its picker, the row of the batch, OK.
    mdi.zeigen(Fenster::Kurve);
    mdi.zeigen(Fenster::TempDatei);
    auto* picker = qobject_cast<FX_TempDatei*>(mdi.fenster(Fenster::TempDatei));
    ASSERT_NE(picker, nullptr);
    const QString name = QString::fromStdString(fs::path(g.Aufzeichnung_Datei[0]).filename().string());
    int zeile = -1;
    for (int i = 0; i < picker->liste()->count(); ++i) {
        if (picker->liste()->item(i)->text().contains(name)) zeile = i;
    }
    ASSERT_GE(zeile, 0) << "the picker does not list " << name.toStdString();
    const Befund liste = lesen(picker, form, {});
    EXPECT_TRUE(liste.falsch.isEmpty()) << "FX_TempDatei: " << liste.falsch.join(u'\n').toStdString();
    EXPECT_GT(liste.datum_richtig, 1) << "FX_TempDatei shows no date in the form";
    QTest::mouseClick(picker->liste()->viewport(), Qt::LeftButton, {},
                      picker->liste()->visualItemRect(picker->liste()->item(zeile)).center());
    ASSERT_TRUE(picker->ok_button()->isEnabled());
    QTest::mouseClick(picker->ok_button(), Qt::LeftButton);
    ereignisse();
    ASSERT_EQ(g.Chargen_Datei, g.Aufzeichnung_Datei[0]);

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
    for (const Fensterfall& f : faelle) {
        SCOPED_TRACE(fenster_name(f.fenster));
        g.Logdaten_Ofen = 0;
        switch (f.fenster) {
            case Fenster::View16: {
                // The overview's F5: the element statistics of the furnace clicked last.
                mdi.zeigen(Fenster::Menue);
                QWidget* uebersicht = mdi.fenster(Fenster::Menue);
                QTest::mouseClick(uebersicht->findChild<QAbstractButton*>(QStringLiteral("OfenSelect_0")),
                                  Qt::LeftButton);
                auto* f5 = uebersicht->findChild<QAbstractButton*>(QStringLiteral("Taste_4"));
                ASSERT_NE(f5, nullptr);
                ASSERT_EQ(f5->text(), QStringLiteral("Elemente"));
                QTest::mouseClick(f5, Qt::LeftButton);
                break;
            }
            case Fenster::List16: {
                ASSERT_NE(mdi.fenster(Fenster::View16), nullptr);
                auto* f5 = mdi.fenster(Fenster::View16)->findChild<QAbstractButton*>(QStringLiteral("Taste_4"));
                ASSERT_NE(f5, nullptr);
                QTest::mouseClick(f5, Qt::LeftButton);
                break;
            }
            default:
                mdi.zeigen(f.fenster);
                break;
        }
        ereignisse();
        QWidget* w = mdi.fenster(f.fenster);
        ASSERT_NE(w, nullptr);
        if (f.fenster == Fenster::Parameter) {
            // The page of furnace 1: its tab.
            auto* p = qobject_cast<FX_Parameter*>(w);
            ASSERT_NE(p, nullptr);
            QTest::mouseClick(p->tabs(), Qt::LeftButton, {}, p->tabs()->tabRect(1).center());
            ereignisse();
        }
        if (f.fenster == Fenster::Alarme) {
            // The messages of furnace 1: its box ticked.
            auto* a = qobject_cast<FX_Alarme*>(w);
            ASSERT_NE(a, nullptr);
            QTest::mouseClick(a->check(0), Qt::LeftButton);
            warte_auf([&] { return a->liste()->count() > 0; }, 3000);
        }
        const Befund b = lesen(w, form, f.fest);
        EXPECT_TRUE(b.falsch.isEmpty()) << b.falsch.join(u'\n').toStdString();
        if (f.datum) {
            EXPECT_GT(b.datum_richtig, 0) << "no date in the form";
        }
        if (f.zahl) {
            EXPECT_GT(b.zahl_richtig, 0) << "no decimal number in the form";
        }
        if (f.fenster == Fenster::View16 || f.fenster == Fenster::Kurve) continue;  // List16, Liste come from them
        mdi.schliessen(f.fenster);
        ereignisse();
    }
}

INSTANTIATE_TEST_SUITE_P(Formen, Regionalform,
                         ::testing::Values(Regionalformat{',', '/', Folge::TMJ}, Regionalformat{'.', '-', Folge::JMT}),
                         [](const auto& info) {
                             return info.param.datum == '/' ? "KommaSchraegstrich" : "PunktStrich";
                         });

}  // namespace
}  // namespace fx
