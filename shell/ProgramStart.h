// The program start once the application object exists: hand over to a copy that already
// runs, or run the calculator window; and the error path when the window fails.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What the start needs of the calculator window.
struct WindowStarter {
    // Creates the window, shows it (in the notification area when asked), runs the message
    // loop and returns its exit status.
    std::function<int(bool startMinimized)> run;
    // Brings the running window back on screen, restored and in front.
    std::function<void()> showRunning;
};

// The command line as the program reads it (the program name first), decoded as the
// system's file names are.
QStringList ProgramArguments(int argc, const char* const* argv);

// True when the arguments (the program name first) ask for a start in the notification
// area: "--minimized". Any other argument is ignored.
bool AskedToStartMinimized(const QStringList& arguments);

// The start, with the one running copy named by `socketPath` (see SingleInstance). Returns
// the program's exit status:
// - 0 when a copy already runs: it was asked to show itself, and nothing else was done (no
//   window, no folder, no setting);
// - EXIT_FAILURE, with a line on the standard error, when a copy listens but does not take
//   the request in time (it is stopped or hung): nothing else is done either;
// - otherwise the window's own status, while this process answers later starts by showing
//   the window again (when it could not take the name, no private folder to be had, it says
//   so in one line on the standard error and runs all the same);
// - EXIT_FAILURE when an error left the window's creation or its message loop. Nothing is
//   shown to the user then, but whoever started the program learns that it failed.
// `removeLeftovers` removes what earlier runs left behind when they were ended abruptly: it is
// called only by a start that holds the one-copy guard, before the window is made.
int StartProgram(const QString& socketPath, const QStringList& arguments,
                 const WindowStarter& window, const std::function<void()>& removeLeftovers = {});
