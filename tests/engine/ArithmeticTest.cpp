// The integer division, the factorial and the rules of y^x around the step-by-step loop (the
// loop's own tests are in PowerTest.cpp).
#include "engine/Arithmetic.h"
#include "engine/NumberText.h"
#include "engine/Operation.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <iterator>

namespace {

using pivella::ArithmeticFault;

template <class F> pivella::Fault FaultOf(F f) {
    try {
        f();
    } catch (const ArithmeticFault& fault) {
        return fault.fault;
    }
    return pivella::Fault::None;
}

TEST(IntegerDivision, TruncatesTowardZeroWithTheSignOfTheDividend) {
    const struct {
        long double y, x;
        double quotient, remainder;
    } cases[] = {
        {-7, 2, -3, -1},
        {7, -2, -3, 1},
        {7.9L, 2.5L, 3, 1},
        {-9223372036854775808.0L, -1, 9223372036854775808.0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pivella::IntegerQuotient(c.y, c.x), c.quotient) << c.y << " / " << c.x;
        EXPECT_EQ(pivella::IntegerRemainder(c.y, c.x), c.remainder) << c.y << " % " << c.x;
    }
    const struct {
        long double y, x;
        pivella::Fault fault;
    } faults[] = {
        {1e19L, 3, pivella::Fault::InvalidOperation},
        {3, -1e19L, pivella::Fault::InvalidOperation},
        {1e19L, 1e19L, pivella::Fault::InvalidOperation},
        {-1e19L, 2, pivella::Fault::InvalidOperation},
        // trunc(x) = 0 is a division by zero, whatever y: y is not truncated then
        {5, 0.5L, pivella::Fault::DivisionByZero},
        {7, 0, pivella::Fault::DivisionByZero},
        {1e19L, 0.5L, pivella::Fault::DivisionByZero},
        {-1e300L, -0.99L, pivella::Fault::DivisionByZero},
        {1e4000L, 0, pivella::Fault::DivisionByZero},
    };
    for (const auto& c : faults) {
        EXPECT_EQ(FaultOf([&] { pivella::IntegerQuotient(c.y, c.x); }), c.fault)
            << c.y << " / " << c.x;
        EXPECT_EQ(FaultOf([&] { pivella::IntegerRemainder(c.y, c.x); }), c.fault)
            << c.y << " % " << c.x;
    }
}

TEST(Factorial, OfWholeNumbersFrom0To170Only) {
    const struct {
        double x;
        double factorial;
    } cases[] = {{0, 1}, {-0.0, 1}, {1, 1}, {5, 120}, {20, 2432902008176640000.0}};
    for (const auto& c : cases)
        EXPECT_EQ(pivella::FactorialOf(c.x), c.factorial) << c.x;
    EXPECT_NEAR(pivella::FactorialOf(170), 7.257415615307994e306, 1e293);
    const struct {
        double x;
        pivella::Fault fault;
    } faults[] = {
        {171, pivella::Fault::Overflow},
        {2147483647, pivella::Fault::Overflow},
        {4294967298.0, pivella::Fault::Overflow},
        {1e19, pivella::Fault::Overflow},
        {DBL_MAX, pivella::Fault::Overflow},
        {-3, pivella::Fault::InvalidOperation},
        {-1e300, pivella::Fault::InvalidOperation},
        {5.7, pivella::Fault::InvalidOperation},
        {0.5, pivella::Fault::InvalidOperation},
        {-0.5, pivella::Fault::InvalidOperation},
        {170.5, pivella::Fault::InvalidOperation},
    };
    for (const auto& c : faults)
        EXPECT_EQ(FaultOf([&] { pivella::FactorialOf(c.x); }), c.fault) << c.x;
}

// Every whole factorial against Python's exact integer: the double nearest to it, and so the
// 15 digits the calculator shows are those of the exact integer (100! shows
// 9.33262154439442E157, where a product rounded at each step showed ...441E157).
struct ExactFactorial {
    int n;
    const char* exact;
    double nearest;
    const char* shown;
};

TEST(Factorial, IsTheExactIntegerRoundedOnce) {
    const ExactFactorial cases[] = {
#include "factorial_cases.inc"
    };
    ASSERT_EQ(std::size(cases), 171u);
    for (const ExactFactorial& c : cases) {
        const double factorial = pivella::FactorialOf(c.n);
        EXPECT_EQ(factorial, c.nearest) << c.n << "! = " << c.exact;
        EXPECT_EQ(pivella::NumberToText(factorial), c.shown) << c.n << "! = " << c.exact;
    }
}

// y^x outside the loop: quadruple precision rounded once to the extended real. The loop keeps
// whole exponents from 1 to 2^31 - 1 (its own tests are in PowerTest.cpp).
TEST(PowerOf, TheRulesAroundTheLoop) {
    const struct {
        long double y;
        double x;
        long double rpn, classic;
    } cases[] = {
        {2, 0, 1, 1},
        {0, 0, 1, 1},
        {-0.0L, 0, 1, 1},
        {0, 0.5, 0, 0},
        {0, 3, 0, 0},
        {0, 1e300, 0, 0},
        {2, -1, 0.5L, 0.5L},
        {4, 0.5, 2, 2},
        {-2, -3, -0.125L, -0.125L},
        {-2, -2, 0.25L, 0.25L},
        {1, 4294967297.0, 1, 1},
        {-1, 4294967297.0, -1, -1},
        {-1, 2147483648.0, 1, 1},
        {-1, 2147483647.0, -1, -1}, // the loop
        {-1, 1e300, 1, 1},          // every double from 2^53 on is even
        {0.5L, 4294967297.0, 0, 0}, // below the range: zero, as the loop gives it
        {2, 8, 256, 256},           // the loop
        {3, 1e-300, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pivella::PowerRpn(static_cast<double>(c.y), c.x), c.rpn) << c.y << "^" << c.x;
        EXPECT_EQ(pivella::PowerClassic(c.y, c.x), c.classic) << c.y << "^" << c.x;
    }
    // Rounded once from quadruple precision: the extended real nearest to the power.
    EXPECT_EQ(pivella::PowerClassic(2, 0.5), 1.41421356237309504880L);
    EXPECT_EQ(pivella::PowerClassic(10, -2), 0.01L);

    const struct {
        long double y;
        double x;
        pivella::Fault fault;
    } faults[] = {
        {0, -1, pivella::Fault::DivisionByZero},
        {-0.0L, -0.5, pivella::Fault::DivisionByZero},
        {-8, 0.5, pivella::Fault::InvalidOperation},
        {-2, -0.5, pivella::Fault::InvalidOperation},
        {2, 4294967297.0, pivella::Fault::Overflow},
        {10, 5000.5, pivella::Fault::Overflow}, // beyond the extended range
        {0.1L, -5000.5, pivella::Fault::Overflow},
        {-2, 1e300, pivella::Fault::Overflow},
        {2, 2147483647.0, pivella::Fault::Overflow}, // the loop's overflow
    };
    for (const auto& c : faults) {
        EXPECT_EQ(FaultOf([&] { pivella::PowerRpn(static_cast<double>(c.y), c.x); }), c.fault)
            << c.y << "^" << c.x;
        EXPECT_EQ(FaultOf([&] { pivella::PowerClassic(c.y, c.x); }), c.fault) << c.y << "^" << c.x;
    }
}

// The two-operand operations give the same results and faults in both modes, y^x aside when
// its loop runs: RPN mode stores each product as a double, classic mode keeps it extended.
TEST(OperationResult, IsTheSameInBothModesButForThePowerLoop) {
    using pivella::Fault;
    using pivella::Operation;
    const struct {
        Operation operation;
        long double y;
        double x;
        double result;
        Fault fault;
    } cases[] = {
        {Operation::Plus, 2, 3, 5, Fault::None},
        {Operation::Plus, DBL_MAX, DBL_MAX, 0, Fault::Overflow},
        {Operation::Minus, 2, 3, -1, Fault::None},
        {Operation::Multiply, 1e300L, 1e300, 0, Fault::Overflow},
        {Operation::Multiply, 1e-300L, 1e-300, 0, Fault::None},
        {Operation::Divide, 7, 2, 3.5, Fault::None},
        {Operation::Divide, 7, 0, 0, Fault::DivisionByZero},
        {Operation::Percent, 50, 8, 4, Fault::None},
        {Operation::Mod, -7, 2, -1, Fault::None},
        {Operation::Mod, 7, 0.5, 0, Fault::DivisionByZero},
        {Operation::DivE, 7.9L, 2.5, 3, Fault::None},
        {Operation::DivE, 1e19L, 3, 0, Fault::InvalidOperation},
        {Operation::Power, 2, 10, 1024, Fault::None},
        {Operation::Power, 4, 0.5, 2, Fault::None},
        {Operation::Power, -8, 0.5, 0, Fault::InvalidOperation},
        {Operation::Power, 0, -1, 0, Fault::DivisionByZero},
        {Operation::Power, 10, 400, 0, Fault::Overflow},
        {Operation::Mean, 3, 4, 3.5, Fault::None},
    };
    for (const auto& c : cases) {
        for (const pivella::Mode mode : {pivella::Mode::Rpn, pivella::Mode::Classic}) {
            double result = 0;
            const Fault fault =
                FaultOf([&] { result = pivella::OperationResult(c.operation, c.y, c.x, mode); });
            EXPECT_EQ(fault, c.fault) << static_cast<int>(c.operation) << " " << c.y << " " << c.x;
            if (fault == Fault::None) {
                EXPECT_EQ(result, c.result)
                    << static_cast<int>(c.operation) << " " << c.y << " " << c.x;
            }
        }
    }
    // The loop's products rounded to double at every step drift from the extended ones.
    const double y = 1.0000001;
    const double x = 1000000;
    EXPECT_EQ(pivella::OperationResult(Operation::Power, y, x, pivella::Mode::Rpn),
              pivella::PowerRoundedStepsPlain(y, 1000000));
    EXPECT_EQ(pivella::OperationResult(Operation::Power, y, x, pivella::Mode::Classic),
              static_cast<double>(pivella::PowerExtendedStepsPlain(y, 1000000)));
    EXPECT_NE(pivella::OperationResult(Operation::Power, y, x, pivella::Mode::Rpn),
              pivella::OperationResult(Operation::Power, y, x, pivella::Mode::Classic));
}

} // namespace
