// One running copy of the program per user and display. The running copy listens on a local
// socket named after the application title, the user id and the display; a later start
// connects to it, asks it to show itself and ends. A socket file left behind by a copy that
// crashed refuses every connection: it is removed and its name taken over. A copy that is
// there but does not take the connection in time (stopped, or hung) keeps its name: the later
// start ends with a failure instead of running a second copy beside it. What a caller can make the
// running copy do is bounded (SingleInstanceServer), and so is what a start does with the lock
// beside the socket (SingleInstanceLock): the guard never hangs a start and cannot be switched off
// from outside.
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
    // this start must then end without creating anything. True as well when a copy listens
    // but does not answer in time (RunningCopyDidNotAnswer()). Otherwise this process becomes
    // the running copy (taking over a stale name) and false is returned; if the name cannot
    // be taken, the program still runs, only unguarded. Never waits more than a few seconds.
    bool ActivateRunningCopy();

    // True when ActivateRunningCopy found a copy listening that did not take the request
    // in time: this start must end with a failure.
    bool RunningCopyDidNotAnswer() const { return notAnswering_; }

    // True while this process holds the name and answers later starts.
    bool IsRunningCopy() const;

    // The socket path for `title`, the current user and the display the application shows
    // its windows on (DisplayName.h), in the user's private runtime folder, or in the private
    // folder under the temporary folder when the runtime folder is not usable or its path too
    // long for a socket; empty when neither can hold it.
    static QString SocketPathFor(const QString& title);
    static QString SocketPathFor(const QString& title, const QString& display);

signals:
    // A later start asked this copy to come back on screen, restored and in front.
    void ShowRequested();

private:
    enum class Search { Answered, NobodyListens, NoAnswer };
    Search FindRunningCopy();
    bool TakeName();

    QString socketPath_;
    bool notAnswering_ = false;
    SingleInstanceServer* server_ = nullptr;
};
