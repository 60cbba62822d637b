#include "platform/text_label_qt.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace fx::platform {

namespace {

// More than the running mark's positions, so that a cycling text never lays out again.
constexpr std::size_t kGemerkt = 16;

}  // namespace

TextLabel::TextLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

const QTextLayout& TextLabel::gelegt(const QString& text) {
    const auto it = std::find_if(cache_.begin(), cache_.end(), [&](const Eintrag& e) { return e.text == text; });
    if (it != cache_.end()) return *it->gelegt;
    if (cache_.size() >= kGemerkt) cache_.erase(cache_.begin());
    auto l = std::make_unique<QTextLayout>(text, font(), this);
    l->setCacheEnabled(true);
    l->beginLayout();
    QTextLine zeile = l->createLine();
    zeile.setLineWidth(1e6);
    zeile.setPosition(QPointF(0, 0));
    l->endLayout();
    cache_.push_back({text, std::move(l)});
    return *cache_.back().gelegt;
}

void TextLabel::paintEvent(QPaintEvent* e) {
    const QString& t = text();
    const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), alignment());
    // Centred, right- and bottom-aligned texts are placed by QLabel's own rounding of the free room, which
    // is not reproduced here: they, and all but one-line plain texts, are painted by QLabel.
    if (textFormat() != Qt::PlainText || wordWrap() || !(a & Qt::AlignLeft) || (a & Qt::AlignBottom) ||
        t.contains(QLatin1Char('\n')) || !pixmap().isNull()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    if (t.isEmpty()) return;
    // The text's rectangle as QLabel computes it: the contents less the margin, and for a framed label
    // without an indent of its own half an 'x' on the aligned sides.
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int einzug = indent();
    if (einzug < 0 && frameWidth() > 0) einzug = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    if (einzug > 0) {
        if (a & Qt::AlignLeft) r.setLeft(r.left() + einzug);
        if (a & Qt::AlignTop) r.setTop(r.top() + einzug);
    }
    const QTextLine zeile = gelegt(t).lineAt(0);
    const qreal breite = zeile.horizontalAdvance();
    const qreal hoehe = zeile.height();
    const qreal y = (a & Qt::AlignVCenter) ? r.y() + (r.height() - hoehe) / 2 : r.y();
    // Clipped to the text's rectangle, as QLabel's drawing is, when the text does not fit in it.
    if (y < r.y() || breite > r.width() || y + hoehe > r.y() + r.height()) {
        p.setClipRect(r, Qt::IntersectClip);
    }
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    zeile.draw(&p, QPointF(r.x(), y));
}

void TextLabel::changeEvent(QEvent* e) {
    // A text laid out in another font would be drawn at the old glyphs' places.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) cache_.clear();
    QLabel::changeEvent(e);
}

}  // namespace fx::platform
