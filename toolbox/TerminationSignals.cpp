/*
 * Turns termination signals into a call on the owner's event loop, through a pipe opened once per
 * process and shared by all calls.
 */
#include "toolbox/TerminationSignals.h"

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

const int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Both ends of the pipe; -1 until the first call.
int signalPipe[2] = {-1, -1};

extern "C" void WriteSignalByte(int) {
    const int saved = errno;
    const char byte = 1;
    // Non-blocking: a full pipe already holds a request to end.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    // errno is restored because the interrupted code may read it.
    errno = saved;
}

bool OpenPipe() {
    if (signalPipe[0] >= 0) return true;
    // O_NONBLOCK keeps the handler's write from blocking and ends the drain loop below once the
    // pipe is empty; O_CLOEXEC keeps the pipe out of started programs.
    return ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0;
}

} // namespace

void EndOnTerminationSignals(QObject* owner, std::function<void()> end) {
    if (owner == nullptr || !OpenPipe()) return;
    static QPointer<QSocketNotifier> current;
    // Deleting the previous notifier (null when its owner is gone) leaves only the latest end
    // connected.
    delete current;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, owner);
    current = notifier;
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [end = std::move(end)] {
        char bytes[64];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        if (end) end();
    });
    struct sigaction action {};
    action.sa_handler = WriteSignalByte;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}
