// Reading a small file whole, and replacing a file's contents so that the disk only ever
// holds the old or the new contents: the new bytes go to a sibling file in the same
// folder, reach the disk, and then take the file's name in one rename.
//
// Writes never go through a link to someone else's file: a file that is a link is
// replaced in place of its target only when that target is a regular file belonging to
// the user the program runs as, and a new file is only ever created as a new name
// (never at the end of a link, dangling or not).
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

// Read as SafeRead.h reads: without blocking, regular files only, at most maxBytes.
WholeFileContents ReadWholeFile(const QString& path, qint64 maxBytes);

// Mode of a replaced file: the existing file's (a new file: 0666 less the umask).
constexpr int KeepFileMode = -1;

// True once the new contents are on the disk under the file's name. On false the file is
// as it was before the call. An existing file keeps its owner and its permissions (or
// takes `mode` when one is given); a file its owner made read-only is never replaced,
// nor is anything that is not a regular file.
bool ReplaceWholeFile(const QString& path, const QByteArray& bytes, int mode = KeepFileMode);

// Held from the read of a file to the replacement of it, so that two programs (two copies of
// one program on two displays) changing the same file one after the other each start from what
// the other wrote: the second one's read waits for the first one's rename. The lock is the
// system's advisory lock on the folder the replacement is written into (the folder of the
// link's target for a link), which no one else takes: nothing is left on the disk, and the
// system frees it when its holder ends however it ends. A folder that cannot be locked (a
// network file system without locks) gives no lock, and the write goes on as before.
class ReplaceLock {
public:
    // Waits at most `waitMs` milliseconds for the lock; past that (a holder stopped in the
    // middle of its write) the caller goes on without it.
    ReplaceLock(const QString& path, int waitMs);
    ~ReplaceLock();
    ReplaceLock(const ReplaceLock&) = delete;
    ReplaceLock& operator=(const ReplaceLock&) = delete;

    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Creates the file with these contents, whole or not at all; false when anything (a file,
// a folder, a link) already has that name.
bool CreateWholeFile(const QString& path, const QByteArray& bytes);

// Removes the sibling files that replacements of `path` left behind when the program was
// ended in the middle of one: ".NAME.<letters and digits>.tmp" beside the file (beside its
// target when it is a link to a file of the user's). Only names of exactly that form are
// looked at, and only regular files of the user that no replacement is writing right now
// are removed; links are never followed. Returns how many were removed.
int RemoveLeftoverSiblings(const QString& path);
