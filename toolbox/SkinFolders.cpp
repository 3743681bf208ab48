/*
 * Lists and locates skin files across the user's and the shipped skins folders, and turns a skin
 * path into the text kept in the settings and back again.
 */
#include "toolbox/SkinFolders.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

QStringList SkinNamesIn(const QString& folder) {
    // An empty QDir path would list the current folder, so an unknown folder gives no names.
    if (folder.isEmpty()) return {};
    return QDir(folder).entryList({QStringLiteral("*.skn")}, QDir::Files | QDir::Hidden,
                                  QDir::Name);
}

} // namespace

QStringList ListedSkinNames(const ProgramFolders& folders) {
    QStringList names = SkinNamesIn(folders.UserSkins);
    if (folders.ShippedSkins != folders.UserSkins) names += SkinNamesIn(folders.ShippedSkins);
    std::sort(names.begin(), names.end());
    // Sort then unique merges the two lists: user {a.skn, b.skn} and shipped {b.skn, c.skn} give
    // a.skn, b.skn, c.skn.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

QString ListedSkinFile(const ProgramFolders& folders, const QString& name) {
    const QString& user = folders.UserSkins;
    const QString& shipped = folders.ShippedSkins;
    if (name.isEmpty() || name.contains(u'/')) return {};
    // Folder and name are joined directly, so the folders are expected to end with "/"; the
    // shipped file below is returned without checking that it exists.
    if (!user.isEmpty() && QFileInfo(user + name).isFile()) return user + name;
    if (!shipped.isEmpty()) return shipped + name;
    return user.isEmpty() ? QString() : user + name;
}

void MakeSkinsFolder(const ProgramFolders& folders) {
    const QString& user = folders.UserSkins;
    if (!user.isEmpty() && !QFileInfo(user).isDir()) QDir().mkpath(user);
}

bool IsUserSkinFile(const ProgramFolders& folders, const QString& path) {
    if (folders.UserSkins.isEmpty() || path.isEmpty()) return false;
    return QDir::cleanPath(QFileInfo(path).absolutePath()) == QDir::cleanPath(folders.UserSkins);
}

QString SkinFileRecord(const QString& path, const QString& programFolder) {
    if (programFolder.isEmpty() || QDir::isRelativePath(path)) return path;
    const QString folder = QDir::cleanPath(programFolder) + u'/';
    const QString file = QDir::cleanPath(path);
    // With program folder "/opt/calc", the file "/opt/calc/skins/a.skn" is recorded as
    // "skins/a.skn".
    if (file.startsWith(folder) && file.size() > folder.size()) return file.mid(folder.size());
    return path;
}

QString SkinFileOfRecord(const QString& record, const QString& programFolder) {
    if (record.isEmpty() || !QDir::isRelativePath(record)) return record;
    if (programFolder.isEmpty()) return {};
    return QDir::cleanPath(programFolder) + u'/' + record;
}
