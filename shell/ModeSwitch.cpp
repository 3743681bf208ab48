#include "shell/ModeSwitch.h"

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
                            calc.State().StackWasShown ? ModeLayout::RpnWithStack
                                                       : ModeLayout::Rpn);
        calc.SwitchMode(stackVisible); // saves the mode, clears all but X and the memory
        UpdateModeTexts();             // the Mode key's hint names the other mode at once
        display_.Mirror();
        // A screen reader says the mode now in use and what X shows.
        display_.SayWhenSettled(window_->windowTitle().trimmed());
    });
}

void ModeSwitch::FollowEngineMode(bool stackWasShown) {
    const WindowControls& l = controls_;
    if (display_.Engine().IsClassic())
        ApplyModeLayout(window_, l,
                        l.stackPanel->isVisible() ? ModeLayout::ClassicFromStack
                                                  : ModeLayout::Classic);
    else
        ApplyModeLayout(window_, l, stackWasShown ? ModeLayout::RpnWithStack : ModeLayout::Rpn);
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
