#include "toolbox/WholeFile.h"

#include "toolbox/Descriptor.h"
#include "toolbox/SafeRead.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes the rename that published a file survive a power cut: the folder entry itself
// must reach the disk. A failure here leaves the file written, so it is not reported.
void SyncFolderEntries(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

QByteArray FolderOf(const QByteArray& file) {
    const qsizetype slash = file.lastIndexOf('/');
    if (slash < 0) return ".";
    return slash == 0 ? QByteArray("/") : file.first(slash);
}

bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// The part of a sibling's name taken from the file's name.
QByteArray SiblingStem(const QByteArray& file) {
    return file.mid(file.lastIndexOf('/') + 1).left(200);
}

// True for ".STEM.<1 to 13 lower-case letters or digits>.tmp", the names SiblingFile makes.
bool IsSiblingName(QByteArrayView name, const QByteArray& stem) {
    const QByteArrayView suffix = ".tmp";
    const qsizetype head = stem.size() + 2; // ".STEM."
    if (name.size() <= head + suffix.size() || name[0] != '.' ||
        name.sliced(1, stem.size()) != stem || name[head - 1] != '.' || !name.endsWith(suffix))
        return false;
    const QByteArrayView middle = name.sliced(head, name.size() - head - suffix.size());
    if (middle.size() > 13) return false;
    for (const char c : middle)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

// A new file beside `file`, written and on the disk, not yet under its final name. Its
// name is created with O_EXCL and O_NOFOLLOW, so it never lands at the end of a link. It is
// locked while it is written, so that a later start never takes it for a leftover.
class SiblingFile {
public:
    explicit SiblingFile(const QByteArray& file) {
        const QByteArray folder = FolderOf(file);
        const QByteArray stem = SiblingStem(file);
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            const QByteArray suffix =
                QByteArray::number(QRandomGenerator::global()->generate64(), 36);
            name_ = folder + "/." + stem + '.' + suffix + ".tmp";
            fd_ = ::open(name_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                         0666);
            if (fd_ < 0 && errno != EEXIST) break;
        }
        if (fd_ >= 0) ::flock(fd_, LOCK_EX | LOCK_NB);
    }
    ~SiblingFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!published_ && fd_ != -1) ::unlink(name_.constData());
    }
    SiblingFile(const SiblingFile&) = delete;
    SiblingFile& operator=(const SiblingFile&) = delete;

    // Writes the bytes and sets owner and mode (when given) before anything can see it.
    bool Fill(const QByteArray& bytes, const struct stat* like, int mode) {
        if (fd_ < 0) return false;
        if (like != nullptr) {
            struct stat own {};
            if (::fstat(fd_, &own) != 0) return false;
            // The owner must stay: a file that would change hands is not replaced. The
            // group is kept where the system allows it.
            if (own.st_uid != like->st_uid && ::fchown(fd_, like->st_uid, like->st_gid) != 0)
                return false;
            if (own.st_gid != like->st_gid) (void)::fchown(fd_, uid_t(-1), like->st_gid);
        }
        if (mode >= 0 && ::fchmod(fd_, mode_t(mode)) != 0) return false;
        return WriteAll(fd_, bytes) && ::fsync(fd_) == 0;
    }
    const QByteArray& Name() const { return name_; }
    void Published() { published_ = true; }

private:
    QByteArray name_;
    int fd_ = -2; // -2: never opened, so nothing to remove
    bool published_ = false;
};

// The file to write in place of `path`: the path itself when it is a regular file or
// nothing, the target of a link when that target is a regular file of the program's user.
// Empty when the path may not be written.
QByteArray WritableTarget(const QByteArray& path, struct stat& existing, bool& exists) {
    exists = false;
    if (::lstat(path.constData(), &existing) != 0) return errno == ENOENT ? path : QByteArray();
    QByteArray target = path;
    if (S_ISLNK(existing.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.constData(), resolved) == nullptr) return {}; // dangling: no
        target = resolved;
        if (::lstat(target.constData(), &existing) != 0) return {};
        if (existing.st_uid != ::geteuid()) return {};
    }
    if (!S_ISREG(existing.st_mode)) return {};
    exists = true;
    return target;
}

// Removes the entry `name` of the open folder when it is a leftover sibling: a regular file
// of the user's that nobody holds locked.
bool RemoveLeftover(int folder, const char* name) {
    struct stat entry {};
    if (::fstatat(folder, name, &entry, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(entry.st_mode) ||
        entry.st_uid != ::geteuid())
        return false;
    const Descriptor file(
        ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (file.get() < 0 || ::fstat(file.get(), &opened) != 0 || opened.st_dev != entry.st_dev ||
        opened.st_ino != entry.st_ino)
        return false;
    // A replacement being written right now holds its file locked.
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) return false;
    // The name must still be that file when it goes.
    struct stat now {};
    if (::fstatat(folder, name, &now, AT_SYMLINK_NOFOLLOW) != 0 || now.st_dev != opened.st_dev ||
        now.st_ino != opened.st_ino)
        return false;
    return ::unlinkat(folder, name, 0) == 0;
}

} // namespace

int RemoveLeftoverSiblings(const QString& path) {
    if (path.isEmpty()) return 0;
    struct stat existing {};
    bool exists = false;
    const QByteArray target = WritableTarget(QFile::encodeName(path), existing, exists);
    if (target.isEmpty()) return 0;
    const QByteArray stem = SiblingStem(target);
    DIR* folder = ::opendir(FolderOf(target).constData());
    if (folder == nullptr) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(folder))
        if (IsSiblingName(entry->d_name, stem) && RemoveLeftover(::dirfd(folder), entry->d_name))
            ++removed;
    ::closedir(folder);
    return removed;
}

WholeFileContents ReadWholeFile(const QString& path, qint64 maxBytes) {
    SafeReadResult read = SafeReadFile(path, maxBytes);
    WholeFileContents result;
    result.state = read.state == SafeReadState::Read      ? WholeFileState::Read
                   : read.state == SafeReadState::Missing ? WholeFileState::Missing
                                                          : WholeFileState::Failed;
    result.bytes = std::move(read.bytes);
    return result;
}

bool ReplaceWholeFile(const QString& path, const QByteArray& bytes, int mode) {
    if (path.isEmpty()) return false;
    struct stat existing {};
    bool exists = false;
    const QByteArray target = WritableTarget(QFile::encodeName(path), existing, exists);
    if (target.isEmpty()) return false;
    // A file the user marked read-only stays untouched, also for a program run as root
    // (to whom the system would allow the write).
    if (exists && !(existing.st_mode & S_IWUSR)) return false;
    if (mode == KeepFileMode && exists) mode = int(existing.st_mode & 0777);
    SiblingFile sibling(target);
    if (!sibling.Fill(bytes, exists ? &existing : nullptr, mode)) return false;
    // rename() replaces the name itself: whatever took the name meanwhile (a link
    // included) is replaced, never followed.
    if (::rename(sibling.Name().constData(), target.constData()) != 0) return false;
    sibling.Published();
    SyncFolderEntries(FolderOf(target));
    return true;
}

ReplaceLock::ReplaceLock(const QString& path, int waitMs) {
    if (path.isEmpty()) return;
    struct stat existing {};
    bool exists = false;
    const QByteArray target = WritableTarget(QFile::encodeName(path), existing, exists);
    if (target.isEmpty()) return;
    const int fd = ::open(FolderOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Polled rather than waited for: a holder that never lets go costs at most `waitMs`.
    for (int waited = 0;; waited += 2) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= waitMs) break;
        ::usleep(2000);
    }
    ::close(fd);
}

ReplaceLock::~ReplaceLock() {
    if (fd_ >= 0) ::close(fd_); // closing the folder frees the lock
}

bool CreateWholeFile(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty()) return false;
    const QByteArray name = QFile::encodeName(path);
    struct stat existing {};
    if (::lstat(name.constData(), &existing) == 0 || errno != ENOENT) return false;
    SiblingFile sibling(name);
    if (!sibling.Fill(bytes, nullptr, KeepFileMode)) return false;
    // Takes the name only when nothing has it, a dangling link included. File systems
    // without that rename get a second name, which never replaces either (the sibling's own
    // name then goes with the sibling).
    if (::renameat2(AT_FDCWD, sibling.Name().constData(), AT_FDCWD, name.constData(),
                    RENAME_NOREPLACE) == 0) {
        sibling.Published();
    } else if ((errno != EINVAL && errno != ENOSYS) ||
               ::link(sibling.Name().constData(), name.constData()) != 0) {
        return false;
    }
    SyncFolderEntries(FolderOf(name));
    return true;
}
