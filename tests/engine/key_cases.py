#!/usr/bin/env python3
"""The table of key sequences, key_cases.txt (its header says how it is written), read in one
place for both tests that run it: the engine's test (KeySequencesTest.cpp), which compiles in
the cases this writes at build time, and pivella-keys' test (tests/keys/cli_test.py), which
imports load().

    key_cases.py KEY_CASES_TXT OUT_FILE

writes the cases as C++ initialisers of KeySequencesTest.cpp's KeyCase, one a line.
"""
from __future__ import annotations

import re
import sys
from dataclasses import dataclass, field

DEFAULT_FIX = 4  # what pivella-keys and the engine start with


@dataclass
class KeyCase:
    line: int  # in key_cases.txt
    rpn: bool
    fix: int | None  # None: the default Fix setting
    paste: str | None = None  # a number pasted before the keys (pivella-keys --paste)
    keys: list = field(default_factory=list)  # key names, "K*N" written out
    expected: dict = field(default_factory=dict)  # field name -> value, "T*N" written out


def expand(value, separator):
    """"T*N" stands for N copies of T joined by `separator`; anything else for itself."""
    m = re.fullmatch(r"(.+)\*([0-9]+)", value)
    return separator.join([m.group(1)] * int(m.group(2))) if m else value


def load(path):
    cases = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            start, keys, expectations = (part.strip() for part in line.split("|", 2))
            fix = re.search(r"fix=([0-9]+)", start)
            case = KeyCase(number, start.startswith("rpn"), int(fix.group(1)) if fix else None)
            paste = re.search(r"paste=(\S+)", start)
            if paste:
                case.paste = paste.group(1)
            for key in keys.split():
                case.keys += expand(key, " ").split()
            for item in expectations.split(";"):
                if item.strip():
                    name, value = (part.strip() for part in item.split("=", 1))
                    # The errors are listed joined by " / ", every other field is one text.
                    case.expected[name] = expand(value, " / " if name == "Errors" else "")
            cases.append(case)
    return cases


def cxx_string(text):
    """A C++ string literal of `text` (UTF-8, as the source files are)."""
    out = []
    for ch in text:
        if ch in '\\"':
            out.append("\\" + ch)
        elif ord(ch) < 0x20 or ord(ch) == 0x7F:
            out.append(f"\\{ord(ch):03o}")
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def cxx_initialiser(case):
    keys = cxx_string(" ".join(case.keys))
    expected = ", ".join(f"{{{cxx_string(n)}, {cxx_string(v)}}}" for n, v in case.expected.items())
    fix = DEFAULT_FIX if case.fix is None else case.fix
    paste = "nullptr" if case.paste is None else cxx_string(case.paste)
    return (f"{{{case.line}, {'true' if case.rpn else 'false'}, {fix}, {keys}, {{{expected}}}, "
            f"{paste}}},")


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: key_cases.py KEY_CASES_TXT OUT_FILE\n")
        return 2
    cases = load(argv[1])
    if not cases:
        sys.stderr.write(f"key_cases.py: no case in {argv[1]}\n")
        return 1
    lines = ["// The cases of key_cases.txt, written by key_cases.py at build time."]
    lines += [cxx_initialiser(case) for case in cases]
    with open(argv[2], "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
