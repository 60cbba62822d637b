#include "frame/platzhalter_qt.h"

#include <QLabel>

#include "frame/tastenleiste_qt.h"

namespace fx {

Platzhalter::Platzhalter(Fenster f, QWidget* parent) : QWidget(parent), fenster_(f) {
    const QString name = QString::fromLatin1(fenster_name(f));
    setObjectName(name);
    setWindowTitle(name);
    auto* l = new QLabel(name, this);
    l->setObjectName(QStringLiteral("Titel"));
    l->move(12, 12);
    // Takes the focus when its frame is activated, so that the keys F1..F8 reach the bar.
    setFocusPolicy(Qt::StrongFocus);
    leiste_ = new Tastenleiste_Qt(this);
    resize(640, 420);
}

}  // namespace fx
