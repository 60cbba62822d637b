// What assistive technology finds in a window, read through Qt's accessibility interfaces as a screen
// reader reads them: every control a user operates (buttons, check and option boxes, fields, combo boxes,
// lists, tables, tabs, spin boxes, stand-alone scroll bars) must have a name, and nothing the user cannot
// see or reach may be presented as a visible control (a hidden focus box parked outside the window).
// Controls that look alike (one field per step, per furnace, per channel) must be told apart by their
// names, a button that shows a caption is read with that caption, and a combo box is read with the entry
// it shows after what it is for (on Linux AT-SPI reads a combo box's name, not its value text).
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QComboBox>
#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace fx::test {

inline bool bedienelement(QAccessible::Role r) {
    switch (r) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::EditableText:
        case QAccessible::ComboBox:
        case QAccessible::List:
        case QAccessible::Table:
        case QAccessible::Tree:
        case QAccessible::PageTab:
        case QAccessible::SpinBox:
        case QAccessible::Slider:
        case QAccessible::ScrollBar:
        case QAccessible::ButtonDropDown:
        case QAccessible::ButtonMenu:
            return true;
        default:
            return false;
    }
}

// A scroll bar that belongs to a list, table or text field is part of that control, as Qt presents it.
inline bool teil_einer_rollflaeche(QObject* o) {
    for (QObject* p = o ? o->parent() : nullptr; p; p = p->parent()) {
        if (qobject_cast<QAbstractScrollArea*>(p)) return true;
    }
    return false;
}

inline QString beschreibe(QAccessibleInterface* i) {
    QObject* o = i->object();
    QString s = o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("<item>");
    if (o && !o->objectName().isEmpty()) s += u' ' + o->objectName();
    QAccessibleInterface* p = i->parent();
    while (p && !p->object()) p = p->parent();
    if (!o && p && p->object())
        s += QStringLiteral(" in ") + QString::fromLatin1(p->object()->metaObject()->className());
    s += QStringLiteral(" role 0x%1").arg(static_cast<int>(i->role()), 0, 16);
    return s;
}

struct Zugangs_Befund {
    QStringList namenlos;         // controls without a name
    QStringList draussen;         // presented as visible, but outside the window
    QStringList gleichnamig;      // names that several controls share
    QStringList ohne_aufschrift;  // buttons whose name leaves out the caption they show
    QStringList ohne_eintrag;     // combo boxes whose name leaves out the entry they show, or is that alone
    QMap<QString, int> namen;     // how often each name occurs

    bool sauber() const {
        return namenlos.isEmpty() && draussen.isEmpty() && gleichnamig.isEmpty() && ohne_aufschrift.isEmpty() &&
               ohne_eintrag.isEmpty();
    }
    QString bericht() const {
        QString s;
        if (!namenlos.isEmpty()) s += QStringLiteral("nameless: ") + namenlos.join(QStringLiteral("; ")) + u'\n';
        if (!draussen.isEmpty()) s += QStringLiteral("outside: ") + draussen.join(QStringLiteral("; ")) + u'\n';
        if (!gleichnamig.isEmpty()) s += QStringLiteral("same name: ") + gleichnamig.join(QStringLiteral("; ")) + u'\n';
        if (!ohne_aufschrift.isEmpty())
            s += QStringLiteral("caption not in name: ") + ohne_aufschrift.join(QStringLiteral("; ")) + u'\n';
        if (!ohne_eintrag.isEmpty())
            s += QStringLiteral("entry not read after a label: ") + ohne_eintrag.join(QStringLiteral("; ")) + u'\n';
        return s;
    }
};

inline QString ohne_kuerzel(QString t) {
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(u'&');
    t.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return t.simplified();
}

// What a screen reader reads of one combo box: its name, which is what the box is for (the label) and then
// the entry it shows ("Befehl Schritt 3: Rampe"), its value text, and the entries of its list child (the
// popup's list, shown or not). `fehler` lists what differs from what the box shows and holds.
struct Auswahl_Lesung {
    QString name;
    QString label;  // the name without the entry after it
    QString wert;
    QStringList eintraege;
    QStringList fehler;
};

inline Auswahl_Lesung auswahl_lesen(QComboBox* box) {
    Auswahl_Lesung l;
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(box);
    if (!i) {
        l.fehler << QStringLiteral("no accessible interface");
        return l;
    }
    if (i->role() != QAccessible::ComboBox) l.fehler << QStringLiteral("role 0x%1").arg(int(i->role()), 0, 16);
    l.name = i->text(QAccessible::Name);
    l.wert = i->text(QAccessible::Value);
    const QString eintrag = box->currentText().simplified();
    l.label = l.name;
    if (!eintrag.isEmpty()) {
        const QString ende = QStringLiteral(": ") + eintrag;
        if (l.name.endsWith(ende)) {
            l.label = l.name.left(l.name.size() - ende.size());
        } else {
            l.fehler << QStringLiteral("name \"%1\" does not end with the entry \"%2\"").arg(l.name, eintrag);
        }
    }
    if (l.label.trimmed().isEmpty() || l.label == eintrag)
        l.fehler << QStringLiteral("name \"%1\" does not say what the box is for").arg(l.name);
    if (l.wert != box->currentText())
        l.fehler << QStringLiteral("value \"%1\", the box shows \"%2\"").arg(l.wert, box->currentText());

    QAccessibleInterface* liste = i->childCount() > 0 ? i->child(0) : nullptr;
    if (!liste || liste->object() != box->view()) {
        l.fehler << QStringLiteral("the first child is not the list of entries");
        return l;
    }
    // Qt keeps the items of a list it once presented until it is told that the list changed, and tells it
    // only while assistive technology listens. A refilled box (the step commands after a scroll or a
    // language change) is read here as a screen reader reads it after that notice.
    if (QAccessibleTableInterface* tabelle = liste->tableInterface()) {
        QAccessibleTableModelChangeEvent neu(box->view(), QAccessibleTableModelChangeEvent::ModelReset);
        tabelle->modelChange(&neu);
    }
    if (i->indexOfChild(liste) != 0) l.fehler << QStringLiteral("the list is not found as child 0");
    if (liste->role() != QAccessible::List) l.fehler << QStringLiteral("the list's role is not List");
    if (liste->childCount() != box->count())
        l.fehler << QStringLiteral("the list has %1 items, the box %2").arg(liste->childCount()).arg(box->count());
    for (int k = 0; k < liste->childCount(); ++k) {
        QAccessibleInterface* item = liste->child(k);
        l.eintraege << (item ? item->text(QAccessible::Name) : QString());
        if (k < box->count() && l.eintraege.back() != box->itemText(k) && l.fehler.size() < 8)
            l.fehler << QStringLiteral("item %1 reads \"%2\", the entry is \"%3\"").arg(k).arg(l.eintraege.back(),
                                                                                         box->itemText(k));
    }
    return l;
}

inline void zugang_gehen(QAccessibleInterface* i, const QRect& fensterflaeche, Zugangs_Befund& b, int tiefe) {
    if (!i || tiefe > 40) return;
    const QAccessible::State st = i->state();
    if (st.invisible) return;
    const QAccessible::Role r = i->role();
    if (bedienelement(r) && !(r == QAccessible::ScrollBar && teil_einer_rollflaeche(i->object()))) {
        const QString name = i->text(QAccessible::Name).simplified();
        if (name.isEmpty()) {
            b.namenlos << beschreibe(i);
        } else if (r != QAccessible::PageTab) {
            b.namen[name] += 1;
        }
        const QRect rect = i->rect();
        if (!rect.isEmpty() && !rect.intersects(fensterflaeche))
            b.draussen << beschreibe(i) + QStringLiteral(" at %1,%2").arg(rect.x()).arg(rect.y());
        if (auto* box = qobject_cast<QComboBox*>(i->object()); box && r == QAccessible::ComboBox) {
            const QString eintrag = box->currentText().simplified();
            if (!eintrag.isEmpty() && (name == eintrag || !name.endsWith(eintrag)))
                b.ohne_eintrag << beschreibe(i) + QStringLiteral(" shows \"") + eintrag + QStringLiteral("\" named \"") +
                                      name + u'"';
        }
        if (auto* knopf = qobject_cast<QAbstractButton*>(i->object())) {
            const QString aufschrift = ohne_kuerzel(knopf->text());
            if (!aufschrift.isEmpty() && !name.contains(aufschrift))
                b.ohne_aufschrift << beschreibe(i) + QStringLiteral(" shows \"") + aufschrift +
                                         QStringLiteral("\" named \"") + name + u'"';
        }
    }
    // The items of a list or table are named by their texts; the control's own name is what counts.
    if (r == QAccessible::List || r == QAccessible::Table || r == QAccessible::Tree) return;
    for (int k = 0; k < i->childCount(); ++k) zugang_gehen(i->child(k), fensterflaeche, b, tiefe + 1);
}

// Walks the window and everything in it that is shown.
inline Zugangs_Befund zugang_pruefen(QWidget* fenster) {
    Zugangs_Befund b;
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(fenster);
    if (!i) return b;
    zugang_gehen(i, i->rect(), b, 0);
    for (auto it = b.namen.cbegin(); it != b.namen.cend(); ++it) {
        if (it.value() > 1) b.gleichnamig << QStringLiteral("\"%1\" x%2").arg(it.key()).arg(it.value());
    }
    return b;
}

}  // namespace fx::test
