#pragma once
// Runs the Qt event loop until a condition holds, for tests of timers and activity.
#include <QCoreApplication>
#include <QDeadlineTimer>

#include <chrono>
#include <functional>
#include <thread>

constexpr int kPatienceMs = 5000;

// Runs the event loop until `done` holds or the patience runs out; false on time-out.
inline bool SpinUntil(const std::function<bool()>& done, int patienceMs = kPatienceMs) {
    QDeadlineTimer deadline(patienceMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
