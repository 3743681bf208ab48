// What typing a long number costs, counted rather than timed: the bytes the calculator
// allocates while typing. When every key copies or reads the whole X text again, ten times
// more digits cost a hundred times more; when each key's cost does not depend on what was
// typed before, ten times more.
#include "engine/Calculator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define PIVELLA_COUNTS_ALLOCATIONS 0 // the sanitizer keeps the allocation functions for itself
#else
#define PIVELLA_COUNTS_ALLOCATIONS 1

namespace {
std::atomic<std::size_t> allocatedBytes{0};
}

void* operator new(std::size_t size) {
    allocatedBytes += size;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#endif

namespace {

#if PIVELLA_COUNTS_ALLOCATIONS
using pivella::Key;

// Beyond 308 digits a typed number overflows: the key reports it and the text stays as it
// was, so typing 7s counts keys that fail as much as keys that succeed; the fault is not
// looked at here.
void Type(pivella::Calculator& calc, Key key) {
    const pivella::Fault overflowOrNone = calc.Press(key);
    static_cast<void>(overflowOrNone);
}

// Bytes allocated while typing `count` digits after `start`.
std::size_t BytesToType(const char* start, std::size_t count, int digit) {
    pivella::Calculator calc(4, pivella::Mode::Rpn);
    for (const char* c = start; *c; ++c)
        Type(calc, *c == '.' ? Key::Point : pivella::DigitKey(*c - '0'));
    const std::size_t before = allocatedBytes;
    for (std::size_t i = 0; i < count; ++i)
        Type(calc, pivella::DigitKey(digit));
    return allocatedBytes - before;
}
#endif

TEST(EntryCost, EachKeyCostsTheSameHoweverLongTheText) {
#if PIVELLA_COUNTS_ALLOCATIONS
    const struct {
        const char* start;
        int digit;
    } entries[] = {{"", 7}, {"0.", 3}, {"1.", 0}, {"0.", 0}};
    for (const auto& e : entries) {
        SCOPED_TRACE(std::string(e.start) + std::to_string(e.digit) + "...");
        const std::size_t shorter = BytesToType(e.start, 6000, e.digit);
        const std::size_t longer = BytesToType(e.start, 60000, e.digit);
        EXPECT_LT(longer, 15 * shorter)
            << shorter << " bytes for 6,000 digits, " << longer << " for 60,000";
    }
#else
    GTEST_SKIP() << "allocations are not counted under the address sanitizer";
#endif
}

// A key that meets a fault takes back what it changed: that costs the same however long the
// X text is (the text is never copied aside).
TEST(EntryCost, AKeyThatFaultsCostsTheSameHoweverLongTheText) {
#if PIVELLA_COUNTS_ALLOCATIONS
    constexpr int kFaults = 1000;
    // "-", then `zeros` zeros, then 308 nines: the next 9 would take it beyond the range.
    const auto bytesToFail = [](int zeros) {
        pivella::Calculator calc(4, pivella::Mode::Rpn);
        Type(calc, Key::ChangeSign);
        for (int i = 0; i < zeros; ++i)
            Type(calc, Key::Digit0);
        for (int i = 0; i < 308; ++i)
            Type(calc, Key::Digit9);
        const std::string text = calc.XText();
        const std::size_t before = allocatedBytes;
        for (int i = 0; i < kFaults; ++i)
            EXPECT_EQ(calc.Press(Key::Digit9), pivella::Fault::Overflow);
        const std::size_t bytes = allocatedBytes - before;
        EXPECT_EQ(calc.XText(), text);
        return bytes;
    };
    const std::size_t shorter = bytesToFail(6000);
    const std::size_t longer = bytesToFail(60000);
    EXPECT_LT(longer, 2 * shorter + 64 * kFaults)
        << shorter << " bytes for " << kFaults << " faults after 6,000 zeros, " << longer
        << " after 60,000";
#else
    GTEST_SKIP() << "allocations are not counted under the address sanitizer";
#endif
}

} // namespace
