// The keys of a keypad button as a person names them (French key names, as the manual writes
// them): what the button's accessible object reports to screen readers.
#pragma once

#include "ui/keypad/KeypadKeys.h"

#include <QString>

// Every key bound to a button, separated by ", ": "Ctrl+Suppr", "Maj+F10", "^", "., ,",
// "= (mode classique)"; empty for none. A dead key is named by the character it stands for.
QString KeyLabel(const KeyBindings& keys);
