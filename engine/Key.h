#pragma once
// Every key of the calculator, of both modes. Calculator::Press applies one; the window's
// buttons and keyboard, and pivella-keys' key names, each map to one of these.
#include <cstdint>

namespace pivella {

enum class Key : std::uint8_t {
    // Number entry.
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Point,
    ChangeSign,
    Backspace,
    ClearX,
    ClearAll,
    Enter, // pushes X in RPN mode, "=" in classic mode
    // The nine two-operand keys.
    Plus,
    Minus,
    Multiply,
    Divide,
    Percent,
    Mod,
    DivE,
    Power,
    Mean,
    // RPN only: the stack keys.
    Exchange,
    RollUp,
    RollDown,
    // The Fix spin box's up and down buttons.
    FixUp,
    FixDown,
    // The one-operand functions.
    Inverse,
    Square,
    Cube,
    SquareRoot,
    IntPart,
    FracPart,
    RoundMoney,
    Factorial,
    // Constant, memory, Last X (RPN only) and the mode switch.
    Pi,
    MemoryAdd,
    MemorySubtract,
    MemoryRecall,
    MemoryClear,
    LastX,
    Mode,
};

// The number of keys: every Key lies in [0, KeyCount).
inline constexpr int KeyCount = static_cast<int>(Key::Mode) + 1;

// The key of a digit, 0 to 9.
constexpr Key DigitKey(int digit) {
    return static_cast<Key>(static_cast<int>(Key::Digit0) + digit);
}

} // namespace pivella
