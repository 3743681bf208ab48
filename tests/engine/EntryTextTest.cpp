// The X text kept piece by piece must read exactly as the whole text read at once, whatever
// was typed, removed or assigned, and however long it grew.
#include "engine/EntryText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using pivella::EntryText;
using pivella::NumberRead;
using pivella::ReadNumber;

// Same value bit for bit (the sign of zero included), same overflow.
void ExpectSameRead(const EntryText& entry) {
    // The reference is the whole text read in one pass by ReadNumber. Read() on the kept pieces
    // must agree with it, whatever edits led to this text.
    const NumberRead whole = ReadNumber(entry.Text());
    const NumberRead kept = entry.Read();
    // Texts longer than 80 characters are cut to their first and last 40 for the failure message,
    // so a 20,000-digit case still prints a readable line.
    const std::string shown =
        entry.Text().size() > 80
            ? entry.Text().substr(0, 40) + "..." + entry.Text().substr(entry.Text().size() - 40)
            : entry.Text();
    EXPECT_EQ(kept.overflow, whole.overflow) << '"' << shown << '"';
    // The bytes are compared rather than using ==, because == calls 0 and -0 equal. Bytes past the
    // first 10 are not compared, so whatever the type holds beyond them does not count.
    EXPECT_EQ(std::memcmp(&kept.value, &whole.value, 10), 0)
        << '"' << shown << "\" " << kept.value << " vs " << whole.value;
}

// The exact decimal of a long double, as printf writes it with enough places.
std::string Exact(long double v, int places) {
    // snprintf cuts a text that is too long instead of writing past the buffer. The 6000 extra
    // characters leave room for the sign, the point and the integer digits of LDBL_MAX, the
    // largest value passed here.
    std::vector<char> buffer(static_cast<std::size_t>(places) + 6000);
    std::snprintf(buffer.data(), buffer.size(), "%.*Lf", places, v);
    return buffer.data();
}

// Halves a decimal "0.ddd" exactly (one more place).
std::string HalfOfFraction(const std::string& text) {
    // Long division by 2 from the left, with the remainder carried into the next digit. For
    // "0.25": 2 gives 1, remainder 0; 5 gives 2, remainder 1; the last place gets 5, so the result
    // is "0.125". The input must be "0." followed only by digits.
    std::string out = "0.";
    int carry = 0;
    for (std::size_t i = 2; i < text.size(); ++i) {
        const int d = carry * 10 + (text[i] - '0');
        out += static_cast<char>('0' + d / 2);
        carry = d % 2;
    }
    // A remainder of 1 is half a unit in the last place, which is a 5 in the new place. A 0 is
    // appended when there is no remainder, so the text always grows by exactly one place.
    out += carry ? '5' : '0';
    return out;
}

// Adds two non-negative decimal integers.
std::string AddIntegers(std::string a, std::string b) {
    if (a.size() < b.size()) std::swap(a, b);
    // The shorter number is padded with zeros on the left, so the two texts line up digit for
    // digit from the right.
    b.insert(0, a.size() - b.size(), '0');
    int carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        const int d = (a[i] - '0') + (b[i] - '0') + carry;
        a[i] = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    return carry ? "1" + a : a;
}

// There are 3000 rounds with seed 11, so a failure replays. Each round assigns a start and then
// makes up to 59 edits: about a quarter are PopBack, even on an empty text, and the rest append a
// character from `appended`.
TEST(EntryText, ReadsAsTheWholeTextAfterEveryEdit) {
    const std::vector<std::string> starts = {
        "",     "0",       "-",     "0.",  "-0.", "1.5E-", "1E-5", "2.43290200817664E18",
        "1E20", "-2.5E-7", "1E",    "1e+", " 12", "+5",    "12 ",  "1.2.3",
        "--5",  "E5",      "\t7",   "x9",  "-.",  ".",     "e",    "1.79769313486232E308",
        "- 1",  "1E-4960", "9E4931"};
    // Characters repeated here are drawn more often. This favours runs of zeros and nines and
    // second points, exponents and signs, which the reader must repair the same way the whole
    // reader does.
    const std::string appended = "0123456789000000999999..eE--+ x";
    std::mt19937 random(11);
    EntryText entry;
    for (int round = 0; round < 3000; ++round) {
        // One EntryText serves every round, so Assign must clear everything the previous round's
        // edits left behind.
        entry.Assign(starts[random() % starts.size()]);
        ExpectSameRead(entry);
        const int edits = static_cast<int>(random() % 60);
        for (int i = 0; i < edits; ++i) {
            if (random() % 4 == 0)
                entry.PopBack();
            else
                entry.Append(appended[random() % appended.size()]);
            ExpectSameRead(entry);
        }
    }
}

TEST(EntryText, KeepsTheTextAndItsPoint) {
    EntryText entry;
    entry.Assign("-12");
    entry.Append('.');
    entry.Append('5');
    EXPECT_EQ(entry.Text(), "-12.5");
    EXPECT_TRUE(entry.Contains('.'));
    EXPECT_TRUE(entry.Contains('-'));
    EXPECT_FALSE(entry.Contains('E'));
    // These two PopBacks remove the 5 and then the point. Contains must then report the point as
    // gone.
    entry.PopBack();
    entry.PopBack();
    EXPECT_FALSE(entry.Contains('.'));
    // PopBack on an empty text leaves it empty, and the empty text reads as 0.
    entry.Assign("");
    entry.PopBack();
    EXPECT_EQ(entry.Text(), "");
    EXPECT_EQ(entry.Read().value, 0);
}

// value is compared only for cases whose overflow is false.
struct LongCase {
    const char* name;
    std::string text;
    long double value;
    bool overflow;
};

// Texts where the digits far from the first decide: at the edges of the extended range and on
// the midpoints between neighbouring extended reals (which round to the even one).
std::vector<LongCase> LongCases() {
    const std::string one = Exact(1.0L, 0);
    // substr(1) drops the leading "0", so the result can follow "1" directly. 2^-64 is the gap to
    // the midpoint between 1 and aboveOne. Its exact decimal needs fewer than 80 places.
    const std::string halfUlpOfOne = Exact(std::ldexp(1.0L, -64), 80).substr(1); // ".0000..."
    const long double aboveOne = std::nextafter(1.0L, 2.0L);
    const std::string largest = Exact(LDBL_MAX, 0);
    // This is LDBL_MAX plus 2^16319. From this integer upward a text reads as an overflow (see the
    // cases "the overflow threshold").
    const std::string threshold = AddIntegers(largest, Exact(std::ldexp(1.0L, 16319), 0));
    // There are enough places to write the smallest subnormal exactly. Halving it gives the
    // midpoint between 0 and it, which reads as 0 because ties go to the even neighbour.
    const std::string smallest = Exact(std::numeric_limits<long double>::denorm_min(), 16450);
    const std::string halfSmallest = HalfOfFraction(smallest);
    const long double denorm = std::numeric_limits<long double>::denorm_min();
    // These 13,000 zeros put the digit that decides the rounding far beyond the digits near the
    // start.
    const std::string far(13000, '0');
    std::string belowThreshold = threshold;
    // Lowering the last digit by one gives an integer just under the threshold. With "." and far
    // zeros and a 1 after it, the text is still under the threshold and reads as LDBL_MAX.
    belowThreshold.back() = static_cast<char>(belowThreshold.back() - 1);

    // LDBL_MAX has 4,933 integer digits and starts with 1, so 4,932 sevens fit and 4,933 sevens
    // overflow.
    return {
        {"4,932 sevens", std::string(4932, '7'),
         std::strtold(std::string(4932, '7').c_str(), nullptr), false},
        {"4,933 sevens", std::string(4933, '7'), 0, true},
        {"10^4932", "1" + std::string(4932, '0'), 1e4932L, false},
        {"the largest extended real", largest, LDBL_MAX, false},
        {"just below the overflow threshold", belowThreshold + "." + far + "1", LDBL_MAX, false},
        {"the overflow threshold", threshold, 0, true},
        {"the overflow threshold, point and zeros", threshold + "." + far, 0, true},
        {"midpoint after 1", one + halfUlpOfOne, 1.0L, false},
        {"midpoint after 1, far zeros", one + halfUlpOfOne + far, 1.0L, false},
        {"just above the midpoint after 1", one + halfUlpOfOne + far + "1", aboveOne, false},
        {"just above the midpoint, nearer", one + halfUlpOfOne + "0001", aboveOne, false},
        {"just below the midpoint after 1",
         one + halfUlpOfOne.substr(0, halfUlpOfOne.find_last_not_of('0')) + "4" + far + "9", 1.0L,
         false},
        {"the smallest subnormal", smallest, denorm, false},
        {"half the smallest subnormal", halfSmallest, 0, false},
        {"just above half the smallest", halfSmallest + far + "1", denorm, false},
        {"zeros then a digit", "0." + std::string(6000, '0') + "1", 0, false},
        {"a huge exponent", "1E" + std::string(5000, '9'), 0, true},
        {"a huge negative exponent", "1E-" + std::string(5000, '9'), 0, false},
        {"zero with a huge exponent", "0.000E" + std::string(5000, '9'), 0, false},
        {"a long number scaled back", std::string(20000, '1') + "E-19990",
         1.11111111111111111111e9L, false},
        {"a long repaired number", "1E5." + std::string(20000, '3'),
         std::strtold("15.33333333333333333333333333333", nullptr), false},
    };
}

// Each case is read fresh, then its second half is popped off and typed back on. The read must
// match the whole reader at both points, and the retyped text must equal the original.
TEST(EntryText, ReadsLongTextsLikeTheWholeReader) {
    for (const LongCase& c : LongCases()) {
        SCOPED_TRACE(c.name);
        EntryText entry;
        entry.Assign(c.text);
        ExpectSameRead(entry);
        EXPECT_EQ(entry.Read().overflow, c.overflow);
        if (!c.overflow) {
            EXPECT_EQ(entry.Read().value, c.value);
        }

        // The same text reached again after taking away and retyping its end.
        const std::string tail = c.text.substr(c.text.size() / 2);
        // Only the first half of the text remains. For a threshold case, this is a shorter integer
        // cut mid-number.
        for (std::size_t i = 0; i < tail.size(); ++i)
            entry.PopBack();
        ExpectSameRead(entry);
        for (const char ch : tail)
            entry.Append(ch);
        // Retyping restores the text character for character, which also shows that each PopBack
        // removed exactly one character.
        EXPECT_EQ(entry.Text(), c.text);
        ExpectSameRead(entry);
    }
}

} // namespace
