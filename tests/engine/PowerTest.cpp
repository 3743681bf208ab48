// y^x: the shortened loops against the plain step-by-step loop, bit for bit and fault for
// fault, in both modes.
#include "engine/Arithmetic.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using pivella::ArithmeticFault;
using pivella::Fault;

// What a power gives: its bits, or the fault that stopped it.
template <class Real> struct Outcome {
    std::optional<Real> value;
    Fault fault = Fault::None;

    bool operator==(const Outcome& other) const {
        if (fault != other.fault || value.has_value() != other.value.has_value()) return false;
        if (!value) return true;
        // The 80-bit extended real fills 10 of its bytes; a double all 8.
        const std::size_t bytes = sizeof(Real) == sizeof(double) ? sizeof(double) : 10;
        return std::memcmp(&*value, &*other.value, bytes) == 0;
    }
};

template <class Real> std::ostream& operator<<(std::ostream& out, const Outcome<Real>& o) {
    if (!o.value) return out << "fault " << static_cast<int>(o.fault);
    std::ostringstream text;
    text << std::hexfloat << *o.value;
    return out << text.str();
}

template <class Real, class F> Outcome<Real> OutcomeOf(F power) {
    try {
        return {power(), Fault::None};
    } catch (const ArithmeticFault& fault) {
        return {std::nullopt, fault.fault};
    }
}

struct Rpn {
    using Real = double;
    static Outcome<double> Fast(double y, std::int32_t n) {
        return OutcomeOf<double>([&] { return pivella::PowerRoundedSteps(y, n); });
    }
    static Outcome<double> Plain(double y, std::int32_t n) {
        return OutcomeOf<double>([&] { return pivella::PowerRoundedStepsPlain(y, n); });
    }
    // One step of the loop; true when it overflows.
    static bool Step(double r, double y, double& next) {
        try {
            next = pivella::StoreDouble(r * static_cast<long double>(y));
            return false;
        } catch (const ArithmeticFault&) {
            return true;
        }
    }
};

struct Classic {
    using Real = long double;
    static Outcome<long double> Fast(long double y, std::int32_t n) {
        return OutcomeOf<long double>([&] { return pivella::PowerExtendedSteps(y, n); });
    }
    static Outcome<long double> Plain(long double y, std::int32_t n) {
        return OutcomeOf<long double>([&] { return pivella::PowerExtendedStepsPlain(y, n); });
    }
    static bool Step(long double r, long double y, long double& next) {
        try {
            next = pivella::CheckExtended(r * y);
            return false;
        } catch (const ArithmeticFault&) {
            return true;
        }
    }
};

template <class Mode> std::string Describe(typename Mode::Real y, std::int32_t n) {
    std::ostringstream text;
    text << (sizeof(y) == sizeof(double) ? "rpn " : "classic ") << std::hexfloat << y << " ^ "
         << std::dec << n;
    return text.str();
}

template <class Mode> void ExpectSameAsPlain(typename Mode::Real y, std::int32_t n) {
    EXPECT_EQ(Mode::Fast(y, n), Mode::Plain(y, n)) << Describe<Mode>(y, n);
}

// Bases from the smallest subnormal to above 2, of either sign, at exponents around the
// binades' sizes and well past the subnormals.
TEST(PowerSteps, ChosenBasesMatchThePlainLoop) {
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
    const std::int32_t counts[] = {0,    1,    2,    3,    10,    1023,  1024,
                                   1025, 1075, 2000, 5000, 16383, 16384, 20000};
    for (const double y : bases) {
        for (const std::int32_t n : counts) {
            ExpectSameAsPlain<Rpn>(y, n);
            ExpectSameAsPlain<Classic>(y, n);
        }
    }
}

TEST(PowerSteps, StopEarlyOnTheLongestExponent) {
    constexpr std::int32_t kLongest = 2147483647;
    EXPECT_EQ(Rpn::Fast(1.0, kLongest), Outcome<double>{1.0});
    EXPECT_EQ(Rpn::Fast(-1.0, kLongest), Outcome<double>{-1.0});
    EXPECT_EQ(Rpn::Fast(0.5, kLongest), Outcome<double>{0.0});
    EXPECT_EQ(Classic::Fast(0.5L, kLongest), Outcome<long double>{0.0L});
    EXPECT_EQ(Rpn::Fast(2.0, kLongest), (Outcome<double>{std::nullopt, Fault::Overflow}));
    EXPECT_EQ(Classic::Fast(2.0L, kLongest), (Outcome<long double>{std::nullopt, Fault::Overflow}));
}

// Seeded draws, so a failure repeats.
class Draws {
public:
    explicit Draws(std::uint64_t seed) : engine_(seed) {}
    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(engine_);
    }
    bool Coin() { return engine_() & 1; }
    // A whole number from 1 to `most`, evenly spread over its orders of magnitude.
    std::int32_t Exponent(double most) {
        return static_cast<std::int32_t>(std::exp(Uniform(0, std::log(most))));
    }
    // 1 ± |y - 1| with |y - 1| between 10^low and 10^high, either sign of y; in the extended
    // real every bit of the significand is drawn.
    template <class Real> Real NearOne(double low, double high) {
        Real deviation = std::pow(10.0, Uniform(low, high));
        if constexpr (sizeof(Real) > sizeof(double))
            deviation *= 1 + std::ldexp(static_cast<Real>(engine_() >> 11), -53) * 0x1p-52L;
        const Real y = Coin() ? 1 + deviation : 1 - deviation;
        return Coin() ? -y : y;
    }
    // Any magnitude from 2^low to 2^high, either sign.
    template <class Real> Real AnyBinade(int low, int high) {
        const Real significand =
            static_cast<Real>(Uniform(1, 2)) + std::ldexp(static_cast<Real>(engine_() >> 53), -63);
        const Real y = std::ldexp(significand, static_cast<int>(Uniform(low, high)));
        return Coin() ? -y : y;
    }

private:
    std::mt19937_64 engine_;
};

template <class Mode> void BasesNearOne(std::uint64_t seed) {
    Draws draws(seed);
    for (int i = 0; i < 1000; ++i) {
        const auto y = draws.NearOne<typename Mode::Real>(-15, -3);
        ExpectSameAsPlain<Mode>(y, draws.Exponent(3e6));
    }
}

TEST(PowerSteps, BasesNearOneMatchThePlainLoopRpn) {
    BasesNearOne<Rpn>(11);
}
TEST(PowerSteps, BasesNearOneMatchThePlainLoopClassic) {
    BasesNearOne<Classic>(12);
}

// Bases whose runs of equal steps are too short to take at once: every step is done, in RPN
// mode on the double unit, each checked for the products that the extended product rounded
// again to double would round the other way.
template <class Mode> void BasesOfShortRuns(std::uint64_t seed, double low, double high) {
    Draws draws(seed);
    for (int i = 0; i < 300; ++i) {
        const auto y = draws.NearOne<typename Mode::Real>(low, high);
        ExpectSameAsPlain<Mode>(y, draws.Exponent(4e6));
    }
}

TEST(PowerSteps, BasesOfShortRunsMatchThePlainLoopRpn) {
    BasesOfShortRuns<Rpn>(41, -10, -3.5);
}
TEST(PowerSteps, BasesOfShortRunsMatchThePlainLoopClassic) {
    BasesOfShortRuns<Classic>(42, -12, -2.2);
}

// The products rounded once to double stray from the extended products rounded again within
// the exponents the tests above use: the check on the double unit is needed, and works.
TEST(PowerSteps, ProductsRoundedTwiceDifferFromProductsRoundedOnce) {
    Draws draws(43);
    int differ = 0;
    for (int i = 0; i < 200 && differ < 20; ++i) {
        const double y = draws.NearOne<double>(-8, -5);
        const std::int32_t n = draws.Exponent(1e6);
        volatile double once = 1; // kept in memory: each product rounded once, on the double unit
        for (std::int32_t k = 0; k < n; ++k)
            once = once * y;
        const auto plain = Rpn::Plain(y, n);
        if (plain == Outcome<double>{once}) continue;
        ++differ;
        EXPECT_EQ(Rpn::Fast(y, n), plain) << Describe<Rpn>(y, n);
    }
    EXPECT_EQ(differ, 20);
}

// Bases from the subnormals to the largest magnitudes, and bases that leave 1 fast enough to
// cross many binades within the exponent.
template <class Mode> void BasesAcrossBinades(std::uint64_t seed, int lowest, int highest) {
    Draws draws(seed);
    for (int i = 0; i < 1000; ++i) {
        const auto y = draws.Coin() ? draws.AnyBinade<typename Mode::Real>(lowest, highest)
                                    : draws.NearOne<typename Mode::Real>(-3, -0.5);
        ExpectSameAsPlain<Mode>(y, draws.Exponent(2e6));
    }
}

TEST(PowerSteps, BasesAcrossBinadesMatchThePlainLoopRpn) {
    BasesAcrossBinades<Rpn>(21, -1074, 1023);
}
TEST(PowerSteps, BasesAcrossBinadesMatchThePlainLoopClassic) {
    BasesAcrossBinades<Classic>(22, -16445, 16383);
}

// Bases that overflow, reach zero or come to a value that repeats (a small subnormal that
// the rounding gives back) within a few million steps: the shortened loop ends at the same
// step, holds the last value before it to the bit, and keeps the end for any longer exponent.
template <class Mode> void TheLastStep(std::uint64_t seed, double low, double high) {
    Draws draws(seed);
    for (int i = 0; i < 40; ++i) {
        const auto y = std::abs(draws.NearOne<typename Mode::Real>(low, high));
        std::int32_t step = 1; // the step that overflows, gives zero or repeats
        for (typename Mode::Real r = 1, next = 0; step < 3000000; ++step, r = next)
            if (Mode::Step(r, y, next) || next == 0 || next == r) break;
        ASSERT_LT(step, 3000000) << Describe<Mode>(y, step);
        ExpectSameAsPlain<Mode>(y, step - 1);
        const auto end = Mode::Plain(y, step);
        EXPECT_EQ(Mode::Fast(y, step), end) << Describe<Mode>(y, step);
        EXPECT_EQ(Mode::Fast(y, 2147483647), end) << Describe<Mode>(y, 2147483647);
    }
}

TEST(PowerSteps, OverflowAndZeroAtTheSameStepRpn) {
    TheLastStep<Rpn>(31, -3.5, -2.4);
}
TEST(PowerSteps, OverflowAndZeroAtTheSameStepClassic) {
    TheLastStep<Classic>(32, -2.3, -1.5);
}
// The same with runs too short to take at once, through the subnormals in RPN mode.
TEST(PowerSteps, OverflowAndZeroAtTheSameStepShortRunsRpn) {
    TheLastStep<Rpn>(33, -3.6, -3.3);
}

TEST(PowerSteps, ExponentsOfZeroOrLessGiveOne) {
    const struct {
        double y;
        std::int32_t n;
        double expected;
    } cases[] = {
        {-3, -1, 1}, {-3, 0, 1}, {-2, -3, 1},          {-0.5, -2147483647, 1}, {-2, 3, -8},
        {-2, 2, 4},  {2, -3, 1}, {-1, 2147483647, -1}, {-1, -2147483647, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rpn::Fast(c.y, c.n), Outcome<double>{c.expected}) << c.y << " ^ " << c.n;
        EXPECT_EQ(Classic::Fast(c.y, c.n), Outcome<long double>{c.expected}) << c.y << " ^ " << c.n;
        if (c.n < 100) { // the plain loop runs every step
            EXPECT_EQ(Rpn::Plain(c.y, c.n), Outcome<double>{c.expected}) << c.y << " ^ " << c.n;
        }
    }
}

// The longest exponent, against results of the plain loop recorded once in power_cases.txt:
// one test per line, since a base far enough from 1 still costs seconds of steps.
struct RecordedPower {
    int line = 0;
    std::string mode, base, result;
};

void PrintTo(const RecordedPower& c, std::ostream* os) {
    *os << "power_cases.txt line " << c.line << ": " << c.mode << " " << c.base;
}

std::vector<RecordedPower> LoadRecordedPowers() {
    std::vector<RecordedPower> cases;
    std::ifstream file(PIVELLA_POWER_CASES);
    int lineNo = 0;
    for (std::string line; std::getline(file, line);) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        RecordedPower c;
        std::string bar;
        c.line = lineNo;
        fields >> c.mode >> bar >> c.base >> bar >> c.result;
        cases.push_back(c);
    }
    return cases;
}

class LongestExponent : public testing::TestWithParam<RecordedPower> {};

TEST_P(LongestExponent, MatchesTheRecordedPlainLoop) {
#if defined(__SANITIZE_ADDRESS__)
    // Up to a minute each under the sanitizers; the seeded tables above run the same paths there.
    GTEST_SKIP() << "the regular build compares these";
#endif
    const RecordedPower& c = GetParam();
    const bool overflow = c.result == "overflow";
    if (c.mode == "rpn") {
        const Outcome<double> expected =
            overflow ? Outcome<double>{std::nullopt, Fault::Overflow}
                     : Outcome<double>{std::strtod(c.result.c_str(), nullptr)};
        EXPECT_EQ(Rpn::Fast(std::strtod(c.base.c_str(), nullptr), 2147483647), expected);
    } else {
        ASSERT_EQ(c.mode, "classic");
        const Outcome<long double> expected =
            overflow ? Outcome<long double>{std::nullopt, Fault::Overflow}
                     : Outcome<long double>{std::strtold(c.result.c_str(), nullptr)};
        EXPECT_EQ(Classic::Fast(std::strtold(c.base.c_str(), nullptr), 2147483647), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Recorded, LongestExponent, testing::ValuesIn(LoadRecordedPowers()),
                         [](const testing::TestParamInfo<RecordedPower>& info) {
                             return "line_" + std::to_string(info.param.line);
                         });

TEST(PowerCaseFile, HoldsTheRecordedCases) {
    std::ifstream file(PIVELLA_POWER_CASES);
    ASSERT_TRUE(file) << PIVELLA_POWER_CASES;
    EXPECT_GE(LoadRecordedPowers().size(), 10u);
}

} // namespace
