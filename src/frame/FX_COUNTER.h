// The transfer progress window: shown while a program block waits in a furnace's outbox. It keeps the
// step editor's keys F1..F7 disabled, stays in front with the focus, and closes itself on the first
// 500 ms tick that finds the outbox empty. The operator may close it (a block that is never sent); the
// keys are enabled again whichever way it closes. Its caption names the furnace and follows the language;
// the bar is named by the caption.
#pragma once

#include "frame/oberfenster_qt.h"

class QProgressBar;
class QTimer;

namespace fx {

class Rahmen;

class FX_COUNTER : public Oberfenster {
    Q_OBJECT
public:
    FX_COUNTER(Rahmen& rahmen, QWidget* parent = nullptr);
    ~FX_COUNTER() override;

    QProgressBar* progressBar1() const { return balken_; }
    QTimer* timer1() const { return timer_; }
    void Timer1_Timer();

protected:
    void changeEvent(QEvent* e) override;

private:
    void tasten(bool frei);
    // Caption and the bar's name in the current language.
    void texte_setzen();

    Rahmen& rahmen_;
    QProgressBar* balken_ = nullptr;
    QTimer* timer_ = nullptr;
    bool tasten_gesperrt_ = false;
};

}  // namespace fx
