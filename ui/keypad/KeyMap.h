// The calculator's keyboard: what a key or a typed character does. Keys are first rendered as
// the classic virtual-key codes the keyboard is written in (8 Backspace, 13 Enter, 27 Escape,
// 38/40 arrows, 46 Delete, 0x60-0x69 keypad digits, 0x70.. F1..), so that the Ctrl shortcuts
// work on the low byte of the code as a character: Ctrl with keypad 3, 6 or 9, F5 or F9 acts
// like Ctrl with C, F, I, T or X. The keypad's keys are bound in the keypad table
// (ui/keypad/KeypadKeys); the window's own shortcuts (quick help, paste, options) here.
#pragma once

#include "ui/keypad/KeypadKeys.h"

#include <QChar>
#include <Qt>

// The virtual-key code of a Qt key (0 when the key has none); keypadModifier says the key
// came from the numeric keypad. The dead circumflex has a code of its own (it types nothing).
int VirtualKeyOf(int qtKey, bool keypadModifier);

// What a key press does with the modifiers held; keys bound to RPN-only operations do nothing
// in classic mode.
KeyAction ActionOfKeyCode(int virtualKey, Qt::KeyboardModifiers modifiers, bool classicMode);

// What a typed character does: the keypad table's characters, a letter in either case. Only
// "=" looks at the mode: it acts as Enter in classic mode (on the French keyboard it is an
// unshifted key) and is unbound in RPN. The comma types the point, as "." does: it is the
// decimal separator of French, Belgian, Swiss and German users.
KeyAction ActionOfCharacter(QChar character, bool classicMode);

// Whether a key is the numeric keypad's decimal key while it types (Num Lock on): a keypad key
// read as "." or ",", or whatever non-Delete key sits at the decimal key's place on the
// keyboard (`atKeypadDecimalPlace`), since some layouts give it a plain "," or ".".
bool IsKeypadDecimalKey(int qtKey, bool keypadModifier, bool atKeypadDecimalPlace);

// The character a key types for the calculator: the keypad's decimal key types the point
// whatever character the layout gives it (".", "," or the keypad separator).
QChar TypedCharacter(QChar character, bool keypadDecimalKey);
