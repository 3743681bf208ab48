// The keypad part of the window: each key press (key, modifiers, the text it types, its place
// on the keyboard) in each mode does what the calculator's keyboard does: the engine keys it
// presses and the window commands it asks for, in order. The Ctrl shortcuts on keypad and
// function key codes, "=" as Enter in classic mode only, the keypad's decimal key on every
// layout, the paste keys, Shift+F10 and the Menu key, and the RPN-only keys doing nothing in
// classic mode. Also every keypad button pressed by its key and by its own click, and the keys each
// button reports to assistive technology.
#include "ui/keypad/Keypad.h"
#include "ui/WindowControls.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QTest>

#include <algorithm>

char* toString(const KeyAction& action) {
    switch (action.does) {
    case KeyAction::Does::Nothing:
        return qstrdup("nothing");
    case KeyAction::Does::PressEngineKey:
        return qstrdup(QByteArray("key ") + QByteArray::number(static_cast<int>(action.key)));
    case KeyAction::Does::RunCommand:
        break;
    }
    return qstrdup(QByteArray("command ") + QByteArray::number(static_cast<int>(action.command)));
}

using Actions = QList<KeyAction>;
Q_DECLARE_METATYPE(KeyAction)

namespace {

using pivella::Key;
using W = WindowCommand;

constexpr int KeypadDecimalPlace = 91; // the X key code of the keypad's decimal key
constexpr int ElsewhereOnTheKeyboard = 0;

// A window recording what its keypad asks of it, in a given mode, and what asked for each
// command.
struct RecordingWindow : WindowCommandRunner {
    Actions done;
    QList<Trigger> triggers;
    bool classic = false;

    void Run(WindowCommand command, Trigger trigger) override {
        done.append(Command(command));
        triggers.append(trigger);
    }
    bool Ready() const override { return true; }

    KeypadWindow Interface() {
        return {[this](Key key) { done.append(Press(key)); }, this, [this] { return classic; }};
    }
};

Actions Nothing() {
    return {};
}

// One key for each keypad button: the button's object name and a key press that presses it.
struct ButtonKey {
    const char* button;
    int key;
    Qt::KeyboardModifiers held;
    const char* text;
};

// clang-format off
const ButtonKey ButtonKeys[] = {
    {"Nbt_LastX", Qt::Key_L, Qt::NoModifier, "l"},
    {"Nbt_Mode", Qt::Key_F5, Qt::NoModifier, ""},
    {"Nbt_0", Qt::Key_0, Qt::NoModifier, "0"}, {"Nbt_1", Qt::Key_1, Qt::NoModifier, "1"},
    {"Nbt_2", Qt::Key_2, Qt::NoModifier, "2"}, {"Nbt_3", Qt::Key_3, Qt::NoModifier, "3"},
    {"Nbt_4", Qt::Key_4, Qt::NoModifier, "4"}, {"Nbt_5", Qt::Key_5, Qt::NoModifier, "5"},
    {"Nbt_6", Qt::Key_6, Qt::NoModifier, "6"}, {"Nbt_7", Qt::Key_7, Qt::NoModifier, "7"},
    {"Nbt_8", Qt::Key_8, Qt::NoModifier, "8"}, {"Nbt_9", Qt::Key_9, Qt::NoModifier, "9"},
    {"Nbt_Div", Qt::Key_Slash, Qt::NoModifier, "/"},
    {"Nbt_1X", Qt::Key_R, Qt::NoModifier, "r"},
    {"Nbt_Fact", Qt::Key_Exclam, Qt::ShiftModifier, "!"},
    {"Nbt_Pi", Qt::Key_P, Qt::NoModifier, "p"},
    {"Nbt_MR", Qt::Key_M, Qt::NoModifier, "m"},
    {"Nbt_Mult", Qt::Key_Asterisk, Qt::ShiftModifier, "*"},
    {"Nbt_X2", Qt::Key_Q, Qt::NoModifier, "q"},
    {"Nbt_X3", Qt::Key_NumberSign, Qt::ShiftModifier, "#"},
    {"Nbt_YPX", Qt::Key_Dead_Circumflex, Qt::NoModifier, ""},
    {"Nbt_Mplus", Qt::Key_A, Qt::NoModifier, "a"},
    {"Nbt_Moins", Qt::Key_Minus, Qt::NoModifier, "-"},
    {"Nbt_Sqrt", Qt::Key_At, Qt::GroupSwitchModifier, "@"}, // AltGr on French layouts
    {"Nbt_Rnd", Qt::Key_N, Qt::NoModifier, "n"},
    {"Nbt_Moy", Qt::Key_Y, Qt::NoModifier, "y"},
    {"Nbt_MMoins", Qt::Key_S, Qt::NoModifier, "s"},
    {"Nbt_Point", Qt::Key_Comma, Qt::NoModifier, ","},
    {"Nbt_Pm", Qt::Key_F9, Qt::NoModifier, ""},
    {"Nbt_Plus", Qt::Key_Plus, Qt::ShiftModifier, "+"},
    {"Nbt_DivE", Qt::Key_D, Qt::NoModifier, "d"},
    {"Nbt_Int", Qt::Key_I, Qt::NoModifier, "i"},
    {"Nbt_Clx", Qt::Key_Delete, Qt::NoModifier, "\x7f"},
    {"Nbt_MC", Qt::Key_K, Qt::NoModifier, "k"},
    {"Nbt_Enter", Qt::Key_Return, Qt::NoModifier, "\r"},
    {"Nbt_BS", Qt::Key_Backspace, Qt::NoModifier, "\b"},
    {"Nbt_Per", Qt::Key_Percent, Qt::ShiftModifier, "%"},
    {"Nbt_MOD", Qt::Key_O, Qt::NoModifier, "o"},
    {"Nbt_Frc", Qt::Key_F, Qt::NoModifier, "f"},
    {"Nbt_ClearAll", Qt::Key_Delete, Qt::ControlModifier, ""},
    {"Nbt_ShowStack", Qt::Key_F3, Qt::NoModifier, ""},
    {"Nbt_Xy", Qt::Key_X, Qt::ControlModifier, "\x18"},
    {"Nbt_RotH", Qt::Key_Up, Qt::NoModifier, ""},
    {"Nbt_RotB", Qt::Key_Down, Qt::NoModifier, ""},
    {"Nbt_Clip", Qt::Key_C, Qt::ControlModifier, "\x03"},
    {"Nbt_Minimize", Qt::Key_Escape, Qt::NoModifier, "\x1b"},
    {"Nbt_Menu", Qt::Key_F10, Qt::ShiftModifier, ""},
};
// clang-format on

const KeypadKey* RowNamed(const char* name) {
    for (const KeypadKey& key : KeypadKeys())
        if (qstrcmp(key.name, name) == 0) return &key;
    return nullptr;
}

// What a button's keys do: its action, or the window command its keys ask for instead.
KeyAction KeysAction(const KeypadKey& key) {
    return key.keys.keyCommand ? Command(*key.keys.keyCommand) : key.action;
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
        Row("shift f10", BothModes, Qt::Key_F10, shift, "", command(W::MenuFromKeyboard));
        Row("menu key", BothModes, Qt::Key_Menu, none, "", command(W::MenuFromKeyboard));
        Row("shift menu key", BothModes, Qt::Key_Menu, shift, "", Nothing());
        Row("ctrl menu key", BothModes, Qt::Key_Menu, ctrl, "", Nothing());
        Row("f10", BothModes, Qt::Key_F10, none, "", Nothing());
        Row("ctrl shift f10", BothModes, Qt::Key_F10, ctrl | shift, "", Nothing());
        Row("f4", BothModes, Qt::Key_F4, none, "", command(W::FocusStack));
        Row("shift f4", BothModes, Qt::Key_F4, shift, "", Nothing());
        Row("ctrl f4 (its code reads s)", BothModes, Qt::Key_F4, ctrl, "", Nothing());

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
        Row("f5 without ctrl: the mode switch", BothModes, Qt::Key_F5, none, "",
            command(W::SwitchMode));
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
        Row("unbound letter", BothModes, Qt::Key_B, none, "b", Nothing());
        Row("unbound capital letter", BothModes, Qt::Key_B, shift, "B", Nothing());
        Row("a letter typed with alt", BothModes, Qt::Key_P, alt, "p", Nothing());
        Row("a letter typed with ctrl", BothModes, Qt::Key_P, ctrl, "\x10", Nothing());
        Row("superscript two (French layout)", BothModes, Qt::Key_twosuperior, none, "²",
            Nothing());
        Row("space", BothModes, Qt::Key_Space, none, " ", Nothing());

        // The point: the main keyboard's point and comma, and the keypad's decimal key whatever
        // the layout gives it; Num Lock off makes the decimal key Delete.
        Row("point", BothModes, Qt::Key_Period, none, ".", press(Key::Point));
        Row("keypad point (us)", BothModes, Qt::Key_Period, keypad, ".", press(Key::Point),
            KeypadDecimalPlace);
        Row("keypad separator (kpdl:comma)", BothModes, Qt::Key_Comma, keypad, ",",
            press(Key::Point), KeypadDecimalPlace);
        Row("plain comma at the decimal key's place (kpdl:commaoss)", BothModes, Qt::Key_Comma,
            none, ",", press(Key::Point), KeypadDecimalPlace);
        Row("keypad comma elsewhere", BothModes, Qt::Key_Comma, keypad, ",", press(Key::Point));
        Row("comma", BothModes, Qt::Key_Comma, none, ",", press(Key::Point));
        Row("shift comma (a layout's shifted comma)", BothModes, Qt::Key_Comma, shift, ",",
            press(Key::Point));
        Row("ctrl comma", BothModes, Qt::Key_Comma, ctrl, ",", Nothing());

        // The circumflex: typed (US) or as a dead key that composes nothing, once, even when
        // the dead key carries its character; the key after it is its own.
        Row("circumflex", BothModes, Qt::Key_AsciiCircum, shift, "^", press(Key::Power));
        Row("dead circumflex", BothModes, Qt::Key_Dead_Circumflex, none, "", press(Key::Power));
        Row("dead circumflex with its character", BothModes, Qt::Key_Dead_Circumflex, none, "^",
            press(Key::Power));
        Row("shift dead circumflex (us-intl)", BothModes, Qt::Key_Dead_Circumflex, shift, "",
            press(Key::Power));
        Row("ctrl dead circumflex", BothModes, Qt::Key_Dead_Circumflex, ctrl, "", Nothing());

        // F9 changes the sign; with Ctrl it reads as Ctrl+X, the exchange (above).
        Row("f9", BothModes, Qt::Key_F9, none, "", press(Key::ChangeSign));
        Row("shift f9", BothModes, Qt::Key_F9, shift, "", press(Key::ChangeSign));
        Row("ctrl shift f9", Rpn, Qt::Key_F9, ctrl | shift, "", press(Key::Exchange));
        Row("ctrl f5 stays transparency", BothModes, Qt::Key_F5, ctrl | shift, "",
            command(W::Transparent));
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
        QVERIFY(std::all_of(window.triggers.begin(), window.triggers.end(),
                            [](Trigger t) { return t == Trigger::Key; }));
    }

    // Every keypad button is pressed by its key (ButtonKeys), in each mode where the button
    // shows; a letter also as a capital (Caps Lock), and an RPN-only key does nothing in
    // classic mode.
    void everyButtonByItsKey_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("held");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("classic");
        QTest::addColumn<Actions>("done");
        for (const ButtonKey& b : ButtonKeys) {
            const KeypadKey* row = RowNamed(b.button);
            QVERIFY2(row != nullptr, b.button);
            const QString text = QString::fromLatin1(b.text);
            const bool letter = text.size() == 1 && text[0].isLower();
            for (const bool classic : {false, true}) {
                const Actions done =
                    classic && row->modes.rpnOnly ? Nothing() : Actions{KeysAction(*row)};
                const char* mode = classic ? "classic" : "rpn";
                QTest::addRow("%s (%s)", b.button, mode)
                    << b.key << int(b.held) << text << classic << done;
                if (letter)
                    QTest::addRow("%s, caps lock (%s)", b.button, mode)
                        << b.key << int(b.held) << text.toUpper() << classic << done;
            }
        }
    }
    void everyButtonByItsKey() {
        QFETCH(int, key);
        QFETCH(int, held);
        QFETCH(QString, text);
        QFETCH(bool, classic);
        QWidget form;
        const WindowControls layout = BuildWindowControls(&form);
        RecordingWindow window;
        window.classic = classic;
        Keypad keypad(layout, window.Interface(), nullptr);
        keypad.KeyPressed(QKeyEvent(QEvent::KeyPress, key, Qt::KeyboardModifiers(held), text));
        QTEST(window.done, "done");
    }

    // No button is left without a key: each row is in ButtonKeys, or its only key is the
    // desktop's (the exit button: Alt+F4 closes the window through the window manager).
    void noButtonWithoutAKey() {
        for (const KeypadKey& key : KeypadKeys()) {
            const bool listed =
                std::any_of(std::begin(ButtonKeys), std::end(ButtonKeys),
                            [&](const ButtonKey& b) { return qstrcmp(b.button, key.name) == 0; });
            QVERIFY2(listed || key.keys.desktopKey != nullptr, key.name);
        }
        QCOMPARE(QString::fromUtf8(RowNamed("Nbt_Exit")->keys.desktopKey), QString("Alt+F4"));
    }

    // Each button's accessible object names its keys (the press action's key binding and the
    // accelerator text), while the button itself has no shortcut that would press it twice;
    // the press action clicks it once.
    void buttonsReportTheirKeys_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("keys");
        QTest::newRow("clear x") << "Nbt_Clx"
                                 << "Suppr";
        QTest::newRow("clear all") << "Nbt_ClearAll"
                                   << "Ctrl+Suppr";
        QTest::newRow("enter") << "Nbt_Enter"
                               << "Entrée, = (mode classique)";
        QTest::newRow("point") << "Nbt_Point"
                               << "., ,";
        QTest::newRow("power") << "Nbt_YPX"
                               << "^";
        QTest::newRow("sign") << "Nbt_Pm"
                              << "F9";
        QTest::newRow("exchange") << "Nbt_Xy"
                                  << "Ctrl+X";
        QTest::newRow("copy") << "Nbt_Clip"
                              << "Ctrl+C";
        QTest::newRow("menu") << "Nbt_Menu"
                              << "Maj+F10";
        QTest::newRow("exit") << "Nbt_Exit"
                              << "Alt+F4";
        QTest::newRow("square root") << "Nbt_Sqrt"
                                     << "@";
        QTest::newRow("pi") << "Nbt_Pi"
                            << "p";
    }
    void buttonsReportTheirKeys() {
        QFETCH(QString, button);
        QFETCH(QString, keys);
        QWidget form;
        const WindowControls layout = BuildWindowControls(&form);
        RecordingWindow window;
        Keypad keypad(layout, window.Interface(), nullptr);
        auto* found = form.findChild<FlatButton*>(button);
        QVERIFY(found != nullptr);
        QVERIFY(found->shortcut().isEmpty());
        QAccessibleInterface* object = QAccessible::queryAccessibleInterface(found);
        QVERIFY(object != nullptr);
        QCOMPARE(object->role(), QAccessible::Button);
        QCOMPARE(object->text(QAccessible::Name), found->accessibleName());
        QCOMPARE(object->text(QAccessible::Description), found->Hint());
        QCOMPARE(object->text(QAccessible::Accelerator), keys);
        QAccessibleActionInterface* actions = object->actionInterface();
        QVERIFY(actions != nullptr);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 QStringList{keys});
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(window.done.size(), 1);
    }

    // The keys of the table in one place: no two buttons share a key (a code with the same
    // modifiers, a Ctrl letter, a character in either case), and the only keypad or function
    // keys that read as the Ctrl letters of buttons or of the window (by their code's low byte)
    // are the shared ones named to users: Ctrl+keypad 3 (C), keypad 6 (F), keypad 9 (I),
    // Ctrl+F5 (T), Ctrl+F9 (X) and Ctrl+F11 (Z, undo). So no binding takes a letter that keypad
    // 1 to 9, *, +, -, the decimal key and / (A to O) or F2, F4, F6, F8 (Q, S, U, W) also reach
    // (redo is Ctrl with the Y key itself, so that Ctrl+F10 stays without effect).
    void everyKeyInOnePlace() {
        QSet<QString> seen;
        // The window's own (paste is Ctrl with the V key, redo Ctrl with the Y key).
        QSet<char> ctrlLetters{'F', 'I', 'T', 'Z'};
        for (const KeypadKey& key : KeypadKeys()) {
            const KeyBindings& k = key.keys;
            QStringList own;
            if (k.code != 0) own << QStringLiteral("code %1 held %2").arg(k.code).arg(int(k.held));
            if (k.ctrlLetter != 0) {
                own << QStringLiteral("ctrl %1").arg(k.ctrlLetter);
                ctrlLetters.insert(k.ctrlLetter);
            }
            for (const char* c = k.typed; c != nullptr && *c != 0; ++c)
                own << QStringLiteral("typed %1").arg(QChar(*c).toLower());
            for (const QString& binding : own) {
                QVERIFY2(!seen.contains(binding), qPrintable(binding + " twice"));
                seen.insert(binding);
            }
        }
        // Every keypad and function key code, read as a Ctrl letter.
        QMap<char, QStringList> sharing;
        const auto reads = [](int code) {
            const char c = static_cast<char>(code & 0xFF);
            return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        };
        for (int code = VirtualKey::Keypad0; code < VirtualKey::F1 + 24; ++code) {
            const char letter = reads(code);
            if (ctrlLetters.contains(letter)) sharing[letter] << QString::number(code, 16);
        }
        const QMap<char, QStringList> expected{{'C', {"63"}}, {'F', {"66"}}, {'I', {"69"}},
                                               {'T', {"74"}}, {'X', {"78"}}, {'Z', {"7a"}}};
        QCOMPARE(sharing, expected);
    }

    // Every button names at least one key to assistive technology.
    void everyButtonNamesItsKeys() {
        QWidget form;
        const WindowControls layout = BuildWindowControls(&form);
        for (FlatButton* button : layout.keypadButtons) {
            QAccessibleInterface* object = QAccessible::queryAccessibleInterface(button);
            QVERIFY2(!object->text(QAccessible::Accelerator).isEmpty(),
                     qPrintable(button->objectName()));
        }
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
            {"Nbt_Clip", Command(W::CopyX)},        {"Nbt_ShowStack", Command(W::ShowStack)},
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
        // A button's command is asked for by a control, never as a key.
        QVERIFY(!window.triggers.isEmpty());
        QVERIFY(std::all_of(window.triggers.begin(), window.triggers.end(),
                            [](Trigger t) { return t == Trigger::Control; }));
    }
};

QTEST_MAIN(KeypadTest)
#include "KeypadTest.moc"
