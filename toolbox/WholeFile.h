// Reading a small file whole, and replacing a file's contents so that the disk only ever
// holds the old or the new contents: the new bytes go to a sibling file in the same
// folder, reach the disk, and then take the file's name in one rename.
#pragma once

#include <QByteArray>
#include <QString>

enum class WholeFileState {
    Read,    // bytes hold the file's contents
    Missing, // nothing at that path
    Failed,  // something is there but cannot be read as a regular file of at most maxBytes
};

struct WholeFileContents {
    WholeFileState state = WholeFileState::Missing;
    QByteArray bytes;
};

WholeFileContents ReadWholeFile(const QString& path, qint64 maxBytes);

// True once the new contents are on the disk under the file's name. On false the file is
// as it was before the call. The permissions of an existing file are kept.
bool ReplaceWholeFile(const QString& path, const QByteArray& bytes);
