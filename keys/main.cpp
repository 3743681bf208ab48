// pivella-keys: the calculator engine from the command line. Reads key names on standard
// input, presses them and prints the displays as the window would show them. Keys are pressed
// as they are read, and the output is written as it comes, so that any length of input runs in
// the same small memory.
#include "engine/PastedNumber.h"
#include "engine/Tape.h"
#include "keys/CheckedOutput.h"
#include "keys/KeyPress.h"
#include "keys/KeyStream.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

using pivella::Calculator;
using pivella::CheckedOutput;
using pivella::KeyStream;

// Exit status when the input cannot be read, the output cannot be written or memory runs out.
constexpr int kStreamFailure = 1;
// Bytes of a refused name that are shown: enough to recognise it, never a whole file.
constexpr std::size_t kShownBytes = 40;

void PrintBlock(const Calculator& c, CheckedOutput& output) {
    std::string out;
    out += "X: " + c.XText() + "\n";
    out += "Y: " + c.YText() + "\n";
    out += "M: " + c.MemoryText() + "\n";
    out += "Fix: " + std::to_string(c.State().FixDigits) + "\n";
    out += "Stack:";
    for (const std::string& level : c.Stack())
        out += " " + level;
    out += "\n";
    out += std::string("LastX: ") + (c.LastXEnabled() ? "enabled" : "disabled") + "\n";
    out += std::string("Mode: ") + (c.IsClassic() ? "classic" : "rpn") + "\n";
    output.Write(out);
}

// A name as it may safely be shown on a terminal: printable ASCII as it is, a backslash
// doubled, every other byte (controls, escape sequences, NUL, non-ASCII) as \xHH.
// Names longer than kShownBytes bytes are cut there and marked with "...".
std::string Shown(const std::string& name, bool cut = false) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : std::string_view(name).substr(0, kShownBytes)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    if (cut || name.size() > kShownBytes) out += "...";
    return out;
}

void SayOnStandardError(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
}

int Refuse(const char* what, const std::string& name, bool cut = false) {
    SayOnStandardError(std::string("pivella-keys: ") + what + ": " + Shown(name, cut) + "\n");
    return 2;
}

int StreamFailed(const char* what, int error) {
    SayOnStandardError(std::string("pivella-keys: ") + what + ": " + std::strerror(error) + "\n");
    return kStreamFailure;
}

int BadOption(const std::string& arg) {
    return Refuse("bad option", arg);
}

// The usage and the key words, on standard output.
int Help() {
    std::string text =
        "Usage: pivella-keys [--rpn | --classic] [--fix N] [--trace] [--tape] [--paste TEXT]\n"
        "       pivella-keys --help\n"
        "Reads key names on standard input, separated by white space, presses them as the\n"
        "Pivella window's keys and prints the displays.\n"
        "  --classic  classic mode (the default)\n"
        "  --rpn      RPN mode\n"
        "  --fix N    decimals shown, 0 to 10 (4 by default)\n"
        "  --trace    the displays after every key, each after a line \"> KEY\"\n"
        "  --tape     the tape (a line per operation, as the window's tape) after the displays\n"
        "  --paste TEXT  TEXT pasted into X before the keys are read, read as the window\n"
        "             reads a paste (\"1 234,56\", \"12,50 €\", \"(12,50)\"); a text that is not\n"
        "             one number prints the error line and changes nothing\n"
        "Keys:";
    for (int k = 0; k < pivella::KeyCount; ++k) {
        text += ' ';
        text += Calculator::KeyName(static_cast<pivella::Key>(k));
    }
    text += "\n"
            "Also: \",\" (the point), \"=\" (Enter in classic mode, nothing in RPN mode), a\n"
            "number written at once (\"12\", \"3.49\", \"3,49\"): its digits and point in turn,\n"
            "\"undo\" and \"redo\" (the last step taken back, and taken again).\n";
    CheckedOutput output(STDOUT_FILENO);
    output.Write(text);
    if (!output.Flush()) return StreamFailed("cannot write standard output", output.ErrorNumber());
    return 0;
}

// The paste of `text` into X, as the window's Ctrl+V: its number, or the refusal's error line
// (the window's box) and no change; a number beyond the range is the overflow.
void Paste(Calculator& calc, const std::string& text, CheckedOutput& output) {
    const std::optional<std::string> number = pivella::ReadPastedNumber(text);
    if (!number) {
        output.Write(std::string("Error: ") + pivella::PasteRefusedText + "\n");
        return;
    }
    const pivella::Fault fault = calc.EnterNumber(*number);
    if (fault != pivella::Fault::None)
        output.Write(std::string("Error: ") + pivella::FaultText(fault) + "\n");
}

// Pastes `paste` when given, then presses the keys read on standard input and prints the
// displays on standard output.
int Run(bool rpn, bool trace, bool withTape, int fix, const std::optional<std::string>& paste) {
    // As at a first start of the window: Clear all, in the mode asked for.
    Calculator calc(fix, rpn ? pivella::Mode::Rpn : pivella::Mode::Classic);
    // The tape's lines are only written when asked for: they cost time on long inputs.
    pivella::Tape tape;
    if (withTape) calc.OnTapeLine = [&tape](const std::string& line) { tape.Add(line); };
    KeyStream input(STDIN_FILENO);
    CheckedOutput output(STDOUT_FILENO);
    if (paste) {
        if (trace) output.Write("> --paste\n");
        Paste(calc, *paste, output);
        if (trace) {
            PrintBlock(calc, output);
            output.Write("\n");
        }
    }
    std::string key;
    while (!output.Failed()) {
        const KeyStream::Step step = input.Next(key);
        if (step == KeyStream::Step::End) break;
        if (step == KeyStream::Step::Failed) {
            output.Flush();
            return StreamFailed("cannot read standard input", input.ErrorNumber());
        }
        // The run stops at an unknown word; what earlier keys printed is kept.
        const std::optional<pivella::KeyWord> word =
            input.Cut() ? std::nullopt : pivella::ReadKeyWord(key);
        if (!word) {
            output.Flush();
            return Refuse("unknown key", key, input.Cut());
        }
        if (trace) output.Write("> " + key + "\n");
        for (const pivella::Fault fault : pivella::PressWord(calc, *word))
            output.Write(std::string("Error: ") + pivella::FaultText(fault) + "\n");
        if (trace) {
            PrintBlock(calc, output);
            output.Write("\n");
        }
    }
    PrintBlock(calc, output);
    if (withTape) output.Write(tape.Text());
    if (!output.Flush()) return StreamFailed("cannot write standard output", output.ErrorNumber());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    bool rpn = false;
    bool trace = false;
    bool withTape = false;
    int fix = 4;
    std::optional<std::string> paste;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            return Help();
        } else if (arg == "--rpn") {
            rpn = true;
        } else if (arg == "--classic") {
            rpn = false;
        } else if (arg == "--trace") {
            trace = true;
        } else if (arg == "--tape") {
            withTape = true;
        } else if (arg == "--paste") {
            // One paste: a second one would say nothing of the first.
            if (i + 1 >= argc || paste) return BadOption(arg);
            paste = argv[++i];
        } else if (arg == "--fix") {
            if (i + 1 >= argc) return BadOption(arg);
            const std::string value = argv[++i];
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), fix);
            if (error != std::errc() || end != value.data() + value.size() || fix < 0 || fix > 10)
                return BadOption(value);
        } else {
            return BadOption(arg);
        }
    }

    try {
        return Run(rpn, trace, withTape, fix, paste);
    } catch (const std::bad_alloc&) {
        // Nothing more is allocated here: the message is a constant.
        std::fputs("pivella-keys: out of memory\n", stderr);
        return kStreamFailure;
    }
}
