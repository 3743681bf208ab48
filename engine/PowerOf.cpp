// The y^x key: whole exponents from 1 to 2^31 - 1 take the step-by-step loop of the mode
// (Power.cpp); every other exponent is computed in quadruple precision.
#include "engine/Arithmetic.h"
#include "engine/QuadPower.h"

#include <cmath>

namespace pivella {

namespace {

constexpr double kLongestLoop = 2147483647; // 2^31 - 1

bool IsWhole(double x) {
    return std::trunc(x) == x;
}

// A whole x is odd when it has a remainder by 2; every double from 2^53 on is even.
bool IsOdd(double x) {
    return std::fmod(x, 2.0) != 0;
}

// y^x outside the loop's exponents, y not 0.
long double QuadPowerOf(long double y, double x) {
    if (y > 0) return CheckExtended(QuadPower(y, x));
    if (!IsWhole(x)) throw ArithmeticFault{Fault::InvalidOperation};
    const long double magnitude = CheckExtended(QuadPower(-y, x));
    return IsOdd(x) ? -magnitude : magnitude;
}

// The rules that come before the loop. Returns true with `result` set when one applies.
bool Special(long double y, double x, long double& result) {
    if (x == 0) {
        result = 1;
        return true;
    }
    if (y == 0) {
        if (x < 0) throw ArithmeticFault{Fault::DivisionByZero};
        result = 0;
        return true;
    }
    return false;
}

bool TakesTheLoop(double x) {
    return x >= 1 && x <= kLongestLoop && IsWhole(x);
}

} // namespace

long double PowerRpn(double y, double x) {
    long double result = 0;
    if (Special(y, x, result)) return result;
    if (TakesTheLoop(x)) return PowerRoundedSteps(y, static_cast<std::int32_t>(x));
    return QuadPowerOf(y, x);
}

long double PowerClassic(long double y, double x) {
    long double result = 0;
    if (Special(y, x, result)) return result;
    if (TakesTheLoop(x)) return PowerExtendedSteps(y, static_cast<std::int32_t>(x));
    return QuadPowerOf(y, x);
}

} // namespace pivella
