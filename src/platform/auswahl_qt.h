// The program's drop-down list. Every combo box of the windows is one, so that a screen reader reads each
// the same way: by what it chooses and by the entry it shows. Its accessible name is the label first, then
// the current entry ("Befehl Schritt 3: Rampe"), so that a row of boxes showing the same entry (eight step
// commands reading "Rampe") is still told apart and the entry is heard where AT-SPI looks for it (a combo
// box's name; it reads no value text of a combo box). The entry alone is also its value text, and its
// child is the popup's list, whose items are the entries, as Qt presents its own combo box. A change of
// the entry reaches assistive technology through the value-change event QComboBox sends itself, which the
// Linux bridge passes on as a change of the name. The label is the accessible name the window gives the
// box, or the text of a label whose buddy it is; without either the box reads as its entry, as Qt's does.
#pragma once

#include <QComboBox>
#include <QString>

namespace fx::platform {

class Auswahl : public QComboBox {
    Q_OBJECT
public:
    explicit Auswahl(QWidget* eltern = nullptr);
};

// The name a screen reader reads for a box with this label and this current entry: "label: entry", the
// label alone while no entry is shown or the entry says the same, the entry alone without a label. Runs
// of blanks (the padding of fixed-length texts) are read as one.
QString Auswahl_Name(const QString& label, const QString& eintrag);

}  // namespace fx::platform
