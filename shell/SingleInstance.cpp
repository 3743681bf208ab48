#include "shell/SingleInstance.h"

#include "shell/DisplayName.h"
#include "shell/PrivateRuntimeFolder.h"
#include "shell/SingleInstanceLock.h"
#include "shell/SingleInstanceServer.h"
#include "toolbox/Descriptor.h"

#include <QDeadlineTimer>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What a later start sends to the running copy.
constexpr char kShowRequest[] = "show\n";
// Generous bounds for talking to a copy that is alive but busy on a loaded machine.
constexpr int kConnectMs = 3000;
constexpr int kWriteMs = 3000;
// Another start holds the lock at most while it talks to the running copy.
constexpr int kLockMs = kConnectMs + 2 * kWriteMs;

// Waits until `fd` is ready for `events` or the deadline passes.
bool WaitFor(int fd, short events, const QDeadlineTimer& deadline) {
    while (true) {
        pollfd one{fd, events, 0};
        const int left = int(std::max<qint64>(0, deadline.remainingTime()));
        const int ready = ::poll(&one, 1, left);
        if (ready > 0) return (one.revents & events) != 0;
        if (ready == 0 || errno != EINTR) return false;
    }
}

// Bytes a socket path may have (its terminating NUL excluded).
constexpr qsizetype kMaxSocketPathBytes = qsizetype(sizeof(sockaddr_un::sun_path)) - 1;

enum class Connection { Made, Refused, NotTaken, Failed };

// Connects to the listening socket at `path`. Refused: nothing listens there (no file, or a
// file nobody listens on). NotTaken: something listens but did not take the connection
// before the deadline (its queue stays full: a copy stopped or hung). Failed: the attempt
// could not be made at all.
Connection ConnectTo(const Descriptor& socket, const QString& path,
                     const QDeadlineTimer& deadline) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (socket.get() < 0 || name.isEmpty() || name.size() > kMaxSocketPathBytes)
        return Connection::Failed;
    std::memcpy(addr.sun_path, name.constData(), std::size_t(name.size()));
    while (true) {
        if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0)
            return Connection::Made;
        if (errno == EINTR) continue;
        if (errno == ECONNREFUSED || errno == ENOENT) return Connection::Refused;
        if (errno == EINPROGRESS) {
            if (!WaitFor(socket.get(), POLLOUT, deadline)) return Connection::NotTaken;
            int error = 0;
            socklen_t size = sizeof(error);
            if (::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0)
                return Connection::Failed;
            if (error == 0) return Connection::Made;
            return error == ECONNREFUSED ? Connection::Refused : Connection::Failed;
        }
        if (errno != EAGAIN) return Connection::Failed;
        if (deadline.hasExpired()) return Connection::NotTaken;
        ::usleep(10 * 1000);
    }
}

// Sends all of `data`, or as much as the deadline allows.
void SendAll(const Descriptor& socket, QByteArrayView data, const QDeadlineTimer& deadline) {
    qsizetype sent = 0;
    while (sent < data.size()) {
        // No SIGPIPE when the running copy has gone meanwhile: an error is enough.
        const ssize_t n =
            ::send(socket.get(), data.data() + sent, std::size_t(data.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!WaitFor(socket.get(), POLLOUT, deadline)) return;
        } else {
            return;
        }
    }
}

} // namespace

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath)) {}

// Deleting the server removes its socket file, so the next start finds the name free.
SingleInstance::~SingleInstance() = default;

QString SingleInstance::SocketPathFor(const QString& title) {
    return SocketPathFor(title, CurrentDisplayName());
}

QString SingleInstance::SocketPathFor(const QString& title, const QString& display) {
    QString name = title + '-' + QString::number(::geteuid());
    if (!display.isEmpty()) name += '-' + display;
    const auto fits = [](const QString& path) {
        return QFile::encodeName(path).size() <= kMaxSocketPathBytes;
    };
    // A runtime folder too deep for a socket's name is as unusable as a missing one.
    const QString folder = PrivateRuntimeFolder();
    if (!folder.isEmpty() && fits(folder + '/' + name)) return folder + '/' + name;
    const QString temporary = PrivateTemporaryFolder();
    if (!temporary.isEmpty() && fits(temporary + '/' + name)) return temporary + '/' + name;
    return {};
}

bool SingleInstance::IsRunningCopy() const {
    return server_ && server_->IsListening();
}

bool SingleInstance::ActivateRunningCopy() {
    if (socketPath_.isEmpty() || IsRunningCopy()) return false;

    // Two starts at the same moment must not both find the name free and both take it: the
    // search and the take-over happen under a lock, which the system frees when its holder
    // ends. A lock that cannot be had (its path taken by a folder holding files, another start
    // stuck) costs no more than the wait above: the name is then taken all the same, so that
    // later starts still find this copy.
    const SingleInstanceLock lock(socketPath_ + ".lock", kLockMs);

    switch (FindRunningCopy()) {
    case Search::Answered:
        return true;
    case Search::NoAnswer:
        // Taking the name now would leave two copies running once that one goes on.
        notAnswering_ = true;
        return true;
    case Search::NobodyListens:
        break;
    }
    TakeName();
    return false;
}

SingleInstance::Search SingleInstance::FindRunningCopy() {
    // Plain system calls: the program needs no network library for one line to itself.
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    switch (ConnectTo(socket, socketPath_, QDeadlineTimer(kConnectMs))) {
    case Connection::Made:
        break;
    case Connection::NotTaken:
        return Search::NoAnswer;
    case Connection::Refused:
    case Connection::Failed:
        // Nothing listens, or nothing can be asked: the name is taken if it can be.
        return Search::NobodyListens;
    }
    // A copy answered: it runs, whether or not the request gets through. The line stays
    // readable by the running copy once the socket is closed.
    SendAll(socket, kShowRequest, QDeadlineTimer(kWriteMs));
    return Search::Answered;
}

bool SingleInstance::TakeName() {
    // Nobody answered, so a file at the path is left over from a copy that ended abruptly:
    // the server removes it.
    server_ = new SingleInstanceServer(this);
    connect(server_, &SingleInstanceServer::LineReceived, this, [this](const QByteArray& line) {
        if (line.trimmed() == "show") emit ShowRequested();
    });
    if (server_->Listen(socketPath_)) return true;
    delete server_;
    server_ = nullptr;
    return false;
}
