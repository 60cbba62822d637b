#include "overview/plant_view_qt.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

#include "base/farbkontrast.h"
#include "overview/trend_view_qt.h"
#include "platform/cp1252.h"
#include "platform/twips.h"

namespace fx {

namespace {

std::size_t u(int i) { return static_cast<std::size_t>(i); }

// The model's colours are 0x00BBGGRR.
QColor farbe(std::uint32_t c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// A system text for the screen; the zero bytes that pad names reported by a controller show nothing.
QString text(const std::string& t) {
    QString s = platform::fromCp1252(t);
    s.remove(QChar(u'\0'));
    return s;
}

}  // namespace

PlantView::PlantView(const Globale_Daten& g, const TrendAnsicht& trend,
                     std::function<std::span<const std::int16_t>()> worte, std::function<Transport_Werte()> werte,
                     QWidget* parent)
    : QWidget(parent), g_(g), trend_(trend), worte_(std::move(worte)), werte_(std::move(werte)) {
    setObjectName(QStringLiteral("PlantView"));
    setFont(trend.font());
    hide();
    if (parent) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
}

void PlantView::Transport_INIT() {
    if (parentWidget()) setGeometry(parentWidget()->rect());
    fx::Transport_INIT(b_, worte_(), Transport_Rahmen_Aus(trend_.geometrie(), g_));
    eingerichtet_ = true;
    // Lifts and the carriage get their places at once, not only with the next refresh.
    fx::Transport_Aktual(b_, worte_(), werte_());
    show();
    raise();
    update();
}

void PlantView::Transport_Aktual() {
    if (!eingerichtet_) return;
    // A table that arrived or changed after the set-up lays the picture out anew.
    if (Stationstabelle_Geaendert(b_, worte_())) {
        Transport_INIT();
        return;
    }
    const Transport_Bild vorher = b_;
    fx::Transport_Aktual(b_, worte_(), werte_());
    if (!(b_ == vorher)) update();
}

void PlantView::verlassen() {
    Transport_Verlassen(b_);
    eingerichtet_ = false;
    hide();
}

QPointF PlantView::zu_pixel(double x, double y) const {
    return {x / platform::twips_je_pixel_x(), y / platform::twips_je_pixel_y()};
}

bool PlantView::eventFilter(QObject* obj, QEvent* e) {
    // The trend lays itself out again on a resize; the picture follows once that is done.
    if (obj == parentWidget() && e->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        if (eingerichtet_ && isVisible()) {
            QTimer::singleShot(0, this, [this] {
                if (eingerichtet_ && isVisible()) Transport_INIT();
            });
        }
    }
    return QWidget::eventFilter(obj, e);
}

bool PlantView::event(QEvent* e) {
    // A lift shows the station's place on the track as its tool tip.
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        const double x = h->pos().x() * platform::twips_je_pixel_x();
        const double y = h->pos().y() * platform::twips_je_pixel_y();
        for (int k = 1; k <= b_.Stationen_Anzahl; ++k) {
            const Transport_Element& hub = b_.HUB[u(k)];
            const Rechteck& r = hub.ort;
            if (hub.sichtbar && x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height) {
                QToolTip::showText(h->globalPos(), text(b_.HUB_Tip[u(k)]), this);
                return true;
            }
        }
        QToolTip::hideText();
        e->ignore();
        return true;
    }
    return QWidget::event(e);
}

void PlantView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const double tx = platform::twips_je_pixel_x();
    const double ty = platform::twips_je_pixel_y();
    auto px = [&](const Rechteck& r) { return QRectF(r.left / tx, r.top / ty, r.width / tx, r.height / ty); };
    p.fillRect(rect(), palette().window());

    const Trend_Geometrie& geo = trend_.geometrie();
    const Trend_Farben& farben = trend_.farben();
    const QFont normal = font();
    QFont fett = normal;
    fett.setBold(true);

    // Legend and read-out rows as the trend shows them, with the picture's values; a pen that reads badly
    // on the white box gets the ground it reads on, when there is a text to show (not in a box of blanks).
    auto kasten = [&](const Rechteck& r, const std::string& t, std::uint32_t c, bool dick) {
        const QRectF q = px(r);
        const bool leer = t.find_first_not_of(' ') == std::string::npos;
        p.fillRect(q, farbe(leer ? 0xFFFFFF : Lesbarer_Grund(c, 0xFFFFFF).value_or(0xFFFFFF)));
        p.setPen(QColor(128, 128, 128));
        p.drawRect(q.adjusted(0, 0, -1, -1));
        if (t.empty()) return;
        p.setFont(dick ? fett : normal);
        p.setPen(farbe(c));
        p.drawText(q.adjusted(2, 0, -2, 0), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, text(t));
    };
    for (int j = 1; j <= 11; ++j) {
        if (geo.Label3_sichtbar[u(j)]) kasten(geo.Label3[u(j)], geo.Label3_Text[u(j)], farben.Label3[u(j)], false);
        if (geo.MousePOS_sichtbar[u(j)]) kasten(geo.MousePOS[u(j)], b_.MousePOS[u(j)], farben.MousePOS[u(j)], true);
    }
    for (int k = 0; k < 11; ++k) {
        if (geo.Soll_POS_sichtbar[u(k)]) kasten(geo.Soll_POS[u(k)], b_.Soll_POS[u(k)], farben.Soll_POS[u(k)], false);
    }

    // The track between its two ends, along the frames' bottom edge.
    if (b_.End0[0].sichtbar && b_.End1[0].sichtbar) {
        const Rechteck& a = b_.End0[0].ort;
        const Rechteck& e = b_.End1[0].ort;
        p.setPen(QPen(QColor(96, 96, 96), 2));
        const double y = (a.top + a.height) / ty - 1;
        p.drawLine(QPointF((a.left + a.width) / tx, y), QPointF(e.left / tx, y));
    }
    // Frames and furnace bodies.
    for (int k = 1; k < kStationsSlots; ++k) {
        const Transport_Element& tb = b_.TransBild[u(k)];
        if (!tb.sichtbar) continue;
        p.setPen(QColor(96, 96, 96));
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(px(tb.ort).adjusted(0, 0, -1, -1));
        const Transport_Element& ofen = b_.OfenBild[u(k)];
        if (ofen.sichtbar) {
            p.setPen(QColor(64, 32, 16));
            p.setBrush(QColor(150, 70, 40));
            p.drawRect(px(ofen.ort).adjusted(0, 0, -1, -1));
        }
    }
    p.setBrush(Qt::NoBrush);
    // Station names and batch numbers on the furnace bodies, program names above them.
    auto beschriftung = [&](const Transport_Text& t, const QColor& c, int ausrichtung, const QFont& f) {
        if (!t.sichtbar || t.text.empty()) return;
        p.setFont(f);
        p.setPen(c);
        p.drawText(px(t.ort), ausrichtung | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, text(t.text));
    };
    for (int k = 1; k < kStationsSlots; ++k) {
        const bool ofen = b_.OfenBild[u(k)].sichtbar;
        beschriftung(b_.TXT_Ofen[u(k)], ofen ? Qt::white : Qt::black, Qt::AlignHCenter, fett);
        beschriftung(b_.Charge[u(k)], Qt::white, Qt::AlignHCenter, normal);
        beschriftung(b_.PROG[u(k)], Qt::black, Qt::AlignLeft, normal);
    }
    // Lifts: a platform between two posts reaching down to the frame's bottom.
    for (int k = 1; k < kStationsSlots; ++k) {
        const Transport_Element& hub = b_.HUB[u(k)];
        if (!hub.sichtbar) continue;
        const QRectF q = px(hub.ort);
        const double boden = (b_.TransBild[u(k)].ort.top + b_.TransBild[u(k)].ort.height) / ty;
        const double pfosten = std::max(2.0, q.width() / 12);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(80, 80, 80));
        p.drawRect(QRectF(q.left() + pfosten, q.top(), pfosten, std::max(0.0, boden - q.top())));
        p.drawRect(QRectF(q.right() - 2 * pfosten, q.top(), pfosten, std::max(0.0, boden - q.top())));
        p.setBrush(QColor(40, 90, 160));
        p.drawRect(q);
    }
    // The carriage: two posts joined at the top.
    if (b_.Transport.sichtbar) {
        const QRectF q = px(b_.Transport.ort);
        const double pfosten = std::max(3.0, q.width() / 10);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 150, 0));
        p.drawRect(QRectF(q.left(), q.top(), pfosten, q.height()));
        p.drawRect(QRectF(q.right() - pfosten, q.top(), pfosten, q.height()));
        p.drawRect(QRectF(q.left(), q.top(), q.width(), std::max(2.0, q.height() / 5)));
    }
    // Loads: a loaded carrier on its lift or on the carriage, with its state digit in front.
    QFont ziffer = fett;
    ziffer.setPointSize(14);
    for (int k = 0; k < kStationsSlots; ++k) {
        const Transport_Element& tuer = b_.Tuer1[u(k)];
        if (!tuer.sichtbar) continue;
        const QRectF q = px(tuer.ort);
        p.setPen(QColor(60, 30, 0));
        p.setBrush(QColor(170, 110, 40));
        p.drawRect(q.adjusted(q.width() / 8, 0, -q.width() / 8 - 1, -1));
    }
    p.setBrush(Qt::NoBrush);
    // Markers: end positions and the carriage stop in their signal colour, the track ends in black.
    auto marke = [&](const Transport_Marke& m, const QColor& c) {
        if (!m.sichtbar) return;
        p.setPen(Qt::black);
        p.setBrush(c);
        p.drawRect(px(m.ort).adjusted(0, 0, -1, -1));
    };
    marke(b_.End0[0], Qt::black);
    marke(b_.End1[0], Qt::black);
    for (int k = 1; k < kStationsSlots; ++k) {
        marke(b_.EndW[u(k)], farbe(b_.EndW[u(k)].farbe));
        marke(b_.End0[u(k)], farbe(b_.End0[u(k)].farbe));
        marke(b_.End1[u(k)], farbe(b_.End1[u(k)].farbe));
    }
    p.setBrush(Qt::NoBrush);
    p.setFont(ziffer);
    p.setPen(Qt::white);
    for (int k = 0; k < kStationsSlots; ++k) {
        const Transport_Text& t = b_.TXT_Tuer[u(k)];
        if (!t.sichtbar || !b_.Tuer1[u(k)].sichtbar) continue;
        p.drawText(px(t.ort), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, text(t.text));
    }
}

}  // namespace fx
