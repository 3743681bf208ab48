// The program's entry point: names the application, then starts it (see ProgramStart.h).
#include "shell/CalcApp.h"
#include "shell/ErrorBox.h"
#include "shell/ProgramStart.h"
#include "shell/SingleInstance.h"
#include "ui/ProgramIcon.h"

#include <QApplication>

#include <cstdlib>

namespace {

// The window's placement, its top-most band, its colour key and the notification-area icon
// all rely on X11; on a Wayland desktop the program therefore runs through XWayland whenever
// an X display is there, unless the user chose a platform himself.
void PreferX11WhenAvailable() {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") != nullptr)
        setenv("QT_QPA_PLATFORM", "xcb", 0);
}

} // namespace

int main(int argc, char** argv) {
    PreferX11WhenAvailable();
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
    // task bars and window switchers show, adds the large ones (Calc_Frm.cpp).
    QApplication::setWindowIcon(ProgramIcon(SmallIconSize));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.pivella"));

    const CalculatorWindow window{
        [&app](bool startMinimized) { return RunCalculator(app, startMinimized); },
        &ShowRunningCalculator,
    };
    return StartProgram(SingleInstance::SocketPathFor(title), arguments, window);
}
