#!/usr/bin/python3
"""End-to-end tests: what the X field shows is X, and every stack level can be seen, in the
real pivella on a private X display, worked with xdotool (and read through AT-SPI for the
stack's rows, as a screen reader reads them).

    PIVELLA_PROGRAM=build-test/bin/pivella /usr/bin/python3 tests/e2e/test_entry_and_stack.py \
        PastedNumbers | StackLevels.test_every_level_can_be_seen_by_scrolling_and_from_the_keyboard
Exits 77 (skipped) when a tool is missing."""

import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import test_accessibility  # noqa: E402
from test_pivella_window import SessionTest, run_tests  # noqa: E402
from xsession import poll  # noqa: E402

# Where the stack list's rows lie in the window's client area (the stack panel's list).
LIST_X, LIST_Y = 470, 120
# Screenshots of the scrolled list are kept there when it is set (to be looked at by hand).
SHOTS = os.environ.get("PIVELLA_E2E_SHOTS")


class PastedNumbers(SessionTest):
    """A pasted number goes on as if its digits had been typed: a digit or the point after it
    extends the number the field shows, and X is that number."""

    def offer(self, text):
        """Puts `text` on the clipboard, held by xclip until the next copy takes it."""
        holder = self.session.spawn(["xclip", "-quiet", "-selection", "clipboard", "-i"],
                                    stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
        holder.stdin.write(text.encode())
        holder.stdin.close()
        self.addCleanup(lambda: holder.poll() is None and holder.kill())
        self.assertTrue(poll(lambda: self.session.run(
            ["xclip", "-o", "-selection", "clipboard"], timeout=5).stdout == text, 10))

    def test_the_field_shows_the_x_the_calculator_uses(self):
        app, window, _ = self.fresh()  # classic mode
        cases = [
            ("1E5", "period 3", "100000.3"),
            ("1E5", "period 3 plus 1 Return", "100001.3"),
            ("-1E-5", "BackSpace 5", "-0.00005"),
            ("1E5", "2", "1000002"),
        ]
        for pasted, keys, expected in cases:
            with self.subTest(pasted=pasted, keys=keys):
                app.keys(window, "ctrl+Delete")
                self.offer(pasted)
                app.keys(window, "ctrl+v", *keys.split())
                self.assertEqual(app.read_x(window, expected), expected)
        self.assertTakesKeys(app, window)


class StackLevels(test_accessibility.ScreenReader):
    """The stack list scrolls to every level; F4 takes the keyboard through its rows. Run on
    its own (one accessibility bus a process), by its test's name."""

    def shot(self, window, name):
        if SHOTS:
            self.session.run(["import", "-window", window, os.path.join(SHOTS, name + ".png")],
                             timeout=30)

    def rows(self, app):
        stack = self.named(app, "Pile opérationnelle")
        Atspi = test_accessibility.Atspi
        return [node.get_name() for node in self.objects(stack)
                if node.get_role() in (Atspi.Role.LIST_ITEM, Atspi.Role.TABLE_CELL)]

    def test_every_level_can_be_seen_by_scrolling_and_from_the_keyboard(self):
        app, window = self.start("[Calc]\nMode=0\n")
        keys = ["F3"]
        for n in range(1, 31):
            keys += list(str(n)) + ["Return"]
        app.keys(window, *keys, "5")  # levels: 5, 30, 29, ..., 1
        self.assertTrue(poll(lambda: self.rows(app)[:2] == ["X : 5", "Y : 30"], 30),
                        self.rows(app))
        self.assertNotIn("Niveau 31 : 1", self.rows(app))

        # The wheel over the list scrolls down to the deepest level.
        app.activate(window)
        scale = float(os.environ.get("QT_SCALE_FACTOR") or 1)  # X pixels per window pixel
        self.session.run(["xdotool", "mousemove", "--window", window, str(int(LIST_X * scale)),
                          str(int(LIST_Y * scale))])
        for _ in range(8):
            self.session.run(["xdotool", "click", "5"])
            time.sleep(0.1)
        self.assertTrue(poll(lambda: "Niveau 31 : 1" in self.rows(app), 30), self.rows(app))
        self.assertNotIn("X : 5", self.rows(app))
        self.shot(window, "stack-scrolled")
        # A right click on the list still opens the main menu.
        self.session.run(["xdotool", "click", "3"])
        menu = poll(lambda: app.popups(window), 30)
        self.assertTrue(menu, "no main menu")
        self.session.run(["xdotool", "key", "Escape"])
        self.assertTrue(poll(lambda: not app.popups(window), 30))
        # The next key shows level 0 on the first line again.
        app.keys(window, "7")
        self.assertTrue(poll(lambda: self.rows(app)[:1] == ["X : 57"], 30), self.rows(app))

        # F4: the keyboard in the list; End reaches the deepest level, Home level 0. A screen
        # reader follows the focused object: the list, and in it the row the keyboard is on.
        def focused_name():
            Atspi = test_accessibility.Atspi
            names = [node.get_name() for node in self.objects(self.application(app))
                     if node.get_state_set().contains(Atspi.StateType.FOCUSED)]
            return names[-1] if names else None
        app.keys(window, "F4")
        self.assertTrue(poll(lambda: focused_name() == "X : 57", 30), focused_name())
        app.keys(window, "Down", "Down")
        self.assertTrue(poll(lambda: focused_name() == "Z : 29", 30), focused_name())
        app.keys(window, "End")
        self.assertTrue(poll(lambda: focused_name() == "Niveau 31 : 1", 30), focused_name())
        self.shot(window, "stack-keyboard")
        app.keys(window, "Home")
        self.assertTrue(poll(lambda: focused_name() == "X : 57", 30), focused_name())
        # Other keys are the window's: a digit goes into X, the keyboard stays in the list.
        app.keys(window, "8")
        self.assertTrue(poll(lambda: focused_name() == "X : 578", 30), focused_name())
        # Escape gives the keyboard back to X; the calculator takes keys as before.
        app.keys(window, "Escape")
        self.assertTrue(poll(lambda: (focused_name() or "").startswith("Registre X"), 30),
                        focused_name())
        # F4 again: the keyboard is back on the row it left.
        app.keys(window, "F4")
        self.assertTrue(poll(lambda: focused_name() == "X : 578", 30), focused_name())
        app.keys(window, "Escape")
        self.assertTrue(poll(lambda: (focused_name() or "").startswith("Registre X"), 30),
                        focused_name())
        self.assertTrue(app.is_viewable(window))
        self.assertIsNone(app.takes_keys(window))


if __name__ == "__main__":
    run_tests()
