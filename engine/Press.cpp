// A key press: the key's operation, behind the guards of its button. The RPN stack keys are
// hidden in classic mode, the Last X button too and it is disabled while Last X holds 0; the
// Fix keys are the spin box's buttons and stop at its bounds. A key either completes or, when
// it meets a fault, changes nothing at all: this is the one place where that is decided.
#include "engine/Arithmetic.h"
#include "engine/Calculator.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace pivella {

namespace {

template <void (Calculator::*Method)()> void Run(Calculator& c) {
    (c.*Method)();
}

} // namespace

// When a key's button can be pressed.
enum class Calculator::Reach {
    Always,
    RpnOnly,      // hidden in classic mode
    RpnWithLastX, // hidden in classic mode, disabled while Last X holds 0
};

struct Calculator::KeyRow {
    Key key;
    std::string_view name; // the word pivella-keys reads for the key
    Reach reach;
    void (*run)(Calculator&);
};

bool Calculator::Reaches(Reach reach) const {
    switch (reach) {
    case Reach::Always:
        return true;
    case Reach::RpnOnly:
        return !IsClassic();
    case Reach::RpnWithLastX:
        return !IsClassic() && LastXEnabled();
    }
    return false;
}

// One row per key, in the order of Key.
constexpr Calculator::KeyRow Calculator::kKeyTable[] = {
    {Key::Digit0, "0", Reach::Always, [](Calculator& c) { c.Digit(0); }},
    {Key::Digit1, "1", Reach::Always, [](Calculator& c) { c.Digit(1); }},
    {Key::Digit2, "2", Reach::Always, [](Calculator& c) { c.Digit(2); }},
    {Key::Digit3, "3", Reach::Always, [](Calculator& c) { c.Digit(3); }},
    {Key::Digit4, "4", Reach::Always, [](Calculator& c) { c.Digit(4); }},
    {Key::Digit5, "5", Reach::Always, [](Calculator& c) { c.Digit(5); }},
    {Key::Digit6, "6", Reach::Always, [](Calculator& c) { c.Digit(6); }},
    {Key::Digit7, "7", Reach::Always, [](Calculator& c) { c.Digit(7); }},
    {Key::Digit8, "8", Reach::Always, [](Calculator& c) { c.Digit(8); }},
    {Key::Digit9, "9", Reach::Always, [](Calculator& c) { c.Digit(9); }},
    {Key::Point, ".", Reach::Always, Run<&Calculator::Point>},
    {Key::ChangeSign, "+/-", Reach::Always, Run<&Calculator::ChangeSign>},
    {Key::Backspace, "bs", Reach::Always, Run<&Calculator::Backspace>},
    {Key::ClearX, "clx", Reach::Always, Run<&Calculator::ClearX>},
    {Key::ClearAll, "clear", Reach::Always, Run<&Calculator::ClearAll>},
    {Key::Enter, "enter", Reach::Always, Run<&Calculator::Enter>},
    {Key::Plus, "+", Reach::Always, [](Calculator& c) { c.TwoOperandKey(Operation::Plus); }},
    {Key::Minus, "-", Reach::Always, [](Calculator& c) { c.TwoOperandKey(Operation::Minus); }},
    {Key::Multiply, "*", Reach::Always,
     [](Calculator& c) { c.TwoOperandKey(Operation::Multiply); }},
    {Key::Divide, "/", Reach::Always, [](Calculator& c) { c.TwoOperandKey(Operation::Divide); }},
    {Key::Percent, "%", Reach::Always, [](Calculator& c) { c.TwoOperandKey(Operation::Percent); }},
    {Key::Mod, "mod", Reach::Always, [](Calculator& c) { c.TwoOperandKey(Operation::Mod); }},
    {Key::DivE, "div", Reach::Always, [](Calculator& c) { c.TwoOperandKey(Operation::DivE); }},
    {Key::Power, "y^x", Reach::Always, [](Calculator& c) { c.TwoOperandKey(Operation::Power); }},
    {Key::Mean, "moy", Reach::Always, [](Calculator& c) { c.TwoOperandKey(Operation::Mean); }},
    {Key::Exchange, "x<>y", Reach::RpnOnly, Run<&Calculator::Exchange>},
    {Key::RollUp, "rollup", Reach::RpnOnly, Run<&Calculator::RollUp>},
    {Key::RollDown, "rolldown", Reach::RpnOnly, Run<&Calculator::RollDown>},
    {Key::FixUp, "fix+", Reach::Always, [](Calculator& c) { c.FixStep(+1); }},
    {Key::FixDown, "fix-", Reach::Always, [](Calculator& c) { c.FixStep(-1); }},
    {Key::Inverse, "1/x", Reach::Always, Run<&Calculator::Inverse>},
    {Key::Square, "x^2", Reach::Always, Run<&Calculator::Square>},
    {Key::Cube, "x^3", Reach::Always, Run<&Calculator::Cube>},
    {Key::SquareRoot, "sqrt", Reach::Always, Run<&Calculator::SquareRoot>},
    {Key::IntPart, "int", Reach::Always, Run<&Calculator::IntPart>},
    {Key::FracPart, "frc", Reach::Always, Run<&Calculator::FracPart>},
    {Key::RoundMoney, "rnd", Reach::Always, Run<&Calculator::RoundMoney>},
    {Key::Factorial, "x!", Reach::Always, Run<&Calculator::Factorial>},
    {Key::Pi, "pi", Reach::Always, Run<&Calculator::Pi>},
    {Key::MemoryAdd, "m+", Reach::Always, Run<&Calculator::MemoryAdd>},
    {Key::MemorySubtract, "m-", Reach::Always, Run<&Calculator::MemorySubtract>},
    {Key::MemoryRecall, "mr", Reach::Always, Run<&Calculator::MemoryRecall>},
    {Key::MemoryClear, "mc", Reach::Always, Run<&Calculator::MemoryClear>},
    {Key::LastX, "lastx", Reach::RpnWithLastX, Run<&Calculator::RecallLastX>},
    {Key::Mode, "mode", Reach::Always, [](Calculator& c) { c.ToggleMode(); }},
};

std::string_view Calculator::KeyName(Key key) {
    static_assert(
        [] {
            for (std::size_t i = 0; i < std::size(kKeyTable); ++i)
                if (static_cast<std::size_t>(kKeyTable[i].key) != i) return false;
            return std::size(kKeyTable) == KeyCount;
        }(),
        "one row per key, in the order of Key");
    const auto index = static_cast<std::size_t>(key);
    return index < std::size(kKeyTable) ? kKeyTable[index].name : std::string_view();
}

Fault Calculator::Press(Key key) {
    const auto index = static_cast<std::size_t>(key);
    if (index >= std::size(kKeyTable)) return Fault::None;
    const KeyRow& entry = kKeyTable[index];
    if (!Reaches(entry.reach)) return Fault::None;

    return KeepingStateOnFault(StepAction::OfKey(key), [&] { entry.run(*this); });
}

Fault Calculator::KeepingStateOnFault(const StepAction& action,
                                      const std::function<void()>& change) {
    // The change runs on the calculator itself; what it replaces is kept aside as it goes: the
    // registers and the fields' texts here, the stack levels and the X text by their own
    // notes (a few texts, whatever the depth of the stack or the length of the X text). Once
    // it has succeeded, the same notes are its undo step (engine/Undo.cpp).
    Registers before = SavedRegisters();
    const StepStart start = StartStep();
    stack_.StartNoting();
    entry_.StartNoting();
    const auto takeBack = [&] {
        stack_.TakeBackChanges();
        entry_.TakeBackChanges();
        RestoreRegisters(before);
    };
    try {
        change();
    } catch (const ArithmeticFault& fault) {
        takeBack();
        if (OnTapeLine) WriteTapeLine(FaultLine(action, state_, start.levelOne, fault.fault));
        return fault.fault;
    } catch (...) {
        takeBack();
        throw;
    }
    const CalculatorState beforeState = before.state;
    KeepStep(action, std::move(before), start);
    Report(beforeState);
    return Fault::None;
}

// The spin box shows a stored value beyond its bounds clamped, and its buttons step from what
// it shows and stop at the bounds.
void Calculator::FixStep(int step) {
    const int shown = std::clamp(state_.FixDigits, MinFixDigits, MaxFixDigits);
    const int next = std::clamp(shown + step, MinFixDigits, MaxFixDigits);
    if (next != shown) SetFixDigits(next);
}

} // namespace pivella
