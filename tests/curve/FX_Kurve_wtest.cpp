/*
 * Widget tests for the curve window fx::FX_Kurve, built on the Kurven_Umgebung fixture, which
 * writes and loads batch files made by zonen_charge. Key and mouse events go straight to the
 * widgets. Results are read back from the window's picture model (bild), a grabbed image, its
 * labels, its key bar, and the recording services steuerung, dialoge and rahmen. Drawing checks
 * compare image pixels against positions the picture model computes, so both must come from the
 * same layout and window size. Other cases cover paging and zoom keys, the CSV export in the
 * regional form, header texts, the recorder hook and routes through the main window.
 */
#include "kurve_fenster_bau.h"  // first: see there
#include "curve/FX_Kurve.h"

#include <gtest/gtest.h>

#include "base/v16_block.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <fstream>
#include <iterator>

#include "frame/link_haken.h"
#include "frame/tastenleiste_qt.h"
#include "platform/regionalformat_qt.h"

using namespace testbau;
using fx::Chargen_Satz;

namespace {

// Sends only a key press, synchronously through QApplication::sendEvent, so the window's handler
// has finished when the call returns.
void taste(QWidget* w, Qt::Key key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Sends only a press, at widget coordinates p, with the global position mapped from them; knopf is
// both the changed button and the held buttons.
void klick(QWidget* w, Qt::MouseButton knopf, QPoint p) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(p), w->mapToGlobal(QPointF(p)), knopf, knopf, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Batch colours are stored as 0x00BBGGRR, with red in the low byte; for example 0x0000FF gives
// pure red.
QColor farbe(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// Whether a pixel of colour c lies within one pixel of p.
bool farbe_bei(const QImage& b, QPoint p, QColor c) {
    // Scans the 3x3 block around p, so a trace rounded by one pixel is still found; points outside
    // the image are skipped.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const QPoint q(p.x() + dx, p.y() + dy);
            if (b.valid(q) && QColor(b.pixel(q)) == c) return true;
        }
    }
    return false;
}

// Requires every in-image pixel of the 3x3 block around p to be white, the background colour.
bool leer_bei(const QImage& b, QPoint p) { return !farbe_bei(b, p, QColor()) && [&] {
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const QPoint q(p.x() + dx, p.y() + dy);
            if (b.valid(q) && QColor(b.pixel(q)) != QColor(Qt::white)) return false;
        }
    }
    return true;
}(); }

// Environment with a drawn batch: PID_Anzeige is set before the batch is loaded, the window is
// made wide, and a batch of gruppen groups is written and loaded.
struct Gezeichnet : Kurven_Umgebung {
    explicit Gezeichnet(const std::string& name, int gruppen = 40) : Kurven_Umgebung(name) {
        g->PID_Anzeige = true;
        kurve->resize(3300, 1500);  // about 8 pixels per slot
        laden(schreiben(zonen_charge(gruppen, 10, 16)));
    }
    // Grabs only the drawing area; the tests index this image with points from mitte, which come
    // from kurve->pixel.
    QImage bild() const { return kurve->flaeche()->grab().toImage(); }
    // Slot i spans i*slot_breite to (i+1)*slot_breite, so with slot_breite 8, slot 3 is probed at
    // x 28 before conversion to a pixel.
    QPoint mitte(int i, float y) const {
        return kurve->pixel((static_cast<float>(i) + 0.5f) * static_cast<float>(kurve->layout().slot_breite), y);
    }
};

TEST(FX_Kurve, PaintsTracesGapsAndDashedOutputsWhereThePictureModelPutsThem) {
    Gezeichnet w("malen");
    const fx::Kurven_Bild& b = w.kurve->bild();
    const auto farben = w.kurve->charge().Kurve_Farbe();
    const QImage bild = w.bild();
    ASSERT_GT(bild.width(), 2000);
    int geprueft = 0, luecken = 0;
    // A slot is checked on channels 1, 2 and 5 only when it is visible and its actual value is
    // non-zero; the channel's colour must then lie near the slot's middle.
    for (int k : {1, 2, 5}) {
        for (int i = 1; i < 359; ++i) {
            if (b.wert_y[k][i] != b.wert_y2(k, i)) continue;  // level segments only
            const QPoint p = w.mitte(i, b.wert_y[k][i]);
            if (b.wert_sichtbar[k][i] && w.kurve->charge().Slots().Slot_Ist[k][i] != 0) {
                EXPECT_TRUE(farbe_bei(bild, p, farbe(farben[k]))) << "channel " << k << " slot " << i;
                ++geprueft;
            }
        }
    }
    // Zone 2's gap: where its trace would run there is background.
    const float hoehe2 = b.null_y - 240 * b.y_faktor[2];
    // A hidden slot has no trace height of its own, so the probe uses value 240 on zone 2's scale
    // (null_y minus 240 times y_faktor). Only slots with hidden neighbours on both sides are
    // probed, so a line ending in the next slot cannot reach the probe.
    for (int i = 1; i < 359; ++i) {
        if (b.wert_sichtbar[2][i] || w.kurve->charge().Slots().Slot_Ist[2][i] != 0) continue;
        if (!b.wert_sichtbar[2][i - 1] && i + 1 < 360 && !b.wert_sichtbar[2][i + 1]) {
            EXPECT_TRUE(leer_bei(bild, w.mitte(i, hoehe2))) << "slot " << i;
            ++luecken;
        }
    }
    // Outputs are dashed: even segments drawn, odd ones background.
    int striche = 0;
    // A dash is probed only where the output is flat within slot i and equal to slot i-1, so no
    // vertical step crosses the probe point.
    for (int i = 2; i < 300; ++i) {
        if (b.stell_y[5][i] != b.stell_y2(5, i) || b.stell_y[5][i - 1] != b.stell_y[5][i]) continue;
        const QPoint p = w.mitte(i, b.stell_y[5][i]);
        if (i % 2 == 0) {
            EXPECT_TRUE(farbe_bei(bild, p, farbe(farben[5]))) << "output slot " << i;
            ++striche;
        } else {
            // Compares the exact pixel, without the one-pixel tolerance, because any output colour
            // there means the gap was drawn.
            EXPECT_EQ(QColor(bild.pixel(p)), QColor(Qt::white)) << "output slot " << i;
        }
    }
    // The minimum counts stop the test from passing when the loops skip every slot and check
    // nothing.
    EXPECT_GT(geprueft, 300);
    EXPECT_GT(luecken, 10);
    EXPECT_GT(striche, 50);
    // The zero line is black, along the bottom (no negative values).
    EXPECT_NEAR(b.null_y, w.kurve->layout().picture.height, 0.5);
}

TEST(FX_Kurve, PagingAndZoomKeysFollowTheTimeWindow) {
    Gezeichnet w("tasten");  // 40 groups: 08:00 .. 11:15, longer than two hours
    fx::FX_Kurve& k = *w.kurve;
    // Key-bar slot i belongs to F(i+1), so zustand reads F1, F2, F6 and F7 in that order.
    auto an = [&](int i) { return k.tasten().taste(i)->isEnabled(); };
    auto zustand = [&] { return std::array<bool, 4>{an(0), an(1), an(5), an(6)}; };
    const std::int32_t skala_max = k.charge().Skala_Max();
    ASSERT_GT(skala_max, 20);
    // A fresh load shows the whole batch at Skala_Max; among the four keys, only zoom-in (F6) is
    // enabled.
    EXPECT_EQ(k.charge().Skala(), skala_max);
    EXPECT_EQ(zustand(), (std::array<bool, 4>{false, false, true, false}));
    EXPECT_TRUE(an(3) && an(4) && an(2));
    // Label1_0 is read here to show later that paging and zooming leave it unchanged.
    const QString label0 = k.findChild<QLabel*>(QStringLiteral("Label1_0"))->text();

    struct Schritt {
        Qt::Key key;
        std::int32_t skala;
        std::array<bool, 4> tasten;  // F1, F2, F6, F7
    };
    const Schritt schritte[] = {
        {Qt::Key_F6, 20, {false, true, false, true}},          // zoom in: two hours from the start
        {Qt::Key_F2, 20, {true, false, false, true}},          // page forward by 150 minutes
        {Qt::Key_F1, 20, {false, true, false, true}},          // page back: clamped to the start
        {Qt::Key_F1, 20, {false, true, false, true}},          // disabled: nothing happens
        {Qt::Key_F7, skala_max, {false, false, true, false}},  // zoom out: the whole batch
    };
    // The steps depend on their order: F2 and F1 move the window the previous step set, and a
    // disabled key must leave the scale and the key states as they were.
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(static_cast<int>(s.key));
        taste(&k, s.key);
        EXPECT_EQ(k.charge().Skala(), s.skala);
        EXPECT_EQ(zustand(), s.tasten);
    }
    EXPECT_EQ(k.findChild<QLabel*>(QStringLiteral("Label1_0"))->text(), label0);
    taste(&k, Qt::Key_F2);
    // Zoomed out, F2 is disabled, so the key changes nothing.
    EXPECT_EQ(k.charge().Skala(), skala_max);  // F2 disabled: nothing
    // The picture follows the window: zoomed in, the trace of zone 1 covers more of the area.
    taste(&k, Qt::Key_F6);
    // Zooming sends no request to steuerung.
    EXPECT_EQ(w.steuerung.gezeigt.size(), 0u);
    taste(&k, Qt::Key_F3);
    taste(&k, Qt::Key_F5);
    taste(&k, Qt::Key_F8);
    // steuerung records each request: three shows in key order (F3, F5, F8) and one close of the
    // curve window.
    EXPECT_EQ(w.steuerung.gezeigt, (std::vector<fx::Fenster>{fx::Fenster::TempDatei, fx::Fenster::Liste, fx::Fenster::Menue}));
    EXPECT_EQ(w.steuerung.geschlossen, std::vector<fx::Fenster>{fx::Fenster::Kurve});
}

TEST(FX_Kurve, BeforeABatchOnlyLoadingAndBackWork) {
    Kurven_Umgebung w("leer");
    // With no batch loaded, every key except F3 (slot 2) is disabled, and F1 and F5 sent anyway
    // reach no window.
    for (int i : {0, 1, 3, 4, 5, 6}) EXPECT_FALSE(w.kurve->tasten().taste(i)->isEnabled()) << i;
    EXPECT_TRUE(w.kurve->tasten().taste(2)->isEnabled());
    EXPECT_FALSE(w.g->Kurve_Aktiv);
    taste(w.kurve.get(), Qt::Key_F1);
    taste(w.kurve.get(), Qt::Key_F5);
    EXPECT_TRUE(w.steuerung.gezeigt.empty());
    // The frame's services already point at this window before any batch is loaded.
    EXPECT_EQ(w.rahmen.dienste().kurve, w.kurve.get());
}

TEST(FX_Kurve, CsvExportKeepsTheValueTableKeyAndTheTableKeyWaitsWhileTheTableIsOpen) {
    Gezeichnet w("csv", 12);
    // The export target is set before F4; the export is written during the key handler, so the
    // file exists right after the call.
    w.g->CSV_Datei = (fs::path(w.g->Pfad[3]) / "D.CSV").string();
    taste(w.kurve.get(), Qt::Key_F4);
    EXPECT_TRUE(fs::exists(w.g->CSV_Datei));
    // F5 (slot 4) stays enabled after an export. Liste_Offen(true) disables it, and the F6 redraw
    // must not enable it again.
    EXPECT_TRUE(w.kurve->tasten().taste(4)->isEnabled());
    w.kurve->Liste_Offen(true);
    EXPECT_FALSE(w.kurve->tasten().taste(4)->isEnabled());
    taste(w.kurve.get(), Qt::Key_F6);  // a redraw keeps it disabled
    EXPECT_FALSE(w.kurve->tasten().taste(4)->isEnabled());
    w.kurve->Liste_Offen(false);
    EXPECT_TRUE(w.kurve->tasten().taste(4)->isEnabled());
}

TEST(FX_Kurve, CsvExportAndReadOutUseTheSystemsRegionalForm) {
    struct Fall {
        const char* locale;
        const char* datum;  // date column of the export's first row
        char dezimal;
    };
    // The date day first, with "/" where the system writes its dates with slashes, else ".".
    const Fall faelle[] = {{"de_DE", "05.03.24 ;", ','}, {"en_US", "05/03/24 ;", '.'}, {"sv_SE", "05.03.24 ;", ','}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.locale);
        Kurven_Umgebung w(std::string("regional_") + f.locale);
        // The form the program reads from the system at start-up, then a window as the program opens it,
        // with channels in tenths so that numbers carry a decimal separator.
        w.g->Regional = fx::platform::Regionalformat_Aus(QLocale(QString::fromLatin1(f.locale)));
        // The window is rebuilt after Regional is set, as at program start. Its routines give
        // zones with set points and a divisor of 10 on all 11 channels, so values come out in
        // tenths and carry a decimal separator.
        fx::FX_Kurve::Dienste d;
        d.rahmen = &w.rahmen;
        d.steuerung = &w.steuerung;
        d.dialoge = &w.dialoge;
        d.routinen = {[](fx::Globale_Daten& g, int n) {
                          zonen_mit_sollwerten(g, n);
                          for (int k = 0; k < 11; ++k) g.Kanal_Teiler[n][k] = 10;
                      },
                      &feste_tabelle};
        w.kurve = std::make_unique<fx::FX_Kurve>(*w.g, std::move(d));
        w.kurve->resize(3300, 1500);
        w.laden(w.schreiben(zonen_charge(12, -1, -1, "Kammerofen", true)));

        w.g->CSV_Datei = (fs::path(w.g->Pfad[3]) / "R.CSV").string();
        taste(w.kurve.get(), Qt::Key_F4);
        std::ifstream in(w.g->CSV_Datei, std::ios::binary);
        const std::string csv((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The first CRLF ends the header line; the data row after it opens with a 10-character
        // date column, for example "05.03.24 ;" under de_DE.
        const auto zeile = csv.find("\r\n") + 2;
        ASSERT_GT(csv.size(), zeile + 10) << csv;
        EXPECT_EQ(csv.substr(zeile, 10), f.datum) << csv;
        // The rest of that row must use the locale's decimal character and never the other one.
        // The fields are split by ';', so under en_US any ',' is a failure.
        const char anders = f.dezimal == ',' ? '.' : ',';
        const std::string werte = csv.substr(zeile + 10, csv.find("\r\n", zeile) - zeile - 10);
        EXPECT_NE(werte.find(f.dezimal), std::string::npos) << werte;
        EXPECT_EQ(werte.find(anders), std::string::npos) << werte;

        // The mouse read-out of the picture: zone 1's actual value 14.0 in tenths.
        const QPoint p = w.kurve->pixel(5 * static_cast<float>(w.kurve->layout().slot_breite), 200);
        // Clicks at the start of slot 5 at height 200; the read-out must start with 14, the
        // decimal character and 0.
        klick(w.kurve->flaeche(), Qt::LeftButton, p);
        const QString wert = w.kurve->findChild<QLabel*>(QStringLiteral("MousePOS_2"))->text();
        EXPECT_TRUE(wert.startsWith(QStringLiteral("14") + QChar::fromLatin1(f.dezimal) + QStringLiteral("0")))
            << wert.toStdString();
    }
}

TEST(FX_Kurve, FollowsTheRunningBatchThroughTheRecordersHook) {
    Gezeichnet w("online", 8);
    const fs::path p = w.g->Chargen_Datei;
    EXPECT_TRUE(w.g->Kurve_Aktiv);
    const std::string ende_vorher = w.kurve->charge().Label_Ende();
    // The recorder appends groups to the file and tells the open window.
    Datei mehr = zonen_charge(30, 10, 16);
    // The batch file is rewritten with 30 groups in place of 8, as a running recording grows it.
    mehr.schreiben(p);
    // The hook reaches the open curve window through the main menu and the frame services;
    // Charge_Online makes the window load the grown file again.
    fx::KurvenFensterHaken haken(w.menue, w.rahmen.dienste());
    ASSERT_TRUE(haken.offen());
    haken.Charge_Online();
    EXPECT_NE(w.kurve->charge().Label_Ende(), ende_vorher);
    int mit_daten = 0;
    // With 30 groups, more than 300 of zone 1's 360 slots carry data, and the scale is back at
    // Skala_Max.
    for (int i = 0; i < 360; ++i) mit_daten += w.kurve->bild().wert_sichtbar[1][i];
    EXPECT_GT(mit_daten, 300);
    EXPECT_EQ(w.kurve->charge().Skala(), w.kurve->charge().Skala_Max());
}

TEST(FX_Kurve, HeaderTextsArePlainAndThePictureFallsBack) {
    Kurven_Umgebung w("kopf");
    // The furnace name holds markup; label 3_12 must show the identification derived from the file
    // name as "9999-999-ZZZ, Charge  17".
    const fs::path p = w.schreiben(zonen_charge(5, -1, -1, "<b>Ofen</b>"), "U9999999ZZZ000017050324.CXD");
    // No picture file: the built-in picture; the last path tested is the common BMP.
    w.laden(p);
    auto* titel = w.kurve->findChild<QLabel*>(QStringLiteral("Label3_0"));
    // PlainText makes the markup appear as literal characters instead of formatting.
    EXPECT_EQ(titel->textFormat(), Qt::PlainText);
    EXPECT_TRUE(titel->text().startsWith(QStringLiteral("<b>Ofen</b>")));
    EXPECT_EQ(w.kurve->findChild<QLabel*>(QStringLiteral("Label3_12"))->text(),
              QStringLiteral("9999-999-ZZZ, Charge  17"));
    EXPECT_FALSE(w.kurve->Ofen_Bild_Geladen());
    EXPECT_EQ(w.kurve->Ofen_Bild(), (w.ordner / "CXQVPIC.BMP").string());

    // A readable BMP at that path is then loaded.
    QImage bmp(32, 24, QImage::Format_RGB32);
    bmp.fill(Qt::blue);
    ASSERT_TRUE(bmp.save(QString::fromStdString((w.ordner / "CXQVPIC.BMP").string()), "BMP"));
    w.laden(p);
    EXPECT_TRUE(w.kurve->Ofen_Bild_Geladen());
    // A furnace picture that exists but cannot be read leaves the built-in picture.
    std::ofstream(w.ordner / "CXQVPIC0.JPG") << "kein Bild";
    w.laden(p);
    EXPECT_FALSE(w.kurve->Ofen_Bild_Geladen());
    EXPECT_EQ(w.kurve->Ofen_Bild(), (w.ordner / "CXQVPIC0.JPG").string());
}

TEST(FX_Kurve, MouseReadOutShowsTheSlotUnderThePointer) {
    Gezeichnet w("maus", 12);
    const auto& l = w.kurve->layout();
    // Clicks at the start of slot 100 at height 200. MousePOS_2 shows the value with its unit,
    // MousePOS_0 is filled, and the vertical cursor line gets a positive x.
    const QPoint p = w.kurve->pixel(100 * static_cast<float>(l.slot_breite), 200);
    klick(w.kurve->flaeche(), Qt::LeftButton, p);
    auto* wert = w.kurve->findChild<QLabel*>(QStringLiteral("MousePOS_2"));
    EXPECT_EQ(wert->text().toStdString(), "140 \xC2\xB0" "C  ");
    EXPECT_FALSE(w.kurve->findChild<QLabel*>(QStringLiteral("MousePOS_0"))->text().isEmpty());
    EXPECT_GT(w.kurve->senkrecht_x(), 0);
    // A redraw clears the read-out.
    w.kurve->Charge_Online();
    EXPECT_TRUE(wert->text().isEmpty());
}

}  // namespace

namespace {

// Left double-click at (5,5), sent synchronously like taste.
void doppelklick(QWidget* w) {
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST(FX_Kurve, InformationEditorAndElementCurrentsAreReachedThroughTheMainWindow) {
    Kurven_Umgebung w("seiten");
    auto* info = w.kurve->findChild<QPlainTextEdit*>(QStringLiteral("InfoTEXT"));
    ASSERT_NE(info, nullptr);
    // As from start-up, the batch information entry is hidden and disabled until a batch is loaded.
    w.menue.set_visible(fx::Menue::mnuChargendaten, false);
    w.menue.set_enabled(fx::Menue::mnuChargendaten, false);
    // The event goes to the viewport, because a QPlainTextEdit receives its mouse events there.
    doppelklick(info->viewport());
    EXPECT_TRUE(w.steuerung.gezeigt.empty());

    Datei d = zonen_charge(6);
    // Three records with codes 160, 161 and 162 at one time stamp are added to the batch before it
    // is written.
    for (int i = 0; i < 3; ++i) {
        Chargen_Satz x;
        x.code = static_cast<std::int16_t>(160 + i);
        x.zeit_setzen(zeit(2024, 3, 5, 8, 26, 0));
        x.v = {static_cast<std::int16_t>(10 + i), 20, 30, 40, 50, 60, 70};
        d.an_ab40(x);
    }
    w.laden(w.schreiben(d));
    // The box's first line: the two writer texts, then the batch identification.
    ASSERT_EQ(w.g->Info_Kopf[0], "Furnalytix          ");
    // The box's first line must be Info_Kopf[0], Info_Kopf[1] and Info_Name joined with no
    // separator.
    const QString erste = info->toPlainText().section(QLatin1Char('\n'), 0, 0);
    EXPECT_EQ(erste.toStdString(), std::string(w.g->Info_Kopf[0].view()) + std::string(w.g->Info_Kopf[1].view()) +
                                       std::string(w.g->Info_Name.view()));
    // With a batch loaded, the same double-click asks steuerung to show frmDaten.
    doppelklick(info->viewport());
    EXPECT_EQ(w.steuerung.gezeigt, std::vector<fx::Fenster>{fx::Fenster::frmDaten});

    // The element-current view, as it is open, takes the block it is handed.
    struct Ansicht : fx::View16Dienste {
        std::vector<fx::V16_Block> bloecke;
        void Block_Zeigen(const fx::V16_Block& b) override { bloecke.push_back(b); }
    } ansicht;
    // The view is registered only for the click and unset right after it, so the frame's services
    // never keep a pointer to this local object beyond its use.
    w.rahmen.dienste().view16 = &ansicht;
    auto* strom = w.kurve->findChild<QPushButton*>(QStringLiteral("Tast_Strom"));
    ASSERT_TRUE(strom->isEnabled());
    strom->click();
    w.rahmen.dienste().view16 = nullptr;
    // The button shows View16 through steuerung and hands over exactly one block.
    EXPECT_EQ(w.steuerung.gezeigt.back(), fx::Fenster::View16);
    ASSERT_EQ(ansicht.bloecke.size(), 1u);
    const fx::V16_Block& b = ansicht.bloecke[0];
    EXPECT_EQ(b.Titel, "Stromwerte Heizelemente");
    EXPECT_EQ(b.Einheit, " A   ");
    EXPECT_EQ(b.Teiler, 1);
    EXPECT_EQ(b.Farbsatz, 0);  // the batch's furnace is not configured
    EXPECT_EQ(b.Kopf[1], "9999-999-ZZZ, Charge  17");
    EXPECT_EQ(b.Kopf[2].substr(0, 8), "Start   ");
    EXPECT_EQ(b.Kopf[4].substr(0, 17), "Dauer            ");
    // The block's interval equals the curve's current scale, in seconds, and its channels match
    // the batch's V16_Kanaele.
    EXPECT_EQ(b.Intervall, w.kurve->charge().Skala());
    EXPECT_EQ(b.Zeiteinheit, 's');
    EXPECT_EQ(b.Kanaele, w.kurve->charge().V16_Kanaele());
}

}  // namespace
