#include "keys/KeyPress.h"

#include <algorithm>
#include <array>
#include <utility>

namespace pivella {

namespace {

using Press = Fault (*)(Calculator&);

template <void (Calculator::*Method)()> Fault Plain(Calculator& c) {
    (c.*Method)();
    return Fault::None;
}
template <Fault (Calculator::*Method)()> Fault Faulting(Calculator& c) {
    return (c.*Method)();
}

// The spin box's buttons stop at its bounds, and it shows a stored value beyond them clamped.
Fault FixStep(Calculator& c, int step) {
    const int shown = std::clamp(c.State().FixDigits, MinFixDigits, MaxFixDigits);
    const int next = std::clamp(shown + step, MinFixDigits, MaxFixDigits);
    if (next != shown) c.ApplyFix(next);
    return Fault::None;
}

// Buttons that exist only in RPN mode; the Last X button only while enabled.
Fault RpnOnly(Calculator& c, void (Calculator::*method)()) {
    if (!c.IsClassic()) (c.*method)();
    return Fault::None;
}

constexpr std::pair<std::string_view, Press> kKeys[] = {
    {"0", [](Calculator& c) { return c.Digit(0); }},
    {"1", [](Calculator& c) { return c.Digit(1); }},
    {"2", [](Calculator& c) { return c.Digit(2); }},
    {"3", [](Calculator& c) { return c.Digit(3); }},
    {"4", [](Calculator& c) { return c.Digit(4); }},
    {"5", [](Calculator& c) { return c.Digit(5); }},
    {"6", [](Calculator& c) { return c.Digit(6); }},
    {"7", [](Calculator& c) { return c.Digit(7); }},
    {"8", [](Calculator& c) { return c.Digit(8); }},
    {"9", [](Calculator& c) { return c.Digit(9); }},
    {".", Faulting<&Calculator::Point>},
    {"+/-", Faulting<&Calculator::ChangeSign>},
    {"bs", Faulting<&Calculator::Backspace>},
    {"clx", Plain<&Calculator::ClearX>},
    {"clear", Plain<&Calculator::ClearAll>},
    {"enter", Faulting<&Calculator::Enter>},
    {"+", Faulting<&Calculator::Plus>},
    {"-", Faulting<&Calculator::Minus>},
    {"*", Faulting<&Calculator::Multiply>},
    {"/", Faulting<&Calculator::Divide>},
    {"%", Faulting<&Calculator::Percent>},
    {"mod", Faulting<&Calculator::Mod>},
    {"div", Faulting<&Calculator::DivE>},
    {"y^x", Faulting<&Calculator::Power>},
    {"moy", Faulting<&Calculator::Mean>},
    {"x<>y", [](Calculator& c) { return RpnOnly(c, &Calculator::Exchange); }},
    {"rollup", [](Calculator& c) { return RpnOnly(c, &Calculator::RollUp); }},
    {"rolldown", [](Calculator& c) { return RpnOnly(c, &Calculator::RollDown); }},
    {"fix+", [](Calculator& c) { return FixStep(c, +1); }},
    {"fix-", [](Calculator& c) { return FixStep(c, -1); }},
    {"1/x", Faulting<&Calculator::Inverse>},
    {"x^2", Faulting<&Calculator::Square>},
    {"x^3", Faulting<&Calculator::Cube>},
    {"sqrt", Faulting<&Calculator::SquareRoot>},
    {"int", Faulting<&Calculator::IntPart>},
    {"frc", Faulting<&Calculator::FracPart>},
    {"rnd", Faulting<&Calculator::RoundMoney>},
    {"x!", Faulting<&Calculator::Factorial>},
    {"pi", Faulting<&Calculator::Pi>},
    {"m+", Faulting<&Calculator::MemoryAdd>},
    {"m-", Faulting<&Calculator::MemorySubtract>},
    {"mr", Faulting<&Calculator::MemoryRecall>},
    {"mc", Plain<&Calculator::MemoryClear>},
    {"lastx",
     [](Calculator& c) {
         if (c.LastXEnabled()) return RpnOnly(c, &Calculator::RecallLastX);
         return Fault::None;
     }},
    {"mode",
     [](Calculator& c) {
         c.SwitchMode(false);
         return Fault::None;
     }},
};

const Press* Find(std::string_view name) {
    for (const auto& [keyName, press] : kKeys)
        if (keyName == name) return &press;
    return nullptr;
}

} // namespace

std::optional<Fault> PressKey(Calculator& calc, std::string_view name) {
    const Press* press = Find(name);
    if (!press) return std::nullopt;
    return (*press)(calc);
}

bool IsKeyName(std::string_view name) {
    return Find(name) != nullptr;
}

} // namespace pivella
