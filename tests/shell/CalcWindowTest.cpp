// The calculator window driven as a user drives it: clicks, keys, the fields and the stack
// list, the error box (intercepted), both mode layouts, the settings file after start and
// after close, the focus policy, and hostile settings. Each test starts a fresh window whose
// program folder and settings file live in a temporary folder.
#include "engine/Arithmetic.h"
#include "shell/CalculatorWindow.h"
#include "shell/ErrorBox.h"
#include "toolbox/IniFile.h"
#include "ui/FixSpinBox.h"
#include "ui/keypad/KeypadKeys.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QInputMethodEvent>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cstdlib>
#include <memory>

#include "WindowFixture.h"

// Counts the events of one type that reach the objects it filters.
class EventCounter : public QObject {
public:
    EventCounter(QEvent::Type type, int* count) : type_(type), count_(count) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_) ++*count_;
        return false;
    }

private:
    QEvent::Type type_;
    int* count_;
};

class CalcWindowTest : public QObject, WindowFixture {
    Q_OBJECT

    QString IniPath() const { return folder_->IniPath(); }

    // Starts the window on a settings file holding `ini` (nothing when empty).
    CalculatorWindow& Start(const QByteArray& ini = {}) { return StartWindow(ini); }

    FlatButton* Button(const QString& name) const {
        auto* button = window_->findChild<FlatButton*>(name);
        if (button == nullptr) qWarning("no button %s", qPrintable(name));
        return button;
    }

    // Space-separated tokens: "@Nbt_Name" clicks a button; "Enter", "BS", "Del", "CtrlDel",
    // "Up", "Down", "F3", "CtrlX", "CtrlC", "Esc" press that key; "KP<c>" types c on the
    // numeric keypad; anything else is typed character by character.
    void Play(const QString& sequence) {
        static const QHash<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
            {"Enter", {Qt::Key_Return, Qt::NoModifier}},
            {"BS", {Qt::Key_Backspace, Qt::NoModifier}},
            {"Del", {Qt::Key_Delete, Qt::NoModifier}},
            {"CtrlDel", {Qt::Key_Delete, Qt::ControlModifier}},
            {"Up", {Qt::Key_Up, Qt::NoModifier}},
            {"Down", {Qt::Key_Down, Qt::NoModifier}},
            {"F3", {Qt::Key_F3, Qt::NoModifier}},
            {"CtrlX", {Qt::Key_X, Qt::ControlModifier}},
            {"CtrlC", {Qt::Key_C, Qt::ControlModifier}},
        };
        for (const QString& token : sequence.split(' ', Qt::SkipEmptyParts)) {
            if (token.startsWith('@')) {
                QTest::mouseClick(Button(token.mid(1)), Qt::LeftButton);
            } else if (keys.contains(token)) {
                QTest::keyClick(window_.get(), keys[token].first, keys[token].second);
            } else if (token.startsWith("KP") && token.size() == 3) {
                const QChar c = token[2];
                const Qt::Key key = c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue())
                                    : c == '+'  ? Qt::Key_Plus
                                    : c == '-'  ? Qt::Key_Minus
                                    : c == '*'  ? Qt::Key_Asterisk
                                                : Qt::Key_Slash;
                QTest::keyClick(window_.get(), key, Qt::KeypadModifier);
            } else {
                QTest::keyClicks(window_.get(), token);
            }
        }
    }

    QString X() const { return window_->Controls().xField->text(); }
    QString Y() const { return window_->Controls().yField->text(); }
    QString Memory() const { return window_->Controls().memoryField->text(); }
    QStringList StackLines() const {
        QStringList lines;
        window_->BuildStackPanelNow(); // as F3 would
        const StackList* list = window_->Controls().stackList;
        for (int i = 0; i < list->Count(); ++i)
            lines << list->LevelText(i);
        return lines;
    }
    QString Setting(const QString& key) const {
        return folder_->Settings().ReadString("Calc", key, "<none>");
    }

private slots:
    void init() { QVERIFY(SetUpWindowTest()); }
    void cleanup() { QVERIFY2(TearDownWindowTest(), "an unexpected modal dialog appeared"); }

    // State: fresh window in the given mode. Action: the sequence. Expected: X, Y, memory and
    // the first four stack lines.
    void keysAndClicksDriveTheEngine_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("memory");
        QTest::addColumn<QStringList>("stack");
        const QStringList zeros = {"0", "0", "0", "0"};
        QTest::newRow("rpn typed 12 Enter 3 +") << 0 << "12 Enter 3 +"
                                                << "15"
                                                << "0"
                                                << "0" << QStringList{"15", "0", "0", "0"};
        QTest::newRow("rpn clicked 12 Enter 3 +")
            << 0 << "@Nbt_1 @Nbt_2 @Nbt_Enter @Nbt_3 @Nbt_Plus"
            << "15"
            << "0"
            << "0" << QStringList{"15", "0", "0", "0"};
        QTest::newRow("rpn numeric keypad") << 0 << "KP1 KP2 Enter KP3 KP*"
                                            << "36"
                                            << "0"
                                            << "0" << QStringList{"36", "0", "0", "0"};
        QTest::newRow("rpn stack after two Enters") << 0 << "7 Enter 8 Enter 9"
                                                    << "9"
                                                    << "8"
                                                    << "0" << QStringList{"9", "8", "7", "0"};
        QTest::newRow("rpn roll up key") << 0 << "1 Enter 2 Up"
                                         << "1"
                                         << "0"
                                         << "0" << QStringList{"1", "0", "0", "2"};
        QTest::newRow("rpn Ctrl+X exchanges") << 0 << "1 Enter 2 CtrlX"
                                              << "1"
                                              << "2"
                                              << "0" << QStringList{"1", "2", "0", "0"};
        QTest::newRow("comma types the point") << 0 << "1,5"
                                               << "1.5"
                                               << "0"
                                               << "0" << QStringList{"1.5", "0", "0", "0"};
        QTest::newRow("a second separator does nothing")
            << 0 << "1,5,2.3"
            << "1.523"
            << "0"
            << "0" << QStringList{"1.523", "0", "0", "0"};
        QTest::newRow("rpn prices with commas") << 0 << "119,90 Enter 1,19*"
                                                << "142.681"
                                                << "0"
                                                << "0" << QStringList{"142.681", "0", "0", "0"};
        QTest::newRow("classic prices with commas") << 1 << "3,49+12,99 Enter"
                                                    << "16.48"
                                                    << "0"
                                                    << "0" << QStringList{"16.48", "0", "0", "0"};
        QTest::newRow("backspace and point") << 0 << "1.25 BS"
                                             << "1.2"
                                             << "0"
                                             << "0" << QStringList{"1.2", "0", "0", "0"};
        QTest::newRow("delete clears X") << 0 << "1 Enter 5 Del"
                                         << "0"
                                         << "1"
                                         << "0" << QStringList{"0", "1", "0", "0"};
        QTest::newRow("ctrl delete clears all") << 0 << "1 Enter 5 CtrlDel"
                                                << "0"
                                                << "0"
                                                << "0" << zeros;
        QTest::newRow("memory plus") << 0 << "5 @Nbt_Mplus"
                                     << "5"
                                     << "0"
                                     << "5" << QStringList{"5", "0", "0", "0"};
        QTest::newRow("classic 7 / 2 =") << 1 << "7/2 Enter"
                                         << "3.5"
                                         << "0"
                                         << "0" << QStringList{"3.5", "0", "0", "0"};
        QTest::newRow("classic percent key") << 1 << "50%10 Enter"
                                             << "5"
                                             << "0"
                                             << "0" << QStringList{"5", "0", "0", "0"};
        QTest::newRow("classic ignores Up, F3, Ctrl+X") << 1 << "1 Up F3 CtrlX 2"
                                                        << "12"
                                                        << "0"
                                                        << "0" << QStringList{"12", "0", "0", "0"};
    }
    void keysAndClicksDriveTheEngine() {
        QFETCH(int, mode);
        QFETCH(QString, sequence);
        Start(QStringLiteral("[Calc]\nMode=%1\n").arg(mode).toUtf8());
        Play(sequence);
        QTEST(X(), "x");
        QTEST(Y(), "y");
        QTEST(Memory(), "memory");
        QTEST(StackLines().mid(0, 4), "stack");
        QVERIFY(errorBoxes_.isEmpty());
        QCOMPARE(StackPanelShown(window_->Controls()), false);
    }

    // A fault shows the error box with the application's title and the fault's text, and the
    // window keeps working afterwards.
    void faultShowsTheErrorBox() {
        Start("[Calc]\nMode=0\n");
        Play("4 @Nbt_Pm @Nbt_Sqrt");
        QCOMPARE(errorBoxes_, QStringList{"Opération en virgule flottante incorrecte."});
        QCOMPARE(errorTitle_, QString(" Pivella"));
        Play("CtrlDel 2 Enter 3 *");
        QCOMPARE(X(), QString("6"));
    }

    // A key that meets a fault leaves every field, the stack list and Last X as they were.
    void faultLeavesTheWindowAsItWas_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("error");
        QTest::newRow("rpn 5 / 0") << 0 << "7 @Nbt_Mplus Del 2 Enter 3 + 5 Enter 0"
                                   << "/"
                                   << "Division par zéro.";
        QTest::newRow("rpn 10 y^x 400") << 0 << "2 Enter 3 + 10 Enter 400"
                                        << "@Nbt_YPX"
                                        << "Débordement en virgule flottante.";
        QTest::newRow("classic 5 / 0 =") << 1 << "7 @Nbt_Mplus Del 5/0"
                                         << "Enter"
                                         << "Division par zéro.";
    }
    void faultLeavesTheWindowAsItWas() {
        QFETCH(int, mode);
        QFETCH(QString, before);
        QFETCH(QString, key);
        QFETCH(QString, error);
        Start(QStringLiteral("[Calc]\nMode=%1\n").arg(mode).toUtf8());
        Play(before);
        const auto shown = [this] {
            return QStringList{X(), Y(), Memory(),
                               window_->Controls().lastXButton->isEnabled() ? "on" : "off"} +
                   StackLines();
        };
        const QStringList expected = shown();
        Play(key);
        QCOMPARE(errorBoxes_, QStringList{error});
        QCOMPARE(shown(), expected);
    }

    void modeLayouts_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("rpnButtonsShown");
        QTest::addColumn<int>("fixX");
        QTest::addColumn<int>("labFixX");
        QTest::addColumn<int>("memoryWidth");
        QTest::addColumn<int>("clearWidth");
        QTest::addColumn<QString>("clearText");
        QTest::addColumn<QString>("enterText");
        QTest::addColumn<QString>("modeHint");
        QTest::newRow("rpn") << 0 << " Calculatrice RPN" << true << 261 << 237 << 203 << 47 << ""
                             << "Entrée"
                             << "Calculatrice en mode classique";
        QTest::newRow("classic") << 1 << " Calculatrice classique" << false << 311 << 284 << 250
                                 << 97 << "Clear"
                                 << ""
                                 << "Calculatrice en mode RPN";
    }
    void modeLayouts() {
        QFETCH(int, mode);
        const WindowControls& controls =
            Start(QStringLiteral("[Calc]\nMode=%1\n").arg(mode).toUtf8()).Controls();
        QTEST(window_->windowTitle(), "caption");
        for (QWidget* rpnOnly :
             {static_cast<QWidget*>(controls.lastXButton),
              static_cast<QWidget*>(ButtonFor(controls, Press(pivella::Key::RollUp))),
              static_cast<QWidget*>(ButtonFor(controls, Press(pivella::Key::RollDown))),
              static_cast<QWidget*>(ButtonFor(controls, Press(pivella::Key::Exchange))),
              static_cast<QWidget*>(ButtonFor(controls, Command(WindowCommand::ShowStack)))})
            QTEST(rpnOnly->isVisible(), "rpnButtonsShown");
        QTEST(controls.fixBox->x(), "fixX");
        QTEST(controls.fixLabel->x(), "labFixX");
        QTEST(controls.memoryPanel->width(), "memoryWidth");
        QTEST(controls.clearAllButton->width(), "clearWidth");
        QTEST(controls.clearAllButton->text(), "clearText");
        QTEST(controls.enterButton->text(), "enterText");
        QTEST(controls.modeButton->Hint(), "modeHint");
        QCOMPARE(window_->width(), CalcNarrowWidth);
        QCOMPARE(window_->height(), CalcClientHeight);
        QCOMPARE(controls.enterButton->icon().isNull(), mode == 0);
        QCOMPARE(folder_->Settings().ReadInteger("Calc", "Mode", -1), mode);
    }

    // RPN with the stack shown, to classic and back: widths 602, 420, 602; the layout returns
    // to the RPN positions and X and the memory survive.
    void roundTripThroughClassicWithTheStackShown() {
        const WindowControls& controls = Start("[Calc]\nMode=0\n").Controls();
        Play("F3 5 @Nbt_Mplus Enter 3");
        QCOMPARE(window_->width(), CalcWideWidth);
        QVERIFY(StackPanelShown(controls));
        QTest::mouseClick(controls.modeButton, Qt::LeftButton);
        // The Mode key's hint names the other mode at once, without the menu being opened.
        QCOMPARE(controls.modeButton->Hint(), QString("Calculatrice en mode RPN"));
        QCOMPARE(controls.modeButton->toolTip(), QString("Calculatrice en mode RPN"));
        QCOMPARE(window_->width(), CalcClassicFromStackWidth);
        QVERIFY(!StackPanelShown(controls));
        QCOMPARE(X(), QString("3"));
        QCOMPARE(StackLines().mid(0, 4), (QStringList{"3", "0", "0", "0"}));
        QTest::mouseClick(controls.modeButton, Qt::LeftButton);
        QCOMPARE(window_->width(), CalcWideWidth);
        QVERIFY(StackPanelShown(controls));
        QCOMPARE(window_->windowTitle(), QString(" Calculatrice RPN"));
        QCOMPARE(controls.fixBox->x(), 261);
        QCOMPARE(controls.fixLabel->x(), 237);
        QCOMPARE(controls.memoryPanel->width(), 203);
        QCOMPARE(controls.clearAllButton->width(), 47);
        QCOMPARE(Memory(), QString("5"));
        Play("F3");
        QCOMPARE(window_->width(), CalcNarrowWidth);
    }

    // First run: "Mode" is written at start; the placement keys at close.
    void settingsAfterStartAndAfterClose() {
        Start();
        QCOMPARE(Setting("Mode"), QString("1"));
        QCOMPARE(Setting("NormPos"), QString("<none>"));
        const QPoint place = window_->frameGeometry().topLeft();
        QVERIFY(window_->close());
        QCOMPARE(Setting("FormVersion"), QString("0"));
        QCOMPARE(Setting("ShowCmd"), QString("1"));
        QCOMPARE(Setting("Visible"), QString("0"));
        QCOMPARE(Setting("MinMaxPos"), QString("-1,-1,-1,-1"));
        QCOMPARE(Setting("PixelsPerInch"),
                 QString::number(PlacementStore::ScreenPixelsPerInch(window_.get())));
        const QStringList norm = Setting("NormPos").split(',');
        QCOMPARE(norm.size(), 4);
        QCOMPARE(norm[0].toInt(), place.x());
        QCOMPARE(norm[1].toInt(), place.y());
        QCOMPARE(norm[2].toInt() - norm[0].toInt(), window_->frameGeometry().width());
        QVERIFY(!window_->Ready());
    }

    // "ShowCmd" is 2 whenever the window is out of sight at the close: minimised, or hidden
    // behind the notification-area icon; the place saved is the one it had on screen.
    void showCommandFollowsTheWindowAtClose_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("showCmd");
        QTest::newRow("shown") << 0 << "1";
        QTest::newRow("minimised") << 1 << "2";
        QTest::newRow("hidden") << 2 << "2";
    }
    void showCommandFollowsTheWindowAtClose() {
        QFETCH(int, state);
        Start();
        window_->move(60, 70);
        const QPoint place = window_->frameGeometry().topLeft();
        if (state == 1) window_->showMinimized();
        if (state == 2) window_->hide();
        QVERIFY(window_->close());
        QTEST(Setting("ShowCmd"), "showCmd");
        QCOMPARE(Setting("NormPos").section(',', 0, 1),
                 QStringLiteral("%1,%2").arg(place.x()).arg(place.y()));
    }

    // A window closed without ever being shown (started in the notification area) has never
    // been framed by the window manager, so its own geometry does not tell where its frame
    // was: the saved place is written back exactly as it was read, even one that the restore
    // had to move onto the screen.
    void placeOfAWindowNeverShownStaysAsSaved_data() {
        QTest::addColumn<QString>("saved");
        QTest::newRow("on the screen") << "37,41,453,361";
        QTest::newRow("off the screen") << "100000,100000,100416,100320";
    }
    void placeOfAWindowNeverShownStaysAsSaved() {
        QFETCH(QString, saved);
        folder_->Write("pivella.Ini", QStringLiteral("[Calc]\nPixelsPerInch=%1\nNormPos=%2\n")
                                          .arg(PlacementStore::ScreenPixelsPerInch(nullptr))
                                          .arg(saved)
                                          .toUtf8());
        window_ = std::make_unique<CalculatorWindow>(Context());
        QVERIFY(window_->close());
        QCOMPARE(Setting("NormPos"), saved);
        QCOMPARE(Setting("ShowCmd"), QString("2"));
    }

    // Where the clipboard answers at once (the program's own copy, platforms other than X11),
    // Ctrl+V pastes before the next key, and keys typed after it count after the paste.
    void pasteOfAClipboardThatAnswersAtOnce() {
        Start("[Calc]\nMode=1\n"); // classic
        QGuiApplication::clipboard()->setText(QStringLiteral(" 12,5 "));
        QTest::keyClick(window_.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(X(), QString("12.5"));
        Play("+ 1 Enter");
        QCOMPARE(X(), QString("13.5"));
        QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
        QTest::keyClick(window_.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(X(), QString("13.5")); // no number: nothing pasted
        Play("2");
        QCOMPARE(X(), QString("2"));
    }

    // A window the window manager left off every screen saves no place: the one saved before
    // stays, and without one none is written.
    void placeOffEveryScreenIsNeverSaved_data() {
        QTest::addColumn<QString>("saved"); // "" for none
        QTest::newRow("saved before") << "37,41,453,361";
        QTest::newRow("none saved") << "";
    }
    void placeOffEveryScreenIsNeverSaved() {
        QFETCH(QString, saved);
        const QString dpi = QString::number(PlacementStore::ScreenPixelsPerInch(nullptr));
        Start(saved.isEmpty()
                  ? QByteArray("[Calc]\n")
                  : ("[Calc]\nPixelsPerInch=" + dpi + "\nNormPos=" + saved + "\n").toUtf8());
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        window_->move(area.right() + 5000, area.bottom() + 5000);
        QVERIFY(window_->close());
        QCOMPARE(Setting("NormPos"), saved.isEmpty() ? QString("<none>") : saved);
        QCOMPARE(Setting("PixelsPerInch"), dpi); // the rest of the placement is written
    }

    // A position saved at the screen's dots per inch comes back; at another, it does not.
    void placementComesBackOnlyAtTheSameDotsPerInch_data() {
        QTest::addColumn<int>("dpiOffset");
        QTest::addColumn<bool>("restored");
        QTest::newRow("same dpi") << 0 << true;
        QTest::newRow("other dpi") << 24 << false;
    }
    void placementComesBackOnlyAtTheSameDotsPerInch() {
        QFETCH(int, dpiOffset);
        const int dpi = PlacementStore::ScreenPixelsPerInch(nullptr) + dpiOffset;
        Start(
            QStringLiteral("[Calc]\nPixelsPerInch=%1\nNormPos=37,41,453,361\n").arg(dpi).toUtf8());
        QTEST(window_->frameGeometry().topLeft() == QPoint(37, 41), "restored");
    }

    // The saved place is applied when "MinMaxPos" or "NormPos" is there: with "MinMaxPos" alone
    // the window keeps its own place (its fields missing, "NormPos" takes the window's), and is
    // not centred as at a first run.
    void placementAppliesWithMinMaxPosAlone() {
        const int dpi = PlacementStore::ScreenPixelsPerInch(nullptr);
        Start(
            QStringLiteral("[Calc]\nPixelsPerInch=%1\nMinMaxPos=-1,-1,-1,-1\n").arg(dpi).toUtf8());
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(window_->frameGeometry().topLeft(), area.topLeft());
        QVERIFY(window_->frameGeometry().center() != area.center());
    }

    // A saved place where the window lies wholly on the screen's available area is kept
    // exactly; any other is moved, not resized, to the nearest place where it lies wholly.
    void savedPlaceIsKeptWhenItFitsElseMovedToTheNearestThatDoes_data() {
        QTest::addColumn<QPoint>("saved");
        QTest::addColumn<QString>("expected"); // "kept", or where the frame must touch
        QTest::newRow("inside") << QPoint(37, 41) << "kept";
        QTest::newRow("past the right edge") << QPoint(100000, 41) << "right";
        QTest::newRow("past the bottom edge") << QPoint(37, 100000) << "bottom";
        QTest::newRow("past both") << QPoint(100000, 100000) << "right bottom";
        QTest::newRow("before the left and top edges") << QPoint(-300, -200) << "left top";
    }
    void savedPlaceIsKeptWhenItFitsElseMovedToTheNearestThatDoes() {
        QFETCH(QPoint, saved);
        QFETCH(QString, expected);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint at(saved.x() == 100000 ? area.right() - 200 : saved.x(),
                        saved.y() == 100000 ? area.bottom() - 100 : saved.y());
        const int dpi = PlacementStore::ScreenPixelsPerInch(nullptr);
        Start(QStringLiteral("[Calc]\nPixelsPerInch=%1\nNormPos=%2,%3,%4,%5\n")
                  .arg(dpi)
                  .arg(at.x())
                  .arg(at.y())
                  .arg(at.x() + 416)
                  .arg(at.y() + 286)
                  .toUtf8());
        const QRect frame = window_->frameGeometry();
        QCOMPARE(window_->size(), QSize(CalcNarrowWidth, CalcClientHeight)); // never resized
        QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("frame %1,%2 %3x%4 off screen")
                                                      .arg(frame.x())
                                                      .arg(frame.y())
                                                      .arg(frame.width())
                                                      .arg(frame.height())));
        if (expected == "kept") QCOMPARE(frame.topLeft(), at);
        if (expected.contains("right")) QCOMPARE(frame.right(), area.right());
        if (expected.contains("bottom")) QCOMPARE(frame.bottom(), area.bottom());
        if (expected.contains("left")) QCOMPARE(frame.left(), area.left());
        if (expected.contains("top")) QCOMPARE(frame.top(), area.top());
        if (!expected.contains("left") && !expected.contains("right"))
            QCOMPARE(frame.left(), at.x());
        if (!expected.contains("top") && !expected.contains("bottom"))
            QCOMPARE(frame.top(), at.y());
    }

    // Fix changed with real clicks on the spin box's up arrow: the engine and X follow each
    // step, the settings file holds the new value at once, and the next start opens with it.
    void fixRaisedByItsArrowIsKeptForTheNextStart() {
        Start("[Calc]\nFix=2\n"); // classic mode
        Play("1/3 Enter");
        QCOMPARE(X(), QString("0.33"));
        auto* fix = qobject_cast<FixSpinBox*>(window_->Controls().fixBox);
        QVERIFY(fix != nullptr);
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(fix, Qt::LeftButton, Qt::NoModifier, fix->UpButtonRect().center());
        QCOMPARE(fix->value(), 5);
        QCOMPARE(window_->Engine().State().FixDigits, 5);
        QCOMPARE(X(), QString("0.33333"));
        QCOMPARE(Setting("Fix"), QString("5"));

        window_->close();
        window_.reset();
        QCOMPARE(Setting("Fix"), QString("5"));
        Start();
        QCOMPARE(window_->Controls().fixBox->value(), 5);
        QCOMPARE(window_->Engine().State().FixDigits, 5);
        Play("2/3 Enter");
        QCOMPARE(X(), QString("0.66667"));
    }

    // Hostile settings start a usable window on screen.
    void hostileSettingsGiveAUsableWindow_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("fix");
        QTest::newRow("Fix 99") << QByteArray("[Calc]\nFix=99\n") << 10;
        QTest::newRow("Fix -5") << QByteArray("[Calc]\nFix=-5\n") << 0;
        QTest::newRow("Mode abc") << QByteArray("[Calc]\nMode=abc\n") << 4;
        QTest::newRow("NormPos off every screen")
            << QByteArray("[Calc]\nNormPos=90000,90000,90416,90286\n") << 4;
        QTest::newRow("NormPos negative sizes")
            << QByteArray("[Calc]\nNormPos=500,400,-300,-900\n") << 4;
        QTest::newRow("NormPos far left and up")
            << QByteArray("[Calc]\nNormPos=-5000,-5000,-4584,-4714\n") << 4;
        QTest::newRow("NormPos garbage") << QByteArray("[Calc]\nNormPos=a,b,,\x01\n") << 4;
        QTest::newRow("NormPos beyond the integer range")
            << QByteArray("[Calc]\nNormPos=-2147483648,-2147483648,2147483647,2147483647\n") << 4;
        QTest::newRow("NormPos at the largest integers")
            << QByteArray("[Calc]\nNormPos=2147483647,2147483647,-2147483648,-2147483648\n") << 4;
        QTest::newRow("SkinFile is a folder") << QByteArray("[Application]\nSkinFile=/tmp\n") << 4;
    }
    void hostileSettingsGiveAUsableWindow() {
        QFETCH(QByteArray, ini);
        Start(ini);
        QVERIFY(window_->isVisible());
        QCOMPARE(window_->size(), QSize(CalcNarrowWidth, CalcClientHeight));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The whole window lies on the screen: the user can take it.
        const QRect frame = window_->frameGeometry();
        QVERIFY2(
            screen.contains(frame),
            qPrintable(
                QStringLiteral("window off screen: %1,%2").arg(frame.left()).arg(frame.top())));
        QTEST(window_->Controls().fixBox->value(), "fix");
        QTEST(window_->Engine().State().FixDigits, "fix");
        QVERIFY(window_->Engine().IsClassic()); // every row keeps the default mode
        Play("2*3 Enter");
        QCOMPARE(X(), QString("6"));
    }

    // No control takes the focus, whatever is clicked: keys always reach the window.
    void focusStaysWithTheWindowAfterAnyClick() {
        const WindowControls& controls = Start("[Calc]\nMode=0\n").Controls();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        for (QWidget* child : window_->findChildren<QWidget*>()) {
            if (child->isWindow()) continue;
            QVERIFY2(child->focusPolicy() == Qt::NoFocus || !child->isEnabled() ||
                         !child->isVisibleTo(window_.get()) ||
                         child->parentWidget() == controls.fixBox,
                     qPrintable(child->objectName()));
        }
        for (QWidget* target :
             {static_cast<QWidget*>(ButtonFor(controls, Press(pivella::DigitKey(7)))),
              static_cast<QWidget*>(controls.fixBox), static_cast<QWidget*>(controls.xField),
              static_cast<QWidget*>(ButtonFor(controls, Press(pivella::Key::Plus)))}) {
            QTest::mouseClick(target, Qt::LeftButton, {},
                              QPoint(target->width() / 2, target->height() - 4));
            QApplication::processEvents();
            // The X field holds the window's focus for it (its keys are the window's).
            QWidget* focus = QApplication::focusWidget();
            QVERIFY2(focus == nullptr || focus == window_.get() || focus == controls.xField,
                     qPrintable(target->objectName()));
        }
        QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : window_.get(),
                         "9");
        QVERIFY(X().endsWith('9'));
    }

    // What a screen reader follows: the focused object is the X field, which carries X and
    // names the mode; keys typed into it are the window's keys.
    void focusedObjectCarriesXAndTheMode() {
        const WindowControls& controls = Start("[Calc]\nMode=1\n").Controls();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(controls.xField));
        QTest::keyClicks(QApplication::focusWidget(), "12+30");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(X(), QString("42"));
        QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(controls.xField);
        QVERIFY(focused->state().focused);
        QCOMPARE(focused->text(QAccessible::Value), QString("42"));
        QCOMPARE(focused->text(QAccessible::Name), QString("Registre X, calculatrice classique"));
        // Keys the field would take for itself go to the window: Ctrl+A selects nothing,
        // Backspace edits the entry, Tab leaves the focus where it is.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QVERIFY(!controls.xField->hasSelectedText());
        QTest::keyClicks(QApplication::focusWidget(), "57");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(X(), QString("5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(controls.xField));
        QTest::mouseClick(controls.modeButton, Qt::LeftButton);
        QCOMPARE(focused->text(QAccessible::Name), QString("Registre X, calculatrice RPN"));
    }

    // The X field shows the whole entry text, however long (the field's own default cut it
    // at 32,767 characters, so that a copy took only its start).
    void theXFieldHoldsTheWholeEntryText() {
        const WindowControls& controls = Start().Controls();
        const QString text = "1." + QString(40000, '0') + "5";
        controls.xField->setText(text);
        QCOMPARE(controls.xField->text().size(), text.size());
        QVERIFY(controls.xField->text().endsWith("05"));
    }

    // F4 takes the keyboard into the stack list (showing the stack panel first): the arrows,
    // Home, End and the page keys move through every level, the row the keyboard is on being
    // named for a screen reader; typed keys act as in the window (no search by typing);
    // Escape gives the keyboard back to X.
    void f4TakesTheKeyboardThroughEveryStackLevel() {
        const WindowControls& controls = Start("[Calc]\nMode=0\n").Controls();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        for (int i = 30; i >= 1; --i)
            Play(QString::number(i) + " Enter");
        Play("5"); // levels: 5, 1, 2, ... 30
        QVERIFY(!StackPanelShown(controls));
        QTest::keyClick(window_.get(), Qt::Key_F4);
        QVERIFY(StackPanelShown(controls));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(controls.stackList));
        StackList* list = controls.stackList;
        const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
        const auto keyboardRow = [list] {
            return list->currentIndex().data(Qt::AccessibleTextRole).toString();
        };
        QCOMPARE(keyboardRow(), QStringLiteral("X : 5"));
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        QCOMPARE(keyboardRow(), QStringLiteral("Z : 2"));
        press(Qt::Key_End);
        QCOMPARE(list->KeyboardLevel(), 30);
        QCOMPARE(keyboardRow(), QStringLiteral("Niveau 31 : 30"));
        QVERIFY(list->FirstShown() > 0);
        QVERIFY(list->LevelScrollBar()->isVisible());
        press(Qt::Key_PageUp);
        QCOMPARE(list->KeyboardLevel(), 30 - list->RowsShown());
        press(Qt::Key_Home);
        QCOMPARE(keyboardRow(), QStringLiteral("X : 5"));
        QCOMPARE(list->FirstShown(), 0);
        press(Qt::Key_PageDown);
        press(Qt::Key_Up);
        QCOMPARE(list->KeyboardLevel(), list->RowsShown() - 1);

        // Typed keys are the window's: the digit goes into X, the keyboard stays on its row.
        const int level = list->KeyboardLevel();
        QTest::keyClicks(QApplication::focusWidget(), "7");
        QCOMPARE(X(), QStringLiteral("57"));
        QCOMPARE(list->KeyboardLevel(), level);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list));
        press(Qt::Key_Return);
        QCOMPARE(StackLines().mid(0, 2), (QStringList{"57", "57"}));

        press(Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(controls.xField));
        QVERIFY(window_->isVisible()); // Escape in the list does not minimise
        Play("+");
        QCOMPARE(X(), QStringLiteral("114"));

        // F3 in the list hides the stack panel: the keyboard is back on X.
        QTest::keyClick(window_.get(), Qt::Key_F4);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list));
        press(Qt::Key_F3);
        QVERIFY(!StackPanelShown(controls));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(controls.xField));
        Play("Enter 1 +");
        QCOMPARE(X(), QStringLiteral("115"));
    }

    // The stack list scrolls to every level with the wheel too; the next key shows level 0 on
    // its first line again.
    void theWheelScrollsTheStackList() {
        const WindowControls& controls = Start("[Calc]\nMode=0\n").Controls();
        Play("F3");
        for (int i = 1; i <= 30; ++i)
            Play(QString::number(i) + " Enter");
        StackList* list = controls.stackList;
        QCOMPARE(list->FirstShown(), 0);
        QWidget* rows = list->viewport();
        const QPoint at(5, 5);
        QWheelEvent down(at, rows->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(rows, &down);
        QVERIFY(list->FirstShown() > 0);
        Play("1");
        QCOMPARE(list->FirstShown(), 0);
    }

    // The registers are enabled and read-only for assistive technology, yet never take the
    // mouse or the focus; the stack's rows are named by their level.
    void registersAreEnabledReadOnlyAndNamed() {
        const WindowControls& controls = Start("[Calc]\nMode=0\n").Controls();
        Play("F3 9 Enter 0 Enter 1 Enter 2 Enter 3");
        for (QWidget* field :
             {static_cast<QWidget*>(controls.xField), static_cast<QWidget*>(controls.yField),
              static_cast<QWidget*>(controls.memoryField),
              static_cast<QWidget*>(controls.stackList)}) {
            QVERIFY2(field->isEnabled(), qPrintable(field->objectName()));
            QCOMPARE(field->focusPolicy(), Qt::NoFocus);
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(field);
            QVERIFY2(!face->state().disabled, qPrintable(field->objectName()));
            if (field != controls.stackList)
                QVERIFY2(face->state().readOnly, qPrintable(field->objectName()));
        }
        QStringList names;
        for (int i = 0; i < controls.stackList->Count(); ++i)
            names << controls.stackList->LevelName(i);
        QCOMPARE(names, (QStringList{"X : 3", "Y : 2", "Z : 1", "T : 0", "Niveau 5 : 9"}));
        // A right click on a register still opens the window's menu.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                                controls.yField->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(controls.yField, &click);
        QTRY_VERIFY(window_->Menu().menu->isVisible());
        window_->Menu().menu->close();
    }

    // Shift+F10 and the Menu key open the main menu at the menu button (below it), its first
    // item selected for the keyboard; the menu has a name. Escape closes it and the focus is on
    // the X field again.
    void shiftF10OpensTheMainMenu_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
        QTest::newRow("Menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    }
    void shiftF10OpensTheMainMenu() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Start("[Calc]\nMode=1\n");
        QCursor::setPos(5, 5);
        QTest::keyClick(window_.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QMenu* menu = window_->Menu().menu;
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->accessibleName(), QString("Menu principal"));
        QCOMPARE(menu->activeAction(), window_->Menu().modeItem);
        const FlatButton* button = ButtonFor(window_->Controls(), Command(WindowCommand::Menu));
        // Below the button, moved left only as far as the screen's edge asks.
        const QPoint below = button->mapToGlobal(QPoint(0, button->height()));
        QCOMPARE(menu->y(), below.y());
        QVERIFY(menu->x() <= below.x());
        QVERIFY(menu->x() == below.x() ||
                menu->geometry().right() == menu->screen()->availableGeometry().right());
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(),
                     static_cast<QWidget*>(window_->Controls().xField));
        QTest::keyClick(window_.get(), Qt::Key_F10);
        QApplication::processEvents();
        QVERIFY(!window_->Menu().menu->isVisible());
    }

    // Ctrl+C, its keypad form and the copy button copy exactly what X shows, "0" included.
    void ctrlCCopiesX() {
        Start("[Calc]\nMode=0\n");
        QGuiApplication::clipboard()->setText("before");
        Play("CtrlC");
        // changed: X at 0 is copied as "0" (the clipboard kept an older text, pasted by mistake)
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("0"));
        Play("12.5 CtrlC");
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("12.5"));
        Play("@Nbt_Clip");
        QCOMPARE(window_->Controls().xField->selectedText(), QString());
        Play("CtrlDel");
        QGuiApplication::clipboard()->setText("before");
        Play("@Nbt_Clip");
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("0"));
        QGuiApplication::clipboard()->setText("before");
        QTest::keyClick(window_.get(), Qt::Key_3, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("0"));
        QVERIFY(errorBoxes_.isEmpty());
    }

    // Ctrl+V reads the clipboard's number as people write it: X takes it and the sum goes on.
    void pasteReadsNumbersAsWritten_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("x");
        const auto row = [](const char* text, double x) {
            QTest::newRow(text) << QString::fromUtf8(text) << x;
        };
        row("1 234,56", 1234.56);
        row("1\u00A0234,56", 1234.56);
        row("1\u202F234,56", 1234.56);
        row("1'234.56", 1234.56);
        row("1\u2019234.56", 1234.56);
        row("1.234,56", 1234.56);
        row("1,234.56", 1234.56);
        row("1 234 567,89", 1234567.89);
        row("1.234.567", 1234567);
        row("1,234", 1.234);
        row("1.234", 1.234);
        row("0,5", 0.5);
        row(",5", 0.5);
        row("12,50 \u20AC", 12.5);
        row("\u20AC12.50", 12.5);
        row("CHF 12.50", 12.5);
        row("-\u20AC12.50", -12.5);
        row("\u221212,5", -12.5);
        row("\u201312,5", -12.5);
        row("12,50-", -12.5);
        row("(12,50)", -12.5);
        row("\uFF11\uFF12\uFF13", 123);
        row("1,5E3", 1500);
    }
    void pasteReadsNumbersAsWritten() {
        QFETCH(QString, text);
        QFETCH(double, x);
        Start("[Calc]\nMode=1\n");
        Play("3 +");
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(window_.get(), Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(window_->Engine().State().XValue, x);
        QVERIFY(errorBoxes_.isEmpty());
        Play("Enter");
        QCOMPARE(window_->Engine().State().XValue, 3 + x);
    }

    // A text that holds no number says so, and X, Y, the stack and the pending operator stay as
    // they were; so does a number beyond the range (the overflow box) or one so small that X
    // would hold 0.
    void aRefusedPasteSaysSoAndChangesNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("box");
        const QString refused = QString::fromUtf8("Le presse-papiers ne contient pas de nombre.");
        for (const char* text : {"abc", "12 %", "12/05/2024", "3 + 4", "1\t234",
                                 "\u0661\u0662\u0663", "", "CHF 12.\u2013", "1E-400", "12 34"})
            QTest::newRow(text) << QString::fromUtf8(text) << refused;
        QTest::newRow("1E400") << "1E400" << QString::fromUtf8("Débordement en virgule flottante.");
    }
    void aRefusedPasteSaysSoAndChangesNothing() {
        QFETCH(QString, text);
        QFETCH(QString, box);
        for (const int mode : {0, 1}) {
            Start(mode == 0 ? "[Calc]\nMode=0\n" : "[Calc]\nMode=1\n");
            errorBoxes_.clear();
            Play(mode == 0 ? "6 Enter 4 2" : "6 + 4 2");
            const pivella::CalculatorState before = window_->Engine().State();
            const QStringList stack = StackLines();
            const QString x = X(), y = Y();
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(window_.get(), Qt::Key_V, Qt::ControlModifier);
            QTRY_COMPARE(errorBoxes_, QStringList{box});
            QCOMPARE(X(), x);
            QCOMPARE(Y(), y);
            QCOMPARE(StackLines(), stack);
            QCOMPARE(window_->Engine().State().XValue, before.XValue);
            QCOMPARE(window_->Engine().State().PendingOp, before.PendingOp);
            QCOMPARE(window_->Engine().State().EntryState, before.EntryState);
            Play(mode == 0 ? "+" : "Enter"); // the sum goes on with the number typed before
            QCOMPARE(X(), QString("48"));
        }
    }

    // 20 M+ 30 M+ MR gives 50 in both modes, by clicks.
    void memoryKeysEndTheNumberBeingTyped() {
        for (const char* ini : {"[Calc]\nMode=0\n", "[Calc]\nMode=1\n"}) {
            Start(ini);
            Play("20 @Nbt_Mplus 30 @Nbt_Mplus @Nbt_MR");
            QCOMPARE(X(), QString("50"));
            QCOMPARE(Memory(), QString("50"));
        }
    }

    // Ctrl+F and Ctrl+I flip their options, save them and leave the handlers working.
    void ctrlShortcutsFlipTheOptions() {
        Start("[Calc]\nMode=0\n");
        QTest::keyClick(window_.get(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(folder_->Settings().ReadBool("Calc", "TopMost", false), true);
        QVERIFY(window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window_->Menu().topMostItem->isChecked());
        QTest::keyClick(window_.get(), Qt::Key_6, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(folder_->Settings().ReadBool("Calc", "TopMost", true), false);
        QVERIFY(!window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window_->Ready());
        QTest::keyClick(window_.get(), Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(folder_->Settings().ReadBool("Calc", "ShowHint", true), false);
        QTest::keyClick(window_.get(), Qt::Key_F9, Qt::ControlModifier); // acts as Ctrl+X
        QVERIFY(window_->Ready());
    }

    void accessibleNamesAndTexts_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("name");
        QTest::newRow("digit") << "Nbt_7"
                               << "7";
        QTest::newRow("enter") << "Nbt_Enter"
                               << "Entrée";
        QTest::newRow("last x") << "Nbt_LastX"
                                << "Last X";
        QTest::newRow("multiply") << "Nbt_Mult"
                                  << "Multiplication";
        QTest::newRow("x field") << "Chp_1"
                                 << "Registre X, calculatrice RPN";
        QTest::newRow("y field") << "Chp_Y"
                                 << "Registre Y";
        QTest::newRow("memory field") << "Chp_M"
                                      << "Mémoire";
        QTest::newRow("fix") << "Chp_Fix"
                             << "Fix";
        QTest::newRow("stack") << "Lbx_1"
                               << "Pile opérationnelle";
    }
    void accessibleNamesAndTexts() {
        QFETCH(QString, object);
        Start("[Calc]\nMode=0\n");
        Play("42");
        window_->BuildStackPanelNow(); // the stack list is built at its first showing
        QWidget* widget = window_->findChild<QWidget*>(object);
        QVERIFY(widget != nullptr);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(face != nullptr);
        QTEST(face->text(QAccessible::Name), "name");
        if (object == "Chp_1") QCOMPARE(face->text(QAccessible::Value), QString("42"));
    }

    // The keypad buttons: object names unique, never focusable; those marked without a
    // tooltip have none, the others show their hint.
    void keypadButtonsAndTheirTooltips() {
        const WindowControls& controls = Start("[Calc]\nMode=0\n").Controls();
        QSet<QString> names;
        const std::vector<FlatButton*> buttons = controls.keypadButtons;
        for (FlatButton* button : buttons) {
            QVERIFY(button != nullptr);
            names.insert(button->objectName());
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
            QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(button->objectName()));
            QCOMPARE(button->HotTrackFont().bold(), false);
        }
        QCOMPARE(names.size(), qsizetype(buttons.size()));
        QCOMPARE(names.size(), 48); // the window's face
        for (FlatButton* silent : {ButtonFor(controls, Press(pivella::DigitKey(0))),
                                   ButtonFor(controls, Press(pivella::DigitKey(7))),
                                   ButtonFor(controls, Press(pivella::Key::Point)),
                                   ButtonFor(controls, Press(pivella::Key::ChangeSign)),
                                   ButtonFor(controls, Press(pivella::Key::Divide)),
                                   ButtonFor(controls, Press(pivella::Key::Multiply)),
                                   ButtonFor(controls, Press(pivella::Key::Minus)),
                                   ButtonFor(controls, Press(pivella::Key::Plus)),
                                   ButtonFor(controls, Press(pivella::Key::Exchange))}) {
            QVERIFY(silent->toolTip().isEmpty());
        }
        QCOMPARE(ButtonFor(controls, Press(pivella::Key::Inverse))->toolTip(),
                 QString("Inverse de X"));
        QCOMPARE(controls.piButton->Hint(), QString("Pi ( 3.14159265358979 )"));
        QCOMPARE(controls.enterButton->geometry(), QRect(7, 217, 97, 62));
        QCOMPARE(ButtonFor(controls, Command(WindowCommand::Menu))->geometry(),
                 QRect(379, 8, 29, 45));
        QCOMPARE(ButtonFor(controls, Command(WindowCommand::Exit))->geometry(),
                 QRect(361, 249, 47, 30));
    }

    // The window composes no text: the object holding its focus declines input methods (so a
    // dead key reaches the keypad as a key of its own), and composed text sent anyway
    // changes nothing in X; the keys still work after it.
    void noTextButTheKeysReachX() {
        const WindowControls& controls = Start("[Calc]\nMode=1\n").Controls();
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        Play("1");
        QCOMPARE(QApplication::focusObject(), static_cast<QObject*>(controls.xField));
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(QApplication::focusObject(), &query);
        QCOMPARE(query.value(Qt::ImEnabled).toBool(), false);
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral("²"));
        QApplication::sendEvent(controls.xField, &composed);
        QInputMethodEvent preedit(QStringLiteral("^"), {});
        QApplication::sendEvent(controls.xField, &preedit);
        QCOMPARE(X(), QString("1"));
        QKeyEvent deadCircumflex(QEvent::KeyPress, Qt::Key_Dead_Circumflex, Qt::NoModifier);
        QApplication::sendEvent(controls.xField, &deadCircumflex);
        Play("2 Enter");
        QCOMPARE(X(), QString("1"));
        Play("2");
        QApplication::sendEvent(controls.xField, &deadCircumflex);
        Play("0.5 Enter");
        QCOMPARE(X(), QString("1.4142"));
    }

    // A right click anywhere opens the main menu with the mode item naming the other mode.
    void rightClickOpensTheMainMenu() {
        Start("[Calc]\nMode=1\n");
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(200, 5),
                                window_->mapToGlobal(QPoint(200, 5)));
        QApplication::sendEvent(window_->Controls().xField, &click);
        QTRY_VERIFY(window_->Menu().menu->isVisible());
        QCOMPARE(window_->Menu().modeItem->text(), QString("Calculatrice en mode RPN"));
        QVERIFY(!window_->Menu().showStackItem->isVisible());
        window_->Menu().menu->close();
    }

    // y^x with a base whose runs of equal steps are too short to take at once does every step
    // (a fraction of a second with this exponent): the window keeps serving its timers and
    // repainting while it runs, and X holds the result of the plain step-by-step loop.
    void longPowerLeavesTheWindowServed_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("operands");
        QTest::addColumn<QString>("lastKey");
        QTest::newRow("rpn y^x") << 0 << "1.00000001 Enter 100000000"
                                 << "@Nbt_YPX";
        QTest::newRow("classic =") << 1 << "1.00000001 @Nbt_YPX 100000000"
                                   << "Enter";
    }
    void longPowerLeavesTheWindowServed() {
        QFETCH(int, mode);
        QFETCH(QString, operands);
        QFETCH(QString, lastKey);
        Start(QStringLiteral("[Calc]\nMode=%1\n").arg(mode).toUtf8());
        Play(operands);
        QLineEdit* field = window_->Controls().xField;
        int ticks = 0;
        int paints = 0;
        EventCounter paintCounter(QEvent::Paint, &paints);
        field->installEventFilter(&paintCounter);
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] {
            ++ticks;
            field->update();
        });
        timer.start(1);
        Play(lastKey);
        timer.stop();
        field->removeEventFilter(&paintCounter);
        QVERIFY(ticks > 0);
        QVERIFY(paints > 0);
        QVERIFY(errorBoxes_.isEmpty());
        const double expected = mode == 0 ? pivella::PowerRoundedStepsPlain(1.00000001, 100000000)
                                          : static_cast<double>(pivella::PowerExtendedStepsPlain(
                                                std::strtold("1.00000001", nullptr), 100000000));
        QCOMPARE(QByteArray::number(window_->Engine().State().XValue, 'a'),
                 QByteArray::number(expected, 'a'));
    }

    // Nothing changes the engine while a long y^x runs on the worker. Each tick of a timer (as
    // the Fix box's own auto-repeat is one) steps the Fix box up, and the first one also
    // switches the mode from the menu and copies X: the steps are refused, the settings file
    // keeps its Fix, and the switch and the copy wait for the result, then run in order.
    void engineChangesWaitForALongPower() {
        Start("[Calc]\nMode=0\nFix=4\n");
        Play("1.00000001 Enter 100000000");
        QApplication::clipboard()->setText("before");
        auto* fix = qobject_cast<FixSpinBox*>(window_->Controls().fixBox);
        int ticks = 0;
        QStringList fixSeen;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] {
            if (++ticks == 1) {
                window_->Menu().modeItem->trigger();
                window_->Run(WindowCommand::CopyX, Trigger::Key);
            }
            fix->stepUp();
            fixSeen << Setting("Fix");
        });
        timer.start(1);
        Play("@Nbt_YPX");
        timer.stop();
        QVERIFY(ticks > 1);
        fixSeen.removeDuplicates();
        QCOMPARE(fixSeen, QStringList{"4"});
        QCOMPARE(fix->value(), 4);
        QCOMPARE(window_->Engine().State().FixDigits, 4);
        QCOMPARE(Setting("Fix"), QString("4"));
        // The switch ran on the result: classic mode, X kept.
        const double expected = pivella::PowerRoundedStepsPlain(1.00000001, 100000000);
        QVERIFY(window_->Engine().IsClassic());
        QCOMPARE(Setting("Mode"), QString("1"));
        QCOMPARE(QByteArray::number(window_->Engine().State().XValue, 'a'),
                 QByteArray::number(expected, 'a'));
        QCOMPARE(QApplication::clipboard()->text(), X());
        QVERIFY(errorBoxes_.isEmpty());
        // Once the result is in, the box steps again.
        fix->stepUp();
        QCOMPARE(Setting("Fix"), QString("5"));
    }

    // A close asked for while a long y^x runs (the window manager's close button) waits for
    // its end: the result is shown and the settings written once, after it.
    void closeDuringALongPowerWaitsForItsEnd() {
        Start("[Calc]\nMode=0\n");
        Play("1.00000001 Enter 100000000");
        bool visibleAfterClose = false;
        QTimer::singleShot(20, this, [&] {
            window_->close();
            visibleAfterClose = window_->isVisible();
        });
        Play("@Nbt_YPX");
        QVERIFY(visibleAfterClose);
        QVERIFY(!window_->isVisible());
        QCOMPARE(QByteArray::number(window_->Engine().State().XValue, 'a'),
                 QByteArray::number(pivella::PowerRoundedStepsPlain(1.00000001, 100000000), 'a'));
        QCOMPARE(Setting("Mode"), QString("0"));
    }
};

QTEST_MAIN(CalcWindowTest)
#include "CalcWindowTest.moc"
