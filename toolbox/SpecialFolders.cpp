/*
 * Finds the user's desktop and autostart folders from HOME, XDG_CONFIG_HOME and the user-dirs.dirs
 * file, and names the fixed all-users autostart folder. Any value that is not an absolute path
 * counts as unknown and gives an empty result.
 */
#include "toolbox/SpecialFolders.h"

#include "toolbox/SafeRead.h"

#include <QDir>

namespace {

QString Home() {
    const QString home = qEnvironmentVariable("HOME");
    // A relative or unset HOME gives empty, so no folder is built relative to the current one.
    return QDir::isAbsolutePath(home) ? QDir::cleanPath(home) : QString();
}

// XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
QString ConfigHome() {
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(config)) return QDir::cleanPath(config);
    const QString home = Home();
    return home.isEmpty() ? QString() : home + QStringLiteral("/.config");
}

// XDG_DESKTOP_DIR="$HOME/..." or an absolute path, as xdg-user-dirs writes it.
QString DesktopFromUserDirs(const QString& home) {
    const QString config = ConfigHome();
    if (config.isEmpty()) return {};
    // A file that is not a plain file of reasonable size (a FIFO would block every start)
    // counts as missing.
    const QByteArray text =
        SafeReadBytes(config + QStringLiteral("/user-dirs.dirs"), 64 * 1024, SafeReadLimit::Cut);
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.startsWith(QStringLiteral("XDG_DESKTOP_DIR="))) continue;
        // 16 is the length of "XDG_DESKTOP_DIR="; the first such line decides, even when its value
        // turns out to be unusable.
        QString value = line.mid(16);
        if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
            value = value.mid(1, value.size() - 2);
        // Example: "$HOME/Schreibtisch" with home /home/u gives /home/u/Schreibtisch; without a
        // home it gives empty.
        if (value.startsWith(QStringLiteral("$HOME")))
            value = home.isEmpty() ? QString() : home + value.mid(5);
        return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QString();
    }
    return {};
}

} // namespace

QString GetSpecialFolder(int folderId) {
    switch (folderId) {
    case FolderDesktop: {
        const QString home = Home();
        const QString desktop = DesktopFromUserDirs(home);
        if (!desktop.isEmpty()) return desktop;
        // An empty result from user-dirs.dirs falls back to ~/Desktop.
        return home.isEmpty() ? QString() : home + QStringLiteral("/Desktop");
    }
    case FolderStartup: {
        const QString config = ConfigHome();
        return config.isEmpty() ? QString() : config + QStringLiteral("/autostart");
    }
    case FolderCommonStartup:
        return QStringLiteral("/etc/xdg/autostart");
    default:
        return {};
    }
}
