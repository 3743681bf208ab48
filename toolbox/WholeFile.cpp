#include "toolbox/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Makes the rename that published a file survive a power cut: the folder entry itself
// must reach the disk. A failure here leaves the file written, so it is not reported.
void SyncFolderEntries(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

WholeFileContents ReadWholeFile(const QString& path, qint64 maxBytes) {
    WholeFileContents result;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return result;
    result.state = WholeFileState::Failed;
    // Only a regular file: opening a pipe or a device could block or never end.
    if (!info.isFile() || info.size() > maxBytes) return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return result;
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > maxBytes) return result;
    result.state = WholeFileState::Read;
    result.bytes = std::move(bytes);
    return result;
}

bool ReplaceWholeFile(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) return false;
    // A file the user marked read-only stays untouched, also for a program run as root
    // (to whom the system would allow the write).
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner)) return false;
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0) {
        file.cancelWriting(); // the sibling file is removed, the file keeps its contents
        return false;
    }
    if (!file.commit()) return false;
    SyncFolderEntries(QFileInfo(file.fileName()).absolutePath());
    return true;
}
