// The copy of X to the clipboard (the paste asks the clipboard's owner itself:
// toolbox/ClipboardRequest.h).
#pragma once

class QLineEdit;

// Copies exactly the characters the field shows, then leaves it with nothing selected.
void CopyFieldToClipboard(QLineEdit* field);
