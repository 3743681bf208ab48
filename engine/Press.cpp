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

// When a key's button can be pressed.
enum class Reach {
    Always,
    RpnOnly,      // hidden in classic mode
    RpnWithLastX, // hidden in classic mode, disabled while Last X holds 0
};

using KeyAction = void (*)(Calculator&);

struct KeyEntry {
    Key key;
    Reach reach;
    KeyAction run;
};

template <void (Calculator::*Method)()> void Run(Calculator& c) {
    (c.*Method)();
}

bool Reaches(const Calculator& c, Reach reach) {
    switch (reach) {
    case Reach::Always:
        return true;
    case Reach::RpnOnly:
        return !c.IsClassic();
    case Reach::RpnWithLastX:
        return !c.IsClassic() && c.LastXEnabled();
    }
    return false;
}

template <std::size_t N> constexpr bool InKeyOrder(const KeyEntry (&table)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(table[i].key) != i) return false;
    return N == KeyCount;
}

} // namespace

Fault Calculator::Press(Key key) {
    // One row per key, in the order of Key.
    static constexpr KeyEntry kKeys[] = {
        {Key::Digit0, Reach::Always, [](Calculator& c) { c.Digit(0); }},
        {Key::Digit1, Reach::Always, [](Calculator& c) { c.Digit(1); }},
        {Key::Digit2, Reach::Always, [](Calculator& c) { c.Digit(2); }},
        {Key::Digit3, Reach::Always, [](Calculator& c) { c.Digit(3); }},
        {Key::Digit4, Reach::Always, [](Calculator& c) { c.Digit(4); }},
        {Key::Digit5, Reach::Always, [](Calculator& c) { c.Digit(5); }},
        {Key::Digit6, Reach::Always, [](Calculator& c) { c.Digit(6); }},
        {Key::Digit7, Reach::Always, [](Calculator& c) { c.Digit(7); }},
        {Key::Digit8, Reach::Always, [](Calculator& c) { c.Digit(8); }},
        {Key::Digit9, Reach::Always, [](Calculator& c) { c.Digit(9); }},
        {Key::Point, Reach::Always, Run<&Calculator::Point>},
        {Key::ChangeSign, Reach::Always, Run<&Calculator::ChangeSign>},
        {Key::Backspace, Reach::Always, Run<&Calculator::Backspace>},
        {Key::ClearX, Reach::Always, Run<&Calculator::ClearX>},
        {Key::ClearAll, Reach::Always, Run<&Calculator::ClearAll>},
        {Key::Enter, Reach::Always, Run<&Calculator::Enter>},
        {Key::Plus, Reach::Always, [](Calculator& c) { c.TwoOperandKey(Operation::Plus); }},
        {Key::Minus, Reach::Always, [](Calculator& c) { c.TwoOperandKey(Operation::Minus); }},
        {Key::Multiply, Reach::Always, [](Calculator& c) { c.TwoOperandKey(Operation::Multiply); }},
        {Key::Divide, Reach::Always, [](Calculator& c) { c.TwoOperandKey(Operation::Divide); }},
        {Key::Percent, Reach::Always, [](Calculator& c) { c.TwoOperandKey(Operation::Percent); }},
        {Key::Mod, Reach::Always, [](Calculator& c) { c.TwoOperandKey(Operation::Mod); }},
        {Key::DivE, Reach::Always, [](Calculator& c) { c.TwoOperandKey(Operation::DivE); }},
        {Key::Power, Reach::Always, [](Calculator& c) { c.TwoOperandKey(Operation::Power); }},
        {Key::Mean, Reach::Always, [](Calculator& c) { c.TwoOperandKey(Operation::Mean); }},
        {Key::Exchange, Reach::RpnOnly, Run<&Calculator::Exchange>},
        {Key::RollUp, Reach::RpnOnly, Run<&Calculator::RollUp>},
        {Key::RollDown, Reach::RpnOnly, Run<&Calculator::RollDown>},
        {Key::FixUp, Reach::Always, [](Calculator& c) { c.FixStep(+1); }},
        {Key::FixDown, Reach::Always, [](Calculator& c) { c.FixStep(-1); }},
        {Key::Inverse, Reach::Always, Run<&Calculator::Inverse>},
        {Key::Square, Reach::Always, Run<&Calculator::Square>},
        {Key::Cube, Reach::Always, Run<&Calculator::Cube>},
        {Key::SquareRoot, Reach::Always, Run<&Calculator::SquareRoot>},
        {Key::IntPart, Reach::Always, Run<&Calculator::IntPart>},
        {Key::FracPart, Reach::Always, Run<&Calculator::FracPart>},
        {Key::RoundMoney, Reach::Always, Run<&Calculator::RoundMoney>},
        {Key::Factorial, Reach::Always, Run<&Calculator::Factorial>},
        {Key::Pi, Reach::Always, Run<&Calculator::Pi>},
        {Key::MemoryAdd, Reach::Always, Run<&Calculator::MemoryAdd>},
        {Key::MemorySubtract, Reach::Always, Run<&Calculator::MemorySubtract>},
        {Key::MemoryRecall, Reach::Always, Run<&Calculator::MemoryRecall>},
        {Key::MemoryClear, Reach::Always, Run<&Calculator::MemoryClear>},
        {Key::LastX, Reach::RpnWithLastX, Run<&Calculator::RecallLastX>},
        {Key::Mode, Reach::Always, [](Calculator& c) { c.ToggleMode(false); }},
    };
    static_assert(InKeyOrder(kKeys), "one row per key, in the order of Key");

    const auto index = static_cast<std::size_t>(key);
    if (index >= std::size(kKeys)) return Fault::None;
    const KeyEntry& entry = kKeys[index];
    if (!Reaches(*this, entry.reach)) return Fault::None;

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
