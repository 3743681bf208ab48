// Showing and closing: the saved position comes back at the first show; a close request
// clears the readiness flag, saves the position, then frees the toolbox module.
#include "shell/Calc_Frm.h"

#include "shell/ToolBoxStart.h"
#include "toolbox/WindowHelpers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

void TFrm_Calc::showEvent(QShowEvent* event) {
    // A window shown minimised (a start with --minimized) is not moved: a move would bring it
    // back to normal. It gets its place when it first comes on screen.
    if (!isMinimized()) RestorePlacementOnce();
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
