// Texts that come from a file or a file name, shown as written. Qt reads a label's, a tool
// tip's or a message box's text as rich text when it looks like HTML, so a skin named
// "<h1><font color=red>ALERTE VIRUS.skn" would show a big red heading: these helpers never
// let it.
#pragma once

#include <QMessageBox>
#include <QString>

class QLabel;
class QWidget;

// Shows `text` on the label character for character (line breaks kept).
void SetPlainText(QLabel* label, const QString& text);

// A tool tip that shows `text` character for character (line breaks kept).
QString PlainToolTip(const QString& text);

// A message box with one OK button whose text is shown character for character; the caller
// runs it (exec) and owns it.
QMessageBox* MakePlainMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                 const QString& text);

// Shows such a box modally and returns when it has closed.
void ShowPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                      const QString& text);
