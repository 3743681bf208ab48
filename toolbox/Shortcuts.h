// The program's shortcuts on the desktop and in the autostart folder (desktop entries
// "<name>.desktop", see ShellLinker.h). The all-users folder is handled first, then the
// user's; an existing shortcut is deleted (safe-delete rule) before it is written again.
// The folders are those of the program (ProgramFolders.h: Desktop, Startup, CommonDesktop,
// CommonStartup); a folder value that is empty (unknown on this system) is skipped.
#pragma once

#include "toolbox/ProgramFolders.h"

#include <QString>

// True when the last shortcut written was saved; false when none was written. `target` is
// a path or a bare program name (see CreateLinkNormal); `iconFile` empty: the target itself.
bool CreateDesktopShortcut(const ProgramFolders& folders, const QString& name,
                           const QString& target, const QString& description, bool forUser,
                           bool forAllUsers, const QString& arguments,
                           const QString& iconFile = QString());
// True when the last deletion performed succeeded; false when nothing was deleted.
bool RemoveDesktopShortcut(const ProgramFolders& folders, const QString& name, bool forUser,
                           bool forAllUsers);
// As CreateDesktopShortcut, in the autostart folders, which are created when missing;
// `minimized` makes the shortcut start the program with "--minimized".
bool CreateStartupShortcut(const ProgramFolders& folders, const QString& name,
                           const QString& target, const QString& description, bool forUser,
                           bool forAllUsers, bool minimized, const QString& arguments,
                           const QString& iconFile = QString());
bool RemoveStartupShortcut(const ProgramFolders& folders, const QString& name, bool forUser,
                           bool forAllUsers);
