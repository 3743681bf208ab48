// The program start: a first start runs the window (minimised when asked) and answers later
// starts; a later start hands over and runs nothing; an error in the window ends the
// program with a failure status.
#include "shell/ProgramStart.h"
#include "shell/SingleInstance.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// A listening socket at `path` that takes no connection, its queue filled (a running copy
// stopped with SIGSTOP). The descriptors are closed with the object.
struct SilentListener {
    explicit SilentListener(const QString& path) {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::strncpy(addr.sun_path, name.constData(), sizeof(addr.sun_path) - 1);
        fds.push_back(::socket(AF_UNIX, SOCK_STREAM, 0));
        listening = ::bind(fds[0], reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
                    ::listen(fds[0], 0) == 0;
        while (listening) {
            const int caller = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            fds.push_back(caller);
            if (::connect(caller, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) break;
        }
    }
    ~SilentListener() {
        for (int fd : fds)
            ::close(fd);
    }
    std::vector<int> fds;
    bool listening = false;
};

// What `run` writes on the standard error.
template <typename Run> QByteArray StandardErrorOf(Run run) {
    std::fflush(stderr);
    char name[] = "/tmp/pivella-stderr-XXXXXX";
    const int file = ::mkstemp(name);
    ::unlink(name);
    const int saved = ::dup(2);
    ::dup2(file, 2);
    run();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    QByteArray said(4096, '\0');
    const ssize_t n = ::pread(file, said.data(), std::size_t(said.size()), 0);
    ::close(file);
    said.resize(n > 0 ? n : 0);
    return said;
}

} // namespace

class ProgramStartTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        socket_ = dir_->path() + "/ Pivella-1000";
    }
    void cleanup() { dir_.reset(); }

    void only_minimized_option_is_read_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("minimized");
        QTest::newRow("no argument") << QStringList{"pivella"} << false;
        QTest::newRow("the option") << QStringList{"pivella", "--minimized"} << true;
        QTest::newRow("the option among others")
            << QStringList{"pivella", "file.txt", "--minimized", "-x"} << true;
        QTest::newRow("other arguments ignored")
            << QStringList{"pivella", "--unknown", "--minimised", "-minimized"} << false;
        QTest::newRow("the program name itself") << QStringList{"--minimized"} << false;
    }
    void only_minimized_option_is_read() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, minimized);
        QCOMPARE(AskedToStartMinimized(arguments), minimized);
        int runs = 0;
        bool askedMinimized = !minimized;
        const WindowStarter window{[&](bool m) {
                                       ++runs;
                                       askedMinimized = m;
                                       return 0;
                                   },
                                   {}};
        QCOMPARE(StartProgram(socket_, arguments, window), 0);
        QCOMPARE(runs, 1);
        QCOMPARE(askedMinimized, minimized);
    }

    // State: a copy runs. Action: a start. Expected: status 0, no window run, and the running
    // copy asked to show itself.
    void later_start_runs_no_window_and_ends_with_zero() {
        SingleInstance running(socket_);
        QVERIFY(!running.ActivateRunningCopy());
        QSignalSpy shown(&running, &SingleInstance::ShowRequested);

        int runs = 0;
        const WindowStarter window{[&](bool) {
                                       ++runs;
                                       return 7;
                                   },
                                   {}};
        QCOMPARE(StartProgram(socket_, {"pivella"}, window), EXIT_SUCCESS);
        QCOMPARE(runs, 0);
        QVERIFY(shown.wait(10000));
    }

    // State: a copy listens but does not answer (stopped). Expected: the start fails without
    // running a window or touching anything.
    void start_beside_silent_copy_fails_and_runs_nothing() {
        const SilentListener silent(socket_);
        QVERIFY(silent.listening);
        int runs = 0;
        int tidied = 0;
        const WindowStarter window{[&](bool) {
                                       ++runs;
                                       return 0;
                                   },
                                   {}};
        QCOMPARE(StartProgram(socket_, {"pivella"}, window, [&] { ++tidied; }), EXIT_FAILURE);
        QCOMPARE(runs, 0);
        QCOMPARE(tidied, 0);
    }

    // Leftovers of earlier runs are removed by the start that holds the guard, before its
    // window, and by no other start.
    void only_the_guarded_start_removes_leftovers() {
        int tidied = 0;
        int tidiedByLater = 0;
        int tidiedBeforeWindow = -1;
        WindowStarter window;
        window.run = [&](bool) {
            tidiedBeforeWindow = tidied;
            const WindowStarter second{[](bool) { return 9; }, {}};
            StartProgram(socket_, {"pivella"}, second, [&] { ++tidiedByLater; });
            return 0;
        };
        QCOMPARE(StartProgram(socket_, {"pivella"}, window, [&] { ++tidied; }), 0);
        QCOMPARE(tidiedBeforeWindow, 1);
        QCOMPARE(tidied, 1);
        QCOMPARE(tidiedByLater, 0);

        // Unguarded (no socket name to be had): nothing is removed.
        const WindowStarter plain{[](bool) { return 0; }, {}};
        QCOMPARE(StartProgram(QString(), {"pivella"}, plain, [&] { ++tidied; }), 0);
        QCOMPARE(tidied, 1);
    }

    // A start that cannot take the one-copy name (no private folder for it: TMPDIR a file and
    // no runtime folder) runs its window all the same and says so in one line; a guarded
    // start says nothing.
    void unguarded_start_says_so_in_one_line() {
        const WindowStarter plain{[](bool) { return 0; }, {}};
        QCOMPARE(StandardErrorOf([&] { QCOMPARE(StartProgram(socket_, {"pivella"}, plain), 0); }),
                 QByteArray());
        const QByteArray said =
            StandardErrorOf([&] { QCOMPARE(StartProgram(QString(), {"pivella"}, plain), 0); });
        QVERIFY2(said.contains("rien n'empêche une deuxième copie de démarrer sur cet écran."),
                 said.constData());
        QCOMPARE(said.count('\n'), 1);
        QVERIFY(said.endsWith('\n'));
    }

    // While the window runs, a later start brings it back; the window's status is the
    // program's.
    void running_window_is_shown_again_by_later_start() {
        int showRunning = 0;
        int laterStatus = -1;
        WindowStarter window;
        window.showRunning = [&] { ++showRunning; };
        window.run = [&](bool) {
            const WindowStarter second{[](bool) { return 9; }, {}};
            laterStatus = StartProgram(socket_, {"pivella"}, second);
            return QTest::qWaitFor([&] { return showRunning == 1; }, 10000) ? 3 : 4;
        };
        QCOMPARE(StartProgram(socket_, {"pivella"}, window), 3);
        QCOMPARE(laterStatus, EXIT_SUCCESS);
    }

    // An error while the window is created or runs its loop ends the start with a failure
    // status (never 0), and frees the name for the next start.
    void error_in_window_ends_with_failure_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("standard exception") << 0;
        QTest::newRow("any other exception") << 1;
    }
    void error_in_window_ends_with_failure() {
        QFETCH(int, kind);
        const WindowStarter failing{[kind](bool) -> int {
                                        if (kind == 0) throw std::runtime_error("no window");
                                        throw 42;
                                    },
                                    {}};
        QCOMPARE(StartProgram(socket_, {"pivella"}, failing), EXIT_FAILURE);

        int runs = 0;
        const WindowStarter next{[&](bool) {
                                     ++runs;
                                     return 0;
                                 },
                                 {}};
        QCOMPARE(StartProgram(socket_, {"pivella"}, next), 0);
        QCOMPARE(runs, 1);
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString socket_;
};

QTEST_GUILESS_MAIN(ProgramStartTest)
#include "ProgramStartTest.moc"
