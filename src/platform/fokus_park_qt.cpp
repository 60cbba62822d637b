#include "platform/fokus_park_qt.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace fx::platform {
namespace {

// What a screen reader learns of the box: an invisible, nameless object that it passes over.
class VerborgenerZugang : public QAccessibleWidget {
public:
    explicit VerborgenerZugang(QWidget* w) : QAccessibleWidget(w, QAccessible::NoRole) {}
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = true;
        return s;
    }
};

QAccessibleInterface* zugang_fabrik(const QString& klasse, QObject* o) {
    if (klasse == QLatin1String("fx::platform::FokusPark") && o && o->isWidgetType())
        return new VerborgenerZugang(static_cast<QWidget*>(o));
    return nullptr;
}

}  // namespace

FokusPark::FokusPark(QWidget* eltern) : QLineEdit(eltern) {
    static const bool angemeldet = [] {
        QAccessible::installFactory(zugang_fabrik);
        return true;
    }();
    (void)angemeldet;
    setObjectName(QStringLiteral("Fokus_Park"));
    setGeometry(0, 0, 1, 1);
    setFrame(false);
    setUpdatesEnabled(false);
    lower();
    connect(this, &QLineEdit::returnPressed, this, [this] {
        if (eingabe_) eingabe_(text());
        clear();
    });
}

void FokusPark::focusInEvent(QFocusEvent* e) {
    // Not QLineEdit's: it starts the caret's blink timer and selects the text for a Tab; the box shows
    // neither. Keys reach the box as they reach any line edit with the focus.
    QWidget::focusInEvent(e);  // NOLINT(bugprone-parent-virtual-call)
}

void FokusPark::parken() {
    lower();
    setFocus(Qt::OtherFocusReason);
}

}  // namespace fx::platform
