// Shortcut files. On Linux a shortcut is a freedesktop desktop entry
// ("<name>.desktop", Type=Application) launching the target program.
//
// Every value is escaped as the Desktop Entry format requires, and the target and its
// arguments are quoted in the Exec line, so no character of a path or an argument text
// can change the command that the desktop runs. A target whose path holds '%' is started
// through "/bin/sh -c 'exec "$0" "$@"'", the one form in which launchers both find the
// program and pass its real path on.
#pragma once

#include <QString>

// How the shortcut starts the program.
enum LinkStyle { LinkNormal = 0, LinkMinimized = 1, LinkMaximized = 2 };

// Writes the desktop entry `shortcutPath` starting `target` (a path, or a bare program name
// without "/" that the desktop finds through PATH). `linkStyle` LinkMinimized adds
// the program's "--minimized" option; the others start it normally (there is no
// maximised start option). A non-empty `arguments` is passed as one more argument. The icon
// is `iconFile` (the hot key and icon number have no equivalent in a desktop entry). The file
// is replaced atomically. True when the shortcut was saved; false when it could not be
// written or a text holds a control character that a desktop entry cannot carry.
bool CreateShellLink(const QString& shortcutPath, const QString& target, const QString& description,
                     int linkStyle, quint16 hotKey, int iconNumber, const QString& iconFile,
                     const QString& arguments, const QString& workingFolder);

// CreateShellLink of folder + "/" (when missing) + name + ".desktop", starting `target`
// normally, its icon `iconFile` (empty: the target itself). A target path gets its folder as
// working folder; a bare program name (no "/") is started by name, found through PATH, with
// no working folder. False when the folder is empty (an unknown folder) or the name could
// reach outside the folder.
bool CreateLinkNormal(const QString& name, const QString& folder, const QString& target,
                      const QString& description, const QString& arguments,
                      const QString& iconFile = QString());
// The same, starting the program minimised.
bool CreateLinkMinimized(const QString& name, const QString& folder, const QString& target,
                         const QString& description, const QString& arguments,
                         const QString& iconFile = QString());

// True when `path` is a shortcut: a regular file, or a link to one. A folder, a FIFO, a
// dangling link or a link to a folder of that name is not.
bool ShortcutExists(const QString& path);

// The path of the shortcut `name` in `folder`; empty when the folder is empty or the name
// is empty or contains "/" or is "." or "..".
QString ShortcutPath(const QString& folder, const QString& name);
