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
