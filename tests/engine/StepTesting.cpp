/*
 * Runs a blank-separated script of test words on a calculator, sending each to undo, redo, number
 * entry, the Fix setting, the mode switch or a named key, and returns every fault other than None
 * in the order met.
 */
#include "StepTesting.h"

#include "engine/KeyWords.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace pivella::test {

std::vector<Fault> Perform(Calculator& calc, const std::string& words) {
    std::vector<Fault> faults;
    std::stringstream in(words);
    for (std::string word; in >> word;) {
        Fault fault = Fault::None;
        if (word == "undo") {
            calc.Undo();
        } else if (word == "redo") {
            calc.Redo();
        } else if (word.starts_with("paste:")) {
            // Only the text after the six-character prefix is entered, so "paste:1E999" enters
            // "1E999".
            fault = calc.EnterNumber(word.substr(6));
        } else if (word.starts_with("fix:")) {
            calc.ApplyFix(std::stoi(word.substr(4)));
        } else if (word == "switch") {
            calc.SwitchMode();
        } else {
            const std::optional<Key> key = KeyNamed(word);
            // An unknown word fails the test but the script goes on without pressing anything.
            EXPECT_TRUE(key.has_value()) << word;
            if (key) fault = calc.Press(*key);
        }
        if (fault != Fault::None) faults.push_back(fault);
    }
    return faults;
}

} // namespace pivella::test
