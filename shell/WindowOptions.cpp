#include "shell/WindowOptions.h"

#include "shell/ColorKeyMask.h"
#include "shell/HintSwitch.h"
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
    transparency_ = new ColorKeyShape(window_.widget);
}

void WindowOptions::ApplySettings() {
    const MainMenu& m = *window_.menu;
    m.topMostItem->setChecked(TopMost());
    SetTopMost(window_.widget, TopMost());
    const bool showHint = window_.settings->HintsShown();
    m.hintsItem->setChecked(showHint);
    hints_ = new HintSwitch(this);
    hints_->SetShown(showHint);
}

bool WindowOptions::TopMost() const {
    return window_.settings->TopMost();
}

bool WindowOptions::HintsShown() const {
    return hints_ == nullptr || hints_->Shown();
}

// The item's check mark has flipped: the option follows it.
void WindowOptions::TopMostClicked() {
    if (!window_.ready()) return;
    window_.settings->SetTopMost(window_.menu->topMostItem->isChecked());
    SetTopMost(window_.widget, TopMost());
}

void WindowOptions::TransparencyClicked() {
    if (!window_.ready()) return;
    transparency_->Set(window_.themeColor(), window_.menu->transparencyItem->isChecked());
}

void WindowOptions::HintsClicked() {
    if (!window_.ready()) return;
    const bool shown = window_.menu->hintsItem->isChecked();
    hints_->SetShown(shown);
    window_.settings->SetHintsShown(shown);
}

// Ctrl+F. Flipping the check mark from code does not run the item's handler (only a trigger
// does): the key does the handler's work itself, whether the window is ready or not.
void WindowOptions::ToggleTopMost() {
    window_.settings->SetTopMost(!TopMost());
    window_.menu->topMostItem->setChecked(TopMost());
    SetTopMost(window_.widget, TopMost());
}

// Ctrl+I, as Ctrl+F.
void WindowOptions::ToggleHints() {
    const bool shown = !window_.settings->HintsShown();
    window_.menu->hintsItem->setChecked(shown);
    hints_->SetShown(shown);
    window_.settings->SetHintsShown(shown);
}

// Ctrl+T.
void WindowOptions::ToggleTransparency() {
    QAction* item = window_.menu->transparencyItem;
    item->setChecked(!item->isChecked());
    TransparencyClicked();
}

void WindowOptions::ReapplyTransparency() {
    // The colour key of the transparent mode is the theme colour.
    if (transparency_->On()) transparency_->Set(window_.themeColor(), true);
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

void WindowOptions::OpenMainMenuFromKeyboard(const QWidget* anchor) {
    if (!window_.ready()) return;
    PrepareMenu();
    QMenu* menu = window_.menu->menu;
    menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
    for (QAction* item : menu->actions()) {
        if (item->isVisible() && item->isEnabled() && !item->isSeparator()) {
            menu->setActiveAction(item);
            break;
        }
    }
}

// A right click on the window while the menu is open (a check item leaves it open) opens it
// again at the click, as on a window without a menu.
void WindowOptions::ReopenMainMenu(const QPoint& where) {
    if (window_.ready()) PopupMainMenu(where);
}

void WindowOptions::ManualClicked() {
    if (window_.ready())
        OpenManual(window_.widget, *window_.context); // nothing when the manual file is missing
}

// The shortcuts: desktop entries for this user only, starting the program as its layout says
// (the folders' LaunchTarget: its fixed name beside the executable, or its bare name when
// installed) with its icon. A program that no desktop entry can name gets none. Their results are
// not looked at: the check marks follow the files at the next opening of the menu.
void WindowOptions::DesktopClicked() {
    ShortcutClicked(ShortcutPlace::Desktop);
}

void WindowOptions::StartupClicked() {
    ShortcutClicked(ShortcutPlace::Autostart);
}

void WindowOptions::ShortcutClicked(ShortcutPlace place) {
    if (!window_.ready()) return;
    const MainMenu& m = *window_.menu;
    const bool desktop = place == ShortcutPlace::Desktop;
    const bool wanted = (desktop ? m.desktopShortcutItem : m.autostartItem)->isChecked();
    const ProgramFolders& folders = window_.context->folders;
    constexpr bool forUser = true;
    constexpr bool forAllUsers = false;
    const QString noArguments;
    if (wanted && folders.LaunchTarget.isEmpty()) return;
    const QString description = QString::fromUtf8(ShortcutDescription);
    if (desktop && wanted)
        CreateDesktopShortcut(folders, ShortcutName, folders.LaunchTarget, description, forUser,
                              forAllUsers, noArguments, folders.LaunchIcon);
    else if (desktop)
        RemoveDesktopShortcut(folders, ShortcutName, forUser, forAllUsers);
    else if (wanted)
        // Started at log-on, the calculator waits in the notification area.
        CreateStartupShortcut(folders, ShortcutName, folders.LaunchTarget, description, forUser,
                              forAllUsers, /*minimized=*/true, noArguments, folders.LaunchIcon);
    else
        RemoveStartupShortcut(folders, ShortcutName, forUser, forAllUsers);
}
