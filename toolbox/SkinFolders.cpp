#include "toolbox/SkinFolders.h"

#include "toolbox/ToolBoxValues.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

QStringList SkinNamesIn(const QString& folder) {
    if (folder.isEmpty()) return {};
    return QDir(folder).entryList({QStringLiteral("*.skn")}, QDir::Files | QDir::Hidden,
                                  QDir::Name);
}

} // namespace

QStringList ListedSkinNames() {
    QStringList names = SkinNamesIn(SkinsFolder);
    if (ShippedSkinsFolder != SkinsFolder) names += SkinNamesIn(ShippedSkinsFolder);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

QString ListedSkinFile(const QString& name) {
    if (name.isEmpty() || name.contains(u'/')) return {};
    if (!SkinsFolder.isEmpty() && QFileInfo(SkinsFolder + name).isFile()) return SkinsFolder + name;
    if (!ShippedSkinsFolder.isEmpty()) return ShippedSkinsFolder + name;
    return SkinsFolder.isEmpty() ? QString() : SkinsFolder + name;
}

void MakeSkinsFolder() {
    if (!SkinsFolder.isEmpty() && !QFileInfo(SkinsFolder).isDir()) QDir().mkpath(SkinsFolder);
}

bool IsUserSkinFile(const QString& path) {
    if (SkinsFolder.isEmpty() || path.isEmpty()) return false;
    return QDir::cleanPath(QFileInfo(path).absolutePath()) == QDir::cleanPath(SkinsFolder);
}

QString SkinFileRecord(const QString& path, const QString& programFolder) {
    if (programFolder.isEmpty() || QDir::isRelativePath(path)) return path;
    const QString folder = QDir::cleanPath(programFolder) + u'/';
    const QString file = QDir::cleanPath(path);
    if (file.startsWith(folder) && file.size() > folder.size()) return file.mid(folder.size());
    return path;
}

QString SkinFileOfRecord(const QString& record, const QString& programFolder) {
    if (record.isEmpty() || !QDir::isRelativePath(record)) return record;
    if (programFolder.isEmpty()) return {};
    return QDir::cleanPath(programFolder) + u'/' + record;
}
