// Digits, the point, the sign change, backspace, Clx and Clear all: the X text is built as
// typed, and X and stack level 0 follow it after every key.
#include "engine/Calculator.h"
#include "engine/NumberText.h"
#include "engine/OperationGuard.h"

namespace pivella {

// The X field now holds `text`: X and level 0 follow it. A typed number beyond the double
// range stops here with an overflow, the text kept and X and level 0 unchanged.
void Calculator::SetEntryText(std::string text) {
    xText_ = std::move(text);
    state_.XValue = StoreDouble(TextToNumber(xText_));
    SetLevel(0, NumberToText(state_.XValue));
}

Fault Calculator::Digit(int digit) {
    return Guard([&] {
        StartNewNumber();
        state_.EntryState = EntryTyping;
        const char d = static_cast<char>('0' + digit);
        if (xText_.empty() || xText_ == "0")
            SetEntryText(std::string(1, d));
        else
            SetEntryText(xText_ + d);
        RefreshStack();
    });
}

Fault Calculator::Point() {
    return Guard([&] {
        if (state_.EntryState != EntryTyping) {
            StartNewNumber();
            state_.EntryState = EntryTyping;
        }
        if (xText_.find('.') == std::string::npos) {
            if (xText_.empty())
                SetEntryText("0.");
            else if (xText_ == "-")
                SetEntryText("-0.");
            else
                SetEntryText(xText_ + '.');
        }
        RefreshStack();
    });
}

Fault Calculator::ChangeSign() {
    return Guard([&] {
        const double v = StackTextToDouble(xText_);
        std::string text;
        if (xText_.empty() || xText_ == "0")
            text = "-";
        else if (xText_ == "-")
            text = "0";
        else
            text = NumberToText(-static_cast<long double>(v));
        xText_ = std::move(text);
        state_.XValue = StackTextToDouble(xText_);
        SetLevel(0, NumberToText(state_.XValue));
        RefreshStack();
    });
}

Fault Calculator::Backspace() {
    return Guard([&] {
        std::string text = xText_;
        if (text.size() < 2)
            text.clear();
        else
            text.pop_back();
        if (text.empty()) text = "0";
        SetEntryText(std::move(text));
        state_.EntryState = EntryTyping;
        RefreshStack();
    });
}

void Calculator::ClearX() {
    xText_.assign(1, '0');
    SetLevel(0, "0");
    state_.XValue = 0;
    state_.EntryState = EntryTyping;
    RefreshStack();
}

void Calculator::ClearAll() {
    xText_.assign(1, '0');
    state_.XValue = 0;
    stack_.assign(4, "0");
    state_.MemoryValue = 0;
    state_.EntryState = EntryTyping;
    RefreshStack();
}

} // namespace pivella
