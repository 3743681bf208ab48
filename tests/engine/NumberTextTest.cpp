// Number texts: writing with 15 significant digits, reading any text, rounding for display.
#include "engine/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

using pivella::NumberToText;
using pivella::RoundToDecimals;
using pivella::TextToNumber;

// Zero of either sign is written "0". Values get at most 15 significant digits, with trailing
// zeros dropped. The exponent form is used from 1E15 up and below 0.0001, so 999999999999999 and
// 0.0001 stay plain while 1E15 and 1E-5 do not.
TEST(NumberToText, WritesTheGeneralFormat) {
    const struct {
        long double value;
        const char* text;
    } cases[] = {
        {0.0L, "0"},
        {-0.0L, "0"},
        {0.5L, "0.5"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {-0.00000025, "-2.5E-7"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {1234567890123456.0, "1.23456789012346E15"},
        {1000000000000000.0, "1E15"},
        {2432902008176640000.0, "2.43290200817664E18"},
        {3.141592653589793, "3.14159265358979"},
        {3.14159265358979323851L, "3.14159265358979"},
        {123456.7, "123456.7"},
        {100.0, "100"},
        {-12.0, "-12"},
        {999999999999999.5L, "1E15"},
        {DBL_MAX, "1.79769313486232E308"},
        {-DBL_MAX, "-1.79769313486232E308"},
        {DBL_TRUE_MIN, "4.94065645841247E-324"},
        {1e-310, "9.99999999999997E-311"}, // a subnormal: only its first digits are exact
        {1e-310L, "1E-310"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberToText(c.value), c.text) << c.text;
}

// An independent writing of the rule: the 18 significant digits that printf gives (exact in
// glibc), then rounded to 15 by their 16th digit.
std::string ByTheRule(long double v) {
    // Zero returns early, before the digit and exponent arithmetic below.
    if (v == 0) return "0";
    char buf[64];
    // %.17Le gives 18 significant digits: one before the point and 17 after. fabs leaves the sign
    // to be added at the end.
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(v));
    std::string digits;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    // The exponent of %e plus one is the number of digits before the point. For 1.5e2 it is 3.
    int exponent = std::atoi(p + 1) + 1;
    // Only the 16th digit decides, and a 5 there rounds up whatever digits 17 and 18 hold.
    const bool up = digits[15] >= '5';
    digits.resize(15);
    if (up) {
        int i = 14;
        // Nines turn into zeros as the carry moves left. If all 15 digits were nines, the text
        // becomes 1 followed by zeros one place higher. For 9.999999999999995, the 15 nines give
        // "1" with exponent 2, written "10".
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i < 0) {
            digits = "1" + digits.substr(0, 14);
            ++exponent;
        } else {
            ++digits[i];
        }
    }
    // Trailing zeros go, but one digit always stays.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string out = v < 0 ? "-" : "";
    const int k = static_cast<int>(digits.size());
    // This matches the switch in NumberToText. With exponent -3 (0.0001) the text is plain, "0."
    // then 3 zeros then "1"; with -4 (1E-5) it is the exponent form.
    if (exponent > 15 || exponent < -3) {
        out += digits.substr(0, 1);
        if (k > 1) out += "." + digits.substr(1);
        out += "E" + std::to_string(exponent - 1);
    } else if (exponent <= 0) {
        out += "0." + std::string(-exponent, '0') + digits;
    } else if (k <= exponent) {
        // All digits come before the point, padded with zeros: digits "1" with exponent 3 give
        // "100".
        out += digits + std::string(exponent - k, '0');
    } else {
        out += digits.substr(0, exponent) + "." + digits.substr(exponent);
    }
    return out;
}

// Each boundary is tried at exponents -300 to 300 in steps of 23. The walk starts 4 steps below
// with nextafter and takes 8 steps upward, so the values straddle each half-way point on both
// sides.
TEST(NumberToText, FollowsTheRoundingRuleNearEveryBoundary) {
    // Values around the 15-digit half-way points: ...4999..., ...5000..., and their neighbours.
    const char* boundaries[] = {"1.234567890123445",     "1.2345678901234449999",
                                "1.2345678901234450001", "9.999999999999995",
                                "9.9999999999999949999", "999999999999999.5",
                                "999999999999999.4999",  "0.1234567890123455",
                                "5.0000000000000005",    "2.5000000000000015"};
    for (const char* b : boundaries) {
        for (int e = -300; e <= 300; e += 23) {
            const long double base =
                std::strtold((std::string(b) + "E" + std::to_string(e)).c_str(), nullptr);
            long double v = base;
            for (int step = 0; step < 4; ++step)
                v = std::nextafter(v, 0.0L);
            for (int step = 0; step < 8; ++step, v = std::nextafter(v, HUGE_VALL)) {
                EXPECT_EQ(NumberToText(v), ByTheRule(v)) << b << "E" << e;
                const double d = static_cast<double>(v);
                // A long double beyond the double range becomes infinity when cast, and has no
                // text to compare.
                if (!std::isfinite(d)) continue;
                EXPECT_EQ(NumberToText(d), ByTheRule(d)) << b << "E" << e << " as double";
            }
        }
    }
}

TEST(NumberToText, WritesPowersOfTenExactly) {
    for (int e = -310; e <= 308; ++e) {
        const double v = std::strtod(("1E" + std::to_string(e)).c_str(), nullptr);
        EXPECT_EQ(NumberToText(v), ByTheRule(v)) << e;
        EXPECT_EQ(NumberToText(std::nextafter(v, 0.0)), ByTheRule(std::nextafter(v, 0.0))) << e;
        EXPECT_EQ(NumberToText(std::nextafter(v, HUGE_VAL)), ByTheRule(std::nextafter(v, HUGE_VAL)))
            << e;
        if (e < -307) continue; // subnormals keep fewer than 15 exact digits
        std::string expected;
        if (e > 14 || e < -4)
            expected = "1E" + std::to_string(e);
        else if (e < 0)
            expected = "0." + std::string(-e - 1, '0') + "1";
        else
            expected = "1" + std::string(e, '0');
        EXPECT_EQ(NumberToText(v), expected) << e;
        EXPECT_EQ(NumberToText(-v), "-" + expected) << e;
    }
}

TEST(TextToNumber, ReadsBackWhatWasWrittenTo15Digits) {
    // Random 64-bit patterns read as doubles reach every exponent, subnormals included. NaN and
    // infinities are skipped.
    std::mt19937_64 random(20261213);
    for (int i = 0; i < 200000; ++i) {
        double v;
        const std::uint64_t bits = random();
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) continue;
        const std::string text = NumberToText(v);
        const long double back = TextToNumber(text);
        // Same 15 significant digits: writing the value read back gives the same text.
        ASSERT_EQ(NumberToText(back), text) << text;
        if (v != 0) {
            // Half a unit in the 15th significant digit is at most 5e-15 of the value (when the
            // first digit is 1), so a correct reading stays within this bound.
            ASSERT_LE(std::fabs(static_cast<long double>(back) - v),
                      std::fabs(static_cast<long double>(v)) * 5e-15L)
                << text;
        }
    }
}

// Repairs shown here: an empty or sign-only text reads 0; blanks, commas and letters are dropped
// ("1,5" gives 15); a text with two points reads as its digits alone (123); an exponent out of
// range reads 0.
TEST(TextToNumber, RepairsWhatTheStrictReaderRejects) {
    const struct {
        const char* text;
        long double value;
    } cases[] = {
        {"12.", 12},
        {"-0.", 0},
        {"-05", -5},
        {"1E-5", 1e-5L},
        {"2.43290200817664E18", 2432902008176640000.0L},
        {"1.5E-", 1.5L},
        {"1E", 1},
        {"", 0},
        {"   ", 0},
        {"-", 0},
        {"+", 0},
        {" -", 0},
        {"\t5", 5},
        {"1 000", 1000},
        {"1,5", 15},
        {"abc", 0},
        {"12abc3", 123},
        {"1.2.3", 123},
        {".5", 0.5L},
        {"5.", 5},
        {"+7", 7},
        {"  42", 42},
        {"1e5", 100000},
        {"1E99999", 0},
        {"1E-99999", 0},
        {"-1E99999", 0},
        {"e", 0},
        {"E+", 0},
        {".", 0},
        {"1.79769313486232E308", 1.79769313486232e308L},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToNumber(c.text), c.value) << '"' << c.text << '"';
}

// A runaway loop on such a text is caught by the test's own time limit (ctest's TIMEOUT).
TEST(TextToNumber, NeverFailsOrHangsOnHostileText) {
    // A text beyond the extended range reads as 0, not infinity.
    EXPECT_EQ(TextToNumber(std::string(100000, '7')), 0); // beyond the extended range
    EXPECT_EQ(TextToNumber("0." + std::string(100000, '3')), 1.0L / 3.0L);
    // 100,000 ones scaled by 10^-99990 leave 10 integer digits (100000 - 99990), so the value is
    // 1.111…e9 and the leading digits must survive.
    EXPECT_EQ(TextToNumber(std::string(100000, '1') + "E-99990"), 1.11111111111111111111e9L);

    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        // Every byte value can appear, NUL included, because the string's length is set before it
        // is filled.
        std::string text(random() % 300, '\0');
        for (char& c : text)
            c = static_cast<char>(random());
        const long double v = TextToNumber(text);
        EXPECT_TRUE(std::isfinite(v));
    }
    std::string big(100000, '\0');
    for (char& c : big)
        c = static_cast<char>(random());
    EXPECT_TRUE(std::isfinite(TextToNumber(big)));
}

// A French locale (decimal comma) is compiled into a private folder when the system has none.
bool UseFrenchNumbers() {
    // The system's own French locale is tried first, and the private folder is used only when it
    // is missing.
    if (std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) return true;
    const std::string folder = testing::TempDir() + "pivella-locales";
    const std::string command = "mkdir -p '" + folder + "' && localedef -i fr_FR -f UTF-8 '" +
                                folder + "/fr_FR.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) > 1) return false; // 1: compiled, with warnings
    // LOCPATH makes the setlocale call below look in the folder just filled by localedef.
    setenv("LOCPATH", folder.c_str(), 1);
    return std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr;
}

TEST(TextToNumber, IgnoresTheLocale) {
    if (!UseFrenchNumbers()) GTEST_SKIP() << "no French locale can be set up here";
    // The check confirms the decimal point really is a comma before the reader and writer are
    // tested under it.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(TextToNumber("2.5"), 2.5L);
    EXPECT_EQ(TextToNumber("1.5E-"), 1.5L);
    EXPECT_EQ(NumberToText(2.5), "2.5");
    EXPECT_EQ(NumberToText(1.0 / 3.0), "0.333333333333333");
    std::setlocale(LC_NUMERIC, "C");
}

// A negative n rounds like 0 (2.5 gives 3). From n = 19 upward the value comes back unchanged.
// Values at 1E16 and above, and DBL_MAX, are left as they are.
TEST(RoundToDecimals, RoundsHalfAwayFromZero) {
    const struct {
        int n;
        double x;
        double expected;
    } cases[] = {
        {4, 2.0 / 3.0, 0.6667},
        {4, -2.0 / 3.0, -0.6667},
        {4, 0.00004, 0},
        {4, 0.00005, 0.0001},
        {4, 1e20, 1e20},
        {4, 1e16, 1e16},
        {4, -1e16, -1e16},
        {2, 0.125, 0.13},
        {2, 2.345, 2.35},
        {2, 2.355, 2.35},
        {0, 2.5, 3},
        {0, -2.5, -3},
        {10, 1.0 / 3.0, 0.3333333333},
        {0, 0, 0},
        {-3, 2.5, 3},
        {18, 0.5, 0.5},
        {19, 1.0 / 3.0, 1.0 / 3.0},
        {99, 1.0 / 3.0, 1.0 / 3.0},
        {4, 922337203685477.0, 922337203685477.0},
        {4, DBL_MAX, DBL_MAX},
        {4, DBL_TRUE_MIN, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToDecimals(c.n, c.x), c.expected) << c.n << " " << c.x;
}

TEST(StackTextToDouble, ReadsTheLargestDoubleTextsAsTheLargestDouble) {
    // The 15-digit text of DBL_MAX, 1.79769313486232E308, is larger than DBL_MAX itself
    // (1.7976931348623157E308). Read plainly it would be out of range, but here it maps back to
    // the largest double.
    EXPECT_EQ(pivella::StackTextToDouble("1.79769313486232E308"), DBL_MAX);
    EXPECT_EQ(pivella::StackTextToDouble("-1.79769313486232E308"), -DBL_MAX);
    EXPECT_EQ(pivella::StackTextToDouble("0.25"), 0.25);
}

} // namespace
