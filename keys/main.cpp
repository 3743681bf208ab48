// pivella-keys: the calculator engine from the command line. Reads key names on standard
// input, presses them and prints the displays as the window would show them.
#include "keys/KeyPress.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using pivella::Calculator;

void PrintBlock(const Calculator& c) {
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
    std::fwrite(out.data(), 1, out.size(), stdout);
}

// A name as it may safely be shown on a terminal: printable ASCII as it is, a backslash
// doubled, every other byte (controls, escape sequences, NUL, non-ASCII) as \xHH.
std::string Shown(const std::string& name) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : name) {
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
    return out;
}

int Refuse(const char* what, const std::string& name) {
    const std::string line = std::string("pivella-keys: ") + what + ": " + Shown(name) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    return 2;
}

int BadOption(const std::string& arg) {
    return Refuse("bad option", arg);
}

} // namespace

int main(int argc, char** argv) {
    bool rpn = false;
    bool trace = false;
    int fix = 4;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rpn") {
            rpn = true;
        } else if (arg == "--classic") {
            rpn = false;
        } else if (arg == "--trace") {
            trace = true;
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

    std::vector<std::string> keys{std::istream_iterator<std::string>(std::cin),
                                  std::istream_iterator<std::string>()};
    for (const std::string& key : keys) {
        if (!pivella::IsKeyName(key)) return Refuse("unknown key", key);
    }

    // As at a first start of the window: Clear all, in the mode asked for.
    Calculator calc(fix, rpn ? pivella::Mode::Rpn : pivella::Mode::Classic);

    for (const std::string& key : keys) {
        if (trace) std::printf("> %s\n", key.c_str());
        const pivella::Fault fault = *pivella::PressKey(calc, key);
        if (fault != pivella::Fault::None) std::printf("Error: %s\n", pivella::FaultText(fault));
        if (trace) {
            PrintBlock(calc);
            std::printf("\n");
        }
    }
    PrintBlock(calc);
    return 0;
}
