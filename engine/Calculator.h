#pragma once
// The calculator: its registers, the stack list (which is also what the stack panel shows),
// and every key of both modes. The window owns one Calculator; each of its key handlers is a
// single call here, after which it mirrors XText(), YText(), MemoryText(), Stack() and
// LastXEnabled(). Operations that can meet an arithmetic fault return it; the window shows it.
#include "engine/EntryText.h"
#include "engine/Fault.h"
#include "engine/FixDigits.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pivella {

// EntryState values: what the next digit, point or recalled value does to X.
enum : std::int32_t {
    EntryTyping = 0,  // a digit or the point extends the X text
    EntryReplace = 1, // the next digit replaces X; the stack does not move
    EntryPush = 2,    // the next digit first pushes X up one level (stack lift)
};

// Operation codes of the two-operand keys in RPN mode (argument of ExecuteRpnOperation).
enum RpnCode : std::int32_t {
    RpnPlus = 0,
    RpnMinus = 1,
    RpnMultiply = 2,
    RpnDivide = 3,
    RpnPercent = 4,
    RpnMod = 5,
    RpnDivE = 6,
    RpnPower = 7,
    RpnMean = 8,
};

// Operator codes of classic mode (PendingOp); 0 means nothing is pending.
enum ClassicCode : std::int32_t {
    ClassicNone = 0,
    ClassicPlus = 1,
    ClassicMinus = 2,
    ClassicMultiply = 3,
    ClassicDivide = 4,
    ClassicPercent = 5,
    ClassicPower = 7,
    ClassicMean = 8,
    ClassicDivE = 9,
    ClassicMod = 10,
};

// The calculator's registers, as the window declares them.
struct CalculatorState {
    double MemoryValue = 0;
    double XValue = 0;
    std::int32_t FixDigits = DefaultFixDigits;
    std::int32_t EntryState = EntryTyping;
    bool StackWasShown = false;
    std::int32_t ClassicMode = 0;
    std::int32_t PendingOp = ClassicNone;
    long double LastXValue = 0; // only ever receives double values
};

class Calculator {
public:
    // Told when the Fix setting or the mode changes, so the window can save them.
    std::function<void(int fixDigits)> OnFixChanged;
    std::function<void(int classicMode)> OnModeChanged;

    // A fresh calculator as at the window's creation: registers 0, Clear all, RPN mode,
    // FixDigits as given. The window then applies its saved mode with SwitchMode.
    explicit Calculator(int fixDigits = DefaultFixDigits);

    // Number entry (both modes).
    Fault Digit(int digit);
    Fault Point();
    Fault ChangeSign();
    Fault Backspace();
    void ClearX();
    void ClearAll();

    // Enter: pushes X in RPN mode, "=" in classic mode.
    Fault Enter();

    // The nine two-operand keys: RPN operation or classic pending operator, by mode.
    Fault Plus() { return TwoOperandKey(RpnPlus, ClassicPlus); }
    Fault Minus() { return TwoOperandKey(RpnMinus, ClassicMinus); }
    Fault Multiply() { return TwoOperandKey(RpnMultiply, ClassicMultiply); }
    Fault Divide() { return TwoOperandKey(RpnDivide, ClassicDivide); }
    Fault Percent() { return TwoOperandKey(RpnPercent, ClassicPercent); }
    Fault Mod() { return TwoOperandKey(RpnMod, ClassicMod); }
    Fault DivE() { return TwoOperandKey(RpnDivE, ClassicDivE); }
    Fault Power() { return TwoOperandKey(RpnPower, ClassicPower); }
    Fault Mean() { return TwoOperandKey(RpnMean, ClassicMean); }

    Fault ExecuteRpnOperation(RpnCode code);
    Fault SetPendingOperator(ClassicCode code);
    Fault Equals();

    // RPN stack keys; they do nothing in classic mode.
    void Exchange();
    void RollUp();
    void RollDown();

    // One-operand functions (both modes); nothing happens while X is 0.
    Fault Inverse();
    Fault Square();
    Fault Cube();
    Fault SquareRoot();
    Fault IntPart();
    Fault FracPart();
    Fault RoundMoney();
    Fault Factorial();

    // Constants, memory and Last X.
    Fault Pi();
    Fault MemoryAdd();
    Fault MemorySubtract();
    Fault MemoryRecall();
    void MemoryClear();
    void RecallLastX(); // RPN only

    // The Fix spin box has changed its value: FixDigits follows and the fields are rewritten.
    void ApplyFix(int value);

    // The state side of the mode switch: the pending operator dropped, the mode toggled and
    // reported, Clear all, Last X cleared, X and the memory kept. `stackPanelVisible` says
    // whether the stack panel was shown when leaving RPN mode (kept in StackWasShown).
    void SwitchMode(bool stackPanelVisible);

    // At creation the window sets the mode opposite to the saved one, then switches, so the
    // switch applies the saved mode's layout and writes the setting back.
    void SetClassicModeBeforeSwitch(std::int32_t classicMode) { state_.ClassicMode = classicMode; }

    // What the window shows.
    const CalculatorState& State() const { return state_; }
    const std::string& XText() const { return entry_.Text(); }
    const std::string& YText() const { return yText_; }
    const std::string& MemoryText() const { return memoryText_; }
    const std::vector<std::string>& Stack() const { return stack_; }
    bool LastXEnabled() const { return lastXEnabled_; }
    bool IsClassic() const { return state_.ClassicMode != 0; }

    // The refresh that ends every operation; public for the window's own layout changes.
    void RefreshStack();

    // The hint of the Pi button: "Pi ( 3.14159265358979 )".
    static std::string PiHint();

private:
    Fault TwoOperandKey(RpnCode rpn, ClassicCode classic);
    void RefreshYAndMemory();
    void StartNewNumber();
    void FollowEntryText();
    double XTextAsDouble() const;
    void ShowX(double value);
    void SetLevel(std::size_t level, std::string text);
    const std::string& Level(std::size_t level) const;
    void PadLevels(std::size_t count);
    void DeleteLevel(std::size_t level);
    void EqualsCore();
    void ApplyFunctionResult(bool rounded);
    void TakeLevel0AsX();
    Fault RecallValue(double value, const std::string& levelText);
    template <class Body> Fault Guard(Body body);

    CalculatorState state_;
    std::vector<std::string> stack_;
    EntryText entry_; // the X field's text
    std::string yText_;
    std::string memoryText_;
    bool lastXEnabled_ = false;
};

} // namespace pivella
