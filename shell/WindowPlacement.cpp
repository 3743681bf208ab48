#include "shell/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void WindowPlacement::RestoreOnce() {
    if (restored_) return;
    restored_ = true;
    if (!store_.Restore(window_)) {
        // First run (or a position that no longer fits): centred on the screen.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = window_->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            window_->move(frame.topLeft());
        }
    }
}

void WindowPlacement::Save() const {
    store_.Save(window_, false, !shown_);
}
