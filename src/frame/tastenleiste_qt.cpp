#include "frame/tastenleiste_qt.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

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
        connect(b, &QPushButton::clicked, this, [this, k] { emit taste_gedrueckt(k); });
        auto* l = new QLabel(fenster);
        l->setObjectName(QStringLiteral("F_text_%1").arg(k));
        l->setAlignment(Qt::AlignCenter);
        tasten_[static_cast<std::size_t>(k)] = b;
        texte_[static_cast<std::size_t>(k)] = l;
    }
    kreuz_ = new Kreuz(fenster);
    fenster->installEventFilter(this);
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
    if (obj == fenster_) {
        if (e->type() == QEvent::Resize) {
            anordnen(kreuz_wert_);
        } else if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key >= Qt::Key_F1 && key <= Qt::Key_F8) {
                QPushButton* b = tasten_[static_cast<std::size_t>(key - Qt::Key_F1)];
                // A disabled button ignores its key as it ignores a click.
                if (b->isEnabled()) b->click();
                return true;
            }
        }
    }
    return QObject::eventFilter(obj, e);
}

}  // namespace fx
