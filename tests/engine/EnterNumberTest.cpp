// A whole number put into X at once (the paste): it starts a new entry as a typed first digit
// would, the entry rules of each mode apply afterwards, and a number the calculator cannot hold
// changes nothing.
#include "CalculatorTesting.h"
#include "engine/Calculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pivella::Calculator;
using pivella::Fault;
using pivella::Mode;
using pivella::test::Joined;
using pivella::test::Type;

struct Case {
    Mode mode;
    const char* before; // keys pressed before the number
    const char* number; // the number put into X
    const char* after;  // keys pressed after it
    std::string x;      // the X text at the end
    const char* levels; // the stack at the end
};

TEST(EnterNumber, StartsAnEntryAsTypedDigitsWould) {
    constexpr Mode C = Mode::Classic, R = Mode::Rpn;
    // The largest shown number is the largest double, written with the digits that read as it.
    const std::string largest = "17976931348623157" + std::string(292, '0');
    const Case cases[] = {
        {C, "", "3.5", "", "3.5", "3.5 0 0 0"},
        {C, "3 +", "3.5", "enter", "6.5", "6.5 0 0 0"},
        {C, "3 +", "-2", "enter", "1", "1 0 0 0"},
        {C, "1 2", "7", "", "7", "7 0 0 0"},                 // an entry being typed is replaced
        {C, "", "1.5E-7", "", "0.00000015", "1.5E-7 0 0 0"}, // written out, as typed
        {C, "", "2.5", "1", "2.51", "2.51 0 0 0"},           // typing goes on after it
        {R, "5 enter", "3", "", "3", "3 5 0 0"},             // replaces the copy Enter made
        {R, "2 enter 3 +", "4", "", "4", "4 5 0 0"},         // pushes the result up
        {R, "2 enter 3 +", "-0.25", "*", "-1.25", "-1.25 0 0 0"},
        {R, "", "1.79769313486232E308", "", largest, "1.79769313486232E308 0 0 0"},
    };
    for (const Case& c : cases) {
        Calculator calc(4, c.mode);
        Type(calc, c.before);
        ASSERT_EQ(calc.EnterNumber(c.number), Fault::None) << c.number;
        Type(calc, c.after);
        EXPECT_EQ(calc.XText(), c.x) << c.before << " | " << c.number << " | " << c.after;
        EXPECT_EQ(Joined(calc.Stack()), c.levels)
            << c.before << " | " << c.number << " | " << c.after;
    }
}

TEST(EnterNumber, TheLargestShownNumberIsTheLargestDouble) {
    Calculator calc(4, Mode::Rpn);
    ASSERT_EQ(calc.EnterNumber("-1.79769313486232E308"), Fault::None);
    EXPECT_EQ(calc.State().XValue, -1.7976931348623157e308);
}

TEST(EnterNumber, ANumberBeyondReachChangesNothing) {
    struct Refused {
        const char* number;
        Fault fault;
    };
    const Refused refused[] = {
        {"1E309", Fault::Overflow}, {"-1E400", Fault::Overflow}, {"1E99999", Fault::Overflow},
        {"1E-400", Fault::None}, // would read as 0: left out without a change
        {"-5E-99999", Fault::None},
    };
    for (const Refused& r : refused) {
        Calculator calc(4, Mode::Rpn);
        Type(calc, "2 enter 3");
        EXPECT_EQ(calc.EnterNumber(r.number), r.fault) << r.number;
        EXPECT_EQ(calc.XText(), "3") << r.number;
        EXPECT_EQ(Joined(calc.Stack()), "3 2 0 0") << r.number;
        EXPECT_EQ(calc.State().XValue, 3) << r.number;
    }
}

TEST(EnterNumber, ZeroWrittenAnyWayIsTaken) {
    Calculator calc(4, Mode::Rpn);
    ASSERT_EQ(calc.EnterNumber("0.000E-5"), Fault::None);
    EXPECT_EQ(calc.XText(), "0");
    EXPECT_EQ(calc.State().XValue, 0);
}

} // namespace
