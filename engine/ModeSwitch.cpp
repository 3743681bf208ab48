// The calculator's side of the switch between classic and RPN mode: X and the memory
// survive, the stack above X, Last X and a pending classic operation are cleared.
#include "engine/Calculator.h"
#include "engine/NumberText.h"

namespace pivella {

void Calculator::SwitchMode() {
    (void)KeepingStateOnFault(StepAction::OfModeSwitch(), [&] { ToggleMode(); });
}

void Calculator::ToggleMode() {
    const double x = state_.XValue;
    const double memory = state_.MemoryValue;
    state_.PendingOp = Operation::None;
    state_.CurrentMode = state_.CurrentMode == Mode::Rpn ? Mode::Classic : Mode::Rpn;
    ClearAll();
    state_.LastXValue = 0;
    state_.XValue = x;
    state_.MemoryValue = memory;
    ShowX(x);
    SetLevel(0, NumberToText(x));
    if (x != 0) state_.EntryState = IsClassic() ? EntryReplace : EntryPush;
    RefreshStack();
}

} // namespace pivella
