/*
 * Decides how a start ends: a SingleInstance on the socket path either hands the start to a copy
 * that already answers, or guards this process while it runs the window. With the guard, leftovers
 * go first; without it, one line on standard error says why a second copy may appear. The guard
 * lives on the stack through window.run, so ShowRequested reaches showRunning for the whole
 * message loop.
 */
#include "shell/ProgramStart.h"

#include "shell/SingleInstance.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

QStringList ProgramArguments(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        if (argv[i] != nullptr) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

bool AskedToStartMinimized(const QStringList& arguments) {
    // Searching from index 1 skips the program name, so an argv[0] of "--minimized" does not
    // count.
    return arguments.indexOf(QStringLiteral("--minimized"), 1) >= 1;
}

namespace {

// A copy that could not take its name runs all the same, but later starts on this display
// will not find it: the user is told why a second copy may then appear.
void SayUnguarded(const QString& socketPath) {
    const QByteArray where =
        socketPath.isEmpty()
            ? QByteArray("ni XDG_RUNTIME_DIR ni le dossier temporaire ne donnent de dossier privé")
            : "« " + QFile::encodeName(socketPath) + " » n'a pas pu être créé";
    const QByteArray line = "pivella : le repère d'une seule copie manque (" + where +
                            ") : rien n'empêche une deuxième copie de démarrer sur cet écran.\n";
    std::fputs(line.constData(), stderr);
}

} // namespace

int StartProgram(const QString& socketPath, const QStringList& arguments,
                 const WindowStarter& window, const std::function<void()>& removeLeftovers) {
    SingleInstance single(socketPath);
    if (single.ActivateRunningCopy()) {
        if (!single.RunningCopyDidNotAnswer()) return EXIT_SUCCESS;
        std::fputs("pivella : une copie du programme est déjà lancée mais ne répond pas ; "
                   "ce démarrage s'arrête.\n",
                   stderr);
        return EXIT_FAILURE;
    }
    if (single.IsRunningCopy() && removeLeftovers) removeLeftovers();
    if (!single.IsRunningCopy()) SayUnguarded(socketPath);
    if (window.showRunning)
        QObject::connect(&single, &SingleInstance::ShowRequested, &single, window.showRunning);
    try {
        return window.run(AskedToStartMinimized(arguments));
    } catch (...) {
        return EXIT_FAILURE;
    }
}
