// The calculator window's commands as one table, in the order of WindowCommand: what each does,
// the main menu's item that runs it, and whether it waits for the window to be ready when a key
// asks for it and when a control does. The keypad's buttons and keys (ui/keypad/Keypad), the main
// menu's items, a right click and the notification area's icon and menu all run a command
// through Run, by its row; whether it runs before the window is ready, or while it closes, is
// decided there alone. Ctrl+C copies X whatever the readiness, the copy button only once the
// window is ready; the close items work always; the keys of the options act while the window is
// not ready, their items do not.
#include "shell/CalculatorWindow.h"

#include "toolbox/ScreenReaderNews.h"
#include "ui/StackList.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/QuickHelp.h"
#include "ui/skins/HighContrast.h"

#include <cstddef>
#include <iterator>

namespace {
using W = WindowCommand;
using Shortcut = WindowOptions::ShortcutPlace;
} // namespace

// clang-format off
constexpr CalculatorWindow::CommandRow CalculatorWindow::kCommandTable[] = {
    // Each row: command, main menu item, readiness asked for by a key, by a control, action.
    {W::SwitchMode, &MainMenu::modeItem, Readiness::Ignored, Readiness::Ignored,
     [](CalculatorWindow& w) { w.mode_->Switch(); }},
    {W::ShowStack, &MainMenu::showStackItem, Readiness::Ignored, Readiness::Ignored,
     [](CalculatorWindow& w) { w.mode_->ToggleStack(); }},
    {W::CopyX, nullptr, Readiness::Ignored, Readiness::Awaited,
     [](CalculatorWindow& w) { w.controller_.CopyXToClipboard(); }},
    {W::Minimize, &MainMenu::minimizeItem, Readiness::Awaited, Readiness::Awaited,
     [](CalculatorWindow& w) { w.tray_->Toggle(); }},
    {W::Exit, &MainMenu::closeItem, Readiness::Ignored, Readiness::Ignored,
     [](CalculatorWindow& w) { w.close(); }},
    {W::Menu, nullptr, Readiness::Awaited, Readiness::Awaited,
     [](CalculatorWindow& w) { w.options_->OpenMainMenuAtPointer(); }},
    {W::QuickHelp, &MainMenu::quickHelpItem, Readiness::Ignored, Readiness::Awaited,
     [](CalculatorWindow& w) { ShowQuickHelp(&w); }},
    {W::TopMost, &MainMenu::topMostItem, Readiness::Ignored, Readiness::Awaited,
     [](CalculatorWindow& w) { w.options_->FollowTopMostItem(); }},
    {W::Hints, &MainMenu::hintsItem, Readiness::Ignored, Readiness::Awaited,
     [](CalculatorWindow& w) { w.options_->FollowHintsItem(); }},
    // Its key flips the check mark whatever the readiness; the window follows once it is ready.
    {W::Transparent, &MainMenu::transparencyItem, Readiness::Awaited, Readiness::Awaited,
     [](CalculatorWindow& w) { w.options_->FollowTransparencyItem(); }},
    {W::Paste, nullptr, Readiness::Ignored, Readiness::Ignored,
     [](CalculatorWindow& w) { w.controller_.PasteIntoX(); }},
    {W::FocusStack, nullptr, Readiness::Ignored, Readiness::Ignored,
     [](CalculatorWindow& w) { w.FocusStackList(); }},
    {W::Undo, nullptr, Readiness::Ignored, Readiness::Ignored,
     [](CalculatorWindow& w) {
         w.controller_.Undo([&w] { w.mode_->FollowUndo(); });
     }},
    {W::Redo, nullptr, Readiness::Ignored, Readiness::Ignored,
     [](CalculatorWindow& w) {
         w.controller_.Redo([&w] { w.mode_->FollowRedo(); });
     }},
    {W::Tape, &MainMenu::tapeItem, Readiness::Ignored, Readiness::Awaited,
     [](CalculatorWindow& w) { w.tape_->Toggle(); }},
    // The menu opened from the keyboard opens at the menu button, its first item selected.
    {W::MenuFromKeyboard, nullptr, Readiness::Awaited, Readiness::Awaited,
     [](CalculatorWindow& w) {
         w.options_->OpenMainMenuFromKeyboard(ButtonFor(w.controls_, Command(W::Menu)));
     }},
    {W::About, &MainMenu::aboutItem, Readiness::Awaited, Readiness::Awaited,
     [](CalculatorWindow& w) {
         OpenAboutBox(&w, w.skins_.Engine().ThemeColor(),
                      IsHighContrastSkin(w.skins_.Engine().Current().Colors));
     }},
    {W::Skins, &MainMenu::skinItem, Readiness::Awaited, Readiness::Awaited,
     [](CalculatorWindow& w) { w.skins_.OpenChooser(); }},
    {W::Manual, &MainMenu::manualItem, Readiness::Awaited, Readiness::Awaited,
     [](CalculatorWindow& w) { w.options_->ShowManual(); }},
    {W::DesktopShortcut, &MainMenu::desktopShortcutItem, Readiness::Awaited, Readiness::Awaited,
     [](CalculatorWindow& w) { w.options_->FollowShortcutItem(Shortcut::Desktop); }},
    {W::AutostartShortcut, &MainMenu::autostartItem, Readiness::Awaited, Readiness::Awaited,
     [](CalculatorWindow& w) { w.options_->FollowShortcutItem(Shortcut::Autostart); }},
    // Ends the program even when the window is hidden behind the icon or under a dialog.
    {W::ExitFromNotificationArea, nullptr, Readiness::Awaited, Readiness::Awaited,
     [](CalculatorWindow& w) { w.CloseAsAsked(); }},
    // A step while the window is not ready leaves the engine's Fix as it is.
    {W::FixStep, nullptr, Readiness::Awaited, Readiness::Awaited,
     [](CalculatorWindow& w) { w.controller_.FollowFixBox(w.controls_.fixBox->value()); }},
};
// clang-format on

void CalculatorWindow::Run(WindowCommand command, Trigger trigger) {
    // Row i is the command numbered i.
    static_assert([] {
        for (std::size_t i = 0; i < std::size(kCommandTable); ++i)
            if (static_cast<std::size_t>(kCommandTable[i].command) != i) return false;
        return true;
    }());
    const auto index = static_cast<std::size_t>(command);
    if (index >= std::size(kCommandTable)) return;
    const CommandRow& row = kCommandTable[index];
    const bool byKey = trigger == Trigger::Key;
    QAction* const checkItem =
        row.item != nullptr && (menu_.*row.item)->isCheckable() ? menu_.*row.item : nullptr;
    // A key flips its option's check mark, as a click on the item does before its command runs.
    if (byKey && checkItem != nullptr) checkItem->setChecked(!checkItem->isChecked());
    if (ready_ || (byKey ? row.byKey : row.byControl) == Readiness::Ignored) row.action(*this);
    // The menu being closed, a screen reader is told the option's new state.
    if (byKey && checkItem != nullptr) SayCheckState(checkItem);
}

void CalculatorWindow::ConnectCommands() {
    for (const CommandRow& row : kCommandTable) {
        if (row.item == nullptr) continue;
        const WindowCommand command = row.command;
        connect(menu_.*row.item, &QAction::triggered, this,
                [this, command] { Run(command, Trigger::Control); });
    }
    // A right click on the window while the menu is open (a check item leaves it open) opens it
    // again at the pointer, as a right click on the window does while it is closed.
    connect(menu_.menu, &CheckMenu::reopenAt, this, [this] { Run(W::Menu, Trigger::Control); });
}

// F4: the keyboard goes into the stack list (RPN mode; the stack panel is shown first when it
// was hidden), where the arrows, Home, End and the page keys read its rows; Escape comes back.
void CalculatorWindow::FocusStackList() {
    if (controller_.Engine().IsClassic()) return;
    if (!StackPanelShown(controls_)) mode_->ToggleStack();
    controls_.stackList->TakeFocus();
}

// A check item flipped by its shortcut (the menu closed): a screen reader says the item, without
// its key, and its new state.
void CalculatorWindow::SayCheckState(const QAction* item) {
    const QString name = item->text().section(QStringLiteral(" ("), 0, 0).trimmed();
    SayToScreenReader(
        controls_.xField,
        name + (item->isChecked() ? QStringLiteral(" : coché") : QStringLiteral(" : non coché")));
}
