// One running copy per user: a later start finds the running copy by its socket, asks it to
// show itself and learns that it must end; a socket file left by a crash is taken over.
#include "shell/SingleInstance.h"
#include "shell/DisplayName.h"
#include "shell/PrivateRuntimeFolder.h"

#include "shell/SingleInstanceLock.h"
#include "shell/SingleInstanceServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Leaves a socket file behind the way a crashed copy does: bound, then closed without the
// file being removed.
bool LeaveStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::strncpy(addr.sun_path, name.constData(), sizeof(addr.sun_path) - 1);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    ::close(fd);
    return bound;
}

// A caller of the running copy's socket, from this process: connected without blocking (the
// server answers in this same event loop), -1 when the system's queue is full for now.
int ConnectCaller(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::strncpy(addr.sun_path, name.constData(), sizeof(addr.sun_path) - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Descriptors this process holds.
int OpenDescriptors() {
    DIR* dir = ::opendir("/proc/self/fd");
    if (dir == nullptr) return -1;
    int count = 0;
    while (const dirent* entry = ::readdir(dir))
        count += entry->d_name[0] != '.' ? 1 : 0;
    ::closedir(dir);
    return count - 1; // the listing's own
}

// True once the server closed its end of `fd`: reading gives the end of data.
bool ClosedByServer(int fd) {
    char c;
    const ssize_t got = ::recv(fd, &c, 1, MSG_DONTWAIT);
    return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

// A listener that never takes a connection, as a running copy stopped with SIGSTOP whose
// queue has filled: every further connection waits. Returns the listening descriptor.
int ListenWithoutAnswering(const QString& path, std::vector<int>& waiting) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::strncpy(addr.sun_path, name.constData(), sizeof(addr.sun_path) - 1);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        ::listen(fd, 0) != 0)
        return -1;
    for (int caller = ConnectCaller(path); caller >= 0; caller = ConnectCaller(path))
        waiting.push_back(caller);
    return fd;
}

ino_t InodeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t(0);
}

int ModeOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    return st.st_mode & 0777;
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }
    void cleanup() { dir_.reset(); }

    // State: one copy holds the name. Action: a later start with the same name.
    // Expected: it is told to end, and the running copy is asked to show itself.
    void later_start_hands_over_to_running_copy() {
        SingleInstance first(path(" Pivella-1000"));
        QVERIFY(!first.ActivateRunningCopy());
        QVERIFY(first.IsRunningCopy());
        QSignalSpy shown(&first, &SingleInstance::ShowRequested);

        SingleInstance second(path(" Pivella-1000"));
        QVERIFY(second.ActivateRunningCopy());
        QVERIFY(!second.IsRunningCopy());
        QVERIFY(shown.wait(10000));
        QCOMPARE(shown.count(), 1);
    }

    // The name must match exactly, leading blank and user included: another title or another
    // user's copy is not this program's running copy.
    void other_names_are_not_the_running_copy_data() {
        QTest::addColumn<QString>("otherName");
        QTest::newRow("title without its leading blank") << "Pivella-1000";
        QTest::newRow("another user") << " Pivella-1001";
    }
    void other_names_are_not_the_running_copy() {
        QFETCH(QString, otherName);
        SingleInstance first(path(" Pivella-1000"));
        QVERIFY(!first.ActivateRunningCopy());
        SingleInstance other(path(otherName));
        QVERIFY(!other.ActivateRunningCopy());
        QVERIFY(first.IsRunningCopy());
        QVERIFY(other.IsRunningCopy());
    }

    // State: a crashed copy left its socket file. Expected: the start takes the name over
    // and answers the next start.
    void stale_socket_is_taken_over() {
        const QString socket = path(" Pivella-1000");
        QVERIFY(LeaveStaleSocket(socket));
        QVERIFY(QFileInfo::exists(socket));

        SingleInstance first(socket);
        QVERIFY(!first.ActivateRunningCopy());
        QVERIFY(first.IsRunningCopy());
        QSignalSpy shown(&first, &SingleInstance::ShowRequested);
        SingleInstance second(socket);
        QVERIFY(second.ActivateRunningCopy());
        QVERIFY(shown.wait(10000));
    }

    // State: a copy listens but takes no connection (stopped, its queue full). Expected: the
    // start gives up without taking the name, and says it must end.
    void listener_that_does_not_answer_keeps_its_name() {
        const QString socket = path(" Pivella-1000");
        std::vector<int> waiting;
        const int listener = ListenWithoutAnswering(socket, waiting);
        QVERIFY(listener >= 0);
        const ino_t before = InodeOf(socket);

        SingleInstance later(socket);
        QVERIFY(later.ActivateRunningCopy());
        QVERIFY(later.RunningCopyDidNotAnswer());
        QVERIFY(!later.IsRunningCopy());
        QCOMPARE(InodeOf(socket), before);
        for (int fd : waiting)
            ::close(fd);
        ::close(listener);
    }

    // A socket nobody listens on any more refuses at once: its name is taken over (and the
    // start is no failure).
    void refused_name_is_taken_over_without_failure() {
        const QString socket = path(" Pivella-1000");
        QVERIFY(LeaveStaleSocket(socket));
        SingleInstance first(socket);
        QVERIFY(!first.ActivateRunningCopy());
        QVERIFY(!first.RunningCopyDidNotAnswer());
        QVERIFY(first.IsRunningCopy());
    }

    // The running copy's socket is closed to other users, and it goes away with the copy, so
    // the next start runs as the running copy.
    void socket_is_private_and_freed_at_end() {
        const QString socket = path(" Pivella-1000");
        {
            SingleInstance first(socket);
            QVERIFY(!first.ActivateRunningCopy());
            QVERIFY(QFileInfo::exists(socket));
            QCOMPARE(ModeOf(socket) & 077, 0);
        }
        QVERIFY(!QFileInfo::exists(socket));
        SingleInstance next(socket);
        QVERIFY(!next.ActivateRunningCopy());
        QVERIFY(next.IsRunningCopy());
    }

    // A flood of callers that send a long text without a line end, as a hostile local program
    // might: each connection is closed at the size limit, only a few are open at once, the
    // listening socket stays, and the next start still hands over.
    void flood_of_callers_leaves_descriptors_bounded_and_guard_working() {
        const QString socket = path(" Pivella-1000");
        SingleInstance first(socket);
        QVERIFY(!first.ActivateRunningCopy());
        QSignalSpy shown(&first, &SingleInstance::ShowRequested);
        QCoreApplication::processEvents();
        const int before = OpenDescriptors();
        const QByteArray noise(100, 'x');

        int sent = 0, peakDuring = 0, refusedInARow = 0;
        while (sent < 20000) {
            const int fd = ConnectCaller(socket);
            if (fd < 0) { // the queue is full: let the server accept
                QVERIFY2(++refusedInARow < 1000, "the running copy stopped listening");
                QCoreApplication::processEvents();
                continue;
            }
            refusedInARow = 0;
            QCOMPARE(::write(fd, noise.constData(), std::size_t(noise.size())),
                     ssize_t(noise.size()));
            ::close(fd);
            if (++sent % 32 == 0) {
                QCoreApplication::processEvents();
                peakDuring = std::max(peakDuring, OpenDescriptors() - before);
                QVERIFY2(peakDuring <= SingleInstanceServer::MaxConnections + 1,
                         qPrintable(QString::number(peakDuring)));
            }
        }
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(peakDuring <= SingleInstanceServer::MaxConnections + 1,
                 qPrintable(QString::number(peakDuring)));
        QTRY_VERIFY(OpenDescriptors() <= before);
        QVERIFY(first.IsRunningCopy());
        QVERIFY(QFileInfo::exists(socket));
        QCOMPARE(shown.count(), 0);

        SingleInstance second(socket);
        QVERIFY(second.ActivateRunningCopy());
        QVERIFY(shown.wait(10000));
    }

    // Callers that stay connected: at most a few are kept (a new one pushes out the oldest),
    // the others are closed at their short time-out, and one that sends its line is answered
    // even among them.
    void idle_callers_are_bounded_and_timed_out() {
        const QString socket = path(" Pivella-1000");
        SingleInstanceServer server;
        QVERIFY(server.Listen(socket));
        QSignalSpy lines(&server, &SingleInstanceServer::LineReceived);
        std::vector<int> callers;
        for (int i = 0; i < 3 * SingleInstanceServer::MaxConnections; ++i) {
            const int fd = ConnectCaller(socket);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, "sh", 2), ssize_t(2));
            callers.push_back(fd);
            QCoreApplication::processEvents();
            QVERIFY(server.OpenConnections() <= SingleInstanceServer::MaxConnections);
        }
        QTRY_COMPARE_WITH_TIMEOUT(server.OpenConnections(), 0,
                                  10 * SingleInstanceServer::TimeoutMs);
        for (int fd : callers) {
            QVERIFY(ClosedByServer(fd));
            ::close(fd);
        }
        const int caller = ConnectCaller(socket);
        QVERIFY(caller >= 0);
        QCOMPARE(::write(caller, "show\nmore", 9), ssize_t(9));
        QVERIFY(lines.wait(10000));
        QCOMPARE(lines.at(0).at(0).toByteArray(), QByteArray("show"));
        QTRY_VERIFY(ClosedByServer(caller)); // closed after its first line
        ::close(caller);
        QVERIFY(server.IsListening());
    }

    // Whatever stands where the lock file goes, a start decides at once (no hang, no long
    // wait, no endless read), becomes the running copy, and the next start hands over to it.
    // What can be replaced safely is; a folder holding files is left alone.
    void lock_path_oddities_never_hold_a_start_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("lockable"); // a regular file is there afterwards
        QTest::newRow("FIFO") << "fifo" << true;
        QTest::newRow("link to /dev/zero") << "zero" << true;
        QTest::newRow("dangling link") << "dangling" << true;
        QTest::newRow("empty folder") << "folder" << true;
        QTest::newRow("folder holding a file") << "full folder" << false;
        QTest::newRow("garbage text") << "garbage" << true;
        QTest::newRow("socket") << "socket" << true;
    }
    void lock_path_oddities_never_hold_a_start() {
        QFETCH(QString, kind);
        QFETCH(bool, lockable);
        const QString socket = path(" Pivella-1000");
        const QString lock = socket + ".lock";
        const QByteArray name = QFile::encodeName(lock);
        if (kind == "fifo") QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        if (kind == "zero") QVERIFY(QFile::link("/dev/zero", lock));
        if (kind == "dangling") QVERIFY(QFile::link(path("nowhere"), lock));
        if (kind == "folder" || kind == "full folder") QVERIFY(QDir().mkdir(lock));
        if (kind == "full folder") {
            QFile kept(lock + "/kept");
            QVERIFY(kept.open(QIODevice::WriteOnly));
        }
        if (kind == "garbage") {
            QFile garbage(lock);
            QVERIFY(garbage.open(QIODevice::WriteOnly));
            garbage.write(QByteArray("\xffgarbage\n").repeated(1000));
        }
        if (kind == "socket") QVERIFY(LeaveStaleSocket(lock));

        QElapsedTimer started;
        started.start();
        SingleInstance first(socket);
        QVERIFY(!first.ActivateRunningCopy());
        // "At once" against the old waits of 20 s or forever; generous for a loaded machine.
        QVERIFY2(started.elapsed() < 5000, qPrintable(QString::number(started.elapsed())));
        QVERIFY(first.IsRunningCopy());

        QSignalSpy shown(&first, &SingleInstance::ShowRequested);
        SingleInstance second(socket);
        QVERIFY(second.ActivateRunningCopy());
        QVERIFY(shown.wait(10000));

        const QFileInfo after(lock);
        QCOMPARE(after.isFile() && !after.isSymLink(), lockable);
        if (kind == "full folder") QVERIFY(QFileInfo::exists(lock + "/kept"));
        QVERIFY(QFileInfo("/dev/zero").exists());
    }

    // The lock itself: one holder at a time, freed when its holder goes, whatever the file
    // held before.
    void lock_is_held_by_one_start_at_a_time() {
        const QString lock = path("x.lock");
        {
            SingleInstanceLock one(lock, 0);
            QVERIFY(one.Locked());
            SingleInstanceLock two(lock, 50);
            QVERIFY(!two.Locked());
        }
        SingleInstanceLock three(lock, 0);
        QVERIFY(three.Locked());
        QCOMPARE(ModeOf(lock), 0600);
    }

    // Without a private folder for the socket the program still starts, only unguarded.
    void empty_path_runs_unguarded() {
        SingleInstance first{QString()};
        QVERIFY(!first.ActivateRunningCopy());
        QVERIFY(!first.IsRunningCopy());
        SingleInstance second{QString()};
        QVERIFY(!second.ActivateRunningCopy());
    }

    // The socket's folder: the runtime folder only when it is private, else a private
    // folder made in the temporary folder; never a folder others can write into.
    void runtime_folder_is_private_data() {
        QTest::addColumn<int>("runtimeMode");
        QTest::addColumn<bool>("runtimeUsed");
        QTest::newRow("private runtime folder") << 0700 << true;
        QTest::newRow("runtime folder open to all") << 0777 << false;
        QTest::newRow("runtime folder open to the group") << 0750 << false;
        QTest::newRow("no runtime folder") << -1 << false;
    }
    void runtime_folder_is_private() {
        QFETCH(int, runtimeMode);
        QFETCH(bool, runtimeUsed);
        const QString runtime = path("run");
        const QString temp = path("tmp");
        QVERIFY(QDir().mkdir(temp));
        if (runtimeMode >= 0) {
            QVERIFY(QDir().mkdir(runtime));
            QCOMPARE(::chmod(QFile::encodeName(runtime).constData(), runtimeMode), 0);
        }
        EnvironmentOverride env{runtime, temp};

        const QString folder = PrivateRuntimeFolder();
        if (runtimeUsed) {
            QCOMPARE(folder, runtime);
        } else {
            QCOMPARE(folder, temp + "/pivella-" + QString::number(::geteuid()));
            QCOMPARE(ModeOf(folder), 0700);
        }
        QVERIFY(SingleInstance::SocketPathFor(" Pivella")
                    .startsWith(folder + "/ Pivella-" + QString::number(::geteuid())));
    }

    // A fallback folder prepared with open rights (by someone else, or a symbolic link to
    // one) is refused: the program then runs unguarded rather than use it.
    void open_fallback_folder_is_refused_data() {
        QTest::addColumn<bool>("asLink");
        QTest::newRow("folder open to all") << false;
        QTest::newRow("link to a private folder") << true;
    }
    void open_fallback_folder_is_refused() {
        QFETCH(bool, asLink);
        const QString temp = path("tmp");
        QVERIFY(QDir().mkdir(temp));
        const QString fallback = temp + "/pivella-" + QString::number(::geteuid());
        if (asLink) {
            const QString target = path("elsewhere");
            QVERIFY(QDir().mkdir(target));
            QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0700), 0);
            QVERIFY(QFile::link(target, fallback));
        } else {
            QVERIFY(QDir().mkdir(fallback));
            QCOMPARE(::chmod(QFile::encodeName(fallback).constData(), 0777), 0);
        }
        EnvironmentOverride env{QString(), temp};
        QCOMPARE(PrivateRuntimeFolder(), QString());
        QCOMPARE(SingleInstance::SocketPathFor(" Pivella"), QString());
    }

    // A runtime folder too deep for a socket's name is not usable: the socket goes to the
    // private folder under the temporary folder, and the guard works.
    void deep_runtime_folder_falls_back_to_temporary_folder() {
        QString runtime = path("run");
        while (QFile::encodeName(runtime).size() < 120)
            runtime += "/a-long-folder-name";
        QVERIFY(QDir().mkpath(runtime));
        QCOMPARE(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
        const QString temp = path("tmp");
        QVERIFY(QDir().mkdir(temp));
        EnvironmentOverride env{runtime, temp};

        const QString socket = SingleInstance::SocketPathFor(" Pivella");
        QVERIFY2(socket.startsWith(temp + "/pivella-" + QString::number(::geteuid()) + "/"),
                 qPrintable(socket));
        SingleInstance first(socket);
        QVERIFY(!first.ActivateRunningCopy());
        QVERIFY(first.IsRunningCopy());
        SingleInstance second(SingleInstance::SocketPathFor(" Pivella"));
        QVERIFY(second.ActivateRunningCopy());
    }

    // One running copy per display: a start on another display runs its own copy, a start
    // on the same display (another screen of it included) hands over.
    void copies_on_different_displays_run_side_by_side() {
        const QString temp = path("tmp");
        QVERIFY(QDir().mkdir(temp));
        EnvironmentOverride env{QString(), temp};
        const auto socketFor = [](const QString& display) {
            return SingleInstance::SocketPathFor(" Pivella", DisplayNameFor("xcb", display, {}));
        };
        SingleInstance first(socketFor(":0"));
        QVERIFY(!first.ActivateRunningCopy());
        SingleInstance other(socketFor(":1"));
        QVERIFY(!other.ActivateRunningCopy());
        QVERIFY(first.IsRunningCopy());
        QVERIFY(other.IsRunningCopy());
        SingleInstance sameDisplay(socketFor(":0.1"));
        QVERIFY(sameDisplay.ActivateRunningCopy());
        QVERIFY(!sameDisplay.RunningCopyDidNotAnswer());
    }

    void display_names_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("x11");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("expected");
        QTest::newRow("X display") << "xcb"
                                   << ":0"
                                   << ""
                                   << ":0";
        QTest::newRow("X screen") << "xcb"
                                  << ":1.2"
                                  << ""
                                  << ":1";
        QTest::newRow("X local socket") << "xcb"
                                        << "unix:3.0"
                                        << ""
                                        << ":3";
        QTest::newRow("X over the network") << "xcb"
                                            << "localhost:10.0"
                                            << "wayland-0"
                                            << "localhost:10";
        QTest::newRow("X odd characters") << "xcb"
                                          << "h/st:0"
                                          << ""
                                          << "h_st:0";
        QTest::newRow("Wayland") << "wayland"
                                 << ":0"
                                 << "wayland-1"
                                 << "wayland-1";
        QTest::newRow("Wayland default") << "wayland"
                                         << ""
                                         << ""
                                         << "wayland-0";
        QTest::newRow("Wayland socket path") << "wayland-egl"
                                             << ""
                                             << "/run/w-0"
                                             << "_run_w-0";
        QTest::newRow("no display") << "offscreen"
                                    << ":0"
                                    << ""
                                    << "offscreen";
        QTest::newRow("unknown") << ""
                                 << ""
                                 << ""
                                 << "";
    }
    void display_names() {
        QFETCH(QString, platform);
        QFETCH(QString, x11);
        QFETCH(QString, wayland);
        QFETCH(QString, expected);
        QCOMPARE(DisplayNameFor(platform, x11, wayland), expected);
    }

    // A display name too long for a socket's name is replaced by a digest of it, still
    // telling displays apart.
    void long_display_names_are_digested() {
        const QString a = DisplayNameFor("xcb", "/private/tmp/com.apple.launchd.abcdef/org:0", {});
        const QString b = DisplayNameFor("xcb", "/private/tmp/com.apple.launchd.abcdeg/org:0", {});
        QCOMPARE(a.size(), 32);
        QVERIFY(a != b);
    }

private:
    // Points XDG_RUNTIME_DIR and TMPDIR at test folders for the life of the object.
    struct EnvironmentOverride {
        EnvironmentOverride(const QString& runtime, const QString& temp)
            : oldRuntime_(qgetenv("XDG_RUNTIME_DIR")), oldTemp_(qgetenv("TMPDIR")),
              hadRuntime_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")),
              hadTemp_(qEnvironmentVariableIsSet("TMPDIR")) {
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
            qputenv("TMPDIR", QFile::encodeName(temp));
        }
        ~EnvironmentOverride() {
            Restore("XDG_RUNTIME_DIR", oldRuntime_, hadRuntime_);
            Restore("TMPDIR", oldTemp_, hadTemp_);
        }
        static void Restore(const char* name, const QByteArray& value, bool had) {
            if (had)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
        QByteArray oldRuntime_, oldTemp_;
        bool hadRuntime_, hadTemp_;
    };

    QString path(const QString& name) const { return dir_->path() + '/' + name; }

    std::unique_ptr<QTemporaryDir> dir_;
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
