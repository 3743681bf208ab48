#include "shell/WindowOptions.h"

#include "shell/ColorKeyMask.h"
#include "shell/HintSwitch.h"
#include "toolbox/SettingsTable.h"
#include "toolbox/ShellLinker.h"
#include "toolbox/Shortcuts.h"
#include "toolbox/WindowHelpers.h"
#include "ui/MainMenu.h"
#include "ui/ManualViewer.h"

#include <QCursor>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QWidget>

namespace {
const char* const ShortcutName = "Pivella";
const char* const ShortcutDescription = "Pivella : calculatrice classique ou RPN";
} // namespace

WindowOptions::WindowOptions(Window window) : window_(std::move(window)) {
    const MainMenu& m = *window_.menu;
    const std::pair<QAction*, void (WindowOptions::*)()> handlers[] = {
        {m.manualItem, &WindowOptions::ManualClicked},
        {m.topMostItem, &WindowOptions::TopMostClicked},
        {m.transparencyItem, &WindowOptions::TransparencyClicked},
        {m.hintsItem, &WindowOptions::HintsClicked},
        {m.desktopShortcutItem, &WindowOptions::DesktopClicked},
        {m.autostartItem, &WindowOptions::StartupClicked},
    };
    for (const auto& [action, handler] : handlers)
        connect(action, &QAction::triggered, this, handler);
    connect(m.menu, &CheckMenu::reopenAt, this, &WindowOptions::ReopenMainMenu);
}

void WindowOptions::ReadSettings() {
    const MainMenu& m = *window_.menu;
    const bool topMost = ReadSetting(window_.context->settings, Settings::TopMost);
    m.topMostItem->setChecked(topMost);
    SetTopMost(window_.widget, topMost);
    const bool showHint = ReadSetting(window_.context->settings, Settings::ShowHint);
    m.hintsItem->setChecked(showHint);
    hints_ = new HintSwitch(this);
    hints_->SetShown(showHint);
}

bool WindowOptions::TopMost() const {
    return window_.menu->topMostItem->isChecked();
}

bool WindowOptions::HintsShown() const {
    return hints_ == nullptr || hints_->Shown();
}

bool WindowOptions::ItemActs() const {
    return window_.ready() && !flippingByKey_;
}

void WindowOptions::TopMostClicked() {
    if (!ItemActs()) return;
    WriteSetting(window_.context->settings, Settings::TopMost, TopMost());
    SetTopMost(window_.widget, TopMost());
}

void WindowOptions::TransparencyClicked() {
    if (!ItemActs()) return;
    transparent_ = window_.menu->transparencyItem->isChecked();
    SetColorKeyTransparency(window_.widget, window_.themeColor(), transparent_);
}

void WindowOptions::HintsClicked() {
    if (!ItemActs()) return;
    const bool shown = window_.menu->hintsItem->isChecked();
    hints_->SetShown(shown);
    WriteSetting(window_.context->settings, Settings::ShowHint, shown);
}

// Ctrl+F: the item's own handler is kept quiet while its check mark flips.
void WindowOptions::ToggleTopMost() {
    flippingByKey_ = true;
    window_.menu->topMostItem->setChecked(!TopMost());
    WriteSetting(window_.context->settings, Settings::TopMost, TopMost());
    SetTopMost(window_.widget, TopMost());
    flippingByKey_ = false;
}

// Ctrl+I.
void WindowOptions::ToggleHints() {
    flippingByKey_ = true;
    QAction* item = window_.menu->hintsItem;
    item->setChecked(!item->isChecked());
    hints_->SetShown(item->isChecked());
    WriteSetting(window_.context->settings, Settings::ShowHint, item->isChecked());
    flippingByKey_ = false;
}

// Ctrl+T.
void WindowOptions::ToggleTransparency() {
    QAction* item = window_.menu->transparencyItem;
    item->setChecked(!item->isChecked());
    TransparencyClicked();
}

void WindowOptions::ReapplyTransparency() {
    // The colour key of the transparent mode is the theme colour.
    if (transparent_) SetColorKeyTransparency(window_.widget, window_.themeColor(), true);
}

void WindowOptions::PrepareMenu() {
    window_.menuOpening();
    const MainMenu& m = *window_.menu;
    const QSignalBlocker quietStart(m.autostartItem);
    const QSignalBlocker quietDesk(m.desktopShortcutItem);
    // The check marks and the manual item follow the files, read again at each opening.
    const QString startup = ShortcutPath(window_.context->folders.Startup, ShortcutName);
    const QString desktop = ShortcutPath(window_.context->folders.Desktop, ShortcutName);
    m.autostartItem->setChecked(ShortcutExists(startup));
    m.desktopShortcutItem->setChecked(ShortcutExists(desktop));
    m.manualItem->setVisible(ManualExists(window_.context->folders));
}

void WindowOptions::PopupMainMenu(const QPoint& where) {
    PrepareMenu();
    window_.menu->menu->popup(where);
}

void WindowOptions::OpenMainMenuAtPointer() {
    if (window_.ready()) PopupMainMenu(QCursor::pos());
}

// A right click on the window while the menu is open (a check item leaves it open) opens it
// again at the click, as on a window without a menu.
void WindowOptions::ReopenMainMenu(const QPoint& where) {
    if (window_.ready()) PopupMainMenu(where);
}

void WindowOptions::ManualClicked() {
    if (window_.ready())
        OpenManual(window_.widget,
                   window_.context->folders); // nothing when the manual file is missing
}

// The shortcuts: desktop entries for this user only, starting the program as its layout says
// (the folders' LaunchTarget: its fixed name beside the executable, or its bare name when
// installed) with its icon. A program that no desktop entry can name gets none. Their results are
// not looked at: the check marks follow the files at the next opening of the menu.
void WindowOptions::DesktopClicked() {
    if (!window_.ready()) return;
    const bool wanted = window_.menu->desktopShortcutItem->isChecked();
    const ProgramFolders& folders = window_.context->folders;
    if (wanted && !folders.LaunchTarget.isEmpty())
        CreateDesktopShortcut(folders, ShortcutName, folders.LaunchTarget,
                              QString::fromUtf8(ShortcutDescription), true, false, QString(),
                              folders.LaunchIcon);
    else if (!wanted)
        RemoveDesktopShortcut(folders, ShortcutName, true, false);
}

void WindowOptions::StartupClicked() {
    if (!window_.ready()) return;
    const bool wanted = window_.menu->autostartItem->isChecked();
    const ProgramFolders& folders = window_.context->folders;
    if (wanted && !folders.LaunchTarget.isEmpty())
        CreateStartupShortcut(folders, ShortcutName, folders.LaunchTarget,
                              QString::fromUtf8(ShortcutDescription), true, false, true, QString(),
                              folders.LaunchIcon);
    else if (!wanted)
        RemoveStartupShortcut(folders, ShortcutName, true, false);
}
