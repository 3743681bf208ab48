// The clipboard and the X field: the copy of X, and the paste of a number into X.
#pragma once

class QLineEdit;
class QString;

// Copies exactly the characters the field shows, then leaves it with nothing selected.
void CopyFieldToClipboard(QLineEdit* field);

// The clipboard's plain text (empty when it holds none).
QString ClipboardPlainText();
