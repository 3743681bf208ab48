// The calculator window's notification-area icon with its menu, the show-or-hide toggle (icon,
// Escape, the minimise button and menu item, the icon's menu), and the balloon shown at the
// first minimise of a run through the title bar.
//
// With a system tray, a minimised calculator is hidden: only the icon remains, no task-bar
// entry. Without one (no tray running on the desktop), minimising goes to the task bar as usual
// so that the window can always be brought back.
#pragma once

#include <QObject>

#include <functional>

class QMenu;
class QSystemTrayIcon;
class QWidget;
class ThreadTimer;
class WindowCommandRunner;
class WindowOptions;
class WindowPlacement;

class NotificationArea : public QObject {
public:
    // The notification area of `window`: the icon and its menu run the window's commands
    // through `commands` (which also tells whether the window is ready, for the watches of its
    // state); a restored window takes its top-most option from `options` again; a start
    // minimised to the task bar puts the window at its saved place (`placement`) first.
    NotificationArea(QWidget* window, WindowCommandRunner& commands, const WindowOptions& options,
                     WindowPlacement& placement);
    ~NotificationArea() override;

    // The show-or-hide command: shows the window when it is out of sight, otherwise hides it
    // behind the icon (or minimises it to the task bar when there is no system tray).
    void Toggle();
    // The icon menu's items: they run the window's commands (show or hide, close).
    void ShowItemClicked();
    void CloseItemClicked();
    // The balloon timer's tick: the balloon ends, and is not shown again in this run.
    void BalloonTimerTicked();
    // A restored window takes its top-most option again.
    void RestoreApp();

    // A start with --minimized: the window stays hidden behind its notification-area icon,
    // or starts minimised on the task bar when there is no system tray.
    void StartMinimized();
    // A close has started: the icon goes and the balloon timer stops, for good.
    void Remove();

    // True once the first-minimise balloon of the run has ended.
    bool StartHintShown() const { return startHintShown_; }
    // True while the window is out of sight: hidden in the notification area or minimised.
    bool InNotificationArea() const;
    // True when minimising hides the window behind a notification-area icon (a system tray
    // exists); false when it goes to the task bar.
    bool UsesNotificationArea();

    QSystemTrayIcon* Icon() const { return icon_; } // null until created, and again from a close
    QMenu* Menu() const { return menu_; }           // the icon's menu, null with the icon
    const ThreadTimer& BalloonTimer() const { return *balloonTimer_; }
    // Shows (title and message) or, with both empty, removes the icon's balloon. It is the
    // icon's own balloon; tests put a recorder in its place.
    std::function<void(const QString& title, const QString& message)> ShowBalloon;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateIcon();
    void SystemMinimize();
    void WatchWindowState(QEvent* event);
    void HideOnceMinimized();

    QWidget* const widget_;
    WindowCommandRunner& commands_;
    const WindowOptions& options_;
    WindowPlacement& placement_;
    QSystemTrayIcon* icon_ = nullptr;
    QMenu* menu_ = nullptr;
    ThreadTimer* balloonTimer_ = nullptr;
    bool startHintShown_ = false;
    bool ownMinimize_ = false;
    bool iconTried_ = false;   // the first paint has asked for the icon
    bool iconRemoved_ = false; // a close has started: no icon any more
    bool paintedSinceShow_ = false;
};
