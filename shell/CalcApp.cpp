/*
 * Runs the calculator window on the application's message loop and records it in the context's
 * window registry for the loop's length, so ShowRunningCalculator can bring it back while it
 * exists.
 */
#include "shell/CalcApp.h"

#include "shell/CalculatorWindow.h"
#include "shell/StandardDialogsLanguage.h"
#include "toolbox/TerminationSignals.h"
#include "ui/Fonts.h"

#include <QTranslator>

int RunCalculator(QApplication& app, bool startMinimized, const ProgramContext& context) {
    RegisterFontSubstitutions();
    QTranslator translations; // Qt's own dialogs in French, for the whole run
    UseFrenchForStandardDialogs(translations);
    CalculatorWindow window(context);
    context.windows->calculator = &window;
    EndOnTerminationSignals(&window, [&window] { window.CloseAsAsked(); });
    if (startMinimized)
        window.StartMinimized();
    else
        window.show();
    const int status = app.exec();
    // The window lives on this stack frame: the pointer is cleared before it is destroyed, so
    // later calls find null and do nothing.
    context.windows->calculator = nullptr;
    return status;
}

void ShowRunningCalculator(const ProgramContext& context) {
    QWidget* window = context.windows->calculator;
    if (window == nullptr) return;
    window->showNormal();
    window->raise();
    window->activateWindow();
}
