// The program's own question window: a caption, four text lines and two or three buttons ("Ja", "Nein",
// and "Abbruch" in the three-button mode) whose captions follow the UI language. Shown modal; the answer
// is 6 (yes), 7 (no) or 2 (cancel), and closing the window any other way answers 2. A line longer than the
// window's design width widens it (up to the screen), so a long file path is shown whole.
#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "frame/globale_daten.h"
#include "base/ports.h"

class QLabel;
class QPushButton;

namespace fx {

class FX_Msgbox : public QDialog {
    Q_OBJECT
public:
    // Takes caption, lines and mode from MsgBox_Titel, MsgBox_Zeilen and MsgBox_Modus (3 = three
    // buttons) and the button captions from the text table in the current language.
    explicit FX_Msgbox(Globale_Daten& g, QWidget* parent = nullptr);

    // Shows the window modal and returns the answer, which is also left in MsgBox_Ergebnis.
    Antwort fragen();

    QPushButton* msgButton(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
    QLabel* label(int index) const { return labels_.at(static_cast<std::size_t>(index)); }

    void msgButton_Click(int index);

private:
    Globale_Daten& g_;
    std::array<QLabel*, 4> labels_{};
    std::array<QPushButton*, 3> buttons_{};
};

}  // namespace fx
