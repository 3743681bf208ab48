#include "shell/WindowPlacement.h"

#include "toolbox/ScreenFit.h"

#include <QWidget>

void WindowPlacement::RestoreOnce() {
    if (restored_) return;
    restored_ = true;
    if (!store_.Restore(window_)) {
        // First run (or a position that no longer fits): centred on the screen. When no
        // screen area is known at all, the window manager places the window.
        const QRect area = PrimaryScreenArea();
        if (!area.isEmpty()) {
            QRect frame = window_->frameGeometry();
            frame.moveCenter(area.center());
            window_->move(frame.topLeft());
        }
    }
}

void WindowPlacement::BeforeShow() {
    if (shown_ && (!window_->isVisible() || window_->isMinimized()))
        KeepOnScreenOnceShown(window_, window_->frameGeometry().topLeft());
    RestoreOnce();
    shown_ = true;
}

void WindowPlacement::Save() const {
    store_.Save(window_, false, !shown_);
}
