#pragma once
// The steps the calculator can take back (undo) and take again (redo). A step is what one key,
// paste, Fix change or mode switch changed: the registers it replaced (a few numbers and two
// short field texts) and the notes the stack levels and the X text took while it ran, so that
// a step costs what it changed, not a copy of the stack. Taking a step back undoes its notes
// and puts its registers back, which is exactly the state it started from; taking it again
// runs the same action once more on that state, which gives exactly what it gave the first
// time (the engine depends on nothing but its state), and notes it anew.
#include "engine/Key.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace pivella {

// What a step ran, so that redo can run it again.
struct StepAction {
    enum class Kind : std::uint8_t { Key, Number, Fix, ModeSwitch };
    Kind kind = Kind::Key;
    Key key = Key::Digit0; // Kind::Key: the key pressed
    std::string number{};  // Kind::Number: the number text entered (a paste, a recall)
    int fix = 0;           // Kind::Fix: the Fix box's new value

    static StepAction OfKey(Key key) { return {Kind::Key, key}; }
    static StepAction OfNumber(std::string number) {
        return {Kind::Number, Key::Digit0, std::move(number)};
    }
    static StepAction OfFix(int fix) { return {Kind::Fix, Key::Digit0, {}, fix}; }
    static StepAction OfModeSwitch() { return {Kind::ModeSwitch}; }
};

// The undo steps, newest last, and the redo actions, the next to redo last. A Step holds its
// StepAction as `action`.
template <class Step> class UndoSteps {
public:
    // The most steps kept: the oldest goes when a new one would pass it.
    static constexpr std::size_t MaxSteps = 1000;

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    const StepAction& NextRedo() const { return redo_.back(); }

    // A new step; a step that is not a redo clears the redo actions.
    void Add(Step step, bool redoing) {
        if (!redoing) redo_.clear();
        undo_.push_back(std::move(step));
        if (undo_.size() > MaxSteps) undo_.pop_front();
    }

    // The newest step, taken out; its action becomes the next to redo.
    Step TakeLast() {
        Step step = std::move(undo_.back());
        undo_.pop_back();
        redo_.push_back(step.action);
        return step;
    }

    // The next action to redo, taken out.
    StepAction TakeRedo() {
        StepAction action = std::move(redo_.back());
        redo_.pop_back();
        return action;
    }

    std::size_t UndoCount() const { return undo_.size(); }

private:
    std::deque<Step> undo_;
    std::vector<StepAction> redo_;
};

} // namespace pivella
