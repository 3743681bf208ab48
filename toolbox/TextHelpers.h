// Small text jobs: replacing markers such as "§0" in message texts and comparing names.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Every occurrence of find replaced, scanning left to right; replacements are never
// scanned again. An empty find leaves the text unchanged.
QString ReplaceText(const QString& text, const QString& find, const QString& replacement,
                    bool caseSensitive);

// The markers "§0", "§1" … replaced by the values in order (so "§1" is replaced before
// "§10", which then shows value 1 followed by "0"). Markers "§0" to "§50" left over
// are removed.
QString FormatPlaceholders(const QString& text, const QStringList& values);
// One value for "§0"; an empty value leaves "§0" to be removed with the other markers.
QString FormatPlaceholders(const QString& text, const QString& value);

bool TextEquals(const QString& a, const QString& b, bool caseSensitive);

// The character in upper case; only the letters a to z change.
QChar UpperChar(QChar c);
