#!/usr/bin/python3
"""End-to-end tests: the real pivella on a private X display, worked with xdotool.

Run through CTest, or by hand:
    PIVELLA_PROGRAM=build-test/bin/pivella /usr/bin/python3 tests/e2e/test_pivella_window.py [Class]
Exits 77 (skipped) only when a tool needed to drive a window is not installed."""

import os
import re
import shutil
import signal
import stat
import subprocess
import sys
import time
import unittest

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pivella_driver import (CAPTION, PRINT_MODULE, Pivella, make_program_folder,  # noqa: E402
                            read_settings)
from xsession import SKIP, XSession, missing_tools, poll  # noqa: E402

PROGRAM = os.environ.get("PIVELLA_PROGRAM", "")
SCREEN_W, SCREEN_H = 1280, 1024


class SessionTest(unittest.TestCase):
    """One X display for the whole class; each test runs its own copies of the program."""
    tray = True

    @classmethod
    def setUpClass(cls):
        cls.session = XSession(tray=cls.tray)
        cls.session.__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def setUp(self):
        self.started = []

    def tearDown(self):
        for app in self.started:
            app.end()

    def start(self, folder, *args):
        app = Pivella(self.session, folder, args)
        self.started.append(app)
        return app

    def fresh(self, settings=None, *args):
        """A first start in a new program folder; returns (program, its window, folder)."""
        folder = make_program_folder(self.session, PROGRAM, settings)
        app = self.start(folder, *args)
        return app, app.window(), folder

    def all_calculator_windows(self):
        out = self.session.run(["xdotool", "search", "--all", "--onlyvisible", "--name",
                                CAPTION]).stdout
        return out.split()

    def assertCaption(self, app, window, caption):
        poll(lambda: app.caption(window) == caption, 30)
        self.assertEqual(app.caption(window), caption)

    def assertTyped(self, app, window, keys, expected):
        app.keys(window, "ctrl+Delete", *keys.split())
        self.assertEqual(app.read_x(window, expected), expected, "keys: " + keys)

    def assertTakesKeys(self, app, window):
        """The calculator is still the active window and computes what is typed into it."""
        problem = app.takes_keys(window)
        self.assertIsNone(problem, problem)

    def assertEscapeCloses(self, app, dialog, window):
        """Escape in `dialog` closes it, and the calculator then takes keys again."""
        app.activate(dialog)
        self.session.run(["xdotool", "key", "Escape"])
        self.assertTrue(poll(lambda: not app.is_viewable(dialog), 30))
        app.activate(window)
        self.assertTakesKeys(app, window)

    def open_main_menu(self, app, window):
        """A right click on the window opens the main menu; returns its X window."""
        app.activate(window)
        self.session.run(["xdotool", "mousemove", "--window", window, "200", "150", "click", "3"])
        menu = poll(lambda: app.popups(window), 30)
        self.assertTrue(menu, "no main menu")
        return menu[0]


class Calculating(SessionTest):
    """Keys typed into the window reach the calculator; X comes back through Ctrl+C."""

    def test_classic_mode_at_first_start_computes_typed_keys(self):
        app, window, _ = self.fresh()
        self.assertCaption(app, window, " Calculatrice classique")
        cases = [
            ("1 2 plus 3 Return", "15"),
            ("7 slash 2 Return", "3.5"),
            ("1 slash 3 Return", "0.3333"),
            ("9 BackSpace 8 minus 1 0 Return", "-2"),
            ("KP_4 KP_Multiply KP_5 KP_Enter", "20"),
            ("2 period 5 asterisk 4 KP_Enter", "10"),
        ]
        for keys, expected in cases:
            with self.subTest(keys=keys):
                self.assertTyped(app, window, keys, expected)

    def test_rpn_mode_from_settings_computes_typed_keys(self):
        app, window, _ = self.fresh("[Calc]\nMode=0\n")
        self.assertCaption(app, window, " Calculatrice RPN")
        cases = [
            ("1 2 Return 3 plus", "15"),
            ("2 Return 3 Return 4 asterisk plus", "14"),
            ("6 Return 4 minus", "2"),
            ("5 Return 2 ctrl+x minus", "-3"),
        ]
        for keys, expected in cases:
            with self.subTest(keys=keys):
                self.assertTyped(app, window, keys, expected)

    def test_mode_button_switches_mode_and_next_start_keeps_it(self):
        app, window, folder = self.fresh()
        app.click(window, 384, 72)  # Nbt_Mode
        self.assertCaption(app, window, " Calculatrice RPN")
        self.assertTyped(app, window, "4 Return 5 plus", "9")
        self.assertEqual(app.close(window), 0)
        self.assertEqual(read_settings(folder)["calc"]["mode"], "0")

        again = self.start(folder)
        self.assertCaption(again, again.window(), " Calculatrice RPN")

    def window_picture(self, window):
        """The window's client area, pixel for pixel, once two pictures in a row agree."""
        def take():
            return subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"],
                                  env=self.session.env, capture_output=True, timeout=60).stdout
        last = [None]

        def settled():
            now = take()
            same = bool(now) and now == last[0]
            last[0] = now
            return same
        poll(settled, 20, interval=0.3)
        return last[0]

    def test_mode_and_stack_switches_land_on_the_same_layout(self):
        """The Mode button, the menu's mode item and F3, worked in turn: each layout comes back
        with its caption and width, looks exactly as it did the first time, and computes."""
        app, window, _ = self.fresh("[Calc]\nMode=0\n")
        rpn, classic = " Calculatrice RPN", " Calculatrice classique"

        def mode_button():
            app.click(window, 384, 72)  # Nbt_Mode

        def mode_item():  # the main menu's first item
            self.open_main_menu(app, window)
            self.session.run(["xdotool", "key", "--delay", "150", "Down", "Return"])
            self.assertTrue(poll(lambda: not app.popups(window), 30), "the menu stays open")

        def stack_key():
            app.keys(window, "F3")
        # (step, layout reached, its caption, its width)
        steps = [
            (None, "rpn", rpn, 416),
            (stack_key, "rpn with stack", rpn, 602),
            (mode_button, "classic from stack", classic, 420),
            (mode_item, "rpn with stack", rpn, 602),
            (stack_key, "rpn", rpn, 416),
            (mode_item, "classic", classic, 416),
            (mode_button, "rpn", rpn, 416),
            (mode_button, "classic", classic, 416),
            (mode_item, "rpn", rpn, 416),
            (stack_key, "rpn with stack", rpn, 602),
            (mode_button, "classic from stack", classic, 420),
            (mode_button, "rpn with stack", rpn, 602),
            (stack_key, "rpn", rpn, 416),
        ]
        seen = {}
        for number, (step, layout, caption, width) in enumerate(steps):
            with self.subTest(step=number, layout=layout):
                if step is not None:
                    step()
                self.assertCaption(app, window, caption)
                self.assertTrue(poll(lambda: app.geometry(window)[2] == width, 30),
                                "width %d, not %d" % (app.geometry(window)[2], width))
                self.assertTyped(app, window, "4", "4")
                self.session.run(["xdotool", "mousemove", "0", "0"])  # no hover look
                picture = self.window_picture(window)
                self.assertTrue(picture)
                if layout in seen:
                    self.assertTrue(picture == seen[layout], "%s looks different" % layout)
                seen.setdefault(layout, picture)
        self.assertEqual(len(set(seen.values())), 4, "the four layouts should look different")
        self.assertTakesKeys(app, window)

    def test_long_power_leaves_the_window_answering_and_keeps_the_keys_typed_meanwhile(self):
        """1.00000001 y^x 2147483647 does every step of the loop (seconds): meanwhile the
        program serves clipboard requests and repaints what another window uncovers, and the
        keys typed meanwhile are computed afterwards, in order."""
        app, window, _ = self.fresh("[Calc]\nMode=0\n")
        self.assertCaption(app, window, " Calculatrice RPN")
        app.keys(window, "ctrl+Delete", *"1 period 0 0 0 0 0 0 0 1".split(), "ctrl+c")
        poll(lambda: app.clipboard() == "1.00000001", 30)
        app.keys(window, "Return", *"2 1 4 7 4 8 3 6 4 7".split())
        app.click(window, 334, 136)  # Nbt_YPX
        self.assertTrue(poll(lambda: self.worker_busy(app), 10), "y^x did not start")
        app.keys(window, "Return", "3", "minus", "2", "asterisk")
        # The program answers a request for the clipboard it holds (a frozen one never does).
        answer = self.session.run(["xclip", "-o", "-selection", "clipboard"], timeout=3)
        self.assertEqual((answer.returncode, answer.stdout), (0, "1.00000001"))
        # A window laid over it and taken away: the program paints the uncovered part again.
        x, y, width, height = app.geometry(window)
        shot = self.screenshot("running", (x, y, width, height))
        cover = self.session.spawn(["xmessage", "-geometry", "%dx%d+%d+%d" % (width, height, x, y),
                                    "-bg", "red", "cover"])
        self.session.run(["xdotool", "sleep", "0.3"])
        cover.kill()
        cover.wait(10)
        self.assertTrue(poll(lambda: self.screenshot("uncovered", (x, y, width, height)) == shot,
                             5), "the uncovered window was not painted again")
        self.assertTrue(self.worker_busy(app, 0.2), "y^x ended before the checks")
        # y^x takes seconds on a free processor, many more on a loaded one: X comes when it ends.
        self.assertEqual(app.read_x(window, "4240654303.9458", timeout=300), "4240654303.9458")
        self.assertTakesKeys(app, window)

    def worker_busy(self, app, seconds=0.5):
        """A thread of the program other than its first is computing (y^x runs on it): it is
        runnable ("R" in /proc) at every look through `seconds`, however little of the processor
        a loaded machine gives it; threads that wait for events sleep ("S")."""
        def runnable():
            found = set()
            for tid in os.listdir("/proc/%d/task" % app.pid):
                if int(tid) == app.pid:
                    continue
                try:
                    with open("/proc/%d/task/%s/stat" % (app.pid, tid)) as f:
                        state = f.read().rsplit(")", 1)[1].split()[0]
                except OSError:
                    continue
                if state == "R":
                    found.add(tid)
            return found
        busy = runnable()
        deadline = time.monotonic() + seconds
        while busy and time.monotonic() < deadline:
            time.sleep(0.05)
            busy &= runnable()
        return bool(busy)

    def screenshot(self, name, area=None):
        """The screen's pixels (or those of `area`: x, y, width, height) as bytes."""
        path = os.path.join(self.session.folder, "shot-%s.rgb" % name)
        argv = ["import", "-window", "root"]
        if area:
            argv += ["-crop", "%dx%d+%d+%d" % (area[2], area[3], area[0], area[1])]
        self.session.run(argv + ["-depth", "8", "rgb:" + path], timeout=30)
        with open(path, "rb") as f:
            return f.read()

    def quick_help(self, app, window):
        """The quick-help pop-up (550 wide) while it is on screen."""
        return [w for w in app.popups(window) if app.geometry(w)[2] == 550]

    def test_quick_help_closes_at_the_next_key_or_click(self):
        app, window, _ = self.fresh()
        self.assertTakesKeys(app, window)
        x, y, _, _ = app.geometry(window)

        def press_f1():
            self.session.run(["xdotool", "key", "F1"])

        def from_the_menu():  # "Aide rapide de prise en main ( F1 )": the third item shown
            self.open_main_menu(app, window)
            self.session.run(["xdotool", "key", "--delay", "150", "Down", "Down", "Down",
                              "Return"])

        def click_at(cx, cy):  # a click on the screen, without activating anything first
            return lambda: self.session.run(["xdotool", "mousemove", "--sync", str(cx), str(cy),
                                             "click", "1"])
        ways = [
            ("F1, then Escape", press_f1, lambda: self.session.run(["xdotool", "key", "Escape"])),
            ("F1, then a digit", press_f1, lambda: self.session.run(["xdotool", "key", "5"])),
            ("F1, then a click on a key", press_f1, click_at(x + 30, y + 250)),
            ("F1, then a click on the pop-up", press_f1, click_at(x + 300, y + 120)),
            ("menu item, then a click beside the window", from_the_menu, click_at(20, 20)),
        ]
        for name, show, dismiss in ways:
            with self.subTest(name):
                show()
                self.assertTrue(poll(lambda: self.quick_help(app, window), 30),
                                "no quick-help pop-up")
                dismiss()
                self.assertTrue(poll(lambda: not self.quick_help(app, window), 30),
                                "the quick help stays open")
                self.assertTrue(app.is_viewable(window))
                self.assertTakesKeys(app, window)

    def test_manual_print_button_opens_the_print_dialog_or_says_the_module_is_missing(self):
        cases = [("module beside the program", True, "^Imprimer le manuel$"),
                 ("module missing", False, "^Pivella$")]  # the message box
        for name, module, title in cases:
            with self.subTest(name):
                folder = make_program_folder(self.session, PROGRAM)
                if not module:
                    os.remove(os.path.join(folder, PRINT_MODULE))
                app = self.start(folder)
                window = app.window()
                self.open_main_menu(app, window)  # classic: Mode, À propos, Aide, Manuel
                self.session.run(["xdotool", "key", "--delay", "150", "Down", "Down", "Down",
                                  "Down", "Return"])
                viewer = poll(lambda: self.session.run(
                    ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(app.pid),
                     "--name", "^Pivella : manuel de prise en main"]).stdout.split(), 30)
                self.assertTrue(viewer, "the manual did not open")
                app.click(viewer[0], 195, 13)  # "Imprimer...", right of "Enregistrer une copie..."
                shown = poll(lambda: self.session.run(
                    ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(app.pid),
                     "--name", title]).stdout.split(), 30)
                self.assertTrue(shown, "no window titled %s:\n%s" % (title, app.output()))
                self.session.run(["xdotool", "sleep", "0.5", "key", "Escape"])
                self.assertTrue(poll(lambda: not app.is_viewable(shown[0]), 30), "still open")
                self.assertTrue(app.is_viewable(viewer[0]))
                self.session.run(["xdotool", "sleep", "0.5", "key", "Escape"])  # the viewer
                self.assertTrue(poll(lambda: not app.is_viewable(viewer[0]), 30))
                self.assertTakesKeys(app, window)
                self.assertEqual(app.close(window), 0)


class Settings(SessionTest):
    """The settings file after a run, and starts from settings files a user broke."""

    def test_close_writes_mode_fix_and_placement(self):
        app, window, folder = self.fresh()
        self.assertEqual(read_settings(folder)["calc"]["mode"], "1")  # written at creation
        self.session.run(["xdotool", "windowmove", "--sync", window, "100", "150"])
        moved = app.geometry(window)
        self.assertEqual(app.close(window), 0)

        calc = read_settings(folder)["calc"]
        self.assertEqual(calc["mode"], "1")
        self.assertEqual(calc.get("fix", "4"), "4")
        self.assertEqual(calc["formversion"], "0")
        self.assertEqual(calc["visible"], "0")  # saved at the close request
        for key in ("flags", "showcmd", "pixelsperinch"):
            self.assertRegex(calc[key], r"^-?\d+$", key)
        for key in ("minmaxpos", "normpos"):
            self.assertRegex(calc[key], r"^-?\d+,-?\d+,-?\d+,-?\d+$", key)
        left, top, right, bottom = map(int, calc["normpos"].split(","))
        self.assertGreater(right, left)
        self.assertGreater(bottom, top)

        again = self.start(folder)
        x, y, _, _ = again.geometry(again.window())
        self.assertLessEqual(abs(x - moved[0]), 40, (x, y, moved))
        self.assertLessEqual(abs(y - moved[1]), 40, (x, y, moved))

    def test_broken_settings_still_give_a_usable_window_on_screen(self):
        skins_dir = os.path.join(self.session.folder, "a-directory.skn")
        os.makedirs(skins_dir, exist_ok=True)
        cases = {
            "Fix 99, Mode abc": "[Calc]\nFix=99\nMode=abc\n",
            "Fix -5": "[Calc]\nFix=-5\n",
            "off every screen": "[Calc]\nFormVersion=0\nPixelsPerInch=96\n"
                                "NormPos=-9000,-9000,-8576,-8680\nMinMaxPos=-1,-1,-1,-1\n",
            "negative size": "[Calc]\nPixelsPerInch=96\nNormPos=700,600,200,100\n",
            "rectangle beyond the integer range": "[Calc]\nFormVersion=0\nPixelsPerInch=96\n"
                "NormPos=-2147483648,-2147483648,2147483647,2147483647\n",
            "garbage numbers": "[Calc]\nPixelsPerInch=x\nNormPos=a,b,,\nFlags=zz\n"
                               "ShowCmd=77\nTopMost=maybe\n",
            "skin is a directory": "[Application]\nSkinFile=%s\n" % skins_dir,
            "not an ini file": "\x00\x01\xff garbage [[[ = = \n=\n[\n",
        }
        for name, text in cases.items():
            with self.subTest(settings=name):
                app, window, _ = self.fresh(text)
                x, y, w, h = app.geometry(window)
                self.assertGreater(w, 100)
                self.assertGreater(h, 100)
                self.assertTrue(x >= 0 and y >= 0 and x + w <= SCREEN_W and y + h <= SCREEN_H,
                                "window not wholly on screen at %s" % ((x, y, w, h),))
                self.assertTyped(app, window, "2 plus 3 Return", "5")
                self.assertEqual(app.close(window), 0)

    def test_files_that_block_or_never_end_do_not_hang_the_start(self):
        """A settings file, a recorded skin or the desktop-folders file that is a FIFO, an
        endless device or a kernel file that blocks: the window still opens and computes, and
        the file is left as it is."""
        fifo = os.path.join(self.session.folder, "blocking-skin.skn")
        if not os.path.exists(fifo):
            os.mkfifo(fifo)
        config = os.path.join(self.session.folder, "fifo-config")
        os.makedirs(config, exist_ok=True)
        if not os.path.exists(os.path.join(config, "user-dirs.dirs")):
            os.mkfifo(os.path.join(config, "user-dirs.dirs"))
        # case: (what pivella.Ini is: "fifo", a link target or a settings text; environment)
        cases = {
            "settings file is a FIFO": ("fifo", None),
            "settings file links to /dev/zero": ("/dev/zero", None),
            "recorded skin is a FIFO": ("[Application]\nSkinFile=%s\n" % fifo, None),
            "user-dirs.dirs is a FIFO": ("", dict(self.session.env, XDG_CONFIG_HOME=config)),
        }
        if os.path.exists("/proc/kmsg"):  # a kernel file that blocks its reader
            cases["settings file links to /proc/kmsg"] = ("/proc/kmsg", None)
            cases["recorded skin is /proc/kmsg"] = ("[Application]\nSkinFile=/proc/kmsg\n", None)
        for name, (settings, env) in cases.items():
            with self.subTest(case=name):
                text = settings if settings.startswith("[") else None
                folder = make_program_folder(self.session, PROGRAM, text)
                ini = os.path.join(folder, "pivella.Ini")
                if settings == "fifo":
                    os.mkfifo(ini)
                elif settings.startswith("/"):
                    os.symlink(settings, ini)
                app = Pivella(self.session, folder, env=env)
                self.started.append(app)
                window = app.window()
                self.assertTyped(app, window, "2 plus 3 Return", "5")
                self.assertEqual(app.close(window), 0)
                if settings == "fifo":
                    self.assertTrue(stat.S_ISFIFO(os.lstat(ini).st_mode))
                elif settings.startswith("/"):
                    self.assertEqual(os.readlink(ini), settings)

    def test_options_changed_by_the_user_are_saved_and_the_next_start_restores_them(self):
        """Fix through the spin box's arrow, the mode button, top-most and hints from the
        keyboard, a skin chosen in the chooser, the window moved: the settings file holds each
        of them after the close, and the next start comes back that way."""
        app, window, folder = self.fresh()
        for _ in range(2):
            app.click(window, 351, 66)  # the Fix box's up arrow (classic layout: x 311..358)
        app.click(window, 384, 72)  # the Mode button: to RPN
        self.assertCaption(app, window, " Calculatrice RPN")
        app.keys(window, "ctrl+f")
        window = app.window()  # the top-most switch makes a new X window
        app.keys(window, "ctrl+i")
        app.activate(window)
        self.session.run(["xdotool", "mousemove", "--window", window, "200", "150", "click", "3"])
        self.session.run(["xdotool", "sleep", "0.7", "key", "--delay", "150", *["Down"] * 6,
                          "Return"])  # the sixth item: the skin chooser
        chooser = poll(lambda: self.session.run(["xdotool", "search", "--all", "--onlyvisible",
                                                 "--name", "^ Skin du programme"]).stdout.split(),
                       30)
        self.assertTrue(chooser, "no skin chooser")
        self.session.run(["xdotool", "windowactivate", "--sync", chooser[0]], timeout=10)
        self.session.run(["xdotool", "key", "--delay", "200", "Down", "Down"])  # two skins on
        self.session.run(["xdotool", "sleep", "0.5", "mousemove", "--window", chooser[0], "207",
                          "351", "click", "1"])  # Ok
        poll(lambda: not self.session.run(["xdotool", "search", "--all", "--onlyvisible",
                                           "--name", "^ Skin du programme"]).stdout.split(), 20)
        app.activate(window)
        self.assertTakesKeys(app, window)
        self.session.run(["xdotool", "windowmove", "--sync", window, "120", "170"])
        self.assertEqual(app.close(window), 0)

        settings = read_settings(folder)
        calc = settings["calc"]
        self.assertEqual({k: calc.get(k) for k in ("fix", "mode", "topmost", "showhint")},
                         {"fix": "6", "mode": "0", "topmost": "1", "showhint": "0"})
        # A skin inside the program folder is recorded relative to it, so a moved folder keeps
        # its skin.
        self.assertEqual(settings["application"]["skinfile"], "AppSkins/Minuit.skn")

        again = self.start(folder)
        window = again.window()
        self.assertCaption(again, window, " Calculatrice RPN")
        self.assertIn("ABOVE", self.session.run(["xprop", "-id", window, "_NET_WM_STATE"]).stdout)
        self.assertEqual(again.frame_position(window), (120, 170))
        self.assertTyped(again, window, "2 Return 3 slash", "0.666667")  # Fix 6
        self.assertTakesKeys(again, window)
        self.assertEqual(again.close(window), 0)
        self.assertEqual(read_settings(folder), settings)

class OneRunningCopy(SessionTest):
    """A second start hands over to the running copy and ends with status 0."""

    def test_two_starts_at_once_give_one_window(self):
        folder = make_program_folder(self.session, PROGRAM)
        first, second = self.start(folder), self.start(folder)
        ended = poll(lambda: [a for a in (first, second) if a.proc.poll() is not None], 60)
        self.assertEqual(len(ended), 1, "exactly one of the two starts must end")
        self.assertEqual(ended[0].proc.returncode, 0)
        survivor = second if ended[0] is first else first
        window = survivor.window()
        self.assertEqual(self.all_calculator_windows(), [window])
        self.assertEqual(survivor.close(window), 0)

    def test_second_start_brings_back_minimised_copy_and_touches_nothing(self):
        first, window, folder = self.fresh()
        first.keys(window, "4", "2")
        first.keys(window, "Escape")  # minimise into the notification area
        self.assertTrue(poll(lambda: not first.is_viewable(window), 30), "Escape did not hide")
        before = snapshot(folder)

        second = self.start(folder)
        self.assertEqual(second.wait(), 0)
        self.assertTrue(poll(lambda: first.is_viewable(window), 30), "copy not brought back")
        self.assertEqual(snapshot(folder), before)
        self.assertEqual(first.read_x(window, "42"), "42")  # the same copy, state kept
        self.assertTakesKeys(first, window)
        self.assertEqual(self.all_calculator_windows(), [window])

    def test_second_start_brings_covered_copy_to_the_front(self):
        first, window, folder = self.fresh()
        # Another user's calculator (its own runtime folder, so its own name) covers it.
        other_runtime = os.path.join(self.session.folder, "other-runtime")
        os.makedirs(other_runtime, mode=0o700, exist_ok=True)
        other_env = dict(self.session.env, XDG_RUNTIME_DIR=other_runtime)
        other = Pivella(self.session, make_program_folder(self.session, PROGRAM), env=other_env)
        self.started.append(other)
        other_window = other.window()
        other.activate(other_window)
        self.session.run(["xdotool", "windowmove", "--sync", other_window] +
                         [str(v) for v in first.geometry(window)[:2]])
        self.assertEqual(self.session.run(["xdotool", "getactivewindow"]).stdout.strip(),
                         other_window)

        second = self.start(folder)
        self.assertEqual(second.wait(), 0)
        self.assertTrue(poll(lambda: self.session.run(["xdotool", "getactivewindow"])
                             .stdout.strip() == window, 30), "copy not brought to the front")

    def test_copy_killed_by_a_crash_leaves_a_name_the_next_start_takes_over(self):
        first, _, folder = self.fresh()
        first.proc.send_signal(signal.SIGKILL)
        first.proc.wait(60)
        sockets = [f for f in os.listdir(self.session.env["XDG_RUNTIME_DIR"])
                   if f.startswith(" Pivella")]
        self.assertTrue(sockets, "a crashed copy leaves its socket file")

        second = self.start(folder)
        window = second.window()
        self.assertTyped(second, window, "6 asterisk 7 Return", "42")
        self.assertEqual(second.close(window), 0)

    def test_minimized_option_starts_in_the_notification_area(self):
        folder = make_program_folder(self.session, PROGRAM)
        first = self.start(folder, "--minimized", "--unknown-argument", "file.txt")
        # The mode is written during the window's creation: from then on it exists.
        self.assertTrue(poll(lambda: read_settings(folder).get("calc", {}).get("mode"), 60),
                        first.output())
        self.assertFalse(poll(lambda: first.windows(), 3), "shown despite --minimized")
        self.assertIsNone(first.proc.poll())

        second = self.start(folder)
        self.assertEqual(second.wait(), 0)
        window = first.window()
        self.assertTyped(first, window, "8 plus 1 Return", "9")


class WithoutNotificationArea(SessionTest):
    """With no system tray the window minimises to the task bar, so it can come back."""
    tray = False

    def test_escape_minimises_and_second_start_restores(self):
        first, window, folder = self.fresh()
        first.keys(window, "Escape")
        self.assertTrue(poll(lambda: not first.is_viewable(window), 30), "Escape did not hide")
        state = self.session.run(["xprop", "-id", window, "WM_STATE"]).stdout
        self.assertIn("Iconic", state)
        second = self.start(folder)
        self.assertEqual(second.wait(), 0)
        self.assertTrue(poll(lambda: first.is_viewable(window), 30), "copy not brought back")
        self.assertTakesKeys(first, window)
        self.assertTyped(first, window, "3 plus 4 Return", "7")

    def test_minimized_start_comes_back_at_the_saved_place(self):
        app, window, folder = self.fresh()
        self.session.run(["xdotool", "windowmove", "--sync", window, "250", "300"])
        place = poll(lambda: app.frame_position(window) != (0, 0) and app.frame_position(window),
                     10)
        self.assertEqual(app.close(window), 0)
        first = self.start(folder, "--minimized")  # minimised on the task bar
        self.assertTrue(poll(lambda: first.windows(visible_only=False), 60), first.output())
        self.assertEqual(self.start(folder).wait(), 0)
        window = first.window()
        self.assertEqual(poll(lambda: first.frame_position(window) == place and place, 10)
                         or first.frame_position(window), place)
        self.assertTakesKeys(first, window)


class NotificationArea(SessionTest):
    """The icon in the notification area (trayer), Escape, top-most, transparency and the
    shortcuts the main menu writes."""

    def icon(self, app):
        """The program's icon embedded in the notification area (found in the window tree:
        a window of the program's class and title, inside trayer's panel)."""
        tree = self.session.run(["xwininfo", "-root", "-tree"]).stdout
        panel = tree.find('"panel": ("panel" "trayer")')
        found = re.search(r'(0x[0-9a-f]+) " Pivella": \("pivella" " Pivella"\)', tree[panel:])
        return found.group(1) if panel >= 0 and found else None

    def point_at_icon(self, icon):
        """Moves the pointer onto the icon and waits until it is there (xdotool's own --sync
        can wait many seconds when the pointer lands in an embedded window)."""
        out = self.session.run(["xwininfo", "-id", icon]).stdout
        place = tuple(int(re.search(r"Absolute upper-left %s:\s+(-?\d+)" % axis, out).group(1)) + 8
                      for axis in "XY")
        self.session.run(["xdotool", "mousemove", "--window", icon, "8", "8"])

        def there():
            out = self.session.run(["xdotool", "getmouselocation", "--shell"]).stdout
            found = dict(line.split("=", 1) for line in out.split() if "=" in line)
            return (int(found.get("X", -1)), int(found.get("Y", -1))) == place
        self.assertTrue(poll(there, 30), "the pointer did not reach the icon")

    def click_icon(self, app):
        icon = poll(lambda: self.icon(app), 30)
        self.assertTrue(icon, "no icon in the notification area")
        self.assertIn("IsViewable", self.session.run(["xwininfo", "-id", icon]).stdout)
        self.point_at_icon(icon)
        # Two clicks closer than the double-click time (Qt's 400 ms) would be one double click.
        time.sleep(max(0.0, getattr(self, "last_icon_click", 0.0) + 0.6 - time.monotonic()))
        self.session.run(["xdotool", "click", "1"])
        self.last_icon_click = time.monotonic()

    def setUp(self):
        super().setUp()
        if not self.session.tray:
            self.skipTest("trayer is not installed")

    def test_escape_hides_the_window_and_leaves_the_icon(self):
        app, window, folder = self.fresh()
        self.assertTrue(poll(lambda: self.icon(app), 30), "no icon in the notification area")
        app.keys(window, "Escape")
        self.assertTrue(poll(lambda: not app.is_viewable(window), 30), "Escape did not hide")
        self.assertIsNone(app.proc.poll(), "Escape must not end the program")
        self.assertTrue(self.icon(app), "the icon went with the window")
        state = self.session.run(["xprop", "-id", window, "WM_STATE"]).stdout
        self.assertNotIn("Iconic", state)  # hidden behind the icon, not in the task bar

        second = self.start(folder)
        self.assertEqual(second.wait(), 0)
        self.assertTrue(poll(lambda: app.is_viewable(window), 30), "copy not brought back")
        self.assertTakesKeys(app, window)
        self.assertEqual(app.close(window), 0)

    def test_left_click_on_the_icon_toggles_the_window(self):
        app, window, _ = self.fresh()
        self.click_icon(app)
        self.assertTrue(poll(lambda: not app.is_viewable(window), 30), "click did not hide")
        self.click_icon(app)
        self.assertTrue(poll(lambda: app.is_viewable(window), 30), "click did not show")
        self.assertTakesKeys(app, window)
        self.assertTyped(app, window, "2 plus 2 Return", "4")

    def test_title_bar_minimise_leaves_only_the_icon(self):
        app, window, _ = self.fresh()
        self.assertTrue(poll(lambda: self.icon(app), 30), "no icon in the notification area")
        self.session.run(["xdotool", "windowminimize", "--sync", window])
        self.assertTrue(poll(lambda: "Iconic" not in self.session.run(
            ["xprop", "-id", window, "WM_STATE"]).stdout and not app.is_viewable(window), 30),
            "still in the task bar")
        self.click_icon(app)
        self.assertTrue(poll(lambda: app.is_viewable(window), 30), "click did not show")
        self.assertTakesKeys(app, window)

    def close_from_the_tray_menu(self, app):
        icon = poll(lambda: self.icon(app), 30)
        self.assertTrue(icon, "no icon in the notification area")
        # Right click: the tray menu; its last item is "Fermer la calculatrice".
        self.point_at_icon(icon)
        self.session.run(["xdotool", "click", "3"])
        if not poll(lambda: app.popups("0"), 10):
            # Seen once with every group running side by side on two cores: the first right
            # click brought no menu (cause not found). A user would click again, and so does
            # the test.
            self.point_at_icon(icon)
            self.session.run(["xdotool", "click", "3"])
        self.assertTrue(poll(lambda: app.popups("0"), 30), "no menu on the icon")
        self.session.run(["xdotool", "key", "--delay", "150", "Up", "Return"])
        self.assertEqual(app.wait(), 0)

    def test_tray_menu_closes_a_hidden_calculator(self):
        app, window, folder = self.fresh()
        place = app.frame_position(window)
        app.keys(window, "Escape")
        self.assertTrue(poll(lambda: not app.is_viewable(window), 30), "Escape did not hide")
        self.close_from_the_tray_menu(app)
        calc = read_settings(folder)["calc"]
        self.assertEqual(calc["visible"], "0")
        self.assertEqual(calc["showcmd"], "2")  # closed while out of sight
        self.assertEqual(tuple(map(int, calc["normpos"].split(",")[:2])), place)

    def above(self, window):
        state = self.session.run(["xprop", "-id", window, "_NET_WM_STATE"]).stdout
        return "_NET_WM_STATE_ABOVE" in state

    def test_ctrl_f_twice_keeps_the_keyboard_and_the_place(self):
        app, window, folder = self.fresh()
        app.activate(window)
        place = (app.frame_position(window), app.geometry(window)[2:])
        for top_most in ("1", "0"):
            with self.subTest(top_most=top_most):
                self.session.run(["xdotool", "key", "ctrl+f"])  # to the window that has the focus
                self.assertTrue(poll(lambda: read_settings(folder).get("calc", {})
                                     .get("topmost") == top_most, 30), read_settings(folder))
                window = app.window()
                self.assertTrue(poll(lambda: self.above(window) == (top_most == "1"), 30),
                                self.session.run(["xprop", "-id", window, "_NET_WM_STATE"]).stdout)
                self.assertEqual((app.frame_position(window), app.geometry(window)[2:]), place)
                self.assertTakesKeys(app, window)

    def test_top_most_stays_through_hiding_and_coming_back(self):
        app, window, folder = self.fresh("[Calc]\nTopMost=1\n")
        self.assertTrue(poll(lambda: self.above(window), 30), "not top-most from the start")
        for top_most in (True, False):
            with self.subTest(top_most=top_most):
                app.keys(window, "Escape")
                self.assertTrue(poll(lambda: not app.is_viewable(window), 30), "not hidden")
                self.click_icon(app)
                window = app.window()  # a hidden window may come back as a new X window
                self.assertTrue(poll(lambda: self.above(window) == top_most, 30))
                self.assertTakesKeys(app, window)
                self.session.run(["xdotool", "key", "ctrl+f"])
                self.assertTrue(poll(lambda: self.above(window) != top_most, 30))

    def test_top_most_item_leaves_the_main_menu_open(self):
        app, window, folder = self.fresh()
        menu = self.open_main_menu(app, window)
        # From the bottom of the menu the top-most item is the seventh; Space flips it.
        self.session.run(["xdotool", "key", "--delay", "150"] + ["Up"] * 7 + ["space"])
        self.assertTrue(poll(lambda: read_settings(folder).get("calc", {}).get("topmost") == "1",
                             30), read_settings(folder))
        self.assertTrue(poll(lambda: self.above(window), 30))
        self.assertTrue(app.is_viewable(menu), "the main menu closed")
        self.session.run(["xdotool", "key", "Escape"])
        self.assertTrue(poll(lambda: not app.popups(window), 30), "the main menu stays open")
        self.assertTakesKeys(app, window)

    def test_window_comes_back_where_it_was_at_every_restart(self):
        folder = make_program_folder(self.session, PROGRAM)
        app = self.start(folder)
        window = app.window()
        self.session.run(["xdotool", "windowmove", "--sync", window, "300", "200"])
        place = poll(lambda: app.frame_position(window) != (0, 0) and app.frame_position(window),
                     10)
        for restart in (1, 2, 3):
            with self.subTest(restart=restart):
                self.assertEqual(app.close(window), 0)
                app = self.start(folder)
                window = app.window()
                self.assertEqual(poll(lambda: app.frame_position(window) == place and place, 10)
                                 or app.frame_position(window), place)
                self.assertTakesKeys(app, window)
        with self.subTest("--minimized, brought back by a second start"):
            self.assertEqual(app.close(window), 0)
            app = self.start(folder, "--minimized")
            self.assertTrue(poll(lambda: self.icon(app), 30), "no icon in the notification area")
            self.assertEqual(self.start(folder).wait(), 0)
            window = app.window()
            self.assertEqual(poll(lambda: app.frame_position(window) == place and place, 10)
                             or app.frame_position(window), place)
            self.assertTakesKeys(app, window)
        with self.subTest("--minimized, closed from the tray without being shown"):
            self.assertEqual(app.close(window), 0)
            app = self.start(folder, "--minimized")
            self.close_from_the_tray_menu(app)
            self.assertEqual(read_settings(folder)["calc"]["showcmd"], "2")
            app = self.start(folder)
            window = app.window()
            self.assertEqual(poll(lambda: app.frame_position(window) == place and place, 10)
                             or app.frame_position(window), place)

    def test_transparency_shows_what_lies_behind(self):
        # The key colour is the window's colour as the skin left it; the background panel is
        # painted in a blend of it towards white, so a white window colour is what makes the
        # panel itself take the key colour. A skin of that colour, made for the test:
        folder = make_program_folder(self.session, PROGRAM)
        skin = os.path.join(folder, "AppSkins", "Blanc.skn")
        os.makedirs(os.path.dirname(skin), exist_ok=True)
        with open(skin, "w", encoding="utf-8") as f:
            f.write("[Skin]\nFormat = 1\nName = Blanc\nWindow = #FFFFFF\n")
        with open(os.path.join(folder, "pivella.Ini"), "w", encoding="utf-8") as f:
            f.write("[Application]\nSkinFile=%s\n" % skin)
        app = self.start(folder)
        window = app.window()
        key = (0xFF, 0xFF, 0xFF)
        x, y, w, h = app.geometry(window)
        # Behind the window: the root window's colour, seen beside it.
        behind = screen_pixels(self.session, x - 40, y + h // 2, 1, 1)[0]
        self.assertNotEqual(key, behind)
        app.activate(window)
        shots = [None]

        def steady():  # the window fully painted: two captures in a row agree
            shot = screen_pixels(self.session, x, y, w, h)
            same = shot == shots[0]
            shots[0] = shot
            return same
        poll(steady, 30, interval=0.5)
        before = shots[0]
        keyed = [i for i, p in enumerate(before) if p == key]
        self.assertGreater(len(keyed), 0.1 * len(before), "hardly any pixel has the key colour")
        app.keys(window, "ctrl+t")

        def see_through():
            after = screen_pixels(self.session, x, y, w, h)
            return all(after[i] == behind for i in keyed) and after
        after = poll(see_through, 30, interval=0.5)
        self.assertTrue(after, "the key colour did not show what lies behind")
        others = [i for i, p in enumerate(before) if p != key]
        kept = sum(1 for i in others if after[i] == before[i])
        self.assertGreater(kept, 0.9 * len(others), "pixels of other colours went too")

        app.keys(window, "ctrl+t")
        self.assertTrue(poll(lambda: screen_pixels(self.session, x, y, w, h) == before, 30),
                        "opaque again after the second Ctrl+T")
        self.assertTakesKeys(app, window)  # last: it changes what the window shows

    def shape_extents(self, window):
        """The window's shape extents (x, y, width, height) from the X shape extension, as
        xwininfo reports them; None while the window has no shape."""
        out = self.session.run(["xwininfo", "-shape", "-id", window]).stdout
        found = re.search(r"Window shape extents:\s+(\d+)x(\d+)([+-]\d+)([+-]\d+)", out)
        if not found:
            return None
        width, height, x, y = (int(v) for v in found.groups())
        return x, y, width, height

    def test_transparent_shape_follows_the_stack_panel_and_the_mode(self):
        # RPN mode, transparency on: the shape is the window's, then widens with the stack
        # panel (F3) and follows each mode switch.
        app, window, _ = self.fresh("[Calc]\nMode=0\n")
        app.activate(window)
        app.keys(window, "ctrl+t")
        self.assertEqual(poll(lambda: self.shape_extents(window) == (0, 0, 416, 286)
                              and (0, 0, 416, 286), 30) or self.shape_extents(window),
                         (0, 0, 416, 286))
        mode_button = (384, 72)
        for step, width in (("F3", 602), ("mode", 420), ("mode", 602), ("F3", 416),
                            ("F3", 602)):
            with self.subTest(step=step, width=width):
                if step == "mode":
                    app.click(window, *mode_button)
                else:
                    app.keys(window, step)
                wanted = (0, 0, width, 286)
                self.assertEqual(poll(lambda: app.geometry(window)[2] == width, 30)
                                 and poll(lambda: self.shape_extents(window) == wanted, 30)
                                 and wanted or self.shape_extents(window), wanted)
        self.assertTakesKeys(app, window)

    def test_shortcut_files_pass_validation(self):
        if shutil.which("desktop-file-validate") is None:
            self.skipTest("desktop-file-validate is not installed")
        home = self.session.env["HOME"]
        os.makedirs(os.path.join(home, "Desktop"), exist_ok=True)
        app, window, folder = self.fresh()
        app.flip_shortcut_items(window)
        entries = [os.path.join(home, "Desktop", "Pivella.desktop"),
                   os.path.join(self.session.env["XDG_CONFIG_HOME"], "autostart",
                                "Pivella.desktop")]
        self.assertTrue(poll(lambda: all(os.path.exists(e) for e in entries), 30), entries)
        self.assertTrue(poll(lambda: not app.popups(window), 30), "the main menu stays open")
        self.assertTakesKeys(app, window)
        for entry in entries:
            with self.subTest(entry=entry):
                r = self.session.run(["desktop-file-validate", entry])
                self.assertEqual((r.returncode, r.stdout + r.stderr), (0, ""))
        with open(entries[1], encoding="utf-8") as f:
            self.assertIn("--minimized", f.read())


def screen_pixels(session, x, y, w, h):
    """The screen's pixels in a rectangle, row by row, as (r, g, b) tuples."""
    out = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y),
                          "+repage", "-depth", "8", "ppm:-"], env=session.env,
                         capture_output=True, timeout=60).stdout
    # Binary PPM: "P6", width, height, max value, then the bytes.
    fields, pos = [], 0
    while len(fields) < 4:
        while out[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not out[end:end + 1].isspace():
            end += 1
        fields.append(out[pos:end])
        pos = end
    data = out[pos + 1:]
    return [tuple(data[i:i + 3]) for i in range(0, len(data) - 2, 3)]


def snapshot(folder):
    """Names, sizes, times and contents of the files of a program folder (the program's own
    output logs left out)."""
    result = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            if name.startswith("output-"):
                continue
            st = os.lstat(path)
            content = None
            if os.path.isfile(path) and name.endswith(".Ini"):
                with open(path, "rb") as f:
                    content = f.read()
            result[os.path.relpath(path, folder)] = (st.st_size, st.st_mtime_ns, content)
    return result


def run_tests(extra_tools=(), also_missing=(), programs=()):
    """Runs the module's tests named on the command line; skipped when a tool is missing
    (`also_missing` names what the caller found missing beyond the tools). `programs` are
    further (variable, path) pairs that must name built programs, as PIVELLA_PROGRAM does."""
    missing = missing_tools(extra=extra_tools) + list(also_missing)
    if missing:
        print("SKIPPED: not installed: " + ", ".join(missing))
        sys.exit(SKIP)
    for name, path in (("PIVELLA_PROGRAM", PROGRAM), *programs):
        if not os.access(path, os.X_OK):
            print("%s must name the built program (got %r)" % (name, path))
            sys.exit(2)
    unittest.main(module="__main__", verbosity=2)


def run_accessibility_tests():
    """run_tests for a module that reads the program over its own accessibility bus: skipped
    without the bus's tools or python3-gi's Atspi."""
    gi_missing = []
    try:
        import gi
        gi.require_version("Atspi", "2.0")
    except (ImportError, ValueError):
        gi_missing.append("python3-gi with Atspi 2.0")
    run_tests(extra_tools=("dbus-daemon", "dbus-send"), also_missing=gi_missing)


if __name__ == "__main__":
    run_tests()
