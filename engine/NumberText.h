#pragma once
// The three conversions under the whole calculator: numbers are written with 15 significant
// digits in the general format, read back from any text without ever failing, and rounded to a
// number of decimals for display. The decimal separator is always "."; no locale is consulted.
#include <cstddef>
#include <string>
#include <string_view>

static_assert(sizeof(long double) > sizeof(double),
              "the calculator needs the 80-bit extended real");

namespace pivella {

// General format, 15 significant digits, E notation below 0.0001 and from 1E15 on.
std::string NumberToText(long double value);

// A well-formed number text (as ReadStrict reads it) written without an exponent: a "-" for a
// negative number, the digits with a "." only where a fraction follows, no leading zeros but
// the one before a point, no trailing zeros after it ("-1.50E2" is "-150", "2.5E-3" is
// "0.0025", any zero is "0"). It reads as exactly the same number. The exponent must keep the
// number within a few thousand digits of the point (any number the calculator can hold is).
std::string PlainNumberText(std::string_view number);

// Reads any text as a number: the strict reader first, then a repair loop that removes the
// characters it trips on. Unreadable text, and text beyond the extended range, read as 0.
long double TextToNumber(std::string_view text);

// The same reading, with a text beyond the extended range told apart from one that reads as 0:
// `overflow` is set (and `value` is 0) when the read that would give the value overflows.
struct NumberRead {
    long double value = 0;
    bool overflow = false;
};
NumberRead ReadNumber(std::string_view text);

// The strict reader: optional leading blanks, sign, digits with at most one point, optional
// exponent, nothing after. On failure `failPosition` is the 1-based index of the first character
// that does not fit (one past the end when a digit is still missing there).
struct StrictRead {
    bool ok = false;
    bool overflow = false; // the text is well formed but beyond the extended range
    std::size_t failPosition = 0;
    long double value = 0;
};
StrictRead ReadStrict(std::string_view text);

// What both readers of number texts build on: this file's, and the X text's own reader, which
// reads the same texts piece by piece (engine/EntryText.cpp).
bool IsDigit(char c);    // '0' to '9'
char LowerAscii(char c); // 'A' to 'Z' made lower case, every other character as it is

// A well-formed number text read by the C library in the "C" locale: the correctly rounded
// extended real, infinite beyond the extended range.
long double ReadWellFormed(const std::string& number);

// x rounded half away from zero to `decimals` decimals through a 64-bit integer; x unchanged
// when it is too large to scale (or `decimals` is beyond what a 64-bit scale can hold).
double RoundToDecimals(int decimals, double x);

// What the fields show for a value: rounded to `decimals` decimals, in the general format.
std::string DisplayText(double value, int decimals);

// A stack text read as a double. The 15-digit text of the largest doubles
// ("1.79769313486232E308") lies just beyond the double range; such texts read as the
// largest double of their sign rather than overflow.
double StackTextToDouble(std::string_view text);

} // namespace pivella
