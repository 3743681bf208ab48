/*
 * Reads the program's top-level windows and raises a control through its "raise" slot.
 */
#include "toolbox/ApplicationWindows.h"

#include <QGuiApplication>
#include <QWindow>

bool IsApplicationMinimized() {
    bool minimized = false;
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible()) continue;
        // A single shown window that is not minimised decides at once; hidden windows are skipped.
        if (!(window->windowStates() & Qt::WindowMinimized)) return false;
        minimized = true;
    }
    return minimized;
}

void BringWindowControlToFront(QObject* control) {
    if (control) QMetaObject::invokeMethod(control, "raise", Qt::DirectConnection);
}
