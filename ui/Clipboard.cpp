/*
 * Copies a whole field's text to the clipboard by selecting it all, then deselecting it.
 */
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
