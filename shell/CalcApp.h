#pragma once
// The calculator window as the program start sees it: create CalculatorWindow, show it (or start it
// in the notification area), run the message loop, and return the loop's exit status.
#include "toolbox/ProgramContext.h"

#include <QApplication>

// Creates the main window on `app` (its creation reads the settings and applies the saved
// mode), shows it normally, or minimised into the notification area when `startMinimized`
// is set, then runs `app.exec()` and returns its status. The single-instance check and the
// application title belong to the caller and are done before this call. The program's
// folders and settings file are those of `context`, decided by the caller.
int RunCalculator(QApplication& app, bool startMinimized, const ProgramContext& context);

// Brings an existing calculator window of this process back on screen: restored, raised and
// activated (what a second start asks of the running copy). Does nothing when none exists. The
// window is the one RunCalculator runs with the same `context` (or a copy of it).
void ShowRunningCalculator(const ProgramContext& context);
