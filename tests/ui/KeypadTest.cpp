// The keypad part of the window: each key press (key, modifiers, the text it types, its place
// on the keyboard) in each mode does what the calculator's keyboard does: the engine keys it
// presses and the window commands it asks for, in order. The Ctrl shortcuts on keypad and
// function key codes, "=" as Enter in classic mode only, the keypad's decimal key on every
// layout, the paste keys, Shift+F10, and the RPN-only keys doing nothing in classic mode. Also
// every keypad button pressing its own key.
#include "ui/Keypad.h"
#include "ui/WindowControls.h"

#include <QKeyEvent>
#include <QTest>

char* toString(const KeyAction& action) {
    if (action.command == WindowCommand::PressKey)
        return qstrdup(QByteArray("key ") + QByteArray::number(static_cast<int>(action.key)));
    return qstrdup(QByteArray("command ") + QByteArray::number(static_cast<int>(action.command)));
}

using Actions = QList<KeyAction>;
Q_DECLARE_METATYPE(KeyAction)

namespace {

using pivella::Key;
using W = WindowCommand;

constexpr int KeypadDecimalPlace = 91; // the X key code of the keypad's decimal key
constexpr int ElsewhereOnTheKeyboard = 0;

// A window recording what its keypad asks of it, in a given mode.
struct RecordingWindow {
    Actions done;
    bool classic = false;

    KeypadWindow Interface() {
        return {[this](Key key) { done.append(Press(key)); },
                [this](WindowCommand command) { done.append(Command(command)); },
                [this] { return classic; }};
    }
};

Actions Nothing() {
    return {};
}

} // namespace

class KeypadTest : public QObject {
    Q_OBJECT

    enum Mode { Rpn, Classic, BothModes };

    // A key press: the Qt key, the modifiers held, the text it types and its place.
    static void Row(const char* name, Mode mode, int key, Qt::KeyboardModifiers held,
                    const QString& text, const Actions& done, int place = ElsewhereOnTheKeyboard) {
        for (const bool classic : {false, true}) {
            if ((mode == Rpn && classic) || (mode == Classic && !classic)) continue;
            QTest::addRow("%s (%s)", name, classic ? "classic" : "rpn")
                << key << int(held) << text << place << classic << done;
        }
    }

private slots:
    void keyPresses_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("held");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("place");
        QTest::addColumn<bool>("classic");
        QTest::addColumn<Actions>("done");
        const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier,
                                    shift = Qt::ShiftModifier, alt = Qt::AltModifier,
                                    keypad = Qt::KeypadModifier;
        const auto press = [](Key key) { return Actions{Press(key)}; };
        const auto command = [](WindowCommand c) { return Actions{Command(c)}; };

        // Keys by their code, whatever the modifiers unless told.
        Row("backspace", BothModes, Qt::Key_Backspace, none, "\b", press(Key::Backspace));
        Row("ctrl backspace", BothModes, Qt::Key_Backspace, ctrl, "", press(Key::Backspace));
        Row("enter", BothModes, Qt::Key_Return, none, "\r", press(Key::Enter));
        Row("keypad enter", BothModes, Qt::Key_Enter, keypad, "\r", press(Key::Enter));
        Row("ctrl enter", BothModes, Qt::Key_Return, ctrl, "", press(Key::Enter));
        Row("escape", BothModes, Qt::Key_Escape, none, "\x1b", command(W::Minimize));
        Row("up", Rpn, Qt::Key_Up, none, "", press(Key::RollUp));
        Row("ctrl up", Rpn, Qt::Key_Up, ctrl, "", press(Key::RollUp));
        Row("up", Classic, Qt::Key_Up, none, "", Nothing());
        Row("down", Rpn, Qt::Key_Down, none, "", press(Key::RollDown));
        Row("down", Classic, Qt::Key_Down, none, "", Nothing());
        Row("delete", BothModes, Qt::Key_Delete, none, "\x7f", press(Key::ClearX));
        Row("shift delete", BothModes, Qt::Key_Delete, shift, "", press(Key::ClearX));
        Row("ctrl delete", BothModes, Qt::Key_Delete, ctrl, "", press(Key::ClearAll));
        Row("f1", BothModes, Qt::Key_F1, none, "", command(W::QuickHelp));
        Row("ctrl f1", BothModes, Qt::Key_F1, ctrl, "", command(W::QuickHelp));
        Row("f3", Rpn, Qt::Key_F3, none, "", command(W::ShowStack));
        Row("f3", Classic, Qt::Key_F3, none, "", Nothing());
        Row("shift f10", BothModes, Qt::Key_F10, shift, "", command(W::Menu));
        Row("f10", BothModes, Qt::Key_F10, none, "", Nothing());
        Row("ctrl shift f10", BothModes, Qt::Key_F10, ctrl | shift, "", Nothing());

        // Ctrl shortcuts, also from the keypad and function keys whose codes read as the same
        // letters (keypad 3, 6, 9 as c, f, i; F5 as t; F9 as x).
        Row("ctrl c", BothModes, Qt::Key_C, ctrl, "\x03", command(W::CopyX));
        Row("ctrl keypad 3", BothModes, Qt::Key_3, ctrl | keypad, "", command(W::CopyX));
        Row("ctrl 3 of the main keyboard", BothModes, Qt::Key_3, ctrl, "", Nothing());
        Row("ctrl f", BothModes, Qt::Key_F, ctrl, "", command(W::TopMost));
        Row("ctrl keypad 6", BothModes, Qt::Key_6, ctrl | keypad, "", command(W::TopMost));
        Row("ctrl i", BothModes, Qt::Key_I, ctrl, "", command(W::Hints));
        Row("ctrl keypad 9", BothModes, Qt::Key_9, ctrl | keypad, "", command(W::Hints));
        Row("ctrl t", BothModes, Qt::Key_T, ctrl, "", command(W::Transparent));
        Row("ctrl f5", BothModes, Qt::Key_F5, ctrl, "", command(W::Transparent));
        Row("ctrl x", Rpn, Qt::Key_X, ctrl, "", press(Key::Exchange));
        Row("ctrl f9", Rpn, Qt::Key_F9, ctrl, "", press(Key::Exchange));
        Row("ctrl x", Classic, Qt::Key_X, ctrl, "", Nothing());
        Row("ctrl f9", Classic, Qt::Key_F9, ctrl, "", Nothing());
        Row("ctrl shift c", BothModes, Qt::Key_C, ctrl | shift, "", command(W::CopyX));
        Row("c without ctrl", BothModes, Qt::Key_C, none, "c", Nothing());
        Row("alt c", BothModes, Qt::Key_C, alt, "c", Nothing());
        Row("f5 without ctrl", BothModes, Qt::Key_F5, none, "", Nothing());
        Row("ctrl with another letter", BothModes, Qt::Key_Q, ctrl, "", Nothing());

        // Paste: Ctrl+V and Shift+Insert only.
        Row("ctrl v", BothModes, Qt::Key_V, ctrl, "\x16", command(W::Paste));
        Row("ctrl shift v", BothModes, Qt::Key_V, ctrl | shift, "", command(W::Paste));
        Row("shift insert", BothModes, Qt::Key_Insert, shift, "", command(W::Paste));
        Row("v alone", BothModes, Qt::Key_V, none, "v", Nothing());
        Row("ctrl alt v", BothModes, Qt::Key_V, ctrl | alt, "", Nothing());
        Row("insert alone", BothModes, Qt::Key_Insert, none, "", Nothing());
        Row("ctrl insert", BothModes, Qt::Key_Insert, ctrl, "", Nothing());
        Row("ctrl shift insert", BothModes, Qt::Key_Insert, ctrl | shift, "", Nothing());
        Row("ctrl f7 (its code reads v)", BothModes, Qt::Key_F7, ctrl, "", Nothing());

        // Undo and redo: Ctrl+Z (and Ctrl+F11, whose code reads z), with Shift redo; Ctrl+Y is
        // the Y key itself, so Ctrl+F10 (whose code reads y) stays without effect. F2 opens and
        // closes the tape; Ctrl+F2 reads as Ctrl+Q, which does nothing.
        Row("ctrl z", BothModes, Qt::Key_Z, ctrl, "\x1a", command(W::Undo));
        Row("ctrl f11", BothModes, Qt::Key_F11, ctrl, "", command(W::Undo));
        Row("ctrl shift z", BothModes, Qt::Key_Z, ctrl | shift, "", command(W::Redo));
        Row("ctrl shift f11", BothModes, Qt::Key_F11, ctrl | shift, "", command(W::Redo));
        Row("ctrl y", BothModes, Qt::Key_Y, ctrl, "\x19", command(W::Redo));
        Row("ctrl shift y", BothModes, Qt::Key_Y, ctrl | shift, "", command(W::Redo));
        Row("ctrl f10 (its code reads y)", BothModes, Qt::Key_F10, ctrl, "", Nothing());
        Row("z alone", BothModes, Qt::Key_Z, none, "z", Nothing());
        Row("f11 alone", BothModes, Qt::Key_F11, none, "", Nothing());
        Row("f2", BothModes, Qt::Key_F2, none, "", command(W::Tape));
        Row("shift f2", BothModes, Qt::Key_F2, shift, "", command(W::Tape));
        Row("ctrl f2 (its code reads q)", BothModes, Qt::Key_F2, ctrl, "", Nothing());

        // Typed characters, from the main keyboard or the keypad; Ctrl or Alt type nothing.
        for (int d = 0; d <= 9; ++d) {
            const QString digit = QString::number(d);
            const Actions typed = press(pivella::DigitKey(d));
            Row(qPrintable("digit " + digit), BothModes, Qt::Key_0 + d, none, digit, typed);
            Row(qPrintable("keypad digit " + digit), BothModes, Qt::Key_0 + d, keypad, digit,
                typed);
        }
        Row("ctrl 7", BothModes, Qt::Key_7, ctrl, "7", Nothing());
        Row("alt 7", BothModes, Qt::Key_7, alt, "7", Nothing());
        Row("plus", BothModes, Qt::Key_Plus, shift, "+", press(Key::Plus));
        Row("keypad plus", BothModes, Qt::Key_Plus, keypad, "+", press(Key::Plus));
        Row("minus", BothModes, Qt::Key_Minus, none, "-", press(Key::Minus));
        Row("keypad times", BothModes, Qt::Key_Asterisk, keypad, "*", press(Key::Multiply));
        Row("keypad divide", BothModes, Qt::Key_Slash, keypad, "/", press(Key::Divide));
        Row("percent", BothModes, Qt::Key_Percent, shift, "%", press(Key::Percent));
        Row("equals", Rpn, Qt::Key_Equal, none, "=", Nothing());
        Row("equals", Classic, Qt::Key_Equal, none, "=", press(Key::Enter));
        Row("letter", BothModes, Qt::Key_A, none, "a", Nothing());
        Row("space", BothModes, Qt::Key_Space, none, " ", Nothing());

        // The point: the main keyboard's point, and the keypad's decimal key whatever the
        // layout gives it; the main keyboard's comma is unbound, and Num Lock off makes the
        // decimal key Delete.
        Row("point", BothModes, Qt::Key_Period, none, ".", press(Key::Point));
        Row("keypad point (us)", BothModes, Qt::Key_Period, keypad, ".", press(Key::Point),
            KeypadDecimalPlace);
        Row("keypad separator (kpdl:comma)", BothModes, Qt::Key_Comma, keypad, ",",
            press(Key::Point), KeypadDecimalPlace);
        Row("plain comma at the decimal key's place (kpdl:commaoss)", BothModes, Qt::Key_Comma,
            none, ",", press(Key::Point), KeypadDecimalPlace);
        Row("keypad comma elsewhere", BothModes, Qt::Key_Comma, keypad, ",", press(Key::Point));
        Row("comma", BothModes, Qt::Key_Comma, none, ",", Nothing());
        Row("num lock off: delete", BothModes, Qt::Key_Delete, keypad, "\x7f", press(Key::ClearX),
            KeypadDecimalPlace);
    }
    void keyPresses() {
        QFETCH(int, key);
        QFETCH(int, held);
        QFETCH(QString, text);
        QFETCH(int, place);
        QFETCH(bool, classic);
        QWidget form;
        const WindowControls layout = BuildWindowControls(&form);
        RecordingWindow window;
        window.classic = classic;
        Keypad keypad(layout, window.Interface(), nullptr);
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(held), quint32(place), 0,
                              0, text);
        keypad.KeyPressed(event);
        QTEST(window.done, "done");
    }

    // Every button does its own action once, whatever the mode; spot checks by name.
    void everyButtonDoesItsAction() {
        QWidget form;
        const WindowControls layout = BuildWindowControls(&form);
        RecordingWindow window;
        Keypad keypad(layout, window.Interface(), nullptr);
        for (const KeypadKey& key : KeypadKeys()) {
            window.done.clear();
            ButtonOf(layout, key)->click();
            QCOMPARE(window.done, Actions{key.action});
        }
        const std::pair<const char*, KeyAction> spots[] = {
            {"Nbt_0", Press(Key::Digit0)},          {"Nbt_7", Press(Key::Digit7)},
            {"Nbt_YPX", Press(Key::Power)},         {"Nbt_Enter", Press(Key::Enter)},
            {"Nbt_LastX", Press(Key::LastX)},       {"Nbt_Mode", Command(W::SwitchMode)},
            {"Nbt_Clip", Command(W::CopyXButton)},  {"Nbt_ShowStack", Command(W::ShowStack)},
            {"Nbt_Minimize", Command(W::Minimize)}, {"Nbt_Exit", Command(W::Exit)},
            {"Nbt_Menu", Command(W::Menu)},
        };
        for (const auto& [name, action] : spots) {
            window.done.clear();
            auto* button = form.findChild<QAbstractButton*>(QString::fromLatin1(name));
            QVERIFY2(button != nullptr, name);
            button->click();
            QCOMPARE(window.done, Actions{action});
        }
    }
};

QTEST_MAIN(KeypadTest)
#include "KeypadTest.moc"
