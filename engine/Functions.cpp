// The eight one-operand functions. Each keeps X in Last X (the square root keeps its result),
// replaces X and leaves the next digit to start a new number. While X is 0 nothing happens,
// except for 1/x (a division by zero) and x! (0! is 1).
#include "engine/Arithmetic.h"
#include "engine/Calculator.h"
#include "engine/NumberText.h"

#include <cmath>

namespace pivella {

// Writes the new X: the X field rounded to FixDigits (or unrounded for Int and Rnd),
// level 0 at full precision, then the entry state of the mode and the refresh.
void Calculator::ApplyFunctionResult(bool rounded) {
    entry_.Assign(rounded ? DisplayText(state_.XValue, state_.FixDigits)
                          : NumberToText(state_.XValue));
    SetLevel(0, NumberToText(state_.XValue));
    state_.EntryState = IsClassic() ? EntryReplace : EntryPush;
    RefreshStack();
}

void Calculator::Inverse() {
    if (state_.XValue == 0) throw ArithmeticFault{Fault::DivisionByZero};
    state_.LastXValue = state_.XValue;
    state_.XValue = StoreDouble(1.0L / state_.XValue);
    ApplyFunctionResult(true);
}

void Calculator::Square() {
    if (state_.XValue == 0) return;
    const long double x = state_.XValue;
    state_.LastXValue = x;
    state_.XValue = StoreDouble(x * x);
    ApplyFunctionResult(true);
}

void Calculator::Cube() {
    if (state_.XValue == 0) return;
    const long double x = state_.XValue;
    state_.LastXValue = x;
    state_.XValue = StoreDouble(x * x * x);
    ApplyFunctionResult(true);
}

void Calculator::SquareRoot() {
    if (state_.XValue == 0) return;
    if (state_.XValue < 0) throw ArithmeticFault{Fault::InvalidOperation};
    state_.XValue = StoreDouble(std::sqrt(static_cast<long double>(state_.XValue)));
    state_.LastXValue = state_.XValue;
    ApplyFunctionResult(true);
}

void Calculator::IntPart() {
    if (state_.XValue == 0) return;
    state_.LastXValue = state_.XValue;
    state_.XValue = std::trunc(state_.XValue);
    ApplyFunctionResult(false);
}

void Calculator::FracPart() {
    if (state_.XValue == 0) return;
    const long double x = state_.XValue;
    state_.LastXValue = x;
    state_.XValue = static_cast<double>(x - std::trunc(x));
    ApplyFunctionResult(true);
}

void Calculator::RoundMoney() {
    if (state_.XValue == 0) return;
    state_.LastXValue = state_.XValue;
    state_.XValue = RoundToDecimals(2, state_.XValue);
    ApplyFunctionResult(false);
}

void Calculator::Factorial() {
    state_.LastXValue = state_.XValue;
    state_.XValue = FactorialOf(state_.XValue);
    ApplyFunctionResult(true);
}

} // namespace pivella
