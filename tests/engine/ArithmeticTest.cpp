// The shortened power loops must give exactly the bits of the full step-by-step loops.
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
        {5, 0.5L, 0, 0},
        {7, 0, 0, 0},
        {-9223372036854775808.0L, -1, 9223372036854775808.0, 0},
        // trunc(x) = 0: y is not truncated, so a y beyond the 64-bit range gives 0 too
        {1e19L, 0.5L, 0, 0},
        {-1e300L, -0.99L, 0, 0},
        {1e4000L, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pivella::IntegerQuotient(c.y, c.x), c.quotient) << c.y << " / " << c.x;
        EXPECT_EQ(pivella::IntegerRemainder(c.y, c.x), c.remainder) << c.y << " % " << c.x;
    }
    EXPECT_EQ(FaultOf([] { pivella::IntegerQuotient(1e19L, 3); }),
              pivella::Fault::InvalidOperation);
    EXPECT_EQ(FaultOf([] { pivella::IntegerRemainder(3, -1e19L); }),
              pivella::Fault::InvalidOperation);
    EXPECT_EQ(FaultOf([] { pivella::IntegerQuotient(1e19L, 1e19L); }),
              pivella::Fault::InvalidOperation);
    EXPECT_EQ(FaultOf([] { pivella::IntegerRemainder(-1e19L, 2); }),
              pivella::Fault::InvalidOperation);
}

TEST(Factorial, CountsOnTheLow32BitsOfTheWholePart) {
    EXPECT_EQ(pivella::FactorialOf(5.7), 120);
    EXPECT_EQ(pivella::FactorialOf(-3), 1);
    EXPECT_EQ(pivella::FactorialOf(4294967298.0), 2); // 2^32 + 2
    EXPECT_EQ(FaultOf([] { pivella::FactorialOf(171); }), pivella::Fault::Overflow);
    EXPECT_EQ(FaultOf([] { pivella::FactorialOf(2147483647); }), pivella::Fault::Overflow);
    EXPECT_EQ(FaultOf([] { pivella::FactorialOf(1e19); }), pivella::Fault::InvalidOperation);
}

} // namespace
