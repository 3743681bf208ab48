#include "engine/Calculator.h"

#include "engine/NumberText.h"

#include <utility>

namespace pivella {

namespace {
const std::string kZero = "0";
}

Calculator::Calculator(int fixDigits, Mode mode) {
    state_.FixDigits = fixDigits;
    state_.CurrentMode = mode;
    ClearAll();
}

const std::string& Calculator::Level(std::size_t level) const {
    return level < stack_.Size() ? stack_[level] : kZero;
}

void Calculator::PadLevels(std::size_t count) {
    while (stack_.Size() < count)
        stack_.Append(kZero);
}

void Calculator::SetLevel(std::size_t level, std::string text) {
    PadLevels(level + 1);
    if (stack_[level] != text) stack_.Set(level, std::move(text));
}

void Calculator::DeleteLevel(std::size_t level) {
    if (level < stack_.Size()) stack_.Erase(level);
}

void Calculator::ShowX(double value) {
    entry_.Assign(DisplayText(value, state_.FixDigits));
}

// A text holding an exponent (a result edited by Backspace, or shown rounded by the Fix
// setting while a number was typed) takes no more digits: the next number replaces it.
void Calculator::StartNewNumber() {
    if (state_.EntryState == EntryTyping && !entry_.Contains('E')) return;
    if (state_.EntryState == EntryPush) stack_.Insert(0, kZero);
    entry_.Assign("");
    state_.XValue = 0;
}

void Calculator::RefreshStack() {
    PadLevels(4);
    if (IsClassic()) {
        SetLevel(2, kZero);
        SetLevel(3, kZero);
    }
    // Zero levels at the bottom go, but never levels X, Y, Z and T.
    while (stack_.Size() > 4 && TextToNumber(stack_.Last()) == 0)
        stack_.RemoveLast();
    lastXEnabled_ = state_.LastXValue != 0;
    RefreshYAndMemory();
}

void Calculator::RefreshYAndMemory() {
    const double y = stack_.Size() < 2 ? 0 : StackTextToDouble(stack_[1]);
    yText_ = y != 0 ? DisplayText(y, state_.FixDigits) : kZero;
    memoryText_ = DisplayText(state_.MemoryValue, state_.FixDigits);
}

std::string Calculator::PiHint() {
    return "Pi ( " + NumberToText(3.14159265358979323851L) + " )";
}

} // namespace pivella
