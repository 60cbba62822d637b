/*
 * Gives every Auswahl box an accessibility interface of its own. The first Auswahl constructed
 * installs a factory, and Qt asks it whenever it needs an interface for a widget of class
 * fx::platform::Auswahl. The interface builds its name from the label and the current entry
 * through Auswahl_Name and reports the entry as its value. It offers the popup list, and for an
 * editable box its text field, as children, and opens or closes the popup on the show-menu and
 * press actions.
 */
#include "platform/auswahl_qt.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QLineEdit>

namespace fx::platform {
namespace {

// Written on public API only: Qt's own QAccessibleComboBox is private. It presents the same children,
// actions and value; only the name differs (see the header).
class AuswahlZugang : public QAccessibleWidget {
public:
    explicit AuswahlZugang(QWidget* w) : QAccessibleWidget(w, QAccessible::ComboBox) {}

    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }

    // An editable box reads its text field, so text typed but not yet taken as an entry is heard
    // too; otherwise the selected entry's text.
    QString eintrag() const {
        QComboBox* b = box();
        return b->isEditable() && b->lineEdit() ? b->lineEdit()->text() : b->currentText();
    }

    // The accelerator names Down as the key that opens the list, spelt as the platform shows keys.
    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return Auswahl_Name(QAccessibleWidget::text(QAccessible::Name), eintrag());
            case QAccessible::Value:
                return eintrag();
            case QAccessible::Accelerator:
                return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
            default:
                return QAccessibleWidget::text(t);
        }
    }

    // Child 0 is the popup's list (it exists from the first ask on, shown or not); child 1 the text field
    // of an editable box.
    int childCount() const override { return editierbar() ? 2 : 1; }

    // The indices must match childCount and indexOfChild: index 1 exists only for an editable box,
    // and anything else is null.
    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && editierbar()) return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }

    // Mirrors child(): the view is 0 and the text field 1; a null interface or any other object
    // gives -1.
    int indexOfChild(const QAccessibleInterface* kind) const override {
        if (!kind || !kind->object()) return -1;
        if (kind->object() == box()->view()) return 0;
        if (editierbar() && kind->object() == box()->lineEdit()) return 1;
        return -1;
    }

    // Only the text field is hit-tested, against its rectangle in global screen coordinates, so a
    // point over the popup list gives no child.
    QAccessibleInterface* childAt(int x, int y) const override {
        if (!editierbar()) return nullptr;
        const QLineEdit* feld = box()->lineEdit();
        return QRect(feld->mapToGlobal(QPoint(0, 0)), feld->size()).contains(x, y) ? child(1) : nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        // An editable box is its text field's focus proxy: the field has the keyboard whenever the box has.
        if (editierbar() && box()->hasFocus()) return child(1);
        return QAccessibleWidget::focusChild();
    }

    // Show-menu and press come first, then each base-class action not already among them, so no
    // name appears twice.
    QStringList actionNames() const override {
        QStringList namen{showMenuAction(), pressAction()};
        for (const QString& n : QAccessibleWidget::actionNames()) {
            if (!namen.contains(n)) namen << n;
        }
        return namen;
    }

    QString localizedActionDescription(const QString& name) const override {
        if (name == showMenuAction() || name == pressAction()) return QComboBox::tr("Open the combo box selection popup");
        return QAccessibleWidget::localizedActionDescription(name);
    }

    // Both actions toggle: with the list visible, either one closes it.
    void doAction(const QString& name) override {
        if (name == showMenuAction() || name == pressAction()) {
            if (box()->view()->isVisible()) {
                box()->hidePopup();
            } else {
                box()->showPopup();
            }
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

private:
    bool editierbar() const { return box()->isEditable() && box()->lineEdit(); }
};

// Returning null for any other class lets Qt fall back to its other factories or its own
// interface.
QAccessibleInterface* zugang_fabrik(const QString& klasse, QObject* o) {
    if (klasse == QLatin1String("fx::platform::Auswahl") && o && o->isWidgetType())
        return new AuswahlZugang(static_cast<QWidget*>(o));
    return nullptr;
}

}  // namespace

// simplified() trims and collapses blanks: label "Befehl  Schritt 3 " and entry "Rampe" give
// "Befehl Schritt 3: Rampe", and label "Rampe" with entry "Rampe" gives just "Rampe".
QString Auswahl_Name(const QString& label, const QString& eintrag) {
    const QString l = label.simplified();
    const QString e = eintrag.simplified();
    if (l.isEmpty()) return e;
    if (e.isEmpty() || e == l) return l;
    return l + QStringLiteral(": ") + e;
}

// The static is initialised once, on the first construction, so the factory is installed once
// however many boxes exist; the cast to void only marks the variable as used.
Auswahl::Auswahl(QWidget* eltern) : QComboBox(eltern) {
    static const bool angemeldet = [] {
        QAccessible::installFactory(zugang_fabrik);
        return true;
    }();
    (void)angemeldet;
}

}  // namespace fx::platform
