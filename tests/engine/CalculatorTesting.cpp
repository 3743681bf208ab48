/*
 * Types blank-separated key names into a calculator, failing the current test at the first unknown
 * name or at any press that reports a fault.
 */
#include "CalculatorTesting.h"

#include "engine/KeyWords.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace pivella::test {

void Type(Calculator& calc, const std::string& names) {
    std::stringstream in(names);
    for (std::string name; in >> name;) {
        int times = 1;
        // For "5*3", the name "5" is pressed 3 times; a star at position 0 does not split, so "*"
        // stays a key name of its own.
        if (const auto star = name.rfind('*'); star != std::string::npos && star > 0) {
            times = std::stoi(name.substr(star + 1));
            name.resize(star);
        }
        const std::optional<Key> key = KeyNamed(name);
        ASSERT_TRUE(key.has_value()) << name;
        for (int i = 0; i < times; ++i)
            ASSERT_EQ(calc.Press(*key), Fault::None) << name;
    }
}

} // namespace pivella::test
