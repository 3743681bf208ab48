// Digits, the point, the sign change, backspace, Clx and Clear all: the X text is built as
// typed, and X and stack level 0 follow it after every key. The X text always reads, with the
// strict reader, as X itself (or is the lone "-" of a sign awaiting its digits, X being 0, or
// X shown rounded to the Fix setting): no key leaves a text that only the repair would read.
#include "engine/Arithmetic.h"
#include "engine/Calculator.h"
#include "engine/NumberText.h"

#include <cfloat>
#include <optional>
#include <string_view>

namespace pivella {

namespace {

// The largest doubles are shown as "1.79769313486232E308", a text that reads just beyond the
// double range. In the X field when its sign is changed, or pasted, that text (of either sign)
// is the largest double of its sign, as the stack reads it.
std::optional<double> LargestShown(std::string_view text) {
    static const std::string largest = NumberToText(DBL_MAX);
    const bool negative = text.starts_with('-');
    if (text.substr(negative ? 1 : 0) != largest) return std::nullopt;
    return negative ? -DBL_MAX : DBL_MAX;
}

// A typed number's form: an optional "-", a digit, then digits and at most one point.
bool TypedForm(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    if (text.empty() || !IsDigit(text.front())) return false;
    bool point = false;
    for (const char c : text) {
        if (c == '.' && !point)
            point = true;
        else if (!IsDigit(c))
            return false;
    }
    return true;
}

// The X text for a whole number put into X (a paste, a sign change while typing): the number
// as it would have been typed, so that digits and the point typed after it go on writing the
// same number. A text with an exponent is written out plainly ("1E5" is "100000"): a digit
// appended to "1E5" would go into the exponent, and a point would make a text that reads as
// no number at all. The largest shown text is written as the largest double's digits.
std::string AsTyped(std::string_view number) {
    if (const std::optional<double> largest = LargestShown(number))
        return PlainNumberText(*largest < 0 ? "-1.7976931348623157E308" : "1.7976931348623157E308");
    if (TypedForm(number)) return std::string(number);
    return PlainNumberText(number);
}

} // namespace

// X and level 0 follow the X field's text. A typed number beyond the double range, or beyond
// the extended range, stops the key here with an overflow, and the key changes nothing.
void Calculator::FollowEntryText() {
    const NumberRead read = entry_.Read();
    if (read.overflow) throw ArithmeticFault{Fault::Overflow};
    state_.XValue = StoreDouble(read.value);
    SetLevel(0, NumberToText(state_.XValue));
}

// The X field's text as a double: the largest double for its text (see LargestShown), an
// overflow for any other text beyond the range, as it was when it was typed.
double Calculator::XTextAsDouble() const {
    if (const std::optional<double> largest = LargestShown(entry_.Text())) return *largest;
    const NumberRead read = entry_.Read();
    if (read.overflow) throw ArithmeticFault{Fault::Overflow};
    return StoreDouble(read.value);
}

void Calculator::Digit(int digit) {
    StartNewNumber();
    state_.EntryState = EntryTyping;
    const char d = static_cast<char>('0' + digit);
    const std::string& text = entry_.Text();
    if (text.empty() || text == "0")
        entry_.Assign(std::string_view(&d, 1));
    else
        entry_.Append(d);
    FollowEntryText();
    RefreshStack();
}

void Calculator::Point() {
    StartNewNumber();
    state_.EntryState = EntryTyping;
    if (!entry_.Contains('.')) {
        if (entry_.Text().empty())
            entry_.Assign("0.");
        else if (entry_.Text() == "-")
            entry_.Assign("-0.");
        else
            entry_.Append('.');
        FollowEntryText();
    }
    RefreshStack();
}

void Calculator::ChangeSign() {
    const std::string& text = entry_.Text();
    std::string next;
    if (text.empty() || text == "0")
        next = "-";
    else if (text == "-")
        next = "0";
    else
        next = NumberToText(-static_cast<long double>(XTextAsDouble()));
    // While a number is typed, digits go on after the sign change: no exponent in the text.
    if (state_.EntryState == EntryTyping && next.find('E') != std::string::npos)
        next = AsTyped(next);
    entry_.Assign(next);
    state_.XValue = StackTextToDouble(next);
    SetLevel(0, NumberToText(state_.XValue));
    RefreshStack();
}

Fault Calculator::EnterNumber(std::string_view number) {
    return KeepingStateOnFault(StepAction::OfNumber(std::string(number)),
                               [&] { TakeNumber(number); });
}

void Calculator::TakeNumber(std::string_view number) {
    double value = 0;
    if (const std::optional<double> largest = LargestShown(number)) {
        value = *largest;
    } else {
        const NumberRead read = ReadNumber(number);
        if (read.overflow) throw ArithmeticFault{Fault::Overflow};
        value = StoreDouble(read.value);
        const std::string_view mantissa = number.substr(0, number.find('E'));
        const bool nonZero = mantissa.find_first_of("123456789") != std::string_view::npos;
        if (value == 0 && nonZero) return; // too small: X would show a wrong 0
    }
    StartNewNumber();
    state_.EntryState = EntryTyping;
    entry_.Assign(AsTyped(number));
    state_.XValue = value;
    SetLevel(0, NumberToText(value));
    RefreshStack();
}

void Calculator::Backspace() {
    if (entry_.Text().size() < 2)
        entry_.Assign("0");
    else
        entry_.PopBack();
    // An exponent left without digits goes with its sign: "1.5E-7" becomes "1.5", not "1.5E-"
    // (a text the strict reader refuses, which would read as some other number).
    const std::string& text = entry_.Text();
    const auto isExponentLetter = [](char c) { return c == 'E' || c == 'e'; };
    if (text.size() >= 2 && (text.back() == '-' || text.back() == '+') &&
        isExponentLetter(text[text.size() - 2]))
        entry_.PopBack();
    if (!text.empty() && isExponentLetter(text.back())) entry_.PopBack();
    FollowEntryText();
    state_.EntryState = EntryTyping;
    RefreshStack();
}

void Calculator::ClearX() {
    entry_.Assign("0");
    SetLevel(0, "0");
    state_.XValue = 0;
    state_.EntryState = EntryTyping;
    RefreshStack();
}

void Calculator::ClearAll() {
    entry_.Assign("0");
    state_.XValue = 0;
    stack_.Reset(4, "0");
    state_.MemoryValue = 0;
    state_.EntryState = EntryTyping;
    RefreshStack();
}

} // namespace pivella
