// The tape's lines, written as a person reads a paper tape: one line per completed operation,
// with the numbers in the engine's 15-digit text (never the typed text, which has no length
// limit). Digits, the point, the sign change, Backspace and Clx make no line of their own: the
// number goes into the line of the key that uses it.
//   classic            119.9 × 1.19 = 142.681     (when "=" or the next operator completes it)
//   RPN                119.9 ↑                    (Enter)
//                      1.19 × → 142.681           (X, the operation, the result)
//   functions          √ 2 → 1.4142135623731
//   memory             M+ 20 → M = 20
//   paste, recall      ← 1234.56
//   fault              ÷ 0 : Division par zéro.   (the state unchanged)
//   mode, Clear all, Fix: separator lines; undo and redo: "Annuler", "Rétablir".
#include "engine/Calculator.h"
#include "engine/NumberText.h"

#include <string>

namespace pivella {

namespace {

constexpr double kPi = 3.141592653589793; // as the π key gives it

std::string Number(long double value) {
    return NumberToText(value);
}

std::string Separator(const std::string& text) {
    return "— " + text + " —";
}

const char* OperationSign(Operation operation) {
    switch (operation) {
    case Operation::Plus:
        return "+";
    case Operation::Minus:
        return "−";
    case Operation::Multiply:
        return "×";
    case Operation::Divide:
        return "÷";
    case Operation::Percent:
        return "%";
    case Operation::Power:
        return "^";
    case Operation::Mean:
        return "Moy";
    case Operation::DivE:
        return "DIV";
    case Operation::Mod:
        return "MOD";
    case Operation::None:
        break;
    }
    return "";
}

Operation OperationOf(Key key) {
    switch (key) {
    case Key::Plus:
        return Operation::Plus;
    case Key::Minus:
        return Operation::Minus;
    case Key::Multiply:
        return Operation::Multiply;
    case Key::Divide:
        return Operation::Divide;
    case Key::Percent:
        return Operation::Percent;
    case Key::Mod:
        return Operation::Mod;
    case Key::DivE:
        return Operation::DivE;
    case Key::Power:
        return Operation::Power;
    case Key::Mean:
        return Operation::Mean;
    default:
        return Operation::None;
    }
}

// The sign of a key that takes X: an operation, a function or a memory key; null for others.
const char* SignOfKeyTakingX(Key key) {
    if (const Operation operation = OperationOf(key); operation != Operation::None)
        return OperationSign(operation);
    switch (key) {
    case Key::Inverse:
        return "1/x";
    case Key::Square:
        return "x²";
    case Key::Cube:
        return "x³";
    case Key::SquareRoot:
        return "√";
    case Key::IntPart:
        return "Int";
    case Key::FracPart:
        return "Frc";
    case Key::RoundMoney:
        return "Rnd";
    case Key::Factorial:
        return "x!";
    case Key::MemoryAdd:
        return "M+";
    case Key::MemorySubtract:
        return "M−";
    default:
        return nullptr;
    }
}

std::string ModeName(Mode mode) {
    return mode == Mode::Classic ? "Calculatrice en mode classique" : "Calculatrice en mode RPN";
}

std::string FixName(int digits) {
    return "Fix " + std::to_string(digits);
}

// The pending classic operation with its second operand: "119.9 × 1.19".
std::string PendingOperation(const CalculatorState& before, const std::string& levelOne, double x) {
    return Number(TextToNumber(levelOne)) + " " + OperationSign(before.PendingOp) + " " + Number(x);
}

// The keys that complete a pending classic operation, and the second operand they give it.
bool CompletesPending(Key key, const CalculatorState& before, double& x) {
    if (before.CurrentMode != Mode::Classic || before.PendingOp == Operation::None) return false;
    x = before.XValue;
    if (key == Key::Pi) x = kPi;
    if (key == Key::MemoryRecall) x = before.MemoryValue;
    return key == Key::Enter || key == Key::Pi || key == Key::MemoryRecall ||
           OperationOf(key) != Operation::None;
}

} // namespace

void Calculator::WriteTapeLine(const std::string& line) const {
    if (OnTapeLine && !line.empty()) OnTapeLine(line);
}

std::string Calculator::StepLine(const StepAction& action, const CalculatorState& before,
                                 const std::string& levelOne) const {
    switch (action.kind) {
    case StepAction::Kind::Key:
        return KeyLine(action.key, before, levelOne);
    case StepAction::Kind::Number:
        return "← " + Number(state_.XValue);
    case StepAction::Kind::Fix:
        return Separator(FixName(state_.FixDigits));
    case StepAction::Kind::ModeSwitch:
        return Separator(ModeName(state_.CurrentMode));
    }
    return {};
}

std::string Calculator::KeyLine(Key key, const CalculatorState& before,
                                const std::string& levelOne) const {
    const std::string x = Number(before.XValue);
    const std::string result = Number(state_.XValue);
    if (double second = 0; CompletesPending(key, before, second)) {
        // An operator completes the pending operation and waits in its turn: the result has
        // gone up to Y.
        const bool chained = OperationOf(key) != Operation::None;
        return PendingOperation(before, levelOne, second) + " = " +
               (chained ? Number(TextToNumber(Level(1))) : result);
    }
    switch (key) {
    case Key::ClearAll:
        return Separator("Réinitialisation");
    case Key::Enter:
        return before.CurrentMode == Mode::Classic ? std::string() : x + " ↑";
    case Key::Exchange:
        return "x↔y → " + result;
    case Key::RollUp:
        return "R↑ → " + result;
    case Key::RollDown:
        return "R↓ → " + result;
    case Key::FixUp:
    case Key::FixDown:
        return Separator(FixName(state_.FixDigits));
    case Key::Pi:
        return "π → " + result;
    case Key::MemoryRecall:
        return "MR → " + result;
    case Key::MemoryClear:
        return "MC → M = " + Number(state_.MemoryValue);
    case Key::LastX:
        return "Last X → " + result;
    case Key::Mode:
        return Separator(ModeName(state_.CurrentMode));
    case Key::MemoryAdd:
    case Key::MemorySubtract:
        return std::string(SignOfKeyTakingX(key)) + " " + x +
               " → M = " + Number(state_.MemoryValue);
    default:
        break;
    }
    if (OperationOf(key) != Operation::None) {
        // Classic mode: the operator waits for its second operand; the line comes with "=".
        if (before.CurrentMode == Mode::Classic) return {};
        return x + " " + OperationSign(OperationOf(key)) + " → " + result;
    }
    if (const char* sign = SignOfKeyTakingX(key))
        return std::string(sign) + " " + x + " → " + result;
    return {}; // number entry
}

std::string Calculator::FaultLine(const StepAction& action, const CalculatorState& before,
                                  const std::string& levelOne, Fault fault) const {
    const std::string message = FaultText(fault);
    if (action.kind == StepAction::Kind::Number) return "← : " + message;
    if (action.kind != StepAction::Kind::Key) return message;
    if (double second = 0; CompletesPending(action.key, before, second))
        return PendingOperation(before, levelOne, second) + " : " + message;
    if (const char* sign = SignOfKeyTakingX(action.key))
        return std::string(sign) + " " + Number(before.XValue) + " : " + message;
    return message;
}

} // namespace pivella
