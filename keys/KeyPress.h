#pragma once
// Pressing the words of pivella-keys' input (engine/KeyWords.h). Pressing goes through
// Calculator::Press, so a word does exactly what the window's buttons and keys do.
#include "engine/Calculator.h"
#include "engine/KeyWords.h"

#include <vector>

namespace pivella {

// Presses what `word` stands for; returns the faults met, in order (each key of a number typed
// at once may meet one, as each of its keys would in the window).
std::vector<Fault> PressWord(Calculator& calc, const KeyWord& word);

} // namespace pivella
