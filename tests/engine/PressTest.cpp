// Calculator::Press: each key reaches its operation, the guards of hidden or disabled buttons
// hold, and a calculator starts in the mode it is given.
#include "CalculatorTesting.h"
#include "engine/Calculator.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using pivella::Calculator;
using pivella::Fault;
using pivella::Key;
using pivella::Mode;
using pivella::Operation;
using pivella::test::Joined;
using pivella::test::Type;
using pivella::test::WholeState;

// Maps Classic to "classic" and every other mode to "rpn", for failure messages and test names.
const char* ModeName(Mode mode) {
    return mode == Mode::Classic ? "classic" : "rpn";
}

// Each key once after a short calculation: what X, Y and the memory show, and the mode.
struct Reach {
    // The mode the calculator is built in, before anything is typed.
    Mode mode;
    // Keys typed through Type before the key under test, with the calculator built at 4 fix
    // digits.
    const char* before;
    Key key;
    // The expected XText, YText and MemoryText after the key, checked as exact strings.
    const char* x;
    const char* y;
    const char* memory;
    // Checked against State().CurrentMode, so only the Mode rows expect a different mode.
    Mode modeAfter;
};

// Each row shows the key reaching its own operation. For example, "7 enter 2" then Digit0 gives X
// "20" with Y still 7, because entry keeps typing into the 2. Enter, Plus and Mode appear once per
// mode because they act differently in the two modes; EveryKeyHasARow requires at least one row
// per key.
const Reach kReaches[] = {
    {Mode::Rpn, "7 enter 2", Key::Digit0, "20", "7", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::Digit1, "21", "7", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::Digit2, "22", "7", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::Digit3, "23", "7", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::Digit4, "24", "7", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::Digit5, "25", "7", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::Digit6, "26", "7", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::Digit7, "27", "7", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::Digit8, "28", "7", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::Digit9, "29", "7", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::Point, "2.", "7", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::ChangeSign, "-2", "7", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2 3", Key::Backspace, "2", "7", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::ClearX, "0", "7", "0", Mode::Rpn},
    {Mode::Rpn, "7 m+ enter 2", Key::ClearAll, "0", "0", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::Enter, "2", "2", "0", Mode::Rpn},
    {Mode::Classic, "7 + 2", Key::Enter, "9", "0", "0", Mode::Classic},
    {Mode::Rpn, "7 enter 2", Key::Plus, "9", "0", "0", Mode::Rpn},
    {Mode::Classic, "7", Key::Plus, "0", "7", "0", Mode::Classic},
    {Mode::Rpn, "7 enter 2", Key::Minus, "5", "0", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::Multiply, "14", "0", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::Divide, "3.5", "0", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::Percent, "0.14", "0", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::Mod, "1", "0", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::DivE, "3", "0", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::Power, "49", "0", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::Mean, "4.5", "0", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::Exchange, "7", "2", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::RollUp, "7", "0", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::RollDown, "0", "2", "0", Mode::Rpn},
    {Mode::Rpn, "1 enter 3 /", Key::FixUp, "0.33333", "0", "0", Mode::Rpn},
    {Mode::Rpn, "1 enter 3 /", Key::FixDown, "0.333", "0", "0", Mode::Rpn},
    {Mode::Rpn, "2 . 5", Key::Inverse, "0.4", "0", "0", Mode::Rpn},
    {Mode::Rpn, "2 . 5", Key::Square, "6.25", "0", "0", Mode::Rpn},
    {Mode::Rpn, "2 . 5", Key::Cube, "15.625", "0", "0", Mode::Rpn},
    {Mode::Rpn, "2 . 5", Key::SquareRoot, "1.5811", "0", "0", Mode::Rpn},
    {Mode::Rpn, "2 . 3 4 5 6", Key::IntPart, "2", "0", "0", Mode::Rpn},
    {Mode::Rpn, "2 . 5", Key::FracPart, "0.5", "0", "0", Mode::Rpn},
    {Mode::Rpn, "2 . 3 4 5 6", Key::RoundMoney, "2.35", "0", "0", Mode::Rpn},
    {Mode::Rpn, "5", Key::Factorial, "120", "0", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::Pi, "3.1416", "7", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::MemoryAdd, "2", "7", "2", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::MemorySubtract, "2", "7", "-2", Mode::Rpn},
    {Mode::Rpn, "2 m+ clx 5", Key::MemoryRecall, "2", "0", "2", Mode::Rpn},
    {Mode::Rpn, "2 m+", Key::MemoryClear, "2", "0", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2 +", Key::LastX, "2", "9", "0", Mode::Rpn},
    {Mode::Rpn, "7 enter 2", Key::Mode, "2", "0", "0", Mode::Classic},
    {Mode::Classic, "7 + 2", Key::Mode, "2", "0", "0", Mode::Rpn},
};

// Lets gtest print a row readably; the key is printed as its enum number.
void PrintTo(const Reach& r, std::ostream* os) {
    *os << ModeName(r.mode) << " | " << r.before << " | key " << static_cast<int>(r.key);
}

class PressReaches : public testing::TestWithParam<Reach> {};

TEST_P(PressReaches, TheKeysOperation) {
    const Reach& r = GetParam();
    // The first constructor argument is the fix digits, so 4 gives results such as "3.1416" for Pi
    // and "1.5811" for the square root of 2.5.
    Calculator calc(4, r.mode);
    Type(calc, r.before);
    // ASSERT rather than EXPECT, so a faulting key stops the row before the display checks compare
    // stale text.
    ASSERT_EQ(calc.Press(r.key), Fault::None);
    EXPECT_EQ(calc.XText(), r.x);
    EXPECT_EQ(calc.YText(), r.y);
    EXPECT_EQ(calc.MemoryText(), r.memory);
    EXPECT_EQ(calc.State().CurrentMode, r.modeAfter);
}

// The row index keeps the names unique where the same key has two rows, for example Mode at rows
// 46 and 47.
INSTANTIATE_TEST_SUITE_P(Keys, PressReaches, testing::ValuesIn(kReaches),
                         [](const testing::TestParamInfo<Reach>& info) {
                             return "row_" + std::to_string(info.index) + "_key_" +
                                    std::to_string(static_cast<int>(info.param.key));
                         });

// Sets a flag for each key used in a row. Any key value from 0 to KeyCount - 1 with no row fails,
// so a new key must get a row in kReaches.
TEST(PressReaches, EveryKeyHasARow) {
    std::vector<bool> seen(pivella::KeyCount, false);
    for (const Reach& r : kReaches)
        seen[static_cast<std::size_t>(r.key)] = true;
    for (int key = 0; key < pivella::KeyCount; ++key)
        EXPECT_TRUE(seen[static_cast<std::size_t>(key)]) << "no row for key " << key;
}

// A key whose button is hidden or disabled: pressing it changes nothing at all.
struct Ignored {
    Mode mode;
    // The stored fix digits; rows may hold values outside 0..10, such as 15 and -2, to test the
    // clamped value the spin box shows.
    int fix;
    const char* before;
    Key key;
};

// Each row pairs a state with a key that must do nothing. In RPN, FixUp at 10 and at 15 is ignored
// because both show as 10; FixDown at 0 and at -2 is ignored because both show as 0.
const Ignored kIgnored[] = {
    {Mode::Classic, 4, "5 + 3", Key::Exchange},
    {Mode::Classic, 4, "5 + 3", Key::RollUp},
    {Mode::Classic, 4, "5 + 3", Key::RollDown},
    {Mode::Classic, 4, "4 1/x", Key::Exchange},
    {Mode::Classic, 4, "4 1/x", Key::LastX}, // Last X holds 4, but the button is hidden
    {Mode::Rpn, 4, "", Key::LastX},
    {Mode::Rpn, 4, "5 enter 0 +", Key::LastX}, // Last X holds 0: the button is disabled
    {Mode::Rpn, 10, "1 enter 3 /", Key::FixUp},
    {Mode::Rpn, 0, "1 enter 3 /", Key::FixDown},
    {Mode::Rpn, 15, "1 enter 3 /", Key::FixUp},   // shown as 10: already at the top
    {Mode::Rpn, -2, "1 enter 3 /", Key::FixDown}, // shown as 0: already at the bottom
};

void PrintTo(const Ignored& r, std::ostream* os) {
    *os << ModeName(r.mode) << " fix=" << r.fix << " | " << r.before << " | key "
        << static_cast<int>(r.key);
}

class PressIgnores : public testing::TestWithParam<Ignored> {};

TEST_P(PressIgnores, AKeyWhoseButtonCannotBePressed) {
    const Ignored& row = GetParam();
    Calculator calc(row.fix, row.mode);
    Type(calc, row.before);
    // The report counters are attached after Type, so reports caused by the typing itself are not
    // counted.
    int fixReports = 0;
    int modeReports = 0;
    calc.OnFixChanged = [&](int) { ++fixReports; };
    calc.OnModeChanged = [&](Mode) { ++modeReports; };
    const auto before = WholeState(calc);
    // An ignored key still returns Fault::None; only the unchanged WholeState and the zero report
    // counts tell it apart from a key that acted.
    EXPECT_EQ(calc.Press(row.key), Fault::None);
    EXPECT_TRUE(WholeState(calc) == before);
    EXPECT_EQ(fixReports, 0);
    EXPECT_EQ(modeReports, 0);
}

INSTANTIATE_TEST_SUITE_P(Guards, PressIgnores, testing::ValuesIn(kIgnored),
                         [](const testing::TestParamInfo<Ignored>& info) {
                             return "row_" + std::to_string(info.index);
                         });

// The Fix keys step from the value the spin box shows (the stored one clamped to 0..10).
struct FixStep {
    int fix;
    Key key;
    // The fix digits stored and reported after the key.
    int after;
};

// Steps start from the clamped value: 15 shows as 10, so FixDown gives 9; -2 shows as 0, so FixUp
// gives 1.
const FixStep kFixSteps[] = {
    {4, Key::FixUp, 5},   {4, Key::FixDown, 3},  {9, Key::FixUp, 10},
    {1, Key::FixDown, 0}, {15, Key::FixDown, 9}, {-2, Key::FixUp, 1},
};

void PrintTo(const FixStep& r, std::ostream* os) {
    *os << "fix=" << r.fix << " | key " << static_cast<int>(r.key);
}

class PressFix : public testing::TestWithParam<FixStep> {};

TEST_P(PressFix, StepsFromTheShownValueAndReportsIt) {
    const FixStep& row = GetParam();
    Calculator calc(row.fix, Mode::Rpn);
    std::vector<int> reported;
    calc.OnFixChanged = [&](int digits) { reported.push_back(digits); };
    EXPECT_EQ(calc.Press(row.key), Fault::None);
    EXPECT_EQ(calc.State().FixDigits, row.after);
    // Exactly one report, carrying the new value.
    EXPECT_EQ(reported, std::vector<int>{row.after});
}

// No name generator is given, so gtest names these by index.
INSTANTIATE_TEST_SUITE_P(Steps, PressFix, testing::ValuesIn(kFixSteps));

// A fault reaches the caller through Press.
TEST(Press, ReturnsTheFaultTheKeyMeets) {
    Calculator calc(4, Mode::Rpn);
    // Makes X equal to -1, so the square root meets InvalidOperation.
    Type(calc, "1 +/- enter");
    EXPECT_EQ(calc.Press(Key::SquareRoot), Fault::InvalidOperation);
}

// Every key, pressed in states where several keys meet a fault: each key that returns a fault
// leaves the whole calculator exactly as it was and tells the window nothing.
struct NearFaults {
    Mode mode;
    // Keys typed before every key is tried once; the comment on each row of kNearFaults names the
    // keys expected to fault there.
    const char* before;
};

const NearFaults kNearFaults[] = {
    {Mode::Rpn, "7 m+ clx 2 enter 3 + 9*308"},             // a further digit, x^2, x^3
    {Mode::Rpn, "7 m+ clx 2 enter 3 + 5 enter 0"},         // ÷, MOD, DIV, 1/x
    {Mode::Rpn, "7 m+ clx 2 enter 3 + 1 0 enter 4 0 0"},   // y^x, x!
    {Mode::Rpn, "7 m+ clx 2 enter 3 + 8 +/- enter 0 . 5"}, // y^x, MOD, DIV, x!
    {Mode::Rpn, "7 m+ clx 2 enter 3 + 1 7 1 +/-"},         // x!, the square root
    {Mode::Classic, "7 m+ clx 5 / 0"},                     // "=", every operator, 1/x
    {Mode::Classic, "9*308 m+ clx 9*308 *"},               // "=", operators, MR, π, m+
    {Mode::Classic, "2 y^x 1 0 2 4"},                      // "=", every operator
};

void PrintTo(const NearFaults& r, std::ostream* os) {
    *os << ModeName(r.mode) << " | " << r.before;
}

class FaultingKey : public testing::TestWithParam<NearFaults> {};

TEST_P(FaultingKey, ChangesNothingAndReportsNothing) {
    const NearFaults& row = GetParam();
    Calculator start(4, row.mode);
    Type(start, row.before);
    int faults = 0;
    // Each key starts from its own copy of start, so a key that acts cannot change the state the
    // next key sees. The callbacks go on the copy only, so reports from typing into start are
    // never counted.
    for (int k = 0; k < pivella::KeyCount; ++k) {
        Calculator calc = start;
        int reports = 0;
        calc.OnFixChanged = [&](int) { ++reports; };
        calc.OnModeChanged = [&](Mode) { ++reports; };
        const auto before = WholeState(calc);
        // Keys that succeed are skipped; only faulting keys must leave the whole state equal and
        // report nothing.
        if (calc.Press(static_cast<Key>(k)) == Fault::None) continue;
        ++faults;
        EXPECT_TRUE(WholeState(calc) == before) << "key " << k;
        EXPECT_EQ(reports, 0) << "key " << k;
    }
    // At least two keys must fault, so a row that no longer reaches the faults it describes fails
    // instead of passing without a check.
    EXPECT_GE(faults, 2);
}

INSTANTIATE_TEST_SUITE_P(States, FaultingKey, testing::ValuesIn(kNearFaults),
                         [](const testing::TestParamInfo<NearFaults>& info) {
                             return "row_" + std::to_string(info.index);
                         });

// Runs each test below once in RPN mode and once in classic mode.
class StartMode : public testing::TestWithParam<Mode> {};

TEST_P(StartMode, IsTheOneGivenWithEverythingCleared) {
    const Mode mode = GetParam();
    // The argument 6 is the fix digits and must come back unchanged in FixDigits.
    const Calculator calc(6, mode);
    const auto& s = calc.State();
    EXPECT_EQ(s.CurrentMode, mode);
    EXPECT_EQ(calc.IsClassic(), mode == Mode::Classic);
    EXPECT_EQ(s.PendingOp, Operation::None);
    EXPECT_EQ(s.EntryState, pivella::EntryTyping);
    EXPECT_EQ(s.FixDigits, 6);
    EXPECT_EQ(s.XValue, 0);
    EXPECT_EQ(s.MemoryValue, 0);
    EXPECT_EQ(s.LastXValue, 0);
    EXPECT_EQ(calc.XText(), "0");
    EXPECT_EQ(calc.YText(), "0");
    EXPECT_EQ(calc.MemoryText(), "0");
    EXPECT_EQ(Joined(calc.Stack()), "0 0 0 0");
    // At the start Last X holds 0, so its button is disabled, as in the RPN LastX rows of
    // kIgnored.
    EXPECT_FALSE(calc.LastXEnabled());
}

// The start used to build a calculator in the other mode and switch it: the state is the same.
TEST_P(StartMode, IsTheStateASwitchIntoItLeaves) {
    const Mode mode = GetParam();
    // Built in the other mode, then switched by SwitchMode, so its whole state must equal a fresh
    // calculator built directly in the mode under test.
    Calculator switched(6, mode == Mode::Classic ? Mode::Rpn : Mode::Classic);
    switched.SwitchMode();
    EXPECT_TRUE(WholeState(Calculator(6, mode)) == WholeState(switched));
}

// The mode is reported only when it changes: once, by the first switch, with the new mode.
TEST_P(StartMode, IsReportedOnlyByASwitch) {
    const Mode mode = GetParam();
    Calculator calc(4, mode);
    std::vector<Mode> reported;
    calc.OnModeChanged = [&](Mode m) { reported.push_back(m); };
    // A calculation that includes a sign change and an operator must not report a mode change.
    Type(calc, "1 2 +/- +");
    EXPECT_TRUE(reported.empty());
    ASSERT_EQ(calc.Press(Key::Mode), Fault::None);
    const Mode other = mode == Mode::Classic ? Mode::Rpn : Mode::Classic;
    // Exactly one report, carrying the mode the switch leads to rather than the one it left.
    EXPECT_EQ(reported, std::vector<Mode>{other});
}

// Names the two runs "rpn" and "classic" through ModeName.
INSTANTIATE_TEST_SUITE_P(Modes, StartMode, testing::Values(Mode::Rpn, Mode::Classic),
                         [](const testing::TestParamInfo<Mode>& info) {
                             return std::string(ModeName(info.param));
                         });

} // namespace
