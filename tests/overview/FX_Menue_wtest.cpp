#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/FX_MDI.h"
#include "frame/fake_dialoge.h"
#include "frame/rahmen.h"
#include "frame/tastenleiste_qt.h"
#include "overview/FX_Menue.h"
#include "overview/uebersicht_fixture.h"
#include "support/eventually.h"

namespace fx {
namespace {

struct Gesendet {
    int ofen_nr;
    int wort;
    std::int16_t wert;
    bool operator==(const Gesendet&) const = default;
};

void taste(QWidget* ziel, Qt::Key key) {
    QKeyEvent druck(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(ziel, &druck);
    QKeyEvent los(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(ziel, &los);
}

// The share of pixels of the widget's painted image that have exactly this colour.
double anteil(QWidget* w, QColor c) {
    const QImage bild = w->grab().toImage();
    int treffer = 0;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) treffer += bild.pixelColor(x, y).rgb() == c.rgb();
    }
    return static_cast<double>(treffer) / (bild.width() * bild.height());
}

class FX_MenueTest : public ::testing::Test, protected test::Uebersicht_Welt {
protected:
    std::unique_ptr<SPS_Abbild> abbild = std::make_unique<SPS_Abbild>();
    std::vector<Gesendet> gesendet;
    // The link's sending of a furnace's pending block; unset: it cannot be sent now.
    std::function<bool(int ofen_nr)> ausgang_senden;
    std::unique_ptr<FX_Menue> w;

    void SetUp() override {
        FX_Menue_Dienste d;
        d.SEND_BEF = [this](int n, int wort, std::int16_t wert) { gesendet.push_back({n, wort, wert}); };
        d.Ausgang_Senden = [this](int n) { return ausgang_senden && ausgang_senden(n); };
        w = std::make_unique<FX_Menue>(g, *abbild, std::move(d));
        w->show();
        w->activateWindow();
        // The keys reach the key bar only while the window is the active one, which the platform makes it
        // through the event loop.
        ASSERT_EVENTUALLY(w->isActiveWindow());
    }
    QPushButton* knopf(int k) const { return w->findChild<QPushButton*>(QStringLiteral("OfenSelect_%1").arg(k)); }
    QLabel* label(const char* name, int k) const {
        return w->findChild<QLabel*>(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(k));
    }
    QWidget* fokus() const { return w->findChild<QLineEdit*>(QStringLiteral("Fokus_Park")); }
};

TEST_F(FX_MenueTest, LoadsWithCaptionsHeadingsAndEmptyPictureArea) {
    EXPECT_EQ(w->windowTitle(), "Status Ofen");
    EXPECT_EQ(knopf(0)->text(), "Ofen 1");
    EXPECT_EQ(w->findChild<QLabel*>("WERTTEXT_0")->text(), "Befehl");
    EXPECT_EQ(w->findChild<QLabel*>("WERTTEXT_4")->text(), "Ende");
    EXPECT_EQ(w->tastenleiste()->taste(6)->text(), "Meldungen");
    EXPECT_EQ(w->tastenleiste()->taste(7)->text(), "Ende");
    EXPECT_EQ(w->tastenleiste()->f_text(1)->text(), "F2");
    ASSERT_NE(w->findChild<QWidget*>("picture1"), nullptr);
    EXPECT_TRUE(w->timer1()->isActive());
    EXPECT_EQ(w->timer1()->interval(), 1000);
    EXPECT_EVENTUALLY(fokus()->hasFocus());
    EXPECT_TRUE(g.Fokus_Geparkt);
}

TEST_F(FX_MenueTest, ClickOnOnlineFurnaceSelectsItAndColoursItsButton) {
    knopf(2)->click();
    EXPECT_EQ(g.Ofen_Nr, 3);
    EXPECT_EQ(g.Ofen_Index, 2);
    const QColor gruen(0x80, 0xFF, 0x80);
    EXPECT_GT(anteil(knopf(2), gruen), 0.5);
    EXPECT_LT(anteil(knopf(1), gruen), 0.01);
    EXPECT_EQ(w->windowTitle(), "Temperaturverlauf  Ofen-3");
    knopf(5)->click();
    EXPECT_LT(anteil(knopf(2), gruen), 0.01);
    EXPECT_GT(anteil(knopf(5), gruen), 0.5);
}

TEST_F(FX_MenueTest, F2TwiceSendsOneStart) {
    (*abbild)(1, 37) = 2;  // halted: F2 continues
    knopf(1)->click();
    EXPECT_EQ(w->tastenleiste()->taste(1)->text(), "weiter Kammer 2");
    taste(fokus(), Qt::Key_F2);
    taste(fokus(), Qt::Key_F2);
    EXPECT_EQ(gesendet, (std::vector<Gesendet>{{2, 30, 2}}));
}

// A block waiting in the furnace's outbox goes first where the link can send it now, and the start follows
// it; where it cannot (the settings window holds the furnace, the connection is down), the press sends
// nothing and the key stays armed for a later one.
TEST_F(FX_MenueTest, F2WithABusyOutboxSendsTheBlockFirstOrStaysArmed) {
    (*abbild)(4, 239) = 2;  // idle, the controller offers a start
    knopf(4)->click();
    g.Anf_Code[4] = 58;
    g.Anforderung[4] = 1;
    taste(fokus(), Qt::Key_F2);
    EXPECT_TRUE(gesendet.empty());
    EXPECT_EQ(w->anzeige().Start_Befehl[4], 2);
    EXPECT_EQ(w->tastenleiste()->taste(1)->text(), "Start Kammer 5");

    ausgang_senden = [this](int n) {
        const auto i = static_cast<std::size_t>(n - 1);
        gesendet.push_back({n, g.Anf_Code[i], g.Anforderung[i]});
        g.Anforderung[i] = 0;
        return true;
    };
    w->tastenleiste()->taste(1)->click();
    EXPECT_EQ(gesendet, (std::vector<Gesendet>{{5, 58, 1}, {5, 30, 2}}));
    EXPECT_EQ(w->tastenleiste()->taste(1)->text(), "");
    // Nothing armed, nothing pending: a further press sends nothing, the link is not asked.
    taste(fokus(), Qt::Key_F2);
    EXPECT_EQ(gesendet.size(), 2u);
}

TEST_F(FX_MenueTest, F3HaltsWhatIsRunningAtThePress) {
    (*abbild)(0, 37) = 1;
    knopf(0)->click();
    (*abbild)(0, 37) = 0;  // the program ended meanwhile: halt has nothing to act on
    taste(fokus(), Qt::Key_F3);
    EXPECT_TRUE(gesendet.empty());
    EXPECT_EQ(w->tastenleiste()->taste(2)->text(), "");
    (*abbild)(0, 37) = 1;
    knopf(0)->click();
    taste(fokus(), Qt::Key_F3);
    EXPECT_EQ(gesendet, (std::vector<Gesendet>{{1, 30, 1}}));
}

TEST_F(FX_MenueTest, RowsFollowTheImageWhenTheSweepCountRunsOut) {
    (*abbild)(3, 37) = 1;
    (*abbild)(3, 42) = 2;
    (*abbild)(3, 43) = 8000;
    (*abbild)(3, 44) = 7985;
    g.Seite_Zaehler = 2;
    // Ten ticks of the window's timer while the count still runs leave the rows as they are (each tick is
    // counted after the window's own handler has run).
    int ticks = 0;
    QObject zaehler;
    QObject::connect(w->timer1(), &QTimer::timeout, &zaehler, [&] { ++ticks; });
    w->timer1()->setInterval(5);
    ASSERT_TRUE(fxtest::eventually([&] { return ticks >= 10; }, "ten ticks of the window's timer"));
    EXPECT_EQ(label("Status", 3)->text(), "");  // not due yet
    g.Seite_Zaehler = 0;
    EXPECT_EVENTUALLY(label("Status", 3)->text() == "Automatik");
    EXPECT_EQ(label("Sollwert", 3)->text(), QString::fromUtf8("800 °C"));
    EXPECT_EQ(label("Istwert", 3)->text(), QString::fromUtf8("799 °C"));
    EXPECT_EQ(g.Seite_Zaehler, 3);
}

// A column is redrawn only when what it shows changed: a value that returns to an earlier one shows again,
// and the columns beside it keep theirs.
TEST_F(FX_MenueTest, RowsFollowTheImageBackAndForthWithoutTouchingOtherColumns) {
    (*abbild)(3, 37) = 1;
    (*abbild)(3, 42) = 2;
    (*abbild)(2, 37) = 1;
    (*abbild)(2, 42) = 2;
    (*abbild)(2, 43) = 5000;
    struct Schritt {
        std::int16_t soll, ist;
        const char* sollwert;
        const char* istwert;
    };
    const Schritt schritte[] = {{8000, 7985, "800 °C", "799 °C"},
                                {7000, 7985, "700 °C", "799 °C"},
                                {8000, 7985, "800 °C", "799 °C"},
                                {8000, 6000, "800 °C", "600 °C"}};
    for (const Schritt& s : schritte) {
        (*abbild)(3, 43) = s.soll;
        (*abbild)(3, 44) = s.ist;
        w->Seite_Act();
        EXPECT_EQ(label("Sollwert", 3)->text(), QString::fromUtf8(s.sollwert)) << s.soll;
        EXPECT_EQ(label("Istwert", 3)->text(), QString::fromUtf8(s.istwert)) << s.ist;
        EXPECT_EQ(label("Sollwert", 2)->text(), QString::fromUtf8("500 °C"));
        EXPECT_EQ(label("Status", 3)->text(), "Automatik");
    }
}

// A caption wider than its button is set in a smaller font that fits; when the window's font grows the
// caption is fitted again from the new font and still fits.
TEST_F(FX_MenueTest, WideCaptionsAreFittedFromTheWindowFont) {
    g.Ofen_Name2[0] = "Haertereiofen Nr 1";
    w->Seite_Act();
    QPushButton* b = knopf(0);
    ASSERT_TRUE(b->text().contains(QStringLiteral("Haertereiofen")));
    auto passt = [&] {
        const QFontMetricsF fm(b->font());
        qreal breite = 0;
        for (const QString& z : b->text().split(QLatin1Char('\n'))) breite = std::max(breite, fm.horizontalAdvance(z));
        return breite <= b->contentsRect().width() - 14;
    };
    const QFont vorher = w->font();
    for (const qreal faktor : {1.0, 1.5}) {
        QFont f = vorher;
        f.setPointSizeF(vorher.pointSizeF() * faktor);
        w->setFont(f);
        w->resize(w->width() + 1, w->height());
        QApplication::processEvents();
        EXPECT_LT(b->font().pointSizeF(), f.pointSizeF()) << faktor;
        EXPECT_TRUE(passt()) << faktor << ": " << b->font().pointSizeF() << " points";
    }
}

// A value is fitted to its label without being laid out when the advances of its characters, each taken
// alone, and a pixel each fit: that sum is never less than the laid-out line's width, kerned pairs and
// fractional advances included, in the window's font at every size the fitting can choose.
TEST_F(FX_MenueTest, CharacterAdvancesAndAPixelEachBoundTheLaidOutWidth) {
    const QStringList texte = {
        QStringLiteral("-1234.5"),       QStringLiteral("999.9 K/h"),
        QStringLiteral("AVAV To Ty Wa"), QStringLiteral("Haertereiofen Nr 1"),
        QStringLiteral("fi ff fl LT"),   QStringLiteral("\u00e4\u00f6\u00fc\u00df \u00c4\u00d6\u00dc 23:59:58"),
        QStringLiteral("WWWWMMMM iiii"), QStringLiteral("12.03.2026 07:45")};
    for (const QFont& basis : {w->font(), QFont(w->font().family(), 10, QFont::Bold)}) {
        for (qreal punkte = 6.0; punkte <= 14.0; punkte += 0.25) {
            QFont f = basis;
            f.setPointSizeF(punkte);
            const QFontMetricsF m(f);
            for (const QString& t : texte) {
                qreal summe = static_cast<qreal>(t.size());
                for (QChar c : t) summe += m.horizontalAdvance(c);
                EXPECT_GE(summe, m.horizontalAdvance(t)) << t.toStdString() << " at " << punkte << " points";
            }
        }
    }
}

// The furnace columns are laid out on one pitch, which whole pixels make alternately a pixel wider or
// narrower. At every width the same caption shows in one font size in every column, and the buttons and
// the table's rows do not cover each other.
TEST_F(FX_MenueTest, ColumnsShowOneFontAndRowsDoNotOverlap) {
    const char* zeilen[] = {"Befehl", "Soll_Bef", "Sollwert", "Istwert", "Stellwert", "Status"};
    const auto pruefen = [&](const std::string& wo) {
        const qreal punkte = knopf(0)->font().pointSizeF();
        EXPECT_LT(punkte, w->font().pointSizeF()) << wo << ": the caption is fitted";
        for (int k = 1; k < 8; ++k) EXPECT_EQ(knopf(k)->font().pointSizeF(), punkte) << wo << ", column " << k;
        for (int k = 0; k < 8; ++k) {
            int unten = knopf(k)->geometry().bottom();
            for (const char* z : zeilen) {
                const QRect r = label(z, k)->geometry();
                EXPECT_GT(r.top(), unten) << wo << ", column " << k << ": " << z << " lies below what is above it";
                unten = r.bottom();
            }
        }
    };
    for (const char* name : {"Haertereiofen Nr 1", "Kammerofen mit Schutzgas 12", "Durchlaufofen Linie 3"}) {
        for (int k = 0; k < 8; ++k) g.Ofen_Name2[static_cast<std::size_t>(k)] = name;
        for (int breite = 880; breite <= 1040; breite += 9) {
            w->resize(breite, 700);
            QApplication::processEvents();
            w->Seite_Act();
            pruefen(std::string(name) + " at " + std::to_string(breite));
        }
    }
}

TEST_F(FX_MenueTest, ControllerAndFileTextsStayPlainText) {
    g.Ofen_Name2[0] = "<b>Ofen</b>";
    g.SPS_Uhr_Text[0] = "<i>12:00</i>";
    g.Fehlerliste.push_back("<h1>Fehler 10061</h1> Ofen 1");
    w->Seite_Act();
    w->timer1()->setInterval(5);
    auto* liste = w->findChild<QListWidget*>("List1");
    ASSERT_NE(liste, nullptr);
    EXPECT_EVENTUALLY_EQ(liste->count(), 1);
    EXPECT_EQ(knopf(0)->text(), "1: <b>Ofen</b>\n<i>12:00</i>");
    for (QLabel* l : w->findChildren<QLabel*>())
        EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->objectName().toStdString();
    ASSERT_EQ(liste->count(), 1);
    EXPECT_EQ(liste->item(0)->text(), "<h1>Fehler 10061</h1> Ofen 1");
    EXPECT_EQ(liste->item(0)->data(Qt::UserRole).toInt(), 1);
}

TEST_F(FX_MenueTest, EnterInTheParkingBoxStoresTheTyped) {
    auto* box = w->findChild<QLineEdit*>("Fokus_Park");
    box->setText(QStringLiteral("SERVICE"));
    taste(box, Qt::Key_Return);
    EXPECT_EQ(g.Fokus_Eingabe, "SERVICE");
    EXPECT_EQ(box->text(), "");
}

// The overview inside the main window: the frame keeps its menu entry disabled while it is open.
TEST(FX_MenueImRahmen, F8ClosesAndReenablesTheMenuEntry) {
    test::Uebersicht_Welt welt;
    Hauptmenue menue;
    Rahmen rahmen(welt.g, menue);
    test::FakeDialoge dialoge;
    FX_MDI mdi(welt.g, rahmen, dialoge);
    SPS_Abbild abbild;
    int gesendet = 0;
    FX_Menue_Anmelden(mdi, {.bild = &abbild, .SEND_BEF = [&](int, int, std::int16_t) {
                                ++gesendet;
                                return true;
                            }});
    mdi.show();
    mdi.activateWindow();
    mdi.zeigen(Fenster::Menue);
    QApplication::processEvents();
    // F8 below reaches the key bar only in the active window.
    ASSERT_EVENTUALLY(mdi.isActiveWindow());
    auto* w = qobject_cast<FX_Menue*>(mdi.fenster(Fenster::Menue));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(menue.enabled(Menue::mnuform1));
    EXPECT_EQ(rahmen.dienste().uebersicht, w);
    EXPECT_EQ(welt.g.Aktives_Fenster, 3);

    // The log data entry appears for a furnace whose recording file exists.
    const std::string datei = testing::TempDir() + "/fx_menue_aufzeichnung.cxd";
    std::FILE* fp = std::fopen(datei.c_str(), "wb");
    ASSERT_NE(fp, nullptr);
    std::fclose(fp);
    welt.g.Aufzeichnung_Datei[1] = datei;
    menue.set_visible(Menue::mnuform3, false);
    w->findChild<QPushButton*>("OfenSelect_1")->click();
    ASSERT_EQ(welt.g.Ofen_Nr, 2);
    EXPECT_TRUE(menue.visible(Menue::mnuform3));
    w->findChild<QPushButton*>("OfenSelect_0")->click();
    EXPECT_FALSE(menue.visible(Menue::mnuform3));
    w->findChild<QPushButton*>("OfenSelect_1")->click();
    std::remove(datei.c_str());
    // Activation parked the focus in the hidden box; the keys work from there.
    auto* fokus = w->findChild<QLineEdit*>("Fokus_Park");
    EXPECT_EVENTUALLY(fokus->hasFocus());
    EXPECT_TRUE(welt.g.Fokus_Geparkt);
    taste(fokus, Qt::Key_F8);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mdi.fenster(Fenster::Menue), nullptr);
    EXPECT_TRUE(mdi.mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(menue.enabled(Menue::mnuform1));
    EXPECT_EQ(welt.g.Fenster_Menuepunkt, 0);
    EXPECT_EQ(welt.g.Aktives_Fenster, 0);
    EXPECT_EQ(welt.g.Ofen_Nr, 2);  // the selection survives the window
    EXPECT_EQ(rahmen.dienste().uebersicht, nullptr);
    EXPECT_EQ(gesendet, 0);

    // The menu entry opens it again.
    rahmen.mnuform_Click(1);
    EXPECT_NE(mdi.fenster(Fenster::Menue), nullptr);
    EXPECT_FALSE(menue.enabled(Menue::mnuform1));
}

TEST(FX_MenueImRahmen, F7ShowsTheMessagesInDisplayMode) {
    test::Uebersicht_Welt welt;
    Hauptmenue menue;
    Rahmen rahmen(welt.g, menue);
    test::FakeDialoge dialoge;
    FX_MDI mdi(welt.g, rahmen, dialoge);
    SPS_Abbild abbild;
    FX_Menue_Anmelden(mdi, {.bild = &abbild});
    mdi.show();
    mdi.zeigen(Fenster::Menue);
    welt.g.Meld_Config = true;
    auto* w = qobject_cast<FX_Menue*>(mdi.fenster(Fenster::Menue));
    ASSERT_NE(w, nullptr);
    w->Taste_Aktion(6);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mdi.fenster(Fenster::Menue), nullptr);
    EXPECT_NE(mdi.fenster(Fenster::Alarme), nullptr);
    EXPECT_FALSE(welt.g.Meld_Config);
}

}  // namespace
}  // namespace fx
