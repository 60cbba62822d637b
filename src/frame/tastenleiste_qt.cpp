#include "frame/tastenleiste_qt.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

#include "frame/accessible_names.h"
#include "platform/cp1252.h"
#include "platform/twips.h"

namespace fx {

namespace {

// Draws the two lines of the cross; lets every mouse event through to the window below.
class Kreuz : public QWidget {
public:
    explicit Kreuz(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("ERRline"));
        hide();
    }
    void setze(const std::array<Linie, 2>& linien) {
        linien_ = linien;
        update();
    }
    const std::array<Linie, 2>& linien() const { return linien_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(Qt::red, 2));
        for (const Linie& l : linien_) {
            p.drawLine(QPointF(platform::twips_zu_pixel_x(l.x1), platform::twips_zu_pixel_y(l.y1)),
                       QPointF(platform::twips_zu_pixel_x(l.x2), platform::twips_zu_pixel_y(l.y2)));
        }
    }

private:
    std::array<Linie, 2> linien_{};
};

QRect in_pixel(const Rechteck& r) {
    using namespace platform;
    const int x = twips_zu_pixel_x(r.left), y = twips_zu_pixel_y(r.top);
    return {x, y, twips_zu_pixel_x(r.left + r.width) - x, twips_zu_pixel_y(r.top + r.height) - y};
}

}  // namespace

Tastenleiste_Qt::Tastenleiste_Qt(QWidget* fenster) : QObject(fenster), fenster_(fenster) {
    for (int k = 0; k < 8; ++k) {
        auto* b = new QPushButton(fenster);
        b->setObjectName(QStringLiteral("Taste_%1").arg(k));
        b->setFocusPolicy(Qt::NoFocus);
        b->setAccessibleName(platform::fromCp1252(key_accessible_name(k, {})));
        connect(b, &QPushButton::clicked, this, [this, k] { emit taste_gedrueckt(k); });
        auto* l = new QLabel(fenster);
        l->setObjectName(QStringLiteral("F_text_%1").arg(k));
        l->setAlignment(Qt::AlignCenter);
        tasten_[static_cast<std::size_t>(k)] = b;
        texte_[static_cast<std::size_t>(k)] = l;
    }
    kreuz_ = new Kreuz(fenster);
    // An application filter: the keys are taken before any widget of the window sees them (see the
    // header); the window's own size changes and keys pass it as well.
    qApp->installEventFilter(this);
}

void Tastenleiste_Qt::beschriften(int k, const QString& caption) {
    QPushButton* b = taste(k);
    b->setText(caption);
    b->setAccessibleName(platform::fromCp1252(key_accessible_name(k, platform::toCp1252(caption))));
}

bool Tastenleiste_Qt::aktiv() const {
    if (!fenster_->isVisible() || !fenster_->isActiveWindow()) return false;
    for (QWidget* w = fenster_->parentWidget(); w; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
            QMdiArea* area = sub->mdiArea();
            return area && area->currentSubWindow() == sub;
        }
    }
    return true;
}

bool Tastenleiste_Qt::taste_fuer(int key) {
    if (key < Qt::Key_F1 || key > Qt::Key_F8) return false;
    QPushButton* b = tasten_[static_cast<std::size_t>(key - Qt::Key_F1)];
    // A disabled button ignores its key as it ignores a click.
    if (b->isEnabled()) b->click();
    return true;
}

void Tastenleiste_Qt::anordnen(int kreuz) {
    const Tastenleiste t = Tastenleiste_Anordnen(kreuz, platform::pixel_zu_twips_x(fenster_->width()),
                                                 platform::pixel_zu_twips_y(fenster_->height()));
    for (std::size_t k = 0; k < 8; ++k) {
        const QString f = QString::fromStdString(t.beschriftung[k]);
        texte_[k]->setGeometry(in_pixel(t.f_text[k]));
        texte_[k]->setText(f);
        tasten_[k]->setGeometry(in_pixel(t.taste[k]));
        tasten_[k]->setToolTip(f);
        texte_[k]->setVisible(true);
        tasten_[k]->setVisible(true);
    }
    auto* x = static_cast<Kreuz*>(kreuz_);
    if (t.kreuz) {
        x->setGeometry(0, 0, fenster_->width(), fenster_->height());
        x->setze(t.errline);
        x->show();
        x->raise();
    } else {
        x->hide();
    }
}

bool Tastenleiste_Qt::eventFilter(QObject* obj, QEvent* e) {
    if (obj != fenster_) {
        if (e->type() != QEvent::KeyPress || !obj->isWidgetType()) return false;
        // A key for a widget of the same top-level window (not a box or another window in front of it).
        auto* ziel = static_cast<QWidget*>(obj);
        if (ziel->window() != fenster_->window() || !aktiv()) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return false;
        return taste_fuer(k->key());
    }
    {
        if (e->type() == QEvent::Resize) {
            anordnen(kreuz_wert_);
        } else if (e->type() == QEvent::KeyPress) {
            // A key sent to the window itself, also while it is not the active one.
            if (taste_fuer(static_cast<QKeyEvent*>(e)->key())) return true;
        }
    }
    return QObject::eventFilter(obj, e);
}

}  // namespace fx
