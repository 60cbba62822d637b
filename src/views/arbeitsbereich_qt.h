// Keeps a child window of the main window inside the work area: a window that the area placed partly
// outside (beside another window, or larger than the area) is moved to the top left and, where it is still
// too large, made as large as the area. Runs once the frame has finished placing the window.
#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace fx {

inline void im_arbeitsbereich_halten(QWidget* fenster) {
    QTimer::singleShot(0, fenster, [p = QPointer<QWidget>(fenster)] {
        if (!p) return;
        auto* sub = qobject_cast<QMdiSubWindow*>(p->parentWidget());
        if (!sub || !sub->mdiArea() || sub->isMaximized()) return;
        const QRect bereich = sub->mdiArea()->viewport()->rect();
        if (bereich.contains(sub->geometry())) return;
        sub->move(0, 0);
        sub->resize(std::min(sub->width(), bereich.width()), std::min(sub->height(), bereich.height()));
    });
}

}  // namespace fx
