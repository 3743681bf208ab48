#pragma once
// The key names of pivella-keys and what each one presses on the calculator, with the same
// guards as the window's buttons: a key whose button is hidden or disabled does nothing.
#include "engine/Calculator.h"

#include <optional>
#include <string_view>

namespace pivella {

// Presses the key named `name`; returns the fault it met, or nothing for an unknown name.
std::optional<Fault> PressKey(Calculator& calc, std::string_view name);

// Whether `name` is a key name.
bool IsKeyName(std::string_view name);

} // namespace pivella
