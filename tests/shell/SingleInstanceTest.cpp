// One running copy per user: a later start finds the running copy by its socket, asks it to
// show itself and learns that it must end; a socket file left by a crash is taken over.
#include "shell/SingleInstance.h"
#include "shell/PrivateRuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>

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
