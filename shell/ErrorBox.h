// The application's error box: a stop icon, the application's title, an OK button and the
// message. Its callers are handed how to show it (the program context's errorBox): tests give
// their own so that no modal box ever blocks them.
#pragma once

#include "toolbox/ProgramContext.h"

#include <QString>

class QWidget;

// The application title: the title of every message box of the program.
inline constexpr const char* AppTitle = " Pivella";

// Shows the error box with `text` (modal, until OK), or hands it to `handler` when one is given.
void ShowErrorBox(QWidget* parent, const QString& text, const ErrorBoxHandler& handler);
