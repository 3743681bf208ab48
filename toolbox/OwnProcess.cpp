/*
 * Ends the running process only when the requested executable name matches this program's own file
 * name, either as the system reports it or as ExePath holds it.
 */
#include "toolbox/OwnProcess.h"

#include "toolbox/ToolBoxValues.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

void TerminateProcessByName(const QString& name, int exitCode) {
    const QString wanted =
        QFileInfo(name.trimmed().isEmpty() ? ExePath : name.trimmed()).fileName();
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString own = QFileInfo(ExePath).fileName();
    if (wanted.isEmpty()) return;
    if (wanted.compare(self, Qt::CaseInsensitive) != 0 &&
        wanted.compare(own, Qt::CaseInsensitive) != 0)
        return;
    // _exit skips atexit handlers and static destructors, so every C stdio stream is flushed first
    // to keep buffered output.
    std::fflush(nullptr);
    ::_exit(exitCode);
}
