#include "shell/SingleInstance.h"

#include "shell/PrivateRuntimeFolder.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <unistd.h>

namespace {

// What a later start sends to the running copy.
constexpr char kShowRequest[] = "show\n";
// Generous bounds for talking to a copy that is alive but busy on a loaded machine.
constexpr int kConnectMs = 3000;
constexpr int kWriteMs = 3000;
constexpr int kLockMs = 20000;

} // namespace

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath)) {}

SingleInstance::~SingleInstance() {
    // Closing the server removes its socket file, so the next start finds the name free.
    if (server_) server_->close();
}

QString SingleInstance::SocketPathFor(const QString& title) {
    const QString folder = PrivateRuntimeFolder();
    if (folder.isEmpty()) return {};
    return folder + '/' + title + '-' + QString::number(::geteuid());
}

bool SingleInstance::IsRunningCopy() const {
    return server_ && server_->isListening();
}

bool SingleInstance::ActivateRunningCopy() {
    if (socketPath_.isEmpty() || IsRunningCopy()) return false;

    // Two starts at the same moment must not both find the name free and both take it: the
    // search and the take-over happen under a lock. A lock left by a dead process is stale
    // and broken by QLockFile itself; its age alone never breaks it.
    QLockFile lock(socketPath_ + ".lock");
    lock.setStaleLockTime(0);
    const bool locked = lock.tryLock(kLockMs);

    if (FindRunningCopy()) return true;
    if (locked) TakeName();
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
    // Nobody answered, so a file at the path is left over from a copy that ended abruptly.
    QLocalServer::removeServer(socketPath_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::AnswerLaterStart);
    if (server_->listen(socketPath_)) return true;
    delete server_;
    server_ = nullptr;
    return false;
}

void SingleInstance::AnswerLaterStart() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // A request is one short line; whatever else a caller sends waits unread in the
        // system rather than growing this process.
        socket->setReadBufferSize(64);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto readRequests = [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine().trimmed() == "show") emit ShowRequested();
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequests);
        // The request may have arrived before the connection was picked up.
        readRequests();
    }
}
