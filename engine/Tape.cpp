/*
 * Keeps the calculator's tape lines in a deque of at most MaxLines, dropping the oldest and
 * counting them so that Text can say how many went. Clear empties it, resets that count and bumps
 * the clear count. ResultOf is static and picks out the number text a line ends with.
 */
#include "engine/Tape.h"

#include <utility>

namespace pivella {

void Tape::Add(std::string line) {
    lines_.push_back(std::move(line));
    if (lines_.size() > MaxLines) {
        lines_.pop_front();
        ++dropped_;
    }
}

void Tape::Clear() {
    lines_.clear();
    dropped_ = 0;
    ++clears_;
}

std::string Tape::DroppedLine() const {
    if (dropped_ == 0) return {};
    return dropped_ == 1
               ? "(1 ligne plus ancienne n'est plus gardée)"
               : "(" + std::to_string(dropped_) + " lignes plus anciennes ne sont plus gardées)";
}

std::string Tape::Text() const {
    std::string text;
    if (dropped_ != 0) text += DroppedLine() + "\n";
    for (const std::string& line : lines_)
        text += line + "\n";
    return text;
}

std::string Tape::ResultOf(std::string_view line) {
    std::string_view result;
    std::size_t best = std::string_view::npos;
    // The mark found furthest right wins: in "M+ 20 → M = 20" the " = " after the arrow gives
    // "20".
    for (const std::string_view mark : {" = ", " → ", "← "}) {
        const std::size_t at = line.rfind(mark);
        if (at != std::string_view::npos && (best == std::string_view::npos || at > best)) {
            best = at;
            result = line.substr(at + mark.size());
        }
    }
    constexpr std::string_view kPushed = " ↑";
    // Only when no mark was found: "119.9 ↑" gives "119.9".
    if (best == std::string_view::npos && line.ends_with(kPushed))
        result = line.substr(0, line.size() - kPushed.size());
    // A number text: no blank, at least one digit.
    if (result.find(' ') != std::string_view::npos ||
        result.find_first_of("0123456789") == std::string_view::npos)
        return {};
    return std::string(result);
}

} // namespace pivella
