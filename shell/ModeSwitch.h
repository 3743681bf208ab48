// The calculator window's switch between classic and RPN mode (the layout side; the engine
// keeps X and the memory and clears the rest), the stack panel, and the texts that name the
// mode: the mode item and the Mode key's hint name the other mode, the X field's name the
// current one.
#pragma once

#include <QString>

class QWidget;
class CalculatorDisplay;
struct WindowControls;
struct MainMenu;

class ModeSwitch {
public:
    // The mode switch of `window`, laying out its controls `controls` and naming the mode in
    // its main menu `menu`; the engine, and what shows it, are `display`'s.
    ModeSwitch(QWidget* window, const WindowControls& controls, const MainMenu& menu,
               CalculatorDisplay& display)
        : window_(window), controls_(controls), menu_(menu), display_(display) {}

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
    QWidget* const window_;
    const WindowControls& controls_;
    const MainMenu& menu_;
    CalculatorDisplay& display_;
};
