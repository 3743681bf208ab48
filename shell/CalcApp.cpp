#include "shell/CalcApp.h"

#include "shell/CalculatorWindow.h"
#include "shell/StandardDialogsLanguage.h"
#include "toolbox/TerminationSignals.h"
#include "ui/Fonts.h"

#include <QPointer>

namespace {
QPointer<CalculatorWindow>& RunningWindow() {
    static QPointer<CalculatorWindow> window;
    return window;
}
} // namespace

int RunCalculator(QApplication& app, bool startMinimized, const ProgramContext& context) {
    RegisterFontSubstitutions();
    UseFrenchForStandardDialogs();
    CalculatorWindow window(context);
    RunningWindow() = &window;
    EndOnTerminationSignals(&window, [&window] { window.CloseAsAsked(); });
    if (startMinimized)
        window.StartMinimized();
    else
        window.show();
    const int status = app.exec();
    RunningWindow() = nullptr;
    return status;
}

void ShowRunningCalculator() {
    CalculatorWindow* window = RunningWindow();
    if (window == nullptr) return;
    window->showNormal();
    window->raise();
    window->activateWindow();
}
