// The window's mode layouts against their table (ui/keypad/ModeLayouts): each layout reached by
// several paths (the start in a mode, one switch, two, the stack panel shown and hidden, a window
// whose controls were moved, resized, shown or hidden behind the switch's back) puts every control
// of the table at its place and gives the window the table's width, caption and button faces.
#include "shell/CalculatorWindow.h"
#include "shell/ErrorBox.h"
#include "ui/keypad/KeypadKeys.h"
#include "ui/keypad/ModeLayouts.h"

#include <QTest>

#include "WindowFixture.h"

Q_DECLARE_METATYPE(ModeLayout)

class CalcModeLayoutTest : public QObject, WindowFixture {
    Q_OBJECT

    void Start(int mode) { StartWindow(QStringLiteral("[Calc]\nMode=%1\n").arg(mode).toUtf8()); }

    // Every control of the table somewhere else, at another size, its visibility flipped;
    // the stack panel is left alone (the switch reads it).
    void Disturb() {
        for (const ModeControl& row : ModeControls()) {
            QWidget* control = row.control(window_->Controls());
            if (control == window_->Controls().stackPanel) continue;
            control->setGeometry(control->geometry().adjusted(13, 7, 18, 12));
            control->setVisible(!control->isVisible());
        }
    }

    // Space-separated steps: "Mode" clicks the Mode button, "MenuMode" picks the menu's mode
    // item, "F3" presses the stack key, "Stack" clicks the stack button; "Disturb" moves the
    // table's controls (see Disturb), "ShowPanel" shows the stack panel from outside, "Width"
    // gives the window a width of no layout.
    void Play(const QString& steps) {
        const WindowControls& controls = window_->Controls();
        for (const QString& step : steps.split(' ', Qt::SkipEmptyParts)) {
            if (step == "Mode")
                QTest::mouseClick(controls.modeButton, Qt::LeftButton);
            else if (step == "MenuMode")
                window_->Menu().modeItem->trigger();
            else if (step == "F3")
                QTest::keyClick(window_.get(), Qt::Key_F3);
            else if (step == "Stack")
                QTest::mouseClick(ButtonFor(controls, Command(WindowCommand::ShowStack)),
                                  Qt::LeftButton);
            else if (step == "Disturb")
                Disturb();
            else if (step == "ShowPanel") {
                window_->BuildStackPanelNow();
                controls.stackPanel->show();
            } else if (step == "Width")
                window_->setFixedSize(500, CalcClientHeight);
            else
                QFAIL(qPrintable("unknown step " + step));
        }
    }

private slots:
    // No layout change may raise an error box.
    void init() { QVERIFY(SetUpWindowTest()); }
    void cleanup() {
        QVERIFY2(TearDownWindowTest(), "an unexpected modal dialog appeared");
        QCOMPARE(errorBoxes_, QStringList());
    }

    // The form as built, before any mode is applied, is the table's RPN layout.
    void builtFormIsTheRpnLayout() {
        QWidget form;
        WindowControls controls = BuildWindowControls(&form);
        BuildStackPanel(&form, controls);
        for (const ModeControl& row : ModeControls()) {
            QWidget* control = row.control(controls);
            QVERIFY(control != nullptr);
            QCOMPARE(control->objectName(), QString::fromLatin1(row.name));
            QCOMPARE(control->geometry(), row.rpn.geometry);
            QCOMPARE(!control->isHidden(), row.rpn.visible);
        }
    }

    // State: a fresh window started in `mode` (1 classic, 0 RPN). Action: the steps.
    // Expected: the layout, exactly as tabled.
    void everyPathLandsOnTheTable_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<ModeLayout>("layout");
        const auto rpn = ModeLayout::Rpn, stack = ModeLayout::RpnWithStack,
                   classic = ModeLayout::Classic, fromStack = ModeLayout::ClassicFromStack;
        QTest::newRow("start rpn") << 0 << "" << rpn;
        QTest::newRow("start classic") << 1 << "" << classic;
        QTest::newRow("rpn, switch once") << 0 << "Mode" << classic;
        QTest::newRow("classic, switch once") << 1 << "Mode" << rpn;
        QTest::newRow("rpn, switch twice") << 0 << "Mode MenuMode" << rpn;
        QTest::newRow("classic, switch twice") << 1 << "MenuMode Mode" << classic;
        QTest::newRow("classic, switch four times") << 1 << "Mode Mode Mode Mode" << classic;
        QTest::newRow("rpn, stack shown") << 0 << "F3" << stack;
        QTest::newRow("rpn, stack shown by its button") << 0 << "Stack" << stack;
        QTest::newRow("rpn, stack shown and hidden") << 0 << "F3 Stack" << rpn;
        QTest::newRow("rpn, stack shown, switch") << 0 << "F3 Mode" << fromStack;
        QTest::newRow("rpn, stack shown, switch twice") << 0 << "F3 Mode Mode" << stack;
        QTest::newRow("stack back after two round trips") << 0 << "F3 Mode Mode Mode Mode" << stack;
        QTest::newRow("stack back, then hidden") << 0 << "F3 Mode Mode F3" << rpn;
        QTest::newRow("stack shown and hidden, switch") << 0 << "F3 F3 Mode" << classic;
        QTest::newRow("stack hidden, switch twice") << 0 << "F3 Mode Mode F3 Mode Mode" << rpn;
        QTest::newRow("classic ignores the stack key") << 1 << "F3" << classic;
        QTest::newRow("classic from rpn ignores the stack key") << 0 << "Mode F3" << classic;
        QTest::newRow("rpn disturbed, switch") << 0 << "Disturb Mode" << classic;
        QTest::newRow("rpn disturbed, switch twice") << 0 << "Disturb Mode Mode" << rpn;
        QTest::newRow("classic disturbed, switch") << 1 << "Disturb Mode" << rpn;
        QTest::newRow("classic disturbed, switch twice") << 1 << "Disturb Mode Mode" << classic;
        QTest::newRow("rpn disturbed, stack key") << 0 << "Disturb F3" << stack;
        QTest::newRow("rpn with stack disturbed, switch") << 0 << "F3 Disturb Mode" << fromStack;
        QTest::newRow("classic, panel shown, switch") << 1 << "ShowPanel Mode" << rpn;
        QTest::newRow("classic, panel shown, switch twice")
            << 1 << "ShowPanel Mode Mode" << classic;
        QTest::newRow("rpn, odd width, switch") << 0 << "Width Mode" << classic;
        QTest::newRow("classic, odd width, switch") << 1 << "Width Mode" << rpn;
        QTest::newRow("rpn, odd width, stack key") << 0 << "Width F3" << stack;
    }
    void everyPathLandsOnTheTable() {
        QFETCH(int, mode);
        QFETCH(QString, steps);
        QFETCH(ModeLayout, layout);
        Start(mode);
        Play(steps);
        const WindowControls& controls = window_->Controls();
        for (const ModeControl& row : ModeControls()) {
            const QWidget* control = row.control(controls);
            const ModePlace& place = row.In(layout);
            if (control == nullptr) { // the stack panel, built at its first showing
                QVERIFY2(!place.visible, row.name);
                continue;
            }
            QVERIFY2(control->geometry() == place.geometry, row.name);
            QVERIFY2(control->isVisibleTo(window_.get()) == place.visible, row.name);
        }
        QCOMPARE(window_->size(), QSize(ModeClientWidth(layout), CalcClientHeight));
        QCOMPARE(controls.backgroundPanel->geometry(), window_->rect());
        QCOMPARE(window_->Engine().IsClassic(), IsClassicLayout(layout));

        const ModeFaces& faces = FacesOf(layout);
        QCOMPARE(window_->windowTitle(), QString::fromUtf8(faces.title));
        QCOMPARE(controls.enterButton->Hint(), QString::fromUtf8(faces.enterHint));
        QCOMPARE(controls.enterButton->text(), QString::fromUtf8(faces.enterCaption));
        QCOMPARE(controls.enterButton->icon().isNull(), faces.enterGlyph == NoGlyph);
        QCOMPARE(controls.enterButton->toolButtonStyle(), faces.enterStyle);
        QCOMPARE(controls.clearAllButton->text(), QString::fromUtf8(faces.clearCaption));
        QCOMPARE(controls.clearAllButton->toolButtonStyle(), faces.clearStyle);
        QVERIFY(!controls.clearAllButton->icon().isNull());
    }
};

QTEST_MAIN(CalcModeLayoutTest)
#include "CalcModeLayoutTest.moc"
