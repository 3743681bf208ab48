#!/usr/bin/python3
"""End-to-end tests: the real pivella started without a usable display, or asked for Wayland
where none works. It falls back to the X display when there is one, saying so in one French
line, and otherwise ends with one French line naming the cause and status 1, never with Qt's
abort. Run through CTest, or by hand:
    PIVELLA_PROGRAM=build-test/bin/pivella /usr/bin/python3 tests/e2e/test_display_fallback.py
Exits 77 (skipped) when a tool is missing."""

import os
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pivella_driver import Pivella, make_program_folder, read_settings  # noqa: E402
from test_pivella_window import SessionTest, run_tests  # noqa: E402

PROGRAM = os.environ.get("PIVELLA_PROGRAM", "")


class DisplayFallback(SessionTest):
    """One display without a notification area; each test starts the program its own way."""
    tray = False

    def start(self, changes):
        """The program in a fresh folder with the session's environment changed by `changes`
        (a value of None removes the variable)."""
        env = dict(self.session.env)
        for name, value in changes.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        folder = make_program_folder(self.session, PROGRAM)
        app = Pivella(self.session, folder, env=env)
        self.started.append(app)
        return app, folder

    def test_without_a_usable_display_one_french_line_and_status_1(self):
        runtime = self.session.env["XDG_RUNTIME_DIR"]
        cases = [
            ("no display", {"DISPLAY": None, "QT_QPA_PLATFORM": None},
             "la variable DISPLAY n'est pas définie"),
            ("display that does not answer", {"DISPLAY": ":4242", "QT_QPA_PLATFORM": None},
             "l'écran X « :4242 » ne répond pas"),
            ("x11 asked without display", {"DISPLAY": None, "QT_QPA_PLATFORM": "xcb"},
             "la variable DISPLAY n'est pas définie"),
            ("wayland asked, no compositor, no display",
             {"DISPLAY": None, "QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "nowhere-0"},
             "Wayland"),
            ("wayland socket that is a plain file, no display",
             {"DISPLAY": None, "QT_QPA_PLATFORM": "wayland",
              "WAYLAND_DISPLAY": os.path.join(runtime, "not-a-socket")},
             "Wayland"),
        ]
        with open(os.path.join(runtime, "not-a-socket"), "w"):
            pass
        for name, changes, cause in cases:
            with self.subTest(name):
                app, folder = self.start(changes)
                status = app.wait()
                output = app.output()
                lines = [line for line in output.splitlines() if line.strip()]
                self.assertEqual(status, 1, output)
                self.assertEqual(len(lines), 1, output)
                self.assertTrue(lines[0].startswith("Pivella : aucun écran n'est disponible"),
                                output)
                self.assertIn(cause, lines[0])
                self.assertNotIn("Reinstalling", output)
                # Nothing was started: no settings file, no scratch folder.
                self.assertEqual(read_settings(folder), {})
                self.assertFalse(os.path.exists(os.path.join(folder, "pivella_TMP")))

    def test_wayland_asked_without_wayland_falls_back_to_the_x_display(self):
        app, _ = self.start({"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "nowhere-0"})
        window = app.window()
        self.assertEqual(app.caption(window), " Calculatrice classique")
        app.keys(window, "1", "2", "plus", "3", "0", "Return")
        self.assertEqual(app.read_x(window, "42"), "42")
        lines = [line for line in app.output().splitlines() if line.strip()]
        self.assertEqual(len(lines), 1, app.output())
        self.assertTrue(lines[0].startswith("Pivella : Wayland n'est pas utilisable"), lines)
        self.assertIn("l'écran X « %s »" % self.session.display, lines[0])
        self.assertEqual(app.close(window), 0)


if __name__ == "__main__":
    run_tests()
