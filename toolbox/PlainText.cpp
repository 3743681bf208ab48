#include "toolbox/PlainText.h"

#include <QLabel>
#include <QTextDocument>

#include <memory>

void SetPlainText(QLabel* label, const QString& text) {
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
}

QString PlainToolTip(const QString& text) {
    // A tool tip has no text format of its own: the text is escaped and given as rich text.
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

QMessageBox* MakePlainMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                 const QString& text) {
    auto* box = new QMessageBox(icon, title, QString(), QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    return box;
}

void ShowPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                      const QString& text) {
    const std::unique_ptr<QMessageBox> box(MakePlainMessageBox(parent, icon, title, text));
    box->exec();
}
