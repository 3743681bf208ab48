#include "shell/SingleInstance.h"

#include "shell/PrivateRuntimeFolder.h"
#include "shell/SingleInstanceLock.h"
#include "shell/SingleInstanceServer.h"

#include <QLocalSocket>

#include <unistd.h>

namespace {

// What a later start sends to the running copy.
constexpr char kShowRequest[] = "show\n";
// Generous bounds for talking to a copy that is alive but busy on a loaded machine.
constexpr int kConnectMs = 3000;
constexpr int kWriteMs = 3000;
// Another start holds the lock at most while it talks to the running copy.
constexpr int kLockMs = kConnectMs + 2 * kWriteMs;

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
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(kConnectMs)) return false;
    // A copy answered: it runs, whether or not the request gets through.
    socket.write(kShowRequest);
    socket.waitForBytesWritten(kWriteMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kWriteMs);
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
