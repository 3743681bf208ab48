// The calculator window's switch between classic and RPN mode (the layout side; the engine
// keeps X and the memory and clears the rest), the stack panel, and the texts that name the
// mode: the mode item and the Mode key's hint name the other mode, the X field's name the
// current one. Back in RPN mode, the stack panel is shown as it was when that mode was last left,
// by the Mode key or by undo and redo alike.
#pragma once

#include <QString>

#include <deque>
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
    // Undo or redo brought the other mode back (the engine has taken its step): the window takes
    // that mode's layout, the stack panel shown in RPN mode as it was when that mode was left.
    void FollowUndo();
    void FollowRedo();
    // Whether the stack panel was shown when RPN mode was last left (false before any switch).
    bool StackWasShown() const { return !leftRpn_.empty() && leftRpn_.back(); }
    // RPN only: shows or hides the stack panel.
    void ToggleStack();
    void UpdateModeTexts();
    // Before the main menu opens: the mode texts, and the stack item shown in RPN only.
    void UpdateMenuItems();

private:
    void FollowEngineMode();

    Window window_;
    // The stack panel's visibility at each switch out of RPN mode that the engine can still take
    // back, the latest last; and at each such switch taken back that it can take again, the next
    // to redo last. Undo and redo move the latest from one to the other as the engine moves its
    // steps. Entries left below by a new step that ended the engine's redo are never reached.
    std::deque<bool> leftRpn_;
    std::deque<bool> takenBack_;
};
