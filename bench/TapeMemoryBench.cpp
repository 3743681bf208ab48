// What the undo steps and the tape cost in memory beside a deep stack: a calculator with a
// 10,000-level stack (built by 10,000 typed numbers and Enters, every key a step, the last 1,000
// kept), then 100 more steps on it, each taken back, and a tape of 10,000 long lines. The heap in
// use (glibc's mallinfo2) is read between the stages; the stack's own texts are what the calculator
// held before it had undo steps or a tape. Run: build/bench/tape_memory_bench
#include "engine/Calculator.h"
#include "engine/Tape.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

namespace {

using pivella::Calculator;
using pivella::Key;

// Bytes allocated and not freed: from the heap proper and in blocks of their own (large ones).
std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

double Megabytes(std::size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void Press(Calculator& calc, Key key) {
    if (calc.Press(key) != pivella::Fault::None) std::abort();
}

// A 15-digit number, different for each level.
void TypeNumber(Calculator& calc, int n) {
    const std::string digits = std::to_string(123456789 + n) + ".12345";
    for (const char c : digits)
        Press(calc, c == '.' ? Key::Point : pivella::DigitKey(c - '0'));
}

} // namespace

int main() {
    constexpr int kLevels = 10000;
    constexpr int kSteps = 100;
    const std::size_t start = HeapInUse();

    Calculator calc(4, pivella::Mode::Rpn);
    for (int n = 0; n < kLevels; ++n) {
        TypeNumber(calc, n);
        Press(calc, Key::Enter);
    }
    const std::size_t built = HeapInUse();

    // The stack's texts alone: what the calculator held for them before undo and the tape.
    std::size_t stackTexts = 0;
    {
        const std::size_t before = HeapInUse();
        std::deque<std::string> copy = calc.Stack();
        stackTexts = HeapInUse() - before;
        if (copy.size() < kLevels) std::abort();
    }

    // 100 more steps on the deep stack: operations, exchanges, rolls, recalls, and Clear all
    // last (its step keeps the whole stack it cleared).
    const Key keys[] = {Key::Plus,     Key::Exchange, Key::RollUp, Key::Pi,    Key::Enter,
                        Key::Multiply, Key::RollDown, Key::Square, Key::LastX, Key::Minus};
    const std::size_t beforeSteps = HeapInUse();
    for (int i = 0; i < kSteps - 1; ++i)
        Press(calc, keys[i % std::size(keys)]);
    Press(calc, Key::ClearAll);
    const std::size_t afterSteps = HeapInUse();
    int undone = 0;
    while (undone < kSteps && calc.Undo())
        ++undone;
    const std::size_t afterUndo = HeapInUse();
    if (undone != kSteps || calc.Stack().size() < kLevels) std::abort();

    // The tape holds its last 10,000 lines.
    const std::size_t tapeBytes = [&] {
        pivella::Tape lines;
        const std::size_t before = HeapInUse();
        for (int i = 0; i < 10000; ++i)
            lines.Add("123456789.12345 × 1.23456789012345 = 152415787.532388");
        return HeapInUse() - before;
    }();

    std::printf("heap in use (MB)\n");
    std::printf("  10,000-level stack, its texts alone:            %8.2f\n", Megabytes(stackTexts));
    std::printf(
        "  calculator after 10,000 numbers and Enters:     %8.2f  (its last 1,000 steps kept)\n",
        Megabytes(built - start));
    std::printf("  100 more steps on the deep stack:               %8.2f\n",
                Megabytes(afterSteps - beforeSteps));
    std::printf("  after taking the 100 steps back:                %8.2f\n",
                Megabytes(afterUndo) - Megabytes(beforeSteps));
    std::printf("  a tape of 10,000 long lines:                    %8.2f\n", Megabytes(tapeBytes));
    std::printf("beyond the stack's texts (steps, the 100 more, the tape): %.2f MB\n",
                Megabytes(afterSteps - start - stackTexts + tapeBytes));
    return 0;
}
