#include "engine/Arithmetic.h"

#include <array>
#include <bit>
#include <cmath>
#include <vector>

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

namespace {

// n! as an exact integer (32-bit limbs, least significant first), rounded once to the nearest
// double (ties to even): the 64 leading bits are exact in the extended real, with a lowest bit
// set when any bit below them is, so that rounding them to a double is the rounding of n!.
double ExactFactorial(int n) {
    std::vector<std::uint32_t> limbs{1};
    for (std::uint32_t i = 2; i <= static_cast<std::uint32_t>(n); ++i) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t product = static_cast<std::uint64_t>(limb) * i + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs.push_back(static_cast<std::uint32_t>(carry));
    }
    const int bits = static_cast<int>(limbs.size() * 32) - std::countl_zero(limbs.back());
    std::uint64_t top = 0;
    bool below = false;
    for (int bit = bits - 1; bit >= 0; --bit) {
        const bool set = (limbs[static_cast<std::size_t>(bit / 32)] >> (bit % 32)) & 1;
        if (bit >= bits - 64)
            top = (top << 1) | static_cast<std::uint64_t>(set);
        else
            below = below || set;
    }
    if (below) top |= 1;
    const int shift = bits > 64 ? bits - 64 : 0;
    return static_cast<double>(std::ldexp(static_cast<long double>(top), shift));
}

} // namespace

double FactorialOf(double x) {
    if (x < 0 || std::trunc(x) != x) throw ArithmeticFault{Fault::InvalidOperation};
    if (x > 170) throw ArithmeticFault{Fault::Overflow}; // 171! is beyond the double range
    static const std::array<double, 171> factorials = [] {
        std::array<double, 171> table{};
        for (int n = 0; n <= 170; ++n)
            table[static_cast<std::size_t>(n)] = ExactFactorial(n);
        return table;
    }();
    return factorials[static_cast<std::size_t>(x)];
}

} // namespace pivella
