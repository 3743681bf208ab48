// The calculator window's keypad as a part of the window: it wires every keypad button straight
// to its action (ui/keypad/KeypadKeys) and turns the window's key presses into actions
// (ui/keypad/KeyMap). It reaches the window only through KeypadWindow: pressing an engine key
// through the window's engine gate, the window's commands by their row, and the mode.
#pragma once

#include "ui/WindowControls.h"
#include "ui/keypad/KeypadKeys.h"
#include "ui/keypad/WindowCommandRunner.h"

#include <QObject>

#include <functional>

class QKeyEvent;

// What the keypad asks of the window it is part of.
struct KeypadWindow {
    std::function<void(pivella::Key)> pressKey;
    WindowCommandRunner* commands = nullptr;
    std::function<bool()> isClassic;
};

class Keypad : public QObject {
    Q_OBJECT
public:
    // Connects every keypad button of `layout`; the keypad lives as long as `parent`.
    Keypad(const WindowControls& layout, KeypadWindow window, QObject* parent);

    // A key pressed in the window: its key code, then, when the code did nothing, the
    // character it types unless Ctrl or Alt make it a shortcut.
    void KeyPressed(const QKeyEvent& event);

    // Presses the action's engine key or runs its window command, asked for by `trigger`;
    // nothing for no action.
    void Do(const KeyAction& action, Trigger trigger) const;

private:
    KeypadWindow window_;
};
