#include "overview/trend_view_qt.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QToolTip>
#include <algorithm>

#include "base/farbkontrast.h"
#include "frame/globale_daten.h"
#include "frame/system_uhr.h"
#include "link/online_trend.h"
#include "platform/cp1252.h"
#include "platform/twips.h"

namespace fx {

namespace {

// Size of a set-point dot, in twips.
constexpr float kPunkt = 60;

std::size_t u(int i) { return static_cast<std::size_t>(i); }

// The model's colours are 0x00BBGGRR.
QColor farbe(std::uint32_t c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

QString text(const std::string& t) { return platform::fromCp1252(t); }

// A pen that reads badly on the white label boxes (the yellow of a status channel, the orange and red of the
// standard pens) gets a box of the ground it reads on instead, and keeps its colour.
QColor kasten_grund(std::uint32_t stift) { return farbe(Lesbarer_Grund(stift, 0xFFFFFF).value_or(0xFFFFFF)); }

bool leer(const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; }

std::uint32_t bgr(const QColor& c) {
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

}  // namespace

TrendAnsicht::TrendAnsicht(Globale_Daten& g, const Online_Trend& ringe, QWidget* parent)
    : QWidget(parent), g_(g), ringe_(ringe) {
    setObjectName(QStringLiteral("TrendAnsicht"));
    setMouseTracking(true);  // a move without a button parks the focus, as in the picture of the design
    QFont schrift = font();
    schrift.setPointSize(8);
    setFont(schrift);
    uhr_ = [] { return SystemUhr().jetzt(); };
    KurveInit();
    Menue_Farbe();
    MAUS_AUS();
}

void TrendAnsicht::KurveInit() {
    Trend_Rahmen r;
    r.legende_oben = 30;
    r.rechts = static_cast<float>(platform::pixel_zu_twips_x(width())) - 60;
    // The time labels (45 + 195 below the picture) end 15 twips above the view's bottom edge.
    r.f_text_oben = static_cast<float>(platform::pixel_zu_twips_y(height())) + trend_mass::kZeilenabstand - 255;
    Trend_Anordnen(geo_, g_, r);
    // Lines still parked since the reset stay parked at the new size (the window is laid out after it loads).
    if (z_.MouseLine0.y1 == geparkt_y_) {
        z_.MouseLine0.y1 = z_.MouseLine0.y2 = geo_.bild_hoehe() - 100;
        geparkt_y_ = static_cast<float>(z_.MouseLine0.y1);
    }
    update();
}

void TrendAnsicht::Menue_Farbe() {
    fx::Menue_Farbe(farben_, g_);
    update();
}

void TrendAnsicht::Kurve_Online(std::uint8_t ofen) {
    fx::Kurve_Online(z_, geo_, g_, ringe_, ofen, uhr_(), kurvenansicht_);
    gezeichnet_ = ofen;
    update();
}

void TrendAnsicht::Ablesung_Auffrischen() {
    fx::Pos_Daten(z_, geo_, g_);
    update();
}

void TrendAnsicht::MAUS_AUS() {
    fx::MAUS_AUS(z_, geo_);
    geparkt_y_ = static_cast<float>(z_.MouseLine0.y1);
    update();
}

QPointF TrendAnsicht::bild_zu_pixel(float x, float y) const {
    return {(geo_.picture1.left + x) / platform::twips_je_pixel_x(),
            (geo_.picture1.top + y) / platform::twips_je_pixel_y()};
}

QPointF TrendAnsicht::pixel_zu_bild(QPointF pixel) const {
    return {pixel.x() * platform::twips_je_pixel_x() - geo_.picture1.left,
            pixel.y() * platform::twips_je_pixel_y() - geo_.picture1.top};
}

bool TrendAnsicht::im_bild(QPointF pixel) const {
    const QPointF b = pixel_zu_bild(pixel);
    return b.x() >= 0 && b.y() >= 0 && b.x() < geo_.picture1.width && b.y() < geo_.picture1.height;
}

void TrendAnsicht::maus(int knopf, QPointF pixel) {
    const QPointF b = pixel_zu_bild(pixel);
    const bool parken = Mouse_Werte(z_, geo_, g_, knopf, static_cast<float>(b.x()), static_cast<float>(b.y()));
    if (parken && fokus_parken_) fokus_parken_();
    if (knopf == 1 || knopf == 2) update();
}

void TrendAnsicht::mousePressEvent(QMouseEvent* e) {
    if (im_bild(e->position())) {
        gezogen_ = true;
        maus(static_cast<int>(e->button()) & 7, e->position());
    } else if (fokus_parken_) {
        // A click on the free area around the picture parks the focus like a click on the window.
        g_.Fokus_Geparkt = true;
        fokus_parken_();
    }
    e->accept();
}

void TrendAnsicht::mouseMoveEvent(QMouseEvent* e) {
    // While a button pressed in the picture is held the read-out follows the mouse, also outside it.
    if (gezogen_ || im_bild(e->position())) maus(static_cast<int>(e->buttons().toInt()) & 7, e->position());
    e->accept();
}

void TrendAnsicht::mouseReleaseEvent(QMouseEvent* e) {
    if (e->buttons() == Qt::NoButton) gezogen_ = false;
    e->accept();
}

bool TrendAnsicht::event(QEvent* e) {
    // The height labels carry their value as a tool tip as well.
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        const QPointF b = pixel_zu_bild(h->pos());
        for (const Einheit_Label& l : z_.Einheit) {
            const Rechteck& r = l.ort;
            if (l.sichtbar && b.x() >= r.left && b.x() < r.left + r.width && b.y() >= r.top &&
                b.y() < r.top + r.height) {
                QToolTip::showText(h->globalPos(), platform::klartext_tip(text(l.tip)), this);
                return true;
            }
        }
        QToolTip::hideText();
        e->ignore();
        return true;
    }
    return QWidget::event(e);
}

void TrendAnsicht::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    KurveInit();
    // The traces' heights belong to the old size: draw them again now rather than at the next sample.
    if (gezeichnet_ >= 0) Kurve_Online(static_cast<std::uint8_t>(gezeichnet_));
}

void TrendAnsicht::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const double tx = platform::twips_je_pixel_x();
    const double ty = platform::twips_je_pixel_y();
    auto px = [&](const Rechteck& r) { return QRectF(r.left / tx, r.top / ty, r.width / tx, r.height / ty); };

    p.fillRect(rect(), palette().window());

    // A label of the design: optional white box with a single border, then the text.
    const QFont normal = font();
    QFont fett = normal;
    fett.setBold(true);
    auto label = [&](const Rechteck& r, const std::string& t, std::uint32_t c, int ausrichtung, bool kasten,
                     bool dick = false) {
        const QRectF q = px(r);
        if (kasten) {
            // An empty box (or one of blanks) keeps the white of the design; the pen's ground comes with
            // its text.
            p.fillRect(q, leer(t) ? QColor(Qt::white) : kasten_grund(c));
            p.setPen(QColor(128, 128, 128));
            p.drawRect(q.adjusted(0, 0, -1, -1));
        }
        if (t.empty()) return;
        QFont schrift = dick ? fett : normal;
        // A text that may run out of its box to the left still ends at the view's left edge: a wider one
        // is set smaller rather than cut.
        if (ausrichtung & Qt::TextDontClip) {
            const qreal platz = q.right() - 2;
            const qreal breite = QFontMetricsF(schrift).horizontalAdvance(text(t));
            if (breite > platz && platz > 0 && schrift.pointSizeF() > 0)
                schrift.setPointSizeF(std::max(5.0, schrift.pointSizeF() * platz / breite));
        }
        p.setFont(schrift);
        p.setPen(farbe(c));
        p.drawText(q.adjusted(2, 0, -2, 0), ausrichtung | Qt::AlignVCenter | Qt::TextSingleLine, text(t));
    };

    for (int j = 1; j <= 11; ++j) {
        if (geo_.Label3_sichtbar[u(j)])
            label(geo_.Label3[u(j)], geo_.Label3_Text[u(j)], farben_.Label3[u(j)], Qt::AlignHCenter, true);
    }
    for (int j = 0; j <= 12; ++j) {
        if (!geo_.MousePOS_sichtbar[u(j)]) continue;
        const bool kanal = j >= 1 && j <= 11;
        label(geo_.MousePOS[u(j)], z_.MousePOS[u(j)], kanal ? farben_.MousePOS[u(j)] : 0, Qt::AlignHCenter, true,
              kanal);
    }
    for (int k = 0; k < kTrendKanaele; ++k) {
        if (geo_.Soll_POS_sichtbar[u(k)])
            label(geo_.Soll_POS[u(k)], z_.Soll_POS[u(k)], farben_.Soll_POS[u(k)], Qt::AlignHCenter, true);
    }
    // Scale texts may be wider than their column: they run out to the left rather than being cut. Each
    // axis is labelled in the pen colour of the channel that opened it (the bottom value in the first
    // axis's); a pen too light for the window's ground gets the dark ground of the legend boxes.
    auto achsen_farbe = [&](int achse) {
        const int kanal = std::clamp<int>(z_.Achse_Farbkanal[u(achse)], 0, kTrendKanaele - 1);
        return farben_.Label3[u(kanal + 1)];
    };
    const std::uint32_t fenster_grund = bgr(palette().color(QPalette::Window));
    auto skala = [&](const Rechteck& r, const std::string& t, std::uint32_t c) {
        const auto grund = Lesbarer_Grund(c, fenster_grund);
        if (grund && !leer(t)) {
            const QRectF q = px(r);
            const qreal breite = QFontMetricsF(normal).horizontalAdvance(text(t)) + 4;
            p.fillRect(
                QRectF(q.right() - std::min(breite, q.right()), q.top(), std::min(breite, q.right()), q.height()),
                farbe(*grund));
        }
        label(r, t, c, Qt::AlignRight | Qt::TextDontClip, false);
    };
    for (int k = 0; k < kTrendKanaele; ++k) {
        if (z_.EinhTXT_sichtbar[u(k)]) skala(geo_.EinhTXT[u(k)], z_.EinhTXT[u(k)], achsen_farbe(k));
    }
    for (int k = 0; k < 6; ++k) {
        if (!z_.Label1_sichtbar[u(k)]) continue;
        if (k == 5) {
            skala(geo_.Label1[5], z_.Label1[5], achsen_farbe(0));
            continue;
        }
        const int ausrichtung = k <= 3 ? Qt::AlignHCenter : (Qt::AlignRight | Qt::TextDontClip);
        label(geo_.Label1[u(k)], z_.Label1[u(k)], 0, ausrichtung, false);
    }

    // The picture: everything inside it is drawn in its own coordinates and clipped to it.
    const QRectF bild = px(geo_.picture1);
    // The zero line usually lies on the bottom edge (no range reaches below zero): the clip keeps that row.
    p.fillRect(bild, Qt::white);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(bild.adjusted(-1, -1, 0, 1));
    p.save();
    p.setClipRect(bild.adjusted(0, 0, 0, 1));
    p.translate(bild.topLeft());
    auto punkt = [&](float x, float y) { return QPointF(x / tx, y / ty); };

    if (z_.NullLine_sichtbar) {
        p.setPen(Qt::black);
        p.drawLine(punkt(static_cast<float>(z_.NullLine.x1), static_cast<float>(z_.NullLine.y1)),
                   punkt(static_cast<float>(z_.NullLine.x2), static_cast<float>(z_.NullLine.y2)));
    }

    // Traces: runs of visible, joined segments become one polyline. Outputs first, the actual values on top.
    const float schritt = geo_.Segment_Breite;
    QPolygonF linie;
    linie.reserve(kTrendSegmente + 1);
    auto zeichne_spur = [&](int t) {
        const Trend_Spur& s = z_.spur[u(t)];
        p.setPen(QPen(farbe(farben_.Spur[u(t)]), 1));
        linie.clear();
        for (int i = 0; i < kTrendSegmente; ++i) {
            if (!s.sichtbar[u(i)]) {
                if (linie.size() > 1) p.drawPolyline(linie);
                linie.clear();
                continue;
            }
            const QPointF a = punkt(Segment_X1(schritt, i), s.Y1[u(i)]);
            if (linie.isEmpty() || linie.constLast() != a) {
                if (linie.size() > 1) p.drawPolyline(linie);
                linie.clear();
                linie.append(a);
            }
            linie.append(punkt(Segment_X2(schritt, i), s.Y2[u(i)]));
        }
        if (linie.size() > 1) p.drawPolyline(linie);
    };
    for (int k = 0; k < kTrendKanaele; ++k) zeichne_spur(Spur_Stell(k));
    zeichne_spur(kSpur_Extra);
    for (int k = 0; k < kTrendKanaele; ++k) zeichne_spur(Spur_Ist(k));

    // Set-point dots: their left edge at the segment's start, their top edge at the set point.
    const QSizeF durchmesser(kPunkt / tx, kPunkt / ty);
    for (int k = 0; k < kTrendKanaele; ++k) {
        const QColor c = farbe(farben_.Marker[u(k)]);
        p.setPen(c);
        p.setBrush(c);
        for (int i = 0; i < kTrendSegmente; ++i) {
            if (!z_.marker_sichtbar[u(k)][u(i)]) continue;
            p.drawEllipse(QRectF(punkt(Segment_X1(schritt, i), z_.marker_oben[u(k)][u(i)]), durchmesser));
        }
    }
    p.setBrush(Qt::NoBrush);

    // Read-out lines and the height labels.
    p.setPen(QColor(64, 64, 64));
    p.drawLine(punkt(static_cast<float>(geo_.MouseLine0.x1), static_cast<float>(z_.MouseLine0.y1)),
               punkt(static_cast<float>(geo_.MouseLine0.x2), static_cast<float>(z_.MouseLine0.y2)));
    p.drawLine(punkt(static_cast<float>(z_.MouseLine1.x1), static_cast<float>(geo_.MouseLine1.y1)),
               punkt(static_cast<float>(z_.MouseLine1.x2), static_cast<float>(geo_.MouseLine1.y2)));
    for (const Einheit_Label& e : z_.Einheit) {
        if (!e.sichtbar) continue;
        const QRectF q(punkt(static_cast<float>(e.ort.left), static_cast<float>(e.ort.top)),
                       QSizeF(e.ort.width / tx, e.ort.height / ty));
        p.fillRect(q, QColor(255, 255, 225));
        p.setPen(Qt::black);
        p.drawText(q.adjusted(2, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, text(e.text));
    }
    p.restore();
}

}  // namespace fx
