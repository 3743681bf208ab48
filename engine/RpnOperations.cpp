// RPN mode: Enter pushes X, the two-operand keys combine Y and X and drop the stack,
// x<>y and the rolls move levels.
#include "engine/Calculator.h"
#include "engine/NumberText.h"

namespace pivella {

void Calculator::TwoOperandKey(Operation operation) {
    if (IsClassic())
        SetPendingOperator(operation);
    else
        ExecuteRpnOperation(operation);
}

void Calculator::Enter() {
    if (IsClassic()) return Equals();
    stack_.Insert(0, NumberToText(state_.XValue));
    state_.EntryState = EntryReplace;
    state_.PendingOp = Operation::None;
    RefreshStack();
}

// Y is read from its stack text as a double (classic mode reads it as an extended real).
void Calculator::ExecuteRpnOperation(Operation operation) {
    const double x = state_.XValue;
    state_.LastXValue = x;
    const double y = StackTextToDouble(Level(1));
    DeleteLevel(1);
    const double r = OperationResult(operation, y, x, Mode::Rpn);
    ShowX(r);
    SetLevel(0, NumberToText(r));
    state_.XValue = r;
    state_.EntryState = EntryPush;
    RefreshStack();
}

void Calculator::Exchange() {
    PadLevels(2);
    stack_.Swap(0, 1);
    const StrictRead read = ReadStrict(stack_[0]);
    state_.XValue = read.ok ? StackTextToDouble(stack_[0]) : 0;
    ShowX(state_.XValue);
    state_.EntryState = EntryPush;
    RefreshStack();
}

// X goes to T; Y, Z and T move to X, Y and Z.
void Calculator::RollUp() {
    Roll(0, 3);
}

// T goes to X; X, Y and Z move to Y, Z and T.
void Calculator::RollDown() {
    Roll(3, 0);
}

// Moves level `from` to level `to` among X, Y, Z and T; then X takes the value of level 0 and
// the next digit pushes it.
void Calculator::Roll(std::size_t from, std::size_t to) {
    PadLevels(4);
    std::string moved = stack_[from];
    stack_.Erase(from);
    stack_.Insert(to, std::move(moved));
    state_.XValue = StackTextToDouble(stack_[0]);
    ShowX(state_.XValue);
    state_.EntryState = EntryPush;
    RefreshStack();
}

} // namespace pivella
