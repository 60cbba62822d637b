// The controller program view as a window: the keys reach the request cycle from wherever the focus is,
// the pending key blinks and turns green on the answer, refused requests say why, captions follow the job
// word, F8 returns to the overview, the copy service takes what is shown, and the profile is painted.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <vector>

#include "frame/tastenleiste_qt.h"
#include "programs/FX_ProgView.h"
#include "programs/prog_fixture.h"
#include "support/eventually.h"

namespace fx {
namespace {

void taste(QWidget* ziel, Qt::Key key) {
    QKeyEvent druck(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(ziel, &druck);
    QKeyEvent los(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(ziel, &los);
}

struct Gesendet {
    int ofen_nr, wort;
    std::int16_t wert;
};

class Steuerung : public FensterSteuerung {
public:
    std::vector<std::pair<char, Fenster>> journal;
    void zeigen(Fenster f) override { journal.emplace_back('z', f); }
    bool schliessen(Fenster f) override {
        journal.emplace_back('s', f);
        return true;
    }
};

class ProgViewFenster : public ::testing::Test, protected test::Prog_Welt {
protected:
    ProOfen<bool> lade_frei{};
    ProOfen<std::uint32_t> wort999{};
    Prog_Puffer puffer;
    Hauptmenue menue;
    Steuerung steuerung;
    Fensterdienste dienste;
    std::vector<Gesendet> gesendet;
    bool senden_gelingt = true;
    std::unique_ptr<FX_ProgView> w;

    void SetUp() override {
        g.Farbe_Normal = 0x8000000F;
        g.Farbe_Rot = 0x8080FF;
        g.Farbe_Gruen = 0x80FF80;
        g.Ofen_Nr = 3;
        g.Ofen_Index = 2;
        g.Ofen_Online[2] = true;
        lade_frei.fill(true);
        // Running program: a ramp to 820 degC and a hold; memory 3 in the memory area: a jump to 450 degC.
        schritt(0, 1, 820, 1000, 80, 0, 0, 2);
        schritt(1, 2, 0, 20, 0, 0, 0, 2);
        text(180, "Laufendes", 2);
        schritt(0, 4, 450, 0, 60, 0, 0, 2, 200);
        text(380, "Speicher drei", 2);
        bild(2, 388) = 0;

        FX_ProgView_Dienste d;
        d.SEND_BEF = [this](int n, int wort, std::int16_t wert) {
            if (senden_gelingt) gesendet.push_back({n, wort, wert});
            return senden_gelingt;
        };
        d.Lade_Frei = &lade_frei;
        d.Wort999_Gelesen = &wort999;
        d.puffer = &puffer;
        d.menue = &menue;
        d.steuerung = &steuerung;
        d.dienste = &dienste;
        w = std::make_unique<FX_ProgView>(g, bild, std::move(d));
        w->timer1()->stop();  // the test drives the refresh
        w->show();
    }

    QPushButton* knopf(int k) const { return w->tastenleiste()->taste(k); }
    std::uint32_t farbe(int k) const { return knopf(k)->property("fx_farbe").toUInt(); }
    QLineEdit* feld(const char* name, int i) const {
        return w->findChild<QLineEdit*>(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
    }
};

TEST_F(ProgViewFenster, MemoryRequestFromAnyFocusBlinksAndShowsTheAnswer) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Programm Ofen 3, aktuell"));
    EXPECT_EQ(farbe(6), g.Farbe_Gruen);
    EXPECT_EQ(feld("Sollwert", 0)->text(), QStringLiteral("820"));
    EXPECT_FALSE(feld("Sollwert", 0)->isEnabled());

    // The same key from a field, from the hidden field and from the window itself: one word each.
    for (QWidget* ziel : {static_cast<QWidget*>(feld("Sollwert", 3)), w->findChild<QWidget*>("Fokus_Park"),
                          static_cast<QWidget*>(w.get())}) {
        taste(ziel, Qt::Key_F3);
    }
    ASSERT_EQ(gesendet.size(), 3u);
    for (const auto& s : gesendet) {
        EXPECT_EQ(s.ofen_nr, 3);
        EXPECT_EQ(s.wort, 388);
        EXPECT_EQ(s.wert, 103);
    }
    EXPECT_EQ(bild(2, 388), 103);
    EXPECT_EQ(w->anfrage().View_Speicher_Neu, 3);

    w->Seite_Act();
    EXPECT_EQ(farbe(2), g.Farbe_Rot);
    EXPECT_FALSE(menue.enabled(Menue::mnuform4));
    EXPECT_FALSE(menue.enabled(Menue::mnuform6));
    EXPECT_EQ(feld("Sollwert", 0)->text(), QStringLiteral("820")) << "the page is not redrawn while pending";
    w->Seite_Act();
    EXPECT_EQ(farbe(2), g.Farbe_Normal);

    bild(2, 388) = 1103;
    w->Seite_Act();  // completes the request
    w->Seite_Act();  // shows memory 3
    EXPECT_EQ(farbe(2), g.Farbe_Gruen);
    EXPECT_EQ(farbe(6), g.Farbe_Normal);
    EXPECT_EQ(feld("Sollwert", 0)->text(), QStringLiteral("450"));
    EXPECT_EQ(w->findChild<QLineEdit*>("Text1")->text(), QStringLiteral("Speicher drei   "));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Programm Ofen 3, Speicher 3"));
    EXPECT_FALSE(menue.enabled(Menue::mnuform4));
    EXPECT_TRUE(menue.enabled(Menue::mnuform6));

    // The copy entry takes the memory on show.
    ASSERT_EQ(dienste.progview, w.get());
    dienste.progview->ProgCopy_aus_SPS();
    EXPECT_TRUE(puffer.Puffer_Gefuellt);
    EXPECT_EQ(puffer.Satz[1].Befehl, 4);
    EXPECT_EQ(puffer.Satz[1].Sollwert, 450);
    EXPECT_EQ(puffer.Prog_Puffer_Name.substr(0, 13), "Speicher drei");

    // F7: back to the running program.
    taste(w.get(), Qt::Key_F7);
    w->Seite_Act();
    EXPECT_EQ(feld("Sollwert", 0)->text(), QStringLiteral("820"));
    EXPECT_EQ(farbe(6), g.Farbe_Gruen);
    EXPECT_TRUE(menue.enabled(Menue::mnuform4));
}

TEST_F(ProgViewFenster, RefusedRequestsSayWhyAndLeaveNothingPending) {
    senden_gelingt = false;
    taste(w.get(), Qt::Key_F2);
    EXPECT_EQ(w->anfrage().View_Speicher_Neu, 0);
    EXPECT_EQ(w->status_text(), QStringLiteral("Ofen 3: Offline"));
    EXPECT_EQ(bild(2, 388), 0);

    senden_gelingt = true;
    g.Anforderung[2] = 100;  // a program transfer waits in the outbox
    taste(w.get(), Qt::Key_F2);
    EXPECT_TRUE(gesendet.empty());
    EXPECT_EQ(w->status_text(), QStringLiteral("Ofen 3: \u00DCbertrage"));

    g.Anforderung[2] = 0;
    taste(w.get(), Qt::Key_F2);
    EXPECT_EQ(gesendet.size(), 1u);
    EXPECT_TRUE(w->status_text().isEmpty());
}

TEST_F(ProgViewFenster, CaptionsFollowTheJobWordOfAnyFurnace) {
    EXPECT_EQ(knopf(0)->text(), QStringLiteral("Programm 1"));
    EXPECT_EQ(knopf(7)->text(), QStringLiteral("zur\u00FCck"));
    lade_frei[2] = false;
    w->Seite_Act();
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(knopf(k)->text().isEmpty()) << k;
    EXPECT_EQ(knopf(6)->text(), QStringLiteral("aktuell"));
    taste(w.get(), Qt::Key_F1);
    EXPECT_TRUE(gesendet.empty());
    lade_frei[2] = true;
    w->Seite_Act();
    EXPECT_EQ(knopf(5)->text(), QStringLiteral("Programm 6"));
}

TEST_F(ProgViewFenster, KeyNamesFollowTheirCaptions) {
    const auto name = [&](int k) { return QAccessible::queryAccessibleInterface(knopf(k))->text(QAccessible::Name); };
    EXPECT_EQ(name(0), QStringLiteral("F1 Programm 1"));
    EXPECT_EQ(name(7), QStringLiteral("F8 zur\u00FCck"));
    lade_frei[2] = false;
    w->Seite_Act();
    EXPECT_EQ(name(0), QStringLiteral("F1"));  // the caption is gone, and so is it from the name
    EXPECT_EQ(name(6), QStringLiteral("F7 aktuell"));
}

TEST_F(ProgViewFenster, F8ShowsTheOverviewOnlyWhenItIsClosedAndEnterEmptiesTheHiddenField) {
    auto* park = w->findChild<QLineEdit*>("Fokus_Park");
    park->setText(QStringLiteral("abc"));
    taste(park, Qt::Key_Return);
    EXPECT_TRUE(park->text().isEmpty());
    EXPECT_EQ(g.Fokus_Text, "abc");

    menue.geoeffnet(Fenster::Menue);
    taste(w.get(), Qt::Key_F8);
    ASSERT_EQ(steuerung.journal.size(), 1u);
    EXPECT_EQ(steuerung.journal[0], std::make_pair('s', Fenster::ProgView));
    menue.geschlossen(Fenster::Menue);
    steuerung.journal.clear();
    w->Taste_Funktion(7);
    ASSERT_EQ(steuerung.journal.size(), 2u);
    EXPECT_EQ(steuerung.journal[0], std::make_pair('z', Fenster::Menue));
}

// Closed, the view is deleted only when the loop it was closed from runs again; a question of the editor may
// run a loop of its own meanwhile. Its one-second tick must not switch the program entries back on then,
// nor may the copy service still reach it.
TEST_F(ProgViewFenster, AClosedViewNeitherTicksNorOffersItsProgram) {
    w->timer1()->start();
    ASSERT_EQ(dienste.progview, w.get());
    ASSERT_TRUE(w->close());
    EXPECT_EQ(dienste.progview, nullptr);
    menue.set_enabled(Menue::mnuform4, false);
    menue.set_enabled(Menue::mnuform6, false);
    // Two of its periods pass while it still exists.
    EXPECT_TRUE(fxtest::holdsThroughout(
        [&] { return !menue.enabled(Menue::mnuform4) && !menue.enabled(Menue::mnuform6); },
        "the program entries stay disabled", 2200));
    EXPECT_FALSE(w->timer1()->isActive());
}

TEST_F(ProgViewFenster, ProfileIsPaintedInsideThePicture) {
    w->resize(1100, 720);
    QWidget* bildw = w->findChild<QWidget*>("picture1");
    ASSERT_NE(bildw, nullptr);
    QImage img;
    auto hoehe = [&](int x) {
        for (int y = 0; y < img.height(); ++y) {
            const QColor c = img.pixelColor(x, y);
            if (c.blue() > 150 && c.red() < 100) return y;
        }
        return -1;
    };
    int blau = 0, links = -1, rechts = -1;
    // The picture follows the window's new size: it is captured again until it shows the profile (or the
    // time is up), and the last capture is checked.
    fxtest::waitUntil([&] {
        img = bildw->grab().toImage();
        blau = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                blau += c.blue() > 150 && c.red() < 100 && c.green() < 100;
            }
        const double breite = img.width() / 20.0;
        links = hoehe(static_cast<int>(breite * 0.2));
        rechts = hoehe(static_cast<int>(breite * 0.8));
        return blau > 50 && links >= 0 && rechts >= 0 && links > rechts;
    });
    EXPECT_GT(blau, 50) << "the ramp and the hold are drawn";
    // The ramp rises: at its left end (20 degC) it lies lower than at its right end (820 degC).
    ASSERT_GE(links, 0);
    ASSERT_GE(rechts, 0);
    EXPECT_GT(links, rechts);
}

}  // namespace
}  // namespace fx
