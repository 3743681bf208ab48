// The copy of the X field to the clipboard (plain text; there is no paste).
#pragma once

class QLineEdit;

// Copies exactly the characters the field shows, then leaves it with nothing selected.
void CopyFieldToClipboard(QLineEdit* field);
