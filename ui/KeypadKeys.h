// The calculator window's keypad as one table: for every button, what it does (the engine key
// it presses, or the window command of the few buttons that are not calculator keys), its face,
// its place in each mode layout and its keyboard bindings. The layout (BuildWindowControls), the
// mode layouts (ModeLayouts), the keyboard (KeyMap) and the keypad's wiring (Keypad) all read it.
#pragma once

#include "engine/Key.h"
#include "ui/WindowControls.h"

#include <span>

// What the window does besides pressing engine keys: the commands of the keypad's window
// buttons, and those of keyboard shortcuts that no button carries.
enum class WindowCommand {
    None,
    PressKey, // not a window command: the action presses its engine key
    SwitchMode,
    ShowStack,
    CopyXButton, // the clipboard button: copies X once the window is ready
    Minimize,    // also Escape
    Exit,
    Menu, // also Shift+F10
    QuickHelp,
    CopyX, // Ctrl+C
    TopMost,
    Hints,
    Transparent,
    Paste, // Ctrl+V, Shift+Insert: a number from the clipboard into X
    Undo,  // Ctrl+Z (and Ctrl+F11): takes the last step back
    Redo,  // Ctrl+Y, Ctrl+Shift+Z (and Ctrl+Shift+F11): takes it again
    Tape,  // F2: opens or closes the tape
};

// What a button or a key does: presses an engine key, asks the window for a command, or nothing.
struct KeyAction {
    WindowCommand command = WindowCommand::None;
    pivella::Key key = pivella::Key::Digit0; // for WindowCommand::PressKey

    bool operator==(const KeyAction&) const = default;
};

constexpr KeyAction Press(pivella::Key key) {
    return {WindowCommand::PressKey, key};
}
constexpr KeyAction Command(WindowCommand command) {
    return {command};
}

// The classic virtual-key codes the keyboard is written in (see KeyMap.h).
namespace VirtualKey {
inline constexpr int Back = 8, Return = 13, Escape = 27, Up = 38, Down = 40, Insert = 45,
                     Delete = 46, F1 = 0x70, F3 = 0x72, F10 = 0x79;
}

// Which modifiers a key-code binding asks for.
enum class Held {
    Any,       // whatever is held
    Ctrl,      // Ctrl held
    NoCtrl,    // Ctrl not held
    ShiftOnly, // Shift and nothing else
};

// A keypad key's keyboard bindings: a key code, a Ctrl shortcut (the letter read on the low
// byte of the key code, so that a keypad or function key whose code reads as that letter acts
// alike), a typed character (possibly in classic mode only).
struct KeyBindings {
    int code = 0; // 0: none
    Held held = Held::Any;
    char ctrlLetter = 0; // 0: none; upper case
    char typed = 0;      // 0: none
    bool typedInClassicOnly = false;
};

constexpr KeyBindings KeyCode(int code, Held held = Held::Any) {
    return {code, held, 0, 0, false};
}
constexpr KeyBindings CtrlLetter(char letter) {
    return {0, Held::Any, letter, 0, false};
}
constexpr KeyBindings Typed(char character) {
    return {0, Held::Any, 0, character, false};
}
constexpr KeyBindings TypedInClassic(char character) {
    return {0, Held::Any, 0, character, true};
}
constexpr KeyBindings operator|(KeyBindings a, const KeyBindings& b) {
    if (b.code != 0) {
        a.code = b.code;
        a.held = b.held;
    }
    if (b.ctrlLetter != 0) a.ctrlLetter = b.ctrlLetter;
    if (b.typed != 0) {
        a.typed = b.typed;
        a.typedInClassicOnly = b.typedInClassicOnly;
    }
    return a;
}
inline constexpr KeyBindings NoKeys{};

// A button's font.
struct KeyFont {
    const char* family;
    int pixelSize;
    bool bold;
};

// How the mode layouts treat a button: most keep their place whatever the mode; some are set
// again at every switch (the Enter button, whose face changes), hidden in classic mode (the
// RPN-only keys: they also do nothing from the keyboard there) or wider in classic mode.
struct InModes {
    bool placedBySwitch = false;
    bool rpnOnly = false;
    int classicWidth = 0; // 0: as in RPN mode
};
inline constexpr InModes AnyMode{};
inline constexpr InModes PlacedBySwitch{true, false, 0};
inline constexpr InModes RpnOnly{true, true, 0};
constexpr InModes ClassicWidth(int width) {
    return {true, false, width};
}

inline constexpr int NoGlyph = -1;

// One keypad button.
struct KeypadKey {
    const char* name; // the object name
    FlatButton* WindowControls::*
        member; // its member of WindowControls; null for a digit (digitButtons)
    KeyAction action;
    QRect place; // in the RPN layout
    const char* caption;
    int glyph; // a picture of the glyph list instead of the caption, or NoGlyph
    const char* hint;
    const char* accessibleName;
    KeyFont font;
    bool showsTooltip;
    InModes modes;
    KeyBindings keys;
};

// Every keypad button, in the order they are built.
std::span<const KeypadKey> KeypadKeys();

// The button of a row in a built layout.
FlatButton* ButtonOf(const WindowControls& layout, const KeypadKey& key);
FlatButton*& ButtonOf(WindowControls& layout, const KeypadKey& key);
