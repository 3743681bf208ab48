/*
 * Helpers that run desktop tools for tests. They check an entry with desktop-file-validate, write
 * a shell script standing in for the program that records its working folder and arguments, launch
 * an entry through gio and read that record back, and read a key's raw value.
 */
#include "DesktopEntryCheck.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

QString DesktopEntryProblems(const QString& path, bool* ran) {
    *ran = !QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty();
    // An empty result here means the check did not run, so callers must look at `ran` before
    // trusting emptiness.
    if (!*ran) return {};
    QProcess validator;
    validator.setProcessChannelMode(QProcess::MergedChannels);
    validator.start(QStringLiteral("desktop-file-validate"), {path});
    if (!validator.waitForFinished(30000)) return QStringLiteral("validator did not finish");
    const QString output = QString::fromUtf8(validator.readAll());
    // A non-zero exit that printed something returns that text, so the listed problems reach the
    // test.
    if (validator.exitCode() != 0 && output.isEmpty()) return QStringLiteral("validator failed");
    return output;
}

bool WriteRecordingProgram(const QString& folder, const QString& record) {
    QFile script(folder + QStringLiteral("/pivella"));
    if (!script.open(QIODevice::WriteOnly)) return false;
    QString quotedRecord = record;
    // Each quote becomes '\'' so the path stays one shell word; a'b turns into a'\''b.
    quotedRecord.replace(u'\'', QStringLiteral("'\\''"));
    // The script writes to "$rec.part" and then renames it, so the poll below never reads a
    // half-written record.
    const QString text = QStringLiteral("#!/bin/sh\nrec='%1'\npwd > \"$rec.part\"\n"
                                        "for a in \"$@\"; do printf '%s\\n' \"$a\" >> "
                                        "\"$rec.part\"; done\nmv \"$rec.part\" \"$rec\"\n")
                             .arg(quotedRecord);
    script.write(text.toUtf8());
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QStringList LaunchAndRecord(const QString& entryPath, const QString& record, bool* ran) {
    *ran = !QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty();
    if (!*ran) return {};
    QProcess::execute(QStringLiteral("gio"), {QStringLiteral("launch"), entryPath});
    QDeadlineTimer deadline(20000);
    // gio may return before the program runs, so this polls every 20 ms for up to 20 s. On
    // time-out the open fails and the list comes back empty.
    while (!QFile::exists(record) && !deadline.hasExpired())
        QThread::msleep(20);
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // The final newline leaves an empty last piece, which is dropped.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

QString DesktopEntryValue(const QString& path, const QString& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString prefix = key + u'=';
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
        if (line.startsWith(prefix)) return line.mid(prefix.size());
    return {};
}
