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

void Calculator::RollUp() {
    PadLevels(4);
    std::string x = stack_[0];
    stack_.Erase(0);
    stack_.Insert(3, std::move(x));
    TakeLevel0AsX();
}

void Calculator::RollDown() {
    PadLevels(4);
    std::string t = stack_[3];
    stack_.Erase(3);
    stack_.Insert(0, std::move(t));
    TakeLevel0AsX();
}

// After a roll: X takes the value of level 0 and the next digit pushes it.
void Calculator::TakeLevel0AsX() {
    state_.XValue = StackTextToDouble(stack_[0]);
    ShowX(state_.XValue);
    state_.EntryState = EntryPush;
    RefreshStack();
}

} // namespace pivella
