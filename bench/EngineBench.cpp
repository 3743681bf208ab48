// The slowest keys of the calculator: y^x with the largest exponent and 170 x!, both run on
// the user-interface thread. Run: build/bin/engine_bench
#include "engine/Calculator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

using pivella::Calculator;
using pivella::Key;

// Presses a key that meets no fault here (typing a short number, Enter, a classic operator
// waiting for its operand); a fault would mean the figures measure something else.
void PressQuietKey(Calculator& calc, Key key) {
    if (calc.Press(key) != pivella::Fault::None) std::abort();
}

// Types `text` key by key, as the keypad would; a leading '-' is the sign key.
void Type(Calculator& calc, const std::string& text) {
    for (char c : text) {
        if (c == '.')
            PressQuietKey(calc, Key::Point);
        else if (c == '-')
            PressQuietKey(calc, Key::ChangeSign);
        else
            PressQuietKey(calc, pivella::DigitKey(c - '0'));
    }
}

Calculator InMode(bool classic) {
    return Calculator(4, classic ? pivella::Mode::Classic : pivella::Mode::Rpn);
}

void PowerOfLargestExponent(benchmark::State& state, bool classic, const std::string& base) {
    for (auto _ : state) {
        Calculator calc = InMode(classic);
        Type(calc, base);
        if (classic) {
            PressQuietKey(calc, Key::Power);
            Type(calc, "2147483647");
            benchmark::DoNotOptimize(calc.Press(Key::Enter));
        } else {
            PressQuietKey(calc, Key::Enter);
            Type(calc, "2147483647");
            benchmark::DoNotOptimize(calc.Press(Key::Power));
        }
        benchmark::DoNotOptimize(calc.State().XValue);
    }
}

void FactorialOf170(benchmark::State& state) {
    for (auto _ : state) {
        Calculator calc = InMode(false);
        Type(calc, "170");
        benchmark::DoNotOptimize(calc.Press(Key::Factorial));
    }
}

// Bases close to 1 in magnitude run the most steps before the result settles; 0.5 and 1
// settle at once.
const char* const kBases[] = {
    "1.0000000001",
    "0.9999999999",
    "1.00000001",
    "0.999999",
    "1.000000000001",
    "-1.0000000001",
    "-0.9999999999",
    "-1.00000001",
    "-0.999999",
    "-1.000000000001",
    "-1",
    "0.5",
    "1.",
};

} // namespace

// Typing a long number: every key reads the whole X text again would make typing n digits cost
// n^2; the fitted complexity printed after the runs ("BigO") is N when each key's cost does not
// depend on what was typed before. Whole digits overflow from the 309th on (each key then
// reports the fault and is taken back); fraction digits never do.
namespace {

void TypingDigits(benchmark::State& state, const char* start, int digit) {
    const auto count = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        Calculator calc = InMode(false);
        Type(calc, start);
        for (std::size_t i = 0; i < count; ++i)
            benchmark::DoNotOptimize(calc.Press(pivella::DigitKey(digit)));
        benchmark::DoNotOptimize(calc.State().XValue);
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

} // namespace

BENCHMARK_CAPTURE(TypingDigits, whole_7, "", 7)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_CAPTURE(TypingDigits, fraction_3, "0.", 3)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

int main(int argc, char** argv) {
    for (bool classic : {false, true}) {
        for (const char* base : kBases) {
            const std::string name =
                std::string("PowerOfLargestExponent/") + (classic ? "classic/" : "rpn/") + base;
            benchmark::RegisterBenchmark(name.c_str(), PowerOfLargestExponent, classic,
                                         std::string(base))
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark("FactorialOf170", FactorialOf170)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
