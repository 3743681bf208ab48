// Classic mode: an operator key waits for its second operand in PendingOp, its first operand
// in level 1; "=" completes it. Chains are evaluated strictly from left to right.
#include "engine/Calculator.h"
#include "engine/NumberText.h"

namespace pivella {

// "=" with an operator pending. A fault leaves X, Y and the pending operator as they were
// (as it leaves everything), so the user can change X and press "=" again.
void Calculator::EqualsCore() {
    const long double y = TextToNumber(Level(1)); // as an extended real, not a double
    const double x = state_.XValue;
    const double r = OperationResult(state_.PendingOp, y, x, Mode::Classic);
    state_.XValue = r;
    SetLevel(1, "0");
    ShowX(r);
    SetLevel(0, NumberToText(r));
    state_.EntryState = EntryReplace;
    state_.PendingOp = Operation::None;
    RefreshStack();
}

void Calculator::Equals() {
    if (state_.PendingOp == Operation::None)
        RefreshStack();
    else
        EqualsCore();
}

void Calculator::SetPendingOperator(Operation operation) {
    if (state_.PendingOp != Operation::None) EqualsCore();
    stack_.Insert(0, "0");
    entry_.Assign("0");
    state_.XValue = 0;
    state_.EntryState = EntryTyping;
    state_.PendingOp = operation;
    RefreshStack();
}

} // namespace pivella
