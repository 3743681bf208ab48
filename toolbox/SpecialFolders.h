// The desktop's special folders, by the numbers the program has always used for them:
// 0 the user's desktop, 7 the user's autostart folder, 24 the all-users autostart folder,
// 25 the all-users desktop (none on Linux).
#pragma once

#include <QString>

enum SpecialFolder {
    FolderDesktop = 0,
    FolderStartup = 7,
    FolderCommonStartup = 24,
    FolderCommonDesktop = 25,
};

// The folder's path without a trailing "/"; empty when it cannot be named (an unknown id,
// no home folder). Read from the environment on every call: HOME, XDG_CONFIG_HOME and the
// XDG_DESKTOP_DIR line of $XDG_CONFIG_HOME/user-dirs.dirs.
QString GetSpecialFolder(int folderId);
