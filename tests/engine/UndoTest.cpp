// Undo and redo: a step takes the whole state back to what it was before the key, paste, Fix
// change or mode switch; a fault or a key that changes nothing is no step and keeps the redo; a
// new step after an undo ends the redo.
#include "CalculatorTesting.h"
#include "StepTesting.h"
#include "engine/Calculator.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using pivella::Calculator;
using pivella::Fault;
using pivella::Mode;
using pivella::test::Joined;
using pivella::test::Perform;
using pivella::test::WholeState;

struct UndoCase {
    Mode mode;
    const char* words; // see pivella::test::Perform
    const char* x;
    const char* stack;
    Mode modeAfter;
    bool canUndo;
    bool canRedo;
};

TEST(Undo, TakesTheWholeStateBackAndRedoTakesItAgain) {
    constexpr Mode C = Mode::Classic, R = Mode::Rpn;
    const UndoCase cases[] = {
        {R, "1 enter 2 enter 3 + undo", "3", "3 2 1 0", R, true, true},
        {R, "1 enter 2 enter 3 + undo redo", "5", "5 1 0 0", R, true, false},
        {R, "1 enter 2 enter 3 + undo undo undo", "2", "2 1 0 0", R, true, true},
        {R, "1 enter 2 enter 3 + undo undo redo redo", "5", "5 1 0 0", R, true, false},
        // Digits, the point and the sign change are steps one by one.
        {R, "1 2 . 5 +/- undo", "12.5", "12.5 0 0 0", R, true, true},
        {R, "1 2 . 5 undo undo", "12", "12 0 0 0", R, true, true},
        // A new step after an undo ends the redo.
        {R, "5 enter 3 + undo 4 redo", "34", "34 5 0 0", R, true, false},
        // A fault is no step, and keeps the redo.
        {R, "5 enter 0 / undo", "5", "5 5 0 0", R, true, true},
        {R, "5 enter 3 +/- + undo sqrt", "-3", "-3 5 0 0", R, true, true},
        {R, "5 enter 3 +/- + undo sqrt redo", "2", "2 0 0 0", R, true, false},
        {R, "1 enter 0 / undo", "1", "1 1 0 0", R, true, true},
        // A key that changes nothing is no step, and keeps the redo.
        {R, "5 enter 3 + undo mc redo", "8", "8 0 0 0", R, true, false},
        {R, "5 enter 3 + clx clx undo", "8", "8 0 0 0", R, true, true},
        {R, "clx sqrt x^2 int", "0", "0 0 0 0", R, false, false},
        {C, "enter enter mc", "0", "0 0 0 0", C, false, false},
        {C, "7 + 2 enter undo", "2", "2 7 0 0", C, true, true},
        {C, "7 + 2 enter undo enter", "9", "9 0 0 0", C, true, false},
        // Clear all, the memory, Last X, a mode switch and the Fix are steps.
        {R, "5 enter 3 clear undo", "3", "3 5 0 0", R, true, true},
        {R, "5 enter 3 + lastx undo", "8", "8 0 0 0", R, true, true},
        {R, "5 enter 3 mode", "3", "3 0 0 0", C, true, false},
        {R, "5 enter 3 mode undo", "3", "3 5 0 0", R, true, true},
        {R, "5 enter 3 mode undo redo", "3", "3 0 0 0", C, true, false},
        {C, "5 + 3 mode undo enter", "8", "8 0 0 0", C, true, false},
        {R, "5 enter 3 switch undo", "3", "3 5 0 0", R, true, true},
        {R, "1 enter 3 / fix+ undo", "0.3333", "0.333333333333333 0 0 0", R, true, true},
        {R, "1 enter 3 / fix:7 undo", "0.3333", "0.333333333333333 0 0 0", R, true, true},
        {R, "1 enter 3 / fix:7 undo redo", "0.3333333", "0.333333333333333 0 0 0", R, true, false},
        // A paste is a step.
        {R, "5 enter paste:1234.56 undo", "5", "5 5 0 0", R, true, true},
        {R, "5 enter paste:1234.56 undo redo", "1234.56", "1234.56 5 0 0", R, true, false},
        // Nothing to take back or again: nothing happens.
        {R, "undo redo", "0", "0 0 0 0", R, false, false},
        {R, "5 redo", "5", "5 0 0 0", R, true, false},
    };
    for (const UndoCase& c : cases) {
        Calculator calc(4, c.mode);
        (void)Perform(calc, c.words);
        EXPECT_EQ(calc.XText(), c.x) << c.words;
        EXPECT_EQ(Joined(calc.Stack()), c.stack) << c.words;
        EXPECT_EQ(calc.State().CurrentMode, c.modeAfter) << c.words;
        EXPECT_EQ(calc.CanUndo(), c.canUndo) << c.words;
        EXPECT_EQ(calc.CanRedo(), c.canRedo) << c.words;
    }
}

// Each undo brings back exactly the state before its step (every register, field and level),
// and each redo the state after it, over random keys of both modes. The keys are drawn among
// those that change the state; a key that faulted or changed nothing is drawn again.
TEST(Undo, StepsBackExactlyOverRandomKeys) {
    const char* const keys[] = {
        "0",   "1",    "2",      "3",        "4",    "5",    "6",     "7",    "8",     "9",   ".",
        "+/-", "bs",   "clx",    "enter",    "+",    "-",    "*",     "/",    "%",     "mod", "div",
        "moy", "x<>y", "rollup", "rolldown", "fix+", "fix-", "1/x",   "x^2",  "sqrt",  "int", "frc",
        "rnd", "pi",   "m+",     "m-",       "mr",   "mc",   "lastx", "mode", "clear", "x^3", "x!"};
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 random(seed);
        Calculator calc(4, seed % 2 == 0 ? Mode::Classic : Mode::Rpn);
        std::vector<decltype(WholeState(calc))> states{WholeState(calc)};
        while (states.size() <= 150) {
            const char* key = keys[random() % std::size(keys)];
            (void)Perform(calc, key);
            if (WholeState(calc) == states.back()) continue; // a fault or no change
            ASSERT_TRUE(calc.CanUndo()) << key;
            states.push_back(WholeState(calc));
        }
        // 150 steps, then 100 undos: the state after step 50.
        for (std::size_t step = 150; step > 50; --step) {
            ASSERT_TRUE(calc.Undo());
            ASSERT_EQ(WholeState(calc), states[step - 1]) << "seed " << seed << " step " << step;
        }
        for (std::size_t step = 51; step <= 150; ++step) {
            ASSERT_TRUE(calc.Redo());
            ASSERT_EQ(WholeState(calc), states[step]) << "seed " << seed << " step " << step;
        }
        EXPECT_FALSE(calc.CanRedo());
    }
}

TEST(Undo, KeepsAtLeastAHundredSteps) {
    Calculator calc(4, Mode::Rpn);
    const auto start = WholeState(calc);
    for (int i = 0; i < 300; ++i)
        (void)Perform(calc, i % 3 == 2 ? "+" : "7 enter");
    int undone = 0;
    while (calc.Undo())
        ++undone;
    EXPECT_EQ(undone, 500);
    EXPECT_EQ(WholeState(calc), start);
}

// The window saves the Fix and the mode when they change: undo and redo tell it as a key does.
TEST(Undo, TellsTheWindowOfTheFixAndModeItBringsBack) {
    Calculator calc(4, Mode::Rpn);
    std::vector<std::string> told;
    calc.OnFixChanged = [&](int fix) { told.push_back("fix " + std::to_string(fix)); };
    calc.OnModeChanged = [&](Mode mode) {
        told.push_back(mode == Mode::Classic ? "classic" : "rpn");
    };
    (void)Perform(calc, "fix:6 switch undo undo redo redo");
    EXPECT_EQ(Joined(told, ", "), "fix 6, classic, rpn, fix 4, fix 6, classic");
}

TEST(Undo, RedoKeyNamesTheKeyARedoPresses) {
    Calculator calc(4, Mode::Rpn);
    (void)Perform(calc, "2 enter 8 y^x undo");
    EXPECT_EQ(calc.RedoKey(), pivella::Key::Power);
    (void)Perform(calc, "paste:3 undo");
    EXPECT_EQ(calc.RedoKey(), std::nullopt);
}

} // namespace
