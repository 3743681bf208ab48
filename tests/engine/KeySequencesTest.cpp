// Runs every key sequence of key_cases.txt through the engine and checks what it shows.
#include "engine/NumberText.h"
#include "keys/KeyPress.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using pivella::Calculator;

struct KeyCase {
    int line = 0;
    bool rpn = false;
    int fix = 4;
    std::vector<std::string> keys;
    std::map<std::string, std::string> expected;
};

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t") + 1 - first);
}

// "T*N" stands for N copies of T, joined by `separator`.
std::string Expand(const std::string& value, const std::string& separator) {
    const auto star = value.rfind('*');
    if (star == std::string::npos || star == 0 || star + 1 == value.size()) return value;
    const std::string count = value.substr(star + 1);
    if (count.find_first_not_of("0123456789") != std::string::npos) return value;
    std::string out;
    for (int i = 0; i < std::stoi(count); ++i)
        out += (i ? separator : "") + value.substr(0, star);
    return out;
}

std::vector<KeyCase> LoadCases() {
    std::ifstream in(PIVELLA_KEY_CASES);
    std::vector<KeyCase> cases;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (Trim(text).empty() || Trim(text)[0] == '#') continue;
        std::stringstream parts(text);
        std::string start, keys, expectations;
        std::getline(parts, start, '|');
        std::getline(parts, keys, '|');
        std::getline(parts, expectations);
        KeyCase c;
        c.line = line;
        c.rpn = Trim(start).rfind("rpn", 0) == 0;
        if (const auto fix = start.find("fix="); fix != std::string::npos)
            c.fix = std::stoi(start.substr(fix + 4));
        std::stringstream keyStream(keys);
        for (std::string key; keyStream >> key;) {
            std::stringstream expanded(Expand(key, " "));
            for (std::string k; expanded >> k;)
                c.keys.push_back(k);
        }
        std::stringstream fields(expectations);
        for (std::string field; std::getline(fields, field, ';');) {
            const auto eq = field.find('=');
            c.expected[Trim(field.substr(0, eq))] = Trim(field.substr(eq + 1));
        }
        cases.push_back(c);
    }
    return cases;
}

std::string Joined(const std::vector<std::string>& items, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? separator : "") + items[i];
    return out;
}

// The value of a field as the calculator shows or holds it.
std::string Actual(const Calculator& c, const std::string& field,
                   const std::vector<std::string>& errors) {
    const auto& s = c.State();
    if (field == "X") return c.XText();
    if (field == "Y") return c.YText();
    if (field == "M") return c.MemoryText();
    if (field == "Fix") return std::to_string(s.FixDigits);
    if (field == "Stack") return Joined(c.Stack(), " ");
    if (field == "LastX") return c.LastXEnabled() ? "enabled" : "disabled";
    if (field == "Mode") return c.IsClassic() ? "classic" : "rpn";
    if (field == "Errors") return errors.empty() ? "none" : Joined(errors, " / ");
    if (field == "XValue") return pivella::NumberToText(s.XValue);
    if (field == "LastXValue") return pivella::NumberToText(s.LastXValue);
    if (field == "EntryState") return std::to_string(s.EntryState);
    if (field == "PendingOp") return std::to_string(static_cast<int>(s.PendingOp));
    return "<unknown field " + field + ">";
}

// Everything a key can change, the window's fields and the engine's registers alike.
auto WholeState(const Calculator& c) {
    const auto& s = c.State();
    return std::make_tuple(c.XText(), c.YText(), c.MemoryText(), c.Stack(), c.LastXEnabled(),
                           s.MemoryValue, s.XValue, s.FixDigits, s.EntryState, s.StackWasShown,
                           s.ClassicMode, s.PendingOp, s.LastXValue);
}

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << "key_cases.txt line " << c.line;
}

class KeySequences : public testing::TestWithParam<KeyCase> {};

TEST_P(KeySequences, ShowWhatTheCaseExpects) {
    const KeyCase& kc = GetParam();
    Calculator calc(kc.fix, kc.rpn ? pivella::Mode::Rpn : pivella::Mode::Classic);
    std::vector<std::string> errors;
    auto beforeLastKey = WholeState(calc);
    for (const std::string& key : kc.keys) {
        beforeLastKey = WholeState(calc);
        const auto fault = pivella::PressKey(calc, key);
        ASSERT_TRUE(fault.has_value()) << "unknown key " << key << " on line " << kc.line;
        if (*fault != pivella::Fault::None) errors.push_back(pivella::FaultText(*fault));
    }
    for (const auto& [field, value] : kc.expected) {
        if (field == "LastKeyChanged") {
            const bool changed = WholeState(calc) != beforeLastKey;
            EXPECT_EQ(changed ? "yes" : "no", value) << "key_cases.txt line " << kc.line;
            continue;
        }
        const std::string expected = Expand(value, field == "Errors" ? " / " : "");
        EXPECT_EQ(Actual(calc, field, errors), expected)
            << "field " << field << ", key_cases.txt line " << kc.line;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, KeySequences, testing::ValuesIn(LoadCases()),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             return "line_" + std::to_string(info.param.line);
                         });

TEST(KeyCaseFile, IsReadable) {
    EXPECT_FALSE(LoadCases().empty()) << PIVELLA_KEY_CASES;
}

} // namespace
