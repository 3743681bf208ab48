/*
 * Writes and removes the program's desktop and autostart shortcuts, for the all-users folder and
 * for the user's own. Each public function picks a pair of folders from ProgramFolders into a
 * Places. WriteShortcuts or RemoveShortcuts then walks that pair, all-users first, building each
 * path with ShortcutPath and leaving the file work to ShellLinker and the safe-delete rule.
 */
#include "toolbox/Shortcuts.h"

#include "toolbox/FileDelete.h"
#include "toolbox/ShellLinker.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct Places {
    QString common, user;
    // A reference, so a Places may live only for the one call that built it from the caller's
    // folders.
    const ProgramFolders& folders; // for the safe-delete rule
};

bool WriteShortcuts(const Places& places, const QString& name, const QString& target,
                    const QString& description, bool forUser, bool forAllUsers, bool minimized,
                    const QString& arguments, const QString& iconFile, bool createFolder) {
    // Each folder handled overwrites result, so it reports only the last one: with both wanted, an
    // all-users path that is empty (false) followed by a user shortcut that is saved gives true.
    bool result = false;
    for (const auto& [wanted, folder] :
         {std::pair{forAllUsers, places.common}, std::pair{forUser, places.user}}) {
        if (!wanted) continue;
        const QString path = ShortcutPath(folder, name);
        if (path.isEmpty()) {
            result = false;
            continue;
        }
        // Only the autostart calls pass createFolder, so a missing desktop folder is never created
        // here.
        if (createFolder && !QFileInfo::exists(folder)) QDir().mkpath(folder);
        // An existing file is removed first under the program's delete rule; whether that worked
        // is not checked, and only the write below decides the result.
        if (QFileInfo::exists(path)) DeleteFileSafe(places.folders, path, false, false);
        result = minimized
                     ? CreateLinkMinimized(name, folder, target, description, arguments, iconFile)
                     : CreateLinkNormal(name, folder, target, description, arguments, iconFile);
    }
    return result;
}

bool RemoveShortcuts(const Places& places, const QString& name, bool forUser, bool forAllUsers) {
    bool result = false;
    for (const auto& [wanted, folder] :
         {std::pair{forAllUsers, places.common}, std::pair{forUser, places.user}}) {
        const QString path = wanted ? ShortcutPath(folder, name) : QString();
        // isFile skips folders and missing paths, so result stays false when there was nothing to
        // delete.
        if (!path.isEmpty() && QFileInfo(path).isFile())
            result = DeleteFileSafe(places.folders, path, false, false);
    }
    return result;
}

Places DesktopPlaces(const ProgramFolders& folders) {
    return {folders.CommonDesktop, folders.Desktop, folders};
}
Places StartupPlaces(const ProgramFolders& folders) {
    return {folders.CommonStartup, folders.Startup, folders};
}

} // namespace

bool CreateDesktopShortcut(const ProgramFolders& folders, const QString& name,
                           const QString& target, const QString& description, bool forUser,
                           bool forAllUsers, const QString& arguments, const QString& iconFile) {
    return WriteShortcuts(DesktopPlaces(folders), name, target, description, forUser, forAllUsers,
                          false, arguments, iconFile, false);
}

bool RemoveDesktopShortcut(const ProgramFolders& folders, const QString& name, bool forUser,
                           bool forAllUsers) {
    return RemoveShortcuts(DesktopPlaces(folders), name, forUser, forAllUsers);
}

bool CreateStartupShortcut(const ProgramFolders& folders, const QString& name,
                           const QString& target, const QString& description, bool forUser,
                           bool forAllUsers, bool minimized, const QString& arguments,
                           const QString& iconFile) {
    return WriteShortcuts(StartupPlaces(folders), name, target, description, forUser, forAllUsers,
                          minimized, arguments, iconFile, true);
}

bool RemoveStartupShortcut(const ProgramFolders& folders, const QString& name, bool forUser,
                           bool forAllUsers) {
    return RemoveShortcuts(StartupPlaces(folders), name, forUser, forAllUsers);
}
