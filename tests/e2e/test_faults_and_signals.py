#!/usr/bin/python3
"""End-to-end tests: the real pivella under faults and signals, on a private X display.

A long power with the Fix box's arrow held down, keys typed during a power that overflows,
the end by a termination signal and the loss of the X server.

Run through CTest, or by hand:
    PIVELLA_PROGRAM=build-test/bin/pivella PIVELLA_KEYS=build-test/bin/pivella-keys \\
        /usr/bin/python3 tests/e2e/test_faults_and_signals.py [Class[.test]]
Exits 77 (skipped) only when a tool needed to drive a window is not installed."""

import os
import signal
import stat
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pivella_driver import read_settings  # noqa: E402
import test_pivella_window as pivella_window  # noqa: E402
from xsession import end_process, poll  # noqa: E402

PROGRAM = os.environ.get("PIVELLA_PROGRAM", "")
KEYS = os.environ.get("PIVELLA_KEYS", "")

# The Fix box's up arrow and the y^x key, in the window's client area (classic layout).
FIX_UP_CLASSIC = (349, 66)
POWER_KEY = (334, 136)
# The error box's title.
ERROR_BOX = "^ Pivella$"


def engine_result(options, keys):
    """The X text pivella-keys gives for `keys` (numbers typed digit by digit): the same
    engine without a window."""
    names = [" ".join(t) if t[0].isdigit() else t for t in keys.split()]
    out = subprocess.run([KEYS, *options], input=" ".join(names), capture_output=True, text=True,
                         timeout=600, check=True).stdout
    return next(line[3:] for line in out.splitlines() if line.startswith("X: "))


def typed(text):
    """xdotool key names for the characters of `text`."""
    return ["period" if c == "." else c for c in text]


class SessionTest(pivella_window.SessionTest):
    """One X display for the whole class; each test runs its own copies of the program."""

    def sockets(self):
        runtime = self.session.env["XDG_RUNTIME_DIR"]
        return [f for f in os.listdir(runtime) if f.startswith(" Pivella")
                and stat.S_ISSOCK(os.lstat(os.path.join(runtime, f)).st_mode)]

    def wait_x(self, app, window, expected, timeout=600):
        """Reads X back until it holds `expected`: a power takes seconds of processor time,
        and minutes on a loaded machine."""
        deadline = time.monotonic() + timeout
        got = app.read_x(window, expected)
        while got != expected and time.monotonic() < deadline:
            got = app.read_x(window, expected)
        return got

    def error_box(self, app):
        def find():
            out = self.session.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                                    str(app.pid), "--name", ERROR_BOX]).stdout.split()
            return out[0] if out else None
        return poll(find, 600)


class LongPower(SessionTest):
    """A power that runs for seconds on the worker thread."""

    def test_fix_arrow_held_during_a_long_power_does_not_step(self):
        # Classic mode, Fix 0. The arrow is pressed (one step: Fix 1) just before "=" starts
        # the power; its auto-repeat, a timer, would step on while the power runs.
        app, window, folder = self.fresh("[Calc]\nMode=1\nFix=0\n")
        app.keys(window, *typed("1.00000001"))
        app.click(window, *POWER_KEY)
        app.keys(window, *typed("2147483647"))
        x, y = FIX_UP_CLASSIC
        self.session.run(["xdotool", "mousemove", "--window", window, str(x), str(y),
                          "mousedown", "1", "sleep", "0.2", "key", "Return", "sleep", "4",
                          "mouseup", "1"])
        expected = engine_result(["--classic", "--fix", "0"],
                                 "fix+ 1.00000001 y^x 2147483647 enter")
        self.assertEqual(self.wait_x(app, window, expected), expected)
        self.assertEqual(read_settings(folder)["calc"].get("fix"), "1")
        self.assertIsNone(app.takes_keys(window))
        self.assertEqual(app.close(window), 0)
        self.assertEqual(read_settings(folder)["calc"].get("fix"), "1")

    def test_keys_typed_during_a_power_that_overflows_count_after_the_error_box(self):
        app, window, folder = self.fresh("[Calc]\nMode=0\n")
        app.keys(window, *typed("1.000001"), "Return", *typed("2147483647"))
        app.click(window, *POWER_KEY)
        self.session.run(["xdotool", "key", "--delay", "30", "7", "plus"])
        box = self.error_box(app)
        self.assertTrue(box, "no error box\n" + app.output())
        self.session.run(["xdotool", "windowactivate", "--sync", box, "key", "Return"])
        expected = engine_result(["--rpn"], "1.000001 enter 2147483647 y^x 7 +")
        self.assertEqual(self.wait_x(app, window, expected), expected)
        self.assertIsNone(app.takes_keys(window))
        self.assertEqual(app.close(window), 0)


class TerminationSignals(SessionTest):
    """SIGTERM (the session's logout) and SIGHUP (the terminal gone) close the program as its
    window's close does."""

    def check_ends_as_closed(self, signum, hide):
        app, window, folder = self.fresh()
        self.session.run(["xdotool", "windowmove", "--sync", window, "130", "160"])
        place = app.frame_position(window)
        self.assertTrue(os.path.isdir(os.path.join(folder, "pivella_TMP")))
        self.assertTrue(self.sockets())
        if hide:
            app.keys(window, "Escape")
            self.assertTrue(poll(lambda: not app.is_viewable(window), 30), "Escape did not hide")
        app.proc.send_signal(signum)
        self.assertEqual(app.wait(), 0, app.output())
        calc = read_settings(folder)["calc"]
        self.assertEqual(calc["visible"], "0")
        self.assertEqual(tuple(map(int, calc["normpos"].split(",")[:2])), place)
        self.assertFalse(os.path.exists(os.path.join(folder, "pivella_TMP")))
        self.assertEqual(self.sockets(), [])

    def test_sigterm(self):
        self.check_ends_as_closed(signal.SIGTERM, hide=False)

    def test_sighup(self):
        self.check_ends_as_closed(signal.SIGHUP, hide=False)

    def test_sigterm_while_hidden_in_the_notification_area(self):
        self.check_ends_as_closed(signal.SIGTERM, hide=True)

    def test_sigterm_during_a_long_power_ends_after_it(self):
        app, window, folder = self.fresh("[Calc]\nMode=0\n")
        app.keys(window, *typed("1.00000001"), "Return", *typed("2147483647"))
        app.click(window, *POWER_KEY)
        time.sleep(0.5)
        app.proc.send_signal(signal.SIGTERM)
        self.assertEqual(app.wait(600), 0, app.output())
        self.assertFalse(os.path.exists(os.path.join(folder, "pivella_TMP")))
        self.assertEqual(self.sockets(), [])


class LostDisplay(SessionTest):
    """The X server goes away under the program (its own display: the class ends it)."""

    def test_what_can_be_saved_is_saved_and_nothing_is_left_behind(self):
        app, window, folder = self.fresh()
        self.session.run(["xdotool", "windowmove", "--sync", window, "140", "170"])
        place = app.frame_position(window)
        self.assertTrue(self.sockets())
        xvfb = self.session.children[0]
        end_process(xvfb)
        status = app.wait()
        self.assertNotEqual(status, -signal.SIGSEGV, app.output())
        calc = read_settings(folder)["calc"]
        self.assertEqual(tuple(map(int, calc["normpos"].split(",")[:2])), place)
        self.assertFalse(os.path.exists(os.path.join(folder, "pivella_TMP")))
        self.assertEqual(self.sockets(), [])


if __name__ == "__main__":
    pivella_window.run_tests(programs=(("PIVELLA_KEYS", KEYS),))
