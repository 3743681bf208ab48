// The keyboard tables: Linux keys rendered as the key codes the tables are written in, the key
// code table with its classic-mode exclusions, the Ctrl shortcuts (including the keypad and
// function keys whose codes read as the same letters) and the character table.
#include "ui/KeyMap.h"

#include <QTest>

Q_DECLARE_METATYPE(KeyCommand)

class KeyMapTest : public QObject {
    Q_OBJECT
private slots:
    void keysReachTheirHandlers_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<KeyCommand>("rpn");
        QTest::addColumn<KeyCommand>("classic");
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
        row("up", Qt::Key_Up, false, false, K::RollUp, K::None);
        row("ctrl up", Qt::Key_Up, false, true, K::RollUp, K::None);
        row("down", Qt::Key_Down, false, false, K::RollDown, K::None);
        row("delete", Qt::Key_Delete, false, false, K::ClearX, K::ClearX);
        row("ctrl delete", Qt::Key_Delete, false, true, K::ClearAll, K::ClearAll);
        row("f1", Qt::Key_F1, false, false, K::QuickHelp, K::QuickHelp);
        row("f3", Qt::Key_F3, false, false, K::ShowStack, K::None);
        row("ctrl c", Qt::Key_C, false, true, K::CopyX, K::CopyX);
        row("ctrl keypad 3", Qt::Key_3, true, true, K::CopyX, K::CopyX);
        row("ctrl 3 main keyboard", Qt::Key_3, false, true, K::None, K::None);
        row("ctrl f", Qt::Key_F, false, true, K::TopMost, K::TopMost);
        row("ctrl keypad 6", Qt::Key_6, true, true, K::TopMost, K::TopMost);
        row("ctrl i", Qt::Key_I, false, true, K::Hints, K::Hints);
        row("ctrl keypad 9", Qt::Key_9, true, true, K::Hints, K::Hints);
        row("ctrl t", Qt::Key_T, false, true, K::Transparent, K::Transparent);
        row("ctrl f5", Qt::Key_F5, false, true, K::Transparent, K::Transparent);
        row("ctrl x", Qt::Key_X, false, true, K::Exchange, K::None);
        row("ctrl f9", Qt::Key_F9, false, true, K::Exchange, K::None);
        row("c without ctrl", Qt::Key_C, false, false, K::None, K::None);
        row("ctrl other letter", Qt::Key_Q, false, true, K::None, K::None);
    }
    void keysReachTheirHandlers() {
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QFETCH(bool, ctrl);
        const int code = VirtualKeyOf(key, keypad);
        QTEST(FormKeyDownAction(code, ctrl, false).command, "rpn");
        QTEST(FormKeyDownAction(code, ctrl, true).command, "classic");
    }

    void f1IsMarkedHandled() {
        QVERIFY(FormKeyDownAction(VirtualKeyOf(Qt::Key_F1, false), false, false).clearKey);
    }

    void charactersReachTheirHandlers_data() {
        QTest::addColumn<QChar>("character");
        QTest::addColumn<KeyCommand>("command");
        QTest::addColumn<int>("digit");
        for (int d = 0; d <= 9; ++d)
            QTest::addRow("digit %d", d) << QChar(u'0' + d) << KeyCommand::Digit << d;
        QTest::newRow("point") << QChar(u'.') << KeyCommand::Point << -1;
        QTest::newRow("plus") << QChar(u'+') << KeyCommand::Plus << -1;
        QTest::newRow("minus") << QChar(u'-') << KeyCommand::Minus << -1;
        QTest::newRow("times") << QChar(u'*') << KeyCommand::Multiply << -1;
        QTest::newRow("divide") << QChar(u'/') << KeyCommand::Divide << -1;
        QTest::newRow("percent") << QChar(u'%') << KeyCommand::Percent << -1;
        QTest::newRow("comma") << QChar(u',') << KeyCommand::None << -1;
        QTest::newRow("equals") << QChar(u'=') << KeyCommand::None << -1;
        QTest::newRow("letter") << QChar(u'a') << KeyCommand::None << -1;
    }
    void charactersReachTheirHandlers() {
        QFETCH(QChar, character);
        const KeyAction action = FormKeyPressAction(character);
        QTEST(action.command, "command");
        QTEST(action.digit, "digit");
    }
};

QTEST_APPLESS_MAIN(KeyMapTest)
#include "KeyMapTest.moc"
