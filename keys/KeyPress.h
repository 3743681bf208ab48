#pragma once
// The key names of pivella-keys and the calculator key each one names. Pressing goes through
// Calculator::Press, so a name does exactly what the window's button does.
#include "engine/Calculator.h"

#include <optional>
#include <string_view>

namespace pivella {

// The key named `name`, or nothing for an unknown name.
std::optional<Key> KeyNamed(std::string_view name);

// Presses the key named `name`; returns the fault it met, or nothing for an unknown name.
std::optional<Fault> PressKey(Calculator& calc, std::string_view name);

// Whether `name` is a key name.
bool IsKeyName(std::string_view name);

} // namespace pivella
