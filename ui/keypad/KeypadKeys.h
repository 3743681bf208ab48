// The calculator window's keypad as one table: for every button, what it does (the engine key
// it presses, or the window command of the few buttons that are not calculator keys), its face,
// its place in each mode layout and its keyboard bindings. The layout (BuildWindowControls), the
// mode layouts (ModeLayouts), the keyboard (KeyMap) and the keypad's wiring (Keypad) all read it.
#pragma once

#include "engine/Key.h"
#include "ui/WindowControls.h"
#include "ui/glyphs/GlyphList.h"

#include <optional>
#include <span>

// What the window does besides pressing engine keys: the commands of the keypad's window
// buttons, of keyboard shortcuts that no button carries, of the main menu's items and of the
// notification area's icon and menu. Each is a row of the window's command table, which runs
// it (shell/CalculatorWindowCommands.cpp).
enum class WindowCommand {
    SwitchMode,
    ShowStack,
    CopyX,    // the clipboard button and Ctrl+C
    Minimize, // also Escape, the main menu's item, the notification-area icon and its show item
    Exit,
    Menu, // the menu button, a right click on the window
    QuickHelp,
    TopMost,
    Hints,
    Transparent,
    Paste,            // Ctrl+V, Shift+Insert: a number from the clipboard into X
    FocusStack,       // F4: the keyboard into the stack list (RPN mode), Escape back to X
    Undo,             // Ctrl+Z (and Ctrl+F11): takes the last step back
    Redo,             // Ctrl+Y, Ctrl+Shift+Z (and Ctrl+Shift+F11): takes it again
    Tape,             // F2: opens or closes the tape
    MenuFromKeyboard, // Shift+F10, the Menu key: the menu at its button, first item selected
    About,
    Skins,
    Manual,
    DesktopShortcut,
    AutostartShortcut,
    ExitFromNotificationArea, // the icon menu's close item: ends the program, window hidden or not
    FixStep,                  // the Fix box's arrows (or wheel): the engine's Fix follows the box
};

// What a button or a key does: presses an engine key, runs a window command, or nothing.
struct KeyAction {
    enum class Does { Nothing, PressEngineKey, RunCommand };
    Does does = Does::Nothing;
    pivella::Key key = pivella::Key::Digit0;           // for Does::PressEngineKey
    WindowCommand command = WindowCommand::SwitchMode; // for Does::RunCommand

    bool operator==(const KeyAction&) const = default;
};

constexpr KeyAction Press(pivella::Key key) {
    return {KeyAction::Does::PressEngineKey, key, {}};
}
constexpr KeyAction Command(WindowCommand command) {
    return {KeyAction::Does::RunCommand, {}, command};
}

// The classic virtual-key codes the keyboard is written in (see KeyMap.h): the keys that
// have one, by name. A code's low byte read as a character gives its Ctrl letter: keypad 1 to
// 9 read as a to i, F1 to F12 as p to {.
namespace VirtualKey {
inline constexpr int Back = 8, Tab = 9, Return = 13, Escape = 27, Space = 32, PageUp = 33,
                     PageDown = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40,
                     Insert = 45, Delete = 46;
// The Menu key (the desktop's key for a context menu); its low byte is no letter.
inline constexpr int MenuKey = 0x5D;
inline constexpr int Keypad0 = 0x60, KeypadMultiply = 0x6A, KeypadAdd = 0x6B, KeypadSubtract = 0x6D,
                     KeypadDecimal = 0x6E, KeypadDivide = 0x6F;
inline constexpr int F1 = 0x70, F3 = 0x72, F4 = 0x73, F5 = 0x74, F9 = 0x78, F10 = 0x79;
// The main keyboard's "=", ",", "-", "." keys.
inline constexpr int EqualsKey = 0xBB, CommaKey = 0xBC, MinusKey = 0xBD, PeriodKey = 0xBE;
// The circumflex as a dead key (French, Belgian, Swiss, German and US-international layouts),
// which types nothing of its own once the window composes no text; its low byte is no letter.
inline constexpr int DeadCircumflex = 0xDC;
} // namespace VirtualKey

// Which modifiers a key-code binding asks for.
enum class Held {
    Any,       // whatever is held
    Ctrl,      // Ctrl held
    NoCtrl,    // Ctrl not held: with Ctrl the key reads as its Ctrl letter instead
    ShiftOnly, // Shift and nothing else
};

// A keypad key's keyboard bindings: a key code, a Ctrl shortcut (the letter read on the low
// byte of the key code, so that a keypad or function key whose code reads as that letter acts
// alike), typed characters (possibly in classic mode only; a letter in either case), and a key
// the desktop's window manager gives the button's action (named to users, never handled here).
// The keys press the button's action unless `keyCommand` names another window command.
struct KeyBindings {
    int code = 0; // 0: none
    Held held = Held::Any;
    char ctrlLetter = 0;         // 0: none; upper case
    const char* typed = nullptr; // the characters, any of which acts; null: none
    bool typedInClassicOnly = false;
    std::optional<WindowCommand> keyCommand; // none: as the button
    const char* desktopKey = nullptr;        // as users name it; null: none
};

constexpr KeyBindings KeyCode(int code, Held held = Held::Any) {
    KeyBindings b;
    b.code = code;
    b.held = held;
    return b;
}
constexpr KeyBindings CtrlLetter(char letter) {
    KeyBindings b;
    b.ctrlLetter = letter;
    return b;
}
constexpr KeyBindings Typed(const char* characters) {
    KeyBindings b;
    b.typed = characters;
    return b;
}
constexpr KeyBindings TypedInClassic(const char* characters) {
    KeyBindings b = Typed(characters);
    b.typedInClassicOnly = true;
    return b;
}
constexpr KeyBindings KeysDo(WindowCommand command) {
    KeyBindings b;
    b.keyCommand = command;
    return b;
}
constexpr KeyBindings ByTheDesktop(const char* key) {
    KeyBindings b;
    b.desktopKey = key;
    return b;
}
constexpr KeyBindings operator|(KeyBindings a, const KeyBindings& b) {
    if (b.code != 0) {
        a.code = b.code;
        a.held = b.held;
    }
    if (b.ctrlLetter != 0) a.ctrlLetter = b.ctrlLetter;
    if (b.typed != nullptr) {
        a.typed = b.typed;
        a.typedInClassicOnly = b.typedInClassicOnly;
    }
    if (b.keyCommand) a.keyCommand = b.keyCommand;
    if (b.desktopKey != nullptr) a.desktopKey = b.desktopKey;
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

// One keypad button.
struct KeypadKey {
    const char* name; // the object name
    // The named member of WindowControls that also holds it, for the few buttons the window's
    // code reaches one by one; null for the others, held by row only (keypadButtons).
    FlatButton* WindowControls::*member;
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

// The button whose action is `action` (a button's, not its keys'); null when none has it.
FlatButton* ButtonFor(const WindowControls& layout, const KeyAction& action);
