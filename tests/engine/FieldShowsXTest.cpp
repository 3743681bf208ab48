// The X field never shows one number while the calculator holds another: after every key and
// every paste, in both modes, the X text read by the strict reader is X itself, and a digit or
// the point never goes into an exponent. Random keys and
// pastes (seeded, so a failure replays) press on numbers near 15 digits, with exponents, at
// the edges of the double range, and check it after each step.
#include "engine/Calculator.h"
#include "engine/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using pivella::Calculator;
using pivella::Fault;
using pivella::Key;
using pivella::Mode;

// What the X field may show for X: the text it reads as exactly (a number being typed, a
// pasted number), a lone "-" while X is 0 (a sign awaiting its digits), or X as a result is
// shown (rounded to the Fix setting, or its 15-digit text, as Int and Rnd show it). Returns
// what is wrong, or nothing.
std::string WhatIsWrong(const Calculator& calc) {
    const std::string& text = calc.XText();
    const double x = calc.State().XValue;
    if (text == "-") return x == 0 ? "" : "a lone sign while X is not 0";
    const std::string level0 = calc.Stack().empty() ? "" : calc.Stack().front();
    if (level0 != pivella::NumberToText(x)) return "level 0 is " + level0;
    if (text == pivella::DisplayText(x, calc.State().FixDigits) || text == pivella::NumberToText(x))
        return "";
    const pivella::StrictRead read = pivella::ReadStrict(text);
    if (!read.ok) return "the strict reader refuses the text";
    // X holds the typed number rounded to a double; the largest shown text stands for the
    // largest double.
    const long double value = read.value;
    const double stored =
        std::fabs(value) > DBL_MAX ? (value < 0 ? -DBL_MAX : DBL_MAX) : static_cast<double>(value);
    if (stored != x) return "the text reads as " + pivella::NumberToText(value);
    return "";
}

// A number text as a user pastes it: 1 to 18 significant digits, a point anywhere, often an
// exponent that takes it near the ends of the double range, sometimes a sign.
std::string RandomNumber(std::mt19937_64& random) {
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::string text;
    if (pick(0, 2) == 0) text += '-';
    const int digits = pick(0, 3) == 0 ? pick(1, 4) : pick(13, 18);
    const int point = pick(-1, digits);
    for (int i = 0; i < digits; ++i) {
        if (i == point) text += i == 0 ? "0." : ".";
        text += static_cast<char>('0' + (i == 0 ? pick(1, 9) : pick(0, 9)));
    }
    switch (pick(0, 5)) {
    case 0:
        break; // no exponent
    case 1:
        text += "E" + std::to_string(pick(-330, 330));
        break;
    case 2:
        text += "E" + std::to_string(pick(300, 310)); // near the largest double
        break;
    case 3:
        text += "E-" + std::to_string(pick(300, 325)); // among the subnormals
        break;
    default:
        text += (pick(0, 1) ? "E" : "E-") + std::to_string(pick(0, 20));
        break;
    }
    return text;
}

// The keys a user presses while typing numbers come often; every key comes sometimes.
Key RandomKey(std::mt19937_64& random) {
    static const Key entryKeys[] = {
        Key::Digit0,     Key::Digit1,    Key::Digit5,       Key::Digit9,  Key::Point,
        Key::ChangeSign, Key::Backspace, Key::Backspace,    Key::Enter,   Key::Plus,
        Key::Multiply,   Key::Divide,    Key::Square,       Key::Inverse, Key::FixUp,
        Key::FixDown,    Key::Exchange,  Key::MemoryRecall, Key::LastX,   Key::MemoryAdd};
    std::uniform_int_distribution<int> coin(0, 3);
    if (coin(random) != 0) {
        std::uniform_int_distribution<std::size_t> entry(0, std::size(entryKeys) - 1);
        return entryKeys[entry(random)];
    }
    std::uniform_int_distribution<int> any(0, pivella::KeyCount - 1);
    return static_cast<Key>(any(random));
}

TEST(FieldShowsX, AfterEveryRandomKeyAndPaste) {
    constexpr std::uint64_t kSeed = 20261213;
    constexpr int kSequences = 4000;
    constexpr int kSteps = 40;
    std::mt19937_64 random(kSeed);
    int failures = 0;
    for (int sequence = 0; sequence < kSequences && failures < 5; ++sequence) {
        const Mode mode = sequence % 2 == 0 ? Mode::Rpn : Mode::Classic;
        Calculator calc(std::uniform_int_distribution<int>(0, 10)(random), mode);
        std::ostringstream steps;
        for (int step = 0; step < kSteps; ++step) {
            if (std::uniform_int_distribution<int>(0, 5)(random) == 0) {
                const std::string number = RandomNumber(random);
                steps << " paste:" << number;
                (void)calc.EnterNumber(number);
            } else {
                const Key key = RandomKey(random);
                steps << " k" << static_cast<int>(key);
                const bool entryKey = key <= Key::Point;
                if (calc.Press(key) == Fault::None && entryKey &&
                    calc.XText().find('E') != std::string::npos) {
                    ADD_FAILURE() << "sequence " << sequence << ":" << steps.str()
                                  << "\n  a digit or the point went into an exponent: \""
                                  << calc.XText() << "\"";
                    ++failures;
                    break;
                }
            }
            const std::string wrong = WhatIsWrong(calc);
            if (!wrong.empty()) {
                ADD_FAILURE() << "sequence " << sequence << " ("
                              << (mode == Mode::Rpn ? "rpn" : "classic") << "):" << steps.str()
                              << "\n  X text \"" << calc.XText() << "\", X "
                              << pivella::NumberToText(calc.State().XValue) << ": " << wrong;
                ++failures;
                break;
            }
        }
    }
}

// A digit or the point after a pasted number goes on writing that number, never its exponent.
TEST(FieldShowsX, ADigitAfterAPasteExtendsTheNumber) {
    struct Case {
        const char* pasted;
        Key key;
        std::string text;
    };
    // The largest shown number is the largest double, written with the digits that read as it.
    const std::string largest = "-17976931348623157" + std::string(292, '0') + ".";
    const Case cases[] = {
        {"1E5", Key::Digit2, "1000002"},
        {"1E5", Key::Point, "100000."},
        {"-1E-5", Key::Digit3, "-0.000013"},
        {"-1E-5", Key::Backspace, "-0.0000"},
        {"2.5E-3", Key::Digit1, "0.00251"},
        {"1.50E2", Key::Point, "150."},
        {"0.000E-5", Key::Digit7, "7"},
        {"12.5", Key::Digit0, "12.50"},
        {"-1.79769313486232E308", Key::Point, largest},
    };
    for (const Case& c : cases) {
        for (const Mode mode : {Mode::Rpn, Mode::Classic}) {
            Calculator calc(4, mode);
            ASSERT_EQ(calc.EnterNumber(c.pasted), Fault::None) << c.pasted;
            ASSERT_EQ(calc.Press(c.key), Fault::None) << c.pasted;
            EXPECT_EQ(calc.XText(), c.text) << c.pasted;
            EXPECT_EQ(WhatIsWrong(calc), "") << c.pasted;
        }
    }
}

} // namespace
