// The overview in the running program: the whole program as main() builds it (fx::Anwendung), started from a
// data folder whose eight furnaces are simulated controllers polled over loopback, operated with clicks and
// function keys as an operator does.
//  - The keys F2 and F3 follow the selected furnace through halt, continue and abort, their captions agreeing
//    with the furnace's state at every moment, and a key whose caption no longer fits sends nothing.
//  - A controller that has not reported yet shows no values and no keys, never "0 °C" or "Aus"; its values
//    and keys come with its first report, and the current key stays when the settings window closes.
//  - The live trend's read-out tells the state of a status channel as the furnace column does.
//  - The trend draws the selected furnace's channels only, each with its legend column and coloured axis,
//    also after the overview was closed and opened again.
//  - A language change reaches the open overview at once and back again, and a French start-up is French.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/anwendung.h"
#include "frame/FX_MDI.h"
#include "frame/fake_dialoge.h"
#include "frame/globale_daten.h"
#include "frame/konfig.h"
#include "frame/pfade.h"
#include "frame/rahmen.h"
#include "frame/system_uhr.h"
#include "frame/tastenleiste_qt.h"
#include "frame/ui_text.h"
#include "furnace-sim/simulator.h"
#include "link/link_aufbau.h"
#include "link/link_daten.h"
#include "overview/FX_Menue.h"
#include "overview/trend_view_qt.h"
#include "platform/cp1252.h"
#include "platform/twips.h"
#include "support/eventually.h"
#include "support/zugang_pruefung.h"

namespace fx {
namespace {

QString cp(const std::string& t) { return platform::fromCp1252(t); }

// Counts the overview's refreshes of its rows: a tick of its timer that finds the count-down of sweeps run
// out refreshes them. Looked at before the tick's handler, which starts the count-down anew.
struct Auffrischungen : QObject {
    Auffrischungen(QTimer* timer, const Globale_Daten& g) : g_(g) { timer->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Timer && g_.Seite_Zaehler <= 0) ++anzahl;
        return false;
    }
    int anzahl = 0;

private:
    const Globale_Daten& g_;
};

class UebersichtImLauf : public ::testing::Test {
protected:
    // Starts eight simulated controllers (still: no clocks, no moving values), writes the demonstration
    // configuration for them in a data folder of its own, in the language given, and starts the program.
    void starten(std::uint8_t sprache = 0, const std::function<void(fxsim::Simulator&)>& vorher = {}) {
        ASSERT_TRUE(heim_.isValid());
        qputenv("HOME", heim_.path().toLocal8Bit());
        fxsim::SimulatorConfig config;
        config.base = fxsim::uniqueLoopbackBase();
        config.portOffset = fxsim::usablePortOffset();
        config.dynamics = false;
        sim_ = std::make_unique<fxsim::Simulator>(config);
        QString fehler;
        ASSERT_TRUE(sim_->start(&fehler)) << fehler.toStdString();
        if (vorher) vorher(*sim_);

        QProcess p;
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/demo-config"),
                {QStringLiteral("--base"), config.base.toString(), heim_.path()});
        ASSERT_TRUE(p.waitForFinished(fxtest::kDeadlineMs)) << "demo-config did not finish";
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        if (sprache != 0) {
            // The language is part of the configuration, written by the program's own loader and writer.
            auto g = std::make_unique<Globale_Daten>();
            SystemUhr uhr;
            ASSERT_TRUE(Pfade_INIT(*g));
            ASSERT_TRUE(Konfig_laden(*g, dialoge_, uhr));
            g->Sprache = sprache;
            ASSERT_TRUE(Konfig_Sichern(*g));
        }

        programm_ = std::make_unique<Anwendung>(
            Anwendung_Optionen{.dialoge = &dialoge_, .port_versatz = config.portOffset, .signale = false});
        ASSERT_TRUE(programm_->starten());
        programm_->fenster().activateWindow();
        ASSERT_NE(w(), nullptr) << "the overview is not open after the start-up";
    }

    void TearDown() override {
        if (programm_) programm_->fenster().timer_stoppen();
        programm_.reset();
        sim_.reset();
        qputenv("HOME", altes_heim_);
    }

    Globale_Daten& g() { return programm_->g(); }
    FX_Menue* w() { return qobject_cast<FX_Menue*>(programm_->fenster().fenster(Fenster::Menue)); }
    fxsim::SimController& regler(int f) { return sim_->controller(f); }
    std::int16_t bildwort(int f, int wort) { return programm_->link_daten().SPS_Daten(f, wort); }

    // Runs the program (the simulator answers in this thread) until the condition holds, up to the common
    // deadline; pruefen runs on every turn and states what must hold at every moment meanwhile. The failure
    // names what was waited for.
    ::testing::AssertionResult bis(const std::function<bool()>& bedingung, const std::string& was,
                                   const std::function<void()>& pruefen = {}, int ms = fxtest::kDeadlineMs) {
        QElapsedTimer uhr;
        uhr.start();
        const bool erreicht = fxtest::waitUntil(
            [&] {
                if (pruefen) pruefen();
                return HasFatalFailure() || bedingung();
            },
            ms);
        if (HasFatalFailure()) return ::testing::AssertionFailure() << "a check failed while waiting for: " << was;
        if (erreicht) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "waited " << uhr.elapsed() << " ms for: " << was;
    }
    // Runs the program for a time on purpose: what must not happen meanwhile, pruefen states on every turn.
    void laufen(int ms, const std::function<void()>& pruefen = {}) {
        fxtest::waitUntil(
            [&] {
                if (pruefen) pruefen();
                return HasFatalFailure();
            },
            ms);
    }
    // Runs the program until controller f has received n requests since it had received `seit`: the polling
    // reached the furnace again, and whatever the program sent it before (a command goes out at the press,
    // on the connection the polls use) has arrived.
    ::testing::AssertionResult angefragt(int f, std::size_t seit, std::size_t n,
                                         const std::function<void()>& pruefen = {}) {
        return bis([&] { return regler(f).requests().size() >= seit + n; },
                   std::to_string(n) + " requests to controller " + std::to_string(f + 1) + " since the press",
                   pruefen);
    }

    QString text(const char* name, int f) {
        auto* l = w()->findChild<QLabel*>(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(f));
        return l ? l->text() : QStringLiteral("<none>");
    }
    QString status(int f) { return text("Status", f); }
    QPushButton* knopf(int f) { return w()->findChild<QPushButton*>(QStringLiteral("OfenSelect_%1").arg(f)); }
    // A key's caption as the operator reads it (a long one may be shown on two lines).
    QString taste(int k) { return w()->tastenleiste()->taste(k)->text().replace(u'\n', u' '); }
    QString ui(int nr) { return cp(Text_Nr(g(), nr)); }

    // The operator's key: it goes to the widget that has the keyboard in the overview (its parked box), in
    // the main window made active at the start.
    void druecken(Qt::Key key) {
        ASSERT_EVENTUALLY(programm_->fenster().isActiveWindow());
        QWidget* ziel = QApplication::focusWidget();
        if (!ziel || ziel->window() != &programm_->fenster()) ziel = w();
        QTest::keyClick(ziel, key);
    }
    void klicken(QWidget* wo) { QTest::mouseClick(wo, Qt::LeftButton); }

    bool alle_automatik() {
        for (int f = 0; f < kOefen; ++f) {
            if (status(f) != ui(100)) return false;
        }
        return true;
    }

    QTemporaryDir heim_;
    QByteArray altes_heim_ = qgetenv("HOME");
    test::FakeDialoge dialoge_;
    std::unique_ptr<fxsim::Simulator> sim_;
    std::unique_ptr<Anwendung> programm_;
};

TEST_F(UebersichtImLauf, KeysFollowTheFurnaceThroughHaltContinueAndAbortAndSendWhatTheySay) {
    starten();
    ASSERT_TRUE(bis([&] { return alle_automatik(); }, "every furnace in automatic mode")) << status(7).toStdString();
    const QString name = QStringLiteral("Kammerofen 8");
    klicken(knopf(7));
    ASSERT_EQ(g().Ofen_Nr, 8);
    // The keys never offer a command of another state than the one the furnace column shows (a key that has
    // just sent its command is empty until the next refresh shows what the furnace does).
    auto stimmig = [&] {
        const std::set<QString> f2 = status(7) == ui(101)
                                         ? std::set<QString>{QString(), QStringLiteral("weiter ") + name}
                                         : std::set<QString>{QString()};
        const std::set<QString> f3 = status(7) == ui(100) ? std::set<QString>{QString(), QStringLiteral("Halt ") + name}
                                     : status(7) == ui(101)
                                         ? std::set<QString>{QString(), QStringLiteral("Abbruch ") + name}
                                         : std::set<QString>{QString()};
        ASSERT_EQ(f2.count(taste(1)), 1U) << status(7).toStdString() << " with F2 " << taste(1).toStdString();
        ASSERT_EQ(f3.count(taste(2)), 1U) << status(7).toStdString() << " with F3 " << taste(2).toStdString();
    };
    stimmig();
    EXPECT_EQ(taste(2), QStringLiteral("Halt ") + name);
    EXPECT_EQ(taste(5), ui(45));  // the controller reports heating elements (word 278)

    // F3 halts; the keys turn to continue and abort with the column, without another click.
    druecken(Qt::Key_F3);
    ASSERT_TRUE(bis([&] { return regler(7).word(37) == 2; }, "controller 8 halted"));
    EXPECT_EQ(regler(7).writeCount(30, 1), 1);
    ASSERT_TRUE(bis([&] { return status(7) == ui(101); }, "furnace 8's column showing it halted", stimmig));
    EXPECT_EQ(taste(1), QStringLiteral("weiter ") + name);
    EXPECT_EQ(taste(2), QStringLiteral("Abbruch ") + name);

    // F2 continues; the keys follow back to halt.
    druecken(Qt::Key_F2);
    ASSERT_TRUE(bis([&] { return regler(7).word(37) == 1; }, "controller 8 running"));
    ASSERT_TRUE(bis([&] { return status(7) == ui(100); }, "furnace 8's column showing it running", stimmig));
    EXPECT_EQ(taste(1), QString());
    EXPECT_EQ(taste(2), QStringLiteral("Halt ") + name);

    // The controller halts on its own while the rows wait for their refresh: the key still reads "Halt",
    // and a press now would abort. It sends nothing and shows the furnace as it is, keys and column.
    g().Seite_Zaehler = 30000;
    regler(7).setWord(37, 2);
    ASSERT_TRUE(bis([&] { return bildwort(7, 37) == 2; }, "furnace 8 halted in the image"));
    ASSERT_EQ(taste(2), QStringLiteral("Halt ") + name);
    ASSERT_EQ(status(7), ui(100));
    std::size_t anfragen = regler(7).requests().size();
    druecken(Qt::Key_F3);
    EXPECT_EQ(status(7), ui(101));
    EXPECT_EQ(taste(2), QStringLiteral("Abbruch ") + name);
    laufen(1500, stimmig);
    ASSERT_TRUE(angefragt(7, anfragen, 2, stimmig));
    EXPECT_EQ(regler(7).writeCount(30, 1), 1) << "a halt key sent the abort of a halted program";
    g().Seite_Zaehler = 0;

    // Now "Abbruch" aborts: the program ends, and with it every command key.
    druecken(Qt::Key_F3);
    ASSERT_TRUE(bis([&] { return regler(7).word(37) == 0; }, "controller 8's program aborted"));
    EXPECT_EQ(regler(7).writeCount(30, 1), 2);
    ASSERT_TRUE(bis([&] { return status(7) == ui(56); }, "furnace 8's column showing it off", stimmig));
    EXPECT_EQ(taste(1), QString());
    EXPECT_EQ(taste(2), QString());
    anfragen = regler(7).requests().size();
    druecken(Qt::Key_F3);
    druecken(Qt::Key_F2);
    laufen(1500);
    ASSERT_TRUE(angefragt(7, anfragen, 2));
    EXPECT_EQ(regler(7).writeCount(30), 3);

    // In English the halt key reads text 57 of the text table, as every language does.
    g().Sprache = 1;
    programm_->rahmen().Sprachumschalt();
    regler(7).setWord(37, 1);
    ASSERT_TRUE(
        bis([&] { return taste(2) == QStringLiteral("stopped ") + name; }, "F3 reading \"stopped\" for furnace 8"));
    EXPECT_EQ(status(7), QStringLiteral("automatic"));
    for (int f = 0; f < 7; ++f) EXPECT_EQ(regler(f).writeCount(30), 0) << f;
}

TEST_F(UebersichtImLauf, ValuesNotReadYetShowNothingAndTheKeysComeWithTheFirstReport) {
    // Controller 3 takes the connection but does not answer yet.
    starten(0, [](fxsim::Simulator& s) { s.controller(2).setFault(fxsim::Fault::Silent); });
    const std::set<QString> nie = {QString::fromUtf8("0 °C"), ui(56)};
    auto nie_null = [&] {
        for (int f = 0; f < kOefen; ++f) {
            if (!g().Ofen_Online[static_cast<std::size_t>(f)]) continue;
            for (const char* spalte : {"Istwert", "Sollwert", "Status"}) {
                ASSERT_EQ(nie.count(text(spalte, f)), 0U)
                    << "furnace " << f + 1 << " " << spalte << ": " << text(spalte, f).toStdString();
            }
        }
    };
    ASSERT_TRUE(bis(
        [&] {
            for (int f : {0, 1, 3, 4, 5, 6, 7})
                if (status(f) != ui(100)) return false;
            return g().Ofen_Online[2];
        },
        "every other furnace in automatic mode and furnace 3 online", nie_null));
    // Online, as the status bar says, but nothing read: nothing shown, no command offered, also after a
    // refresh of the rows.
    Auffrischungen auffrischungen(w()->timer1(), g());
    laufen(3000, nie_null);
    ASSERT_TRUE(bis([&] { return auffrischungen.anzahl >= 1; }, "a refresh of the rows", nie_null));
    EXPECT_EQ(status(2), QString());
    EXPECT_EQ(text("Istwert", 2), QString());
    klicken(knopf(2));
    ASSERT_EQ(g().Ofen_Nr, 3);
    for (int k : {1, 2}) EXPECT_EQ(taste(k), QString()) << k;
    druecken(Qt::Key_F3);

    // The controller answers: its values and its keys come without another click.
    regler(2).setFault(fxsim::Fault::None);
    ASSERT_TRUE(bis([&] { return status(2) == ui(100) && taste(2) == QStringLiteral("Halt Kammerofen 3"); },
                    "furnace 3 in automatic mode with its halt key", nie_null));
    EXPECT_EQ(text("Istwert", 2), QString::fromUtf8("220 °C"));
    EXPECT_TRUE(bis([&] { return taste(5) == ui(45); }, "F6 offering the heating elements"));
    // Nothing was written to the command word, also while the controller swallowed what it got.
    EXPECT_EQ(regler(2).writeCount(30), 0);
    int befehle = 0;
    for (const fxsim::RequestRecord& r : regler(2).requests())
        befehle += r.info.write && r.info.first <= 30 && 30 < r.info.first + r.info.count;
    EXPECT_EQ(befehle, 0) << "a command went out before the controller's state was read";

    // The settings window opened and left with its cancel key (the configuration is loaded again) leaves the
    // key in place.
    programm_->fenster().zeigen(Fenster::Parameter);
    QApplication::processEvents();
    QWidget* einstellungen = programm_->fenster().fenster(Fenster::Parameter);
    ASSERT_NE(einstellungen, nullptr);
    klicken(einstellungen->findChild<QPushButton*>(QStringLiteral("Command1_1")));
    ASSERT_TRUE(
        bis([&] { return programm_->fenster().fenster(Fenster::Parameter) == nullptr; }, "the settings window closed"));
    const int vorher = auffrischungen.anzahl;
    const auto bleibt = [&] { ASSERT_EQ(taste(5), ui(45)); };
    laufen(8000, bleibt);
    ASSERT_TRUE(bis([&] { return auffrischungen.anzahl >= vorher + 2; }, "two refreshes of the rows", bleibt));
}

TEST_F(UebersichtImLauf, TheLiveReadOutTellsTheStateAsTheFurnaceColumnAndTheRecordedBatchDo) {
    starten();
    g().Kurve_Takt = 1;  // a sample every second instead of every ten
    ASSERT_TRUE(bis([&] { return alle_automatik(); }, "every furnace in automatic mode"));
    klicken(knopf(0));
    ASSERT_EQ(g().Ofen_Nr, 1);
    TrendAnsicht* trend = w()->trend();
    ASSERT_NE(trend, nullptr);
    ASSERT_TRUE(g().Kanal_Status[1][3]) << "the fixed layout's channel 3 is its status channel";
    const Online_Trend& ringe = programm_->aufbau().trend();
    const int start = ringe.Kurve_Index;
    ASSERT_TRUE(bis([&] { return ringe.Kurve_Index >= start + 4; }, "four more samples of the trend"));

    // The operator points at one of the newest samples.
    auto zeigen_auf = [&](int punkt) {
        const Trend_Geometrie& geo = trend->geometrie();
        const QPointF p = trend->bild_zu_pixel(Segment_X1(geo.Segment_Breite, punkt) - 1, geo.bild_hoehe() / 2);
        QTest::mouseClick(trend, Qt::LeftButton, {}, p.toPoint());
    };
    zeigen_auf(357);
    const std::string ein = Text_Nr(g(), 58);
    EXPECT_EQ(trend->zustand().MousePOS[4], ein);  // column 4 is channel 3
    EXPECT_EQ(status(0), ui(100));
    EXPECT_NE(g().Marke_Ein.find(ein), std::string::npos) << "the recorded batch marks the same word";

    // A point from before the trend had samples tells nothing.
    zeigen_auf(20);
    EXPECT_EQ(trend->zustand().MousePOS[4], "");

    // Halted: the column and, a few samples later, the point the operator chose say so.
    zeigen_auf(357);
    druecken(Qt::Key_F3);
    ASSERT_TRUE(bis([&] { return status(0) == ui(101); }, "furnace 1's column showing it halted"));
    const int halt = ringe.Kurve_Index;
    ASSERT_TRUE(bis([&] { return ringe.Kurve_Index >= halt + 5; }, "five more samples of the trend"));
    EXPECT_EQ(trend->zustand().MousePOS[4], Text_Nr(g(), 57));
}

// Just after the start the rings hold a few samples: the trend draws those, and nothing of the hour before
// them, neither a trace on the zero line nor a rise from it.
TEST_F(UebersichtImLauf, JustAfterTheStartTheTrendDrawsOnlyWhatWasSampled) {
    starten(0, [](fxsim::Simulator& s) {
        s.controller(0).setWord(43, 8000);  // set point and actual value at 800 degrees
        s.controller(0).setWord(44, 7990);
    });
    g().Kurve_Takt = 1;  // a sample every second instead of every ten
    ASSERT_TRUE(bis([&] { return alle_automatik(); }, "every furnace in automatic mode"));
    klicken(knopf(0));
    ASSERT_EQ(g().Ofen_Nr, 1);
    const Online_Trend& ringe = programm_->aufbau().trend();
    ASSERT_TRUE(bis([&] { return ringe.Belegt[0].count() >= 4; }, "four samples of furnace 1 in the trend"));
    const std::size_t proben = ringe.Belegt[0].count();
    ASSERT_LT(proben, 30u);
    const Trend_Zustand& z = w()->trend()->zustand();
    const int erste = kTrendSegmente + 1 - static_cast<int>(proben);  // the first point with a sample
    for (int t = 0; t < kTrendSpuren; ++t) {
        const Trend_Spur& s = z.spur[static_cast<std::size_t>(t)];
        for (int i = 0; i < erste; ++i) {
            ASSERT_FALSE(s.sichtbar[static_cast<std::size_t>(i)]) << "trace " << t << " segment " << i;
        }
    }
    // The actual value of channel 0 is drawn between its samples, above the zero line.
    const Trend_Spur& ist = z.spur[Spur_Ist(0)];
    int gezeichnet = 0;
    for (int i = erste; i < kTrendSegmente; ++i) {
        if (!ist.sichtbar[static_cast<std::size_t>(i)]) continue;
        ++gezeichnet;
        EXPECT_LT(ist.Y1[static_cast<std::size_t>(i)], z.Null_Y) << i;
    }
    EXPECT_GE(gezeichnet, 2);
}

TEST_F(UebersichtImLauf, TheTrendDrawsTheSelectedFurnacesOwnChannelsEachWithLegendAndColouredAxis) {
    starten();
    g().Kurve_Takt = 1;
    ASSERT_TRUE(bis([&] { return alle_automatik(); }, "every furnace in automatic mode"));
    klicken(knopf(1));
    ASSERT_EQ(g().Ofen_Nr, 2);
    const Online_Trend& ringe = programm_->aufbau().trend();
    const int start = ringe.Kurve_Index;
    ASSERT_TRUE(bis([&] { return ringe.Kurve_Index >= start + 3; }, "three more samples of the trend"));
    ASSERT_NE(ringe.Kurve_Daten[1][5][static_cast<std::size_t>(ringe.neueste_position())], 0)
        << "the rings hold a track of no channel shown (the element voltage)";

    auto pruefen = [&](const char* wo) {
        SCOPED_TRACE(wo);
        TrendAnsicht* trend = w()->trend();
        const Trend_Zustand& z = trend->zustand();
        const Trend_Geometrie& geo = trend->geometrie();
        const int n = g().Ofen_Nr;
        const int kanaele = g().Kanal_Anzahl[static_cast<std::size_t>(n)];
        ASSERT_EQ(kanaele, 4);
        std::set<int> gezeichnet;
        for (int t = 0; t < kTrendSpuren; ++t) {
            bool sichtbar = false;
            for (bool s : z.spur[static_cast<std::size_t>(t)].sichtbar) sichtbar = sichtbar || s;
            if (!sichtbar) continue;
            ASSERT_NE(t, kSpur_Extra) << "the extra trace of a fixed-layout furnace";
            const int k = t < Spur_Stell(0) ? t - 1 : t - Spur_Stell(0);
            EXPECT_LT(k, kanaele) << "trace " << t << " has no legend column";
            EXPECT_TRUE(geo.Label3_sichtbar[static_cast<std::size_t>(k + 1)]) << t;
            EXPECT_EQ(geo.Label3_Text[static_cast<std::size_t>(k + 1)],
                      g().Kanal_Name[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)]);
            if (t >= Spur_Stell(0)) {
                EXPECT_TRUE(g().Kanal_Y_Da[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)]) << t;
            }
            gezeichnet.insert(k);
        }
        EXPECT_EQ(gezeichnet, (std::set<int>{0, 1, 2, 3}));
        // One axis per unit of the value channels (set point and actual value in °C, output in %), each
        // label with its unit and in its channel's colour.
        ASSERT_EQ(z.Achsen_Anzahl, 2);
        const QImage bild = trend->grab().toImage();
        for (int a = 0; a < 11; ++a) {
            EXPECT_EQ(z.EinhTXT_sichtbar[static_cast<std::size_t>(a)], a < 2) << a;
            if (a >= 2) continue;
            const int k = z.Achse_Farbkanal[static_cast<std::size_t>(a)];
            const std::string einheit =
                g().Kanal_Einheit[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)].str();
            EXPECT_NE(z.EinhTXT[static_cast<std::size_t>(a)].find(einheit), std::string::npos) << a;
            const std::uint32_t c = trend->farben().Label3[static_cast<std::size_t>(k + 1)];
            const QColor stift(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
            const Rechteck& r = geo.EinhTXT[static_cast<std::size_t>(a)];
            const QRect feld = QRectF(r.left / platform::twips_je_pixel_x(), r.top / platform::twips_je_pixel_y(),
                                      r.width / platform::twips_je_pixel_x(), r.height / platform::twips_je_pixel_y())
                                   .toRect()
                                   .intersected(bild.rect());
            int treffer = 0;
            for (int y = feld.top(); y <= feld.bottom(); ++y) {
                for (int x = feld.left(); x <= feld.right(); ++x) {
                    const QColor p = bild.pixelColor(x, y);
                    treffer += std::abs(p.red() - stift.red()) + std::abs(p.green() - stift.green()) +
                                   std::abs(p.blue() - stift.blue()) <
                               60;
                }
            }
            EXPECT_GT(treffer, 3) << "axis label " << a << " is not in its pen's colour";
        }
    };
    pruefen("selected");

    // F7 and back: the overview shows the furnace still selected, and the trend is its own.
    druecken(Qt::Key_F7);
    ASSERT_TRUE(
        bis([&] { return programm_->fenster().fenster(Fenster::Alarme) != nullptr; }, "the message window open"));
    programm_->fenster().schliessen(Fenster::Alarme);
    ASSERT_TRUE(bis([&] { return w() != nullptr; }, "the overview open again"));
    EXPECT_EQ(w()->anzeige().Ofen_Gezeigt, 2);
    EXPECT_EQ(taste(2), QStringLiteral("Halt Kammerofen 2"));
    const int zurueck = ringe.Kurve_Index;
    ASSERT_TRUE(bis([&] { return ringe.Kurve_Index >= zurueck + 2; }, "two more samples of the trend"));
    pruefen("after returning");

    // Switched off while the overview is closed: the overview opens with no furnace selected, as the polling
    // leaves it when a furnace drops out, and no curve is drawn.
    druecken(Qt::Key_F8);
    ASSERT_TRUE(bis([&] { return w() == nullptr; }, "the overview closed"));
    g().Ofen_Aktiv_Option[1] = false;
    ASSERT_TRUE(bis([&] { return !g().Ofen_Online[1]; }, "furnace 2 offline"));
    programm_->rahmen().mnuform_Click(1);
    ASSERT_NE(w(), nullptr);
    EXPECT_EQ(w()->anzeige().Ofen_Gezeigt, 0);
    EXPECT_EQ(g().Ofen_Nr, 0);
    EXPECT_EQ(w()->trend()->geometrie().Label3_Text[1], "");
    const int aus = ringe.Kurve_Index;
    ASSERT_TRUE(bis([&] { return ringe.Kurve_Index >= aus + 2; }, "two more samples of the trend"));
    for (const Trend_Spur& s : w()->trend()->zustand().spur)
        for (bool sichtbar : s.sichtbar) ASSERT_FALSE(sichtbar);
}

TEST_F(UebersichtImLauf, ALanguageChangeReachesTheOpenOverviewAtOnceAndAFrenchStartIsFrench) {
    starten(2);
    const std::set<QString> nie = {QStringLiteral("Off"), QString::fromUtf8("0 °C")};
    ASSERT_TRUE(bis([&] { return alle_automatik(); }, "every furnace in automatic mode",
                    [&] {
                        for (int f = 0; f < kOefen; ++f) ASSERT_EQ(nie.count(status(f)), 0U) << status(f).toStdString();
                    }));
    EXPECT_EQ(status(0), QStringLiteral("Automatique"));
    klicken(knopf(0));
    druecken(Qt::Key_F3);  // "Pause Kammerofen 1"
    ASSERT_TRUE(bis([&] { return status(0) == QString::fromUtf8("Arrêté"); }, "furnace 1's column showing it halted"));

    // What the open overview shows, read as the operator and a screen reader see it.
    struct Gesehen {
        QString titel, kopf, status0, status1, f2, f7, legende, f7_name;
    };
    auto lesen = [&] {
        auto* kopf = w()->findChild<QLabel*>(QStringLiteral("WERTTEXT_0"));
        QAccessibleInterface* f7 = QAccessible::queryAccessibleInterface(w()->tastenleiste()->taste(6));
        return Gesehen{w()->windowTitle(),
                       kopf->text(),
                       status(0),
                       status(1),
                       taste(1),
                       taste(6),
                       cp(w()->trend()->geometrie().Label3_Text[1]).trimmed(),
                       f7->text(QAccessible::Name)};
    };
    auto erwartet = [&](std::uint8_t l) {
        const auto t = [&](int nr) { return cp(g().Texte[l][static_cast<std::size_t>(nr)]); };
        return Gesehen{t(68) + QStringLiteral("  Kammerofen 1"), t(1),  t(101),          t(100),
                       t(17) + QStringLiteral(" Kammerofen 1"),  t(48), t(41).trimmed(), QStringLiteral("F7 ") + t(48)};
    };
    auto gleich = [&](std::uint8_t l) {
        SCOPED_TRACE(int(l));
        const Gesehen a = lesen(), e = erwartet(l);
        EXPECT_EQ(a.titel, e.titel);
        EXPECT_EQ(a.kopf, e.kopf);
        EXPECT_EQ(a.status0, e.status0);
        EXPECT_EQ(a.status1, e.status1);
        EXPECT_EQ(a.f2, e.f2);
        EXPECT_EQ(a.f7, e.f7);
        EXPECT_EQ(a.legende, e.legende);
        EXPECT_EQ(a.f7_name, e.f7_name);
        const test::Zugangs_Befund b = test::zugang_pruefen(w());
        EXPECT_TRUE(b.sauber()) << b.bericht().toStdString();
    };
    gleich(2);

    // The settings window's language keys: German, English, French and back to German, each shown in the
    // open overview at once, before any refresh of its rows.
    programm_->fenster().zeigen(Fenster::Parameter);
    QWidget* einstellungen = programm_->fenster().fenster(Fenster::Parameter);
    ASSERT_NE(einstellungen, nullptr);
    for (std::uint8_t l : {0, 1, 2, 0}) {
        g().Seite_Zaehler = 30000;
        auto* knopf = einstellungen->findChild<QPushButton*>(QStringLiteral("Command2_%1").arg(l));
        ASSERT_NE(knopf, nullptr);
        klicken(knopf);
        QApplication::processEvents();
        ASSERT_EQ(g().Sprache, l);
        gleich(l);
    }
    // Its cancel key goes back to the configured language, and so does the overview.
    g().Seite_Zaehler = 0;
    klicken(einstellungen->findChild<QPushButton*>(QStringLiteral("Command1_1")));
    ASSERT_TRUE(
        bis([&] { return programm_->fenster().fenster(Fenster::Parameter) == nullptr; }, "the settings window closed"));
    EXPECT_EQ(g().Sprache, 2);
    gleich(2);
}

// The overview in German, English and French at the main window's default size and smaller: every caption
// and value fits its control, and the pictures are kept as artefacts
// (artifacts/overview_<language>_<width>x<height>.png next to the test program).
TEST_F(UebersichtImLauf, EveryTextFitsInThreeLanguagesAtTheDefaultSizeAndSmaller) {
    starten();
    g().Kurve_Takt = 1;
    ASSERT_TRUE(bis([&] { return alle_automatik(); }, "every furnace in automatic mode"));
    // Furnace 5 selected with a trend of some samples, halted half-way; 4 waits for a delayed start, 6 is
    // halted, 7 has a fault.
    klicken(knopf(4));
    regler(5).setWord(37, 2);
    regler(6).setWord(88, 1);
    regler(3).setWord(37, 0);
    regler(3).setWord(9, 0x4000);
    regler(3).setWord(16, 6);
    regler(3).setWord(17, 30);
    const Online_Trend& ringe = programm_->aufbau().trend();
    const int start = ringe.Kurve_Index;
    ASSERT_TRUE(bis([&] { return ringe.Kurve_Index >= start + 12; }, "twelve more samples of the trend", {}, 30000));
    druecken(Qt::Key_F3);
    ASSERT_TRUE(bis([&] { return ringe.Kurve_Index >= start + 24 && status(5) == ui(101); },
                    "24 more samples of the trend and furnace 6's column showing it halted", {}, 30000));
    const QString ordner = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(ordner);
    const QSize entwurf = w()->parentWidget()->size();
    for (std::uint8_t l : {0, 1, 2}) {
        g().Sprache = l;
        programm_->rahmen().Sprachumschalt();
        // The main window at its size on a large screen and on a small one; on the small one also the
        // overview made smaller than its design size.
        for (const auto& [haupt, kind] : {std::pair{QSize(1280, 900), entwurf}, std::pair{QSize(1024, 700), entwurf},
                                          std::pair{QSize(1024, 700), QSize(820, 580)}}) {
            programm_->fenster().resize(haupt);
            w()->parentWidget()->resize(kind);
            laufen(300);
            FX_Menue* m = w();
            for (auto* b : m->findChildren<QPushButton*>()) {
                if (!b->isVisible() || b->text().isEmpty()) continue;
                const QFontMetrics fm(b->font());
                const QStringList zeilen = b->text().split(u'\n');
                for (const QString& zeile : zeilen)
                    EXPECT_LE(fm.horizontalAdvance(zeile), b->contentsRect().width())
                        << int(l) << " " << m->width() << ": " << zeile.toStdString();
                EXPECT_LE(fm.height() * zeilen.size(), b->contentsRect().height())
                    << int(l) << " " << m->width() << ": " << b->text().toStdString();
            }
            for (auto* t : m->findChildren<QLabel*>()) {
                if (!t->isVisible() || t->text().isEmpty() || t->width() < 2) continue;
                const QFontMetrics fm(t->font());
                for (const QString& zeile : t->text().split(u'\n'))
                    EXPECT_LE(fm.horizontalAdvance(zeile), t->contentsRect().width())
                        << int(l) << " " << m->width() << " " << t->objectName().toStdString() << ": "
                        << zeile.toStdString();
            }
            EXPECT_TRUE(programm_->fenster().grab().save(ordner + QStringLiteral("/overview_%1_%2_%3x%4.png")
                                                                      .arg(l)
                                                                      .arg(haupt.width())
                                                                      .arg(m->width())
                                                                      .arg(m->height())));
        }
    }
}

}  // namespace
}  // namespace fx
