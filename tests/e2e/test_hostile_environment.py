#!/usr/bin/python3
"""End-to-end checks of the real pivella in hostile surroundings: two copies of one program
folder writing its settings at the same moment from two displays, a screen that reports no
available area, a screen that shrinks while the window is hidden, a clipboard owner that never
answers, the system's digits, absurd scale factors, an 8-bit screen, no private folder for the
one-copy guard, a folder in place of the desktop shortcut, and the window and its pop-ups at
scale 2.

Run through CTest, or by hand:
    PIVELLA_PROGRAM=build-test/bin/pivella /usr/bin/python3 tests/e2e/test_hostile_environment.py
    PIVELLA_PROGRAM=... /usr/bin/python3 tests/e2e/test_hostile_environment.py SettingsRace
SettingsRace takes PIVELLA_RACE_ROUNDS rounds (60 by default).
Exits 77 (skipped) only when a tool needed to drive a window is not installed."""

import os
import re
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pivella_driver import Pivella, make_program_folder, read_settings  # noqa: E402
from test_french_user import PlacementChecks, work_area  # noqa: E402
from test_pivella_window import PROGRAM, SessionTest, run_tests  # noqa: E402
from xsession import XSession, poll  # noqa: E402

CLASSIC = "[Calc]\nMode=1\n"
RPN = "[Calc]\nMode=0\n"


def root_size(session):
    out = session.run(["xdpyinfo"]).stdout
    found = re.search(r"dimensions:\s+(\d+)x(\d+) pixels", out)
    return int(found.group(1)), int(found.group(2))


def shrink_screen(session, size="800x600"):
    """Makes the X screen `size` with "xrandr --fb": Xvfb's one output no longer fits it, so the
    screen is left with no active output (xrandr says so and ends with status 1)."""
    session.run(["xrandr", "--fb", size])
    width, height = (int(v) for v in size.split("x"))
    return poll(lambda: root_size(session) == (width, height), 10)


def flag(folder, key):
    return read_settings(folder).get("calc", {}).get(key.lower())


class SettingsRace(SessionTest):
    """Two copies of one program folder, each on its own display (one copy per display is
    allowed), change their settings at the same moment: copy A toggles "toujours au 1er plan"
    (Ctrl+F), copy B the hints (Ctrl+I). Each writes the whole file from what it read, so a
    write that started from a stale read would put back the other copy's old value. After every
    round the file holds each copy's own last value."""

    def test_simultaneous_toggles_on_two_displays_lose_nothing(self):
        rounds = int(os.environ.get("PIVELLA_RACE_ROUNDS", "60"))
        other = XSession(tray=False)
        other.__enter__()
        try:
            folder = make_program_folder(self.session, PROGRAM, CLASSIC)
            a = self.start(folder)
            b = Pivella(other, folder)
            self.started.append(b)
            wa, wb = a.window(), b.window()
            a.activate(wa)
            b.activate(wb)
            topmost = flag(folder, "TopMost") == "1"
            hints = flag(folder, "ShowHint") != "0"
            lost = []
            for round_ in range(rounds):
                both = [subprocess.Popen(["xdotool", "key", key], env=s.env,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                        for s, key in ((self.session, "ctrl+f"), (other, "ctrl+i"))]
                for p in both:
                    p.wait(30)
                topmost, hints = not topmost, not hints
                want = ("1" if topmost else "0", "1" if hints else "0")
                if not poll(lambda: (flag(folder, "TopMost"), flag(folder, "ShowHint")) == want,
                            10, interval=0.05):
                    lost.append((round_, (flag(folder, "TopMost"), flag(folder, "ShowHint")),
                                 want))
            self.assertEqual(lost, [], "rounds where the file lost a copy's value "
                             "(round, (TopMost, ShowHint) in the file, expected)")
            self.assertTakesKeys(a, wa)
            b.activate(wb)
            self.assertIsNone(b.takes_keys(wb))
            self.assertEqual(a.close(wa), 0)
            self.assertEqual(b.close(wb), 0)
        finally:
            other.__exit__(None, None, None)


class NoAvailableArea(PlacementChecks, SessionTest):
    """An X screen with no active output ("xrandr --fb 800x600" on Xvfb): Qt reports no
    available area; the window opens on the root window's area and saves no place off it."""

    tray = False

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        if not shrink_screen(cls.session):
            raise RuntimeError("xrandr --fb did not resize the screen")

    def assertWhollyOnRoot(self, app, window):
        width, height = root_size(self.session)

        def inside():
            x, y, w, h = self.frame(app, window)
            return x >= 0 and y >= 0 and x + w <= width and y + h <= height
        self.assertTrue(poll(inside, 10), "frame %s off the %dx%d screen" % (
            self.frame(app, window), width, height))

    def test_window_opens_on_the_screen_and_saves_a_place_on_it(self):
        # A first start, then a place saved off the screen by an earlier version.
        for settings in (CLASSIC, CLASSIC + "PixelsPerInch=96\nNormPos=-207,-142,211,165\n"):
            with self.subTest(settings=settings):
                folder = make_program_folder(self.session, PROGRAM, settings)
                for start in range(3):
                    app = self.start(folder)
                    window = app.window()
                    self.assertWhollyOnRoot(app, window)
                    self.assertTakesKeys(app, window)
                    self.assertEqual(app.close(window), 0)
                    left, top, right, bottom = (
                        int(v) for v in read_settings(folder)["calc"]["normpos"].split(","))
                    self.assertTrue(left >= 0 and top >= 0 and right <= 800 and bottom <= 600,
                                    "saved place %d,%d,%d,%d at start %d" % (
                                        left, top, right, bottom, start))


class ScreenShrinksWhileHidden(PlacementChecks, SessionTest):
    """The window hidden near the right edge, the screen made smaller, then the window brought
    back (by its notification-area icon, and by a second start): it comes back wholly on the
    smaller screen, as at a start."""

    def tray_icon(self):
        """The program's icon in trayer's panel (see test_pivella_window.NotificationArea)."""
        tree = self.session.run(["xwininfo", "-root", "-tree"]).stdout
        panel = tree.find('"panel": ("panel" "trayer")')
        found = re.search(r'(0x[0-9a-f]+) " Pivella": \("pivella" " Pivella"\)', tree[panel:])
        return found.group(1) if panel >= 0 and found else None

    def restart_tray(self):
        """trayer stays where the larger screen had its corner: a new one on the smaller
        screen, where the program's icon docks again."""
        for proc in self.session.children:
            if proc.args[0] == "trayer":
                proc.terminate()
                proc.wait(10)
        self.session.spawn(["trayer", "--edge", "bottom", "--align", "right", "--widthtype",
                            "request", "--height", "32", "--SetDockType", "true"])

    def hide_then_shrink(self, app, window):
        app.keys(window, "Escape")  # behind its notification-area icon
        self.assertTrue(poll(lambda: not app.is_viewable(window), 30))
        self.assertTrue(shrink_screen(self.session), "the screen did not shrink")

    def assertBackOnTheSmallerScreen(self, app, window):
        self.assertTrue(poll(lambda: app.is_viewable(window), 30), "not brought back")

        def inside():
            x, y, w, h = self.frame(app, window)
            return x >= 0 and y >= 0 and x + w <= 800 and y + h <= 600
        self.assertTrue(poll(inside, 10), "frame %s off the 800x600 screen" % (
            self.frame(app, window),))

    def test_restore_fits_the_window_on_the_smaller_screen(self):
        if not self.session.tray:
            self.skipTest("trayer is not installed")
        folder = make_program_folder(
            self.session, PROGRAM, CLASSIC + "PixelsPerInch=96\nNormPos=800,600,1218,911\n")
        app = self.start(folder)
        window = app.window()
        self.assertEqual(app.frame_position(window), (800, 600))
        try:
            # By the icon ("Afficher"), once trayer runs on the smaller screen.
            self.hide_then_shrink(app, window)
            self.restart_tray()
            icon = poll(self.tray_icon, 30)
            self.assertTrue(icon, "the icon did not dock in the new notification area")
            self.session.run(["xdotool", "mousemove", "--window", icon, "8", "8", "click", "1"])
            self.assertBackOnTheSmallerScreen(app, window)
            self.screenshot("restored-on-smaller-screen")
            self.assertTakesKeys(app, window)
            # By a second start, after the screen grew and shrank again while it was hidden.
            self.session.run(["xrandr", "--fb", "1280x1024"])
            app.activate(window)
            self.session.run(["xdotool", "getactivewindow", "windowmove", "--sync", "%1",
                              "850", "650"])
            self.hide_then_shrink(app, window)
            second = self.start(folder)
            self.assertEqual(second.wait(), 0)
            self.assertBackOnTheSmallerScreen(app, window)
            self.assertTakesKeys(app, window)
            self.assertEqual(app.close(window), 0)
        finally:
            self.session.run(["xrandr", "--fb", "1280x1024"])


class SilentClipboardOwner(SessionTest):
    """A clipboard owner that never answers (a copy of xclip stopped with SIGSTOP): Ctrl+V
    gives the refusal box within about a second, the window keeps answering, and a key typed
    meanwhile counts once the box is closed."""

    def box(self, app, window):
        found = self.session.run(["xdotool", "search", "--all", "--onlyvisible", "--name",
                                  "^ *Pivella$"]).stdout.split()
        return [w for w in found if w != window]

    def silent_owner(self, app):
        """A copy of xclip that owns the clipboard, stopped: it never answers again."""
        owner = self.session.spawn(["xclip", "-selection", "clipboard", "-i", "-quiet"],
                                   stdin=subprocess.PIPE)
        self.owners.append(owner)
        owner.stdin.write(b"7")
        owner.stdin.close()
        self.assertTrue(poll(lambda: app.clipboard() == "7", 10), "xclip does not own it")
        owner.send_signal(19)  # SIGSTOP

    def setUp(self):
        super().setUp()
        self.owners = []

    def tearDown(self):
        for owner in self.owners:
            owner.send_signal(18)  # SIGCONT, so that it can end
            owner.terminate()
        super().tearDown()

    def test_paste_refused_within_a_second_and_keys_kept(self):
        app, window, folder = self.fresh(CLASSIC)
        for attempt in range(1, 3):
            # Each copy of X below makes the calculator the owner: a new silent one each time.
            self.silent_owner(app)
            app.activate(window)
            started = time.monotonic()
            self.session.run(["xdotool", "key", "ctrl+v", "5"])
            box = poll(lambda: self.box(app, window), 10, interval=0.05)
            waited = time.monotonic() - started
            self.assertTrue(box, "no refusal box")
            self.assertLess(waited, 3.0, "the box came after %.1f s" % waited)
            app.activate(box[0])
            self.session.run(["xdotool", "key", "Return"])
            self.assertTrue(poll(lambda: not self.box(app, window), 10))
            # The 5 typed while the paste waited counts after the box.
            self.assertEqual(app.read_x(window, "5" * attempt), "5" * attempt)
        # SIGTERM while a paste waits: the program ends at once, as its close does.
        self.silent_owner(app)
        app.activate(window)
        self.session.run(["xdotool", "key", "ctrl+v"])
        started = time.monotonic()
        app.proc.terminate()
        self.assertEqual(app.wait(10), 0)
        self.assertLess(time.monotonic() - started, 3.0)

    def test_answering_owner_still_pastes(self):
        app, window, folder = self.fresh(CLASSIC)
        # A short text, and one of 20 MB (sent in parts by its owner) with the number in blanks.
        for text, result in ((b"42", "43"), (b" " * 20000000 + b"5 ", "6")):
            owner = self.session.spawn(["xclip", "-selection", "clipboard", "-i"],
                                       stdin=subprocess.PIPE)
            owner.stdin.write(text)
            owner.stdin.close()
            owner.wait(30)
            app.keys(window, "ctrl+Delete", "ctrl+v", "plus", "1", "Return")
            self.assertEqual(app.read_x(window, result), result)
        self.assertEqual(app.close(window), 0)


class Languages(SessionTest):
    """The window looks the same under languages with other digits: the Fix box included."""

    def picture(self, app, window, name):
        path = os.path.join(self.session.folder, name + ".png")
        poll(lambda: self.session.run(["import", "-window", window, path]).returncode == 0, 10)
        return path

    def test_fix_box_shows_western_digits(self):
        pictures = {}
        for lang in ("C.UTF-8", "ar_EG.UTF-8", "fa_IR.UTF-8"):
            env = dict(self.session.env, LANG=lang, LC_ALL=lang)
            folder = make_program_folder(self.session, PROGRAM, CLASSIC)
            app = Pivella(self.session, folder, (), env=env)
            self.started.append(app)
            window = app.window()
            self.assertTakesKeys(app, window)
            app.keys(window, "ctrl+Delete")
            time.sleep(0.5)
            pictures[lang] = self.picture(app, window, lang)
            self.assertEqual(app.close(window), 0)
        for lang in ("ar_EG.UTF-8", "fa_IR.UTF-8"):
            r = self.session.run(["compare", "-metric", "AE", pictures["C.UTF-8"], pictures[lang],
                                  os.path.join(self.session.folder, "diff.png")])
            self.assertEqual(r.stderr.strip(), "0", "%s differs in %s pixels" % (lang, r.stderr))


class RefusedStarts(SessionTest):
    """Starts that cannot give a usable window end with status 1 and one French line."""

    tray = False

    def start_and_end(self, env):
        folder = make_program_folder(self.session, PROGRAM, CLASSIC)
        app = Pivella(self.session, folder, (), env=env)
        self.started.append(app)
        status = app.wait(30)
        return status, app.output(), folder

    def test_scale_factor_outside_a_quarter_to_eight(self):
        for factor in ("1000", "0", "nan", "-2", "0.1", "9"):
            with self.subTest(factor=factor):
                status, said, folder = self.start_and_end(
                    dict(self.session.env, QT_SCALE_FACTOR=factor))
                self.assertEqual(status, 1, said)
                self.assertEqual(said.count("\n"), 1, said)
                self.assertIn("Pivella : le facteur d'échelle QT_SCALE_FACTOR=%s" % factor, said)
                self.assertIn("entre 0,25 et 8", said)
                self.assertEqual(read_settings(folder)["calc"], {"mode": "1"})

    def test_eight_bit_screen(self):
        eight = XSession(tray=False, size="1024x768x8")
        try:
            eight.__enter__()
        except RuntimeError as e:
            eight.stop()
            self.skipTest("no 8-bit display: %s" % e)
        try:
            folder = make_program_folder(eight, PROGRAM, CLASSIC)
            app = Pivella(eight, folder)
            self.started.append(app)
            status = app.wait(30)
            said = app.output()
            self.assertEqual(status, 1, said)
            self.assertEqual(said.count("\n"), 1, said)
            self.assertIn("aucun écran n'est disponible", said)
            self.assertIn("n'a que 8 bits par pixel", said)
        finally:
            eight.__exit__(None, None, None)


class Degraded(SessionTest):
    """Starts that run with less than they should say what is missing."""

    tray = False

    def test_no_private_folder_for_the_one_copy_guard(self):
        temporary = os.path.join(self.session.folder, "tmp-file")
        with open(temporary, "w") as f:
            f.write("not a folder")
        env = dict(self.session.env, TMPDIR=temporary)
        env.pop("XDG_RUNTIME_DIR")
        folder = make_program_folder(self.session, PROGRAM, CLASSIC)
        app = Pivella(self.session, folder, (), env=env)
        self.started.append(app)
        window = app.window()
        self.assertTakesKeys(app, window)
        said = app.output()
        self.assertIn("pivella : le repère d'une seule copie manque", said)
        self.assertIn("rien n'empêche une deuxième copie de démarrer sur cet écran.", said)
        self.assertEqual(app.close(window), 0)

    def menu_picture(self, app, window, name):
        """A picture of the main menu opened with a right click, then closed."""
        app.activate(window)
        self.session.run(["xdotool", "mousemove", "--window", window, "200", "150", "click", "3"])
        menu = poll(lambda: app.popups(window), 30)
        self.assertTrue(menu, "no main menu")
        time.sleep(0.5)
        path = os.path.join(self.session.folder, name + ".png")
        self.session.run(["import", "-window", menu[0], path])
        self.session.run(["xdotool", "key", "Escape"])
        self.assertTrue(poll(lambda: not app.popups(window), 30))
        return path

    def test_folder_named_like_the_desktop_shortcut_is_no_shortcut(self):
        desktop = os.path.join(self.session.env["HOME"], "Desktop")
        os.makedirs(desktop, exist_ok=True)
        entry = os.path.join(desktop, "Pivella.desktop")
        app, window, folder = self.fresh(CLASSIC)
        try:
            without = self.menu_picture(app, window, "menu-without-entry")
            os.mkdir(entry)  # the check marks are read again at each opening
            with_folder = self.menu_picture(app, window, "menu-with-folder")
            r = self.session.run(["compare", "-metric", "AE", without, with_folder,
                                  os.path.join(self.session.folder, "menu-diff.png")])
            self.assertEqual(r.stderr.strip(), "0",
                             "the menu differs in %s pixels: a folder shown as the shortcut"
                             % r.stderr.strip())
            # Flipping the desktop item on writes nothing over the folder, nor removes it.
            app.flip_shortcut_items(window)
            self.assertTakesKeys(app, window)
            self.assertTrue(os.path.isdir(entry))
            self.assertEqual(os.listdir(entry), [])
            self.assertEqual(app.close(window), 0)
        finally:
            if os.path.isdir(entry):
                os.rmdir(entry)
            autostart = os.path.join(self.session.env["XDG_CONFIG_HOME"], "autostart",
                                     "Pivella.desktop")
            if os.path.exists(autostart):
                os.remove(autostart)


class WhollyOnScreenAtScaleTwo(PlacementChecks, SessionTest):
    """At QT_SCALE_FACTOR=2 on a 1280 x 1024 screen: the window in RPN with its stack shown,
    the quick help, the manual and the skin chooser each lie wholly on the screen, frame
    included; a place saved at scale 1 comes back wholly on it."""

    def assertOnScreen(self, app, window, what):
        ax, ay, aw, ah = work_area(self.session)
        extents = poll(lambda: app.frame_extents(window), 10) or (0, 0, 0, 0)

        def frame():
            x, y, w, h = app.geometry(window)
            return (x - extents[0], y - extents[2], w + extents[0] + extents[1],
                    h + extents[2] + extents[3])

        def inside():
            x, y, w, h = frame()
            return x >= ax and y >= ay and x + w <= ax + aw and y + h <= ay + ah
        self.assertTrue(poll(inside, 10), "%s: frame %s outside the work area %s" % (
            what, frame(), (ax, ay, aw, ah)))

    def find(self, app, title):
        found = poll(lambda: self.session.run(
            ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(app.pid), "--name",
             title]).stdout.split(), 30)
        self.assertTrue(found, "no window named %r" % title)
        return found[0]

    def menu_item(self, app, window, downs):
        """Opens the main menu with a right click and activates its item `downs` rows down
        (RPN: mode, stack, about, quick help, manual, skin)."""
        app.activate(window)
        self.session.run(["xdotool", "mousemove", "--window", window, "100", "100", "click", "3"])
        self.assertTrue(poll(lambda: app.popups(window), 30), "no main menu")
        self.session.run(["xdotool", "sleep", "0.5", "key", "--delay", "150",
                          *(["Down"] * downs), "Return"])

    def test_window_and_pop_ups_at_scale_two(self):
        # Saved at scale 1 at 500,300 in classic mode: the RPN window with its stack, twice as
        # large, no longer fits there.
        settings = CLASSIC + "PixelsPerInch=96\nNormPos=500,300,918,611\n"
        folder = make_program_folder(self.session, PROGRAM, settings)
        app = self.start_with(folder, "2")
        window = app.window()
        self.assertOnScreen(app, window, "the saved place")
        self.menu_item(app, window, 1)  # the mode switch
        self.assertTrue(poll(lambda: "RPN" in app.caption(window), 30), app.caption(window))
        self.assertOnScreen(app, window, "RPN")
        app.keys(window, "F3")
        self.assertTrue(poll(lambda: app.geometry(window)[2] > 1100, 30), "the stack is not shown")
        self.assertOnScreen(app, window, "RPN with the stack")
        self.screenshot("scale2-rpn-stack")
        self.assertTakesKeys(app, window)

        app.keys(window, "F1")
        popup = poll(lambda: app.popups(window), 30)
        self.assertTrue(popup, "no quick help")
        self.assertOnScreen(app, popup[0], "the quick help")
        self.screenshot("scale2-quick-help")
        self.session.run(["xdotool", "key", "Escape"])
        self.assertTrue(poll(lambda: not app.popups(window), 30))
        self.assertTakesKeys(app, window)

        self.menu_item(app, window, 5)  # the manual
        viewer = self.find(app, "^Pivella : manuel de prise en main")
        self.assertOnScreen(app, viewer, "the manual")
        self.screenshot("scale2-manual")
        self.assertEscapeCloses(app, viewer, window)

        self.menu_item(app, window, 6)  # the skin chooser
        chooser = self.find(app, "^ Skin du programme$")
        self.assertOnScreen(app, chooser, "the skin chooser")
        self.screenshot("scale2-skin-chooser")
        self.assertEscapeCloses(app, chooser, window)
        self.assertEqual(app.close(window), 0)

        # Started again at scale 2: the saved place (the frame's) fits and is kept.
        again = self.start_with(folder, "2")
        window = again.window()
        self.assertOnScreen(again, window, "the place saved at scale 2")
        self.assertEqual(again.close(window), 0)


if __name__ == "__main__":
    run_tests(extra_tools=("xrandr", "xdpyinfo", "compare"))
