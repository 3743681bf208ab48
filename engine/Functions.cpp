// The eight one-operand functions. Each keeps X in Last X (the square root keeps its result),
// replaces X and leaves the next digit to start a new number; nothing happens while X is 0.
#include "engine/Arithmetic.h"
#include "engine/Calculator.h"
#include "engine/NumberText.h"
#include "engine/OperationGuard.h"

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

namespace {

// 1/x and x! never report a fault: a result out of range becomes 0.
double ZeroOnFault(double (*compute)(double), double x) {
    try {
        return compute(x);
    } catch (const ArithmeticFault&) {
        return 0;
    }
}

} // namespace

Fault Calculator::Inverse() {
    if (state_.XValue == 0) return Fault::None;
    state_.LastXValue = state_.XValue;
    state_.XValue = ZeroOnFault([](double x) { return StoreDouble(1.0L / x); }, state_.XValue);
    ApplyFunctionResult(true);
    return Fault::None;
}

Fault Calculator::Square() {
    if (state_.XValue == 0) return Fault::None;
    return Guard([&] {
        const long double x = state_.XValue;
        state_.LastXValue = x;
        state_.XValue = StoreDouble(x * x);
        ApplyFunctionResult(true);
    });
}

Fault Calculator::Cube() {
    if (state_.XValue == 0) return Fault::None;
    return Guard([&] {
        const long double x = state_.XValue;
        state_.LastXValue = x;
        state_.XValue = StoreDouble(x * x * x);
        ApplyFunctionResult(true);
    });
}

Fault Calculator::SquareRoot() {
    if (state_.XValue == 0) return Fault::None;
    if (state_.XValue < 0) return Fault::InvalidOperation;
    state_.XValue = StoreDouble(std::sqrt(static_cast<long double>(state_.XValue)));
    state_.LastXValue = state_.XValue;
    ApplyFunctionResult(true);
    return Fault::None;
}

Fault Calculator::IntPart() {
    if (state_.XValue == 0) return Fault::None;
    state_.LastXValue = state_.XValue;
    state_.XValue = std::trunc(state_.XValue);
    ApplyFunctionResult(false);
    return Fault::None;
}

Fault Calculator::FracPart() {
    if (state_.XValue == 0) return Fault::None;
    const long double x = state_.XValue;
    state_.LastXValue = x;
    state_.XValue = static_cast<double>(x - std::trunc(x));
    ApplyFunctionResult(true);
    return Fault::None;
}

Fault Calculator::RoundMoney() {
    if (state_.XValue == 0) return Fault::None;
    state_.LastXValue = state_.XValue;
    state_.XValue = RoundToDecimals(2, state_.XValue);
    ApplyFunctionResult(false);
    return Fault::None;
}

Fault Calculator::Factorial() {
    if (state_.XValue == 0) return Fault::None;
    state_.LastXValue = state_.XValue;
    state_.XValue = ZeroOnFault(FactorialOf, state_.XValue);
    ApplyFunctionResult(true);
    return Fault::None;
}

} // namespace pivella
