// The text of a settings file in the classic ini format, handled as bytes: finding the
// value of a key and producing the text with one key set. Any byte the program does not
// edit (another 8-bit encoding, a byte-order mark, CR/LF line ends) comes back unchanged.
//
// Format: "[Section]" lines open a section, "Key=Value" lines hold values. Section and
// key names are matched without regard to case; blanks around names and values are not
// part of them. Lines before the first section and lines without "=" are kept but hold
// no value. The first occurrence of a key wins, for reading and for writing.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

// The raw value bytes of section/key, blanks around them removed; nullopt when the
// key is not in the text. A key with nothing after "=" gives an empty array.
std::optional<QByteArray> IniValueBytes(QByteArrayView text, QStringView section, QStringView key);

// The text with section/key set to value: an existing key line is rewritten in place
// (its name as spelled in the file), a missing key is added at the end of its section,
// a missing section at the end of the text. Every other byte stays as it was; new lines
// use the line end the text already uses ("\n" for an empty text).
QByteArray IniWithValue(QByteArrayView text, QStringView section, QStringView key,
                        QByteArrayView value);

// The bytes of a settings file as the functions below take them: a UTF-16 text (it starts with
// a byte-order mark, in either byte order) becomes UTF-8 without the mark, and a lone CR ends
// its line as the file's other lines end (LF when none ends with CR/LF). Other texts come back
// as they are. nullopt when the bytes are not a settings text: they hold a NUL or another
// control character than tab, form feed and the line ends (a program, a picture, random
// data), or they start as a script ("#!").
std::optional<QByteArray> IniEditableText(QByteArrayView bytes);

// Text from settings bytes: UTF-8 when they are valid UTF-8, otherwise Latin-1, so that
// a file written by another tool still reads as something sensible.
QString IniDecode(QByteArrayView bytes);
