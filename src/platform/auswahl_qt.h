// A drop-down list that a screen reader reads by what it chooses, not only by the entry it shows: its
// accessible name ("Befehl Schritt 3") is its name and the current entry its value. Qt's own combo box
// presents the current entry as the name on Linux, so that a row of boxes showing the same entry (eight
// step commands reading "Rampe") could not be told apart. Without an accessible name it reads as Qt's.
#pragma once

#include <QComboBox>

namespace fx::platform {

class Auswahl : public QComboBox {
    Q_OBJECT
public:
    explicit Auswahl(QWidget* eltern = nullptr);
};

}  // namespace fx::platform
