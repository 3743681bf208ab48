#include "toolbox/FileDelete.h"

#include "toolbox/FolderStatus.h"
#include "toolbox/PathHelpers.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Which mounted file system an item is on: its device, and the mount's id where the
// kernel gives it (a bind mount of a folder of the same file system has the same device).
struct Mount {
    dev_t device = 0;
    quint64 id = 0;
    bool hasId = false;
    bool operator==(const Mount& other) const {
        return device == other.device && (!hasId || !other.hasId || id == other.id);
    }
};

// The item `name` in folder `dirFd` (or the folder itself for an empty name), as it is:
// a link is looked at as a link.
bool Look(int dirFd, const char* name, unsigned& type, Mount& mount, ino_t& inode) {
    struct statx st {};
    const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | (*name ? 0 : AT_EMPTY_PATH);
    if (::statx(dirFd, name, flags, STATX_TYPE | STATX_INO | STATX_MNT_ID, &st) != 0) return false;
    type = st.stx_mode & S_IFMT;
    mount.device = makedev(st.stx_dev_major, st.stx_dev_minor);
    mount.hasId = (st.stx_mask & STATX_MNT_ID) != 0;
    mount.id = st.stx_mnt_id;
    inode = st.stx_ino;
    return true;
}

QList<QByteArray> EntryNames(int dirFd) {
    QList<QByteArray> names;
    const int copy = ::dup(dirFd);
    if (copy < 0) return names;
    DIR* dir = ::fdopendir(copy);
    if (dir == nullptr) {
        ::close(copy);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") names.append(name);
    }
    ::closedir(dir);
    return names;
}

// Empties the open folder `dirFd`, which is on `mount`. Links are unlinked where they are
// met; a folder on another file system (a mount point) is left alone with what it holds.
bool RemoveContents(int dirFd, const Mount& mount) {
    bool removedAll = true;
    for (const QByteArray& name : EntryNames(dirFd)) {
        unsigned type = 0;
        Mount entryMount;
        ino_t inode = 0;
        if (!Look(dirFd, name.constData(), type, entryMount, inode)) {
            removedAll = false;
            continue;
        }
        if (type != S_IFDIR) {
            removedAll = ::unlinkat(dirFd, name.constData(), 0) == 0 && removedAll;
            continue;
        }
        if (!(entryMount == mount)) {
            removedAll = false;
            continue;
        }
        const int child =
            ::openat(dirFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child < 0) {
            removedAll = false;
            continue;
        }
        // What was opened must be what was looked at (not swapped for a mount meanwhile).
        unsigned openedType = 0;
        Mount openedMount;
        ino_t openedInode = 0;
        const bool same = Look(child, "", openedType, openedMount, openedInode) &&
                          openedMount == mount && openedInode == inode;
        const bool emptied = same && RemoveContents(child, mount);
        ::close(child);
        removedAll =
            emptied && ::unlinkat(dirFd, name.constData(), AT_REMOVEDIR) == 0 && removedAll;
    }
    return removedAll;
}

// Removes a folder tree without following links and without leaving the folder's file
// system: a link is unlinked wherever it is met (the named folder too), and nothing on
// another file system mounted inside the tree is touched; neither is a folder that is
// itself a mount point.
bool RemoveTree(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return (errno == ELOOP || errno == ENOTDIR) && ::unlink(name.constData()) == 0;
    unsigned type = 0;
    Mount mount;
    ino_t inode = 0;
    const int parent = ::open((name + "/..").constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Mount parentMount;
    const bool sameAsParent = parent >= 0 && Look(fd, "", type, mount, inode) &&
                              Look(parent, "", type, parentMount, inode) && mount == parentMount;
    if (parent >= 0) ::close(parent);
    const bool emptied = sameAsParent && RemoveContents(fd, mount);
    ::close(fd);
    return emptied && ::rmdir(name.constData()) == 0;
}

// The freedesktop Trash: the item (a link as a link) is moved with its .trashinfo record.
// Qt 6.4 drops the item into the current folder when the user's data folder
// ($XDG_DATA_HOME, ~/.local/share) is missing, so that folder is made first.
bool MoveToTrash(const QString& path) {
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty() || !QDir().mkpath(dataHome)) return false;
    return QFile::moveToTrash(path);
}

// Whether a permanent delete asked for the item in folder becomes a move to the Trash.
bool PermanentGoesToTrash(const ProgramFolders& folders, const QString& folder) {
    if (IsSameFolder(folder, folders.Scratch)) return false;
    return !IsUnderFolder(folders.DataFolder, folder) || IsRootFolder(folder);
}

} // namespace

bool DeleteFileSafe(const ProgramFolders& folders, const QString& path, bool toRecycleBin,
                    bool asAsked) {
    PathElements elements;
    if (!SplitPath(path, elements) || !elements.FolderExists || elements.FileName.isEmpty())
        return false;
    const QString folder = elements.FullFolder;
    if (!toRecycleBin && !asAsked && elements.Ext != u".tmp" && GetFolderStatus(folder).Writable)
        toRecycleBin = PermanentGoesToTrash(folders, folder);
    const QString file = folder + elements.FileName;
    return toRecycleBin ? MoveToTrash(file) : QFile::remove(file);
}

bool DeleteFolderSafe(const ProgramFolders& folders, const QString& path, bool toRecycleBin) {
    PathElements elements;
    if (!SplitPath(path, elements) || !elements.FolderExists || elements.Folder == u"/" ||
        !elements.FileName.isEmpty())
        return false;
    const QString folder = elements.FullFolder;
    if (!toRecycleBin && GetFolderStatus(folder).Writable)
        toRecycleBin = PermanentGoesToTrash(folders, folder);
    const QString target = WithoutBackslash(folder);
    return toRecycleBin ? MoveToTrash(target) : RemoveTree(target);
}
