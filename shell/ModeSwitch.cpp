#include "shell/ModeSwitch.h"

#include "engine/UndoSteps.h"
#include "shell/CalculatorDisplay.h"
#include "ui/MainMenu.h"
#include "ui/ModeLayouts.h"
#include "ui/WindowControls.h"

// Both layouts are tabled in ui/ModeLayouts: each switch puts every control at its table place,
// whatever it was before.
void ModeSwitch::Switch() {
    display_.Gate().Alter([this](pivella::Calculator& calc) {
        const WindowControls& l = controls_;
        const bool leavingRpn = !calc.IsClassic();
        const bool stackVisible = l.stackPanel->isVisible();
        if (leavingRpn)
            ApplyModeLayout(window_, l,
                            stackVisible ? ModeLayout::ClassicFromStack : ModeLayout::Classic);
        else
            ApplyModeLayout(window_, l,
                            StackWasShown() ? ModeLayout::RpnWithStack : ModeLayout::Rpn);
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
        display_.Mirror();
        // A screen reader says the mode now in use and what X shows.
        display_.SayWhenSettled(window_->windowTitle().trimmed());
    });
}

// Undone into RPN mode: the switch out of it is taken back, with the stack panel as it left it.
void ModeSwitch::FollowUndo() {
    if (!display_.Engine().IsClassic()) {
        takenBack_.push_back(StackWasShown());
        if (!leftRpn_.empty()) leftRpn_.pop_back();
        ApplyModeLayout(window_, controls_,
                        takenBack_.back() ? ModeLayout::RpnWithStack : ModeLayout::Rpn);
        return UpdateModeTexts();
    }
    FollowEngineMode();
}

// Redone into classic mode: the switch out of RPN mode is taken again, as it was taken first.
void ModeSwitch::FollowRedo() {
    if (display_.Engine().IsClassic()) {
        leftRpn_.push_back(!takenBack_.empty() && takenBack_.back());
        if (!takenBack_.empty()) takenBack_.pop_back();
    }
    FollowEngineMode();
}

void ModeSwitch::FollowEngineMode() {
    const WindowControls& l = controls_;
    if (display_.Engine().IsClassic())
        ApplyModeLayout(window_, l,
                        l.stackPanel->isVisible() ? ModeLayout::ClassicFromStack
                                                  : ModeLayout::Classic);
    else
        ApplyModeLayout(window_, l, StackWasShown() ? ModeLayout::RpnWithStack : ModeLayout::Rpn);
    UpdateModeTexts();
}

void ModeSwitch::ToggleStack() {
    if (display_.Engine().IsClassic()) return;
    const WindowControls& l = controls_;
    ApplyModeLayout(window_, l,
                    l.stackPanel->isVisible() ? ModeLayout::Rpn : ModeLayout::RpnWithStack);
}

void ModeSwitch::UpdateModeTexts() {
    const bool classic = display_.Engine().IsClassic();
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

void ModeSwitch::UpdateMenuItems() {
    UpdateModeTexts();
    menu_.showStackItem->setVisible(!display_.Engine().IsClassic());
}
