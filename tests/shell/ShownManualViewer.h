#pragma once
// The manual's viewer on screen, found among the application's windows (not through the
// program's own record of it): null when none is shown.
#include "ui/manual/ManualViewer.h"

#include <QApplication>

inline ManualViewer* ShownManualViewer() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* viewer = qobject_cast<ManualViewer*>(w); viewer && viewer->isVisible())
            return viewer;
    return nullptr;
}
