// The function-key bar on Qt: eight buttons Taste(0..7) with their labels F_text(0..7) "F1".."F8" at the
// bottom of a window, laid out by Tastenleiste_Anordnen on every size change, and the keys F1..F8 of the
// window mapped to the buttons. The keys act whenever the window is the active one, whatever widget of its
// top-level window has the keyboard: a value list that would take F4 for itself, or the menu bar after a
// menu was closed with Escape. Inside an MDI area the window is the active one while it is the area's
// current child and the main window is active. The optional cross (two lines over the area above the bar) is drawn by a
// transparent overlay.
#pragma once

#include <QObject>
#include <array>

#include "frame/rahmen_geometrie.h"

class QLabel;
class QPushButton;
class QWidget;

namespace fx {

class Tastenleiste_Qt : public QObject {
    Q_OBJECT
public:
    // Creates the controls as children of fenster and watches its size and keys.
    explicit Tastenleiste_Qt(QWidget* fenster);

    QPushButton* taste(int k) const { return tasten_.at(static_cast<std::size_t>(k)); }
    QLabel* f_text(int k) const { return texte_.at(static_cast<std::size_t>(k)); }
    QWidget* kreuz() const { return kreuz_; }

    // Sets the caption of button k and its accessible name, the key with the caption ("F7 Meldungen"):
    // windows set their captions through here so that the name follows every caption and language change.
    void beschriften(int k, const QString& caption);

    // Lays the bar out for the window's present size; kreuz >= 1 shows the cross.
    void anordnen(int kreuz);
    // The value anordnen() uses on size changes (the element current bars pass their menu index).
    void set_kreuz(int kreuz) { kreuz_wert_ = kreuz; }
    // The window is the one the keyboard works on (see above).
    bool aktiv() const;

signals:
    // Button k (0..7) was clicked or its key F(k + 1) pressed.
    void taste_gedrueckt(int k);

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    bool taste_fuer(int key);

    QWidget* fenster_;
    std::array<QPushButton*, 8> tasten_{};
    std::array<QLabel*, 8> texte_{};
    QWidget* kreuz_ = nullptr;
    int kreuz_wert_ = 0;
};

}  // namespace fx
