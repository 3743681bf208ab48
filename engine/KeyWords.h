#pragma once
// The words a key stream is written in: pivella-keys reads them, one word after another. A word
// is a key's name from the key table ("7", "enter", "y^x"), an alias naming a key a second way
// ("," for the point, as the comma key types it in the window), a number typed at once ("12",
// "3,49": its digits and separator pressed in turn), or a word that is not one key ("=", "undo",
// "redo").
#include "engine/Key.h"

#include <optional>
#include <string_view>
#include <vector>

namespace pivella {

// What a word does.
enum class WordMeaning : unsigned char {
    PressKeys,  // presses Keys in turn
    EqualsSign, // "=": Enter in classic mode, nothing in RPN mode, as the window's "=" key
    Undo,       // "undo": takes the last step back, as the window's Ctrl+Z
    Redo,       // "redo": takes the step taken back last again, as the window's Ctrl+Y
};

struct KeyWord {
    WordMeaning meaning = WordMeaning::PressKeys;
    std::vector<Key> keys; // for PressKeys: one key, or a number's digits and point
};

// The meaning of `word`, or nothing for a word that is none of the above (an unknown key).
std::optional<KeyWord> ReadKeyWord(std::string_view word);

// The key a name stands for: a key's own name or an alias; nothing for any other word.
std::optional<Key> KeyNamed(std::string_view name);

} // namespace pivella
