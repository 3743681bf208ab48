/*
 * Shows the error box titled with the application title, or passes it to a given handler.
 */
#include "shell/ErrorBox.h"

#include "toolbox/PlainText.h"

void ShowErrorBox(QWidget* parent, const QString& text, const ErrorBoxHandler& handler) {
    const QString title = QString::fromUtf8(AppTitle);
    if (handler) return handler(parent, title, text);
    ShowPlainMessage(parent, QMessageBox::Critical, title, text);
}
