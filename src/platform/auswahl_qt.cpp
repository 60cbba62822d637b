#include "platform/auswahl_qt.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace fx::platform {
namespace {

class AuswahlZugang : public QAccessibleWidget {
public:
    explicit AuswahlZugang(QWidget* w) : QAccessibleWidget(w, QAccessible::ComboBox) {}

    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return box()->accessibleName().isEmpty() ? box()->currentText() : box()->accessibleName();
            case QAccessible::Value:
                return box()->currentText();
            default:
                return QAccessibleWidget::text(t);
        }
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name == showMenuAction() || name == pressAction()) {
            box()->showPopup();
        } else {
            QAccessibleWidget::doAction(name);
        }
    }
};

QAccessibleInterface* zugang_fabrik(const QString& klasse, QObject* o) {
    if (klasse == QLatin1String("fx::platform::Auswahl") && o && o->isWidgetType())
        return new AuswahlZugang(static_cast<QWidget*>(o));
    return nullptr;
}

}  // namespace

Auswahl::Auswahl(QWidget* eltern) : QComboBox(eltern) {
    static const bool angemeldet = [] {
        QAccessible::installFactory(zugang_fabrik);
        return true;
    }();
    (void)angemeldet;
}

}  // namespace fx::platform
