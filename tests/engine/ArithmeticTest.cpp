// The shortened power loops must give exactly the bits of the full step-by-step loops; the
// integer division, the factorial and the rules of y^x around the loop.
#include "engine/Arithmetic.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

using pivella::ArithmeticFault;

// The loops as the calculator defines them, every step done.
double FullRoundedSteps(double y, int n) {
    double r = 1;
    for (int i = 0; i < n; ++i)
        r = pivella::StoreDouble(static_cast<long double>(r) * y);
    return r;
}

long double FullExtendedSteps(long double y, int n) {
    long double r = 1;
    for (int i = 0; i < n; ++i)
        r = pivella::CheckExtended(r * y);
    return r;
}

template <class F> pivella::Fault FaultOf(F f) {
    try {
        f();
    } catch (const ArithmeticFault& fault) {
        return fault.fault;
    }
    return pivella::Fault::None;
}

TEST(PowerSteps, MatchTheFullLoopBitForBit) {
    const double bases[] = {1.0,
                            -1.0,
                            0.5,
                            -0.5,
                            1.0000000001,
                            0.9999999999,
                            2.0,
                            -2.0,
                            1.5,
                            -1.1,
                            0.999,
                            1e-5,
                            3.7,
                            -0.3,
                            DBL_TRUE_MIN,
                            1e-300,
                            1.0000000000000002};
    const int counts[] = {0, 1, 2, 3, 10, 1023, 1024, 1025, 1075, 2000, 5000, 16383, 16384, 20000};
    for (double y : bases) {
        for (int n : counts) {
            double expected = 0;
            const auto fullFault = FaultOf([&] { expected = FullRoundedSteps(y, n); });
            double actual = 0;
            const auto fault = FaultOf([&] { actual = pivella::PowerRoundedSteps(y, n); });
            EXPECT_EQ(fault, fullFault) << y << "^" << n;
            if (fault == pivella::Fault::None) {
                EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << y << "^" << n;
                EXPECT_EQ(actual, expected) << y << "^" << n;
            }

            long double expectedX = 0;
            const auto fullFaultX = FaultOf([&] { expectedX = FullExtendedSteps(y, n); });
            long double actualX = 0;
            const auto faultX = FaultOf([&] { actualX = pivella::PowerExtendedSteps(y, n); });
            EXPECT_EQ(faultX, fullFaultX) << y << "^" << n << " extended";
            if (faultX == pivella::Fault::None) {
                EXPECT_EQ(actualX, expectedX) << y << "^" << n;
            }
        }
    }
}

TEST(PowerSteps, StopEarlyOnTheLongestExponent) {
    EXPECT_EQ(pivella::PowerRoundedSteps(1.0, 2147483647), 1.0);
    EXPECT_EQ(pivella::PowerRoundedSteps(-1.0, 2147483647), -1.0);
    EXPECT_EQ(pivella::PowerRoundedSteps(0.5, 2147483647), 0.0);
    EXPECT_EQ(pivella::PowerExtendedSteps(0.5L, 2147483647), 0.0L);
    EXPECT_EQ(FaultOf([] { pivella::PowerRoundedSteps(2.0, 2147483647); }),
              pivella::Fault::Overflow);
    EXPECT_EQ(FaultOf([] { pivella::PowerExtendedSteps(2.0L, 2147483647); }),
              pivella::Fault::Overflow);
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

} // namespace
