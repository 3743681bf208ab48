#include "keys/KeyPress.h"

#include <iterator>
#include <utility>

namespace pivella {

namespace {

constexpr std::pair<std::string_view, Key> kNames[] = {
    {"0", Key::Digit0},
    {"1", Key::Digit1},
    {"2", Key::Digit2},
    {"3", Key::Digit3},
    {"4", Key::Digit4},
    {"5", Key::Digit5},
    {"6", Key::Digit6},
    {"7", Key::Digit7},
    {"8", Key::Digit8},
    {"9", Key::Digit9},
    {".", Key::Point},
    {"+/-", Key::ChangeSign},
    {"bs", Key::Backspace},
    {"clx", Key::ClearX},
    {"clear", Key::ClearAll},
    {"enter", Key::Enter},
    {"+", Key::Plus},
    {"-", Key::Minus},
    {"*", Key::Multiply},
    {"/", Key::Divide},
    {"%", Key::Percent},
    {"mod", Key::Mod},
    {"div", Key::DivE},
    {"y^x", Key::Power},
    {"moy", Key::Mean},
    {"x<>y", Key::Exchange},
    {"rollup", Key::RollUp},
    {"rolldown", Key::RollDown},
    {"fix+", Key::FixUp},
    {"fix-", Key::FixDown},
    {"1/x", Key::Inverse},
    {"x^2", Key::Square},
    {"x^3", Key::Cube},
    {"sqrt", Key::SquareRoot},
    {"int", Key::IntPart},
    {"frc", Key::FracPart},
    {"rnd", Key::RoundMoney},
    {"x!", Key::Factorial},
    {"pi", Key::Pi},
    {"m+", Key::MemoryAdd},
    {"m-", Key::MemorySubtract},
    {"mr", Key::MemoryRecall},
    {"mc", Key::MemoryClear},
    {"lastx", Key::LastX},
    {"mode", Key::Mode},
};
static_assert(std::size(kNames) == KeyCount, "every key has a name");

} // namespace

std::optional<Key> KeyNamed(std::string_view name) {
    for (const auto& [keyName, key] : kNames)
        if (keyName == name) return key;
    return std::nullopt;
}

std::optional<Fault> PressKey(Calculator& calc, std::string_view name) {
    const std::optional<Key> key = KeyNamed(name);
    if (!key) return std::nullopt;
    return calc.Press(*key);
}

bool IsKeyName(std::string_view name) {
    return KeyNamed(name).has_value();
}

} // namespace pivella
