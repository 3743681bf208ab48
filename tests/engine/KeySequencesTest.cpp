// Runs every key sequence of key_cases.txt through the engine and checks what it shows. The
// table is read by key_cases.py, which pivella-keys' test reads it with too, and compiled in.
#include "CalculatorTesting.h"
#include "engine/NumberText.h"
#include "keys/KeyPress.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using pivella::Calculator;
using pivella::test::Joined;
using pivella::test::WholeState;

// Holds one row of key_cases.txt, as compiled in from key_cases.inc.
struct KeyCase {
    int line = 0; // in key_cases.txt
    bool rpn = false;
    int fix = pivella::DefaultFixDigits;
    const char* keys = ""; // key names separated by blanks
    std::vector<std::pair<std::string_view, std::string_view>> expected; // field, value
    const char* paste = nullptr; // a number pasted before the keys
};

// The table is built on the first call. INSTANTIATE_TEST_SUITE_P reads it when tests are
// registered, and HoldsCases fails if the include produced no rows, so an empty table cannot pass
// by running nothing.
const std::vector<KeyCase>& Cases() {
    static const std::vector<KeyCase> cases = {
#include "key_cases.inc"
    };
    return cases;
}

// The value of a field as the calculator shows or holds it.
std::string Actual(const Calculator& c, std::string_view field,
                   const std::vector<std::string>& errors) {
    const auto& s = c.State();
    // Each name maps to one shown text or held value. A name not listed falls through to "<unknown
    // field …>", which never equals an expected value, so a misspelt field fails and is named in
    // the message.
    if (field == "X") return c.XText();
    if (field == "Y") return c.YText();
    if (field == "M") return c.MemoryText();
    if (field == "Fix") return std::to_string(s.FixDigits);
    if (field == "Stack") return Joined(c.Stack());
    if (field == "LastX") return c.LastXEnabled() ? "enabled" : "disabled";
    if (field == "Mode") return c.IsClassic() ? "classic" : "rpn";
    // Faults from the paste and from every key are joined in the order they arose.
    if (field == "Errors") return errors.empty() ? "none" : Joined(errors, " / ");
    if (field == "XValue") return pivella::NumberToText(s.XValue);
    if (field == "LastXValue") return pivella::NumberToText(s.LastXValue);
    if (field == "EntryState") return std::to_string(s.EntryState);
    if (field == "PendingOp") return std::to_string(static_cast<int>(s.PendingOp));
    return "<unknown field " + std::string(field) + ">";
}

// Used by gtest to print a parameter, so a failure names the table line instead of dumping the
// struct.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << "key_cases.txt line " << c.line;
}

class KeySequences : public testing::TestWithParam<KeyCase> {};

TEST_P(KeySequences, ShowWhatTheCaseExpects) {
    const KeyCase& kc = GetParam();
    Calculator calc(kc.fix, kc.rpn ? pivella::Mode::Rpn : pivella::Mode::Classic);
    std::vector<std::string> errors;
    // A case with no keys compares LastKeyChanged against the state before the paste.
    auto beforeLastKey = WholeState(calc);
    if (kc.paste != nullptr) {
        const pivella::Fault fault = calc.EnterNumber(kc.paste);
        if (fault != pivella::Fault::None) errors.push_back(pivella::FaultText(fault));
    }
    std::istringstream keys(kc.keys);
    for (std::string key; keys >> key;) {
        // The snapshot is retaken before each key, so after the loop it holds the state just
        // before the last key.
        beforeLastKey = WholeState(calc);
        const std::optional<pivella::KeyWord> word = pivella::ReadKeyWord(key);
        ASSERT_TRUE(word.has_value()) << "unknown key " << key << " on line " << kc.line;
        // One word can press several keys, for example "3.49". Each of their faults is kept.
        for (const pivella::Fault fault : pivella::PressWord(calc, *word))
            errors.push_back(pivella::FaultText(fault));
    }
    for (const auto& [field, value] : kc.expected) {
        // LastKeyChanged is not a field of the calculator. It is "yes" when the last key changed
        // any part of the whole state.
        if (field == "LastKeyChanged") {
            const bool changed = WholeState(calc) != beforeLastKey;
            EXPECT_EQ(changed ? "yes" : "no", value) << "key_cases.txt line " << kc.line;
            continue;
        }
        EXPECT_EQ(Actual(calc, field, errors), value)
            << "field " << field << ", key_cases.txt line " << kc.line;
    }
}

// Each test is named after its table line, so the test list points straight at the row.
INSTANTIATE_TEST_SUITE_P(Cases, KeySequences, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             return "line_" + std::to_string(info.param.line);
                         });

TEST(KeyCaseTable, HoldsCases) {
    EXPECT_FALSE(Cases().empty());
}

} // namespace
