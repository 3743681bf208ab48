// Ends the program does not choose: a termination signal becomes a call on the event loop's
// thread, and an exit() from deep inside a library still runs the clean-up of what lives.
#include "toolbox/ExitCleanUp.h"
#include "toolbox/TerminationSignals.h"

#include <QObject>
#include <gtest/gtest.h>

#include "EventLoopWait.h"

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(TerminationSignals, EachSignalCallsTheEndOnTheLoopsThreadOnce) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        QObject owner;
        int ends = 0;
        EndOnTerminationSignals(&owner, [&] { ++ends; });
        ASSERT_EQ(::raise(signal), 0); // the process lives on: the handler only notes it
        EXPECT_EQ(ends, 0);            // nothing runs inside the handler
        ASSERT_TRUE(SpinUntil([&] { return ends > 0; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(ends, 1);
    }
}

TEST(TerminationSignals, NothingIsCalledOnceTheOwnerIsGone) {
    int ends = 0;
    {
        QObject owner;
        EndOnTerminationSignals(&owner, [&] { ++ends; });
    }
    ASSERT_EQ(::raise(SIGTERM), 0);
    SpinUntil([] { return false; }, 100);
    EXPECT_EQ(ends, 0);
}

// Runs `body` in a child process and returns what the child wrote to the pipe's other end.
std::string InChild(void (*body)(int fd)) {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        body(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string got;
    char buffer[64];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        got.append(buffer, std::size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return got;
}

TEST(ExitCleanUp, AnExitRunsTheCleanUpsOfWhatLivesLatestFirst) {
    const std::string got = InChild([](int fd) {
        ExitCleanUp gone([fd] { [[maybe_unused]] auto n = ::write(fd, "gone ", 5); });
        // Never freed: both are alive at the exit.
        [[maybe_unused]] auto* first =
            new ExitCleanUp([fd] { [[maybe_unused]] auto n = ::write(fd, "first ", 6); });
        [[maybe_unused]] auto* second =
            new ExitCleanUp([fd] { [[maybe_unused]] auto n = ::write(fd, "second ", 7); });
        {
            ExitCleanUp ended([fd] { [[maybe_unused]] auto n = ::write(fd, "ended ", 6); });
        }
        std::exit(1); // as a library does: no destructor on the stack runs
    });
    EXPECT_EQ(got, "second first gone ");
}

TEST(ExitCleanUp, ANormalEndRunsNone) {
    const std::string got = InChild([](int fd) {
        {
            ExitCleanUp done([fd] { [[maybe_unused]] auto n = ::write(fd, "ran", 3); });
        }
        std::exit(0);
    });
    EXPECT_EQ(got, "");
}

} // namespace
