#include "shell/ErrorBox.h"

#include <QMessageBox>

namespace {
ErrorBoxHandler& Handler() {
    static ErrorBoxHandler handler;
    return handler;
}
} // namespace

void ShowErrorBox(QWidget* parent, const QString& text) {
    const QString title = QString::fromUtf8(AppTitle);
    if (Handler()) {
        Handler()(parent, title, text);
        return;
    }
    QMessageBox::critical(parent, title, text, QMessageBox::Ok);
}

ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler) {
    ErrorBoxHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}
