/*
 * Builds the about box's system name from os-release, read from /etc first and /usr/lib second,
 * and from uname's machine, kernel name and release. SystemNameFrom does the assembling, so it can
 * be given those parts directly.
 */
#include "toolbox/SystemName.h"

#include "toolbox/SafeRead.h"

#include <QList>

#include <sys/utsname.h>

namespace {

// A value of an os-release line: shell-like, possibly quoted, with backslash escapes.
QString OsReleaseValue(QByteArrayView raw) {
    const QString text = QString::fromUtf8(raw).trimmed();
    if (text.size() < 2 || (text.front() != u'"' && text.front() != u'\'') ||
        text.back() != text.front())
        return text;
    const QString inner = text.mid(1, text.size() - 2);
    // Single quotes keep the text as it is; inside double quotes a backslash is dropped and the
    // next character kept, so "A \"B\"" reads as A "B". A lone backslash at the end stays.
    if (text.front() == u'\'') return inner;
    QString out;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner[i] == u'\\' && i + 1 < inner.size()) ++i;
        out += inner[i];
    }
    return out;
}

QString PrettyName(const QByteArray& osRelease) {
    for (const QByteArray& line : osRelease.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        // 12 is the length of "PRETTY_NAME="; the first such line is used.
        if (trimmed.startsWith("PRETTY_NAME=")) return OsReleaseValue(trimmed.mid(12));
    }
    return {};
}

QByteArray ReadOsRelease() {
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        const SafeReadResult read =
            SafeReadFile(QString::fromLatin1(path), 64 * 1024, SafeReadLimit::Cut);
        // A file that is missing or cannot be read moves on to the next path.
        if (read.state == SafeReadState::Read) return read.bytes;
    }
    return {};
}

} // namespace

QString SystemNameFrom(const QByteArray& osRelease, const QString& machine,
                       const QString& kernelName, const QString& kernelRelease) {
    QString name = PrettyName(osRelease);
    if (name.isEmpty()) name = QStringLiteral("Linux");
    // Any machine name holding "64" counts as 64-bit, e.g. "x86_64" or "aarch64"; "i686" counts as
    // 32-bit.
    if (machine.contains(QStringLiteral("64")))
        name += QStringLiteral(", 64-bit");
    else if (!machine.isEmpty())
        name += QStringLiteral(", 32-bit");
    if (!kernelRelease.isEmpty())
        name += QStringLiteral(" (") + (kernelName.isEmpty() ? QString() : kernelName + u' ') +
                kernelRelease + u')';
    return name;
}

QString WindowsVersionName() {
    utsname system{};
    if (uname(&system) != 0) return SystemNameFrom(ReadOsRelease(), {}, {}, {});
    return SystemNameFrom(ReadOsRelease(), QString::fromLocal8Bit(system.machine),
                          QString::fromLocal8Bit(system.sysname),
                          QString::fromLocal8Bit(system.release));
}
