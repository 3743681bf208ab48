// The calculator window's switch between classic and RPN mode (the layout side; the engine
// keeps X and the memory and clears the rest), the stack panel, and the texts that name the
// mode: the mode item and the Mode key's hint name the other mode, the X field's name the
// current one.
#pragma once

#include <QString>

#include <functional>

class QWidget;
class EngineGate;
struct WindowControls;
struct MainMenu;

class ModeSwitch {
public:
    // What the switch asks of the window it serves.
    struct Window {
        QWidget* widget = nullptr;
        const WindowControls* controls = nullptr;
        const MainMenu* menu = nullptr;
        EngineGate* engine = nullptr;
        // Shows the engine's state on the window, from within a change of the engine.
        std::function<void()> mirror;
        // Has a screen reader say a text, then X, once the focus has settled on X.
        std::function<void(const QString&)> say;
    };

    explicit ModeSwitch(Window window) : window_(std::move(window)) {}

    // The Mode key and item: the other mode, laid out as it was last left.
    void Switch();
    // Undo or redo brought the other mode back: the window takes its layout, the stack panel
    // shown in RPN mode as it was when that mode was left (`stackWasShown`, read before the step).
    void FollowEngineMode(bool stackWasShown);
    // RPN only: shows or hides the stack panel.
    void ToggleStack();
    void UpdateModeTexts();
    // Before the main menu opens: the mode texts, and the stack item shown in RPN only.
    void UpdateMenuItems();

private:
    Window window_;
};
