// The program start: names the application, hands over to a copy that already runs, or
// creates the calculator window and runs it.
#include "shell/CalcApp.h"
#include "shell/ErrorBox.h"
#include "shell/SingleInstance.h"

#include <QApplication>
#include <QString>

#include <cstdlib>

namespace {

// The application's title (AppTitle, leading blank included), as every message box shows
// it. Later starts find the running copy by it, so it is set once here and never changes
// while the program runs.
const QString kAppTitle = QString::fromUtf8(AppTitle);

// The one option the program knows, written by its autostart entry; any other argument is
// ignored.
bool AskedToStartMinimized(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (QString::fromLocal8Bit(argv[i]) == QLatin1String("--minimized")) return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(kAppTitle);
    const bool startMinimized = AskedToStartMinimized(argc, argv);

    SingleInstance single(SingleInstance::SocketPathFor(kAppTitle));
    // A copy already runs: it has been asked to come back on screen. This start ends here,
    // before any window, folder or setting is made.
    if (single.ActivateRunningCopy()) return EXIT_SUCCESS;
    QObject::connect(&single, &SingleInstance::ShowRequested, &app, &ShowRunningCalculator);

    try {
        return RunCalculator(app, startMinimized);
    } catch (...) {
    }
    // The window could not be created or an error left the message loop. Nothing is shown
    // to the user, but the failure is reported to whoever started the program.
    return EXIT_FAILURE;
}
