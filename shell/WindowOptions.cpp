#include "shell/WindowOptions.h"

#include "shell/ColorKeyMask.h"
#include "shell/HintSwitch.h"
#include "shell/WindowMode.h"
#include "toolbox/ShellLinker.h"
#include "toolbox/Shortcuts.h"
#include "toolbox/WindowHelpers.h"
#include "ui/MainMenu.h"
#include "ui/manual/ManualViewer.h"
#include "ui/skins/SkinEngine.h"

#include <QCursor>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QWidget>

namespace {
const char* const ShortcutName = "Pivella";
const char* const ShortcutDescription = "Pivella : calculatrice classique ou RPN";
} // namespace

WindowOptions::WindowOptions(QWidget* window, const MainMenu& menu, const ProgramContext& context,
                             WindowSettings& settings, WindowMode& mode, const SkinEngine& skin)
    : window_(window), menu_(menu), context_(context), settings_(settings), mode_(mode),
      skin_(skin) {
    transparency_ = new ColorKeyShape(window_);
}

void WindowOptions::ApplySettings() {
    menu_.topMostItem->setChecked(TopMost());
    SetTopMost(window_, TopMost());
    const bool showHint = settings_.HintsShown();
    menu_.hintsItem->setChecked(showHint);
    hints_ = new HintSwitch(this);
    hints_->SetShown(showHint);
}

bool WindowOptions::TopMost() const {
    return settings_.TopMost();
}

bool WindowOptions::HintsShown() const {
    return hints_ == nullptr || hints_->Shown();
}

void WindowOptions::FollowTopMostItem() {
    settings_.SetTopMost(menu_.topMostItem->isChecked());
    SetTopMost(window_, TopMost());
}

void WindowOptions::FollowTransparencyItem() {
    transparency_->Set(skin_.ThemeColor(), menu_.transparencyItem->isChecked());
}

void WindowOptions::FollowHintsItem() {
    const bool shown = menu_.hintsItem->isChecked();
    hints_->SetShown(shown);
    settings_.SetHintsShown(shown);
}

void WindowOptions::ReapplyTransparency() {
    // The colour key of the transparent mode is the theme colour.
    if (transparency_->On()) transparency_->Set(skin_.ThemeColor(), true);
}

void WindowOptions::PrepareMenu() {
    mode_.UpdateMenuItems();
    const MainMenu& m = menu_;
    const QSignalBlocker quietStart(m.autostartItem);
    const QSignalBlocker quietDesk(m.desktopShortcutItem);
    // The check marks and the manual item follow the files, read again at each opening.
    const QString startup = ShortcutPath(context_.folders.Startup, ShortcutName);
    const QString desktop = ShortcutPath(context_.folders.Desktop, ShortcutName);
    m.autostartItem->setChecked(ShortcutExists(startup));
    m.desktopShortcutItem->setChecked(ShortcutExists(desktop));
    m.manualItem->setVisible(ManualExists(context_.folders));
}

void WindowOptions::PopupMainMenu(const QPoint& where) {
    PrepareMenu();
    menu_.menu->popup(where);
}

// The menu button, a right click, and a right click on the window while the menu is open (a
// check item leaves it open), which opens it again at the click, as on a window without a menu.
void WindowOptions::OpenMainMenuAtPointer() {
    PopupMainMenu(QCursor::pos());
}

void WindowOptions::OpenMainMenuFromKeyboard(const QWidget* anchor) {
    PrepareMenu();
    QMenu* menu = menu_.menu;
    menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
    for (QAction* item : menu->actions()) {
        if (item->isVisible() && item->isEnabled() && !item->isSeparator()) {
            menu->setActiveAction(item);
            break;
        }
    }
}

void WindowOptions::ShowManual() {
    OpenManual(window_, context_); // nothing when the manual file is missing
}

// The shortcuts: desktop entries for this user only, starting the program as its layout says
// (the folders' LaunchTarget: its fixed name beside the executable, or its bare name when
// installed) with its icon. A program that no desktop entry can name gets none. Their results are
// not looked at: the check marks follow the files at the next opening of the menu.
void WindowOptions::FollowShortcutItem(ShortcutPlace place) {
    const MainMenu& m = menu_;
    const bool desktop = place == ShortcutPlace::Desktop;
    const bool wanted = (desktop ? m.desktopShortcutItem : m.autostartItem)->isChecked();
    const ProgramFolders& folders = context_.folders;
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
