// Texts drawn in a pen's colour stay readable, in every window of the program as main() builds it: the
// whole program is started on a simulated controller and every window is walked with its content
// (tests/app/fenster_rundgang.h); the overview, the curve window and the element statistics are clicked
// in their pictures, as an operator reads a point, so that their read-outs hold values. Then what each
// window painted is read: every label written in a colour of its own (a channel's name, number or value
// in its pen's colour, a coloured caption), and on the overview the legend, read-out and set-point boxes
// and the scale texts it paints in the pens' colours, must show that colour on a ground it reaches
// 4.5 : 1 against. The pens are the standard ones, among them grey, red, orange and yellow, which read
// badly on the white boxes and the grey window.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>

#include "app/fenster_rundgang.h"
#include "curve/FX_Kurve.h"
#include "overview/FX_Menue.h"
#include "overview/trend_view_qt.h"
#include "platform/cp1252.h"
#include "platform/twips.h"
#include "support/eventually.h"
#include "support/lesbarkeit.h"
#include "views/FX_View16.h"

namespace fx {
namespace {

QColor farbe(std::uint32_t c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// A press and release of the left button at pixel p of w, as the mouse gives it.
void klicken(QWidget* w, QPoint p) {
    QMouseEvent druck(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &druck);
    QMouseEvent los(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &los);
    test::ereignisse();
}

// The colour a label writes its text in: its style sheet's, else its palette's.
QColor stift(const QLabel* l) {
    static const QRegularExpression kFarbe(QStringLiteral(R"((?<![-\w])color\s*:\s*(#[0-9a-fA-F]{6}))"));
    const QRegularExpressionMatch m = kFarbe.match(l->styleSheet());
    return m.hasMatch() ? QColor(m.captured(1)) : l->palette().color(QPalette::WindowText);
}

struct Befund {
    int gelesen = 0;
    QStringList unlesbar;
};

// Every label of the window that writes its text in a colour of its own.
void labels_lesen(QWidget* fenster, const QImage& bild, Befund& b) {
    const QColor normal = QApplication::palette(fenster).color(QPalette::WindowText);
    for (QLabel* l : fenster->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(fenster) || l->text().trimmed().isEmpty() || !l->pixmap().isNull()) continue;
        const QColor s = stift(l);
        if (s == normal) continue;
        ++b.gelesen;
        const QRect ort(l->mapTo(fenster, QPoint(0, 0)), l->size());
        const test::Lesbarkeit r = test::lesbarkeit(bild, ort.adjusted(1, 1, -1, -1), s);
        if (!r.lesbar())
            b.unlesbar << l->objectName() + QStringLiteral(" \"") + l->text() + QStringLiteral("\": ") + r.bericht(s);
    }
}

// The texts the overview's trend paints in the pens' colours: the legend, read-out and set-point boxes,
// and the scale texts beside the picture.
void trend_lesen(TrendAnsicht* t, QWidget* fenster, const QImage& bild, Befund& b) {
    const Trend_Geometrie& geo = t->geometrie();
    const Trend_Zustand& z = t->zustand();
    const Trend_Farben& f = t->farben();
    const QPoint ursprung = t->mapTo(fenster, QPoint(0, 0));
    auto px = [&](const Rechteck& r) {
        const double tx = platform::twips_je_pixel_x(), ty = platform::twips_je_pixel_y();
        return QRectF(r.left / tx, r.top / ty, r.width / tx, r.height / ty).toRect().translated(ursprung);
    };
    auto lesen = [&](const QString& was, QRect ort, const std::string& text, std::uint32_t c) {
        if (text.find_first_not_of(' ') == std::string::npos) return;
        ++b.gelesen;
        const test::Lesbarkeit r = test::lesbarkeit(bild, ort, farbe(c));
        if (!r.lesbar())
            b.unlesbar << was + QStringLiteral(" \"") + platform::fromCp1252(text) + QStringLiteral("\": ") +
                              r.bericht(farbe(c));
    };
    auto u = [](int i) { return static_cast<std::size_t>(i); };
    for (int j = 1; j <= 11; ++j) {
        if (geo.Label3_sichtbar[u(j)])
            lesen(QStringLiteral("legend %1").arg(j), px(geo.Label3[u(j)]).adjusted(1, 1, -1, -1),
                  geo.Label3_Text[u(j)], f.Label3[u(j)]);
        if (geo.MousePOS_sichtbar[u(j)])
            lesen(QStringLiteral("read-out %1").arg(j), px(geo.MousePOS[u(j)]).adjusted(1, 1, -1, -1), z.MousePOS[u(j)],
                  f.MousePOS[u(j)]);
    }
    for (int k = 0; k < kTrendKanaele; ++k) {
        if (geo.Soll_POS_sichtbar[u(k)])
            lesen(QStringLiteral("set point %1").arg(k), px(geo.Soll_POS[u(k)]).adjusted(1, 1, -1, -1),
                  z.Soll_POS[u(k)], f.Soll_POS[u(k)]);
    }
    // A scale text ends at its column's right edge and may run out to the left of it.
    auto skala = [&](const QString& was, const Rechteck& r, const std::string& text, int achse) {
        const int kanal = std::clamp<int>(z.Achse_Farbkanal[u(achse)], 0, kTrendKanaele - 1);
        const QRect ort = px(r);
        const int breite = QFontMetrics(t->font()).horizontalAdvance(platform::fromCp1252(text));
        lesen(was, QRect(ort.right() - breite, ort.top(), breite, ort.height()), text, f.Label3[u(kanal + 1)]);
    };
    for (int k = 0; k < kTrendKanaele; ++k) {
        if (z.EinhTXT_sichtbar[u(k)]) skala(QStringLiteral("scale %1").arg(k), geo.EinhTXT[u(k)], z.EinhTXT[u(k)], k);
    }
    if (z.Label1_sichtbar[5]) skala(QStringLiteral("scale bottom"), geo.Label1[5], z.Label1[5], 0);
}

class Lesbarkeit : public test::Fenster_Rundgang {};

TEST_F(Lesbarkeit, TextsInAPensColourReadWellOnTheirGroundInEveryWindow) {
    const std::unique_ptr<Anwendung> programm = starten();
    ASSERT_NE(programm, nullptr);
    int trend_texte = 0;
    QStringList fenster_mit_stiften;
    rundgang(*programm, [&](Fenster f, QWidget* w) {
        if (auto* menue = qobject_cast<FX_Menue*>(w)) {
            // A point of the trend read as the operator reads it: a click near the newest samples.
            TrendAnsicht* t = menue->trend();
            ASSERT_NE(t, nullptr);
            const Trend_Geometrie& geo = t->geometrie();
            klicken(t, t->bild_zu_pixel(geo.bild_breite() - 3 * geo.Segment_Breite, geo.bild_hoehe() / 2).toPoint());
        }
        if (auto* kurve = qobject_cast<FX_Kurve*>(w)) {
            QWidget* bild = kurve->flaeche();
            klicken(bild, QPoint(2, bild->height() / 2));
        }
        if (auto* statistik = qobject_cast<FX_View16*>(w)) {
            QWidget* bild = statistik->flaeche();
            klicken(bild, QPoint(bild->width() - 3, bild->height() / 2));
        }
        if (f == Fenster::RegPar) {
            // The set value and the actual value, once the window's timer has shown them.
            auto* soll = w->findChild<QLabel*>(QStringLiteral("Ausgabe_0"));
            ASSERT_NE(soll, nullptr);
            ASSERT_TRUE(fxtest::eventually([&] { return !soll->text().trimmed().isEmpty(); }, "the set value shown"));
        }
        const QImage bild = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        Befund b;
        labels_lesen(w, bild, b);
        if (auto* menue = qobject_cast<FX_Menue*>(w)) {
            const int vorher = b.gelesen;
            trend_lesen(menue->trend(), w, bild, b);
            trend_texte = b.gelesen - vorher;
        }
        if (b.gelesen > 0) fenster_mit_stiften << QLatin1String(fenster_name(f));
        EXPECT_TRUE(b.unlesbar.isEmpty()) << fenster_name(f) << ":\n" << b.unlesbar.join(u'\n').toStdString();
    });
    // The walk reached the coloured texts: the overview's legend and its read-out, and the windows that
    // write channels in their pens' colours.
    EXPECT_GE(trend_texte, 8) << "the overview's legend and read-out were not read";
    for (const char* name : {"FX_Kurve", "FX_View16", "FX_RegPar"})
        EXPECT_TRUE(fenster_mit_stiften.contains(QLatin1String(name))) << name << " shows no text in a pen's colour";
}

}  // namespace
}  // namespace fx
