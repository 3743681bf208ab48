// A timer whose waiting is done by a worker thread; every tick is handed to the
// user-interface thread, where the OnTimer handler runs. The worker waits until the
// handler has returned before it measures the next interval, so ticks never overlap
// and never queue up: a handler slower than the interval is followed at once by the
// next tick. Disabling or destroying the timer from inside its own handler is safe.
//
// The timer is a QObject living in the thread that creates it (the user-interface
// thread); all its setters must be called there.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

class ThreadTimer : public QObject {
public:
    using TimerHandler = std::function<void(ThreadTimer* sender)>;

    explicit ThreadTimer(QObject* parent = nullptr);
    ~ThreadTimer() override;
    ThreadTimer(const ThreadTimer&) = delete;
    ThreadTimer& operator=(const ThreadTimer&) = delete;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Milliseconds between the start of one tick and the start of the next; 0 stops the timer.
    std::uint32_t Interval() const { return interval_; }
    void SetInterval(std::uint32_t value);
    // When true, disabling parks the worker thread instead of ending it.
    bool KeepAlive() const { return keepAlive_; }
    void SetKeepAlive(bool value);
    const TimerHandler& OnTimer() const { return onTimer_; }
    void SetOnTimer(TimerHandler handler);

    // True while a worker thread exists (running or parked).
    bool HasWorker() const { return worker_ != nullptr; }

private:
    struct Worker;

    bool ShouldRun() const;
    void Update();
    void StartWorker();
    void EndWorker();
    void PostTick(const std::shared_ptr<Worker>& worker);
    void DeliverTick(const std::shared_ptr<Worker>& worker);

    bool enabled_ = false;
    std::uint32_t interval_ = 1000;
    bool keepAlive_ = false;
    TimerHandler onTimer_;
    std::shared_ptr<Worker> worker_;
};
