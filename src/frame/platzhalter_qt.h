// A child window that stands in for a window of the system that this build does not have yet: it
// carries the window's name as caption and the function-key bar, and takes part in the menus' open-window
// rule, the activation and the printing like the real window will.
#pragma once

#include <QWidget>

#include "frame/fenster.h"

namespace fx {

class Tastenleiste_Qt;

class Platzhalter : public QWidget {
    Q_OBJECT
public:
    Platzhalter(Fenster f, QWidget* parent = nullptr);
    Fenster fenster() const { return fenster_; }
    Tastenleiste_Qt* tastenleiste() const { return leiste_; }

private:
    Fenster fenster_;
    Tastenleiste_Qt* leiste_;
};

}  // namespace fx
