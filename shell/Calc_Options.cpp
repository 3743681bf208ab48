// The window options reached from the main menu and the keyboard: top-most, hints,
// transparency, the shortcuts, the manual, and the opening of the main menu.
#include "shell/Calc_Frm.h"

#include "shell/ColorKeyMask.h"
#include "shell/HintSwitch.h"
#include "toolbox/SettingsTable.h"
#include "toolbox/Shortcuts.h"
#include "toolbox/WindowHelpers.h"

#include "ui/ManualViewer.h"

#include <QContextMenuEvent>
#include <QCursor>

namespace {
const char* const ShortcutName = "Pivella";
const char* const ShortcutDescription = "Pivella : calculatrice classique ou RPN";
} // namespace

void TFrm_Calc::Dxb_TopMostClick() {
    if (!WindowReady()) return;
    WriteSetting(context_.settings, Settings::TopMost, M.Dxb_TopMost->isChecked());
    SetTopMost(this, M.Dxb_TopMost->isChecked());
}

void TFrm_Calc::Dxb_CalcTransClick() {
    if (!WindowReady()) return;
    transparent_ = M.Dxb_CalcTrans->isChecked();
    SetColorKeyTransparency(this, Skn_Main.ThemeColor(), transparent_);
}

void TFrm_Calc::Dxb_BullesClick() {
    if (!WindowReady()) return;
    hints_->SetShown(M.Dxb_Bulles->isChecked());
    WriteSetting(context_.settings, Settings::ShowHint, M.Dxb_Bulles->isChecked());
}

// Ctrl+F: the item's own handler is kept quiet while its check mark flips.
void TFrm_Calc::ToggleTopMostByKey() {
    Tag = 0;
    M.Dxb_TopMost->setChecked(!M.Dxb_TopMost->isChecked());
    WriteSetting(context_.settings, Settings::TopMost, M.Dxb_TopMost->isChecked());
    SetTopMost(this, M.Dxb_TopMost->isChecked());
    Tag = 1;
}

// Ctrl+I.
void TFrm_Calc::ToggleHintsByKey() {
    Tag = 0;
    M.Dxb_Bulles->setChecked(!M.Dxb_Bulles->isChecked());
    hints_->SetShown(M.Dxb_Bulles->isChecked());
    WriteSetting(context_.settings, Settings::ShowHint, M.Dxb_Bulles->isChecked());
    Tag = 1;
}

// Ctrl+T.
void TFrm_Calc::ToggleTransparencyByKey() {
    M.Dxb_CalcTrans->setChecked(!M.Dxb_CalcTrans->isChecked());
    Dxb_CalcTransClick();
}

void TFrm_Calc::PopupMainMenu(const QPoint& where) {
    Pop_Calc2Popup();
    M.Pop_Calc2->popup(where);
}

void TFrm_Calc::Nbt_MenuClick() {
    if (WindowReady()) PopupMainMenu(QCursor::pos());
}

void TFrm_Calc::Pop_VidePopup() {
    if (WindowReady()) PopupMainMenu(QCursor::pos());
}

// A right click on the window while the menu is open (a check item leaves it open) opens it
// again at the click, as on a window without a menu.
void TFrm_Calc::ReopenMainMenu(const QPoint& where) {
    if (WindowReady()) PopupMainMenu(where);
}

void TFrm_Calc::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    Pop_VidePopup();
}

void TFrm_Calc::Dxb_HClick() {
    if (WindowReady()) ShowQuickHelpPopup();
}

void TFrm_Calc::Dxb_ManualClick() {
    if (WindowReady())
        OpenManual(this, context_.folders); // nothing when the manual file is missing
}

// The shortcuts: desktop entries for this user only, starting the program as its layout says
// (the folders' LaunchTarget: its fixed name beside the executable, or its bare name when
// installed) with
// its icon. A program that no desktop entry can name gets none. Their results are not looked at:
// the check marks follow the files at the next opening of the menu.
void TFrm_Calc::Dxb_DesktopClick() {
    if (!WindowReady()) return;
    const TProgramFolders& folders = context_.folders;
    if (M.Dxb_DeskTop->isChecked() && !folders.LaunchTarget.isEmpty())
        CreateDesktopShortcut(folders, ShortcutName, folders.LaunchTarget,
                              QString::fromUtf8(ShortcutDescription), true, false, QString(),
                              folders.LaunchIcon);
    else if (!M.Dxb_DeskTop->isChecked())
        RemoveDesktopShortcut(folders, ShortcutName, true, false);
}

void TFrm_Calc::Dxb_StartWClick() {
    if (!WindowReady()) return;
    const TProgramFolders& folders = context_.folders;
    if (M.Dxb_StartW->isChecked() && !folders.LaunchTarget.isEmpty())
        CreateStartupShortcut(folders, ShortcutName, folders.LaunchTarget,
                              QString::fromUtf8(ShortcutDescription), true, false, true, QString(),
                              folders.LaunchIcon);
    else if (!M.Dxb_StartW->isChecked())
        RemoveStartupShortcut(folders, ShortcutName, true, false);
}

// The two close requests without a guard: they work even while the window is not ready.
void TFrm_Calc::Nbt_ExitClick() {
    close();
}
void TFrm_Calc::Dxb_CloseClick() {
    close();
}

void TFrm_Calc::ConnectMenu() {
    const std::pair<QAction*, void (TFrm_Calc::*)()> handlers[] = {
        {M.Dxb_Mode, &TFrm_Calc::Dxb_ModeClick},
        {M.Dxb_ShowStack, &TFrm_Calc::Nbt_ShowStackClick},
        {M.Dxb_Maj, &TFrm_Calc::Dxb_MAJClick},
        {M.Dxb_H, &TFrm_Calc::Dxb_HClick},
        {M.Dxb_Manual, &TFrm_Calc::Dxb_ManualClick},
        {M.Dxb_Skin, &TFrm_Calc::Dxb_SkinClick},
        {M.Dxb_TopMost, &TFrm_Calc::Dxb_TopMostClick},
        {M.Dxb_CalcTrans, &TFrm_Calc::Dxb_CalcTransClick},
        {M.Dxb_Bulles, &TFrm_Calc::Dxb_BullesClick},
        {M.Dxb_DeskTop, &TFrm_Calc::Dxb_DesktopClick},
        {M.Dxb_StartW, &TFrm_Calc::Dxb_StartWClick},
        {M.Dxb_Minimize, &TFrm_Calc::Nbt_MinimizeClick},
        {M.Dxb_Close, &TFrm_Calc::Dxb_CloseClick},
    };
    for (const auto& [action, handler] : handlers)
        connect(action, &QAction::triggered, this, handler);
    connect(M.Pop_Calc2, &TCheckMenu::reopenAt, this, &TFrm_Calc::ReopenMainMenu);
    // The notification area's timer, balloon and state watch are set up with the menu.
    PrepareNotificationArea();
}
