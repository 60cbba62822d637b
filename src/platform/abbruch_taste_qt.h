// Escape as the cancel button of a window with OK and Cancel, from the window's keyPressEvent: only keys
// no control kept for itself arrive there (an open drop-down list closes with its own Escape). The focus
// moves to the button first, as a click moves it, so that a field left this way is handled as on a click.
#pragma once

#include <QAbstractButton>
#include <QKeyEvent>

namespace fx::platform {

// True when the key was Escape and the button was clicked.
inline bool Escape_Klickt(const QKeyEvent& e, QAbstractButton& abbruch) {
    if (e.key() != Qt::Key_Escape || e.modifiers() != Qt::NoModifier) return false;
    abbruch.setFocus(Qt::OtherFocusReason);
    abbruch.click();
    return true;
}

}  // namespace fx::platform
