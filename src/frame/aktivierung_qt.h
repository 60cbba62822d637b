// The activation of an MDI child window as its own code sees it: a window whose logic runs each time it
// becomes the active child (it takes the focus, refreshes what it shows) calls Bei_Aktivierung from its
// showEvent.
#pragma once

#include <functional>

class QWidget;

namespace fx {

// Runs aktiviert whenever the MDI frame around fenster becomes active, and at once when the frame (or the
// main window) is already active at the first show. A window shown without a parent (on its own, as in
// tests) counts as activated by every show. The connection to the frame is made once per window.
void Bei_Aktivierung(QWidget* fenster, const std::function<void()>& aktiviert);

}  // namespace fx
