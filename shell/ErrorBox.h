// The application's error box: a stop icon, the application's title, an OK button and the
// message. Tests replace the handler so that no modal box ever blocks them.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// The application title: the title of every message box of the program.
inline constexpr const char* AppTitle = " Pivella";

using ErrorBoxHandler =
    std::function<void(QWidget* parent, const QString& title, const QString& text)>;

// Shows the error box with `text` (modal, until OK).
void ShowErrorBox(QWidget* parent, const QString& text);

// Replaces the box with `handler` (an empty handler restores the real box); returns the
// handler that was in place.
ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler);
