// Showing and closing: the saved position comes back at the first show; a close request
// clears the readiness flag, saves the position, then frees the toolbox module.
#include "shell/Calc_Frm.h"

#include "shell/ToolBoxStart.h"
#include "toolbox/ExitCleanUp.h"
#include "toolbox/WindowHelpers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

void TFrm_Calc::setVisible(bool visible) {
    // The saved place is given just before the first show, while the window has no native
    // window yet: its position is then taken as that of its frame, which the window manager
    // puts there. (Moved once shown, the frame's position would be taken for the client
    // area's, and the window would creep by its title bar at every start.)
    if (visible) RestorePlacementOnce();
    QWidget::setVisible(visible);
}

void TFrm_Calc::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    SetTopMost(this, M.Dxb_TopMost->isChecked()); // FormShow
    setFocus(Qt::ActiveWindowFocusReason);
}

void TFrm_Calc::RestorePlacementOnce() {
    if (placementRestored_) return;
    placementRestored_ = true;
    if (!Sto_Main.Restore(this)) {
        // First run (or a position that no longer fits): centred on the screen.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
}

void TFrm_Calc::closeEvent(QCloseEvent* event) {
    if (Calc.Computing()) {
        // Asked by the window manager while a long y^x runs: closed once it is done, as a
        // window busy with it would have been.
        closeWhenDone_ = true;
        event->ignore();
        return;
    }
    // Never shown in this run (started in the notification area): the saved place stays.
    RestorePlacementOnce();
    FormCloseQuery();
    Sto_Main.Save(this, false);
    FormClose();
    event->accept();
}

void TFrm_Calc::FormCloseQuery() {
    Tag = 0;
    RemoveTrayIcon();
}

void TFrm_Calc::FormClose() {
    StopToolBox(toolBox_);
    QCoreApplication::processEvents();
}

void TFrm_Calc::CloseAsAsked() {
    // Closed already, or still being created: only the loop is left to end. Otherwise a
    // hidden window's close, or one under an open dialog, does not end the message loop by
    // itself: it is ended here, with every dialog's loop.
    if (toolBox_ == nullptr || close()) QCoreApplication::quit();
}

// Qt ends the program with exit() when its connection to the X server breaks, skipping the
// close: what needs no display is still done. The place is saved as last known, and the
// toolbox's shutdown removes the scratch folder.
void TFrm_Calc::CleanUpAtExit() {
    if (toolBox_ == nullptr) return; // closed already
    Tag = 0;
    if (placementRestored_) Sto_Main.Save(this, false);
    StopToolBox(toolBox_);
}
