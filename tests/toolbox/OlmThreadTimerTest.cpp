// The threaded timer against a real event loop and real time. Margins are wide: only
// lower bounds are tight (a tick never comes early), upper bounds allow seconds of delay.
#include "toolbox/OlmThreadTimer.h"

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

void SpinFor(int ms) {
    // The condition is never true, so the event loop runs until SpinUntil's limit of ms
    // milliseconds.
    SpinUntil([] { return false; }, ms);
}

TEST(OlmThreadTimer, StartsNoWorkerWithoutHandlerOrInterval) {
    // Enabling starts no worker thread when there is no handler, or when the interval is zero; in
    // either case no tick ever arrives.
    TOlmThreadTimer noHandler;
    noHandler.SetEnabled(true);
    EXPECT_FALSE(noHandler.HasWorker());

    TOlmThreadTimer noInterval;
    int ticks = 0;
    noInterval.SetOnTimer([&](TOlmThreadTimer*) { ++ticks; });
    noInterval.SetInterval(0);
    noInterval.SetEnabled(true);
    EXPECT_FALSE(noInterval.HasWorker());
    SpinFor(100);
    EXPECT_EQ(ticks, 0);
}

TEST(OlmThreadTimer, OneShotTicksOnceOnTheUiThreadAfterOneInterval) {
    TOlmThreadTimer timer;
    int ticks = 0;
    TOlmThreadTimer* seenSender = nullptr;
    bool onUiThread = false;
    timer.SetInterval(200);
    timer.SetOnTimer([&](TOlmThreadTimer* sender) {
        ++ticks;
        seenSender = sender;
        // The tick is delivered on the thread that owns the application object, not on the worker
        // thread.
        onUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        // Disabling from inside the handler ends the worker: by the time the tick is seen,
        // HasWorker is already false.
        sender->SetEnabled(false);
    });
    QElapsedTimer clock;
    clock.start();
    timer.SetEnabled(true);
    ASSERT_TRUE(SpinUntil([&] { return ticks > 0; }));
    // A 5 ms margin below the 200 ms interval; the tick must not come early.
    EXPECT_GE(clock.elapsed(), 195);
    EXPECT_EQ(seenSender, &timer);
    EXPECT_TRUE(onUiThread);
    EXPECT_FALSE(timer.HasWorker());
    // Half a second more with no second tick shows that the one-shot stays stopped.
    SpinFor(500);
    EXPECT_EQ(ticks, 1);
}

TEST(OlmThreadTimer, KeepsTickingWhileEnabled) {
    TOlmThreadTimer timer;
    int ticks = 0;
    timer.SetInterval(20);
    timer.SetOnTimer([&](TOlmThreadTimer*) { ++ticks; });
    timer.SetEnabled(true);
    EXPECT_TRUE(SpinUntil([&] { return ticks >= 5; }));
    timer.SetEnabled(false);
    // The worker is gone as soon as the timer is disabled, and no tick that was already queued
    // arrives afterwards.
    EXPECT_FALSE(timer.HasWorker());
    const int stoppedAt = ticks;
    SpinFor(200);
    EXPECT_EQ(ticks, stoppedAt);
}

TEST(OlmThreadTimer, SlowHandlerIsFollowedByOneTickNeverByQueuedOnes) {
    TOlmThreadTimer timer;
    int ticks = 0;
    int running = 0;
    int overlaps = 0;
    timer.SetInterval(10);
    timer.SetOnTimer([&](TOlmThreadTimer* sender) {
        // running counts the handlers in progress. Because the handler keeps the event loop
        // running, a tick delivered during it would re-enter and be counted as an overlap.
        if (running++ > 0) ++overlaps;
        ++ticks;
        // Ten intervals long, and the event loop keeps running meanwhile.
        SpinFor(100);
        // Each handler lasts about ten intervals, yet only three ticks arrive in all: missed ticks
        // are not queued, and one tick follows each handler.
        if (ticks == 3) sender->SetEnabled(false);
        --running;
    });
    timer.SetEnabled(true);
    ASSERT_TRUE(SpinUntil([&] { return ticks >= 3 && running == 0; }));
    SpinFor(300);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(overlaps, 0);
}

TEST(OlmThreadTimer, ReenablingWaitsOneFullIntervalAgain) {
    // Runs once with the worker ended on disable and once with it parked because KeepAlive is set.
    for (const bool keepAlive : {false, true}) {
        SCOPED_TRACE(keepAlive ? "KeepAlive" : "no KeepAlive");
        TOlmThreadTimer timer;
        int ticks = 0;
        timer.SetKeepAlive(keepAlive);
        timer.SetInterval(300);
        timer.SetOnTimer([&](TOlmThreadTimer* sender) {
            ++ticks;
            sender->SetEnabled(false);
        });
        timer.SetEnabled(true);
        ASSERT_TRUE(SpinUntil([&] { return ticks == 1; }));
        EXPECT_EQ(timer.HasWorker(), keepAlive); // parked, or ended
        // A pause before re-enabling, so a timer that kept counting from its first start would
        // fire too soon.
        SpinFor(100);

        QElapsedTimer clock;
        clock.start();
        timer.SetEnabled(true);
        ASSERT_TRUE(SpinUntil([&] { return ticks == 2; }));
        // In both modes, re-enabling waits a full 300 ms again.
        EXPECT_GE(clock.elapsed(), 295);
    }
}

TEST(OlmThreadTimer, NewIntervalWithoutKeepAliveCountsFromTheChange) {
    TOlmThreadTimer timer;
    int ticks = 0;
    timer.SetInterval(5000);
    timer.SetOnTimer([&](TOlmThreadTimer*) { ++ticks; });
    timer.SetEnabled(true);
    SpinFor(100);
    QElapsedTimer clock;
    clock.start();
    // Shortening the interval from 5000 to 300 while the timer runs restarts the wait from this
    // change: the tick comes at least 300 ms later and long before the old 5000.
    timer.SetInterval(300);
    ASSERT_TRUE(SpinUntil([&] { return ticks >= 1; }));
    EXPECT_GE(clock.elapsed(), 295);
    EXPECT_LT(clock.elapsed(), 4500); // not the old interval
}

TEST(OlmThreadTimer, HandlerMayDestroyItsOwnTimer) {
    auto* timer = new TOlmThreadTimer;
    int ticks = 0;
    timer->SetInterval(10);
    timer->SetOnTimer([&](TOlmThreadTimer* sender) {
        ++ticks;
        // The handler deletes its own timer; no crash follows and no further tick arrives.
        delete sender;
    });
    timer->SetEnabled(true);
    ASSERT_TRUE(SpinUntil([&] { return ticks == 1; }));
    SpinFor(200);
    EXPECT_EQ(ticks, 1);
}

TEST(OlmThreadTimer, DestroyingWithATickOnItsWayDropsTheTick) {
    int ticks = 0;
    {
        TOlmThreadTimer timer;
        timer.SetInterval(10);
        timer.SetOnTimer([&](TOlmThreadTimer*) { ++ticks; });
        timer.SetEnabled(true);
        // The user-interface thread is busy: the worker's tick waits in the queue.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // The timer was destroyed while its tick sat in the queue; running the loop afterwards
    // delivers nothing.
    SpinFor(100);
    EXPECT_EQ(ticks, 0);
}

TEST(OlmThreadTimer, DisablingWithATickOnItsWayDropsTheTick) {
    TOlmThreadTimer timer;
    timer.SetKeepAlive(true);
    int ticks = 0;
    timer.SetInterval(10);
    timer.SetOnTimer([&](TOlmThreadTimer*) { ++ticks; });
    timer.SetEnabled(true);
    // Blocking the thread lets a tick wait in the queue. Disabling before the loop runs drops it,
    // even though KeepAlive keeps the worker.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    timer.SetEnabled(false);
    SpinFor(100);
    EXPECT_EQ(ticks, 0);
}

TEST(OlmThreadTimer, FailingHandlerDoesNotStopTheTimer) {
    TOlmThreadTimer timer;
    int ticks = 0;
    timer.SetInterval(10);
    timer.SetOnTimer([&](TOlmThreadTimer*) {
        ++ticks;
        // The exception leaves the handler, but the timer stays enabled and keeps ticking.
        throw std::runtime_error("handler fault");
    });
    timer.SetEnabled(true);
    EXPECT_TRUE(SpinUntil([&] { return ticks >= 3; }));
}

} // namespace
