#include "engine/Arithmetic.h"

#include <cmath>

namespace pivella {

double StoreDouble(long double v) {
    if (std::isnan(v)) throw ArithmeticFault{Fault::InvalidOperation};
    const double d = static_cast<double>(v);
    if (std::isinf(d)) throw ArithmeticFault{Fault::Overflow};
    return d;
}

long double CheckExtended(long double v) {
    if (std::isnan(v)) throw ArithmeticFault{Fault::InvalidOperation};
    if (std::isinf(v)) throw ArithmeticFault{Fault::Overflow};
    return v;
}

std::int64_t Trunc64(long double v) {
    if (!(v >= -9223372036854775808.0L && v < 9223372036854775808.0L))
        throw ArithmeticFault{Fault::InvalidOperation};
    return static_cast<std::int64_t>(v);
}

// trunc(x) = 0 is a division by zero before y is truncated: y may lie beyond the 64-bit range.
double IntegerQuotient(long double y, long double x) {
    const std::int64_t b = Trunc64(x);
    if (b == 0) throw ArithmeticFault{Fault::DivisionByZero};
    const std::int64_t a = Trunc64(y);
    // Computed on 128 bits: the one quotient beyond 64 bits (-2^63 by -1) is 2^63.
    return static_cast<double>(static_cast<__int128>(a) / b);
}

double IntegerRemainder(long double y, long double x) {
    const std::int64_t b = Trunc64(x);
    if (b == 0) throw ArithmeticFault{Fault::DivisionByZero};
    const std::int64_t a = Trunc64(y);
    return static_cast<double>(static_cast<__int128>(a) % b);
}

double FactorialOf(double x) {
    if (x < 0 || std::trunc(x) != x) throw ArithmeticFault{Fault::InvalidOperation};
    if (x > 170) throw ArithmeticFault{Fault::Overflow}; // 171! is beyond the double range
    const auto n = static_cast<int>(x);
    double r = 1;
    for (int i = 1; i <= n; ++i)
        r = StoreDouble(static_cast<long double>(i) * r);
    return r;
}

} // namespace pivella
