// The program's entry point: checks that a display can be opened, names the application, then
// starts it (see ProgramStart.h).
#include "shell/CalcApp.h"
#include "shell/ErrorBox.h"
#include "shell/ProgramStart.h"
#include "shell/SingleInstance.h"
#include "toolbox/ProgramContext.h"
#include "toolbox/UsableDisplay.h"
#include "ui/ProgramIcon.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// The window's placement, its top-most band, its colour key and the notification-area icon
// all rely on X11: the program runs on an X display whenever one answers (through XWayland on
// a Wayland desktop) unless the user asked for Wayland, falls back to X11 when Wayland cannot
// be used, and ends with one French line and status 1 when no display can be opened, before
// Qt would abort with its own message. Returns false in that last case.
bool OpenUsableDisplay() {
    const DisplayChoice choice = ChooseDisplay(CurrentDisplaySession());
    if (!choice.message.empty()) std::fprintf(stderr, "%s\n", choice.message.c_str());
    if (!choice.platform.empty()) setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
    return choice.usable;
}

} // namespace

int main(int argc, char** argv) {
    if (!OpenUsableDisplay()) return 1;
    // Qt reads options of its own from the command line (-reverse, -stylesheet FILE,
    // -platform...): they would mirror the keypad or bypass the skin check. Qt is given the
    // program's name only; the program reads its own options from the full command line.
    const QStringList arguments = ProgramArguments(argc, argv);
    static char fallbackName[] = "pivella";
    char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    QApplication app(qtArgc, qtArgv);
    // The application's title (AppTitle, leading blank included), as every message box
    // shows it. Later starts find the running copy by it, so it is set once here and never
    // changes while the program runs.
    const QString title = QString::fromUtf8(AppTitle);
    QApplication::setApplicationName(title);
    // The windows show the program's icon, and name the installed menu entry
    // (org.example.pivella.desktop) as their own, as desktops look for it. Dialogs and the
    // notification area's window take its small pictures; the calculator window, which
    // task bars and window switchers show, adds the large ones (CalculatorWindow.cpp).
    QApplication::setWindowIcon(ProgramIcon(SmallIconSize));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.pivella"));

    // The program's folders, decided once for the whole run: every part that needs them, or
    // the settings file they name, is handed this context.
    const ProgramContext context(RunningProgramFolders());
    const WindowStarter window{
        [&app, &context](bool startMinimized) {
            return RunCalculator(app, startMinimized, context);
        },
        [&context] { ShowRunningCalculator(context); },
    };
    return StartProgram(SingleInstance::SocketPathFor(title), arguments, window,
                        [&context] { context.settings.RemoveStaleCopies(); });
}
