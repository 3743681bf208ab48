// y^n as the calculator computes it: r := 1, then n times r := r × y, each product rounded
// as the mode says. The exponent can reach 2^31 - 1, so the loop takes shortcuts that keep
// every bit and every fault of the plain loop:
//
// - Rounding to nearest is symmetric, so the steps for a negative y are those for |y|, with
//   the sign of (-1)^n at the end.
// - A magnitude that repeats stays put for every later step, and zero stays zero.
// - Runs. While r stays inside one binade [2^k, 2^(k+1)), r = m·u with a whole m and the
//   binade's unit in the last place u, and one step takes m to m + c with c = R(m·(y - 1)):
//   the exact product m·y rounded to the grid of the mode (RPN: first to the 64-bit extended
//   significand, then to the double; classic: to the extended significand). Both grids are
//   whole fractions of u, so c depends only on t = m·(y - 1), which grows along the run, and,
//   at an exact half-unit tie of the last rounding, on the parity of m. A run of j steps that
//   each add c can then be taken at once: the steps where the rounded t lies strictly between
//   c - 1/2 and c + 1/2 form one stretch, and the ties at its two ends can only keep or drop
//   end points (every other one when c is odd). So checking the first two and the last two
//   steps of the run proves every step in between. The run never reaches either end of the
//   binade, so all its products and results share one grid; steps that cross a binade, or
//   that come near an overflow or zero, are done one by one.
// - Where runs are too short to pay, every step is done; in RPN mode on the double unit,
//   whose products differ from the extended product rounded again only near a midpoint
//   between two doubles, which a fused multiply-add detects (DoubleUnitSteps).
//
// Why there is no second level of runs for bases whose runs are short (|y - 1| from about
// 1e-10 to 1e-3): the increments c then follow a rotation whose angle moves with every
// change of c, so from one exact state they are known only as the rounding of m·(y - 1)·y^i,
// exactly as long as no rounding error made on the way reaches a rounding boundary. Measured
// on such bases, that holds for a few thousand steps, and can be proved (each value farther
// from a boundary than the errors can add up to) for a few hundred on average, sometimes
// under twenty. A block that long would need a sum of roundings of a quadratic (or
// exponential) sequence, for which no shortcut is known; a linear one holds for too few
// steps to beat doing them one by one.
#include "engine/Arithmetic.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace pivella {
namespace {

// RPN mode: the product is formed in the extended real and stored as a double.
struct RoundedProduct {
    using Real = double;
    static constexpr int kDigits = 53;
    static constexpr int kSmallestExponent = -1074; // the smallest subnormal is 2^-1074
    static constexpr bool kRoundsTwice = true;
    static double Raw(double r, long double a) { return static_cast<double>(r * a); }
    // As StoreDouble, written out so that the loop keeps r in a register (a product of two
    // finite numbers is never NaN).
    static double Stored(double r, long double a) {
        const double p = Raw(r, a);
        if (std::isinf(p)) throw ArithmeticFault{Fault::Overflow};
        return p;
    }
    static double Steps(double r, long double a, std::int64_t steps);
    // The significand as a whole number: r = m·2^e with e as small as r's binade allows.
    static std::uint64_t Significand(double r) {
        const auto bits = std::bit_cast<std::uint64_t>(r);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        return (bits >> 52 & 0x7FF) != 0 ? fraction | std::uint64_t{1} << 52 : fraction;
    }
};

// Classic mode: the product stays in the extended real.
struct ExtendedProduct {
    using Real = long double;
    static constexpr int kDigits = 64;
    static constexpr int kSmallestExponent = -16445;
    static constexpr bool kRoundsTwice = false;
    static long double Raw(long double r, long double a) { return r * a; }
    // As CheckExtended, written out as above.
    static long double Stored(long double r, long double a) {
        const long double p = r * a;
        if (std::isinf(p)) throw ArithmeticFault{Fault::Overflow};
        return p;
    }
    static long double Steps(long double r, long double a, std::int64_t steps);
    // The 80-bit format stores its leading bit: its low 8 bytes are the whole significand.
    static std::uint64_t Significand(long double r) {
        std::uint64_t significand = 0;
        std::memcpy(&significand, &r, sizeof significand);
        return significand;
    }
};

// Below this many steps a run costs more to prove than to step through.
constexpr std::int64_t kShortestRun = 16;
// Where runs are that short, this many plain steps before looking for runs again.
constexpr std::int64_t kPlainStretch = 4096;

template <class Real> struct Run {
    std::int64_t steps;
    Real end;
    bool shortRunsAhead = false; // runs here are too short to be worth proving
};

// The binade [low, high) = [2^k, 2^(k+1)) of the current r and its grid: r = m·unit with
// m the significand, lowM <= m <= highMinus1. Kept from run to run, set again when r leaves.
template <class Real> struct Grid {
    long double low = 1, high = 0; // empty until first set
    Real unit = 0;
    std::uint64_t lowM = 0, highMinus1 = 0;
    long double firstHalfStep = 0; // half the spacing of the first of two roundings, in units

    template <class Product> void Set(Real r) {
        const int k = std::ilogb(r);
        const int e = std::max(k - (Product::kDigits - 1), Product::kSmallestExponent);
        low = std::ldexp(1.0L, k);
        high = std::ldexp(1.0L, k + 1);
        unit = std::ldexp(Real(1), e);
        lowM = std::uint64_t{1} << (k - e);
        highMinus1 = lowM + (lowM - 1);
        firstHalfStep = Product::kRoundsTwice ? std::ldexp(1.0L, k - 64 - e) : 0;
    }
    Real Value(std::uint64_t m) const { return static_cast<Real>(m) * unit; }
};

// The longest run of equal steps that starts at r (whose first step gives `next`), proved as
// the header explains, of at most `left` steps; a run of 1 when no long run is in reach.
template <class Product>
Run<typename Product::Real> RunFrom(typename Product::Real r, typename Product::Real next,
                                    long double a, long double d, std::int64_t left,
                                    Grid<typename Product::Real>& grid) {
    using Real = typename Product::Real;
    Run<Real> single{1, next};
    if (!(r >= grid.low && r < grid.high)) grid.template Set<Product>(r);
    if (!(next > grid.low && next < grid.high)) return single;
    // Significands are below 2^64 and added modulo 2^64: every sum used lies in the binade.
    const std::uint64_t m = Product::Significand(r);
    const std::uint64_t step = Product::Significand(next) - m; // c modulo 2^64
    const bool up = next > r;
    const std::uint64_t size = up ? step : -step; // |c|

    // Where the rounded t should pass c + 1/2, and where the binade ends.
    const long double t = static_cast<long double>(m) * d;
    const long double c = up ? static_cast<long double>(size) : -static_cast<long double>(size);
    const long double perStep = c * d;
    if (!(perStep * kShortestRun <= 1)) {
        single.shortRunsAhead = true;
        return single;
    }
    const std::uint64_t room = (up ? grid.highMinus1 - m : m - grid.lowM - 1) / size;
    const double limit = std::min(static_cast<double>(left), static_cast<double>(room));
    if (limit < kShortestRun) return single;
    const double estimate = std::min(
        static_cast<double>(c + 0.5L - grid.firstHalfStep - t) / static_cast<double>(perStep) + 1,
        limit);

    // Step i of the run (from 0) adds c.
    const auto addsC = [&](std::int64_t i) {
        const std::uint64_t mi = m + static_cast<std::uint64_t>(i) * step;
        return Product::Raw(grid.Value(mi), a) == grid.Value(mi + step);
    };
    const auto proves = [&](std::int64_t steps) { return addsC(steps - 2) && addsC(steps - 1); };
    if (!addsC(1)) return single;
    std::int64_t good = 2; // proved
    std::int64_t bad = 0;  // disproved, or beyond the limit
    if (estimate >= kShortestRun) {
        // The estimate is off by a step or two at most, where the rounding of t decides: look
        // back from it by doubling distances.
        bad = static_cast<std::int64_t>(estimate);
        if (proves(bad)) return {bad, grid.Value(m + static_cast<std::uint64_t>(bad) * step)};
        for (std::int64_t back = 1; bad - back > good; back *= 2) {
            if (proves(bad - back)) {
                good = bad - back;
                break;
            }
            bad -= back;
        }
    } else {
        // t has passed c + 1/2 but the steps still add c: the rounded t sits on a tie that
        // parity resolves the same way for a while. Look ahead by doubling lengths.
        const auto most = static_cast<std::int64_t>(limit);
        bad = kShortestRun;
        while (bad <= most && proves(bad)) {
            good = bad;
            bad *= 2;
        }
        bad = std::min(bad, most + 1);
    }
    while (bad - good > 1) {
        const std::int64_t mid = good + (bad - good) / 2;
        (proves(mid) ? good : bad) = mid;
    }
    return {good, grid.Value(m + static_cast<std::uint64_t>(good) * step)};
}

// `steps` plain steps from r. Kept apart so that r stays in a register from step to step.
template <class Product>
[[gnu::noinline]] typename Product::Real PlainSteps(typename Product::Real r, long double a,
                                                    std::int64_t steps) {
    for (std::int64_t i = 0; i < steps; ++i)
        r = Product::Stored(r, a);
    return r;
}

// RPN steps on the double unit, which multiplies faster than the extended one. The extended
// product rounded again to double (r·y → p64 → p) and the product rounded once to double (p1)
// differ only when p64 lands on a midpoint between two doubles: the 64-bit grid holds those
// midpoints, so the first rounding never moves the product across one, only onto one. That
// needs the exact product within half a 64-bit spacing (2^-12 of p's unit in the last place)
// of a midpoint. The fused multiply-add gives the exact error of p1 as long as nothing comes
// near the subnormals, so a step is taken when the error is clearly below half a unit:
// |r·y - p1| < (1 - 2^-10)·ulp/2 leaves 2^-11 ulp to the nearest midpoint. A product that is a
// power of two (whose lower neighbour is nearer), below 2^-1010 (where the error could
// underflow by more than the margin allows) or beyond the finite range stops the loop.
// Returns the number of steps done; the next one is left to the extended unit.
[[gnu::target("fma")]] std::int64_t DoubleUnitSteps(double& r, double y, std::int64_t steps) {
    constexpr std::uint64_t kExponentBits = 0x7FF0000000000000;
    constexpr std::uint64_t kFractionBits = 0x000FFFFFFFFFFFFF;
    constexpr std::uint64_t kLowest = std::uint64_t{1023 - 1010} << 52; // 2^-1010
    constexpr std::uint64_t kHighest = std::uint64_t{0x7FE} << 52;      // the top binade
    double x = r;
    std::int64_t i = 0;
    for (; i < steps; ++i) {
        const double p = x * y;
        const double error = std::fma(x, y, -p);
        const auto bits = std::bit_cast<std::uint64_t>(p);
        const std::uint64_t exponent = bits & kExponentBits;
        if (exponent < kLowest || exponent > kHighest || (bits & kFractionBits) == 0) break;
        // p lies in [2^k, 2^(k+1)), whose half unit is 2^(k-53): compared scaled by 2^53.
        const double margin = std::bit_cast<double>(exponent) * (1 - 0x1p-10);
        if (!(std::fabs(error) * 0x1p53 < margin)) break;
        x = p;
    }
    r = x;
    return i;
}

bool HasFusedMultiplyAdd() {
    static const bool has = __builtin_cpu_supports("fma");
    return has;
}

double RoundedProduct::Steps(double r, long double a, std::int64_t steps) {
    if (!HasFusedMultiplyAdd()) return PlainSteps<RoundedProduct>(r, a, steps);
    const auto y = static_cast<double>(a); // a is a double's magnitude
    while (steps > 0) {
        steps -= DoubleUnitSteps(r, y, steps);
        if (steps > 0) {
            r = Stored(r, a);
            --steps;
        }
    }
    return r;
}

long double ExtendedProduct::Steps(long double r, long double a, std::int64_t steps) {
    return PlainSteps<ExtendedProduct>(r, a, steps);
}

// |y|^n for n > 0.
template <class Product> typename Product::Real MagnitudeSteps(long double a, std::int32_t n) {
    using Real = typename Product::Real;
    // Runs are only long for bases close to 1 in magnitude; between 1/2 and 2, y - 1 is exact.
    const bool runsPossible = a > 0.5L && a < 2.0L;
    const long double d = a - 1;
    Real r = 1;
    std::int64_t left = n;
    Grid<Real> grid;
    while (left > 0) {
        const Real next = Product::Stored(r, a);
        if (next == r || next == 0) return next;
        --left;
        Run<Real> run{1, next, !runsPossible};
        if (runsPossible && left > 0) run = RunFrom<Product>(r, next, a, d, left + 1, grid);
        r = run.end;
        left -= run.steps - 1;
        if (run.shortRunsAhead) {
            // A stretch of plain steps. A result that repeats or reaches zero stays put, so
            // looking for that once the stretch is done gives the same result.
            const std::int64_t steps = std::min(kPlainStretch, left);
            r = Product::Steps(r, a, steps);
            left -= steps;
        }
    }
    return r;
}

template <class Product>
typename Product::Real PowerSteps(typename Product::Real y, std::int32_t n) {
    if (n <= 0) return 1;
    const typename Product::Real r = MagnitudeSteps<Product>(y < 0 ? -y : y, n);
    return (y < 0 && (n & 1)) ? -r : r;
}

} // namespace

double PowerRoundedSteps(double y, std::int32_t n) {
    return PowerSteps<RoundedProduct>(y, n);
}

long double PowerExtendedSteps(long double y, std::int32_t n) {
    return PowerSteps<ExtendedProduct>(y, n);
}

double PowerRoundedStepsPlain(double y, std::int32_t n) {
    double r = 1;
    for (std::int32_t i = 0; i < n; ++i)
        r = StoreDouble(r * static_cast<long double>(y));
    return r;
}

long double PowerExtendedStepsPlain(long double y, std::int32_t n) {
    long double r = 1;
    for (std::int32_t i = 0; i < n; ++i)
        r = CheckExtended(r * y);
    return r;
}

} // namespace pivella
