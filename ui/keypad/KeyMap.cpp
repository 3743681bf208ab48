#include "ui/keypad/KeyMap.h"

#include <optional>

namespace {

namespace Vk = VirtualKey;

int KeypadVirtualKey(int qtKey) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return Vk::Keypad0 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk:
        return Vk::KeypadMultiply;
    case Qt::Key_Plus:
        return Vk::KeypadAdd;
    case Qt::Key_Minus:
        return Vk::KeypadSubtract;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return Vk::KeypadDecimal;
    case Qt::Key_Slash:
        return Vk::KeypadDivide;
    default:
        return 0;
    }
}

// The Ctrl shortcuts' letter: the low byte of the code as a character, upper-cased (only "a" to
// "z"), so that the keypad and function keys whose codes read as lower-case letters act alike.
char CtrlLetterOf(int virtualKey) {
    int character = virtualKey & 0xFF;
    if (character >= 'a' && character <= 'z') character -= 'a' - 'A';
    return static_cast<char>(character);
}

bool HeldAsAsked(Held held, Qt::KeyboardModifiers modifiers) {
    const bool ctrlHeld = modifiers.testFlag(Qt::ControlModifier);
    switch (held) {
    case Held::Any:
        return true;
    case Held::Ctrl:
        return ctrlHeld;
    case Held::NoCtrl:
        return !ctrlHeld;
    case Held::ShiftOnly:
        return modifiers == Qt::ShiftModifier;
    }
    return false;
}

// What a keypad key's keys do: its button's action, or the window command its keys ask for
// instead; nothing for an RPN-only key in classic mode.
KeyAction InMode(const KeypadKey& key, bool classicMode) {
    if (classicMode && key.modes.rpnOnly) return {};
    return key.keys.keyCommand ? Command(*key.keys.keyCommand) : key.action;
}

// Whether a key row's characters include `character`; a letter matches in either case.
bool TypedBy(const KeyBindings& keys, QChar character) {
    if (keys.typed == nullptr || character.unicode() > 0x7F) return false;
    char typed = static_cast<char>(character.unicode());
    if (typed >= 'A' && typed <= 'Z') typed = static_cast<char>(typed - 'A' + 'a');
    for (const char* c = keys.typed; *c != 0; ++c)
        if (*c == typed) return true;
    return false;
}

// The window's own key codes, which no keypad key takes: an action, possibly none, or nullopt
// for another code.
std::optional<KeyAction> WindowKeyCode(int virtualKey, Qt::KeyboardModifiers modifiers) {
    const bool ctrlHeld = modifiers.testFlag(Qt::ControlModifier);
    const bool altHeld = modifiers.testFlag(Qt::AltModifier);
    const bool shiftHeld = modifiers.testFlag(Qt::ShiftModifier);
    // F2 opens and closes the tape; with Ctrl it reads as the Ctrl letter Q, which does
    // nothing. Ctrl+Y is the Y key itself: Ctrl+F10, whose code reads as the same letter, stays
    // without effect.
    constexpr int kF2 = 0x71;
    if (virtualKey == kF2 && !ctrlHeld) return Command(WindowCommand::Tape);
    if (virtualKey == 'Y' && ctrlHeld) return Command(WindowCommand::Redo);
    switch (virtualKey) {
    case Vk::F1:
        return Command(WindowCommand::QuickHelp);
    case Vk::F4:
        // With Ctrl it stays the Ctrl letter its code reads as.
        if (modifiers == Qt::NoModifier) return Command(WindowCommand::FocusStack);
        return std::nullopt;
    case Vk::Insert:
        return shiftHeld && !ctrlHeld && !altHeld ? Command(WindowCommand::Paste) : KeyAction{};
    case 'V':
        return ctrlHeld && !altHeld ? Command(WindowCommand::Paste) : KeyAction{};
    case Vk::MenuKey:
        // The desktop's key for a context menu, alone: the main menu from the keyboard.
        return (modifiers & ~Qt::KeypadModifier) == Qt::NoModifier
                   ? Command(WindowCommand::MenuFromKeyboard)
                   : KeyAction{};
    default:
        return std::nullopt;
    }
}

// The window's own Ctrl letters. Z is undo, with Shift redo: Ctrl+F11, whose code reads as "z",
// does the same.
KeyAction WindowCtrlLetter(char letter, Qt::KeyboardModifiers modifiers) {
    if (letter == 'Z')
        return Command(modifiers.testFlag(Qt::ShiftModifier) ? WindowCommand::Redo
                                                             : WindowCommand::Undo);
    switch (letter) {
    case 'F':
        return Command(WindowCommand::TopMost);
    case 'I':
        return Command(WindowCommand::Hints);
    case 'T':
        return Command(WindowCommand::Transparent);
    default:
        return {};
    }
}

} // namespace

int VirtualKeyOf(int qtKey, bool keypadModifier) {
    if (keypadModifier) {
        if (const int keypad = KeypadVirtualKey(qtKey); keypad != 0) return keypad;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return Vk::F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return Vk::Back;
    case Qt::Key_Tab:
        return Vk::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Vk::Return;
    case Qt::Key_Escape:
        return Vk::Escape;
    case Qt::Key_Space:
        return Vk::Space;
    case Qt::Key_PageUp:
        return Vk::PageUp;
    case Qt::Key_PageDown:
        return Vk::PageDown;
    case Qt::Key_End:
        return Vk::End;
    case Qt::Key_Home:
        return Vk::Home;
    case Qt::Key_Left:
        return Vk::Left;
    case Qt::Key_Up:
        return Vk::Up;
    case Qt::Key_Right:
        return Vk::Right;
    case Qt::Key_Down:
        return Vk::Down;
    case Qt::Key_Insert:
        return Vk::Insert;
    case Qt::Key_Delete:
        return Vk::Delete;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return Vk::EqualsKey;
    case Qt::Key_Comma:
        return Vk::CommaKey;
    case Qt::Key_Minus:
        return Vk::MinusKey;
    case Qt::Key_Period:
        return Vk::PeriodKey;
    case Qt::Key_Dead_Circumflex:
        return Vk::DeadCircumflex;
    case Qt::Key_Menu:
        return Vk::MenuKey;
    default:
        return 0;
    }
}

// A code bound to a keypad key acts when the modifiers are those its binding asks for. With
// other modifiers it does nothing, except that a code bound without Ctrl (F9, F5) still reads
// as its Ctrl letter with Ctrl held (Ctrl+F9 as Ctrl+X). The Ctrl letters come after every code.
KeyAction ActionOfKeyCode(int virtualKey, Qt::KeyboardModifiers modifiers, bool classicMode) {
    if (virtualKey == 0) return {};
    bool codeBound = false;
    bool leavesCtrl = false;
    for (const KeypadKey& key : KeypadKeys()) {
        if (key.keys.code != virtualKey) continue;
        codeBound = true;
        if (HeldAsAsked(key.keys.held, modifiers)) return InMode(key, classicMode);
        leavesCtrl = leavesCtrl || key.keys.held == Held::NoCtrl;
    }
    if (codeBound && !leavesCtrl) return {};
    if (const std::optional<KeyAction> own = WindowKeyCode(virtualKey, modifiers)) return *own;
    if (!modifiers.testFlag(Qt::ControlModifier)) return {};
    const char letter = CtrlLetterOf(virtualKey);
    for (const KeypadKey& key : KeypadKeys())
        if (key.keys.ctrlLetter != 0 && key.keys.ctrlLetter == letter)
            return InMode(key, classicMode);
    return WindowCtrlLetter(letter, modifiers);
}

KeyAction ActionOfCharacter(QChar character, bool classicMode) {
    for (const KeypadKey& key : KeypadKeys()) {
        if (!TypedBy(key.keys, character)) continue;
        if (key.keys.typedInClassicOnly && !classicMode) return {};
        return InMode(key, classicMode);
    }
    return {};
}

bool IsKeypadDecimalKey(int qtKey, bool keypadModifier, bool atKeypadDecimalPlace) {
    if (qtKey == Qt::Key_Delete) return false; // Num Lock off: the key is Delete
    if (atKeypadDecimalPlace) return true;
    return keypadModifier && (qtKey == Qt::Key_Period || qtKey == Qt::Key_Comma);
}

QChar TypedCharacter(QChar character, bool keypadDecimalKey) {
    if (keypadDecimalKey && character.isPrint()) return QChar(u'.');
    return character;
}
