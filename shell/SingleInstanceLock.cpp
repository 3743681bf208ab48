#include "shell/SingleInstanceLock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Removes what stands at `path` when it is not a regular file of this user: true when the
// path is free (or already was).
bool RemoveOddEntry(const QByteArray& path) {
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) return errno == ENOENT;
    if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) return true;
    // A folder goes only when empty: rmdir never removes what it holds.
    if (S_ISDIR(st.st_mode)) return ::rmdir(path.constData()) == 0;
    // unlink removes a link itself, never what it points to.
    return ::unlink(path.constData()) == 0 || errno == ENOENT;
}

} // namespace

int OpenLockFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // Twice at most: once as found, once more after an odd entry was removed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!RemoveOddEntry(name)) return -1;
        const int fd =
            ::open(name.constData(),
                   O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd < 0) {
            // ELOOP: a link came in between; anything else: not for us.
            if (errno == ELOOP || errno == EISDIR || errno == ENXIO || errno == EACCES) continue;
            return -1;
        }
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) return fd;
        ::close(fd);
    }
    return -1;
}

SingleInstanceLock::SingleInstanceLock(const QString& path, int waitMs) {
    fd_ = OpenLockFile(path);
    if (fd_ < 0) return;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            locked_ = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) return;
        if (waited.elapsed() >= waitMs) return;
        QThread::msleep(10);
    }
}

SingleInstanceLock::~SingleInstanceLock() {
    // Closing the file frees the lock; the file stays for the next start.
    if (fd_ >= 0) ::close(fd_);
}
