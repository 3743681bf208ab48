/*
 * Turns key events into window actions. VirtualKeyOf maps a Qt key to a classic virtual-key code,
 * then FormKeyDownAction maps that code and the held modifiers to a KeyAction. Typed characters go
 * through FormKeyPressAction instead. An unknown key gives code 0 and no action.
 */
#include "ui/KeyMap.h"

namespace {

constexpr int VkBack = 8, VkReturn = 13, VkEscape = 27, VkUp = 38, VkDown = 40, VkInsert = 45,
              VkDelete = 46;
constexpr int VkF1 = 0x70, VkF3 = 0x72, VkF10 = 0x79;

// Keypad digits take consecutive codes, so Key_7 gives 0x60 + 7 = 0x67. Period and comma both give
// the decimal key's code. Zero means not a keypad key.
int KeypadVirtualKey(int qtKey) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 0x60 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk:
        return 0x6A;
    case Qt::Key_Plus:
        return 0x6B;
    case Qt::Key_Minus:
        return 0x6D;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return 0x6E;
    case Qt::Key_Slash:
        return 0x6F;
    default:
        return 0;
    }
}

// Ctrl shortcuts: the low byte of the code as a character, upper-cased (only "a" to "z").
KeyAction CtrlShortcut(int virtualKey, bool classicMode) {
    // Letter codes from VirtualKeyOf are already upper case, but other codes can read as a
    // lower-case letter. Keypad 3 is 0x63, whose low byte is 'c', so Ctrl with keypad 3 copies X
    // just as Ctrl+C does.
    int character = virtualKey & 0xFF;
    if (character >= 'a' && character <= 'z') character -= 'a' - 'A';
    switch (character) {
    case 'C':
        return {KeyCommand::CopyX};
    case 'F':
        return {KeyCommand::TopMost};
    case 'I':
        return {KeyCommand::Hints};
    case 'T':
        return {KeyCommand::Transparent};
    case 'X':
        return classicMode ? KeyAction{} : KeyAction{KeyCommand::Exchange};
    default:
        return {};
    }
}

} // namespace

// The keypad table is tried only when the event carries the keypad modifier, so a keypad digit and
// a top-row digit get different codes. F10 gives 0x70 + 9 = 0x79, the code FormKeyDownAction reads
// as F10.
int VirtualKeyOf(int qtKey, bool keypadModifier) {
    if (keypadModifier) {
        if (const int keypad = KeypadVirtualKey(qtKey); keypad != 0) return keypad;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VkF1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return VkBack;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VkReturn;
    case Qt::Key_Escape:
        return VkEscape;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return VkUp;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return VkDown;
    case Qt::Key_Insert:
        return VkInsert;
    case Qt::Key_Delete:
        return VkDelete;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return 0xBB;
    case Qt::Key_Comma:
        return 0xBC;
    case Qt::Key_Minus:
        return 0xBD;
    case Qt::Key_Period:
        return 0xBE;
    default:
        return 0;
    }
}

// Named keys are matched first, whatever modifiers are held. Any other code is read as a Ctrl
// shortcut only while Ctrl is held.
KeyAction FormKeyDownAction(int virtualKey, Qt::KeyboardModifiers modifiers, bool classicMode) {
    const bool ctrlHeld = modifiers.testFlag(Qt::ControlModifier);
    const bool altHeld = modifiers.testFlag(Qt::AltModifier);
    const bool shiftHeld = modifiers.testFlag(Qt::ShiftModifier);
    switch (virtualKey) {
    case VkBack:
        return {KeyCommand::Backspace};
    case VkReturn:
        return {KeyCommand::Enter};
    case VkEscape:
        return {KeyCommand::MinimizeToggle};
    case VkUp:
        return classicMode ? KeyAction{} : KeyAction{KeyCommand::RollUp};
    case VkDown:
        return classicMode ? KeyAction{} : KeyAction{KeyCommand::RollDown};
    case VkDelete:
        return {ctrlHeld ? KeyCommand::ClearAll : KeyCommand::ClearX};
    case VkF1:
        return {KeyCommand::QuickHelp, -1, true};
    case VkF3:
        return classicMode ? KeyAction{} : KeyAction{KeyCommand::ShowStack};
    case VkF10: // the desktop's keyboard chord for a context menu
        return modifiers == Qt::ShiftModifier ? KeyAction{KeyCommand::MainMenu} : KeyAction{};
    // Shift+Insert pastes only when Shift is held without Ctrl or Alt. Ctrl+V pastes with or
    // without Shift, but not with Alt.
    case VkInsert:
        return shiftHeld && !ctrlHeld && !altHeld ? KeyAction{KeyCommand::Paste} : KeyAction{};
    case 'V':
        return ctrlHeld && !altHeld ? KeyAction{KeyCommand::Paste} : KeyAction{};
    default:
        return ctrlHeld ? CtrlShortcut(virtualKey, classicMode) : KeyAction{};
    }
}

// Digits carry their value, so '7' gives Digit with 7. '=' acts as Enter only in classic mode.
KeyAction FormKeyPressAction(QChar character, bool classicMode) {
    const char16_t c = character.unicode();
    if (c >= u'0' && c <= u'9') return {KeyCommand::Digit, c - u'0'};
    switch (c) {
    case u'.':
        return {KeyCommand::Point};
    case u'+':
        return {KeyCommand::Plus};
    case u'-':
        return {KeyCommand::Minus};
    case u'*':
        return {KeyCommand::Multiply};
    case u'/':
        return {KeyCommand::Divide};
    case u'%':
        return {KeyCommand::Percent};
    case u'=':
        return classicMode ? KeyAction{KeyCommand::Enter} : KeyAction{};
    default:
        return {};
    }
}

// Delete is ruled out first, so with Num Lock off the key at the decimal place still deletes.
// Otherwise that place alone is enough, and anywhere else only a keypad period or comma counts.
bool IsKeypadDecimalKey(int qtKey, bool keypadModifier, bool atKeypadDecimalPlace) {
    if (qtKey == Qt::Key_Delete) return false; // Num Lock off: the key is Delete
    if (atKeypadDecimalPlace) return true;
    return keypadModifier && (qtKey == Qt::Key_Period || qtKey == Qt::Key_Comma);
}

// A comma typed by the keypad decimal key becomes '.', which FormKeyPressAction reads as Point.
// Characters that are not printable pass through unchanged.
QChar TypedCharacter(QChar character, bool keypadDecimalKey) {
    if (keypadDecimalKey && character.isPrint()) return QChar(u'.');
    return character;
}
