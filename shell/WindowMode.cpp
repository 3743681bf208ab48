#include "shell/WindowMode.h"

#include "engine/UndoSteps.h"
#include "shell/EngineController.h"
#include "ui/MainMenu.h"
#include "ui/WindowControls.h"
#include "ui/keypad/ModeLayouts.h"

// Both layouts are tabled in ui/keypad/ModeLayouts: each switch puts every control at its table
// place, whatever it was before.
void WindowMode::Switch() {
    controller_.Gate().Alter([this](pivella::Calculator& calc) {
        const bool leavingRpn = !calc.IsClassic();
        const bool stackVisible = StackPanelShown(controls_);
        if (leavingRpn)
            Lay(stackVisible ? ModeLayout::ClassicFromStack : ModeLayout::Classic);
        else
            Lay(StackWasShown() ? ModeLayout::RpnWithStack : ModeLayout::Rpn);
        calc.SwitchMode(); // saves the mode, clears all but X and the memory
        const bool switched = calc.IsClassic() == leavingRpn;
        // A new step: the switches taken back can no longer be taken again.
        if (switched) takenBack_.clear();
        if (switched && leavingRpn) {
            leftRpn_.push_back(stackVisible);
            // The engine takes back at most its last MaxSteps steps.
            if (leftRpn_.size() > pivella::UndoSteps<int>::MaxSteps) leftRpn_.pop_front();
        }
        UpdateModeTexts(); // the Mode key's hint names the other mode at once
        controller_.Mirror();
        // A screen reader says the mode now in use and what X shows.
        controller_.SayWhenSettled(window_->windowTitle().trimmed());
    });
}

// Undone into RPN mode: the switch out of it is taken back, with the stack panel as it left it.
void WindowMode::FollowUndo() {
    if (!controller_.Engine().IsClassic()) {
        takenBack_.push_back(StackWasShown());
        if (!leftRpn_.empty()) leftRpn_.pop_back();
        Lay(takenBack_.back() ? ModeLayout::RpnWithStack : ModeLayout::Rpn);
        return UpdateModeTexts();
    }
    FollowEngineMode();
}

// Redone into classic mode: the switch out of RPN mode is taken again, as it was taken first.
void WindowMode::FollowRedo() {
    if (controller_.Engine().IsClassic()) {
        leftRpn_.push_back(!takenBack_.empty() && takenBack_.back());
        if (!takenBack_.empty()) takenBack_.pop_back();
    }
    FollowEngineMode();
}

void WindowMode::FollowEngineMode() {
    if (controller_.Engine().IsClassic())
        Lay(StackPanelShown(controls_) ? ModeLayout::ClassicFromStack : ModeLayout::Classic);
    else
        Lay(StackWasShown() ? ModeLayout::RpnWithStack : ModeLayout::Rpn);
    UpdateModeTexts();
}

void WindowMode::ToggleStack() {
    if (controller_.Engine().IsClassic()) return;
    Lay(StackPanelShown(controls_) ? ModeLayout::Rpn : ModeLayout::RpnWithStack);
}

void WindowMode::UpdateModeTexts() {
    const bool classic = controller_.Engine().IsClassic();
    const char* other = classic ? ModeItemToRpn : ModeItemToClassic;
    QAction* item = menu_.modeItem;
    item->setText(QString::fromUtf8(other));
    item->setToolTip(item->text());
    controls_.modeButton->SetHint(QString::fromUtf8(other));
    // The X field holds the window's focus: its name tells a screen reader the mode too.
    controls_.xField->setAccessibleName(classic
                                            ? QStringLiteral("Registre X, calculatrice classique")
                                            : QStringLiteral("Registre X, calculatrice RPN"));
}

void WindowMode::UpdateMenuItems() {
    UpdateModeTexts();
    menu_.showStackItem->setVisible(!controller_.Engine().IsClassic());
}

void WindowMode::Lay(ModeLayout layout) {
    if (layout == ModeLayout::RpnWithStack && buildStackPanel_) buildStackPanel_();
    ApplyModeLayout(window_, controls_, layout);
}
