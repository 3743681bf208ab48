#pragma once
// What the engine's undo and tape tests do to a calculator beyond its keys.
#include "engine/Calculator.h"

#include <string>
#include <vector>

namespace pivella::test {

// Runs `words` (separated by blanks) on `calc`, faults allowed: pivella-keys key names, and
// "undo", "redo", "paste:NUMBER" (EnterNumber), "fix:N" (the Fix box set to N), "switch" (the
// window's mode switch). Returns the faults met, in order.
std::vector<Fault> Perform(Calculator& calc, const std::string& words);

} // namespace pivella::test
