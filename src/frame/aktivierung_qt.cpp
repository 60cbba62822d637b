/*
 * Ties a child window's code to its MDI frame's activation. The callback fires only on a
 * transition into the active state. A property on the window records that the connection exists,
 * so repeated shows do not connect again.
 */
#include "frame/aktivierung_qt.h"

#include <QMdiSubWindow>
#include <QVariant>

namespace fx {

void Bei_Aktivierung(QWidget* fenster, const std::function<void()>& aktiviert) {
    auto* sub = qobject_cast<QMdiSubWindow*>(fenster->parentWidget());
    if (sub && !fenster->property("fx_verbunden").isValid()) {
        fenster->setProperty("fx_verbunden", true);
        QObject::connect(sub, &QMdiSubWindow::windowStateChanged, fenster,
                         [aktiviert](Qt::WindowStates alt, Qt::WindowStates neu) {
                             if ((neu & Qt::WindowActive) && !(alt & Qt::WindowActive)) aktiviert();
                         });
        // Covers a frame that is already active at the first show, where no transition into active
        // will follow.
        if (sub->isActiveWindow() || sub->windowState() & Qt::WindowActive) aktiviert();
    } else if (!fenster->parentWidget()) {
        aktiviert();
    }
}

}  // namespace fx
