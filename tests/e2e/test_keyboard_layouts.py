#!/usr/bin/python3
"""End-to-end checks of the calculator's keys on the keyboard layouts its users type on: French,
Belgian, Swiss French, German, US and US-international. The keys whose character depends on
the layout ("^", also a dead key; "!", "@", "#" and the comma) are pressed as real key presses
(setxkbmap, xdotool) on the real pivella; X is read back through Ctrl+C and the clipboard.
No input method composes text in the window: the dead circumflex is y^x of its own and the
digit after it is typed, never a composed "²" in X. The mode switch is its key (F5), the
window closes by Alt+F4, and the settings file keeps the mode. Over AT-SPI, every keypad
button reports its keys to screen readers.

Run through CTest, or by hand:
    PIVELLA_PROGRAM=build-test/bin/pivella /usr/bin/python3 tests/e2e/test_keyboard_layouts.py
Exits 77 (skipped) only when a tool needed to drive a window is not installed."""

import os
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pivella_driver import (Pivella, accessible_application, make_program_folder,  # noqa: E402
                            read_settings, start_accessibility_bus)
from test_pivella_window import PROGRAM, SessionTest, run_tests  # noqa: E402
from xsession import poll  # noqa: E402

# Each layout: setxkbmap's layout and variant, and its "^" key pressed by its X key code
# (evdev), as the user presses it: <AD11> on fr and be, <AE12> on ch fr, <TLDE> on de (each a
# dead circumflex there), Shift with <AE06> on us (a plain "^") and us-intl (a dead one).
LAYOUTS = {
    "fr": (("fr", ""), "34"),
    "be": (("be", ""), "34"),
    "ch fr": (("ch", "fr"), "21"),
    "de": (("de", ""), "49"),
    "us": (("us", ""), "shift+15"),
    "us-intl": (("us", "intl"), "shift+15"),
}

# Classic mode: keys (the caret written "^") and the X they leave. Each sum ends complete, so
# the next one starts afresh after Ctrl+Delete (which keeps a pending operation).
CLASSIC = (
    ("2 ^ 3 Return", "8"),
    # The digit after the dead key is kept: 2 ^ 0.5 is the square root of 2.
    ("2 ^ 0 period 5 Return", "1.4142"),
    ("3 comma 4 9 plus 1 2 comma 9 9 Return", "16.48"),
    # A second separator in a number does what a second point does: nothing.
    ("1 comma 2 comma 5 period 5 Return", "1.255"),
    ("5 exclam", "120"),
    ("1 6 at", "4"),
    ("3 numbersign", "27"),
    # Letters in either case: p (pi), then r (1/x) as a capital and with Caps Lock on.
    ("p", "3.1416"),
    ("4 shift+r", "0.25"),
    ("5 Caps_Lock r Caps_Lock", "0.2"),
    ("9 F9", "-9"),
)

# RPN mode (after F5).
RPN = (
    ("1 1 9 comma 9 0 Return 1 comma 1 9 asterisk", "142.681"),
    ("2 Return 1 0 ^", "1024"),
    ("7 Return 2 o", "1"),
)


class KeyboardLayouts(SessionTest):
    """Each test sets a layout, starts the calculator afresh and types on it."""

    def layout(self, name):
        (layout, variant), caret = LAYOUTS[name]
        argv = ["setxkbmap", "-layout", layout]
        if variant:
            argv += ["-variant", variant]
        r = self.session.run(argv)
        self.assertEqual(r.returncode, 0, r.stderr)
        return caret

    def tearDown(self):
        super().tearDown()
        self.session.run(["setxkbmap", "-layout", "us"])

    def typed(self, app, window, keys, caret):
        return [caret if k == "^" else k for k in keys.split()]

    def assertKeysGive(self, app, window, keys, caret, expected):
        app.keys(window, "ctrl+Delete", *self.typed(app, window, keys, caret))
        self.assertEqual(app.read_x(window, expected), expected, "keys: " + keys)

    def check(self, name):
        caret = self.layout(name)
        app, window, folder = self.fresh()
        for keys, expected in CLASSIC:
            with self.subTest(layout=name, keys=keys):
                self.assertKeysGive(app, window, keys, caret, expected)
        # "1 ^ 2": X shows the 2 just typed, never a composed "1²"; Return completes 1^2.
        with self.subTest(layout=name, keys="1 ^ 2"):
            app.keys(window, "ctrl+Delete", "1", caret, "2")
            self.assertEqual(app.read_x(window, "2"), "2")
            app.keys(window, "Return")
            self.assertEqual(app.read_x(window, "1"), "1")
        self.assertTakesKeys(app, window)
        # F5 switches the mode.
        app.keys(window, "F5")
        self.assertCaption(app, window, " Calculatrice RPN")
        for keys, expected in RPN:
            with self.subTest(layout=name, keys=keys):
                self.assertKeysGive(app, window, keys, caret, expected)
        self.assertTakesKeys(app, window)
        # Alt+F4 (the exit button's key, the window manager's) closes it; the settings file
        # keeps the mode and the window's place.
        self.assertEqual(app.close(window), 0)
        settings = read_settings(folder)["calc"]
        self.assertEqual(settings.get("mode"), "0")
        self.assertRegex(settings.get("normpos", ""), r"^\d+,\d+,\d+,\d+$")

    def test_french(self):
        self.check("fr")

    def test_belgian(self):
        self.check("be")

    def test_swiss_french(self):
        self.check("ch fr")

    def test_german(self):
        self.check("de")

    def test_us(self):
        self.check("us")

    def test_us_international(self):
        self.check("us-intl")


class KeysToScreenReaders(SessionTest):
    """Each keypad button tells assistive technology its keys (the key binding of its press
    action, read over AT-SPI); pressing it through that action acts once."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        try:
            cls.Atspi = start_accessibility_bus(cls.session)
        except BaseException:
            super().tearDownClass()
            raise

    def buttons(self, app):
        """{accessible name: node} of the program's push buttons."""
        Atspi = self.Atspi

        root = accessible_application(Atspi, app.pid)
        self.assertIsNotNone(root, "the program never appeared on the accessibility bus")
        found, todo = {}, [root]
        while todo:
            node = todo.pop()
            try:
                # The buttons a user meets: a hidden one (the keys' shared face under a colour
                # skin, an RPN-only key in classic mode) is never presented.
                visible = node.get_state_set().contains(Atspi.StateType.VISIBLE)
                if node.get_role() == Atspi.Role.PUSH_BUTTON and visible:
                    found[node.get_name()] = node
                todo.extend(node.get_child_at_index(i) for i in range(node.get_child_count()))
            except Exception:
                continue
        return found

    def test_every_button_reports_its_keys(self):
        folder = make_program_folder(self.session, PROGRAM)
        app = Pivella(self.session, folder)
        self.started.append(app)
        window = app.window()
        buttons = poll(lambda: (lambda b: b if len(b) >= 43 else None)(self.buttons(app)), 30)
        self.assertTrue(buttons, "the keypad's buttons are not on the accessibility bus")
        # Classic mode: the five RPN-only buttons are hidden, the 43 others are there.
        for name, node in buttons.items():
            with self.subTest(button=name):
                self.assertNotEqual(self.Atspi.Action.get_key_binding(node, 0), "", name)
        for name, keys in (("Puissance", "^"), ("Changer le signe", "F9"), ("Mode", "F5"),
                           ("Point", "., ,"), ("Racine carrée", "@"), ("Copier X", "Ctrl+C"),
                           ("Quitter", "Alt+F4"), ("Entrée", "Entrée, = (mode classique)")):
            with self.subTest(button=name):
                self.assertEqual(self.Atspi.Action.get_key_binding(buttons[name], 0), keys)
        # y^x pressed through its action, once: 2 y^x 3 = 8.
        app.keys(window, "ctrl+Delete", "2")
        self.assertEqual(app.read_x(window, "2"), "2")
        self.Atspi.Action.do_action(buttons["Puissance"], 0)
        app.keys(window, "3", "Return")
        self.assertEqual(app.read_x(window, "8"), "8")
        self.assertTakesKeys(app, window)
        self.assertEqual(app.close(window), 0)


if __name__ == "__main__":
    run_tests(extra_tools=("setxkbmap", "dbus-daemon"))
