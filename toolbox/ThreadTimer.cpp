#include "toolbox/ThreadTimer.h"

#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

// State shared by the timer (user-interface thread) and one worker thread. Everything
// below is guarded by `mutex`; `thread` is only touched by the user-interface thread.
struct ThreadTimer::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::uint32_t interval = 0;
    bool stop = false;     // the worker is asked to end
    bool paused = false;   // the worker is parked (KeepAlive)
    bool tickDone = false; // the handed-over tick has been handled
    std::thread thread;

    // Waits `duration`, staying parked as long as asked and starting a fresh full
    // interval after being unparked. False when the worker is asked to end.
    bool Wait(std::unique_lock<std::mutex>& lock, Milliseconds duration) {
        auto deadline = Clock::now() + duration;
        while (!stop) {
            if (paused) {
                wake.wait(lock, [this] { return stop || !paused; });
                deadline = Clock::now() + Milliseconds(interval);
                continue;
            }
            if (wake.wait_until(lock, deadline) == std::cv_status::timeout && !stop && !paused)
                return true;
        }
        return false;
    }
};

ThreadTimer::ThreadTimer(QObject* parent) : QObject(parent) {}

ThreadTimer::~ThreadTimer() {
    // Ending joins the worker. That never blocks for long, even from inside a tick:
    // the worker waits for the handler on a condition that the end request satisfies.
    // A tick still queued for this object is discarded with it by QObject.
    onTimer_ = nullptr;
    EndWorker();
}

void ThreadTimer::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    Update();
}

void ThreadTimer::SetInterval(std::uint32_t value) {
    if (value == interval_) return;
    interval_ = value;
    Update();
}

void ThreadTimer::SetKeepAlive(bool value) {
    if (value == keepAlive_) return;
    EndWorker();
    keepAlive_ = value;
    Update();
}

void ThreadTimer::SetOnTimer(TimerHandler handler) {
    // Handlers cannot be compared; only a change between none and some matters to Update.
    onTimer_ = std::move(handler);
    Update();
}

bool ThreadTimer::ShouldRun() const {
    return enabled_ && onTimer_ && interval_ != 0;
}

void ThreadTimer::Update() {
    const bool run = ShouldRun();
    if (!keepAlive_) EndWorker();
    if (run) {
        if (!worker_) {
            StartWorker();
            return;
        }
        std::lock_guard lock(worker_->mutex);
        worker_->interval = interval_;
        if (worker_->paused) {
            worker_->paused = false;
            worker_->wake.notify_all();
        }
    } else if (worker_) {
        std::lock_guard lock(worker_->mutex);
        worker_->paused = true;
        worker_->interval = interval_;
        worker_->wake.notify_all();
    }
}

void ThreadTimer::StartWorker() {
    auto worker = std::make_shared<Worker>();
    worker->interval = interval_;
    worker->thread = std::thread([this, worker] {
        std::unique_lock lock(worker->mutex);
        if (!worker->Wait(lock, Milliseconds(worker->interval))) return;
        while (!worker->stop) {
            const auto start = Clock::now();
            worker->tickDone = false;
            // Posted under the lock: the timer sets `stop` under the same lock before it
            // can go away, so it is alive here.
            PostTick(worker);
            worker->wake.wait(lock, [&] { return worker->tickDone || worker->stop; });
            if (worker->stop) break;
            const auto elapsed = std::chrono::duration_cast<Milliseconds>(Clock::now() - start);
            const auto interval = Milliseconds(worker->interval);
            const auto rest = elapsed >= interval ? Milliseconds(0) : interval - elapsed;
            if (!worker->Wait(lock, rest)) break;
        }
    });
    worker_ = std::move(worker);
}

void ThreadTimer::EndWorker() {
    if (!worker_) return;
    auto worker = std::move(worker_);
    {
        std::lock_guard lock(worker->mutex);
        worker->stop = true;
        worker->wake.notify_all();
    }
    worker->thread.join();
}

void ThreadTimer::PostTick(const std::shared_ptr<Worker>& worker) {
    QMetaObject::invokeMethod(
        this, [this, worker] { DeliverTick(worker); }, Qt::QueuedConnection);
}

void ThreadTimer::DeliverTick(const std::shared_ptr<Worker>& worker) {
    bool deliver;
    {
        std::lock_guard lock(worker->mutex);
        // A tick that was already on its way when its worker was ended or parked is dropped.
        deliver = !worker->stop && !worker->paused;
    }
    if (deliver && ShouldRun()) {
        // A copy: the handler may replace OnTimer or destroy this timer while it runs.
        const TimerHandler handler = onTimer_;
        try {
            handler(this);
        } catch (const std::exception& error) {
            qWarning("Timer handler failed: %s", error.what());
        } catch (...) {
            qWarning("Timer handler failed");
        }
    }
    // Only the shared state is touched from here on: the timer may be gone.
    std::lock_guard lock(worker->mutex);
    worker->tickDone = true;
    worker->wake.notify_all();
}
