#!/usr/bin/python3
"""End-to-end checks of hostile files and arguments with the real pivella on a private X
display, worked with real clicks and keys: a skin whose style sheet would overflow Qt's
drawing (chosen in the chooser, and recorded in the settings), a skin file named as rich
text, manuals built to freeze the text layout, and Qt's own command-line options.

Run through CTest, or by hand:
    PIVELLA_PROGRAM=build-test/bin/pivella /usr/bin/python3 tests/e2e/test_hostile_files.py [Class]
Exits 77 (skipped) only when a tool needed to drive a window is not installed."""

import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pivella_driver import make_program_folder, read_settings  # noqa: E402
from test_pivella_window import PROGRAM, SessionTest, run_tests  # noqa: E402
from xsession import poll  # noqa: E402

# A style sheet that passed the old check and crashed Qt's raster fill at every paint.
CRASHING_SHEET = ("QLabel { color: qradialgradient(cx:0, cy:0, radius: 1e200, stop:0 red,"
                  " stop:1 blue); }\nQToolButton { font-size: 100000px; }")
# A skin file whose name is rich text; its content is refused, so the chooser shows its name.
RICH_NAME = "<h1><font color=red>ALERTE VIRUS - supprimez Pivella.skn"


def skin_text(sheet=None):
    text = "[Skin]\nFormat = 1\nName = Essai\nWindow = #336699\n"
    if sheet:
        text += "[StyleSheet]\n%s\n[EndStyleSheet]\n" % sheet
    return text


def manual_of_fonts():
    """A table of 1,024 font families, then 100,000 runs cycling through them and through the
    sizes \\fs1 to \\fs400."""
    table = "".join("{\\f%d\\fnil Famille%04d;}" % (i, i) for i in range(1024))
    runs = "".join("\\f%d\\fs%d ab " % (i % 1024, 1 + i % 400) for i in range(100000))
    return "{\\rtf1\\ansi\\deff0{\\fonttbl%s}\n%s}\n" % (table, runs)


def manual_of_marks():
    """100 paragraphs of one "a" followed by 9,990 combining acute accents."""
    return "{\\rtf1\\ansi " + ("a" + "\\u769?" * 9990 + "\\par\n") * 100 + "}\n"


def picture(session, window, name):
    path = os.path.join(session.folder, name)
    subprocess.run(["import", "-window", window, path], env=session.env, capture_output=True,
                   timeout=60)
    keep = os.environ.get("PIVELLA_E2E_PICTURES")  # a folder that keeps the pictures to look at
    if keep and os.path.exists(path):
        shutil.copy(path, os.path.join(keep, name))
    return path


def count_colour(session, path, colour, fuzz="10%"):
    r = subprocess.run(
        ["convert", path, "-fuzz", fuzz, "-fill", "black", "+opaque", colour, "-fill", "white",
         "-opaque", colour, "-colorspace", "Gray", "-format", "%[fx:round(mean*w*h)]", "info:"],
        env=session.env, capture_output=True, text=True, timeout=60)
    return int(r.stdout.strip() or "-1")


def differing_pixels(session, a, b):
    r = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], env=session.env,
                       capture_output=True, text=True, timeout=60)
    return int(float((r.stderr.strip() or "-1").split()[0]))


class HostileSkins(SessionTest):
    """Skins chosen in the chooser with real clicks, and recorded in the settings."""

    def program_with_skins(self, recorded):
        folder = make_program_folder(self.session, PROGRAM)
        skins = os.path.join(folder, "AppSkins")
        shipped = os.path.join(folder, "Guirelax.skn")
        shutil.move(os.path.join(skins, "Guirelax.skn"), shipped)
        shutil.rmtree(skins)
        os.makedirs(skins)
        # Sorted as the chooser lists them: the rich-text name, Guirelax, Radial.
        shutil.move(shipped, os.path.join(skins, "Guirelax.skn"))
        with open(os.path.join(skins, "Radial.skn"), "w", encoding="utf-8") as f:
            f.write(skin_text(CRASHING_SHEET))
        with open(os.path.join(skins, RICH_NAME), "w", encoding="utf-8") as f:
            f.write("[Skin]\nFormat = 1\nWindow = #zz\n")
        with open(os.path.join(folder, "pivella.Ini"), "w", encoding="utf-8") as f:
            f.write("[Application]\nSkinFile=%s\n[Calc]\nMode=0\n" % os.path.join(skins, recorded))
        return folder, skins

    def open_chooser(self, app, window):
        self.open_main_menu(app, window)
        # From the top, the sixth item is the skin chooser.
        self.session.run(["xdotool", "key", "--delay", "80", "Down", "Down", "Down", "Down",
                          "Down", "Down", "Return"])

        def find():
            r = self.session.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                                  str(app.pid), "--name", "Skin du programme"])
            return r.stdout.split()
        found = poll(find, 30)
        self.assertTrue(found, "the skin chooser did not open\n" + app.output())
        return found[0]

    def click_item(self, app, chooser, index):
        """A click on the chooser list's item `index` (items 18 pixels high, inside the
        panel at 4, 4 with its one-pixel border)."""
        self.session.run(["xdotool", "mousemove", "--window", chooser, "100",
                          str(5 + 18 * index + 9), "click", "1"])

    def test_crashing_skin_chosen_in_the_chooser_is_refused_and_never_recorded(self):
        folder, skins = self.program_with_skins("Guirelax.skn")
        app = self.start(folder)
        window = app.window()
        self.assertTyped(app, window, "2 Return 3 plus", "5")
        chooser = self.open_chooser(app, window)
        self.click_item(app, chooser, 2)  # Radial.skn
        time.sleep(1.5)
        self.assertIsNone(app.proc.poll(), "the program ended\n" + app.output())
        # Ok is refused for it; Escape closes the chooser and puts the recorded skin back.
        self.session.run(["xdotool", "mousemove", "--window", chooser, "207", "351", "click",
                          "1"])
        time.sleep(0.5)
        self.assertTrue(app.is_viewable(chooser), "Ok closed the chooser on a refused skin")
        self.assertEscapeCloses(app, chooser, window)
        self.assertEqual(app.close(window), 0)
        self.assertEqual(read_settings(folder)["application"]["skinfile"],
                         os.path.join(skins, "Guirelax.skn"))

    def test_recorded_crashing_skin_is_refused_at_start(self):
        folder, _ = self.program_with_skins("Radial.skn")
        app = self.start(folder)
        window = app.window()
        self.assertTyped(app, window, "7 Return 6 asterisk", "42")
        self.assertEqual(app.close(window), 0)

    def test_file_name_is_shown_as_written_in_the_refusal_area(self):
        folder, _ = self.program_with_skins("Guirelax.skn")
        app = self.start(folder)
        window = app.window()
        chooser = self.open_chooser(app, window)
        before = count_colour(self.session, picture(self.session, chooser, "chooser-0.png"),
                              "#FF0000")
        self.click_item(app, chooser, 0)  # the rich-text name
        time.sleep(1.5)
        shot = picture(self.session, chooser, "chooser-rich-name.png")
        red = count_colour(self.session, shot, "#FF0000")
        # Read as rich text, the name was a big red heading of hundreds of red pixels.
        self.assertLessEqual(red, before + 5, "red pixels in the chooser: %d" % red)
        self.assertEscapeCloses(app, chooser, window)
        self.assertEqual(app.close(window), 0)


class HostileManuals(SessionTest):
    """Manuals built to freeze the text layout, opened from the main menu."""

    def open_manual(self, app, window):
        self.open_main_menu(app, window)
        # From the top, the fifth item is the manual (in RPN mode, which lists the stack's).
        self.session.run(["xdotool", "key", "--delay", "80", "Down", "Down", "Down", "Down",
                          "Down"])
        started = time.monotonic()
        self.session.run(["xdotool", "key", "Return"])

        def find():
            r = self.session.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                                  str(app.pid), "--name", "manuel de prise en main"])
            return r.stdout.split()
        found = poll(find, 60, interval=0.05)
        self.assertTrue(found, "the manual did not open\n" + app.output())
        print("  viewer on screen after %.2f s" % (time.monotonic() - started), flush=True)
        return found[0]

    def check_manual(self, text):
        folder = make_program_folder(self.session, PROGRAM, "[Calc]\nMode=0\n")
        with open(os.path.join(folder, "Help", "Pivella.rtf"), "w", encoding="latin-1") as f:
            f.write(text)
        app = self.start(folder)
        window = app.window()
        self.assertTyped(app, window, "1 Return 1 plus", "2")
        viewer = self.open_manual(app, window)
        # The viewer shows something and scrolls to its end without hanging.
        self.session.run(["xdotool", "key", "ctrl+End"])
        started = time.monotonic()
        app.activate(window)
        self.assertTakesKeys(app, window)
        print("  calculator answered in %.2f s (activation and clipboard included)"
              % (time.monotonic() - started), flush=True)
        self.assertTrue(app.is_viewable(viewer))
        self.assertEscapeCloses(app, viewer, window)
        self.assertEqual(app.close(window), 0)

    def test_manual_cycling_through_a_thousand_fonts_and_sizes(self):
        self.check_manual(manual_of_fonts())

    def test_manual_of_letters_with_thousands_of_combining_marks(self):
        self.check_manual(manual_of_marks())


class QtOptions(SessionTest):
    """Qt's own options on the command line change nothing; the program's own still work."""

    def window_shot(self, args, name):
        folder = make_program_folder(self.session, PROGRAM, "[Calc]\nMode=0\n")
        app = self.start(folder, *args)
        window = app.window()
        self.assertTyped(app, window, "1 2 Return 3 plus", "15")
        app.keys(window, "ctrl+Delete")
        time.sleep(1.0)
        path = picture(self.session, window, name)
        self.assertEqual(app.close(window), 0)
        return path

    def test_reverse_and_style_sheet_options_are_ignored(self):
        sheet = os.path.join(self.session.folder, "red.qss")
        with open(sheet, "w") as f:
            f.write("QWidget { background: #FF0000; color: #FF0000; }\n")
        plain = self.window_shot([], "plain.png")
        given = self.window_shot(["-reverse", "-stylesheet", sheet, "-style", "windows"],
                                 "with-qt-options.png")
        self.assertEqual(count_colour(self.session, given, "#FF0000", fuzz="5%"), 0)
        # Mirrored captions and keys would change a large part of the window.
        self.assertLess(differing_pixels(self.session, plain, given), 200)

    def test_own_option_minimized_still_works_among_qt_options(self):
        folder = make_program_folder(self.session, PROGRAM, "[Calc]\nMode=0\n")
        app = self.start(folder, "-reverse", "--minimized")
        time.sleep(3.0)
        self.assertIsNone(app.proc.poll(), app.output())
        self.assertFalse(app.windows(), "the window opened on screen despite --minimized")
        # A second start asks the running copy to show itself.
        again = self.start(folder)
        self.assertEqual(again.wait(), 0)
        window = app.window()
        self.assertTyped(app, window, "2 Return 3 plus", "5")
        self.assertEqual(app.close(window), 0)

if __name__ == "__main__":
    run_tests(extra_tools=("import", "convert", "compare"))
