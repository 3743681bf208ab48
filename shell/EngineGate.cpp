/*
 * Alter queues each change and drains the queue only from its outermost call; Compute, allowed
 * only inside a change, runs work on a copy, then swaps the copy in and replays, on this thread,
 * what the copy held back.
 */
#include "shell/EngineGate.h"

#include "toolbox/RunWithoutFreezing.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

void EngineGate::Alter(Change change) {
    waiting_.push_back(std::move(change));
    // A change calling Alter only queues; the outer loop runs it afterwards. The guard clears the
    // flag even on a throw.
    if (altering_) return; // the change under way runs the waiting ones when it ends
    altering_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{altering_};
    while (!waiting_.empty()) {
        const Change next = std::move(waiting_.front());
        waiting_.pop_front();
        next(calc_);
    }
}

pivella::Fault EngineGate::Compute(const Work& work) {
    if (!altering_ || computing_) throw std::logic_error("a computation runs only within a change");
    pivella::Calculator copy = calc_;
    // Cleared so the worker thread never calls the window's handlers; the originals return at the
    // swap.
    copy.OnFixChanged = nullptr;
    copy.OnModeChanged = nullptr;
    // The copy's tape lines wait for the end of the work, and are then told on this thread.
    std::vector<std::string> lines;
    if (copy.OnTapeLine)
        copy.OnTapeLine = [&lines](const std::string& line) { lines.push_back(line); };
    pivella::Fault fault = pivella::Fault::None;
    computing_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{computing_};
    RunWithoutFreezing([&copy, &work, &fault] { fault = work(copy); });
    // Read after the work to compare with the copy's result; only a real change is reported.
    const int fix = calc_.State().FixDigits;
    const pivella::Mode mode = calc_.State().CurrentMode;
    copy.OnFixChanged = std::move(calc_.OnFixChanged);
    copy.OnModeChanged = std::move(calc_.OnModeChanged);
    copy.OnTapeLine = std::move(calc_.OnTapeLine);
    calc_ = std::move(copy);
    if (calc_.OnTapeLine)
        for (const std::string& line : lines)
            calc_.OnTapeLine(line);
    if (calc_.State().FixDigits != fix && calc_.OnFixChanged)
        calc_.OnFixChanged(calc_.State().FixDigits);
    if (calc_.State().CurrentMode != mode && calc_.OnModeChanged)
        calc_.OnModeChanged(calc_.State().CurrentMode);
    return fault;
}
