#include "shell/ErrorBox.h"

#include "toolbox/PlainText.h"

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
    ShowPlainMessage(parent, QMessageBox::Critical, title, text);
}

ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler) {
    ErrorBoxHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}
