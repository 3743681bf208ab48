// Files that a reader must take as missing, quickly: made by name in a test folder, and a
// guard that runs a reader in a child process so that one that blocks fails instead of
// hanging the test.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <functional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct HostileFile {
    std::string what;
    QString path;
};

// In `folder`: a FIFO, a link to it, a link to an endless device, one to a kernel file that
// blocks (/proc/kmsg) where there is one, a folder, a socket, a dangling link and a sparse
// file of `hugeBytes` starting with `hugeStart`. Each one is named after what it is.
inline std::vector<HostileFile> MakeHostileFiles(const QString& folder, qint64 hugeBytes,
                                                 const QByteArray& hugeStart) {
    std::vector<HostileFile> files;
    const auto at = [&](const char* name) { return folder + u'/' + QLatin1String(name); };
    const auto add = [&](const char* what, const QString& path) { files.push_back({what, path}); };
    if (::mkfifo(QFile::encodeName(at("fifo")).constData(), 0600) == 0) {
        add("FIFO", at("fifo"));
        if (QFile::link(at("fifo"), at("link-to-fifo"))) add("link to a FIFO", at("link-to-fifo"));
    }
    if (QFile::link(QStringLiteral("/dev/zero"), at("zero"))) add("link to /dev/zero", at("zero"));
    if (QFile::exists(QStringLiteral("/proc/kmsg")) &&
        QFile::link(QStringLiteral("/proc/kmsg"), at("kmsg")))
        add("link to /proc/kmsg", at("kmsg"));
    add("/proc/self/mem", QStringLiteral("/proc/self/mem"));
    if (::mkdir(QFile::encodeName(at("folder")).constData(), 0700) == 0)
        add("folder", at("folder"));
    if (QFile::link(at("nowhere"), at("dangling"))) add("dangling link", at("dangling"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = QFile::encodeName(at("socket"));
    if (sock >= 0 && size_t(socketName.size()) < sizeof(address.sun_path)) {
        socketName.toStdString().copy(address.sun_path, sizeof(address.sun_path) - 1);
        if (::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
            add("socket", at("socket"));
    }
    if (sock >= 0) ::close(sock);
    QFile huge(at("huge"));
    if (huge.open(QIODevice::WriteOnly) && huge.write(hugeStart) == hugeStart.size() &&
        huge.resize(hugeBytes))
        add("huge sparse file", at("huge"));
    return files;
}

// Runs `check` in a child process killed after 10 s. "" when it returned true in time,
// otherwise what went wrong.
inline std::string RunsAndPasses(const std::function<bool()>& check) {
    const pid_t child = ::fork();
    if (child < 0) return "cannot fork";
    if (child == 0) {
        ::alarm(10);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return "lost the child";
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return "blocked (killed after 10 s)";
    if (WIFSIGNALED(status)) return "died of signal " + std::to_string(WTERMSIG(status));
    return WEXITSTATUS(status) == 0 ? std::string() : std::string("wrong answer");
}
