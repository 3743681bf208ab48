/*
 * Writes extended reals as 15-digit decimal text and reads any text back as an extended real.
 * NumberToText takes its digits from ToDecimal, which expands the value to 18 digits with to_chars
 * and rounds them to 15. ReadStrict checks a text's form by hand and leaves the value to strtold_l
 * in a "C" locale made once; ReadNumber falls back on a repair loop built on ReadStrict when the
 * strict read fails.
 */
#include "engine/NumberText.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>

// The 18-digit expansion and the extended reads assume a 64-bit significand; any other long double
// stops the build.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the calculator needs the x86 80-bit extended real");

namespace pivella {

namespace {

// Significant digits in every written number; 18 are expanded first so that the rounding to 15
// sees the digits beyond them.
constexpr int kWrittenDigits = 15;
constexpr int kExpandedDigits = 18;

// Decimal digits of |value| (not zero): `digits` holds d1..dk without trailing zeros and
// |value| = 0.d1d2...dk x 10^exponent. Expanded to 18 digits, then rounded to 15.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal ToDecimal(long double magnitude) {
    char buffer[64];
    // Scientific with 17 digits after the point: the 18-digit integer nearest the scaled value.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                std::chars_format::scientific, kExpandedDigits - 1);
    const char* const end = result.ptr;
    char digits[kExpandedDigits] = {};
    int count = 0;
    const char* p = buffer;
    // to_chars gives "d.ddddddddddddddddde+XX": the loop keeps the digits before the 'e', skipping
    // the point, and the exponent is read after it.
    for (; p != end && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && count < kExpandedDigits) digits[count++] = *p;
    int exponent = 0;
    if (p != end) {
        ++p;
        if (p != end && *p == '+') ++p;
        // from_chars takes a '-' but not a '+', which is why the '+' is skipped first.
        std::from_chars(p, end, exponent);
    }

    // A 16th digit of 5 or more rounds the first 15 up, carrying as far as needed.
    int kept = kWrittenDigits;
    if (digits[kWrittenDigits] >= '5') {
        int i = kWrittenDigits - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        // All 15 digits were 9: 999999999999999.5 becomes "1" with the exponent one higher, so
        // NumberToText writes it as "1E15".
        if (i < 0) {
            digits[0] = '1';
            kept = 1;
            ++exponent;
        } else {
            ++digits[i];
        }
    }
    while (kept > 1 && digits[kept - 1] == '0')
        --kept;
    // The scientific exponent belongs to d.ddd; one more gives the 0.ddd form the struct
    // describes.
    return {std::string(digits, static_cast<std::size_t>(kept)), exponent + 1};
}

// Made once and kept, so strtold_l reads "." as the point whatever locale the program runs in.
locale_t CLocale() {
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Removes every occurrence of `c` (letters without regard to case).
void RemoveAll(std::string& text, char c) {
    const char lower = LowerAscii(c);
    std::erase_if(text, [lower](char x) { return LowerAscii(x) == lower; });
}

} // namespace

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

long double ReadWellFormed(const std::string& number) {
    return strtold_l(number.c_str(), nullptr, CLocale());
}

std::string NumberToText(long double value) {
    // NaN and the infinities are written as "0", like zero itself.
    if (value == 0 || std::isnan(value) || std::isinf(value)) return "0";
    const Decimal d = ToDecimal(std::fabs(value));
    const int k = static_cast<int>(d.digits.size());
    const int e = d.exponent;

    std::string text;
    if (value < 0) text.push_back('-');
    // e is the exponent of the 0.d form: e > 15 means 1E15 or more, e < -3 means below 0.0001. For
    // 0.00012, digits "12" and e = -3 give "0.00012"; for 1.5E-7, e = -6 gives "1.5E-7".
    if (e > 15 || e < -3) {
        text.push_back(d.digits[0]);
        if (k > 1) {
            text.push_back('.');
            text.append(d.digits, 1);
        }
        text.push_back('E');
        text.append(std::to_string(e - 1));
    } else if (e <= 0) {
        text.append("0.");
        text.append(static_cast<std::size_t>(-e), '0');
        text.append(d.digits);
    } else {
        const auto whole = static_cast<std::size_t>(e);
        // Fewer digits than whole places are padded with zeros: digits "12" with e = 4 give
        // "1200".
        if (d.digits.size() <= whole) {
            text.append(d.digits);
            text.append(whole - d.digits.size(), '0');
        } else {
            text.append(d.digits, 0, whole);
            text.push_back('.');
            text.append(d.digits, whole);
        }
    }
    return text;
}

std::string PlainNumberText(std::string_view number) {
    std::size_t i = 0;
    while (i < number.size() && number[i] == ' ')
        ++i;
    bool negative = false;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) negative = number[i++] == '-';

    // The mantissa's digits, and where its point stands among them.
    std::string digits;
    long long point = -1;
    for (; i < number.size() && (IsDigit(number[i]) || number[i] == '.'); ++i) {
        if (number[i] == '.')
            point = static_cast<long long>(digits.size());
        else
            digits.push_back(number[i]);
    }
    if (point < 0) point = static_cast<long long>(digits.size());
    if (i < number.size() && LowerAscii(number[i]) == 'e') {
        ++i;
        bool exponentNegative = false;
        if (i < number.size() && (number[i] == '+' || number[i] == '-'))
            exponentNegative = number[i++] == '-';
        long long exponent = 0;
        constexpr long long kHuge = 1'000'000'000'000LL; // beyond any number's digits
        for (; i < number.size() && IsDigit(number[i]); ++i)
            exponent = std::min(kHuge, exponent * 10 + (number[i] - '0'));
        point += exponentNegative ? -exponent : exponent;
    }

    // Leading and trailing zeros say nothing once the point's place is known.
    const std::size_t first = digits.find_first_not_of('0');
    // Only zeros, or no digits at all, give "0", whatever the sign.
    if (first == std::string::npos) return "0";
    digits.erase(0, first);
    // "0.0300E1" has digits "00300" and point 2; dropping two leading zeros leaves "300" with
    // point 0, the trailing zeros leave "3", and the text is "0.3".
    point -= static_cast<long long>(first);
    digits.erase(digits.find_last_not_of('0') + 1);

    const auto count = static_cast<long long>(digits.size());
    std::string text = negative ? "-" : "";
    if (point <= 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-point), '0');
        text += digits;
    } else if (point >= count) {
        text += digits;
        text.append(static_cast<std::size_t>(point - count), '0');
    } else {
        text.append(digits, 0, static_cast<std::size_t>(point));
        text += '.';
        text.append(digits, static_cast<std::size_t>(point));
    }
    return text;
}

StrictRead ReadStrict(std::string_view text) {
    StrictRead read;
    const std::size_t n = text.size();
    std::size_t i = 0;
    // A failure at index i is reported as i + 1, so a text that ends where a digit is needed
    // reports one past its end.
    auto failAt = [&](std::size_t index) {
        read.failPosition = index + 1;
        return read;
    };

    while (i < n && text[i] == ' ')
        ++i;
    const std::size_t numberStart = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t mantissaDigits = 0;
    bool point = false;
    for (; i < n; ++i) {
        if (IsDigit(text[i])) {
            ++mantissaDigits;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A sign or a point with no digit, such as "-" or ".", fails here.
    if (mantissaDigits == 0) return failAt(i);
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t exponentStart = i;
        while (i < n && IsDigit(text[i]))
            ++i;
        if (i == exponentStart) return failAt(i);
    }
    if (i != n) return failAt(i);

    // The text is well formed: the C library gives the correctly rounded extended value.
    const std::string number(text.substr(numberStart));
    const long double value = ReadWellFormed(number);
    // Only an overflow reads as infinite; a number too small for the extended range is still read
    // without failing.
    if (std::isinf(value)) {
        read.overflow = true;
        return read;
    }
    read.ok = true;
    read.value = value;
    return read;
}

NumberRead ReadNumber(std::string_view text) {
    // A lone sign reads as 0 without going through the repair.
    if (text == "-" || text == "+") return {};

    std::size_t first = 0;
    std::size_t last = text.size();
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    if (first == last) return {};

    // The strict read gets the whole text, blanks at its end included, which send it to the
    // repair.
    StrictRead read = ReadStrict(text);
    if (read.ok) return {read.value, false};
    if (read.overflow) return {0, true};

    // Repair: drop the exponent letters and blanks, then every character the reader trips on.
    std::string repaired(text);
    RemoveAll(repaired, 'e');
    RemoveAll(repaired, ' ');
    // Each pass removes every copy of the character at the failure, so the text shrinks and the
    // loop ends. "1.2.3" fails at its second point and becomes "123"; "1E5x" loses its 'E' first,
    // then its 'x', and reads as 15.
    while (!repaired.empty()) {
        read = ReadStrict(repaired);
        if (read.ok) return {read.value, false};
        if (read.overflow) return {0, true};
        // A text that fails only at its end (a lone sign) never comes from the calculator.
        if (read.failPosition > repaired.size()) return {};
        RemoveAll(repaired, repaired[read.failPosition - 1]);
    }
    return {};
}

long double TextToNumber(std::string_view text) {
    return ReadNumber(text).value;
}

double RoundToDecimals(int decimals, double x) {
    constexpr int kMaxScaleDigits = 18; // 10^18 is the largest power of ten in 64 bits
    // Decimals of zero or below leave the scale at 1 and round to a whole number.
    if (decimals > kMaxScaleDigits) return x;
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    if (x == 0) return 0;
    if (std::isnan(x) || std::isinf(x)) return x;

    // Rounding works on the magnitude in the extended real: -1.25 to one decimal scales to 12.5,
    // plus 0.5 gives 13, so the result is -1.3.
    const long double scaled = std::fabs(static_cast<long double>(x)) * scale + 0.5L;
    // The bound is 2^63: a scaled value at or beyond it does not fit the int64 and is returned
    // unrounded.
    if (!(scaled < 9223372036854775808.0L)) return x;
    const auto whole = static_cast<std::int64_t>(scaled);
    const long double rounded = static_cast<long double>(whole) / scale;
    return x > 0 ? static_cast<double>(rounded) : -static_cast<double>(rounded);
}

std::string DisplayText(double value, int decimals) {
    return NumberToText(RoundToDecimals(decimals, value));
}

double StackTextToDouble(std::string_view text) {
    const long double value = TextToNumber(text);
    // Every value beyond the double range is clamped, not only the shown text of the largest
    // double; an unreadable or overflowing text gives 0 through TextToNumber.
    if (value > DBL_MAX) return DBL_MAX;
    if (value < -DBL_MAX) return -DBL_MAX;
    return static_cast<double>(value);
}

} // namespace pivella
