#!/usr/bin/python3
"""End-to-end tests: what a screen-reader user hears from the real pivella.

Two ways, one table of cases (CASES):
  - ResultsOverAtspi (CI): the window's accessible objects and events, read through AT-SPI
    with the accessibility bus switched on, as a reader meets them: the news that the program
    gives the reader after each key (the X field's description changes that carry the text to
    say), the focus moving into the menu, the window's role and title, every register inside it.
  - SpokenByOrca: the real Orca screen reader (Debian's orca, speech-dispatcher, espeak-ng),
    speaking to a null audio output; what it says is read from its debug log. Skipped (exit 77)
    when Orca is not installed. One command runs it alone:
        PIVELLA_PROGRAM=build-test/bin/pivella /usr/bin/python3 tests/e2e/test_screen_reader.py SpokenByOrca
Run through CTest, or by hand as above (no class name: both)."""

import os
import shutil
import sys
import time
import unittest

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import test_accessibility  # noqa: E402
from orca_reader import OrcaReader  # noqa: E402
from orca_reader import missing as orca_missing  # noqa: E402
from pivella_driver import Pivella, make_program_folder, start_accessibility_bus  # noqa: E402
from test_accessibility import ScreenReader  # noqa: E402
from test_pivella_window import SessionTest, run_accessibility_tests  # noqa: E402
from xsession import poll  # noqa: E402

PROGRAM = os.environ.get("PIVELLA_PROGRAM", "")

RPN, CLASSIC = "[Calc]\nMode=0\n", "[Calc]\nMode=1\n"

# What a user types (xdotool key names, after a fresh start in the mode), and what the reader
# then says last, as a whole ("=") or at its start ("^").
CASES = [
    ("rpn sum", RPN, ["3", "Return", "4", "plus"], "=7"),
    ("classic operators", CLASSIC, ["5", "plus", "3", "asterisk"], "=8"),
    ("backspace", RPN, ["1", "2", "3", "4", "BackSpace"], "=123"),
    ("swap", RPN, ["1", "Return", "2", "ctrl+F9"], "=1"),
    ("clear x", RPN, ["1", "2", "Delete"], "=0"),
    ("roll down", RPN, ["1", "Return", "2", "Return", "3", "Return", "4", "Down"], "=1"),
    ("mode switch by the menu", RPN, ["5", "shift+F10", "Return"], "=Calculatrice classique, 5"),
    ("mode switch by F5", RPN, ["5", "F5"], "=Calculatrice classique, 5"),
    ("the Y register on F6", RPN, ["6", "Return", "7", "F6"], "=Registre Y : 6"),
    ("the memory on F7", RPN, ["F7"], "=Mémoire : 0"),
    ("the Fix setting on F8", RPN, ["F8"], "=Fix : 4"),
    ("hints off by Ctrl+I", RPN, ["ctrl+i"],
     "=Afficher / Masquer les info-bulles des boutons : non coché"),
    # y^x by its "^" key.
    ("power by ^", CLASSIC, ["2", "asciicircum", "0", "period", "5", "Return"], "^1.4142"),
]


def finish(session, keys):
    """Ends a classic sum left pending, so that the next one starts afresh."""
    if keys[-1] in ("plus", "asterisk"):
        session.run(["xdotool", "key", "--delay", "150", "1", "Return"])


def matches(said, expected):
    return said == expected[1:] if expected[0] == "=" else said.startswith(expected[1:])


class ResultsOverAtspi(ScreenReader):
    """The news the program gives a screen reader, read through AT-SPI."""

    def listen_news(self, app):
        """Records the texts the X field gives the reader (its description changes that carry a
        text) and the objects that get the focus, as ("news", text) and ("focus", role, name)."""
        self.application(app)
        heard = []
        Atspi = test_accessibility.Atspi

        def record(event):
            try:
                if event.type.startswith("object:property-change:accessible-description"):
                    if isinstance(event.any_data, str):
                        heard.append(("news", event.any_data))
                elif event.detail1 == 1:
                    heard.append(("focus", event.source.get_role_name(),
                                  event.source.get_name()))
            except Exception:  # an object gone meanwhile
                pass
        listener = Atspi.EventListener.new(record)
        kinds = ("object:property-change:accessible-description", "object:state-changed:focused")
        for kind in kinds:
            listener.register(kind)
        self.addCleanup(lambda: [listener.deregister(kind) for kind in kinds])
        self.news_listener = listener
        return heard

    def news(self, heard):
        return [entry[1] for entry in heard if entry[0] == "news"]

    def test_each_result_is_given_once(self):
        for name, settings, keys, expected in CASES:
            with self.subTest(case=name):
                app, window = self.start(settings)
                try:
                    self.check_case(app, window, keys, expected)
                finally:
                    app.end()

    def check_case(self, app, window, keys, expected):
        heard = self.listen_news(app)
        app.activate(window)
        self.pump(1)
        heard.clear()
        self.session.run(["xdotool", "key", "--delay", "150", *keys])
        poll(lambda: self.pump(0.3) or (self.news(heard) and matches(
            self.news(heard)[-1], expected)), 20)
        said = self.news(heard)
        self.assertTrue(said and matches(said[-1], expected), heard)
        # Once: the result is not repeated.
        self.assertEqual(said.count(said[-1]), 1, said)
        # Nothing is given after a typed digit (the reader echoes it): at most one news per
        # other key.
        self.assertLessEqual(len(said), len([k for k in keys if not k.isdigit()]), said)
        finish(self.session, keys)
        self.assertIsNone(app.takes_keys(window))

    def test_menu_by_keyboard_selects_its_first_item_and_comes_back_to_x(self):
        app, window = self.start(RPN)
        heard = self.listen_news(app)
        app.keys(window, "7")
        self.pump(1)
        heard.clear()
        self.session.run(["xdotool", "key", "shift+F10"])
        self.assertTrue(poll(lambda: self.pump(0.3) or ("focus", "menu item",
                                                         "Calculatrice en mode classique")
                             in heard, 20), heard)
        # A check item flipped from the keyboard says its new state (the menu stays open).
        heard.clear()
        self.session.run(["xdotool", "key", "--delay", "150", "Up", "Up", "Up", "Up", "Up",
                          "space"])  # the hints item, on at the start
        self.assertTrue(poll(lambda: self.pump(0.3) or "non coché" in self.news(heard), 20),
                        heard)
        self.session.run(["xdotool", "key", "space"])
        self.assertTrue(poll(lambda: self.pump(0.3) or "coché" in self.news(heard), 20), heard)
        heard.clear()
        self.session.run(["xdotool", "key", "Escape"])
        self.assertTrue(poll(lambda: self.pump(0.3) or (
            ("focus", "text", "Registre X, calculatrice RPN") in heard
            and self.news(heard)[-1:] == ["7"]), 20), heard)
        self.assertIsNone(app.takes_keys(window))

    def test_the_window_holds_every_register_under_its_title(self):
        for settings, title in ((RPN, " Calculatrice RPN"), (CLASSIC, " Calculatrice classique")):
            with self.subTest(title=title):
                app, window = self.start(settings)
                self.addCleanup(app.end)
                if settings == RPN:
                    app.keys(window, "F3")
                root = self.application(app)
                windows = [root.get_child_at_index(i) for i in range(root.get_child_count())]
                shown = [w for w in windows if w is not None and w.get_name() == title]
                self.assertEqual(len(shown), 1, [(w.get_role_name(), w.get_name())
                                                 for w in windows if w is not None])
                frame = shown[0]
                self.assertEqual(frame.get_role_name(), "frame")  # Qt's window role on AT-SPI
                inside = self.objects(frame)[1:]
                # No panel takes the role of a window (a reader would stop there).
                self.assertEqual([n.get_name() for n in inside if n.get_role_name() == "frame"],
                                 [])
                names = {n.get_name() for n in inside}
                wanted = {"Registre Y", "Mémoire", "Fix"}
                if settings == RPN:
                    wanted |= {"Registre X, calculatrice RPN", "Pile opérationnelle", "X : 0"}
                else:
                    wanted |= {"Registre X, calculatrice classique"}
                self.assertEqual(wanted - names, set())
                self.assertIsNone(app.takes_keys(window))
                app.end()


class SpokenByOrca(SessionTest):
    """The real Orca: what it says after each case's keys."""
    tray = False

    @classmethod
    def setUpClass(cls):
        if orca_missing():
            raise unittest.SkipTest("not installed: " + ", ".join(orca_missing()))
        super().setUpClass()
        try:
            start_accessibility_bus(cls.session)
            cls.reader = OrcaReader(cls.session)
        except BaseException:
            super().tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.reader.stop()
        super().tearDownClass()

    def start(self, settings):
        folder = make_program_folder(self.session, PROGRAM, settings)
        app = Pivella(self.session, folder,
                      env=dict(self.session.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        self.started.append(app)
        return app, app.window()

    def test_orca_says_each_result(self):
        cases = CASES + [("menu by Shift+F10", RPN, ["shift+F10"],
                          "=Calculatrice en mode classique.")]
        for name, settings, keys, expected in cases:
            with self.subTest(case=name):
                app, window = self.start(settings)
                try:
                    self.check_said(app, window, name, keys, expected)
                finally:
                    app.end()
                time.sleep(0.5)

    def test_flat_review_reads_every_register(self):
        app, window = self.start(RPN)
        try:
            app.activate(window)
            self.reader.wait_for(lambda said: said and said[-1] == "0", 20)
            self.session.run(["xdotool", "key", "--delay", "200", "6", "Return", "7", "F3"])
            time.sleep(1)
            self.reader.forget()
            # Orca's desktop keys: keypad minus enters flat review, Orca+keypad 7 goes to the
            # top line, keypad 9 reads the next line; keypad minus leaves it.
            self.session.run(["xdotool", "key", "--delay", "300", "KP_Subtract",
                              "KP_Insert+KP_Home"] + ["KP_Prior"] * 8 + ["KP_Subtract"])
            said = self.reader.wait_for(lambda said: "Leaving flat review." in said, 30)
            lines = " | ".join(said)
            for register in ("6 Y", "7 X", "M 0", "Fix 4", "X : 7", "Y : 6", "Z : 0", "T : 0"):
                self.assertIn(register, lines)
            self.assertIsNone(app.takes_keys(window))
        finally:
            app.end()

    def check_said(self, app, window, name, keys, expected):
        app.activate(window)
        # Orca has presented the window (X is said last) before the keys.
        self.reader.wait_for(lambda said: said and said[-1] == "0", 20)
        self.reader.forget()
        self.session.run(["xdotool", "key", "--delay", "200", *keys])
        said = self.reader.wait_for(lambda said: any(matches(s, expected) for s in said), 20)
        self.assertTrue(any(matches(s, expected) for s in said),
                        "%s: Orca said %r" % (name, said))
        if keys[-1] == "shift+F10":
            self.session.run(["xdotool", "key", "Escape"])
            time.sleep(0.5)
        finish(self.session, keys)
        self.assertIsNone(app.takes_keys(window))


if __name__ == "__main__":
    run_accessibility_tests()
