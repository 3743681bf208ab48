#pragma once
// The tape: the lines the calculator writes (Calculator::OnTapeLine), the newest last. It keeps
// the last MaxLines lines; older ones are dropped, and their number is said at its top. The
// window's tape shows it, and pivella-keys prints it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace pivella {

class Tape {
public:
    static constexpr std::size_t MaxLines = 10000;

    void Add(std::string line);
    void Clear();

    const std::deque<std::string>& Lines() const { return lines_; }
    // Lines dropped from the top since the tape was last cleared.
    std::uint64_t Dropped() const { return dropped_; }
    // Lines added since the tape was last cleared, the dropped ones included.
    std::uint64_t Added() const { return dropped_ + lines_.size(); }
    // Changes with every Clear, so that a view can tell a cleared tape from a grown one.
    std::uint64_t Clears() const { return clears_; }

    // The line said above the lines when older ones were dropped; empty when none was.
    std::string DroppedLine() const;
    // The whole tape as text: the dropped line if any, then every line, each ended by "\n".
    std::string Text() const;

    // The result a line shows, to recall into X: the number after its last "=", "→" or "←",
    // or before the "↑" of an RPN Enter; empty for a line without one (a fault, a separator,
    // an undo).
    static std::string ResultOf(std::string_view line);

private:
    std::deque<std::string> lines_;
    std::uint64_t dropped_ = 0;
    std::uint64_t clears_ = 0;
};

} // namespace pivella
