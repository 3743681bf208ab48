#include "shell/PrivateRuntimeFolder.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

bool IsPrivateFolder(const QString& folder) {
    if (folder.isEmpty()) return false;
    struct stat st {};
    if (::lstat(QFile::encodeName(folder).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

QString PrivateRuntimeFolder() {
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg) && IsPrivateFolder(xdg))
        return QDir::cleanPath(xdg);
    return PrivateTemporaryFolder();
}

QString PrivateTemporaryFolder() {
    // mkdir leaves an existing entry alone, so a folder made by someone else in advance is
    // caught by the check below and never used.
    const QString fallback =
        QDir::cleanPath(QDir::tempPath()) + "/pivella-" + QString::number(::geteuid());
    ::mkdir(QFile::encodeName(fallback).constData(), 0700);
    return IsPrivateFolder(fallback) ? fallback : QString();
}
