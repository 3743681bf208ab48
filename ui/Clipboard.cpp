#include "ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

void CopyFieldToClipboard(QLineEdit* field) {
    if (field == nullptr) return;
    field->selectAll();
    QGuiApplication::clipboard()->setText(field->selectedText(), QClipboard::Clipboard);
    field->deselect();
}

QString ClipboardPlainText() {
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

std::optional<std::string> PastedNumber(const QString& text) {
    const QString t = text.trimmed();
    const qsizetype n = t.size();
    qsizetype i = 0;
    std::string number;
    number.reserve(static_cast<std::size_t>(n) + 1);
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-') number.push_back('-');
        ++i;
    }
    qsizetype digits = 0;
    bool separator = false;
    for (; i < n; ++i) {
        if (IsDigit(t[i])) {
            number.push_back(static_cast<char>(t[i].unicode()));
            ++digits;
        } else if ((t[i] == u'.' || t[i] == u',') && !separator) {
            separator = true;
            if (digits == 0) number.push_back('0');
            number.push_back('.');
        } else {
            break;
        }
    }
    if (digits == 0) return std::nullopt;
    if (i < n && (t[i] == u'E' || t[i] == u'e')) {
        number.push_back('E');
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) {
            if (t[i] == u'-') number.push_back('-');
            ++i;
        }
        qsizetype exponentDigits = 0;
        for (; i < n && IsDigit(t[i]); ++i, ++exponentDigits)
            number.push_back(static_cast<char>(t[i].unicode()));
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    return number;
}
