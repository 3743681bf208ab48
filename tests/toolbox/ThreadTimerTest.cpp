// The threaded timer against a real event loop and real time. Margins are wide: only
// lower bounds are tight (a tick never comes early), upper bounds allow seconds of delay.
#include "toolbox/ThreadTimer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include "EventLoopWait.h"

#include <chrono>
#include <functional>
#include <thread>

namespace {

// Waits the full ms through SpinUntil, because the condition given never becomes true and only the
// time limit ends the wait.
void SpinFor(int ms) {
    SpinUntil([] { return false; }, ms);
}

// Enabling a timer that has no handler, or whose interval is 0, starts no worker. The 100 ms wait
// confirms that no tick arrives either.
TEST(ThreadTimer, StartsNoWorkerWithoutHandlerOrInterval) {
    ThreadTimer noHandler;
    noHandler.SetEnabled(true);
    EXPECT_FALSE(noHandler.HasWorker());

    ThreadTimer noInterval;
    int ticks = 0;
    noInterval.SetOnTimer([&](ThreadTimer*) { ++ticks; });
    noInterval.SetInterval(0);
    noInterval.SetEnabled(true);
    EXPECT_FALSE(noInterval.HasWorker());
    SpinFor(100);
    EXPECT_EQ(ticks, 0);
}

// The handler disables its own timer, which makes it one-shot. The test checks four things: the
// single tick comes no earlier than one interval, it names the timer as sender, it runs on the
// application's thread, and the worker is gone once the timer is disabled.
TEST(ThreadTimer, OneShotTicksOnceOnTheUiThreadAfterOneInterval) {
    ThreadTimer timer;
    int ticks = 0;
    ThreadTimer* seenSender = nullptr;
    bool onUiThread = false;
    timer.SetInterval(200);
    timer.SetOnTimer([&](ThreadTimer* sender) {
        ++ticks;
        seenSender = sender;
        onUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        sender->SetEnabled(false);
    });
    QElapsedTimer clock;
    clock.start();
    timer.SetEnabled(true);
    ASSERT_TRUE(SpinUntil([&] { return ticks > 0; }));
    // The bound is 195 rather than 200 to leave 5 ms of slack between the test's clock and the
    // timer's.
    EXPECT_GE(clock.elapsed(), 195);
    EXPECT_EQ(seenSender, &timer);
    EXPECT_TRUE(onUiThread);
    EXPECT_FALSE(timer.HasWorker());
    SpinFor(500);
    EXPECT_EQ(ticks, 1);
}

// Disabling ends the worker at once, and the count must stay unchanged for 200 ms. A tick already
// posted before the disable must therefore not be delivered afterwards.
TEST(ThreadTimer, KeepsTickingWhileEnabled) {
    ThreadTimer timer;
    int ticks = 0;
    timer.SetInterval(20);
    timer.SetOnTimer([&](ThreadTimer*) { ++ticks; });
    timer.SetEnabled(true);
    EXPECT_TRUE(SpinUntil([&] { return ticks >= 5; }));
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.HasWorker());
    const int stoppedAt = ticks;
    SpinFor(200);
    EXPECT_EQ(ticks, stoppedAt);
}

// Each handler call lasts 100 ms, ten intervals, and keeps the event loop spinning inside it. A
// tick that had piled up meanwhile could therefore re-enter the handler, and the test expects that
// never to happen.
TEST(ThreadTimer, SlowHandlerIsFollowedByOneTickNeverByQueuedOnes) {
    ThreadTimer timer;
    int ticks = 0;
    int running = 0;
    int overlaps = 0;
    timer.SetInterval(10);
    timer.SetOnTimer([&](ThreadTimer* sender) {
        // A non-zero running count on entry means another call is still inside the handler; that
        // is counted as an overlap.
        if (running++ > 0) ++overlaps;
        ++ticks;
        // Ten intervals long, and the event loop keeps running meanwhile.
        SpinFor(100);
        // Disabling from inside the third call, followed by the 300 ms wait, proves that no
        // further tick was left queued behind the slow calls.
        if (ticks == 3) sender->SetEnabled(false);
        --running;
    });
    timer.SetEnabled(true);
    // Waiting for running to fall back to 0 makes sure the third call has fully returned before
    // the quiet period starts.
    ASSERT_TRUE(SpinUntil([&] { return ticks >= 3 && running == 0; }));
    SpinFor(300);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(overlaps, 0);
}

// The test runs for both KeepAlive settings. After a disable, a worker with KeepAlive stays
// parked, and one without it ends. Either way, enabling again must wait a full 300 ms rather than
// reuse a schedule left over from the first run.
TEST(ThreadTimer, ReenablingWaitsOneFullIntervalAgain) {
    for (const bool keepAlive : {false, true}) {
        SCOPED_TRACE(keepAlive ? "KeepAlive" : "no KeepAlive");
        ThreadTimer timer;
        int ticks = 0;
        timer.SetKeepAlive(keepAlive);
        timer.SetInterval(300);
        timer.SetOnTimer([&](ThreadTimer* sender) {
            ++ticks;
            sender->SetEnabled(false);
        });
        timer.SetEnabled(true);
        ASSERT_TRUE(SpinUntil([&] { return ticks == 1; }));
        EXPECT_EQ(timer.HasWorker(), keepAlive); // parked, or ended
        SpinFor(100);

        QElapsedTimer clock;
        clock.start();
        timer.SetEnabled(true);
        ASSERT_TRUE(SpinUntil([&] { return ticks == 2; }));
        EXPECT_GE(clock.elapsed(), 295);
    }
}

// Shortening the interval from 5000 to 300 ms while running restarts the count from the change.
// The tick must come after at least 295 ms and well before the old 5000 ms.
TEST(ThreadTimer, NewIntervalWithoutKeepAliveCountsFromTheChange) {
    ThreadTimer timer;
    int ticks = 0;
    timer.SetInterval(5000);
    timer.SetOnTimer([&](ThreadTimer*) { ++ticks; });
    timer.SetEnabled(true);
    SpinFor(100);
    QElapsedTimer clock;
    clock.start();
    timer.SetInterval(300);
    ASSERT_TRUE(SpinUntil([&] { return ticks >= 1; }));
    EXPECT_GE(clock.elapsed(), 295);
    EXPECT_LT(clock.elapsed(), 4500); // not the old interval
}

// The handler deletes its own sender. The test passes when no second tick follows within 200 ms.
TEST(ThreadTimer, HandlerMayDestroyItsOwnTimer) {
    auto* timer = new ThreadTimer;
    int ticks = 0;
    timer->SetInterval(10);
    timer->SetOnTimer([&](ThreadTimer* sender) {
        ++ticks;
        delete sender;
    });
    timer->SetEnabled(true);
    ASSERT_TRUE(SpinUntil([&] { return ticks == 1; }));
    SpinFor(200);
    EXPECT_EQ(ticks, 1);
}

// sleep_for blocks the application's thread, so ticks posted by the worker wait undelivered.
// Destroying the timer before the loop runs again must discard them all, leaving zero ticks.
TEST(ThreadTimer, DestroyingWithATickOnItsWayDropsTheTick) {
    int ticks = 0;
    {
        ThreadTimer timer;
        timer.SetInterval(10);
        timer.SetOnTimer([&](ThreadTimer*) { ++ticks; });
        timer.SetEnabled(true);
        // The user-interface thread is busy: the worker's tick waits in the queue.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    SpinFor(100);
    EXPECT_EQ(ticks, 0);
}

// This is the same situation as the previous test, but with a disable instead of destruction.
// KeepAlive keeps the worker parked rather than ended.
TEST(ThreadTimer, DisablingWithATickOnItsWayDropsTheTick) {
    ThreadTimer timer;
    timer.SetKeepAlive(true);
    int ticks = 0;
    timer.SetInterval(10);
    timer.SetOnTimer([&](ThreadTimer*) { ++ticks; });
    timer.SetEnabled(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    timer.SetEnabled(false);
    SpinFor(100);
    EXPECT_EQ(ticks, 0);
}

// Every handler call throws, yet ticks must keep reaching the handler until there have been three.
TEST(ThreadTimer, FailingHandlerDoesNotStopTheTimer) {
    ThreadTimer timer;
    int ticks = 0;
    timer.SetInterval(10);
    timer.SetOnTimer([&](ThreadTimer*) {
        ++ticks;
        throw std::runtime_error("handler fault");
    });
    timer.SetEnabled(true);
    EXPECT_TRUE(SpinUntil([&] { return ticks >= 3; }));
}

} // namespace
