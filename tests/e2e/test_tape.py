#!/usr/bin/python3
"""The tape and undo in the real window: the tape opened by F2, the lines of a classic and an
RPN calculation, the selected lines copied with Ctrl+C, the whole tape copied and saved from
its buttons, Ctrl+Z and Ctrl+Y (and Ctrl+F11, the same key by the low byte of its code), the
tape reopened where it was after a restart, hidden and shown with the calculator, and the
calculator still taking keys.

Run through CTest, or by hand:
    PIVELLA_PROGRAM=build-test/bin/pivella /usr/bin/python3 tests/e2e/test_tape.py
Exits 77 (skipped) only when a tool needed to drive a window is not installed."""

import os
import sys
import time

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pivella_driver import (make_program_folder, read_settings,  # noqa: E402
                            start_accessibility_bus)
from test_pivella_window import PROGRAM, SessionTest, run_accessibility_tests  # noqa: E402
from xsession import poll  # noqa: E402

CLASSIC_LINE = "119.9 × 1.19 = 142.681"
RPN_LINES = ["3 ↑", "4 + → 7"]


class Tape(SessionTest):
    def tape_window(self, app, timeout=30):
        def find():
            r = self.session.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                                  str(app.pid), "--name", "^Bande$"])
            return r.stdout.split()
        found = poll(find, timeout)
        return found[0] if found else None

    def clipboard_becomes(self, app, expected, timeout=15):
        poll(lambda: app.clipboard() == expected, timeout)
        return app.clipboard()

    def press_in(self, app, window, *keys):
        app.activate(window)
        self.session.run(["xdotool", "key", "--delay", "120", *keys])

    def save_tape(self, app, tape, path):
        """"Enregistrer la bande...": the third button after the list, then the file dialog."""
        self.press_in(app, tape, "Tab", "Tab", "Tab", "space")
        dialog = poll(lambda: self.session.run(
            ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(app.pid), "--name",
             "^Enregistrer la bande"]).stdout.split(), 30)
        self.assertTrue(dialog, "no file dialog\n" + app.output())
        app.activate(dialog[0])
        time.sleep(0.5)
        self.session.run(["xdotool", "key", "ctrl+a"])
        self.session.run(["xdotool", "type", "--delay", "20", path])
        self.session.run(["xdotool", "key", "Return"])
        self.assertTrue(poll(lambda: os.path.exists(path), 30), "the tape was not saved")

    def test_tape_lines_copy_save_undo_and_reopening(self):
        folder = make_program_folder(self.session, PROGRAM)
        app = self.start(folder)
        window = app.window()
        self.assertIsNone(self.tape_window(app, timeout=2), "the tape shows at a first start")

        # F2 opens the tape; the calculator keeps its keys.
        self.press_in(app, window, "F2")
        tape = self.tape_window(app)
        self.assertTrue(tape, "F2 did not open the tape\n" + app.output())
        self.assertTyped(app, window, "1 1 9 period 9 0 asterisk 1 period 1 9 Return", "142.681")
        # RPN: the Mode button, then 3 Enter 4 +.
        app.click(window, 384, 72)
        self.assertCaption(app, window, " Calculatrice RPN")
        app.keys(window, "3", "Return", "4", "plus")
        self.assertEqual(app.read_x(window, "7"), "7")

        # Ctrl+C in the tape copies the selected lines: the last two.
        self.press_in(app, tape, "End", "shift+Up", "ctrl+c")
        self.assertEqual(self.clipboard_becomes(app, "\n".join(RPN_LINES)), "\n".join(RPN_LINES))
        # "Copier la bande": the first button after the list.
        self.press_in(app, tape, "Tab", "space", "shift+Tab")
        whole = poll(lambda: (app.clipboard() or "") if CLASSIC_LINE in (app.clipboard() or "")
                     else None, 15)
        self.assertTrue(whole, "Copier la bande copied %r" % app.clipboard())
        lines = whole.splitlines()
        self.assertIn(CLASSIC_LINE, lines)
        self.assertEqual(lines[-2:], RPN_LINES)
        self.assertIn("— Calculatrice en mode RPN —", lines)

        # "Enregistrer la bande...": the same lines in a UTF-8 file.
        saved = os.path.join(self.session.folder, "bande-%d.txt" % time.monotonic_ns())
        self.save_tape(app, tape, saved)
        with open(saved, encoding="utf-8") as f:
            self.assertEqual(f.read().splitlines(), lines)

        # Escape gives the keyboard back to the calculator.
        self.press_in(app, tape, "Escape")
        self.assertTrue(poll(lambda: app.active_window() == window, 15),
                        "Escape in the tape left the calculator without the keyboard")

        # Ctrl+Z takes "+" back, Ctrl+Y does it again; Ctrl+F11 is Ctrl+Z, Ctrl+Shift+F11
        # Ctrl+Y; Ctrl+F10 does nothing.
        app.keys(window, "ctrl+z")
        self.assertEqual(app.read_x(window, "4"), "4")
        app.keys(window, "ctrl+y")
        self.assertEqual(app.read_x(window, "7"), "7")
        app.keys(window, "ctrl+F11")
        self.assertEqual(app.read_x(window, "4"), "4")
        app.keys(window, "ctrl+shift+z")
        self.assertEqual(app.read_x(window, "7"), "7")
        app.keys(window, "ctrl+F11", "ctrl+shift+F11", "ctrl+F10")
        self.assertEqual(app.read_x(window, "7"), "7")
        # Undo across the mode switch brings classic mode back.
        app.keys(window, "ctrl+z", "ctrl+z", "ctrl+z", "ctrl+z", "ctrl+z")
        self.assertCaption(app, window, " Calculatrice classique")
        app.keys(window, "ctrl+y")
        self.assertCaption(app, window, " Calculatrice RPN")
        self.assertTakesKeys(app, window)

        # The tape moved elsewhere stays there after a restart, three times.
        self.session.run(["xdotool", "windowmove", tape, "700", "300"])
        time.sleep(1.5)
        place = app.frame_position(tape)
        self.assertEqual(app.close(window), 0)
        settings = read_settings(folder)
        self.assertEqual(settings.get("tape", {}).get("open"), "1", settings)
        for key in ("left", "top", "width", "height"):
            self.assertIn(key, settings["tape"])
        for _ in range(3):
            app = self.start(folder)
            window = app.window()
            tape = self.tape_window(app)
            self.assertTrue(tape, "the tape did not reopen\n" + app.output())
            poll(lambda: app.frame_position(tape) == place, 10)
            self.assertEqual(app.frame_position(tape), place)
            self.assertTakesKeys(app, window)
            self.assertEqual(app.close(window), 0)
        # Minimised to the notification area, the calculator takes the tape with it; brought
        # back (here by a second start), it brings the tape back.
        app = self.start(folder)
        window = app.window()
        tape = self.tape_window(app)
        self.assertTrue(tape)
        app.keys(window, "Escape")
        self.assertTrue(poll(lambda: not app.is_viewable(window), 15))
        self.assertTrue(poll(lambda: not app.is_viewable(tape), 15), "the tape stayed on screen")
        second = self.start(folder)
        second.wait()
        self.assertTrue(poll(lambda: app.is_viewable(window), 15))
        self.assertTrue(poll(lambda: app.is_viewable(tape), 15), "the tape did not come back")
        # F2 closes it, and it stays closed.
        self.press_in(app, window, "F2")
        self.assertTrue(poll(lambda: not app.is_viewable(tape), 15), "F2 did not close the tape")
        self.assertTakesKeys(app, window)
        self.assertEqual(app.close(window), 0)
        self.assertEqual(read_settings(folder)["tape"]["open"], "0")


class TapeForScreenReaders(SessionTest):
    """The tape over the accessibility bus: a list named "Bande de calcul" whose rows are its
    lines, as a screen reader reads them."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        try:
            cls.atspi = start_accessibility_bus(cls.session)
        except BaseException:
            super().tearDownClass()
            raise

    def rows_of_the_tape(self, app):
        Atspi = self.atspi
        desktop = Atspi.get_desktop(0)
        todo = [desktop.get_child_at_index(i) for i in range(desktop.get_child_count())]
        todo = [node for node in todo if node is not None and node.get_process_id() == app.pid]
        while todo:
            node = todo.pop()
            try:
                if node.get_role() == Atspi.Role.LIST and node.get_name() == "Bande de calcul":
                    return [node.get_child_at_index(i).get_name()
                            for i in range(node.get_child_count())]
                todo.extend(node.get_child_at_index(i) for i in range(node.get_child_count()))
            except Exception:  # a node that went away meanwhile
                continue
        return None

    def test_rows_are_the_lines(self):
        folder = make_program_folder(self.session, PROGRAM, "[Calc]\nMode=0\n")
        app = self.start(folder)
        window = app.window()
        app.keys(window, "3", "Return", "4", "plus", "F2")
        self.assertTrue(poll(lambda: self.rows_of_the_tape(app) == RPN_LINES, 30),
                        "the tape's rows read %r" % self.rows_of_the_tape(app))


if __name__ == "__main__":
    run_accessibility_tests()
