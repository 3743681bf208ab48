// The settings file: one ini file beside the executable ("pivella.Ini"), read and written
// one value at a time. Every call opens the file, does its one read or write and closes
// it again, so the file on disk is always current and any part of the program may write
// to it in any order.
//
// Reads never fail: a missing file, section or key, or a file that cannot be read, gives
// the caller's default. Writes return false when the value could not be stored and leave
// the file as it was; each write has reached the disk before it returns, and the file is
// replaced as a whole in one step, so it is never seen half-written. The file is read
// without blocking and only when it is a regular file of at most 128 MB (anything else
// reads as missing and is never replaced); a write that would take it past that size is
// refused. A file that is a link is written in place of its target only when the target
// belongs to the program's user (WholeFile.h).
//
// A file saved in UTF-16 (with its byte-order mark, either byte order) or with CR line ends
// reads as any other; the first write rewrites it whole in UTF-8, every section, key, value
// and comment kept. A file that is not a settings text (the running program itself, any
// binary file, a script) reads as missing and is never written: the program says so once on
// its standard error and runs on its defaults.
//
// Two programs writing the same file (two copies of the program on two displays) never lose
// each other's values: each write holds a lock from its read of the file to its rename
// (WholeFile.h: ReplaceLock), so it starts from what the other stored.
//
// Section and key names are matched without regard to case. The program's settings file is
// the one its folders name (ProgramFolders.h: SettingsFile).
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

using IniKeyValues = QList<QPair<QString, QString>>;

// One settings file, known by its path. The object only names the file: copies name the same
// file, and every call reads or writes the file on disk.
class SettingsFile {
public:
    // No file: reads give their defaults, writes store nothing.
    SettingsFile() = default;
    // The file at `path`, used exactly as given, blanks included; a path of blanks only (or
    // empty) names no file.
    explicit SettingsFile(const QString& path);

    const QString& Path() const { return path_; }

    // The stored text, at most 2047 characters (a longer value is cut). A key stored with
    // nothing after "=" gives the empty text, not the default. One pair of double quotes
    // around a stored value is not part of it (writes store the text as given).
    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    bool WriteString(const QString& section, const QString& key, const QString& value) const;

    // Several keys of one section in one replacement of the file, as each single write does it:
    // all of them are stored or, when one name or value is refused or the file cannot be
    // written, none is. Keys are set in the order given (a repeated key keeps its last value).
    bool WriteStrings(const QString& section, const IniKeyValues& values) const;

    // Stored as "1" or "0"; any integer other than 0 reads as true, anything that is not an
    // integer reads as the default.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    bool WriteBool(const QString& section, const QString& key, bool value) const;

    // Stored in decimal. Reads also accept hexadecimal written "0x1F" or "$1F" (up to eight
    // hexadecimal digits, taken as the 32-bit pattern). Anything else, or a decimal number
    // outside the 32-bit range, reads as the default.
    qint32 ReadInteger(const QString& section, const QString& key, qint32 defaultValue) const;
    bool WriteInteger(const QString& section, const QString& key, qint32 value) const;

    // Removes the temporary copies of the file that writes left behind when the program was
    // ended in the middle of one (WholeFile.h: only names of that exact form, only regular
    // files of the user that no write is filling right now). Called by the start that holds
    // the one-copy guard. Returns how many were removed.
    int RemoveStaleCopies() const;

private:
    QString path_;
};
