// The keyboard tables: Linux keys rendered as the key codes the tables are written in, the key
// code table with its classic-mode exclusions, the Ctrl shortcuts (including the keypad and
// function keys whose codes read as the same letters), the character table, the keypad's
// decimal key on every layout, and the paste keys.
#include "ui/KeyMap.h"

#include <QTest>

// Lets KeyCommand values fill QTest data columns and be compared by QTEST.
Q_DECLARE_METATYPE(KeyCommand)

class KeyMapTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a Qt key, whether it comes from the keypad, whether Ctrl is held, and the
    // command expected in RPN mode and in classic mode.
    void keysReachTheirHandlers_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<KeyCommand>("rpn");
        QTest::addColumn<KeyCommand>("classic");
        // Streams the values in the order the columns were added above; the two orders must match.
        const auto row = [](const char* name, int key, bool keypad, bool ctrl, KeyCommand rpn,
                            KeyCommand classic) {
            QTest::newRow(name) << key << keypad << ctrl << rpn << classic;
        };
        using K = KeyCommand;
        row("backspace", Qt::Key_Backspace, false, false, K::Backspace, K::Backspace);
        row("enter", Qt::Key_Return, false, false, K::Enter, K::Enter);
        row("keypad enter", Qt::Key_Enter, true, false, K::Enter, K::Enter);
        row("ctrl enter is enter", Qt::Key_Return, false, true, K::Enter, K::Enter);
        row("escape", Qt::Key_Escape, false, false, K::MinimizeToggle, K::MinimizeToggle);
        // The roll keys work in RPN mode only; classic mode gives None, with or without Ctrl.
        row("up", Qt::Key_Up, false, false, K::RollUp, K::None);
        row("ctrl up", Qt::Key_Up, false, true, K::RollUp, K::None);
        row("down", Qt::Key_Down, false, false, K::RollDown, K::None);
        row("delete", Qt::Key_Delete, false, false, K::ClearX, K::ClearX);
        row("ctrl delete", Qt::Key_Delete, false, true, K::ClearAll, K::ClearAll);
        row("f1", Qt::Key_F1, false, false, K::QuickHelp, K::QuickHelp);
        row("f3", Qt::Key_F3, false, false, K::ShowStack, K::None);
        row("ctrl c", Qt::Key_C, false, true, K::CopyX, K::CopyX);
        // Ctrl with keypad 3 gives CopyX, as Ctrl+C does, while the main keyboard's 3 gives
        // nothing. The keypad flag passed to VirtualKeyOf alone decides which code the table sees.
        row("ctrl keypad 3", Qt::Key_3, true, true, K::CopyX, K::CopyX);
        row("ctrl 3 main keyboard", Qt::Key_3, false, true, K::None, K::None);
        row("ctrl f", Qt::Key_F, false, true, K::TopMost, K::TopMost);
        row("ctrl keypad 6", Qt::Key_6, true, true, K::TopMost, K::TopMost);
        row("ctrl i", Qt::Key_I, false, true, K::Hints, K::Hints);
        row("ctrl keypad 9", Qt::Key_9, true, true, K::Hints, K::Hints);
        row("ctrl t", Qt::Key_T, false, true, K::Transparent, K::Transparent);
        // Ctrl+F5 and Ctrl+F9 reach the commands of Ctrl+T and Ctrl+X, because their codes read as
        // those letters.
        row("ctrl f5", Qt::Key_F5, false, true, K::Transparent, K::Transparent);
        // Exchange exists in RPN mode only, from the letter and from F9 alike.
        row("ctrl x", Qt::Key_X, false, true, K::Exchange, K::None);
        row("ctrl f9", Qt::Key_F9, false, true, K::Exchange, K::None);
        row("c without ctrl", Qt::Key_C, false, false, K::None, K::None);
        // Ctrl with a letter the table does not list gives None.
        row("ctrl other letter", Qt::Key_Q, false, true, K::None, K::None);
    }
    void keysReachTheirHandlers() {
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QFETCH(bool, ctrl);
        // The Qt key is first turned into the key code the tables are written in. The same code
        // and modifiers are then looked up once per mode, and the third argument selects classic
        // mode.
        const int code = VirtualKeyOf(key, keypad);
        const Qt::KeyboardModifiers held = ctrl ? Qt::ControlModifier : Qt::NoModifier;
        QTEST(FormKeyDownAction(code, held, false).command, "rpn");
        QTEST(FormKeyDownAction(code, held, true).command, "classic");
    }

    // With no modifiers in RPN mode, F1's action also carries clearKey, which marks the key as
    // handled.
    void f1IsMarkedHandled() {
        QVERIFY(FormKeyDownAction(VirtualKeyOf(Qt::Key_F1, false), {}, false).clearKey);
    }

    // Each character gives its command in each mode. Digit rows also give the digit the action
    // carries; the other rows give -1.
    void charactersReachTheirHandlers_data() {
        QTest::addColumn<QChar>("character");
        QTest::addColumn<KeyCommand>("rpn");
        QTest::addColumn<KeyCommand>("classic");
        QTest::addColumn<int>("digit");
        using K = KeyCommand;
        for (int d = 0; d <= 9; ++d)
            QTest::addRow("digit %d", d) << QChar(u'0' + d) << K::Digit << K::Digit << d;
        QTest::newRow("point") << QChar(u'.') << K::Point << K::Point << -1;
        QTest::newRow("plus") << QChar(u'+') << K::Plus << K::Plus << -1;
        QTest::newRow("minus") << QChar(u'-') << K::Minus << K::Minus << -1;
        QTest::newRow("times") << QChar(u'*') << K::Multiply << K::Multiply << -1;
        QTest::newRow("divide") << QChar(u'/') << K::Divide << K::Divide << -1;
        QTest::newRow("percent") << QChar(u'%') << K::Percent << K::Percent << -1;
        // The main keyboard's comma types nothing here. Only TypedCharacter below turns a
        // decimal-key comma into the point.
        QTest::newRow("comma") << QChar(u',') << K::None << K::None << -1;
        // "=" works as Enter only in classic mode.
        QTest::newRow("equals is enter in classic") << QChar(u'=') << K::None << K::Enter << -1;
        QTest::newRow("letter") << QChar(u'a') << K::None << K::None << -1;
    }
    void charactersReachTheirHandlers() {
        QFETCH(QChar, character);
        QFETCH(int, digit);
        QTEST(FormKeyPressAction(character, false).command, "rpn");
        QTEST(FormKeyPressAction(character, true).command, "classic");
        // The digit is checked on the RPN lookup only.
        QCOMPARE(FormKeyPressAction(character, false).digit, digit);
    }

    // The keypad's decimal key types the point whatever the layout gives it; the main
    // keyboard's comma and point stay themselves, and Num Lock off leaves the key Delete.
    void keypadDecimalKeyTypesThePoint_data() {
        // Columns: the key, the keypad flag, whether the key sits at the decimal key's place, the
        // text the layout gives, and the character expected to be typed.
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<bool>("atDecimalPlace");
        QTest::addColumn<QChar>("text");
        QTest::addColumn<QChar>("typed");
        const auto row = [](const char* name, int key, bool keypad, bool place, char16_t text,
                            char16_t typed) {
            QTest::newRow(name) << key << keypad << place << QChar(text) << QChar(typed);
        };
        row("keypad point (us)", Qt::Key_Period, true, true, u'.', u'.');
        // The names in parentheses are XKB layout options. With either option, the comma that the
        // decimal key gives is typed as the point.
        row("keypad separator (kpdl:comma)", Qt::Key_Comma, true, true, u',', u'.');
        row("plain comma at its place (kpdl:commaoss)", Qt::Key_Comma, false, true, u',', u'.');
        // Across these rows, a comma becomes the point when it comes from the keypad or from the
        // decimal key's place. It stays a comma only when neither holds.
        row("keypad comma elsewhere", Qt::Key_Comma, true, false, u',', u'.');
        row("main keyboard comma", Qt::Key_Comma, false, false, u',', u',');
        row("main keyboard point", Qt::Key_Period, false, false, u'.', u'.');
        // A keypad digit is not the decimal key, so its text is typed unchanged.
        row("keypad digit", Qt::Key_5, true, false, u'5', u'5');
        // With Num Lock off, the text passes through unchanged, and the key must still clear X
        // (checked below).
        row("num lock off: delete", Qt::Key_Delete, true, true, u'\x7f', u'\x7f');
    }
    void keypadDecimalKeyTypesThePoint() {
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QFETCH(bool, atDecimalPlace);
        QFETCH(QChar, text);
        // IsKeypadDecimalKey decides whether the key is the decimal key, and TypedCharacter then
        // picks the character to type from the layout's text.
        QTEST(TypedCharacter(text, IsKeypadDecimalKey(key, keypad, atDecimalPlace)), "typed");
        // Only the Delete row also goes through the key table. There the decimal key with Num Lock
        // off must give ClearX.
        if (key == Qt::Key_Delete)
            QCOMPARE(FormKeyDownAction(VirtualKeyOf(key, keypad), {}, false).command,
                     KeyCommand::ClearX);
    }

    void pasteKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("paste");
        const auto row = [](const char* name, int key, Qt::KeyboardModifiers m, bool paste) {
            // The modifiers are stored as int to match the column type, and turned back into flags
            // in pasteKeys.
            QTest::newRow(name) << key << int(m) << paste;
        };
        row("ctrl v", Qt::Key_V, Qt::ControlModifier, true);
        row("ctrl shift v", Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, true);
        row("shift insert", Qt::Key_Insert, Qt::ShiftModifier, true);
        row("v alone", Qt::Key_V, Qt::NoModifier, false);
        // Adding Alt to Ctrl+V cancels the paste.
        row("ctrl alt v", Qt::Key_V, Qt::ControlModifier | Qt::AltModifier, false);
        row("insert alone", Qt::Key_Insert, Qt::NoModifier, false);
        // Insert pastes only with Shift alone; Ctrl, with or without Shift, does not.
        row("ctrl insert", Qt::Key_Insert, Qt::ControlModifier, false);
        row("ctrl shift insert", Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier, false);
        // F7's code has a low byte that reads as V, and with Ctrl it must still not paste.
        row("ctrl f7 (low byte reads v)", Qt::Key_F7, Qt::ControlModifier, false);
    }
    void pasteKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        const KeyAction action =
            FormKeyDownAction(VirtualKeyOf(key, false), Qt::KeyboardModifiers(modifiers), false);
        // Compares whether the action is Paste against the row's expected bool.
        QTEST(action.command == KeyCommand::Paste, "paste");
    }
};

// Runs the tests without creating an application object, so nothing here may need one.
QTEST_APPLESS_MAIN(KeyMapTest)
#include "KeyMapTest.moc"
