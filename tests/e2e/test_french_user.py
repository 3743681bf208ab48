#!/usr/bin/python3
"""End-to-end checks of what a French user does with the real pivella on a private X display:
the French keyboard with its numeric keypad, "=", pasting a number, a window kept on screen
whatever the scale or the screen, and the main menu after a check item. Keys are real key
presses (setxkbmap, xdotool), X is read back through Ctrl+C and the clipboard, and after each
step the calculator must still take keys.

Run through CTest, or by hand:
    PIVELLA_PROGRAM=build-test/bin/pivella /usr/bin/python3 tests/e2e/test_french_user.py
Exits 77 (skipped) only when a tool needed to drive a window is not installed."""

import os
import re
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pivella_driver import Pivella, make_program_folder, read_settings  # noqa: E402
from test_pivella_window import PROGRAM, SessionTest, run_tests  # noqa: E402
from xsession import XSession, poll  # noqa: E402

# The settings of a first start in RPN mode.
RPN = "[Calc]\nMode=0\n"
# X key codes of numeric keypad keys (evdev), pressed as the keyboard sends them: what they
# type is whatever the layout and Num Lock give them (xdotool would otherwise pick the
# modifiers it thinks a key symbol needs). <KPDL> is the keypad's decimal key.
KP = {"1": "87", "2": "88", "5": "84", "Enter": "104", "+": "86", "decimal": "91"}


class FrenchSession(SessionTest):
    """A display with the French layout; each test sets the keypad option it needs."""

    def layout(self, *options):
        self.session.run(["setxkbmap", "-option"])  # clears the options set before
        argv = ["setxkbmap", "-layout", "fr"]
        for option in options:
            argv += ["-option", option]
        r = self.session.run(argv)
        self.assertEqual(r.returncode, 0, r.stderr)

    probes = 0

    def num_lock_is_on(self, app, window):
        """Num Lock read through the calculator: keypad 5 types a digit only while it is on.
        Each probe types another number, so that a clipboard left by an earlier one never
        answers."""
        FrenchSession.probes += 1
        typed = str(500 + FrenchSession.probes)
        app.keys(window, "ctrl+Delete", *typed)
        self.keypad(app, window, "5")
        answers = {typed + "5": True, typed: False}
        for _ in range(5):
            app.keys(window, "ctrl+c")
            if poll(lambda: app.clipboard() in answers, 3):
                return answers[app.clipboard()]
        self.fail("X read back as %r after probing Num Lock" % app.clipboard())

    def num_lock(self, app, window, on):
        """Sets Num Lock (Xvfb starts with it off)."""
        if self.num_lock_is_on(app, window) != on:
            self.session.run(["xdotool", "key", "Num_Lock"])
        self.assertEqual(self.num_lock_is_on(app, window), on, "Num Lock did not switch")

    def keypad(self, app, window, *keys):
        """Presses numeric keypad keys by their key codes."""
        app.activate(window)
        self.session.run(["xdotool", "key", "--delay", "30", *(KP[k] for k in keys)])

    def tearDown(self):
        super().tearDown()
        self.session.run(["setxkbmap", "-option"])
        self.session.run(["setxkbmap", "-layout", "us"])


class KeypadDecimalKey(FrenchSession):
    """The keypad's decimal key types the point on French layouts while Num Lock is on."""

    def test_keypad_decimal_key_types_the_point_whatever_the_layout_gives_it(self):
        app, window, _ = self.fresh(RPN)
        for option in ("kpdl:comma", "kpdl:commaoss", "kpdl:dot"):
            with self.subTest(option=option):
                self.layout(option)
                self.num_lock(app, window, True)
                # KP 1, the decimal key, KP 5, KP Enter, KP 2, KP +: 1.5 + 2.
                app.keys(window, "ctrl+Delete")
                self.keypad(app, window, "1", "decimal", "5", "Enter", "2", "+")
                self.assertEqual(app.read_x(window, "3.5"), "3.5")
                self.assertTakesKeys(app, window)
        self.assertEqual(app.close(window), 0)

    def test_main_keyboard_comma_types_the_point_and_num_lock_off_gives_delete(self):
        app, window, _ = self.fresh(RPN)
        self.layout("kpdl:comma")
        self.num_lock(app, window, True)
        # The main keyboard's comma types the point too: 1 , 5 is 1.5.
        app.keys(window, "ctrl+Delete", "1", "comma", "5", "Return", "1", "plus")
        self.assertEqual(app.read_x(window, "2.5"), "2.5")
        # Num Lock off, the decimal key is Delete: X is cleared, then 5 typed.
        self.num_lock(app, window, False)
        app.keys(window, "ctrl+Delete", "7", "8")
        self.keypad(app, window, "decimal")
        app.keys(window, "5", "Return", "4", "plus")
        self.assertEqual(app.read_x(window, "9"), "9")
        self.num_lock(app, window, True)
        self.assertTakesKeys(app, window)
        self.assertEqual(app.close(window), 0)


class EqualsKey(FrenchSession):
    """"=" (an unshifted key on the French keyboard) gives the result in classic mode only."""

    def test_equals_is_enter_in_classic_mode(self):
        app, window, _ = self.fresh()
        self.layout("kpdl:comma")
        app.keys(window, "ctrl+Delete", "5", "plus", "3", "equal")
        self.assertEqual(app.read_x(window, "8"), "8")
        # The result is complete: the next digit starts a new number.
        app.keys(window, "2", "asterisk", "4", "equal")
        self.assertEqual(app.read_x(window, "8"), "8")
        self.assertTakesKeys(app, window)
        self.assertEqual(app.close(window), 0)

    def test_equals_is_unbound_in_rpn_mode(self):
        app, window, _ = self.fresh(RPN)
        self.layout("kpdl:comma")
        app.keys(window, "ctrl+Delete", "5", "Return", "3", "equal", "plus")
        self.assertEqual(app.read_x(window, "8"), "8")  # "=" left the 3 being typed alone
        self.assertTakesKeys(app, window)
        self.assertEqual(app.close(window), 0)


class Paste(FrenchSession):
    """Ctrl+V and Shift+Insert put the clipboard's number into X as if it had been typed."""

    def put_on_clipboard(self, text):
        """Another program owns the clipboard with `text` (xclip kept in the foreground, so the
        session tracks and ends it)."""
        path = os.path.join(self.session.folder, "clip-%d.txt" % time.monotonic_ns())
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        self.session.spawn(["xclip", "-quiet", "-selection", "clipboard", "-i", path])
        self.assertTrue(poll(lambda: self.clipboard_text() == text, 10), "xclip did not serve")

    def clipboard_text(self):
        r = self.session.run(["xclip", "-o", "-selection", "clipboard"], timeout=5)
        return r.stdout if r.returncode == 0 else None

    def test_pasted_numbers_join_the_calculation(self):
        app, window, _ = self.fresh()
        self.layout("kpdl:comma")
        # Classic: 3 +, paste 2,5 (French decimal comma), Enter.
        app.keys(window, "ctrl+Delete", "3", "plus")
        self.put_on_clipboard(" 2,5\n")
        app.keys(window, "ctrl+v", "Return")
        self.assertEqual(app.read_x(window, "5.5"), "5.5")
        # Shift+Insert, with a sign and an exponent: 10 - (-1.5E1).
        app.keys(window, "ctrl+Delete", "1", "0", "minus")
        self.put_on_clipboard("-1.5e1")
        app.keys(window, "shift+Insert", "Return")
        self.assertEqual(app.read_x(window, "25"), "25")
        self.assertTakesKeys(app, window)
        self.assertEqual(app.close(window), 0)

    def test_rpn_entry_rules_apply_to_a_pasted_number(self):
        app, window, _ = self.fresh(RPN)
        self.layout("kpdl:comma")
        # After Enter the paste replaces the copy; after an operation it pushes the result.
        app.keys(window, "ctrl+Delete", "2", "Return")
        self.put_on_clipboard("40")
        app.keys(window, "ctrl+v", "plus")  # 2 + 40
        self.assertEqual(app.read_x(window, "42"), "42")
        self.put_on_clipboard("8")
        app.keys(window, "ctrl+v", "minus")  # 42 - 8
        self.assertEqual(app.read_x(window, "34"), "34")
        self.assertTakesKeys(app, window)
        self.assertEqual(app.close(window), 0)

    def close_refusal_box(self, app):
        """The box a refused paste shows (titled " Pivella") is on screen: closes it with
        Return and waits until it is gone."""
        box = poll(lambda: self.session.run(
            ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(app.pid), "--name",
             "^ Pivella$"]).stdout.split(), 20)
        self.assertTrue(box, "no box after a refused paste")
        app.keys(box[0], "Return")
        self.assertTrue(poll(lambda: not app.is_viewable(box[0]), 20), "the box stayed open")

    def test_anything_but_a_number_says_so_and_changes_nothing(self):
        # changed: a refused paste shows its box (it said nothing); "1 234" now pastes 1234
        # (test_every_written_form_pastes_its_number)
        app, window, _ = self.fresh(RPN)
        self.layout("kpdl:comma")
        for text in ("abc", "3+4", "1.2.3", "", "1E", "--5", "12a", "12 %", "12/05/2024",
                     "3 + 4", "1\t234", "\u0661\u0662\u0663", "CHF 12.\u2013", "1E-400"):
            with self.subTest(text=text):
                app.keys(window, "ctrl+Delete", "6", "Return", "4", "2")
                self.put_on_clipboard(text)
                app.keys(window, "ctrl+v")
                self.close_refusal_box(app)
                app.keys(window, "plus")  # 6 + 42: nothing pasted
                self.assertEqual(app.read_x(window, "48"), "48")
        self.assertTakesKeys(app, window)
        self.assertEqual(app.close(window), 0)

    def test_a_refused_paste_keeps_the_pending_operation(self):
        app, window, _ = self.fresh()
        self.layout("kpdl:comma")
        app.keys(window, "ctrl+Delete", "6", "plus", "4", "2")
        self.put_on_clipboard("abc")
        app.keys(window, "ctrl+v")
        self.close_refusal_box(app)
        app.keys(window, "Return")  # 6 + 42, the operation still waiting
        self.assertEqual(app.read_x(window, "48"), "48")
        self.assertTakesKeys(app, window)
        self.assertEqual(app.close(window), 0)

    def read_number(self, app, window, expected):
        """Copies X until the clipboard holds a number equal to `expected` (X may keep the
        digits as pasted: "12.50"); returns the text last read."""
        def matches():
            text = app.clipboard()
            try:
                return text is not None and abs(float(text) - expected) <= 1e-9 * abs(expected)
            except ValueError:
                return False
        for _ in range(5):
            app.keys(window, "ctrl+c")
            if poll(matches, 3):
                break
        return app.clipboard()

    def test_every_written_form_pastes_its_number(self):
        app, window, _ = self.fresh()
        self.layout("kpdl:comma")
        forms = (("1 234,56", 1234.56), ("1\u00a0234,56", 1234.56), ("1\u202f234,56", 1234.56),
                 ("1'234.56", 1234.56), ("1\u2019234.56", 1234.56), ("1.234,56", 1234.56),
                 ("1,234.56", 1234.56), ("1 234 567,89", 1234567.89), ("1.234.567", 1234567),
                 ("1,234", 1.234), ("1.234", 1.234), ("0,5", 0.5), (",5", 0.5),
                 ("12,50 \u20ac", 12.5), ("\u20ac12.50", 12.5), ("CHF 12.50", 12.5),
                 ("-\u20ac12.50", -12.5), ("\u221212,5", -12.5), ("\u201312,5", -12.5),
                 ("12,50-", -12.5), ("(12,50)", -12.5), ("\uff11\uff12\uff13", 123),
                 ("1,5E3", 1500), ("1 234", 1234))
        for text, x in forms:
            with self.subTest(text=text):
                # Classic 1 + (the paste) Enter: X is 1 + the number, a text the clipboard
                # did not hold before.
                app.keys(window, "ctrl+Delete", "1", "plus")
                self.put_on_clipboard(text)
                app.keys(window, "ctrl+v", "Return")
                shown = self.read_number(app, window, 1 + x)
                self.assertAlmostEqual(float(shown), 1 + x, delta=1e-9 * abs(1 + x))
        self.assertTakesKeys(app, window)
        self.assertEqual(app.close(window), 0)

    def test_what_ctrl_c_copied_pastes_back_to_the_same_number(self):
        app, window, _ = self.fresh(RPN)
        self.layout("kpdl:comma")
        for keys, shown in (("2 Return 3 slash", "0.6667"),  # rounded to Fix 4, as shown
                            ("3 Return 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 asterisk", "3E16"),
                            ("1 Return 4 slash", "0.25"),
                            ("0 Return 2 minus", "-2")):
            with self.subTest(shown=shown):
                app.keys(window, "ctrl+Delete", *keys.split())
                self.assertEqual(app.read_x(window, shown), shown)
                app.keys(window, "ctrl+Delete", "ctrl+v")
                # A pasted number is written out as its digits would be typed: the same number.
                pasted = {"3E16": "30000000000000000"}.get(shown, shown)
                self.assertEqual(app.read_x(window, pasted), pasted)
                # X holds that very number: Enter then + doubles it.
                app.keys(window, "Return", "plus")
                doubled = {"0.6667": "1.3334", "3E16": "6E16", "0.25": "0.5",
                           "-2": "-4"}[shown]
                self.assertEqual(app.read_x(window, doubled), doubled)
        self.assertTakesKeys(app, window)
        self.assertEqual(app.close(window), 0)


# Centres of the memory keys and the copy button (no key of their own but Ctrl+C), in the
# window's client coordinates; both layouts put them at the same place.
MEMORY_PLUS_BUTTON = (384, 136)
MEMORY_RECALL_BUTTON = (384, 104)
COPY_BUTTON = (284, 264)


class MemoryAndCopy(SessionTest):
    """M+ ends the number being typed; a copy always copies, "0" included."""

    def test_twenty_m_plus_thirty_m_plus_mr_gives_fifty_in_both_modes(self):
        for settings, mode in ((RPN, "rpn"), ("[Calc]\nMode=1\n", "classic")):
            with self.subTest(mode=mode):
                app, window, _ = self.fresh(settings)
                app.keys(window, "2", "0")
                app.click(window, *MEMORY_PLUS_BUTTON)
                app.keys(window, "3", "0")
                app.click(window, *MEMORY_PLUS_BUTTON)
                app.click(window, *MEMORY_RECALL_BUTTON)
                self.assertEqual(app.read_x(window, "50"), "50")
                self.assertTakesKeys(app, window)
                self.assertEqual(app.close(window), 0)

    def test_a_copy_of_zero_leaves_0_on_the_clipboard(self):
        app, window, folder = self.fresh(RPN)
        for copy in ("ctrl+c", "button"):
            with self.subTest(copy=copy):
                path = os.path.join(folder, "old-%s.txt" % copy)
                with open(path, "w", encoding="utf-8") as f:
                    f.write("yesterday's result")
                self.session.spawn(["xclip", "-quiet", "-selection", "clipboard", "-i", path])
                self.assertTrue(poll(lambda: app.clipboard() == "yesterday's result", 10))
                app.keys(window, "ctrl+Delete")
                if copy == "ctrl+c":
                    app.keys(window, "ctrl+c")
                else:
                    app.click(window, *COPY_BUTTON)
                self.assertTrue(poll(lambda: app.clipboard() == "0", 10),
                                "the clipboard holds %r" % app.clipboard())
        self.assertTakesKeys(app, window)
        self.assertEqual(app.close(window), 0)


def work_area(session):
    """The screen's available area (x, y, width, height) as the window manager gives it."""
    out = session.run(["xprop", "-root", "_NET_WORKAREA"]).stdout
    found = re.search(r"=\s*(-?\d+),\s*(-?\d+),\s*(\d+),\s*(\d+)", out)
    return tuple(int(v) for v in found.groups())


class PlacementChecks:
    """What a placement test reads from the screen."""

    def start_with(self, folder, scale=None):
        env = dict(self.session.env)
        if scale is not None:
            env["QT_SCALE_FACTOR"] = scale
        app = Pivella(self.session, folder, (), env=env)
        self.started.append(app)
        return app

    def frame(self, app, window):
        extents = poll(lambda: app.frame_extents(window), 10)
        x, y, w, h = app.geometry(window)
        return (x - extents[0], y - extents[2], w + extents[0] + extents[1],
                h + extents[2] + extents[3])

    def assertWhollyOnScreen(self, app, window, area):
        ax, ay, aw, ah = area

        def inside():
            x, y, w, h = self.frame(app, window)
            return x >= ax and y >= ay and x + w <= ax + aw and y + h <= ay + ah
        self.assertTrue(poll(inside, 10), "frame %s outside the work area %s" % (
            self.frame(app, window), area))

    def screenshot(self, name):
        out = os.environ.get("PIVELLA_E2E_SHOTS")
        if out:
            os.makedirs(out, exist_ok=True)
            self.session.run(["import", "-window", "root", os.path.join(out, name + ".png")])


class Placement(PlacementChecks, SessionTest):
    """A saved place is kept when the window fits there, else moved to the nearest place where
    the whole window is on the screen; never resized."""

    def test_saved_place_at_each_scale(self):
        area = work_area(self.session)
        for scale in ("1", "1.5", "2"):
            with self.subTest(scale=scale):
                # Saved at scale 1 at 500,300 (the frame of a 416 x 286 window).
                settings = "[Calc]\nPixelsPerInch=96\nNormPos=500,300,918,611\n"
                folder = make_program_folder(self.session, PROGRAM, settings)
                app = self.start_with(folder, scale)
                window = app.window()
                self.assertWhollyOnScreen(app, window, area)
                self.screenshot("placement-scale-" + scale)
                factor = float(scale)
                # Never resized: the window keeps its own size at this scale.
                self.assertEqual(app.geometry(window)[2:],
                                 (round(416 * factor), round(286 * factor)))
                if scale == "1":  # it fits there: exactly the saved place
                    self.assertEqual(app.frame_position(window), (500, 300))
                self.assertTakesKeys(app, window)
                self.assertEqual(app.close(window), 0)
                # Started again where it was closed: that place fits and is kept exactly.
                saved = read_settings(folder)["calc"]["normpos"]
                again = self.start_with(folder, scale)
                window = again.window()
                self.assertWhollyOnScreen(again, window, area)
                self.assertTakesKeys(again, window)
                self.assertEqual(again.close(window), 0)
                self.assertEqual(read_settings(folder)["calc"]["normpos"], saved)


class SmallScreen(PlacementChecks, SessionTest):
    """Saved near the right edge of a large screen, started on an 800 x 600 screen."""

    @classmethod
    def setUpClass(cls):
        cls.session = XSession(tray=cls.tray, size="800x600x24")
        cls.session.__enter__()

    def test_place_saved_on_a_larger_screen_is_moved_wholly_onto_this_one(self):
        area = work_area(self.session)
        settings = "[Calc]\nPixelsPerInch=96\nNormPos=1100,700,1518,1011\n"
        folder = make_program_folder(self.session, PROGRAM, settings)
        app = self.start(folder)
        window = app.window()
        self.assertWhollyOnScreen(app, window, area)
        self.screenshot("placement-800x600")
        x, y, w, h = self.frame(app, window)
        ax, ay, aw, ah = area
        # The nearest place where it fits: against the right and bottom edges.
        self.assertEqual((x + w, y + h), (ax + aw, ay + ah))
        self.assertEqual(app.geometry(window)[2:], (416, 286))
        self.assertTakesKeys(app, window)
        self.assertEqual(app.close(window), 0)


class MenuAfterCheckItem(SessionTest):
    """After a check item of the main menu, the next right click opens the menu, and Escape
    closes only the menu."""

    # Rows of the main menu in classic mode with the manual present, from its top edge (the
    # default skin at scale 1): 24 pixels an item, 7 a separator ("Bande de calcul" and its
    # separator stand above these three).
    ROWS = {"toujours au 1er plan": 184, "info-bulles": 239, "raccourci sur le bureau": 263}

    def menu_at(self, app, window):
        menu = poll(lambda: app.popups(window), 30)
        self.assertTrue(menu, "no main menu")
        x, y, _, _ = app.geometry(menu[0])
        return menu[0], x, y

    def test_right_click_and_escape_after_each_check_item(self):
        app, window, folder = self.fresh()
        for item, row in self.ROWS.items():
            with self.subTest(item=item):
                app.activate(window)
                self.session.run(["xdotool", "mousemove", "--window", window, "200", "150",
                                  "click", "3"])
                _, x, y = self.menu_at(app, window)
                self.session.run(["xdotool", "mousemove", str(x + 100), str(y + row),
                                  "click", "1"])
                time.sleep(0.5)
                # The next right click on the window opens the menu at that place.
                self.session.run(["xdotool", "mousemove", "--window", window, "60", "40",
                                  "click", "3"])
                wx, wy, _, _ = app.geometry(window)
                moved = poll(lambda: [m for m in app.popups(window)
                                      if app.geometry(m)[:2] == (wx + 60, wy + 40)], 10)
                self.assertTrue(moved, "no menu at the right click after %r" % item)
                # Escape closes only the menu: the calculator stays on screen and takes keys.
                self.session.run(["xdotool", "key", "Escape"])
                self.assertTrue(poll(lambda: not app.popups(window), 10), "menu left open")
                time.sleep(0.5)
                self.assertTrue(app.is_viewable(window), "Escape hid the calculator")
                self.assertTakesKeys(app, window)
        settings = read_settings(folder)["calc"]
        self.assertEqual((settings.get("topmost"), settings.get("showhint")), ("1", "0"))
        self.assertEqual(app.close(window), 0)


if __name__ == "__main__":
    run_tests(extra_tools=("setxkbmap", "import"))
