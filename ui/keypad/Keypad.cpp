#include "ui/keypad/Keypad.h"

#include "ui/keypad/FlatButton.h"
#include "ui/keypad/KeyMap.h"

#include <QKeyEvent>

namespace {

// The numeric keypad's decimal key by its place on the keyboard: X key code 91 (<KPDL>, in the
// evdev and the older xfree86 key codes alike). Layouts that give it a plain "," or "."
// (kpdl:commaoss) make Qt see it as a main-keyboard key; its place tells it apart.
bool AtKeypadDecimalPlace(const QKeyEvent& event) {
    constexpr quint32 KeypadDecimalKeyCode = 91;
    return event.nativeScanCode() == KeypadDecimalKeyCode;
}

} // namespace

Keypad::Keypad(const WindowControls& layout, KeypadWindow window, QObject* parent)
    : QObject(parent), window_(std::move(window)) {
    for (const KeypadKey& key : KeypadKeys()) {
        const KeyAction action = key.action;
        connect(ButtonOf(layout, key), &QToolButton::clicked, this,
                [this, action] { Do(action, Trigger::Control); });
    }
}

void Keypad::KeyPressed(const QKeyEvent& event) {
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    const KeyAction byCode =
        ActionOfKeyCode(VirtualKeyOf(event.key(), keypad), event.modifiers(), window_.isClassic());
    Do(byCode, Trigger::Key);
    // A key that acted by its code acts once: whatever text it also carries (a dead key's
    // character) is not typed.
    if (byCode.does != KeyAction::Does::Nothing) return;
    const Qt::KeyboardModifiers chord = Qt::ControlModifier | Qt::AltModifier;
    if ((event.modifiers() & chord) || event.text().size() != 1) return;
    const bool decimalKey = IsKeypadDecimalKey(event.key(), keypad, AtKeypadDecimalPlace(event));
    Do(ActionOfCharacter(TypedCharacter(event.text().front(), decimalKey), window_.isClassic()),
       Trigger::Key);
}

void Keypad::Do(const KeyAction& action, Trigger trigger) const {
    switch (action.does) {
    case KeyAction::Does::Nothing:
        return;
    case KeyAction::Does::PressEngineKey:
        return window_.pressKey(action.key);
    case KeyAction::Does::RunCommand:
        return window_.commands->Run(action.command, trigger);
    }
}
