// The calculator window CalculatorWindow: the program's only main window. Its controls come
// from ui/ (BuildWindowControls, BuildMainMenu); its own code is in four files, none calling
// into another but CalculatorWindow.cpp and CalculatorWindowCommands.cpp into
// CalculatorWindowClose.cpp:
//   CalculatorWindow.cpp          creation in its start order, the parts' wiring, the show,
//                                 destruction
//   CalculatorWindowCommands.cpp  the window's command table: every command of its keys,
//                                 keypad buttons, menu items and notification area, one row each
//   CalculatorWindowKeyboard.cpp  keys to the keypad, the focus, maximise refused
//   CalculatorWindowClose.cpp     the first show's placement, the close sequence
// and eight parts of its own, each given only what it needs of the window:
//   EngineController  the engine behind its gate, the keys pressed on it, the fields, the stack,
//                     Last X and the Fix box that show it, the error box, copy and paste of X
//   Keypad            the keypad's buttons and the keyboard (ui/keypad/Keypad.h)
//   NotificationArea  the notification-area icon, its menu, the show-or-hide toggle, the
//                     first-minimise balloon
//   WindowOptions     top-most, hints, transparency, shortcuts, manual, menu opening
//   WindowPlacement   the saved place, restored at the first show and saved at the close
//   WindowSkins       the skin engine's wiring and the skin chooser
//   WindowMode        the mode switch, the stack panel, the texts that name the mode
//   CalculatorTape    the tape of what was computed and its window (F2)
// Its options (top-most, hints, Fix, mode, the tape's) are read once at its start into one value,
// WindowSettings, through which each part writes its own.
#pragma once

#include "engine/Calculator.h"
#include "shell/CalculatorTape.h"
#include "shell/EngineController.h"
#include "shell/ErrorBox.h"
#include "shell/NotificationArea.h"
#include "shell/WindowMode.h"
#include "shell/WindowOptions.h"
#include "shell/WindowPlacement.h"
#include "shell/WindowSettings.h"
#include "shell/WindowSkins.h"
#include "toolbox/ProgramContext.h"
#include "ui/MainMenu.h"
#include "ui/WindowControls.h"
#include "ui/keypad/KeypadKeys.h"
#include "ui/keypad/WindowCommandRunner.h"

#include <QPalette>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ExitCleanUp;
class Keypad;
class ToolBox;

class CalculatorWindow : public QWidget, public WindowCommandRunner {
    Q_OBJECT
public:
    // Builds the controls and brings the window up: the toolbox, the skin, the options, then the
    // engine in the saved mode (see the constructor). The program's folders and settings file
    // are those of `context`, decided at the start.
    explicit CalculatorWindow(const ProgramContext& context, QWidget* parent = nullptr);
    ~CalculatorWindow() override;
    // The first show puts the window at its saved place first (see CalculatorWindowClose.cpp).
    void setVisible(bool visible) override;

    // False while the window is created, true once ready, false again from an accepted close
    // request: what each command does meanwhile is told by its row of the command table.
    bool Ready() const override { return ready_; }
    void SetWindowReady(bool ready) { ready_ = ready; }

    // Runs a window command as `trigger` asked for it (CalculatorWindowCommands.cpp): its row of
    // the command table says whether it waits for the window to be ready.
    void Run(WindowCommand command, Trigger trigger) override;

    const WindowControls& Controls() const { return controls_; }
    const MainMenu& Menu() const { return menu_; }
    const pivella::Calculator& Engine() const { return controller_.Engine(); }
    NotificationArea& Tray() { return *tray_; }
    WindowOptions& Options() { return *options_; }
    CalculatorTape& Tape() { return *tape_; }

    // A start with --minimized (see NotificationArea::StartMinimized).
    void StartMinimized();
    // The session or the terminal ends the program (a termination signal): the window closes
    // as its own close does, hidden in the notification area or not, and the program ends.
    void CloseAsAsked();
    void FocusStackList();
    // Builds the stack panel (hidden) unless it is built: the window does at its first showing,
    // wired, filled and skinned as if it had been there from the start.
    void BuildStackPanelNow();

    WindowSkins& Skins() { return skins_; }
    // The toolbox module while it runs: null before its start and from the close on.
    ToolBox* StartedToolBox() const { return toolBox_; }
    const ProgramContext& Context() const { return context_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Focus given to the Fix box goes back to the window.
    void ReturnFocusFromFixBox();
    // The X field has the focus again once the main menu or a pop-up has closed.
    void FocusXAfterMenu();
    bool focusBackPending_ = false;

    // Creation steps, in order.
    void CreateToolBox();
    void FreezeDisplays();
    void StartEngine();
    void ConnectKeypad();
    void BuildParts();

    // One row of the window's command table (CalculatorWindowCommands.cpp), in the order of
    // WindowCommand: the command; the main menu's item that runs it (null: none), a check item
    // being flipped by the command's keys as a click on it flips it; whether it waits for the
    // window to be ready when a key asks for it, and when a control does (a button, a menu
    // item, the notification area, a right click); and its action.
    enum class Readiness { Ignored, Awaited };
    struct CommandRow {
        WindowCommand command;
        QAction* MainMenu::*item;
        Readiness byKey;
        Readiness byControl;
        void (*action)(CalculatorWindow& window);
    };
    static const CommandRow kCommandTable[];
    // The main menu's items, the right click on the open menu and the keypad run their
    // commands by row.
    void ConnectCommands();
    void SayCheckState(const QAction* item);

    // The close request's first step (BeginClose) and last (FinishClose).
    void BeginClose();
    void FinishClose();

    // The program's folders and settings file.
    const ProgramContext context_;
    // The window's options, read once at its start; each part writes its own through it.
    WindowSettings settings_;
    WindowControls controls_;
    // The engine and what shows it.
    EngineController controller_{
        this, controls_,
        [this](const QString& text) { ShowErrorBox(this, text, context_.errorBox); },
        [this] { CloseAsAsked(); }};
    Keypad* keypad_ = nullptr; // the keypad's wiring and keyboard (ui/keypad/Keypad.h)
    MainMenu menu_;
    bool ready_ = false;
    WindowPlacement placement_{this, context_.settings};
    std::unique_ptr<WindowMode> mode_;
    std::unique_ptr<WindowOptions> options_;
    std::unique_ptr<NotificationArea> tray_;
    std::unique_ptr<CalculatorTape> tape_;
    bool tapeOpened_ = false; // the tape window opened as it was left, at the first show
    ToolBox* toolBox_ = nullptr;
    // True once the close has run to its end (the toolbox freed): only the loop is left to end.
    bool closed_ = false;
    // What an exit() from the display's loss still does (see CalculatorWindowClose.cpp).
    std::unique_ptr<ExitCleanUp> exitCleanUp_;
    void CleanUpAtExit();

    // The colours the window derives from every newly applied skin.
    void AfterSkin();
    // The window's palette as the first skin left it: the stack panel, built later, keeps it as
    // the panels kept apart from skins keep theirs from that skin.
    std::optional<QPalette> firstSkinPalette_;
    WindowSkins skins_{this, [this] { AfterSkin(); }, context_};
};
