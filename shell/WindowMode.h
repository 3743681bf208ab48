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
enum class ModeLayout;
class EngineController;
struct WindowControls;
struct MainMenu;

class WindowMode {
public:
    // The mode switch of `window`, laying out its controls `controls` and naming the mode in
    // its main menu `menu`; the engine, and what shows it, are `controller`'s. `buildStackPanel`
    // builds the stack panel (WindowControls) before its first showing.
    WindowMode(QWidget* window, const WindowControls& controls, const MainMenu& menu,
               EngineController& controller, std::function<void()> buildStackPanel)
        : window_(window), controls_(controls), menu_(menu), controller_(controller),
          buildStackPanel_(std::move(buildStackPanel)) {}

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
    // Gives the window `layout`, the stack panel built first when the layout shows it.
    void Lay(ModeLayout layout);

    QWidget* const window_;
    const WindowControls& controls_;
    const MainMenu& menu_;
    EngineController& controller_;
    std::function<void()> buildStackPanel_;
    // The stack panel's visibility at each switch out of RPN mode that the engine can still take
    // back, the latest last; and at each such switch taken back that it can take again, the next
    // to redo last. Undo and redo move the latest from one to the other as the engine moves its
    // steps. Entries left below by a new step that ended the engine's redo are never reached.
    std::deque<bool> leftRpn_;
    std::deque<bool> takenBack_;
};
