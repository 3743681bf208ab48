// A key press: the key's operation, behind the guards of its button. The RPN stack keys are
// hidden in classic mode, the Last X button too and it is disabled while Last X holds 0; the
// Fix keys are the spin box's buttons and stop at its bounds.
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

using Operation = Fault (*)(Calculator&);

struct KeyEntry {
    Key key;
    Reach reach;
    Operation run;
};

template <Fault (Calculator::*Method)()> Fault Run(Calculator& c) {
    return (c.*Method)();
}
template <void (Calculator::*Method)()> Fault Do(Calculator& c) {
    (c.*Method)();
    return Fault::None;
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
        {Key::Digit0, Reach::Always, [](Calculator& c) { return c.Digit(0); }},
        {Key::Digit1, Reach::Always, [](Calculator& c) { return c.Digit(1); }},
        {Key::Digit2, Reach::Always, [](Calculator& c) { return c.Digit(2); }},
        {Key::Digit3, Reach::Always, [](Calculator& c) { return c.Digit(3); }},
        {Key::Digit4, Reach::Always, [](Calculator& c) { return c.Digit(4); }},
        {Key::Digit5, Reach::Always, [](Calculator& c) { return c.Digit(5); }},
        {Key::Digit6, Reach::Always, [](Calculator& c) { return c.Digit(6); }},
        {Key::Digit7, Reach::Always, [](Calculator& c) { return c.Digit(7); }},
        {Key::Digit8, Reach::Always, [](Calculator& c) { return c.Digit(8); }},
        {Key::Digit9, Reach::Always, [](Calculator& c) { return c.Digit(9); }},
        {Key::Point, Reach::Always, Run<&Calculator::Point>},
        {Key::ChangeSign, Reach::Always, Run<&Calculator::ChangeSign>},
        {Key::Backspace, Reach::Always, Run<&Calculator::Backspace>},
        {Key::ClearX, Reach::Always, Do<&Calculator::ClearX>},
        {Key::ClearAll, Reach::Always, Do<&Calculator::ClearAll>},
        {Key::Enter, Reach::Always, Run<&Calculator::Enter>},
        {Key::Plus, Reach::Always, Run<&Calculator::Plus>},
        {Key::Minus, Reach::Always, Run<&Calculator::Minus>},
        {Key::Multiply, Reach::Always, Run<&Calculator::Multiply>},
        {Key::Divide, Reach::Always, Run<&Calculator::Divide>},
        {Key::Percent, Reach::Always, Run<&Calculator::Percent>},
        {Key::Mod, Reach::Always, Run<&Calculator::Mod>},
        {Key::DivE, Reach::Always, Run<&Calculator::DivE>},
        {Key::Power, Reach::Always, Run<&Calculator::Power>},
        {Key::Mean, Reach::Always, Run<&Calculator::Mean>},
        {Key::Exchange, Reach::RpnOnly, Do<&Calculator::Exchange>},
        {Key::RollUp, Reach::RpnOnly, Do<&Calculator::RollUp>},
        {Key::RollDown, Reach::RpnOnly, Do<&Calculator::RollDown>},
        {Key::FixUp, Reach::Always,
         [](Calculator& c) {
             c.FixStep(+1);
             return Fault::None;
         }},
        {Key::FixDown, Reach::Always,
         [](Calculator& c) {
             c.FixStep(-1);
             return Fault::None;
         }},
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
        {Key::MemoryClear, Reach::Always, Do<&Calculator::MemoryClear>},
        {Key::LastX, Reach::RpnWithLastX, Do<&Calculator::RecallLastX>},
        {Key::Mode, Reach::Always,
         [](Calculator& c) {
             c.SwitchMode(false);
             return Fault::None;
         }},
    };
    static_assert(InKeyOrder(kKeys), "one row per key, in the order of Key");

    const auto index = static_cast<std::size_t>(key);
    if (index >= std::size(kKeys)) return Fault::None;
    const KeyEntry& entry = kKeys[index];
    return Reaches(*this, entry.reach) ? entry.run(*this) : Fault::None;
}

// The spin box shows a stored value beyond its bounds clamped, and its buttons step from what
// it shows and stop at the bounds.
void Calculator::FixStep(int step) {
    const int shown = std::clamp(state_.FixDigits, MinFixDigits, MaxFixDigits);
    const int next = std::clamp(shown + step, MinFixDigits, MaxFixDigits);
    if (next != shown) ApplyFix(next);
}

} // namespace pivella
