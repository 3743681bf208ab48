/*
 * Decides whether the program may write into a folder: the path must name an existing folder that
 * is not hidden, the system must grant write access, and a folder whose owner-write bit is cleared
 * must also pass a real write of a probe file, which is removed again.
 */
#include "toolbox/FolderStatus.h"

#include "toolbox/PathHelpers.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

bool SystemAllowsWriting(const QString& folder) {
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

// Writes a scratch file and removes it again; true when it was there.
bool WriteProbeSucceeds(const QString& folder) {
    const QString probe = folder + QStringLiteral("XX.Txt");
    if (QFileInfo::exists(probe)) return false; // never touch a file of the user's
    {
        QFile file(probe);
        // NewOnly makes the open fail if the probe name appeared since the check, so an existing
        // file is never overwritten.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
        file.write("XX");
    }
    const bool written = QFileInfo(probe).isFile();
    QFile::remove(probe);
    return written;
}

} // namespace

FolderStatus GetFolderStatus(const QString& folder) {
    FolderStatus status;
    PathElements elements;
    if (!SplitPath(folder, elements) || !elements.FileName.isEmpty() || !elements.FolderExists)
        return status;
    const QString& path = elements.FullFolder;
    const bool root = elements.Folder == u"/";
    // The root is exempt, since it has no name to test.
    if (!root && WithoutBackslash(path).section(u'/', -1).startsWith(u'.')) return status;
    if (!SystemAllowsWriting(path)) return status;
    // access() may grant writing while the owner bit denies it; only then is the probe written.
    const bool looksReadOnly = !(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
    status.Writable = !looksReadOnly || WriteProbeSucceeds(path);
    return status;
}
