#!/usr/bin/python3
"""End-to-end look checks: the real pivella on a private X display, worked with xdotool,
its windows read back as pictures from the screen.

Run through CTest, or by hand:
    PIVELLA_PROGRAM=build-test/bin/pivella /usr/bin/python3 tests/e2e/test_look_window.py
Exits 77 (skipped) only when a tool needed to drive a window is not installed."""

import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pivella_driver import make_program_folder  # noqa: E402
from test_pivella_window import PROGRAM, SessionTest, run_tests  # noqa: E402
from xsession import poll  # noqa: E402


def count_colour(session, window, colour, fuzz="12%"):
    """Pixels of one colour (within `fuzz`) in a picture of the window taken from the
    screen."""
    picture = os.path.join(session.folder, "look-%s.png" % window)
    subprocess.run(["import", "-window", window, picture], env=session.env,
                   capture_output=True, timeout=60)
    r = subprocess.run(
        ["convert", picture, "-fuzz", fuzz, "-fill", "black", "+opaque", colour,
         "-fill", "white", "-opaque", colour, "-colorspace", "Gray", "-format",
         "%[fx:round(mean*w*h)]", "info:"],
        env=session.env, capture_output=True, text=True, timeout=60)
    return int(r.stdout.strip() or "-1")


class AboutBox(SessionTest):
    """The about box in a dark skin, opened from the main menu with real input."""

    def open_about(self, app, window):
        app.activate(window)
        # A right click anywhere on the window opens the main menu; its third item is the
        # about box ("A Propos de Pivella ").
        self.session.run(["xdotool", "mousemove", "--window", window, "200", "4", "click", "3"])
        time.sleep(0.5)
        self.session.run(["xdotool", "key", "--delay", "80", "Down", "Down", "Down", "Return"])

        def find():
            r = self.session.run(["xdotool", "search", "--onlyvisible", "--pid", str(app.pid),
                                  "--name", "A propos"])
            return [w for w in r.stdout.split() if "A propos" in app.caption(w)]
        found = poll(find, 30)
        self.assertTrue(found, "the about box did not open\n" + app.output())
        return found[0]

    def test_about_box_in_a_dark_skin_shows_its_red_and_blue_texts(self):
        folder = make_program_folder(self.session, PROGRAM)
        skin = os.path.join(folder, "AppSkins", "Minuit.skn")
        self.assertTrue(os.path.exists(skin), "Minuit.skn is not shipped beside the program")
        with open(os.path.join(folder, "pivella.Ini"), "w", encoding="utf-8") as f:
            f.write("[Application]\nSkinFile=%s\n[Calc]\nMode=0\n" % skin)
        app = self.start(folder)
        window = app.window()
        self.assertTyped(app, window, "2 Return 3 plus", "5")
        # The skin is on: the background panel has Minuit's tint of its window colour.
        panel = {}

        def skinned():
            panel["pixels"] = count_colour(self.session, window, "#73798A", fuzz="2%")
            return panel["pixels"] >= 20000
        self.assertTrue(poll(skinned, 30, interval=0.5), panel)

        about = self.open_about(app, window)
        counts = {}

        def drawn():  # the box painted: its red and blue texts are on screen
            counts["red"] = count_colour(self.session, about, "#D50000")
            counts["blue"] = count_colour(self.session, about, "#0000FF")
            counts["ok"] = count_colour(self.session, about, "#00006F", fuzz="6%")
            return counts["red"] >= 80 and counts["blue"] >= 80 and counts["ok"] >= 10
        self.assertTrue(poll(drawn, 30, interval=0.5), counts)

        # Escape closes the box (as its OK button), and the calculator takes keys again.
        app.activate(about)
        self.session.run(["xdotool", "key", "Escape"])
        self.assertTrue(poll(lambda: not app.is_viewable(about), 30), "Escape left the box open")
        self.assertTyped(app, window, "7 Return 6 asterisk", "42")
        self.assertEqual(app.close(window), 0)


if __name__ == "__main__":
    run_tests(extra_tools=("import", "convert"))
