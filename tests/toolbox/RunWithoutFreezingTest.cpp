// Work on a worker thread while the event loop keeps serving everything but user input.
#include "toolbox/RunWithoutFreezing.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

// Waits on the worker until `ready` holds, at most a few seconds (a frozen loop never fires
// the timers the tests wait for).
bool WaitFor(const std::atomic<bool>& ready) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ready && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return ready;
}

TEST(RunWithoutFreezing, TimersFireAndTheCursorIsBusyWhileLongWorkRuns) {
    std::atomic<int> ticks = 0;
    std::atomic<bool> enough = false;
    Qt::CursorShape shapeDuringWork = Qt::ArrowCursor;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (const QCursor* cursor = QGuiApplication::overrideCursor())
            shapeDuringWork = cursor->shape();
        if (++ticks == 5) enough = true;
    });
    timer.start(1);
    bool sawTicks = false;
    RunWithoutFreezing([&] { sawTicks = WaitFor(enough); });
    EXPECT_TRUE(sawTicks);
    EXPECT_EQ(shapeDuringWork, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Work that ends at once does not run the event loop: nothing queued before it (a key, a
// timer) is handled in the middle of the caller's work.
TEST(RunWithoutFreezing, ShortWorkRunsNoEventLoop) {
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    int result = 0;
    RunWithoutFreezing([&] { result = 42; });
    EXPECT_EQ(result, 42);
    EXPECT_FALSE(fired);
    QCoreApplication::processEvents();
    EXPECT_TRUE(fired);
}

TEST(RunWithoutFreezing, WhatTheWorkThrowsReachesTheCaller) {
    EXPECT_THROW(RunWithoutFreezing([] { throw std::runtime_error("work failed"); }),
                 std::runtime_error);
    EXPECT_THROW(RunWithoutFreezing([] {
                     std::this_thread::sleep_for(std::chrono::milliseconds(50));
                     throw std::runtime_error("long work failed");
                 }),
                 std::runtime_error);
}

} // namespace
