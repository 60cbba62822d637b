#include "platform/text_label_qt.h"

#include <QEvent>
#include <QGraphicsEffect>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace fx::platform {

namespace {

// More than the running mark's positions, so that a cycling text never lays out or draws again.
constexpr std::size_t kGemerkt = 16;
// Tails of all labels together: a dozen mark positions, a few marks, a font or two.
constexpr std::size_t kEndenGemerkt = 64;

std::unique_ptr<QTextLayout> legen(const QString& text, const QFont& font, const QPaintDevice* geraet) {
    auto l = std::make_unique<QTextLayout>(text, font, geraet);
    l->setCacheEnabled(true);
    l->beginLayout();
    QTextLine zeile = l->createLine();
    zeile.setLineWidth(1e6);
    zeile.setPosition(QPointF(0, 0));
    l->endLayout();
    return l;
}

// A character shaped on its own: no surrogate pair, no combining mark, nothing that turns the text's
// direction or joins with its neighbours.
bool fuer_sich(QChar c) {
    if (c.isSurrogate() || c.isMark()) return false;
    switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirPDF:
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI:
        case QChar::DirPDI:
        case QChar::DirNSM:
        case QChar::DirBN:
            return false;
        default:
            return true;
    }
}

// Where the tail of a text begins: a blank after the last word, followed by blanks and at most one more
// character (the status panels' running mark and the blanks it runs in). 0 when the text has no such
// tail or holds a character that is shaped with its neighbours. The words before and the tail are laid
// out apart; at a blank the two join without kerning, so the tail drawn at the words' advance stands
// where it stands in the whole line.
qsizetype ende_beginn(const QString& t) {
    if (!std::all_of(t.begin(), t.end(), fuer_sich)) return 0;
    qsizetype i = t.size();
    bool zeichen = false;
    while (i > 0 && (t.at(i - 1) == QLatin1Char(' ') || !zeichen)) {
        if (t.at(i - 1) != QLatin1Char(' ')) zeichen = true;
        --i;
    }
    // i is the first character of the tail: a blank after a character that is not one.
    if (i == 0 || i >= t.size() || t.at(i) != QLatin1Char(' ')) return 0;
    return i;
}

struct Ende {
    QFont font;
    int dpi;
    QString text;
    std::unique_ptr<QTextLayout> gelegt;
};

// Shared by all labels, since every status panel runs its mark through the same positions. Never
// destroyed: a font must not outlive the application, which may end before static objects do.
std::vector<Ende>& enden() {
    static auto* e = new std::vector<Ende>;
    return *e;
}

bool ganzzahlig(qreal x) { return x == std::round(x); }

// Where the label's own painting lands: a pixmap of its size copied there matches it pixel for pixel
// only at whole device pixels and the screen's scale.
bool eins_zu_eins(const QTransform& t, qreal dpr) {
    return t.type() <= QTransform::TxScale && t.m11() == dpr && t.m22() == dpr && ganzzahlig(t.dx()) &&
           ganzzahlig(t.dy());
}

}  // namespace

TextLabel::TextLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

const QTextLayout& TextLabel::gelegt(const QString& text) {
    const auto it = std::find_if(cache_.begin(), cache_.end(), [&](const Eintrag& e) { return e.text == text; });
    if (it != cache_.end()) return *it->gelegt;
    if (cache_.size() >= kGemerkt) cache_.erase(cache_.begin());
    cache_.push_back({text, legen(text, font(), this)});
    return *cache_.back().gelegt;
}

const QTextLayout& TextLabel::ende_gelegt(const QString& text) {
    std::vector<Ende>& e = enden();
    const int dpi = logicalDpiY();
    const QFont& f = font();
    const auto it =
        std::find_if(e.begin(), e.end(), [&](const Ende& x) { return x.text == text && x.dpi == dpi && x.font == f; });
    if (it != e.end()) return *it->gelegt;
    if (e.size() >= kEndenGemerkt) e.erase(e.begin());
    e.push_back({f, dpi, text, legen(text, f, this)});
    return *e.back().gelegt;
}

bool TextLabel::grund_einfarbig() const {
    if (testAttribute(Qt::WA_StyleSheet) || graphicsEffect()) return false;
    const QBrush& grund = palette().brush(backgroundRole());
    return grund.style() == Qt::SolidPattern && grund.color().alpha() == 255;
}

void TextLabel::fuellung_pruefen() {
    // Taken over while the background is one opaque colour; handed back to Qt when it no longer is (a
    // style sheet, a pattern), which repaints the label once more with Qt's filling.
    if (fuellt_selbst_ && (autoFillBackground() || !grund_einfarbig())) {
        fuellt_selbst_ = false;
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        if (!autoFillBackground()) setAutoFillBackground(true);
    } else if (!fuellt_selbst_ && autoFillBackground() && grund_einfarbig()) {
        fuellt_selbst_ = true;
        setAttribute(Qt::WA_OpaquePaintEvent, true);
        setAutoFillBackground(false);
    }
}

void TextLabel::paintEvent(QPaintEvent* e) {
    // This paint's background was filled by Qt or is to be filled here, as the settings stood before it.
    const bool grund = fuellt_selbst_;
    if (!malt_ins_bild_) fuellung_pruefen();
    if (!malt_ins_bild_ && bild_moeglich()) {
        const QString& t = text();
        const Zustand z = zustand();
        if (const QPixmap* bild = gemerktes_bild(t, z)) {
            QPainter p(this);
            if (eins_zu_eins(p.deviceTransform(), z.dpr)) {
                p.drawPixmap(QPoint(0, 0), *bild);
                return;
            }
        } else if (std::find(gesehen_.begin(), gesehen_.end(), t) != gesehen_.end()) {
            // Shown before: drawn into a picture that is kept, and copied from there.
            // An empty text is its background and frame, kept apart already.
            if (selbst_gemalt() && !t.isEmpty()) {
                QPainter p(this);
                if (eins_zu_eins(p.deviceTransform(), z.dpr)) {
                    p.drawPixmap(QPoint(0, 0), bild_neu(t, z));
                    return;
                }
            }
            // Else its picture is drawn by the widget's own painting once this paint is over, outside any
            // paint event.
            if (!bild_bestellt_) {
                bild_bestellt_ = true;
                QMetaObject::invokeMethod(
                    this, [this] { bild_anlegen(); }, Qt::QueuedConnection);
            }
        } else {
            if (gesehen_.size() >= kGemerkt) gesehen_.erase(gesehen_.begin());
            gesehen_.push_back(t);
        }
    }
    texte_malen(e, grund || (malt_ins_bild_ && fuellt_selbst_));
}

void TextLabel::malen(QPainter& p) {
    const Zustand z = zustand();
    if (!selbst_gemalt() || !grund_einfarbig() || !ganzzahlig(z.dpr) || size().isEmpty()) {
        // Not a one-line plain text on one colour: drawn as QLabel draws it, without a kept picture.
        p.save();
        p.fillRect(rect(), palette().brush(backgroundRole()));
        drawFrame(&p);
        style()->drawItemText(&p, contentsRect().adjusted(margin(), margin(), -margin(), -margin()),
                              QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(), text(),
                              foregroundRole());
        p.restore();
        return;
    }
    const QString& t = text();
    const QPixmap* bild = gemerktes_bild(t, z);
    p.drawPixmap(QPoint(0, 0), bild ? *bild : bild_neu(t, z));
}

const QPixmap* TextLabel::gemerktes_bild(const QString& t, const Zustand& z) {
    // A setting changed without an event (frame, alignment, margins): the pictures are stale.
    if (!bilder_.empty() && !(bilder_.back().zustand == z)) bilder_.clear();
    const auto it =
        std::find_if(bilder_.begin(), bilder_.end(), [&](const Bild& b) { return b.text == t && b.zustand == z; });
    return it == bilder_.end() ? nullptr : &it->bild;
}

const QPixmap& TextLabel::merken(const QString& t, const Zustand& z, QPixmap bild) {
    if (bilder_.size() >= kGemerkt) bilder_.erase(bilder_.begin());
    bilder_.push_back({t, z, std::move(bild)});
    return bilder_.back().bild;
}

const QPixmap& TextLabel::bild_neu(const QString& t, const Zustand& z) {
    // The text on the kept background and frame, kept as a picture of its own.
    QPixmap bild(size() * z.dpr);
    bild.setDevicePixelRatio(z.dpr);
    QPainter q(&bild);
    q.drawPixmap(QPoint(0, 0), grund_bild(z));
    text_zeichnen(q);
    q.end();
    return merken(t, z, std::move(bild));
}

bool TextLabel::bild_moeglich() const {
    // The picture holds the background: only a label that fills it itself with one opaque colour, and
    // whose look follows from its text and the settings kept in Zustand.
    if (!(autoFillBackground() || fuellt_selbst_) || !pixmap().isNull() || movie() || textFormat() != Qt::PlainText ||
        wordWrap() || !ganzzahlig(devicePixelRatio())) {
        return false;
    }
    return grund_einfarbig();
}

TextLabel::Zustand TextLabel::zustand() const {
    return {alignment(),          margin(),         indent(),          frameStyle(),
            lineWidth(),          midLineWidth(),   contentsMargins(), size(),
            palette().cacheKey(), isActiveWindow(), devicePixelRatio()};
}

void TextLabel::bild_anlegen() {
    bild_bestellt_ = false;
    if (!isVisible() || size().isEmpty() || !bild_moeglich()) return;
    const QString t = text();
    const Zustand z = zustand();
    if (gemerktes_bild(t, z)) return;
    // Drawn by the label's own painting, background included, as the screen gets it.
    QPixmap bild(size() * z.dpr);
    bild.setDevicePixelRatio(z.dpr);
    malt_ins_bild_ = true;
    render(&bild, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    malt_ins_bild_ = false;
    merken(t, z, std::move(bild));
}

bool TextLabel::selbst_gemalt() const {
    // Right- and bottom-aligned texts lose an indent on those sides that is not reproduced here: they, and
    // all but one-line plain texts, are painted by QLabel.
    const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), alignment());
    return textFormat() == Qt::PlainText && !wordWrap() && (a & (Qt::AlignLeft | Qt::AlignHCenter)) &&
           !(a & Qt::AlignBottom) && !text().contains(QLatin1Char('\n')) && pixmap().isNull();
}

const QPixmap& TextLabel::grund_bild(const Zustand& z) {
    if (!grund_ || !(grund_->zustand == z)) {
        // The background and the frame, as the label's painting draws them under every text.
        QPixmap bild(size() * z.dpr);
        bild.setDevicePixelRatio(z.dpr);
        QPainter q(&bild);
        q.fillRect(rect(), palette().brush(backgroundRole()));
        drawFrame(&q);
        q.end();
        grund_ = Grund{z, std::move(bild)};
    }
    return grund_->bild;
}

void TextLabel::texte_malen(QPaintEvent* e, bool grund) {
    if (!selbst_gemalt()) {
        if (grund) {
            QPainter p(this);
            p.fillRect(rect(), palette().brush(backgroundRole()));
        }
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    if (bild_moeglich() && eins_zu_eins(p.deviceTransform(), devicePixelRatio())) {
        p.drawPixmap(QPoint(0, 0), grund_bild(zustand()));
    } else {
        if (grund) p.fillRect(rect(), palette().brush(backgroundRole()));
        drawFrame(&p);
    }
    text_zeichnen(p);
}

void TextLabel::text_zeichnen(QPainter& p) {
    const QString& t = text();
    const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), alignment());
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
    // A text whose end changes often (a running mark) is laid out as its words and its tail, so that each
    // new position of the mark lays out only the tail, which all labels share.
    const qsizetype teilung = ende_beginn(t);
    const QTextLine kopf = gelegt(teilung > 0 ? t.left(teilung) : t).lineAt(0);
    QTextLine ende;
    if (teilung > 0) ende = ende_gelegt(t.mid(teilung)).lineAt(0);
    // The line's height is that of its highest and deepest glyphs, whichever part they are in.
    const qreal oben = ende.isValid() ? std::max(kopf.ascent(), ende.ascent()) : kopf.ascent();
    const qreal unten = ende.isValid() ? std::max(kopf.descent(), ende.descent()) : kopf.descent();
    const qreal breite = kopf.horizontalAdvance() + (ende.isValid() ? ende.horizontalAdvance() : 0);
    // Not QTextLine::height(), which is rounded up to whole pixels: a font of a fractional pixel size
    // is centred on its exact height.
    const qreal hoehe = oben + unten;
    // Centred as QPainter::drawText centres, in fractions of a pixel: half the free room on either side.
    const qreal x = (a & Qt::AlignHCenter) ? r.x() + (r.width() - breite) / 2 : r.x();
    const qreal y = (a & Qt::AlignVCenter) ? r.y() + (r.height() - hoehe) / 2 : r.y();
    // Clipped to the text's rectangle, as QLabel's drawing is, when the text does not fit in it.
    if (y < r.y() || breite > r.width() || y + hoehe > r.y() + r.height()) {
        p.setClipRect(r, Qt::IntersectClip);
    }
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    kopf.draw(&p, QPointF(x, y + oben - kopf.ascent()));
    // Glyphs are placed in 64ths of a pixel from the line's place cut towards zero: the tail goes where
    // the whole line's glyphs after the words would go, at the cut place plus the words' advance.
    if (ende.isValid()) {
        ende.draw(&p, QPointF(std::trunc(x * 64) / 64 + kopf.horizontalAdvance(), y + oben - ende.ascent()));
    }
}

void TextLabel::changeEvent(QEvent* e) {
    // Size and colours are part of a picture's Zustand; these changes are not, and drop every picture. A
    // text laid out in another font or style would be drawn at the old glyphs' places.
    switch (e->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
            cache_.clear();
            bilder_.clear();
            grund_.reset();
            break;
        case QEvent::EnabledChange:
        case QEvent::LayoutDirectionChange:
            bilder_.clear();
            grund_.reset();
            break;
        default:
            break;
    }
    QLabel::changeEvent(e);
}

}  // namespace fx::platform
