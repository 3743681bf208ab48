#pragma once
// What the engine's tests do to a calculator and read from it: keys typed by their
// pivella-keys names, the stack as one text, and everything a key can change.
#include "engine/Calculator.h"

#include <string>
#include <tuple>
#include <vector>

namespace pivella::test {

// Presses the keys named in `names` (pivella-keys names separated by blanks; "K*N" presses K
// N times), each of which must succeed.
void Type(Calculator& calc, const std::string& names);

// `items` joined by `separator`.
template <class Texts> std::string Joined(const Texts& items, const std::string& separator = " ") {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? separator : "") + items[i];
    return out;
}

// Everything a key can change: the window's fields and the engine's registers alike.
inline auto WholeState(const Calculator& c) {
    const CalculatorState& s = c.State();
    return std::make_tuple(c.XText(), c.YText(), c.MemoryText(), c.Stack(), c.LastXEnabled(),
                           s.MemoryValue, s.XValue, s.FixDigits, s.EntryState, s.CurrentMode,
                           s.PendingOp, s.LastXValue);
}

} // namespace pivella::test
