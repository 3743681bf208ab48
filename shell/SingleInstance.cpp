#include "shell/SingleInstance.h"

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

// Connects to the listening socket at `path`; a running copy too busy to take the connection
// at once (its queue full) is given until the deadline.
bool ConnectTo(const Descriptor& socket, const QString& path, const QDeadlineTimer& deadline) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (socket.get() < 0 || name.isEmpty() || name.size() >= qsizetype(sizeof(addr.sun_path)))
        return false;
    std::memcpy(addr.sun_path, name.constData(), std::size_t(name.size()));
    while (true) {
        if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0)
            return true;
        if (errno == EINTR) continue;
        if (errno == EINPROGRESS) {
            int error = 0;
            socklen_t size = sizeof(error);
            return WaitFor(socket.get(), POLLOUT, deadline) &&
                   ::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &size) == 0 &&
                   error == 0;
        }
        if (errno != EAGAIN || deadline.hasExpired()) return false;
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
    const QString folder = PrivateRuntimeFolder();
    if (folder.isEmpty()) return {};
    return folder + '/' + title + '-' + QString::number(::geteuid());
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

    if (FindRunningCopy()) return true;
    TakeName();
    return false;
}

bool SingleInstance::FindRunningCopy() {
    // Plain system calls: the program needs no network library for one line to itself.
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!ConnectTo(socket, socketPath_, QDeadlineTimer(kConnectMs))) return false;
    // A copy answered: it runs, whether or not the request gets through. The line stays
    // readable by the running copy once the socket is closed.
    SendAll(socket, kShowRequest, QDeadlineTimer(kWriteMs));
    return true;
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
