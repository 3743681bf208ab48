// Undo and redo: every key, paste, Fix change and mode switch that changes the state becomes a
// step, made of the notes the stack levels and the X text took while it ran (the notes that
// also take back a key that meets a fault) and the registers it replaced.
#include "engine/Calculator.h"

#include <utility>

namespace pivella {

namespace {
// A key leaves texts this short (and stacks of at most StepStart::ComparedLevels levels)
// unchanged often enough (Clx on 0, a roll of zeros) to be told apart from a change by comparing
// them; longer ones that were touched count as changed.
constexpr std::size_t kComparedTextLength = 64;
} // namespace

Calculator::Registers Calculator::SavedRegisters() const {
    return {state_, yText_, memoryText_, lastXEnabled_};
}

void Calculator::RestoreRegisters(Registers registers) {
    state_ = registers.state;
    yText_ = std::move(registers.yText);
    memoryText_ = std::move(registers.memoryText);
    lastXEnabled_ = registers.lastXEnabled;
}

Calculator::StepStart Calculator::StartStep() const {
    StepStart start;
    if (OnTapeLine) start.levelOne = Level(1);
    if (entry_.Text().size() <= kComparedTextLength) start.xText = entry_.Text();
    if (stack_.Size() <= StepStart::ComparedLevels) {
        start.levelCount = stack_.Size();
        for (std::size_t level = 0; level < stack_.Size(); ++level)
            start.levels[level] = stack_[level];
    }
    return start;
}

bool Calculator::ChangedSince(const Registers& before, const StepStart& start,
                              const StackLevels::Changes& stack,
                              const EntryText::Changes& entry) const {
    if (state_ != before.state || yText_ != before.yText || memoryText_ != before.memoryText ||
        lastXEnabled_ != before.lastXEnabled)
        return true;
    if (!entry.empty() && (!start.xText || *start.xText != entry_.Text())) return true;
    if (stack.empty()) return false;
    if (start.levelCount != stack_.Size()) return true;
    for (std::size_t level = 0; level < stack_.Size(); ++level)
        if (start.levels[level] != stack_[level]) return true;
    return false;
}

void Calculator::KeepStep(const StepAction& action, Registers before, const StepStart& start) {
    StackLevels::Changes stack = stack_.KeepChangesToTakeBack();
    EntryText::Changes entry = entry_.KeepChangesToTakeBack();
    if (!ChangedSince(before, start, stack, entry)) return; // no step: the redo stays
    if (OnTapeLine) WriteTapeLine(StepLine(action, before.state, start.levelOne));
    steps_.Add(Step{action, std::move(before), std::move(stack), std::move(entry)}, redoing_);
}

// The window is told of a new Fix setting or mode once the change is complete.
void Calculator::Report(const CalculatorState& before) {
    if (state_.FixDigits != before.FixDigits && OnFixChanged) OnFixChanged(state_.FixDigits);
    if (state_.CurrentMode != before.CurrentMode && OnModeChanged)
        OnModeChanged(state_.CurrentMode);
}

bool Calculator::Undo() {
    if (!steps_.CanUndo()) return false;
    Step step = steps_.TakeLast();
    const CalculatorState now = state_;
    stack_.TakeBack(std::move(step.stack));
    entry_.TakeBack(std::move(step.entry));
    RestoreRegisters(std::move(step.registers));
    WriteTapeLine("Annuler");
    Report(now);
    return true;
}

bool Calculator::Redo() {
    if (!steps_.CanRedo()) return false;
    const StepAction action = steps_.TakeRedo();
    WriteTapeLine("Rétablir");
    struct Redoing {
        bool& flag;
        explicit Redoing(bool& f) : flag(f) { flag = true; }
        ~Redoing() { flag = false; }
    } redoing{redoing_};
    RunAgain(action);
    return true;
}

// The step runs again on the state it first ran on, so it succeeds as it did then.
void Calculator::RunAgain(const StepAction& action) {
    switch (action.kind) {
    case StepAction::Kind::Key:
        (void)Press(action.key);
        return;
    case StepAction::Kind::Number:
        (void)EnterNumber(action.number);
        return;
    case StepAction::Kind::Fix:
        ApplyFix(action.fix);
        return;
    case StepAction::Kind::ModeSwitch:
        SwitchMode();
        return;
    }
}

std::optional<Key> Calculator::RedoKey() const {
    if (!steps_.CanRedo() || steps_.NextRedo().kind != StepAction::Kind::Key) return std::nullopt;
    return steps_.NextRedo().key;
}

} // namespace pivella
