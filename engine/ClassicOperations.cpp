// Classic mode: an operator key waits for its second operand in PendingOp, its first operand
// in level 1; "=" completes it. Chains are evaluated strictly from left to right.
#include "engine/Arithmetic.h"
#include "engine/Calculator.h"
#include "engine/NumberText.h"

namespace pivella {

namespace {

long double ClassicResult(ClassicCode code, long double y, double x) {
    const long double lx = x;
    switch (code) {
    case ClassicCode::Plus:
        return y + lx;
    case ClassicCode::Minus:
        return y - lx;
    case ClassicCode::Multiply:
        return y * lx;
    case ClassicCode::Divide:
        if (x == 0) throw ArithmeticFault{Fault::DivisionByZero};
        return y / lx;
    case ClassicCode::Percent:
        return y * lx / 100;
    case ClassicCode::Power:
        return PowerClassic(y, x);
    case ClassicCode::Mean:
        return (y + lx) / 2;
    case ClassicCode::DivE:
        return IntegerQuotient(y, lx);
    case ClassicCode::Mod:
        return IntegerRemainder(y, lx);
    case ClassicCode::None:
        break;
    }
    return 0;
}

} // namespace

// "=" with an operator pending. A fault leaves X, Y and the pending operator as they were
// (as it leaves everything), so the user can change X and press "=" again.
void Calculator::EqualsCore() {
    const long double y = TextToNumber(Level(1));
    const double x = state_.XValue;
    const double r = StoreDouble(CheckExtended(ClassicResult(state_.PendingOp, y, x)));
    state_.XValue = r;
    SetLevel(1, "0");
    ShowX(r);
    SetLevel(0, NumberToText(r));
    state_.EntryState = EntryReplace;
    state_.PendingOp = ClassicCode::None;
    RefreshStack();
}

void Calculator::Equals() {
    if (state_.PendingOp == ClassicCode::None)
        RefreshStack();
    else
        EqualsCore();
}

void Calculator::SetPendingOperator(ClassicCode code) {
    if (state_.PendingOp != ClassicCode::None) EqualsCore();
    stack_.Insert(0, "0");
    entry_.Assign("0");
    state_.XValue = 0;
    state_.EntryState = EntryTyping;
    state_.PendingOp = code;
    RefreshStack();
}

} // namespace pivella
