#!/usr/bin/env python3
"""pivella-keys from the outside: every case of the engine's key table through the real
program, then its options, errors, trace and output format."""
import os
import resource
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "engine"))
import key_cases  # noqa: E402 (the table's reader, shared with the engine's test)

KEYS = sys.argv.pop(1)
CASES = sys.argv.pop(1)
BLOCK_FIELDS = ("X", "Y", "M", "Fix", "Stack", "LastX", "Mode")


def run(args, keys):
    return subprocess.run([KEYS, *args], input=keys.encode(), capture_output=True, timeout=60)


def assert_refused(test, result, message):
    """The program refused a key name or an option: status 2, nothing written on standard
    output, `message` on standard error."""
    test.assertEqual(result.returncode, 2)
    test.assertEqual(result.stdout, b"")
    test.assertEqual(result.stderr, f"pivella-keys: {message}\n".encode())


def parse(stdout):
    text = stdout.decode("utf-8")
    errors = [l[len("Error: "):] for l in text.splitlines() if l.startswith("Error: ")]
    block = dict(l.split(": ", 1) for l in text.splitlines()[-7:])
    return block, errors


class KeyTable(unittest.TestCase):
    def test_every_case_through_the_program(self):
        cases = key_cases.load(CASES)
        self.assertTrue(cases, CASES)
        for case in cases:
            with self.subTest(line=case.line):
                args = ["--rpn" if case.rpn else "--classic"]
                if case.fix is not None:
                    args += ["--fix", str(case.fix)]
                if case.paste is not None:
                    args += ["--paste", case.paste]
                result = run(args, " ".join(case.keys))
                self.assertEqual(result.returncode, 0, result.stderr)
                block, errors = parse(result.stdout)
                for field, value in case.expected.items():
                    if field == "Errors":
                        self.assertEqual(" / ".join(errors) or "none", value)
                    elif field in BLOCK_FIELDS:
                        self.assertEqual(block[field], value, field)


class CommandLine(unittest.TestCase):
    def test_prints_the_documented_example(self):
        result = run(["--rpn"], "2 enter 3 +")
        self.assertEqual(result.stdout.decode(),
                         "X: 5\nY: 0\nM: 0\nFix: 4\nStack: 5 0 0 0\nLastX: enabled\nMode: rpn\n")
        self.assertEqual(result.stderr, b"")

    def test_starts_in_classic_mode_with_four_decimals(self):
        block, _ = parse(run([], "").stdout)
        self.assertEqual((block["Mode"], block["Fix"], block["Stack"]), ("classic", "4", "0 0 0 0"))

    def test_reads_keys_across_any_white_space(self):
        block, _ = parse(run(["--rpn"], "\n2\tenter \r\n 3\n\n+").stdout)
        self.assertEqual(block["X"], "5")

    def test_fix_option(self):
        block, _ = parse(run(["--fix", "2", "--rpn"], "2 enter 3 /").stdout)
        self.assertEqual((block["X"], block["Fix"]), ("0.67", "2"))

    def test_paste_option_puts_a_number_into_x_before_the_keys(self):
        block, errors = parse(run(["--paste", "1E5", "--rpn"], ". 3 enter").stdout)
        self.assertEqual((block["X"], block["Stack"], errors),
                         ("100000.3", "100000.3 100000.3 0 0", []))
        _, errors = parse(run(["--paste", "1E400"], "").stdout)
        self.assertEqual(errors, ["Débordement en virgule flottante."])
        # Text that is not one number is the paste's refusal, as in the window: X stays.
        for text in ("abc", ""):
            with self.subTest(text=text):
                block, errors = parse(run(["--paste", text], "1").stdout)
                self.assertEqual((block["X"], errors),
                                 ("1", ["Le presse-papiers ne contient pas de nombre."]))

    def test_rejects_unknown_keys_before_pressing_any(self):
        for keys, name in (("1 2 foo +", "foo"), ("1 ENTER", "ENTER"), ("sin", "sin"),
                           ("-5", "-5"), ("1e3", "1e3")):
            with self.subTest(keys=keys):
                result = run([], keys)
                assert_refused(self, result, f"unknown key: {name}")

    def test_unknown_key_stops_the_run_where_it_stands(self):
        # Keys are pressed as they are read: what earlier keys printed stays, nothing follows.
        result = run(["--trace", "--rpn"], "1 enter foo 2")
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stdout.decode().split("> ")[1:][-1].splitlines()[0], "enter")
        self.assertEqual(result.stdout.decode().count("Mode: rpn"), 2)
        self.assertEqual(result.stderr.decode(), "pivella-keys: unknown key: foo\n")

    def test_shows_unknown_names_with_their_unprintable_bytes_escaped(self):
        for keys, shown in (
                (b"+\0", r"+\x00"), (b"\x1b]0;title\x07", r"\x1b]0;title\x07"),
                (b"\x1b[2J\x1b[31mred", r"\x1b[2J\x1b[31mred"), (b"\x9b1m", r"\x9b1m"),
                ("pré".encode(), r"pr\xc3\xa9"), (b"a\\x41", r"a\\x41"), (b"\x7f\x01", r"\x7f\x01")):
            with self.subTest(keys=keys):
                result = subprocess.run([KEYS], input=b"1 " + keys + b" +", capture_output=True,
                                        timeout=60)
                assert_refused(self, result, f"unknown key: {shown}")
        assert_refused(self, run(["--fix\x1b[2J"], "1"), r"bad option: --fix\x1b[2J")

    def test_help_prints_the_usage_and_every_key_name(self):
        result = run(["--help"], "")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        out = result.stdout.decode()
        self.assertTrue(out.startswith("Usage: pivella-keys"))
        for name in ("enter", "y^x", "x<>y", "lastx", "mode", "fix+", "\",\"", "\"=\""):
            self.assertIn(name, out)

    def test_numbers_commas_and_equals_as_words(self):
        for args, keys, x in ((["--rpn"], "12 enter 3,5 +", "15.5"),
                              (["--classic"], "3,49 + 12,99 =", "16.48"),
                              (["--rpn"], "5 enter 3 =", "3")):
            with self.subTest(keys=keys):
                result = run(args, keys)
                self.assertEqual(result.returncode, 0)
                self.assertEqual(parse(result.stdout)[0]["X"], x)
        # A trace shows a number typed at once as one step.
        self.assertEqual(run(["--trace"], "3,49").stdout.decode().count("> "), 1)

    def test_paste_option_reads_the_text_as_the_window_does(self):
        refused = "Le presse-papiers ne contient pas de nombre."
        overflow = "Débordement en virgule flottante."
        for args, keys, x, errors in (
                (["--paste", "1 234,56"], "", "1234.56", []),
                (["--paste", "1\u00a0234,56", "--rpn"], "enter 2 *", "2469.12", []),
                (["--paste", "12,50 €"], "+ 1 =", "13.5", []),
                (["--paste", "(12,50)"], "", "-12.50", []),
                (["--paste", "\uff11\uff12\uff13"], "", "123", []),
                (["--paste", "abc"], "7", "7", [refused]),
                (["--paste", ""], "", "0", [refused]),
                (["--paste", "1E-400"], "", "0", [refused]),
                (["--paste", "1E400"], "", "0", [overflow])):
            with self.subTest(args=args):
                result = run(args, keys)
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                block, seen = parse(result.stdout)
                self.assertEqual(float(block["X"]), float(x))
                self.assertEqual(seen, errors)
        # The paste comes before the keys; in a trace it is a step of its own.
        steps = run(["--trace", "--paste", "5"], "+ 3 =").stdout.decode().split("> ")[1:]
        self.assertEqual([s.splitlines()[0] for s in steps], ["--paste", "+", "3", "="])
        self.assertIn("--paste TEXT", run(["--help"], "").stdout.decode())
        for args in (["--paste"], ["--paste", "1", "--paste", "2"]):
            with self.subTest(args=args):
                assert_refused(self, run(args, ""), "bad option: --paste")

    def test_rejects_bad_options(self):
        for args, shown in ((["--fix", "11"], "11"), (["--fix", "-1"], "-1"), (["--fix"], "--fix"),
                            (["--fix", "2x"], "2x"), (["--verbose"], "--verbose"), (["x"], "x")):
            with self.subTest(args=args):
                result = run(args, "1")
                assert_refused(self, result, f"bad option: {shown}")

    def test_trace_prints_a_block_after_every_key(self):
        out = run(["--rpn", "--trace"], "1 0 enter 4 0 0 y^x").stdout.decode()
        steps = out.split("> ")[1:]
        self.assertEqual([s.splitlines()[0] for s in steps], ["1", "0", "enter", "4", "0", "0", "y^x"])
        self.assertIn("y^x\nError: Débordement en virgule flottante.\nX: 400\n", out)
        # The key that met the fault changed nothing: 10 is still on level 1.
        self.assertTrue(out.endswith("Mode: rpn\n\nX: 400\nY: 10\nM: 0\nFix: 4\nStack: 400 10 0 0\n"
                                     "LastX: disabled\nMode: rpn\n"))

    def test_prints_the_documented_fault_example(self):
        result = run(["--rpn"], "5 enter 0 /")
        self.assertEqual(result.stdout.decode(),
                         "Error: Division par zéro.\nX: 0\nY: 5\nM: 0\nFix: 4\nStack: 0 5 0 0\n"
                         "LastX: disabled\nMode: rpn\n")

    def test_keys_of_hidden_or_disabled_buttons_do_nothing(self):
        block, _ = parse(run(["--classic"], "5 x<>y rollup rolldown lastx").stdout)
        self.assertEqual(block["Stack"], "5 0 0 0")
        block, _ = parse(run(["--rpn"], "5 lastx").stdout)
        self.assertEqual(block["Stack"], "5 0 0 0")
        block, _ = parse(run(["--rpn", "--fix", "10"], "fix+").stdout)
        self.assertEqual(block["Fix"], "10")
        block, _ = parse(run(["--rpn", "--fix", "0"], "fix-").stdout)
        self.assertEqual(block["Fix"], "0")


# The address sanitizer reserves far more address space than the caps below allow.
with open(KEYS, "rb") as program:
    SANITIZED = b"__asan_init" in program.read()


def limited_memory(megabytes):
    """A child set-up that caps the program's address space."""
    def limit():
        size = megabytes * 1024 * 1024
        resource.setrlimit(resource.RLIMIT_AS, (size, size))
    return limit


class TapeAndUndo(unittest.TestCase):
    def test_tape_follows_the_final_block(self):
        for args, keys, tape in (
                (["--classic"], "5 + 3 enter", ["5 + 3 = 8"]),
                (["--rpn"], "3 enter 4 + 2 sqrt", ["3 ↑", "4 + → 7", "√ 2 → 1.4142135623731"]),
                (["--rpn"], "5 enter 0 /", ["5 ↑", "÷ 0 : Division par zéro."]),
                (["--rpn"], "3 enter 4 + undo redo",
                 ["3 ↑", "4 + → 7", "Annuler", "Rétablir", "4 + → 7"]),
                (["--rpn"], "1 2", [])):
            with self.subTest(keys=keys):
                result = run(args + ["--tape"], keys)
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                lines = result.stdout.decode().splitlines()
                end = next(i for i, l in enumerate(lines) if l.startswith("Mode: ")) + 1
                self.assertEqual(lines[end:], tape)
        # Without --tape, nothing follows the block.
        self.assertTrue(run(["--rpn"], "3 enter 4 +").stdout.decode().endswith("Mode: rpn\n"))

    def test_undo_and_redo_words(self):
        for keys, x, stack in (("1 enter 2 enter 3 + undo", "3", "3 2 1 0"),
                               ("1 enter 2 enter 3 + undo redo", "5", "5 1 0 0"),
                               ("5 enter 3 mode undo", "3", "3 5 0 0"),
                               ("undo redo 7", "7", "7 0 0 0")):
            with self.subTest(keys=keys):
                block, _ = parse(run(["--rpn"], keys).stdout)
                self.assertEqual((block["X"], block["Stack"]), (x, stack))
        self.assertIn("undo", run(["--help"], "").stdout.decode())


class BadStreams(unittest.TestCase):
    """Every way standard input or output can fail ends with a message and status 1."""

    def test_output_that_cannot_be_written(self):
        cases = (("full disk", {"stdout": "/dev/full"}, "No space left on device"),
                 ("closed", {"closed": True}, "Bad file descriptor"))
        for name, how, reason in cases:
            for args in ([], ["--trace"]):
                with self.subTest(case=name, args=args):
                    if how.get("closed"):
                        result = subprocess.run([KEYS, *args], input=b"1 + 2 enter",
                                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                                preexec_fn=lambda: os.close(1), timeout=60)
                    else:
                        with open(how["stdout"], "wb") as out:
                            result = subprocess.run([KEYS, *args], input=b"1 + 2 enter", stdout=out,
                                                    stderr=subprocess.PIPE, timeout=60)
                    self.assertEqual(result.returncode, 1)
                    self.assertEqual(result.stderr.decode(),
                                     f"pivella-keys: cannot write standard output: {reason}\n")

    def test_input_that_cannot_be_read(self):
        with tempfile.TemporaryDirectory() as folder:
            fd = os.open(folder, os.O_RDONLY)
            try:
                result = subprocess.run([KEYS], stdin=fd, capture_output=True, timeout=60)
            finally:
                os.close(fd)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(result.stderr.decode(),
                         "pivella-keys: cannot read standard input: Is a directory\n")

    def test_unknown_names_are_shown_up_to_40_bytes(self):
        for name, shown in (("a" * 40, "a" * 40), ("b" * 41, "b" * 40 + "..."),
                            ("c" * 20_000_000, "c" * 40 + "..."), ("\x1b" * 50, r"\x1b" * 40 + "...")):
            with self.subTest(length=len(name)):
                result = run([], "1 + " + name + " 2")
                assert_refused(self, result, f"unknown key: {shown}")
        assert_refused(self, run(["--" + "x" * 100], "1"), "bad option: --" + "x" * 38 + "...")

    @unittest.skipIf(SANITIZED, "address space capped: not under the address sanitizer")
    def test_memory_does_not_grow_with_the_input(self):
        # 150,000 keys, with and without the displays after each, in less memory than the
        # keys' names alone would take once read.
        keys = b"1 + " * 75_000 + b"enter"
        for args, lines in (([], 7), (["--trace"], 150_001 * 9 + 7)):
            with self.subTest(args=args):
                result = subprocess.run([KEYS, *args], input=keys, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, preexec_fn=limited_memory(10),
                                        timeout=240)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stdout.count(b"\n"), lines)
                self.assertTrue(result.stdout.endswith(b"Mode: classic\n"))
                self.assertIn(b"X: 75000\n", result.stdout[-120:])

    @unittest.skipIf(SANITIZED, "address space capped: not under the address sanitizer")
    def test_running_out_of_memory_is_an_error(self):
        # The digits of a typed number are all kept (it has no length limit): 200,000 of them
        # do not fit in 7 MB. They are decimals, as whole digits soon leave the range and are
        # refused.
        result = subprocess.run([KEYS], input=b"1 . " + b"1 " * 200_000, capture_output=True,
                                preexec_fn=limited_memory(7), timeout=240)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.decode(), "pivella-keys: out of memory\n")


if __name__ == "__main__":
    unittest.main(verbosity=2)
