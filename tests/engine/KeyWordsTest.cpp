// The words of a key stream: every key by its name, the aliases, the numbers typed at once and
// the words that are not one key; anything else is unknown.
#include "engine/KeyWords.h"
#include "engine/Calculator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using pivella::Calculator;
using pivella::Key;
using pivella::KeyWord;
using pivella::ReadKeyWord;
using pivella::WordMeaning;

TEST(KeyWords, EveryKeyHasOneNameOfItsOwnThatReadsBackAsTheKey) {
    std::set<std::string_view> names;
    for (int k = 0; k < pivella::KeyCount; ++k) {
        const Key key = static_cast<Key>(k);
        const std::string_view name = Calculator::KeyName(key);
        EXPECT_FALSE(name.empty()) << k;
        EXPECT_TRUE(names.insert(name).second) << "named twice: " << name;
        const auto word = ReadKeyWord(name);
        ASSERT_TRUE(word.has_value()) << name;
        EXPECT_EQ(word->meaning, WordMeaning::PressKeys) << name;
        EXPECT_EQ(word->keys, std::vector<Key>{key}) << name;
    }
}

TEST(KeyWords, ReadsAliasesNumbersAndOtherWords) {
    using pivella::DigitKey;
    const Key point = Key::Point;
    const struct {
        std::string_view word;
        WordMeaning meaning;
        std::vector<Key> keys;
    } cases[] = {
        {",", WordMeaning::PressKeys, {point}},
        {"=", WordMeaning::EqualsSign, {}},
        {"12", WordMeaning::PressKeys, {DigitKey(1), DigitKey(2)}},
        {"3.49", WordMeaning::PressKeys, {DigitKey(3), point, DigitKey(4), DigitKey(9)}},
        {"3,49", WordMeaning::PressKeys, {DigitKey(3), point, DigitKey(4), DigitKey(9)}},
        {",5", WordMeaning::PressKeys, {point, DigitKey(5)}},
        {"12.", WordMeaning::PressKeys, {DigitKey(1), DigitKey(2), point}},
        // A second separator does what a second point key does.
        {"1.2,3", WordMeaning::PressKeys, {DigitKey(1), point, DigitKey(2), point, DigitKey(3)}},
    };
    for (const auto& c : cases) {
        const auto word = ReadKeyWord(c.word);
        ASSERT_TRUE(word.has_value()) << c.word;
        EXPECT_EQ(word->meaning, c.meaning) << c.word;
        EXPECT_EQ(word->keys, c.keys) << c.word;
    }
}

TEST(KeyWords, LeavesEverythingElseUnknown) {
    // Signs and exponents are keys of their own; names are written in lower case.
    for (const std::string_view word :
         {"", "-5", "+5", "1e3", "1E3", "..", ",.", "ENTER", "Mode", "sin", "1 2", "１２", "3,49€"})
        EXPECT_FALSE(ReadKeyWord(word).has_value()) << word;
}

} // namespace
