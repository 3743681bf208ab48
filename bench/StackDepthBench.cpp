// A key at any depth of the stack: the engine's key alone, and the key with the window's stack
// list shown and redrawn as the window shows it after every key (offscreen). A key costs the
// same at 4 levels and at a million: the engine moves the levels near X only, and the list
// reads and draws only the rows on screen.
// Run: QT_QPA_PLATFORM=offscreen build/bin/stack_depth_bench
#include "engine/Calculator.h"
#include "ui/StackList.h"
#include "ui/WindowControls.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using pivella::Calculator;
using pivella::Key;

void Press(Calculator& calc, Key key) {
    if (calc.Press(key) != pivella::Fault::None) std::abort();
}

// 1, then Enter until the stack holds `depth` levels.
Calculator StackOf(std::int64_t depth) {
    Calculator calc(4, pivella::Mode::Rpn);
    Press(calc, Key::Digit1);
    while (static_cast<std::int64_t>(calc.Stack().size()) < depth)
        Press(calc, Key::Enter);
    return calc;
}

// Enter then "-": one level more, one less, the depth kept (and X 0 from then on).
void EngineKey(benchmark::State& state) {
    Calculator calc = StackOf(state.range(0));
    for (auto _ : state) {
        Press(calc, Key::Enter);
        Press(calc, Key::Minus);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(EngineKey)->Arg(4)->Arg(100'000)->Arg(1'000'000);

// The same keys with the window's stack list shown at its size, redrawn after each key.
void WindowKey(benchmark::State& state) {
    QWidget form;
    const WindowControls controls = BuildWindowControls(&form);
    controls.stackPanel->show();
    form.resize(602, 286);
    form.show();
    Calculator calc = StackOf(state.range(0));
    ShowStackLevels(controls.stackList, calc.Stack());
    QApplication::processEvents();
    for (auto _ : state) {
        for (const Key key : {Key::Enter, Key::Minus}) {
            Press(calc, key);
            ShowStackLevels(controls.stackList, calc.Stack());
            controls.stackList->viewport()->repaint();
            QApplication::processEvents();
        }
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(WindowKey)->Arg(4)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
