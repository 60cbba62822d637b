// The about window: the product name, the connection kind and the program version. It closes on "OK" and
// as soon as it loses the focus. Its caption and the names of its fields follow the language.
#pragma once

#include "frame/oberfenster_qt.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace fx {

struct Globale_Daten;

class FX_INFO : public Oberfenster {
    Q_OBJECT
public:
    explicit FX_INFO(const Globale_Daten& g, QWidget* parent = nullptr);

    QLabel* label(int index) const { return index == 0 ? label0_ : label2_; }
    QLineEdit* text(int index) const { return index == 0 ? text0_ : text2_; }
    QPushButton* command1() const { return ok_; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void texte_setzen();

    const Globale_Daten& g_;
    QLabel* label0_ = nullptr;
    QLabel* label2_ = nullptr;
    QLineEdit* text0_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace fx
