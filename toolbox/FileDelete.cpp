#include "toolbox/FileDelete.h"

#include "toolbox/FolderStatus.h"
#include "toolbox/PathHelpers.h"
#include "toolbox/ToolBoxValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Removes a folder tree without following links: a link is unlinked wherever it is met.
bool RemoveTree(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir()) return QFile::remove(path);
    const QFileInfoList entries = QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                           QDir::System | QDir::NoDotAndDotDot);
    bool removedAll = true;
    for (const QFileInfo& entry : entries)
        removedAll = RemoveTree(entry.filePath()) && removedAll;
    return removedAll && QDir().rmdir(path);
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
bool PermanentGoesToTrash(const QString& folder) {
    if (IsSameFolder(folder, AppTempFolder)) return false;
    return !IsUnderFolder(ProgramDataFolder, folder) || IsRootFolder(folder);
}

} // namespace

bool DeleteFileSafe(const QString& path, bool toRecycleBin, bool asAsked) {
    TPathElements elements;
    if (!SplitPath(path, elements) || !elements.FolderExists || elements.FileName.isEmpty())
        return false;
    const QString folder = elements.FullFolder;
    if (!toRecycleBin && !asAsked && elements.Ext != u".tmp" && GetFolderStatus(folder).Writable)
        toRecycleBin = PermanentGoesToTrash(folder);
    const QString file = folder + elements.FileName;
    return toRecycleBin ? MoveToTrash(file) : QFile::remove(file);
}

bool DeleteFolderSafe(const QString& path, bool toRecycleBin) {
    TPathElements elements;
    if (!SplitPath(path, elements) || !elements.FolderExists || elements.Folder == u"/" ||
        !elements.FileName.isEmpty())
        return false;
    const QString folder = elements.FullFolder;
    if (!toRecycleBin && GetFolderStatus(folder).Writable)
        toRecycleBin = PermanentGoesToTrash(folder);
    const QString target = WithoutBackslash(folder);
    return toRecycleBin ? MoveToTrash(target) : RemoveTree(target);
}
