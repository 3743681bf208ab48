#pragma once
// The calculator: its registers, the stack list (which is also what the stack panel shows),
// and every key of both modes. The window owns one Calculator; each of its key handlers is a
// single Press, after which it mirrors XText(), YText(), MemoryText(), Stack() and
// LastXEnabled(). A key that meets an arithmetic fault changes nothing and returns the fault;
// the window shows it. A copy of a Calculator holds its registers, the stack texts, the X
// text and its undo steps; what a key notes to take itself back while it runs is empty
// between keys.
#include "engine/EntryText.h"
#include "engine/Fault.h"
#include "engine/FixDigits.h"
#include "engine/Key.h"
#include "engine/Mode.h"
#include "engine/Operation.h"
#include "engine/StackLevels.h"
#include "engine/UndoSteps.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pivella {

// EntryState values: what the next digit, point or recalled value does to X.
enum : std::int32_t {
    EntryTyping = 0,  // a digit or the point extends the X text
    EntryReplace = 1, // the next digit replaces X; the stack does not move
    EntryPush = 2,    // the next digit first pushes X up one level (stack lift)
};

// The calculator's registers, as the window declares them.
struct CalculatorState {
    double MemoryValue = 0;
    double XValue = 0;
    std::int32_t FixDigits = DefaultFixDigits;
    std::int32_t EntryState = EntryTyping;
    Mode CurrentMode = Mode::Rpn;
    Operation PendingOp = Operation::None; // classic mode: the operator waiting for "="
    long double LastXValue = 0;            // only ever receives double values

    bool operator==(const CalculatorState&) const = default;
};

class Calculator {
public:
    // Told when the Fix setting or the mode changes, so the window can save them; by Press
    // once the key has succeeded, never for a key that met a fault.
    std::function<void(int fixDigits)> OnFixChanged;
    std::function<void(Mode mode)> OnModeChanged;
    // Told of each line of the tape as it is written (see engine/TapeLines.cpp): a completed
    // operation, a fault, a separator (mode switch, Clear all, Fix), an undo or a redo. Lines
    // are only written while it is set.
    std::function<void(const std::string& line)> OnTapeLine;

    // A fresh calculator in `mode`: registers 0, Clear all, FixDigits as given. Nothing is
    // reported: the callbacks are set afterwards.
    Calculator(int fixDigits, Mode mode);

    // The word `key` is named by in the key table (pivella-keys reads it; "." for the point,
    // "y^x", "sqrt"...).
    static std::string_view KeyName(Key key);

    // Presses `key` as its button would be pressed. A key that meets a fault (overflow,
    // invalid operation, division by zero, a typed digit taking the number out of range)
    // leaves the whole calculator exactly as it was and returns the fault. A key whose
    // button is hidden or disabled does nothing: the RPN stack keys and Last X in classic
    // mode, Last X while it holds 0. The Fix keys are the spin box's buttons: they stop at
    // its bounds, starting from the stored value clamped to them. Mode switches as the
    // window's mode switch does (SwitchMode).
    Fault Press(Key key);

    // The Fix spin box has changed its value: FixDigits follows and the fields are rewritten.
    void ApplyFix(int value);

    // A whole number typed at once (the paste): `number` is a well-formed number text (sign,
    // digits with at most one ".", optional exponent). A new entry starts as a first digit
    // starts one (replacing X, or pushing it after an RPN operation); an entry being typed is
    // replaced. The number becomes the X text as it would have been typed (an exponent written
    // out: "1E5" is "100000", so that digits typed next extend it), and X and level 0 follow
    // it. A number beyond the double range is an overflow; a number so small that X would hold
    // 0 for it is left out. Neither changes anything.
    Fault EnterNumber(std::string_view number);

    // The state side of the mode switch: the pending operator dropped, the mode toggled and
    // reported, Clear all, Last X cleared, X and the memory kept.
    void SwitchMode();

    // Undo and redo. Every key, paste, Fix change or mode switch that changes the state is a
    // step (a fault or a key that changes nothing is none); Undo takes the newest step back and
    // brings the whole state back to what it was before it (the mode and Fix included, reported
    // as Press reports them), Redo takes the step taken back last again. A new step after an
    // undo ends the redo. Each returns false, and does nothing, when there is no such step.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return steps_.CanUndo(); }
    bool CanRedo() const { return steps_.CanRedo(); }
    // The key the next Redo presses again, when it is a key.
    std::optional<Key> RedoKey() const;

    // What the window shows.
    const CalculatorState& State() const { return state_; }
    const std::string& XText() const { return entry_.Text(); }
    const std::string& YText() const { return yText_; }
    const std::string& MemoryText() const { return memoryText_; }
    const std::deque<std::string>& Stack() const { return stack_.Texts(); }
    bool LastXEnabled() const { return lastXEnabled_; }
    bool IsClassic() const { return state_.CurrentMode == Mode::Classic; }

    // The refresh that ends every operation; public for the window's own layout changes.
    void RefreshStack();

    // The hint of the Pi button: "Pi ( 3.14159265358979 )".
    static std::string PiHint();

private:
    // The key table (engine/Press.cpp): one row per key, in the order of Key, with the key's
    // name, when its button can be pressed and what it does.
    enum class Reach;
    struct KeyRow;
    static const KeyRow kKeyTable[];
    bool Reaches(Reach reach) const; // whether the key's button can be pressed now

    // Runs `change` (a key, a pasted number, a Fix change, a mode switch: `action`) to its end,
    // or, when it throws its fault, takes back every change it made and returns the fault. A
    // change that succeeded and changed something becomes an undo step and writes its tape line.
    // The window is told of a new Fix setting or mode only once the change has succeeded.
    Fault KeepingStateOnFault(const StepAction& action, const std::function<void()>& change);
    void TakeNumber(std::string_view number);

    // Undo steps (engine/Undo.cpp). The registers a step replaced: the state, the fields' texts
    // and Last X's button.
    struct Registers {
        CalculatorState state;
        std::string yText;
        std::string memoryText;
        bool lastXEnabled = false;
    };
    struct Step {
        StepAction action;
        Registers registers;
        StackLevels::Changes stack;
        EntryText::Changes entry;
    };
    // What a step keeps of the state before it, besides its registers: level 1's text for the
    // tape, and a short X text and a small stack, so that a key that put back what it changed
    // is told from one that changed something.
    struct StepStart {
        static constexpr std::size_t ComparedLevels = 8;
        std::string levelOne;
        std::optional<std::string> xText;
        // The stack when it has at most ComparedLevels levels (levelCount; otherwise none).
        std::array<std::string, ComparedLevels> levels;
        std::optional<std::size_t> levelCount;
    };
    Registers SavedRegisters() const;
    void RestoreRegisters(Registers registers);
    StepStart StartStep() const;
    // Ends a step that succeeded: its notes become an undo step, and its tape line is written,
    // unless it changed nothing.
    void KeepStep(const StepAction& action, Registers before, const StepStart& start);
    bool ChangedSince(const Registers& before, const StepStart& start,
                      const StackLevels::Changes& stack, const EntryText::Changes& entry) const;
    void Report(const CalculatorState& before);
    void RunAgain(const StepAction& action);

    // The tape's lines (engine/TapeLines.cpp).
    void WriteTapeLine(const std::string& line) const;
    std::string StepLine(const StepAction& action, const CalculatorState& before,
                         const std::string& levelOne) const;
    std::string KeyLine(Key key, const CalculatorState& before, const std::string& levelOne) const;
    std::string FaultLine(const StepAction& action, const CalculatorState& before,
                          const std::string& levelOne, Fault fault) const;

    // The keys. A fault is thrown as an ArithmeticFault (engine/Arithmetic.h), which Press
    // catches after taking back every change the key had made.

    // Number entry (both modes).
    void Digit(int digit);
    void Point();
    void ChangeSign();
    void Backspace();
    void ClearX();
    void ClearAll();

    // Enter: pushes X in RPN mode, "=" in classic mode.
    void Enter();

    // The nine two-operand keys: RPN operation or classic pending operator, by mode.
    void TwoOperandKey(Operation operation);
    void ExecuteRpnOperation(Operation operation);
    void SetPendingOperator(Operation operation);
    void Equals();

    // RPN stack keys (Press keeps them from classic mode).
    void Exchange();
    void RollUp();
    void RollDown();

    // One-operand functions (both modes); nothing happens while X is 0, except for 1/x (a
    // division by zero) and x! (0! is 1).
    void Inverse();
    void Square();
    void Cube();
    void SquareRoot();
    void IntPart();
    void FracPart();
    void RoundMoney();
    void Factorial();

    // Constants, memory, Last X (Press keeps it from classic mode) and the Fix keys.
    void Pi();
    void MemoryAdd();
    void MemorySubtract();
    void MemoryRecall();
    void MemoryClear();
    void RecallLastX();
    void FixStep(int step);

    // The Fix setting and the mode switch without telling the window (Press tells it once the
    // key has succeeded).
    void SetFixDigits(int value);
    void ToggleMode();

    void RefreshYAndMemory();
    void StartNewNumber();
    void EndTypedNumber();
    void FollowEntryText();
    double XTextAsDouble() const;
    void ShowX(double value);
    void SetLevel(std::size_t level, std::string text);
    const std::string& Level(std::size_t level) const;
    void PadLevels(std::size_t count);
    void DeleteLevel(std::size_t level);
    void EqualsCore();
    void ApplyFunctionResult(bool rounded);
    void Roll(std::size_t from, std::size_t to);
    void RecallValue(double value, const std::string& levelText);

    CalculatorState state_;
    StackLevels stack_;
    EntryText entry_; // the X field's text
    std::string yText_;
    std::string memoryText_;
    bool lastXEnabled_ = false;
    UndoSteps<Step> steps_;
    bool redoing_ = false; // a step runs again: it keeps the rest of the redo
};

} // namespace pivella
