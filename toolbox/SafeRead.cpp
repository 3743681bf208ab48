#include "toolbox/SafeRead.h"

#include "toolbox/Descriptor.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

// The kernel's own file systems: their "regular files" are interfaces (endless, blocking or
// consumed by reading), never a file of the user's.
bool IsPseudoFileSystem(int fd) {
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0) return true;
    switch (fs.f_type) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
        return true;
    default:
        return false;
    }
}

// Missing when there is nothing at the path, not even a link.
SafeReadState StateOfUnopenable(const QByteArray& name, int error) {
    if (error != ENOENT && error != ENOTDIR) return SafeReadState::Failed;
    struct stat link {};
    return ::lstat(name.constData(), &link) == 0 ? SafeReadState::Failed : SafeReadState::Missing;
}

} // namespace

SafeReadResult SafeReadFile(const QString& path, qint64 maxBytes, SafeReadLimit limit) {
    SafeReadResult result;
    if (path.isEmpty() || maxBytes < 0) return result;
    const QByteArray name = QFile::encodeName(path);
    // A look before opening keeps devices from being opened at all (opening some has effects
    // of its own); the check that counts is the one on the open descriptor below.
    struct stat before {};
    if (::stat(name.constData(), &before) != 0) {
        result.state = StateOfUnopenable(name, errno);
        return result;
    }
    result.state = SafeReadState::Failed;
    if (!S_ISREG(before.st_mode)) return result;

    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        result.state = StateOfUnopenable(name, errno);
        return result;
    }
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || IsPseudoFileSystem(fd.get()))
        return result;
    if (opened.st_size > maxBytes && limit == SafeReadLimit::Refuse) return result;

    // One byte more than allowed is asked for, so a file that grew since fstat is still caught.
    const qint64 wanted = limit == SafeReadLimit::Refuse ? maxBytes + 1 : maxBytes;
    QByteArray bytes(qsizetype(qMin<qint64>(qMax<qint64>(opened.st_size, 0), wanted)),
                     Qt::Uninitialized);
    qint64 total = 0;
    while (total < wanted) {
        if (total == bytes.size())
            bytes.resize(qsizetype(qMin<qint64>(wanted, qMax<qint64>(total * 2, 64 * 1024))));
        const ssize_t got = ::read(fd.get(), bytes.data() + total, size_t(bytes.size() - total));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return result; // EAGAIN included: a file that would block is refused
        if (got == 0) break;
        total += got;
    }
    if (total > maxBytes) return result;
    bytes.truncate(qsizetype(total));
    result.state = SafeReadState::Read;
    result.bytes = std::move(bytes);
    return result;
}

QByteArray SafeReadBytes(const QString& path, qint64 maxBytes, SafeReadLimit limit) {
    SafeReadResult read = SafeReadFile(path, maxBytes, limit);
    return read.state == SafeReadState::Read ? std::move(read.bytes) : QByteArray();
}
