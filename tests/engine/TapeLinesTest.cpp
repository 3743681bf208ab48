// The tape: the lines the calculator writes for its keys, pastes, faults, separators, undos and
// redos, and the tape that keeps the last lines.
#include "CalculatorTesting.h"
#include "StepTesting.h"
#include "engine/Calculator.h"
#include "engine/Tape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pivella::Calculator;
using pivella::Mode;
using pivella::Tape;
using pivella::test::Joined;
using pivella::test::Perform;

struct TapeCase {
    Mode mode;
    const char* words; // see pivella::test::Perform
    const char* lines; // the lines written, joined by " | "
};

std::string LinesOf(Mode mode, const std::string& words) {
    Calculator calc(4, mode);
    std::vector<std::string> lines;
    calc.OnTapeLine = [&](const std::string& line) { lines.push_back(line); };
    (void)Perform(calc, words);
    return Joined(lines, " | ");
}

TEST(TapeLines, WriteEachCompletedOperationAsATapeReads) {
    constexpr Mode C = Mode::Classic, R = Mode::Rpn;
    const TapeCase cases[] = {
        {C, "1 1 9 . 9 0 * 1 . 1 9 enter", "119.9 × 1.19 = 142.681"},
        {C, "1 1 9 . 9 * 1 . 1 9 enter * 2 enter",
         "119.9 × 1.19 = 142.681 | 142.681 × 2 = 285.362"},
        // A chain: each operator completes the one before it.
        {C, "1 + 2 - 4 enter", "1 + 2 = 3 | 3 − 4 = -1"},
        {C, "2 y^x 1 0 enter 5 mod 3 enter", "2 ^ 10 = 1024 | 5 MOD 3 = 2"},
        {C, "6 + pi", "6 + 3.14159265358979 = 9.14159265358979"},
        {C, "8 m+ clx 2 * mr", "M+ 8 → M = 8 | 2 × 8 = 16"},
        {C, "5 enter enter", ""}, // nothing completed
        {R, "1 1 9 . 9 enter 1 . 1 9 *", "119.9 ↑ | 1.19 × → 142.681"},
        {R, "3 enter 4 +", "3 ↑ | 4 + → 7"},
        {R, "1 enter 3 /", "1 ↑ | 3 ÷ → 0.333333333333333"},
        {R, "7 enter 2 % 9 moy", "7 ↑ | 2 % → 0.14 | 9 Moy → 4.57"},
        {R, "2 sqrt", "√ 2 → 1.4142135623731"},
        {R, "2 . 5 1/x x^2 x^3 int",
         "1/x 2.5 → 0.4 | x² 0.4 → 0.16 | x³ 0.16 → 0.004096 | Int 0.004096 → 0"},
        {R, "5 x! 2 . 3 4 6 frc rnd", "x! 5 → 120 | Frc 2.346 → 0.346 | Rnd 0.346 → 0.35"},
        {R, "2 0 m+ clx 5 m- mc", "M+ 20 → M = 20 | M− 5 → M = 15 | MC → M = 0"},
        {R, "4 m+ mr pi", "M+ 4 → M = 4 | MR → 4 | π → 3.14159265358979"},
        {R, "2 enter 3 x<>y rollup rolldown", "2 ↑ | x↔y → 2 | R↑ → 3 | R↓ → 2"},
        {R, "2 enter 3 + lastx", "2 ↑ | 3 + → 5 | Last X → 3"},
        // Digits, the point, the sign change, Backspace and Clx make no line; numbers are
        // written in 15 digits, never as typed.
        {R, "1 2 . 5 +/- bs clx", ""},
        {R, "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 enter", "1.23456789012346E17 ↑"},
        {R, "0 0 0 0 . 5 0 0 0 0 enter", "0.5 ↑"},
        // A paste or recall.
        {R, "paste:1234.56", "← 1234.56"},
        {R, "paste:00001234.5600", "← 1234.56"},
        // Faults: what was asked and the error's text; the state is unchanged.
        {R, "5 enter 0 /", "5 ↑ | ÷ 0 : Division par zéro."},
        {R, "1/x", "1/x 0 : Division par zéro."},
        {R, "4 +/- sqrt", "√ -4 : Opération en virgule flottante incorrecte."},
        {C, "5 / 0 enter", "5 ÷ 0 : Division par zéro."},
        {R, "paste:1E999", "← : Débordement en virgule flottante."},
        // Separators: the mode switch, Clear all, the Fix.
        {R, "mode mode", "— Calculatrice en mode classique — | — Calculatrice en mode RPN —"},
        {R, "switch", "— Calculatrice en mode classique —"},
        {R, "5 clear", "— Réinitialisation —"},
        {R, "fix+ fix- fix:7", "— Fix 5 — | — Fix 4 — | — Fix 7 —"},
        // Undo adds a line, and so does redo, before the line of what it does again.
        {R, "3 enter 4 + undo", "3 ↑ | 4 + → 7 | Annuler"},
        {R, "3 enter 4 + undo redo", "3 ↑ | 4 + → 7 | Annuler | Rétablir | 4 + → 7"},
        {R, "3 undo redo", "Annuler | Rétablir"},
        // A key that changes nothing writes nothing.
        {R, "sqrt mc clx", ""},
    };
    for (const TapeCase& c : cases)
        EXPECT_EQ(LinesOf(c.mode, c.words), c.lines) << c.words;
}

TEST(Tape, KeepsTheLastTenThousandLinesAndSaysHowManyWentBefore) {
    Tape tape;
    EXPECT_EQ(tape.Text(), "");
    for (int i = 0; i < 10003; ++i)
        tape.Add("line " + std::to_string(i));
    EXPECT_EQ(tape.Lines().size(), Tape::MaxLines);
    EXPECT_EQ(tape.Lines().front(), "line 3");
    EXPECT_EQ(tape.Lines().back(), "line 10002");
    EXPECT_EQ(tape.Dropped(), 3u);
    EXPECT_EQ(tape.Added(), 10003u);
    EXPECT_TRUE(tape.Text().starts_with(
        "(3 lignes plus anciennes ne sont plus gardées)\nline 3\nline 4\n"));
    tape.Clear();
    EXPECT_EQ(tape.Text(), "");
    EXPECT_EQ(tape.Added(), 0u);
    EXPECT_EQ(tape.Clears(), 1u);
    tape.Add("a");
    tape.Add("b");
    EXPECT_EQ(tape.Text(), "a\nb\n");
}

TEST(Tape, ResultOfALineIsTheNumberItShows) {
    const std::pair<const char*, const char*> cases[] = {
        {"119.9 × 1.19 = 142.681", "142.681"},
        {"119.9 ↑", "119.9"},
        {"1.19 × → 142.681", "142.681"},
        {"√ 2 → 1.4142135623731", "1.4142135623731"},
        {"M+ 20 → M = 20", "20"},
        {"← 1234.56", "1234.56"},
        {"3 − -4 = 7", "7"},
        {"1 ↑ | 2 → 1.5E-7", "1.5E-7"},
        {"÷ 0 : Division par zéro.", ""},
        {"— Fix 5 —", ""},
        {"Annuler", ""},
        {"← : Débordement en virgule flottante.", ""},
        {"", ""},
    };
    for (const auto& [line, result] : cases)
        EXPECT_EQ(Tape::ResultOf(line), result) << line;
}

} // namespace
