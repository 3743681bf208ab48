// The window's commands by each of their triggers (keys, keypad buttons, menu items, the
// notification area's items, a right click): every trigger runs its command once the window is
// ready, and before it is ready (while it is created, or from the close on) only the triggers
// that do not wait for it: Ctrl+C copies but the copy button does not, the keys of the options
// act but their items do not, the window's close requests close it but the notification area's
// does not. Each row starts a fresh window on its own program folder and home.
#include "shell/CalculatorWindow.h"
#include "ui/TapeWindow.h"
#include "ui/manual/ManualViewer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

#include "ModalCloser.h"
#include "ProgramTestFolder.h"
#include "ShownManualViewer.h"

namespace {

using Act = std::function<void(CalculatorWindow&)>;

// Returns an action that sends one key click, with the given modifiers held, straight to the
// window, so the keys are tested as the window itself receives them.
Act KeyPress(Qt::Key key, Qt::KeyboardModifiers held = Qt::NoModifier) {
    return [key, held](CalculatorWindow& w) { QTest::keyClick(&w, key, held); };
}

// Returns an action that finds a button among the window's children by object name and clicks it;
// if none has that name, the failure is recorded and the lambda returns without clicking.
Act ButtonClick(const char* name) {
    return [name](CalculatorWindow& w) {
        auto* button = w.findChild<QAbstractButton*>(QString::fromLatin1(name));
        QVERIFY2(button != nullptr, name);
        button->click();
    };
}

// Takes a pointer to one of MainMenu's QAction fields, so each row names its menu item; trigger()
// fires that item as a menu click would.
Act ItemClick(QAction* MainMenu::*item) {
    return [item](CalculatorWindow& w) { (w.Menu().*item)->trigger(); };
}

} // namespace

class CalcCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramTestFolder> folder_;
    std::unique_ptr<CalculatorWindow> window_;
    // Built after the window is shown and reset before it, in Start and Stop.
    std::unique_ptr<ModalCloser> dialogs_; // closes the about box and the skin chooser

    // One trigger of one command: how to fire it, how to see that it ran, and whether it must run
    // even while the window is not ready.
    struct Row {
        const char* trigger;
        Act act;
        // Whether the command ran, seen on the window.
        std::function<bool(CalculatorWindow&)> ran;
        // When false, the not-ready pass expects `ran` to stay false; when true, it expects the
        // command to run in both passes.
        bool runsBeforeReady;
    };

    // Each call makes a new folder and window, so no row sees the state another row left behind.
    CalculatorWindow& Start() {
        folder_ = std::make_unique<ProgramTestFolder>();
        folder_->Write("pivella.Ini", "[Calc]\nMode=0\n"); // RPN
        // Gives the manual item a file to open, so its row can succeed.
        folder_->Write("Help/Pivella.rtf", "{\\rtf1 Manuel}");
        window_ = std::make_unique<CalculatorWindow>(folder_->Context());
        window_->show();
        // A failed exposure only warns, so the rows still run where the platform does not report
        // it.
        if (!QTest::qWaitForWindowExposed(window_.get())) qWarning("window not exposed");
        dialogs_ = std::make_unique<ModalCloser>(50);
        return *window_;
    }

    // Tears down in reverse order of Start; the deferred deletes are flushed before the folder
    // goes, so objects the window scheduled for deletion are gone before their files are.
    void Stop() {
        if (ManualViewer* viewer = ShownManualViewer()) viewer->close();
        dialogs_.reset();
        window_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        folder_.reset();
    }

private slots:
    void eachTriggerWaitsForTheWindowOrNot() {
        QClipboard* clipboard = QApplication::clipboard();
        const auto typed12 = [](CalculatorWindow& w) { QTest::keyClicks(&w, "12"); };
        const auto copied = [clipboard](CalculatorWindow&) { return clipboard->text() == "12"; };
        // Types "12" and then puts "before" on the clipboard, so `copied` is true only if the act
        // itself copied; for Ctrl+Z the same "12" undone leaves "1" in the X field.
        const auto after12 = [&](const Act& act) {
            return [typed12, clipboard, act](CalculatorWindow& w) {
                typed12(w);
                clipboard->setText("before");
                act(w);
            };
        };
        const auto quickHelp = [](CalculatorWindow& w) {
            return w.findChild<QWidget*>("Pop_QuickHelp") != nullptr;
        };
        const auto tapeOpen = [](CalculatorWindow& w) {
            // The tape's view may not exist until the tape is first opened, hence the null check
            // before asking whether it is visible.
            return w.Tape().View() != nullptr && w.Tape().View()->isVisible();
        };
        const auto stackShown = [](CalculatorWindow& w) { return StackPanelShown(w.Controls()); };
        const auto classic = [](CalculatorWindow& w) { return w.Engine().IsClassic(); };
        // Either way of leaving the screen counts, since hiding and minimising are both accepted
        // as the result.
        const auto away = [](CalculatorWindow& w) { return !w.isVisible() || w.isMinimized(); };
        const auto menuOpen = [](CalculatorWindow& w) { return w.Menu().menu->isVisible(); };
        const auto closed = [](CalculatorWindow& w) { return !w.isVisible(); };
        const auto topMost = [](CalculatorWindow& w) {
            return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        };
        const auto hintsOff = [](CalculatorWindow& w) { return !w.Options().HintsShown(); };
        const auto transparent = [](CalculatorWindow& w) { return !w.mask().isEmpty(); };
        // True when the closer's list of opened dialogs holds this name.
        const auto dialogOpened = [this](const char* name) {
            return [this, name](CalculatorWindow&) { return dialogs_->opened.contains(name); };
        };
        // Picks the desktop entry when `desktop` is true and the autostart entry otherwise, and
        // checks only that the file exists.
        const auto entryMade = [this](bool desktop) {
            return [this, desktop](CalculatorWindow&) {
                return QFile::exists(desktop ? folder_->DesktopEntry() : folder_->StartupEntry());
            };
        };
        const auto xShows = [](const char* text) {
            return [text](CalculatorWindow& w) { return w.Controls().xField->text() == text; };
        };
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
        // Rows that share a check are paired with the trigger that waits for the window beside the
        // one that does not, so each pair shows where readiness matters.
        const Row rows[] = {
            {"Ctrl+C", after12(KeyPress(Qt::Key_C, ctrl)), copied, true},
            {"copy button", after12(ButtonClick("Nbt_Clip")), copied, false},
            {"F1", KeyPress(Qt::Key_F1), quickHelp, true},
            {"quick help item", ItemClick(&MainMenu::quickHelpItem), quickHelp, false},
            {"F2", KeyPress(Qt::Key_F2), tapeOpen, true},
            {"tape item", ItemClick(&MainMenu::tapeItem), tapeOpen, false},
            {"F3", KeyPress(Qt::Key_F3), stackShown, true},
            {"stack button", ButtonClick("Nbt_ShowStack"), stackShown, true},
            {"stack item", ItemClick(&MainMenu::showStackItem), stackShown, true},
            {"F5", KeyPress(Qt::Key_F5), classic, true},
            {"mode button", ButtonClick("Nbt_Mode"), classic, true},
            {"mode item", ItemClick(&MainMenu::modeItem), classic, true},
            {"Escape", KeyPress(Qt::Key_Escape), away, false},
            {"minimise button", ButtonClick("Nbt_Minimize"), away, false},
            {"minimise item", ItemClick(&MainMenu::minimizeItem), away, false},
            {"notification area's show item",
             [](CalculatorWindow& w) { w.Tray().ShowItemClicked(); }, away, false},
            {"Shift+F10", KeyPress(Qt::Key_F10, shift), menuOpen, false},
            {"Menu key", KeyPress(Qt::Key_Menu), menuOpen, false},
            {"menu button", ButtonClick("Nbt_Menu"), menuOpen, false},
            {"right click",
             [](CalculatorWindow& w) {
                 // A synthetic mouse context-menu event at (20, 20) in the window, with the
                 // matching global position, sent synchronously as a right click would produce.
                 QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20),
                                         w.mapToGlobal(QPoint(20, 20)));
                 QCoreApplication::sendEvent(&w, &click);
             },
             menuOpen, false},
            {"exit button", ButtonClick("Nbt_Exit"), closed, true},
            {"close item", ItemClick(&MainMenu::closeItem), closed, true},
            {"notification area's close item",
             [](CalculatorWindow& w) { w.Tray().CloseItemClicked(); }, closed, false},
            {"Ctrl+V",
             [clipboard](CalculatorWindow& w) {
                 // A fresh "34" on the clipboard, so the X field can show "34" only through the
                 // paste.
                 clipboard->setText("34");
                 QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier);
             },
             xShows("34"), true},
            {"Ctrl+Z", after12(KeyPress(Qt::Key_Z, ctrl)), xShows("1"), true},
            {"Ctrl+Y", after12([](CalculatorWindow& w) {
                 // Undo takes "12" back to "1", and redo restores "12", which the row expects.
                 QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
                 QTest::keyClick(&w, Qt::Key_Y, Qt::ControlModifier);
             }),
             xShows("12"), true},
            {"Ctrl+F", KeyPress(Qt::Key_F, ctrl), topMost, true},
            {"top-most item", ItemClick(&MainMenu::topMostItem), topMost, false},
            {"Ctrl+I", KeyPress(Qt::Key_I, ctrl), hintsOff, true},
            {"hints item", ItemClick(&MainMenu::hintsItem), hintsOff, false},
            // The key flips the check mark whatever the readiness; the window follows only once
            // it is ready.
            {"Ctrl+T", KeyPress(Qt::Key_T, ctrl), transparent, false},
            {"transparency item", ItemClick(&MainMenu::transparencyItem), transparent, false},
            {"about item", ItemClick(&MainMenu::aboutItem), dialogOpened("AboutBox"), false},
            {"skin item", ItemClick(&MainMenu::skinItem), dialogOpened("SkinChooser"), false},
            {"manual item", ItemClick(&MainMenu::manualItem),
             [](CalculatorWindow&) { return ShownManualViewer() != nullptr; }, false},
            {"desktop item", ItemClick(&MainMenu::desktopShortcutItem), entryMade(true), false},
            {"autostart item", ItemClick(&MainMenu::autostartItem), entryMade(false), false},
            {"Fix box's up arrow", [](CalculatorWindow& w) { w.Controls().fixBox->stepUp(); },
             [](CalculatorWindow& w) { return w.Engine().State().FixDigits == 5; }, false},
        };
        for (const Row& row : rows) {
            // Each row runs twice, first not ready and then ready, each time on a fresh window
            // from Start.
            for (const bool ready : {false, true}) {
                const QByteArray name =
                    QByteArray(row.trigger) + (ready ? " (ready)" : " (not ready)");
                CalculatorWindow& w = Start();
                // Not ready stands for the window while it is created or after its close has
                // begun.
                w.SetWindowReady(ready);
                row.act(w);
                // A command that must run is polled for up to two seconds; one that must not is
                // given 100 ms to act wrongly, then checked, so the copy button's not-ready pass
                // passes only if the clipboard still holds "before".
                if (ready || row.runsBeforeReady) {
                    QTRY_VERIFY2_WITH_TIMEOUT(row.ran(w), name.constData(), 2000);
                } else {
                    QTest::qWait(100);
                    QVERIFY2(!row.ran(w), name.constData());
                }
                // Each pass ends with Stop, so the next Start begins without this pass's window,
                // dialogs or files.
                Stop();
            }
        }
    }
};

// Creates the application object and runs each private slot of the class as a test.
QTEST_MAIN(CalcCommandsTest)
#include "CalcCommandsTest.moc"
