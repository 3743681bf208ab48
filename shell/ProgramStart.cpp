#include "shell/ProgramStart.h"

#include "shell/SingleInstance.h"

#include <cstdio>
#include <cstdlib>

QStringList ProgramArguments(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        if (argv[i] != nullptr) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

bool AskedToStartMinimized(const QStringList& arguments) {
    return arguments.indexOf(QStringLiteral("--minimized"), 1) >= 1;
}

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
    if (window.showRunning)
        QObject::connect(&single, &SingleInstance::ShowRequested, &single, window.showRunning);
    try {
        return window.run(AskedToStartMinimized(arguments));
    } catch (...) {
        return EXIT_FAILURE;
    }
}
