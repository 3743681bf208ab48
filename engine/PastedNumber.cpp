// The paste's reader: the text is decoded and normalised, the blanks around it go, then one
// number is read with what may stand around it (sign, currency, trailing minus, parentheses).
#include "engine/PastedNumber.h"

#include "engine/NumberText.h"

#include <algorithm>

namespace pivella {

namespace {

// The code points of a UTF-8 text; nothing for a malformed text or one of more than
// PasteLengthLimit characters.
std::optional<std::u32string> Decode(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (out.size() == PasteLengthLimit) return std::nullopt;
        const auto lead = static_cast<unsigned char>(text[i]);
        char32_t c = 0;
        std::size_t extra = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            c = lead & 0x1F;
            extra = 1;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            c = lead & 0x0F;
            extra = 2;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            c = lead & 0x07;
            extra = 3;
            least = 0x10000;
        } else {
            return std::nullopt;
        }
        if (text.size() - i <= extra) return std::nullopt;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

// What the compatibility normalisation (NFKC) does to the characters a number may be written
// with: the full-width forms become their ASCII characters (digits, signs, separators, "E",
// "$") and the full-width pound its sign; the no-break, narrow, thin and other typographic
// spaces become the blank. Other characters stay as they are: a digit of another script, or a
// superscript, is not read as an ASCII digit.
char32_t Normalised(char32_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E) return c - 0xFF01 + 0x21;
    if (c == 0xFFE1) return 0xA3;
    if (c == 0xA0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000)
        return U' ';
    return c;
}

bool IsBlankOrLineEnd(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f';
}

bool IsAsciiDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// Characters that may stand between the digits of a number: its decimal separator or its
// grouping marks.
bool IsMark(char32_t c) {
    return c == U'.' || c == U',' || c == U' ' || c == U'\'' || c == U'\u2019';
}

constexpr char32_t kMinusSign = U'\u2212';
constexpr char32_t kEnDash = U'\u2013';

// Reads a number's digits, grouping marks and decimal separator into a number text ("-" not
// included): the integer digits ("0" when there are none), then "." and the decimals when the
// number has a decimal separator. Nothing when the marks break a rule.
std::optional<std::string> MantissaText(std::u32string_view m) {
    for (std::size_t k = 0; k + 1 < m.size(); ++k)
        if (IsMark(m[k]) && IsMark(m[k + 1])) return std::nullopt;
    const auto dots = std::count(m.begin(), m.end(), U'.');
    const auto commas = std::count(m.begin(), m.end(), U',');
    std::size_t decimal = std::u32string_view::npos;
    if (dots > 0 && commas > 0) {
        decimal = m.find_last_of(U".,");
        if (std::count(m.begin(), m.end(), m[decimal]) != 1) return std::nullopt;
    } else if (dots + commas == 1) {
        decimal = m.find_first_of(U".,");
    }
    const std::u32string_view whole = m.substr(0, decimal);
    const std::u32string_view decimals =
        decimal == std::u32string_view::npos ? std::u32string_view() : m.substr(decimal + 1);

    std::string text;
    char32_t grouping = 0;
    std::size_t groupDigits = 0;
    bool firstGroup = true;
    for (const char32_t c : whole) {
        if (IsAsciiDigit(c)) {
            text.push_back(static_cast<char>(c));
            ++groupDigits;
            continue;
        }
        if (grouping != 0 && c != grouping) return std::nullopt; // one kind of grouping mark
        grouping = c;
        if (firstGroup ? (groupDigits < 1 || groupDigits > 3) : groupDigits != 3)
            return std::nullopt;
        firstGroup = false;
        groupDigits = 0;
    }
    if (grouping != 0 && groupDigits != 3) return std::nullopt;
    if (text.empty()) text.push_back('0');
    if (decimal != std::u32string_view::npos) {
        text.push_back('.');
        for (const char32_t c : decimals) {
            if (!IsAsciiDigit(c)) return std::nullopt; // a grouping mark after the separator
            text.push_back(static_cast<char>(c));
        }
    }
    if (whole.find_first_of(U"0123456789") == std::u32string_view::npos &&
        decimals.find_first_of(U"0123456789") == std::u32string_view::npos)
        return std::nullopt;
    return text;
}

class Reader {
public:
    explicit Reader(std::u32string_view text) : text_(text) {}

    bool AtEnd() const { return at_ == text_.size(); }
    char32_t Peek(std::size_t ahead = 0) const {
        return at_ + ahead < text_.size() ? text_[at_ + ahead] : 0;
    }
    bool Take(char32_t c) {
        if (Peek() != c) return false;
        ++at_;
        return true;
    }

    // A sign before a number: +1, -1, or 0 when there is none.
    int TakeSign() {
        if (Take(U'+')) return 1;
        if (Take(U'-') || Take(kMinusSign) || Take(kEnDash)) return -1;
        return 0;
    }

    bool TakeCurrency() {
        static constexpr std::u32string_view kMarks[] = {U"€",   U"$",   U"£",   U"CHF",
                                                         U"EUR", U"USD", U"GBP", U"Fr."};
        for (const std::u32string_view mark : kMarks) {
            if (text_.substr(at_).starts_with(mark)) {
                at_ += mark.size();
                return true;
            }
        }
        return false;
    }

    // A currency mark after the number, with or without one blank before it.
    bool TakeTrailingCurrency() {
        const std::size_t start = at_;
        Take(U' ');
        if (TakeCurrency()) return true;
        at_ = start;
        return false;
    }

    // The digits and marks of a number: a blank belongs to it only when a digit follows.
    std::u32string_view TakeMantissa() {
        const std::size_t start = at_;
        while (!AtEnd()) {
            const char32_t c = Peek();
            if (IsAsciiDigit(c) || (IsMark(c) && c != U' ') || (c == U' ' && IsAsciiDigit(Peek(1))))
                ++at_;
            else
                break;
        }
        return text_.substr(start, at_ - start);
    }

    // "E" or "e", an optional sign and digits, as "E", "-" when negative and the digits;
    // empty (nothing taken) when no exponent follows.
    std::string TakeExponent() {
        if (Peek() != U'E' && Peek() != U'e') return {};
        std::size_t ahead = 1;
        bool negative = false;
        if (Peek(ahead) == U'+' || Peek(ahead) == U'-' || Peek(ahead) == kMinusSign) {
            negative = Peek(ahead) != U'+';
            ++ahead;
        }
        if (!IsAsciiDigit(Peek(ahead))) return {};
        at_ += ahead;
        std::string exponent = negative ? "E-" : "E";
        while (IsAsciiDigit(Peek()))
            exponent.push_back(static_cast<char>(text_[at_++]));
        return exponent;
    }

private:
    std::u32string_view text_;
    std::size_t at_ = 0;
};

// The number around which the text stands, or nothing.
std::optional<std::string> ReadAmount(std::u32string_view text) {
    Reader read(text);
    const bool opened = read.Take(U'(');
    int sign = read.TakeSign();
    const bool leadingCurrency = read.TakeCurrency();
    if (leadingCurrency) {
        read.Take(U' ');
        if (sign == 0) sign = read.TakeSign();
    }
    const std::u32string_view mantissa = read.TakeMantissa();
    std::optional<std::string> number = MantissaText(mantissa);
    if (!number) return std::nullopt;
    const std::string exponent = read.TakeExponent();
    bool trailingMinus = false;
    if (sign == 0 && exponent.empty() && (read.Peek() == U'-' || read.Peek() == kMinusSign)) {
        // "12.-" is how prices are written for a whole amount, never a negative one.
        if (!IsAsciiDigit(mantissa.back())) return std::nullopt;
        read.Take(read.Peek());
        trailingMinus = true;
    }
    if (!leadingCurrency) read.TakeTrailingCurrency();
    const bool closed = read.Take(U')');
    if (!read.AtEnd() || opened != closed) return std::nullopt;
    if (opened && (sign != 0 || trailingMinus)) return std::nullopt;
    const bool negative = sign < 0 || trailingMinus || opened;
    return (negative ? "-" : "") + *number + exponent;
}

// True when the number text reads as a non-zero number that a double holds as 0.
bool VanishesInADouble(const std::string& number) {
    const std::string mantissa = number.substr(0, number.find('E'));
    if (mantissa.find_first_of("123456789") == std::string::npos) return false;
    return static_cast<double>(ReadWellFormed(number)) == 0;
}

} // namespace

std::optional<std::string> ReadPastedNumber(std::string_view text) {
    std::optional<std::u32string> decoded = Decode(text);
    if (!decoded) return std::nullopt;
    std::u32string& t = *decoded;
    std::transform(t.begin(), t.end(), t.begin(), Normalised);
    const auto first = std::find_if_not(t.begin(), t.end(), IsBlankOrLineEnd);
    const auto last = std::find_if_not(t.rbegin(), t.rend(), IsBlankOrLineEnd).base();
    if (first >= last) return std::nullopt;
    const std::u32string_view trimmed(&*first, static_cast<std::size_t>(last - first));
    // Two spreadsheet cells, or two lines, are not one number.
    if (std::any_of(trimmed.begin(), trimmed.end(),
                    [](char32_t c) { return c != U' ' && IsBlankOrLineEnd(c); }))
        return std::nullopt;
    std::optional<std::string> number = ReadAmount(trimmed);
    if (!number || VanishesInADouble(*number)) return std::nullopt;
    return number;
}

} // namespace pivella
