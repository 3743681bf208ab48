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

} // namespace pivella
