// π, the memory keys, Last X and the Fix setting.
#include "engine/Arithmetic.h"
#include "engine/Calculator.h"
#include "engine/NumberText.h"

namespace pivella {

namespace {
constexpr double kPi = 3.141592653589793;                    // the double nearest to π
constexpr long double kPiExtended = 3.14159265358979323851L; // the extended real nearest to π
} // namespace

// π and MR bring a value into X. In classic mode a pending operator is completed with it at
// once; otherwise Y is consumed (classic) or X is pushed as for a digit (RPN).
void Calculator::RecallValue(double value, const std::string& levelText) {
    if (IsClassic() && state_.PendingOp != Operation::None) {
        state_.XValue = value;
        EqualsCore();
        state_.EntryState = EntryReplace;
    } else {
        if (IsClassic())
            SetLevel(1, "0");
        else
            StartNewNumber();
        ShowX(value);
        SetLevel(0, levelText);
        state_.XValue = value;
        state_.EntryState = IsClassic() ? EntryReplace : EntryPush;
    }
    RefreshStack();
}

void Calculator::Pi() {
    RecallValue(kPi, NumberToText(kPiExtended));
}

void Calculator::MemoryRecall() {
    RecallValue(state_.MemoryValue, NumberToText(state_.MemoryValue));
}

// M+ and M- take X and end a number being typed, as Enter or an operation would: the next
// digit starts a new number (replacing X in classic mode, pushing it in RPN mode) instead of
// extending the one just added. X entered or computed keeps its state. In classic mode a
// pending operation is not completed: it is X that is added.
void Calculator::MemoryAdd() {
    state_.MemoryValue = StoreDouble(static_cast<long double>(state_.MemoryValue) + state_.XValue);
    EndTypedNumber();
    RefreshStack();
}

void Calculator::MemorySubtract() {
    state_.MemoryValue = StoreDouble(static_cast<long double>(state_.MemoryValue) - state_.XValue);
    EndTypedNumber();
    RefreshStack();
}

void Calculator::EndTypedNumber() {
    if (state_.EntryState == EntryTyping)
        state_.EntryState = IsClassic() ? EntryReplace : EntryPush;
}

void Calculator::MemoryClear() {
    state_.MemoryValue = 0;
    RefreshStack();
}

void Calculator::RecallLastX() {
    StartNewNumber();
    const auto lastX = static_cast<double>(state_.LastXValue);
    ShowX(lastX);
    SetLevel(0, NumberToText(state_.LastXValue));
    state_.XValue = lastX;
    state_.EntryState = EntryPush;
    RefreshStack();
}

// The fields are rewritten with the new number of decimals; the stack is not refreshed and a
// number being typed shows X rounded from now on.
void Calculator::ApplyFix(int value) {
    const int before = state_.FixDigits;
    (void)KeepingStateOnFault(StepAction::OfFix(value), [&] { SetFixDigits(value); });
    if (state_.FixDigits == before && OnFixChanged) OnFixChanged(state_.FixDigits);
}

void Calculator::SetFixDigits(int value) {
    state_.FixDigits = value;
    ShowX(state_.XValue);
    RefreshYAndMemory();
}

} // namespace pivella
