#include "shell/SingleInstanceServer.h"

#include "toolbox/ExitCleanUp.h"

#include <QFile>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// How long listening pauses after an accept failed for want of resources.
constexpr int kResumeMs = 200;
// Connections the system queues while the program is busy.
constexpr int kBacklog = 64;

} // namespace

// One caller. Dropped connections are deleted later, as they may be dropped from within their
// own notifier's or timer's signal.
struct SingleInstanceServer::Connection : QObject {
    using QObject::QObject;
    int fd = -1;
    QSocketNotifier* notifier = nullptr;
    QTimer* timeout = nullptr;
    QByteArray line;
};

SingleInstanceServer::SingleInstanceServer(QObject* parent) : QObject(parent) {
    resume_.setSingleShot(true);
    resume_.setInterval(kResumeMs);
    connect(&resume_, &QTimer::timeout, this, [this] {
        if (notifier_) notifier_->setEnabled(true);
        AcceptAll();
    });
}

SingleInstanceServer::~SingleInstanceServer() {
    exitCleanUp_.reset();
    while (!connections_.empty())
        Drop(connections_.front());
    if (fd_ < 0) return;
    delete notifier_;
    ::close(fd_);
    RemoveSocketFile();
}

void SingleInstanceServer::RemoveSocketFile() const {
    // Only the file this server made: a later copy may have taken the name since.
    struct stat st {};
    if (::lstat(path_.constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_dev == device_ &&
        st.st_ino == inode_)
        ::unlink(path_.constData());
}

bool SingleInstanceServer::Listen(const QString& path) {
    if (fd_ >= 0) return false;
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (name.isEmpty() || name.size() >= qsizetype(sizeof(addr.sun_path))) return false;
    std::memcpy(addr.sun_path, name.constData(), std::size_t(name.size()));

    // Nobody answered at the path, so what is there is left over: remove it (a link itself,
    // never its target; a folder only when empty).
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            ::rmdir(name.constData());
        else
            ::unlink(name.constData());
    }

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // The socket file takes the socket's own rights when it is made: for the user alone.
    ::fchmod(fd, 0600);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0 ||
        ::chmod(name.constData(), 0600) != 0 || ::lstat(name.constData(), &st) != 0 ||
        ::listen(fd, kBacklog) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    path_ = name;
    device_ = st.st_dev;
    inode_ = st.st_ino;
    notifier_ = new QSocketNotifier(qintptr(fd_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SingleInstanceServer::AcceptAll);
    // An exit() that skips this object's destructor (the X connection broke) still removes it.
    exitCleanUp_ = std::make_unique<ExitCleanUp>([this] { RemoveSocketFile(); });
    return true;
}

void SingleInstanceServer::AcceptAll() {
    // A bounded number per turn, so a flood of callers cannot hold the event loop; the
    // notifier calls again while more wait.
    for (int turn = 0; turn < kBacklog; ++turn) {
        const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) return;
            // Out of descriptors or memory: free a slot, pause, and listen again soon.
            if (!connections_.empty()) Drop(connections_.front());
            notifier_->setEnabled(false);
            resume_.start();
            return;
        }
        if (int(connections_.size()) >= MaxConnections) Drop(connections_.front());
        auto* connection = new Connection(this);
        connection->fd = fd;
        connections_.push_back(connection);
        connection->notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, connection);
        connect(connection->notifier, &QSocketNotifier::activated, this,
                [this, connection] { Read(connection); });
        connection->timeout = new QTimer(connection);
        connection->timeout->setSingleShot(true);
        connect(connection->timeout, &QTimer::timeout, this,
                [this, connection] { Drop(connection); });
        connection->timeout->start(TimeoutMs);
        // A later start writes its request at once: it is often there already.
        Read(connection);
    }
}

void SingleInstanceServer::Read(Connection* connection) {
    if (connection->fd < 0) return; // already dropped
    char buffer[MaxLineBytes];
    const qsizetype room = MaxLineBytes - connection->line.size();
    const ssize_t got = ::read(connection->fd, buffer, std::size_t(room));
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    if (got <= 0) return Drop(connection); // end of data or error
    connection->line.append(buffer, got);
    const qsizetype end = connection->line.indexOf('\n');
    if (end >= 0) {
        const QByteArray line = connection->line.left(end);
        Drop(connection);
        emit LineReceived(line);
    } else if (connection->line.size() >= MaxLineBytes) {
        Drop(connection);
    }
}

void SingleInstanceServer::Drop(Connection* connection) {
    const auto it = std::find(connections_.begin(), connections_.end(), connection);
    if (it == connections_.end()) return;
    connections_.erase(it);
    connection->notifier->setEnabled(false);
    connection->timeout->stop();
    ::close(connection->fd);
    connection->fd = -1;
    connection->deleteLater();
}
