#include "shell/CalcApp.h"

#include "shell/Calc_Frm.h"
#include "shell/StandardDialogsLanguage.h"
#include "toolbox/TerminationSignals.h"
#include "ui/Fonts.h"

#include <QPointer>

namespace {
QPointer<TFrm_Calc>& RunningWindow() {
    static QPointer<TFrm_Calc> window;
    return window;
}
} // namespace

int RunCalculator(QApplication& app, bool startMinimized, const ProgramContext& context) {
    RegisterFontSubstitutions();
    UseFrenchForStandardDialogs();
    TFrm_Calc window(context);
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
    TFrm_Calc* window = RunningWindow();
    if (window == nullptr) return;
    window->showNormal();
    window->raise();
    window->activateWindow();
}
