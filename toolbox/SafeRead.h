// Reading a file that the program does not control (settings, skins, the manual, system
// files) without ever hanging on it or taking more than a set number of bytes from it.
//
// The file is opened without blocking and without becoming the controlling terminal, and
// then checked on the open descriptor: only a regular file on a disk-backed file system is
// read. A FIFO, a device, a socket or a folder, a file of the kernel's pseudo file systems
// (/proc, /sys: /proc/kmsg would block or be consumed by reading it) and a file that would
// block are refused, whatever a link in the path points at. The check is made on what was
// opened, so a file swapped between a look and the open is caught as well.
#pragma once

#include <QByteArray>
#include <QString>

enum class SafeReadState {
    Read,    // bytes hold the file's contents
    Missing, // nothing at that path (a dangling link is not "nothing": it is Failed)
    Failed,  // something is there but is not a readable regular file within the limit
};

// What to do with a regular file longer than the limit.
enum class SafeReadLimit {
    Refuse, // the file fails
    Cut,    // its first maxBytes bytes are read
};

struct SafeReadResult {
    SafeReadState state = SafeReadState::Missing;
    QByteArray bytes;
};

// The contents of the regular file at `path`, at most `maxBytes` of them.
SafeReadResult SafeReadFile(const QString& path, qint64 maxBytes,
                            SafeReadLimit limit = SafeReadLimit::Refuse);

// The bytes, or an empty array for a file that is missing or failed.
QByteArray SafeReadBytes(const QString& path, qint64 maxBytes,
                         SafeReadLimit limit = SafeReadLimit::Refuse);
