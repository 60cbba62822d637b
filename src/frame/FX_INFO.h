// The about window: the controller family, the connection kind and the program version. It closes on
// "OK" and as soon as it loses the focus.
#pragma once

#include "frame/oberfenster_qt.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace fx {

class FX_INFO : public Oberfenster {
    Q_OBJECT
public:
    explicit FX_INFO(QWidget* parent = nullptr);

    QLabel* label(int index) const { return index == 0 ? label0_ : label2_; }
    QLineEdit* text(int index) const { return index == 0 ? text0_ : text2_; }
    QPushButton* command1() const { return ok_; }

protected:
    void changeEvent(QEvent* e) override;

private:
    QLabel* label0_;
    QLabel* label2_;
    QLineEdit* text0_;
    QLineEdit* text2_;
    QPushButton* ok_;
};

}  // namespace fx
