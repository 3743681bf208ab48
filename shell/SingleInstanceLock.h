// The lock file beside the running copy's socket. Two starts at the same moment take it in
// turn, so only one of them can find the name free and take it. It is an advisory lock on an
// open file (flock): the system frees it when its holder ends, however it ends, so a lock can
// never be stale and its content means nothing.
//
// The path is opened without following links and without blocking, and only a regular file is
// used (checked on the open file). Anything else found there (a link, a FIFO, a device, a
// socket, an empty folder) is removed and a file made in its place: the lock lives in the
// user's private folder, where nobody else can put or replace anything. What cannot be removed
// safely (a folder holding files) is refused at once.
#pragma once

#include <QString>

class SingleInstanceLock {
public:
    // Opens the lock file at `path` and waits for the lock at most `waitMs` (the time another
    // start may hold it while it talks to the running copy).
    SingleInstanceLock(const QString& path, int waitMs);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when this start holds the lock.
    bool Locked() const { return locked_; }

private:
    int fd_ = -1;
    bool locked_ = false;
};

// Opens the file at `path` for the lock, read-only: a descriptor of a regular file of this
// user, or -1 when the path cannot be used. Never follows a link, never blocks.
int OpenLockFile(const QString& path);
