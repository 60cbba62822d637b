#include "platform/sprache_qt.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace fx::platform {

void Sprache_Anwenden(int /*sprache*/) {
    // Sent, not posted: a caller that switches the language and then reads a window sees the new texts.
    // QWidget passes the event on to its children.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        QEvent e(QEvent::LanguageChange);
        QCoreApplication::sendEvent(w, &e);
    }
}

}  // namespace fx::platform
