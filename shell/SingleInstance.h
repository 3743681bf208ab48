// One running copy of the program per user. The running copy listens on a local socket
// named after the application title and the user id; a later start connects to it, asks it
// to show itself and ends. A socket file left behind by a copy that crashed answers no one:
// it is removed and its name taken over. What a caller can make the running copy do is bounded
// (SingleInstanceServer), and so is what a start does with the lock beside the socket
// (SingleInstanceLock): the guard never hangs a start and cannot be switched off from outside.
#pragma once

#include <QObject>
#include <QString>

class SingleInstanceServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `socketPath`: the full path of the socket, usually SocketPathFor(the title). An empty
    // path leaves the program unguarded: every start runs on its own.
    explicit SingleInstance(QString socketPath, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Looks for a running copy. When one answers, asks it to show itself and returns true:
    // this start must then end without creating anything. Otherwise this process becomes
    // the running copy (taking over a stale name) and false is returned; if the name cannot
    // be taken, the program still runs, only unguarded. Never waits more than a few seconds.
    bool ActivateRunningCopy();

    // True while this process holds the name and answers later starts.
    bool IsRunningCopy() const;

    // The socket path for `title` and the current user, in the user's private runtime folder;
    // empty when no private folder exists.
    static QString SocketPathFor(const QString& title);

signals:
    // A later start asked this copy to come back on screen, restored and in front.
    void ShowRequested();

private:
    bool FindRunningCopy();
    bool TakeName();

    QString socketPath_;
    SingleInstanceServer* server_ = nullptr;
};
