// The calculator window's options: every handler's readiness guard, the settings each option
// writes (and transparency never), the shortcut check marks following the files, the manual
// item, the quick help, the show-or-hide toggle without a system tray (offscreen there is none)
// and the first-minimise balloon, seen through the window's balloon seam. Each test runs a
// fresh window on a temporary program folder and a fake home.
#include "shell/CalculatorWindow.h"
#include "shell/ColorKeyMask.h"
#include "toolbox/IniFile.h"
#include "toolbox/ThreadTimer.h"
#include "ui/keypad/KeypadKeys.h"
#include "ui/manual/ManualViewer.h"

#include <QApplication>
#include <QBitmap>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

#include "ProgramTestFolder.h"
#include "ShownManualViewer.h"

namespace {

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

} // namespace

class CalcOptionsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramTestFolder> folder_;
    std::unique_ptr<CalculatorWindow> window_;
    QList<QPair<QString, QString>> balloons_;

    QString Path(const QString& relative) const { return folder_->Path(relative); }
    QString DesktopEntry() const { return folder_->DesktopEntry(); }
    QString StartupEntry() const { return folder_->StartupEntry(); }

    CalculatorWindow& Start(const QByteArray& ini = "[Calc]\nMode=0\n") {
        WriteFile(Path("pivella.Ini"), ini);
        window_ = std::make_unique<CalculatorWindow>(folder_->Context());
        balloons_.clear();
        window_->Tray().ShowBalloon = [this](const QString& title, const QString& message) {
            balloons_.append({title, message});
        };
        window_->show();
        if (!QTest::qWaitForWindowExposed(window_.get())) qWarning("window not exposed");
        window_->repaint(); // on screen and painted, as a window the user works with
        return *window_;
    }

    QWidget* OpenQuickHelpPopup() const { return window_->findChild<QWidget*>("Pop_QuickHelp"); }

private slots:
    void init() {
        folder_ = std::make_unique<ProgramTestFolder>();
        QVERIFY(folder_->IsValid());
    }

    void cleanup() {
        if (ManualViewer* viewer = ShownManualViewer()) viewer->close();
        window_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        folder_.reset();
    }

    // While the window is not ready (creation, closing) the guarded handlers do nothing at all; the
    // two close requests and the restore's top-most work regardless.
    void handlersKeepQuietWhileNotReady() {
        struct Row {
            const char* name;
            std::function<void(CalculatorWindow&)> act;
            std::function<bool(CalculatorWindow&)> untouched;
        };
        const auto noSetting = [this](const char* key) {
            return [this, key](CalculatorWindow&) {
                return !FileBytes(Path("pivella.Ini")).contains(key);
            };
        };
        const auto stillShown = [](CalculatorWindow& w) {
            return w.isVisible() && !w.isMinimized();
        };
        const Row rows[] = {
            {"top-most", [](CalculatorWindow& w) { w.Menu().topMostItem->trigger(); },
             [](CalculatorWindow& w) {
                 return !w.windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
                        !FileBytes(w.Context().settings.Path()).contains("TopMost");
             }},
            {"transparency", [](CalculatorWindow& w) { w.Menu().transparencyItem->trigger(); },
             [](CalculatorWindow& w) { return w.mask().isEmpty(); }},
            {"hints", [](CalculatorWindow& w) { w.Menu().hintsItem->trigger(); },
             [&](CalculatorWindow& w) {
                 return w.Options().HintsShown() && noSetting("ShowHint")(w);
             }},
            {"desktop", [](CalculatorWindow& w) { w.Menu().desktopShortcutItem->trigger(); },
             [this](CalculatorWindow&) { return !QFile::exists(DesktopEntry()); }},
            {"startup", [](CalculatorWindow& w) { w.Menu().autostartItem->trigger(); },
             [this](CalculatorWindow&) { return !QFile::exists(StartupEntry()); }},
            {"manual", [](CalculatorWindow& w) { w.Menu().manualItem->trigger(); },
             [](CalculatorWindow&) { return ShownManualViewer() == nullptr; }},
            {"quick help", [](CalculatorWindow& w) { w.Menu().quickHelpItem->trigger(); },
             [this](CalculatorWindow&) { return OpenQuickHelpPopup() == nullptr; }},
            {"escape", [](CalculatorWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); },
             stillShown},
            {"minimise button",
             [](CalculatorWindow& w) {
                 ButtonFor(w.Controls(), Command(WindowCommand::Minimize))->click();
             },
             stillShown},
            {"minimise item", [](CalculatorWindow& w) { w.Menu().minimizeItem->trigger(); },
             stillShown},
            {"tray item show", [](CalculatorWindow& w) { w.Tray().ShowItemClicked(); }, stillShown},
            {"tray item close", [](CalculatorWindow& w) { w.Tray().CloseItemClicked(); },
             stillShown},
            {"menu button",
             [](CalculatorWindow& w) {
                 ButtonFor(w.Controls(), Command(WindowCommand::Menu))->click();
             },
             [](CalculatorWindow& w) { return !w.Menu().menu->isVisible(); }},
            {"right click",
             [](CalculatorWindow& w) {
                 QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20),
                                         w.mapToGlobal(QPoint(20, 20)));
                 QCoreApplication::sendEvent(&w, &click);
             },
             [](CalculatorWindow& w) { return !w.Menu().menu->isVisible(); }},
            {"balloon tick", [](CalculatorWindow& w) { w.Tray().BalloonTimerTicked(); },
             [](CalculatorWindow& w) {
                 return !w.Tray().StartHintShown() && !w.Tray().BalloonTimer().Enabled();
             }},
        };
        for (const Row& row : rows) {
            Start();
            WriteFile(folder_->Root() + "Help/Pivella.rtf", "{\\rtf1 Manuel}");
            window_->SetWindowReady(false);
            row.act(*window_);
            QCoreApplication::processEvents();
            QVERIFY2(row.untouched(*window_), row.name);
            window_->SetWindowReady(true);
            cleanup();
            init();
        }
    }

    void closeRequestsAndRestoreWorkWhileNotReady() {
        const std::function<void(CalculatorWindow&)> closes[] = {
            [](CalculatorWindow& w) {
                ButtonFor(w.Controls(), Command(WindowCommand::Exit))->click();
            },
            [](CalculatorWindow& w) { w.Menu().closeItem->trigger(); },
        };
        for (const auto& close : closes) {
            Start();
            window_->SetWindowReady(false);
            close(*window_);
            QVERIFY(!window_->isVisible());
        }
        Start();
        window_->SetWindowReady(false);
        window_->Run(WindowCommand::TopMost, Trigger::Key); // Ctrl+F
        window_->Tray().RestoreApp();
        QVERIFY(window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        window_->SetWindowReady(true);
    }

    // The keys' toggles work while the window is not ready, and leave it not ready.
    void keyTogglesLeaveANotReadyWindowNotReady() {
        const std::pair<Qt::Key, std::function<bool(CalculatorWindow&)>> rows[] = {
            {Qt::Key_F,
             [](CalculatorWindow& w) {
                 return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
             }},
            {Qt::Key_I, [](CalculatorWindow& w) { return !w.Options().HintsShown(); }},
            {Qt::Key_T, [](CalculatorWindow& w) { return w.Menu().transparencyItem->isChecked(); }},
        };
        for (const auto& [key, toggled] : rows) {
            Start();
            window_->SetWindowReady(false);
            QTest::keyClick(window_.get(), key, Qt::ControlModifier);
            QVERIFY(toggled(*window_));
            QVERIFY(!window_->Ready());
            window_->SetWindowReady(true);
        }
    }

    // Top-most and hints are saved the moment they change; transparency never is.
    void optionsWriteTheirSettings() {
        Start();
        window_->Menu().topMostItem->trigger();
        QCOMPARE(folder_->Settings().ReadBool("Calc", "TopMost", false), true);
        QVERIFY(window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        window_->Menu().hintsItem->trigger();
        QCOMPARE(folder_->Settings().ReadBool("Calc", "ShowHint", true), false);
        QVERIFY(!window_->Options().HintsShown());

        const QByteArray before = FileBytes(folder_->IniPath());
        window_->Menu().transparencyItem->trigger();
        QVERIFY(window_->Menu().transparencyItem->isChecked());
        QTest::keyClick(window_.get(), Qt::Key_T, Qt::ControlModifier);
        QVERIFY(window_->mask().isEmpty());
        QCOMPARE(FileBytes(folder_->IniPath()), before);

        window_->Menu().topMostItem->trigger();
        QCOMPARE(folder_->Settings().ReadBool("Calc", "TopMost", true), false);
        QVERIFY(!window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // The colour key leaves out exactly the pixels of the key colour, and switching it off
    // gives the whole window back.
    void colourKeyLeavesOutTheKeyPixels() {
        const QColor key(0x80, 0xFF, 0xFF);
        QWidget window;
        window.setFixedSize(40, 20);
        window.setAutoFillBackground(true);
        QPalette keyed = window.palette();
        keyed.setColor(QPalette::Window, key);
        window.setPalette(keyed);
        QWidget patch(&window);
        patch.setGeometry(0, 0, 10, 10);
        patch.setAutoFillBackground(true);
        QPalette other = patch.palette();
        other.setColor(QPalette::Window, QColor(0xAF, 0xFF, 0xFF));
        patch.setPalette(other);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        SetColorKeyTransparency(&window, key, true);
        QCOMPARE(window.mask(), QRegion(0, 0, 10, 10));
        SetColorKeyTransparency(&window, key, false);
        QVERIFY(window.mask().isEmpty());
    }

    // With the transparent mode on, the shape follows every change of the window's size and
    // content: after F3 it covers the stack panel, after a mode switch it takes the new width,
    // and a part painted in the key colour later is left out.
    void transparentShapeFollowsTheWindow() {
        Start();
        CalculatorWindow& w = *window_;
        QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier);
        const auto shapeWidth = [&w] {
            QTest::qWait(50); // the repaint, then the shape taken from it
            return w.mask().boundingRect().width();
        };
        QCOMPARE(shapeWidth(), CalcNarrowWidth);
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(w.width(), CalcWideWidth);
        QCOMPARE(shapeWidth(), CalcWideWidth);
        QVERIFY(w.mask().contains(w.Controls().stackList->mapTo(&w, QPoint(5, 5))));
        w.Menu().modeItem->trigger(); // to classic mode, from the stack shown
        QCOMPARE(shapeWidth(), w.width());
        w.Menu().modeItem->trigger(); // back to RPN, the stack shown again
        QCOMPARE(w.width(), CalcWideWidth);
        QCOMPARE(shapeWidth(), CalcWideWidth);
        // A patch of the key colour painted over the window is left out of the shape.
        QWidget patch(&w);
        patch.setGeometry(100, 100, 10, 10);
        patch.setAutoFillBackground(true);
        QPalette keyed = patch.palette();
        keyed.setColor(QPalette::Window, w.Skins().Engine().ThemeColor());
        patch.setPalette(keyed);
        patch.show();
        QTest::qWait(50);
        QVERIFY(!w.mask().contains(QPoint(105, 105)));
        QVERIFY(w.mask().contains(QPoint(95, 105)));
        QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(w.mask().isEmpty());
    }

    // The items create and remove the entries; the check marks show the files as they are at
    // each opening of the menu, whoever changed them.
    void shortcutCheckMarksFollowTheFiles() {
        Start();
        const MainMenu& m = window_->Menu();
        QVERIFY(!QDir(Path("home/.config/autostart")).exists());
        m.desktopShortcutItem->trigger();
        m.autostartItem->trigger();
        QVERIFY(QFile::exists(DesktopEntry()));
        QVERIFY(QFile::exists(StartupEntry())); // its folder made on the way
        const QByteArray startup = FileBytes(StartupEntry());
        QVERIFY2(startup.contains(QFile::encodeName(folder_->Root() + "pivella")),
                 startup.constData());
        QVERIFY(startup.contains("--minimized"));
        QVERIFY(!FileBytes(DesktopEntry()).contains("--minimized"));
        QVERIFY(FileBytes(DesktopEntry()).contains("Pivella : calculatrice classique ou RPN"));

        QFile::remove(DesktopEntry()); // by hand, while the program runs
        window_->Options().PrepareMenu();
        QVERIFY(!m.desktopShortcutItem->isChecked());
        QVERIFY(m.autostartItem->isChecked());
        QVERIFY(QFile::exists(StartupEntry())); // refreshing the marks runs no handler

        m.autostartItem->trigger(); // unchecks: removes the entry
        QVERIFY(!QFile::exists(StartupEntry()));
        WriteFile(DesktopEntry(), "[Desktop Entry]\n");
        window_->Options().PrepareMenu();
        QVERIFY(m.desktopShortcutItem->isChecked());
        QVERIFY(!m.autostartItem->isChecked());

        // Folders of the entries' names are no shortcuts: both items show unchecked.
        QFile::remove(DesktopEntry());
        QVERIFY(QDir().mkpath(DesktopEntry()));
        QVERIFY(QDir().mkpath(StartupEntry()));
        window_->Options().PrepareMenu();
        QVERIFY(!m.desktopShortcutItem->isChecked());
        QVERIFY(!m.autostartItem->isChecked());
    }

    void manualItemShownOnlyWithTheFile() {
        Start();
        window_->Options().PrepareMenu();
        QVERIFY(!window_->Menu().manualItem->isVisible());
        window_->Menu().manualItem->trigger();
        QVERIFY(ShownManualViewer() == nullptr);

        WriteFile(folder_->Root() + "Help/Pivella.rtf", "{\\rtf1 Bonjour {\\b RPN}}");
        window_->Options().PrepareMenu();
        QVERIFY(window_->Menu().manualItem->isVisible());
        window_->Menu().manualItem->trigger();
        ManualViewer* viewer = ShownManualViewer();
        QVERIFY(viewer != nullptr);
        QCOMPARE(viewer->windowTitle(), QString("Pivella : manuel de prise en main..."));
    }

    void quickHelpFromTheMenu() {
        Start();
        window_->Menu().quickHelpItem->trigger();
        QWidget* popup = OpenQuickHelpPopup();
        QVERIFY(popup != nullptr);
        const QPoint corner = window_->frameGeometry().topLeft();
        // 70 pixels right of and below the window's corner, moved left or up only as far as it
        // takes to lie wholly on the screen.
        const QRect area = popup->screen()->availableGeometry();
        const QPoint wanted = corner + QPoint(70, 70);
        QCOMPARE(popup->pos(), QPoint(std::min(wanted.x(), area.right() + 1 - popup->width()),
                                      std::min(wanted.y(), area.bottom() + 1 - popup->height())));
        QVERIFY(area.contains(popup->frameGeometry()));
        QCOMPARE(popup->width(), 550);
        const QString text = qobject_cast<QLabel*>(popup)->text();
        QVERIFY(text.contains("<b>Calculatrice classique ou RPN</b>"));
        QVERIFY(text.contains("<br>"));
        QVERIFY(!text.contains("[B]") && !text.contains("[]"));
        QCOMPARE(QCursor::pos(), corner + QPoint(100, 100));
        // A screen reader meets it as it opens: it has the focus, and its name is its text.
        QCOMPARE(popup->focusPolicy(), Qt::StrongFocus);
        QTRY_VERIFY(popup->hasFocus());
        const QString name = QAccessible::queryAccessibleInterface(popup)->text(QAccessible::Name);
        QVERIFY(name.startsWith("Aide rapide : Calculatrice classique ou RPN"));
        QVERIFY(name.contains("CTRL + T Bascule entre calculatrice transparente ou pas"));
        popup->close();
    }

    // The quick help takes the mouse and the keyboard while it is open: the next click, inside
    // or outside it, or the next key closes it, and the keys go to the calculator again.
    void quickHelpClosesAtTheNextClickOrKey_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Escape") << 0;
        QTest::newRow("a digit") << 1;
        QTest::newRow("F1 again") << 2;
        QTest::newRow("click inside") << 3;
        QTest::newRow("click outside") << 4;
    }
    void quickHelpClosesAtTheNextClickOrKey() {
        QFETCH(int, way);
        Start("[Calc]\nMode=1\n");
        QTest::keyClick(window_.get(), Qt::Key_F1);
        QPointer<QWidget> popup = OpenQuickHelpPopup();
        QVERIFY(popup != nullptr && popup->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), popup.data());
        switch (way) {
        case 0:
            QTest::keyClick(popup, Qt::Key_Escape);
            break;
        case 1:
            QTest::keyClick(popup, Qt::Key_5);
            break;
        case 2:
            QTest::keyClick(popup, Qt::Key_F1);
            break;
        case 3:
            QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(20, 20));
            break;
        default:
            QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(-30, 200));
            break;
        }
        QVERIFY(popup == nullptr || !popup->isVisible());
        QVERIFY(QApplication::activePopupWidget() == nullptr);
        QVERIFY(window_->isVisible() && !window_->isMinimized()); // Escape only closed the help
        QTest::keyClicks(window_.get(), "4*5");
        QTest::keyClick(window_.get(), Qt::Key_Return);
        QCOMPARE(window_->Engine().State().XValue, 20.0);
    }

    // Top-most changes the stacking band of the window's own native window, which is never
    // re-created: the window keeps its place, and a main menu open on it stays open.
    void topMostKeepsTheNativeWindowAndTheOpenMenu() {
        Start();
        QWindow* const native = window_->windowHandle();
        const QRect place = window_->geometry();
        window_->Options().PopupMainMenu(window_->mapToGlobal(QPoint(50, 50)));
        QVERIFY(QTest::qWaitForWindowExposed(window_->Menu().menu));
        for (const bool onTop : {true, false}) {
            window_->Menu().topMostItem->trigger();
            QCOMPARE(window_->windowHandle(), native);
            QCOMPARE(native->flags().testFlag(Qt::WindowStaysOnTopHint), onTop);
            QCOMPARE(window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
            QVERIFY(window_->isVisible());
            QCOMPARE(window_->geometry(), place);
            QVERIFY(window_->Menu().menu->isVisible());
        }
        window_->Menu().menu->close();
        QTest::keyClick(window_.get(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(window_->windowHandle(), native);
        QCOMPARE(folder_->Settings().ReadBool("Calc", "TopMost", false), true);
        QTest::keyClick(window_.get(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(folder_->Settings().ReadBool("Calc", "TopMost", true), false);
        QVERIFY(!native->flags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // Without a system tray the toggle minimises to the task bar and back.
    void toggleWithoutATrayUsesTheTaskBar() {
        Start();
        QVERIFY(!window_->Tray().UsesNotificationArea());
        QVERIFY(window_->Tray().Icon() == nullptr);
        QTest::keyClick(window_.get(), Qt::Key_Escape);
        QVERIFY(window_->isMinimized());
        QVERIFY(window_->Tray().InNotificationArea());
        window_->Tray().Toggle();
        QVERIFY(!window_->isMinimized());
        QVERIFY(window_->isVisible());
        ButtonFor(window_->Controls(), Command(WindowCommand::Minimize))->click();
        QVERIFY(window_->isMinimized());
        window_->Tray().ShowItemClicked();
        QVERIFY(!window_->Tray().InNotificationArea());
        QVERIFY(balloons_.isEmpty()); // the window's own toggles never show the balloon
    }

    // The first minimise through the title bar shows the balloon; its timer ends it and from
    // then on no minimise of the run shows it again.
    void balloonOncePerRun() {
        Start();
        // The platform reports each state change back a moment later, as a window manager
        // does: every step lets it settle, as a user's next action would.
        const auto settle = [] { QTest::qWait(50); };
        const auto minimiseByTitleBar = [&] {
            window_->setWindowState(window_->windowState() | Qt::WindowMinimized);
            settle();
        };
        QTest::keyClick(window_.get(), Qt::Key_Escape);
        settle();
        window_->Tray().Toggle();
        settle();
        QVERIFY(balloons_.isEmpty());

        minimiseByTitleBar();
        QCOMPARE(balloons_.size(), 1);
        QCOMPARE(balloons_[0].first, QString("Pivella : calculatrice classique ou RPN"));
        QCOMPARE(balloons_[0].second,
                 QString("Clic sur l'icône pour Afficher / Réduire la calculatrice"));
        QVERIFY(window_->Tray().BalloonTimer().Enabled());
        QCOMPARE(window_->Tray().BalloonTimer().Interval(), 2500u);
        QVERIFY(!window_->Tray().StartHintShown());

        // The tick ends the balloon (an empty one removes it).
        QTRY_VERIFY_WITH_TIMEOUT(window_->Tray().StartHintShown(), 30000);
        QCOMPARE(balloons_.size(), 2);
        QCOMPARE(balloons_[1], qMakePair(QString(), QString()));
        QVERIFY(!window_->Tray().BalloonTimer().Enabled());

        window_->Tray().Toggle();
        settle();
        QVERIFY(!window_->isMinimized());
        minimiseByTitleBar();
        QVERIFY(window_->isMinimized());
        QCOMPARE(balloons_.size(), 2);
    }

    // --minimized without a system tray: minimised on the task bar, not moved there, and
    // brought back by the toggle.
    void startMinimizedWithoutATrayUsesTheTaskBar() {
        WriteFile(Path("pivella.Ini"), "[Calc]\nMode=0\n");
        window_ = std::make_unique<CalculatorWindow>(folder_->Context());
        window_->StartMinimized();
        QVERIFY(window_->isVisible());
        QVERIFY(window_->isMinimized());
        window_->Tray().Toggle();
        QVERIFY(!window_->Tray().InNotificationArea());
    }

    // A minimise reported between a show and the window's first paint is the window manager
    // catching up on an earlier state (a start with --minimized brought back at once), not
    // the user's: no balloon.
    void minimiseReportedBeforeThePaintIsNotTheUsers() {
        Start();
        window_->hide();
        window_->show();
        window_->setWindowState(window_->windowState() | Qt::WindowMinimized);
        QVERIFY(balloons_.isEmpty());
        QVERIFY(!window_->Tray().BalloonTimer().Enabled());
    }

    // A close removes the icon's machinery at once: the balloon timer stops.
    void closeStopsTheBalloonTimer() {
        Start();
        window_->setWindowState(window_->windowState() | Qt::WindowMinimized);
        QVERIFY(window_->Tray().BalloonTimer().Enabled());
        window_->showNormal();
        window_->close();
        QVERIFY(!window_->Tray().BalloonTimer().Enabled());
        QVERIFY(window_->Tray().Icon() == nullptr);
        QVERIFY(!window_->Tray().StartHintShown());
    }
};

QTEST_MAIN(CalcOptionsTest)
#include "CalcOptionsTest.moc"
