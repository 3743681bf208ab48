// The running copy's end of its socket: it listens for later starts and reads one short line
// from each. A caller gets little: its connection is closed after its first line, once it has
// sent more than a line may hold, on an error or end of data, and after a short time-out; only
// a few connections are kept at once (a new one pushes out the oldest). The listening socket
// itself stays open whatever callers do, until the object goes: a failed accept (no descriptor
// left, say) only pauses listening for a moment.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <list>
#include <memory>
#include <sys/types.h>

class QSocketNotifier;
class ExitCleanUp;

class SingleInstanceServer : public QObject {
    Q_OBJECT
public:
    // Bounds on callers: connections kept at once, bytes of a line (its end included), and
    // how long a caller may take to send it.
    static constexpr int MaxConnections = 8;
    static constexpr int MaxLineBytes = 64;
    static constexpr int TimeoutMs = 2000;

    explicit SingleInstanceServer(QObject* parent = nullptr);
    // Stops listening and removes the socket file, if it is still this server's.
    ~SingleInstanceServer() override;

    // Listens at `path`, closed to other users. Whatever is left at the path (a socket of a
    // copy that crashed, a link, an empty folder) is removed first. False when the socket
    // cannot be made.
    bool Listen(const QString& path);
    bool IsListening() const { return fd_ >= 0; }
    // Connections open right now.
    int OpenConnections() const { return int(connections_.size()); }

signals:
    // A caller sent `line` (its line end removed).
    void LineReceived(const QByteArray& line);

private:
    struct Connection;

    void AcceptAll();
    void Read(Connection* connection);
    void Drop(Connection* connection);
    void RemoveSocketFile() const;

    int fd_ = -1;
    QByteArray path_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    QSocketNotifier* notifier_ = nullptr;
    QTimer resume_;
    std::list<Connection*> connections_; // oldest first
    std::unique_ptr<ExitCleanUp> exitCleanUp_;
};
