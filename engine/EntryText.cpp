#include "engine/EntryText.h"

#include <algorithm>
#include <cmath>

namespace pivella {

namespace {

using Piece = EntryText::Piece;

// Significant digits read before deciding whether the rest can still change the value: the
// value lies between these digits and the same digits plus one unit in the last place, and
// when both ends round to the same extended real, so does the value.
constexpr std::size_t kLeadingDigits = 40;

// When they do not, the first digits decide, plus whether any later digit is not zero. Every
// midpoint between two neighbouring extended reals (and the overflow threshold) is written
// exactly with fewer significant digits than this (11,515 for the midpoints among the
// smallest subnormals), so the digits past it can only tip the rounding as a non-zero tail.
constexpr std::size_t kDecidingDigits = 12000;

// 0.d1d2... x 10^scale: above this it is beyond the extended range (about 1.19E4932), below
// the other one it rounds to zero (the smallest subnormal is about 3.6E-4951).
constexpr long long kScaleOverflows = 4940;
constexpr long long kScaleVanishes = -4960;
constexpr std::size_t kExponentDigits = 12; // beyond this many, the exponent only says "huge"

// 0.digits x 10^scale, correctly rounded; infinite beyond the extended range.
long double Decimal(const std::string& digits, long long scale) {
    return ReadWellFormed("0." + digits + "e" + std::to_string(scale));
}

// Digit runs of the text read one after the other as a single string of digits.
class DigitRuns {
public:
    DigitRuns(const std::string& text, const std::vector<std::size_t>& nonZeroBefore)
        : text_(text), nonZeroBefore_(nonZeroBefore) {}

    void Add(const Piece& run) {
        runs_.push_back(run);
        size_ += run.length;
    }
    std::size_t Size() const { return size_; }

    // The offset of the first non-zero digit, Size() when there is none.
    std::size_t FirstNonZero() const {
        std::size_t offset = 0;
        for (const Piece& run : runs_) {
            const std::size_t before = nonZeroBefore_[run.start];
            if (nonZeroBefore_[run.start + run.length] != before) {
                const auto first = nonZeroBefore_.begin() + static_cast<std::ptrdiff_t>(run.start);
                const auto found = std::upper_bound(
                    first + 1, first + 1 + static_cast<std::ptrdiff_t>(run.length), before);
                return offset + static_cast<std::size_t>(found - (first + 1));
            }
            offset += run.length;
        }
        return offset;
    }

    // Whether a digit from `offset` on is not zero.
    bool NonZeroFrom(std::size_t offset) const {
        for (const Piece& run : runs_) {
            if (offset < run.length) {
                if (nonZeroBefore_[run.start + run.length] != nonZeroBefore_[run.start + offset])
                    return true;
                offset = 0;
            } else {
                offset -= run.length;
            }
        }
        return false;
    }

    // Appends `count` digits from `offset` (fewer when the digits end first).
    void CopyTo(std::string& out, std::size_t offset, std::size_t count) const {
        for (const Piece& run : runs_) {
            if (count == 0) return;
            if (offset >= run.length) {
                offset -= run.length;
                continue;
            }
            const std::size_t taken = std::min(count, run.length - offset);
            out.append(text_, run.start + offset, taken);
            count -= taken;
            offset = 0;
        }
    }

private:
    const std::string& text_;
    const std::vector<std::size_t>& nonZeroBefore_;
    std::vector<Piece> runs_;
    std::size_t size_ = 0;
};

// The strict reader of NumberText.cpp, on pieces: a run of digits reads as it would digit by
// digit, and the reader never trips on a digit, so only other characters are ever removed.
struct Parsed {
    bool ok = false;
    std::size_t failIndex = 0; // the piece the reader trips on; the piece count past the end
    bool negative = false;
    std::vector<Piece> whole, fraction, exponent;
    bool exponentNegative = false;
};

Parsed Parse(const std::vector<Piece>& pieces) {
    Parsed p;
    const std::size_t n = pieces.size();
    std::size_t i = 0;
    auto failAt = [&](std::size_t index) {
        p.failIndex = index;
        return p;
    };
    auto isSign = [&](std::size_t k) {
        return k < n && !pieces[k].digits && (pieces[k].c == '+' || pieces[k].c == '-');
    };

    while (i < n && !pieces[i].digits && pieces[i].c == ' ')
        ++i;
    if (isSign(i)) p.negative = pieces[i++].c == '-';
    bool point = false;
    for (; i < n; ++i) {
        if (pieces[i].digits)
            (point ? p.fraction : p.whole).push_back(pieces[i]);
        else if (pieces[i].c == '.' && !point)
            point = true;
        else
            break;
    }
    if (p.whole.empty() && p.fraction.empty()) return failAt(i);
    if (i < n && !pieces[i].digits && LowerAscii(pieces[i].c) == 'e') {
        ++i;
        if (isSign(i)) p.exponentNegative = pieces[i++].c == '-';
        while (i < n && pieces[i].digits)
            p.exponent.push_back(pieces[i++]);
        if (p.exponent.empty()) return failAt(i);
    }
    if (i != n) return failAt(i);
    p.ok = true;
    return p;
}

NumberRead Convert(const Parsed& p, const std::string& text,
                   const std::vector<std::size_t>& nonZeroBefore) {
    const long double zero = p.negative ? -0.0L : 0.0L;
    DigitRuns mantissa(text, nonZeroBefore);
    for (const Piece& run : p.whole)
        mantissa.Add(run);
    const std::size_t wholeDigits = mantissa.Size();
    for (const Piece& run : p.fraction)
        mantissa.Add(run);
    const std::size_t first = mantissa.FirstNonZero();
    if (first == mantissa.Size()) return {zero, false};

    DigitRuns exponentRuns(text, nonZeroBefore);
    for (const Piece& run : p.exponent)
        exponentRuns.Add(run);
    const std::size_t exponentFirst = exponentRuns.FirstNonZero();
    const std::size_t exponentDigits = exponentRuns.Size() - exponentFirst;
    long long exponent = 1'000'000'000'000'000LL; // "huge"
    if (exponentDigits <= kExponentDigits) {
        std::string digits;
        exponentRuns.CopyTo(digits, exponentFirst, exponentDigits);
        exponent = digits.empty() ? 0 : std::stoll(digits);
    }
    if (p.exponentNegative) exponent = -exponent;

    // The value is 0.d1d2... x 10^scale, d1 being the first non-zero digit.
    const long long scale =
        static_cast<long long>(wholeDigits) - static_cast<long long>(first) + exponent;
    if (scale > kScaleOverflows) return {0, true};
    if (scale < kScaleVanishes) return {zero, false};

    const std::size_t count = mantissa.Size() - first;
    std::string digits;
    mantissa.CopyTo(digits, first, std::min(count, kLeadingDigits));
    long double value = Decimal(digits, scale);
    if (count > kLeadingDigits && mantissa.NonZeroFrom(first + kLeadingDigits)) {
        std::string up = digits;
        long long upScale = scale;
        std::size_t i = up.size();
        while (i > 0 && up[i - 1] == '9')
            up[--i] = '0';
        if (i == 0) {
            up = "1";
            ++upScale;
        } else {
            ++up[i - 1];
        }
        if (Decimal(up, upScale) != value) {
            const std::size_t kept = std::min(count, kDecidingDigits);
            digits.clear();
            mantissa.CopyTo(digits, first, kept);
            if (count > kept && mantissa.NonZeroFrom(first + kept)) digits.push_back('1');
            value = Decimal(digits, scale);
        }
    }
    if (std::isinf(value)) return {0, true};
    return {p.negative ? -value : value, false};
}

} // namespace

void EntryText::Assign(std::string_view text) {
    if (notes_.On()) { // the contents are moved into the note only while noting
        notes_.Add(
            {Change::Assigned, 0, std::move(text_), std::move(pieces_), std::move(nonZeroBefore_)});
    }
    text_.clear();
    pieces_.clear();
    nonZeroBefore_.assign(1, 0);
    for (const char c : text)
        AppendChar(c);
}

void EntryText::Append(char c) {
    notes_.Add({Change::Appended});
    AppendChar(c);
}

void EntryText::PopBack() {
    if (text_.empty()) return;
    notes_.Add({Change::Removed, text_.back()});
    RemoveLastChar();
}

// Appending a character and removing it again leave the pieces exactly as they were, and so
// does the other way round: digit runs are always as long as they can be.
void EntryText::AppendChar(char c) {
    const bool digit = IsDigit(c);
    const std::size_t at = text_.size();
    text_.push_back(c);
    nonZeroBefore_.push_back(nonZeroBefore_.back() + (digit && c != '0' ? 1 : 0));
    if (digit && !pieces_.empty() && pieces_.back().digits)
        ++pieces_.back().length;
    else
        pieces_.push_back({at, 1, digit, digit ? '\0' : c});
}

void EntryText::RemoveLastChar() {
    text_.pop_back();
    nonZeroBefore_.pop_back();
    if (--pieces_.back().length == 0) pieces_.pop_back();
}

void EntryText::StartNoting() {
    notes_.Start();
}

void EntryText::KeepChanges() {
    notes_.Forget();
}

void EntryText::TakeBackChanges() {
    notes_.TakeBack([this](Note& note) {
        switch (note.change) {
        case Change::Appended:
            RemoveLastChar();
            break;
        case Change::Removed:
            AppendChar(note.removed);
            break;
        case Change::Assigned:
            text_ = std::move(note.text);
            pieces_ = std::move(note.pieces);
            nonZeroBefore_ = std::move(note.nonZeroBefore);
            break;
        }
    });
}

bool EntryText::Contains(char c) const {
    return std::any_of(pieces_.begin(), pieces_.end(),
                       [c](const Piece& p) { return !p.digits && p.c == c; });
}

NumberRead EntryText::Read() const {
    if (text_ == "-" || text_ == "+") return {};
    const bool blank = std::none_of(pieces_.begin(), pieces_.end(), [](const Piece& p) {
        return p.digits || static_cast<unsigned char>(p.c) > ' ';
    });
    if (blank) return {};

    std::vector<Piece> pieces = pieces_;
    Parsed parsed = Parse(pieces);
    if (parsed.ok) return Convert(parsed, text_, nonZeroBefore_);

    // The repair of ReadNumber, removing whole pieces.
    auto removeAll = [&pieces](char c) {
        const char lower = LowerAscii(c);
        std::erase_if(pieces,
                      [lower](const Piece& p) { return !p.digits && LowerAscii(p.c) == lower; });
    };
    removeAll('e');
    removeAll(' ');
    while (!pieces.empty()) {
        parsed = Parse(pieces);
        if (parsed.ok) return Convert(parsed, text_, nonZeroBefore_);
        if (parsed.failIndex >= pieces.size()) return {};
        removeAll(pieces[parsed.failIndex].c);
    }
    return {};
}

EntryText::Changes EntryText::KeepChangesToTakeBack() {
    return notes_.Keep();
}

void EntryText::TakeBack(Changes changes) {
    notes_.Resume(std::move(changes));
    TakeBackChanges();
}

} // namespace pivella
