// The window's calculator, and the one long computation that may run beside it. A worker
// thread never shares the window's calculator: it computes on a copy of its own, and the
// window's calculator takes the copy's result on the window's thread once the work has ended.
// Every change goes through Alter: while a computation runs (or another change is under way),
// a change waits and runs afterwards, in the order asked for. Reading is always allowed.
#pragma once

#include "engine/Calculator.h"

#include <deque>
#include <functional>

class EngineGate {
public:
    using Change = std::function<void(pivella::Calculator&)>;
    using Work = std::function<pivella::Fault(pivella::Calculator&)>;

    explicit EngineGate(pivella::Calculator calculator) : calc_(std::move(calculator)) {}

    const pivella::Calculator& operator*() const { return calc_; }
    const pivella::Calculator* operator->() const { return &calc_; }

    // True while a computation runs on the worker thread.
    bool Computing() const { return computing_; }

    // Runs `change` on the calculator now, or once the computation or change under way has
    // ended; changes held back run in the order they were asked for.
    void Alter(Change change);

    // Only from within a change: runs `work` on a copy of the calculator on a worker thread
    // while the window keeps being served, then the calculator takes the copy's state. The copy
    // reports nothing from the worker; a Fix or mode that changed, and the tape lines written,
    // are reported afterwards, on this thread. Returns what `work` returned.
    pivella::Fault Compute(const Work& work);

private:
    pivella::Calculator calc_;
    std::deque<Change> waiting_;
    bool altering_ = false;
    bool computing_ = false;
};
