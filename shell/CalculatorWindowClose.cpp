// The first show and the close: the saved position comes back at the first show; a close
// request clears the readiness flag, removes the notification-area icon, saves the position,
// then frees the toolbox module.
#include "shell/CalculatorWindow.h"

#include "shell/ToolBoxStart.h"
#include "toolbox/ExitCleanUp.h"

#include <QCloseEvent>
#include <QCoreApplication>

void CalculatorWindow::setVisible(bool visible) {
    // The saved place is given just before the first show (see WindowPlacement).
    if (visible) placement_.BeforeShow();
    QWidget::setVisible(visible);
}

void CalculatorWindow::closeEvent(QCloseEvent* event) {
    if (controller_.Computing()) {
        // Asked by the window manager while a long y^x runs: closed once it is done, as a
        // window busy with it would have been.
        controller_.CloseWhenDone();
        event->ignore();
        return;
    }
    // Never shown in this run (started in the notification area): the saved place stays.
    placement_.RestoreOnce();
    BeginClose();
    placement_.Save();
    FinishClose();
    event->accept();
}

void CalculatorWindow::BeginClose() {
    ready_ = false;
    tray_->Remove();
}

void CalculatorWindow::FinishClose() {
    StopToolBox(toolBox_);
    closed_ = true;
    QCoreApplication::processEvents();
}

void CalculatorWindow::CloseAsAsked() {
    // Closed already, or still being created (no toolbox yet): only the loop is left to end.
    // Otherwise a hidden window's close, or one under an open dialog, does not end the message
    // loop by itself: it is ended here, with every dialog's loop.
    if (closed_ || toolBox_ == nullptr || close()) QCoreApplication::quit();
}

// Qt ends the program with exit() when its connection to the X server breaks, skipping the
// close: what needs no display is still done. The place is saved as last known, and the
// toolbox's shutdown removes the scratch folder.
void CalculatorWindow::CleanUpAtExit() {
    if (closed_) return; // the close has done all this already
    ready_ = false;
    if (placement_.Restored()) placement_.Save();
    StopToolBox(toolBox_);
    closed_ = true;
}
