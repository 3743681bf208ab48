// How the window's parts reach its commands (WindowCommand, ui/keypad/KeypadKeys.h): by their row
// in the window's command table, named with what asked for them. Whether a command waits for the
// window to be ready depends on that trigger, and is told by the table alone.
#pragma once

enum class WindowCommand;

// What asked for a command: a key of the keyboard, or a control (a keypad button, an item of
// the main menu or of the notification area's menu, the notification-area icon, a right click
// on the window).
enum class Trigger { Key, Control };

class WindowCommandRunner {
public:
    // Runs `command` as `trigger` asked for it: nothing when it waits for a window not ready.
    virtual void Run(WindowCommand command, Trigger trigger) = 0;
    // False while the window is created, true once ready, false again from an accepted close
    // request; for what watches the window rather than runs a command.
    virtual bool Ready() const = 0;

protected:
    ~WindowCommandRunner() = default;
};
