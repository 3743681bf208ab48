// The clipboard and the X field: the copy of X, and the paste of a number into X.
#pragma once

#include <optional>
#include <string>

class QLineEdit;
class QString;

// Copies exactly the characters the field shows, then leaves it with nothing selected.
void CopyFieldToClipboard(QLineEdit* field);

// The clipboard's plain text (empty when it holds none).
QString ClipboardPlainText();

// The number a pasted text holds, written as the X field holds a typed number, or nothing when
// the text is not a number. Accepted: the text with the blanks around it removed, an optional
// sign, digits with at most one decimal separator ("." or ","), an optional exponent ("E" or
// "e", an optional sign, digits), and no other character. The result uses "." and "E", keeps a
// minus sign and drops a plus sign, and starts a leading separator with "0" (as the point key
// does), so that whatever the X field showed pastes back as the same text.
std::optional<std::string> PastedNumber(const QString& text);
