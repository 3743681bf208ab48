/*
 * Splits paths into folder, file name and extension after making them absolute, and builds the
 * folder queries on top of that split. Folder comparisons go through the canonical location when
 * the folder exists and through the plain text otherwise.
 */
#include "toolbox/PathHelpers.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Absolute, with "." and ".." resolved; a trailing "/" is kept as a sign of a folder.
QString AbsolutePath(const QString& path) {
    // Taken from the original text because cleanPath drops a trailing slash; endings "/.", "/.."
    // and a bare "." or ".." also name folders.
    const bool folderMark = path.endsWith(u'/');
    QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    if (folderMark || path.endsWith(u"/.") || path.endsWith(u"/..") || path == u"." ||
        path == u"..")
        absolute = WithTrailingSlash(absolute);
    return absolute;
}

// The folder's real location when it exists, its plain text otherwise.
QString RealFolder(const QString& folder) {
    // canonicalFilePath is empty when the folder does not exist, so the textual folder is kept.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? folder : WithTrailingSlash(canonical);
}

} // namespace

QString WithTrailingSlash(const QString& path) {
    if (path.trimmed().isEmpty() || path.endsWith(u'/')) return path;
    return path + u'/';
}

QString WithoutBackslash(const QString& path) {
    if (path.trimmed().isEmpty()) return path;
    qsizetype end = path.size();
    while (end > 0 && path.at(end - 1) == u'/')
        --end;
    return path.first(end);
}

bool SplitPath(const QString& path, PathElements& elements) {
    elements = PathElements();
    if (path.trimmed().isEmpty()) return false;
    const QString absolute = AbsolutePath(path);
    // AbsolutePath always starts with "/", so slash is at least 0; last is empty when the path
    // ends with "/".
    const qsizetype slash = absolute.lastIndexOf(u'/');
    const QString last = absolute.sliced(slash + 1);
    const QFileInfo info(absolute);
    // For example, "/tmp/a.txt" gives Folder "/tmp/", FileName "a.txt", Ext ".txt" and NameOnly
    // "a", while a missing "/tmp/newdir" names a folder.
    const bool namesFile =
        !last.isEmpty() && !info.isDir() &&
        (info.exists() || last.contains(u'*') || last.contains(u'?') || last.contains(u'.'));
    if (namesFile) {
        elements.Folder = absolute.first(slash + 1);
        elements.FileName = last;
        elements.Ext = LowerExtension(last, true);
        if (!elements.Ext.isEmpty())
            elements.NameOnly = last.first(last.toLower().indexOf(elements.Ext));
        // Cleared only after NameOnly is cut, so "*.t?t" still gives NameOnly "*" with an empty
        // Ext.
        if (elements.Ext.contains(u'*') || elements.Ext.contains(u'?')) elements.Ext.clear();
    } else {
        elements.Folder = WithTrailingSlash(absolute);
    }
    // Drive is always empty, so FullFolder equals Folder.
    elements.FullFolder = elements.Drive + elements.Folder;
    elements.FolderExists = QFileInfo(elements.FullFolder).isDir();
    return true;
}

QString FolderOfPath(const QString& path) {
    PathElements elements;
    return SplitPath(path, elements) ? elements.FullFolder : QString();
}

QString BaseNameOfPath(const QString& path) {
    PathElements elements;
    if (!SplitPath(path, elements)) return QString();
    if (!elements.FileName.isEmpty()) return elements.NameOnly;
    // Reached only for a path naming a folder: "/tmp/newdir", when missing, gives "newdir".
    if (QFileInfo(AbsolutePath(path)).isDir()) return QString();
    return WithoutBackslash(elements.FullFolder).section(u'/', -1);
}

QString LowerExtension(const QString& name, bool withDot) {
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot before the last "/" belongs to a folder: "/a.b/c" has no extension.
    if (dot < 0 || dot < name.lastIndexOf(u'/')) return QString();
    return name.sliced(withDot ? dot : dot + 1).toLower();
}

bool IsUnderFolder(const QString& parent, const QString& child) {
    const QString parentFolder = FolderOfPath(parent);
    const QString childFolder = FolderOfPath(child);
    if (parentFolder.isEmpty() || childFolder.isEmpty()) return false;
    // A prefix test on folders that both end with "/", so "/a/b/" is under "/a/" but "/ab/" is
    // not.
    return RealFolder(childFolder).startsWith(RealFolder(parentFolder));
}

bool IsSameFolder(const QString& path1, const QString& path2) {
    const QString folder1 = FolderOfPath(path1);
    const QString folder2 = FolderOfPath(path2);
    // Both must exist, so two missing folders never compare equal.
    if (!QFileInfo(folder1).isDir() || !QFileInfo(folder2).isDir()) return false;
    return RealFolder(folder1) == RealFolder(folder2);
}

bool IsRootFolder(const QString& path) {
    PathElements elements;
    return SplitPath(path, elements) && elements.Folder == u"/";
}
