#include "engine/KeyWords.h"

#include "engine/Calculator.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace pivella {

namespace {

// Keys named a second way.
constexpr std::pair<std::string_view, Key> kAliases[] = {
    {",", Key::Point},
};

// Words that are not one key.
constexpr std::pair<std::string_view, WordMeaning> kOtherWords[] = {
    {"=", WordMeaning::EqualsSign},
    {"undo", WordMeaning::Undo},
    {"redo", WordMeaning::Redo},
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSeparator(char c) {
    return c == '.' || c == ',';
}

// A number typed at once: digits and separators only, at least one digit. Signs and exponents
// are keys of their own ("+/-"), so "-5" and "1e3" are not numbers here.
std::optional<std::vector<Key>> NumberKeys(std::string_view word) {
    if (std::none_of(word.begin(), word.end(), IsDigit)) return std::nullopt;
    std::vector<Key> keys;
    keys.reserve(word.size());
    for (const char c : word) {
        if (IsDigit(c))
            keys.push_back(DigitKey(c - '0'));
        else if (IsSeparator(c))
            keys.push_back(Key::Point);
        else
            return std::nullopt;
    }
    return keys;
}

} // namespace

std::optional<Key> KeyNamed(std::string_view name) {
    for (int k = 0; k < KeyCount; ++k)
        if (Calculator::KeyName(static_cast<Key>(k)) == name) return static_cast<Key>(k);
    for (const auto& [alias, key] : kAliases)
        if (alias == name) return key;
    return std::nullopt;
}

std::optional<KeyWord> ReadKeyWord(std::string_view word) {
    if (const std::optional<Key> key = KeyNamed(word))
        return KeyWord{WordMeaning::PressKeys, {*key}};
    for (const auto& [name, meaning] : kOtherWords)
        if (name == word) return KeyWord{meaning, {}};
    if (std::optional<std::vector<Key>> keys = NumberKeys(word))
        return KeyWord{WordMeaning::PressKeys, std::move(*keys)};
    return std::nullopt;
}

} // namespace pivella
