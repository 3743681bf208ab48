"""End-to-end checks of arithmetic faults in the real window: a key that meets a fault shows
the error box with the fault's text, and after OK the calculator is exactly as it was before
the key. Worked with real keys and clicks under a private Xvfb display with openbox; the
displays (X, Y, memory, the stack list, the Last X button) and the error box's text are read
through accessibility (AT-SPI) on a private session bus.

Run through CTest, or by hand:
    PIVELLA_PROGRAM=build-test/bin/pivella /usr/bin/python3 tests/e2e/test_faults.py
Exits 77 (skipped) only when a tool needed to drive a window is not installed."""

import os
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pivella_driver import start_accessibility_bus  # noqa: E402
from test_pivella_window import SessionTest, run_tests  # noqa: E402
from xsession import poll  # noqa: E402

# Centres of keypad buttons that have no key, in the RPN layout's client coordinates.
LAST_X_BUTTON = (334, 72)
POWER_BUTTON = (334, 136)

DIVISION_BY_ZERO = "Division par zéro."
OVERFLOW = "Débordement en virgule flottante."
PASTE_REFUSED = "Le presse-papiers ne contient pas de nombre."

RPN = "[Calc]\nMode=0\n"


class Accessibility:
    """What the program shows, read through AT-SPI on the test's own accessibility bus."""

    def __init__(self, session):
        self.atspi = start_accessibility_bus(session)
        session.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"

    def application(self, pid):
        desktop = self.atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    def displays(self, pid):
        """What the calculator shows: {"X", "Y", "M": field texts, "Stack": the stack list's
        lines, "LastX": whether its button is enabled, "Error": the error box's text or
        None}; None while the program is not on the bus yet."""
        app = self.application(pid)
        if app is None:
            return None
        app.clear_cache()
        found = {"Error": None}
        fields = {"Registre X": "X", "Registre Y": "Y", "Mémoire": "M"}

        def walk(node, in_alert):
            role = node.get_role_name()
            name = node.get_name()
            # The X field's name also gives the mode ("Registre X, calculatrice RPN").
            field = name.split(",")[0]
            if role == "text" and field in fields:
                found[fields[field]] = self.atspi.Text.get_text(node, 0, -1)
            elif role == "list" and name == "Pile opérationnelle":
                # Rows are named by their level ("X : 3", "Niveau 5 : 1"): keep the value.
                found["Stack"] = [node.get_child_at_index(i).get_name().split(" : ", 1)[-1]
                                  for i in range(node.get_child_count())]
                return
            elif role == "push button" and name == "Last X":
                found["LastX"] = node.get_state_set().contains(self.atspi.StateType.ENABLED)
            elif role == "label" and in_alert:
                found["Error"] = name
            for i in range(node.get_child_count()):
                child = node.get_child_at_index(i)
                if child is not None:
                    walk(child, in_alert or role == "alert")

        for i in range(app.get_child_count()):
            walk(app.get_child_at_index(i), False)
        return found


class Faults(SessionTest):
    """Division by zero and overflow in both modes; powers with a fractional exponent; a paste
    that holds no number."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.a11y = Accessibility(cls.session)

    def displays(self, app, settled=None):
        """The displays once they can be read (and, when given, `settled` holds for them)."""
        def read():
            shown = self.a11y.displays(app.pid)
            return shown if shown and "X" in shown and (settled is None or settled(shown)) \
                else None
        shown = poll(read, 30, interval=0.3)
        self.assertTrue(shown, "the displays could not be read (last: %r)" %
                        (self.a11y.displays(app.pid),))
        return shown

    def assertFaultChangesNothing(self, app, window, press, text, close_by_click=False):
        """`press` meets a fault: the error box says `text`; once it is closed with Return (or
        a click on its OK button) every display is as it was before, and the window has the
        keyboard again."""
        before = self.displays(app)
        self.assertIsNone(before["Error"])
        press()
        during = self.displays(app, lambda shown: shown["Error"] is not None)
        self.assertEqual(during["Error"], text)
        box = poll(lambda: self.session.run(
            ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(app.pid), "--name",
             "^ Pivella$"]).stdout.split(), 30)
        self.assertTrue(box, "no error box window")
        if close_by_click:
            # The box's only button, OK, sits in its bottom right-hand corner.
            _, _, width, height = app.geometry(box[0])
            app.click(box[0], width - 50, height - 25)
        else:
            app.keys(box[0], "Return")
        self.assertTrue(poll(lambda: not app.is_viewable(box[0]), 20),
                        "the error box stayed open")
        after = self.displays(app, lambda shown: shown["Error"] is None)
        self.assertEqual(after, before)
        return after

    def assertX(self, app, window, expected):
        self.assertEqual(app.read_x(window, expected), expected)

    def test_classic_division_by_zero_keeps_the_operation_waiting(self):
        app, window, _ = self.fresh()
        self.assertCaption(app, window, " Calculatrice classique")
        app.keys(window, "ctrl+Delete", "5", "slash", "0")
        shown = self.assertFaultChangesNothing(
            app, window, lambda: app.keys(window, "Return"), DIVISION_BY_ZERO)
        # Classic mode has no stack panel to read (it is built when first shown, in RPN mode).
        self.assertEqual((shown["X"], shown["Y"], "Stack" in shown), ("0", "5", False))
        # 5 ÷ is still waiting for its second number: 2 and "=" give 2.5.
        app.keys(window, "2", "Return")
        self.assertX(app, window, "2.5")
        self.assertTakesKeys(app, window)

    def test_rpn_division_by_zero_leaves_x_y_the_stack_and_last_x(self):
        app, window, _ = self.fresh(RPN)
        self.assertCaption(app, window, " Calculatrice RPN")
        app.keys(window, "F3")  # the stack panel, read below
        app.keys(window, "ctrl+Delete", "1", "Return", "7", "plus")  # 8, Last X 7
        self.assertX(app, window, "8")
        app.keys(window, "5", "Return", "0")  # levels 0, 5, 8
        shown = self.assertFaultChangesNothing(
            app, window, lambda: app.keys(window, "slash"), DIVISION_BY_ZERO,
            close_by_click=True)
        self.assertEqual((shown["X"], shown["Y"], shown["Stack"], shown["LastX"]),
                         ("0", "5", ["0", "5", "8", "0"], True))
        # Last X still holds 7; it replaces the 0 being typed: the levels are 7, 5, 8.
        app.click(window, *LAST_X_BUTTON)
        self.assertX(app, window, "7")
        app.keys(window, "asterisk")  # 5 × 7
        self.assertX(app, window, "35")
        app.keys(window, "plus")  # 8 + 35
        self.assertX(app, window, "43")
        self.assertTakesKeys(app, window)

    def test_rpn_power_overflow_keeps_10_on_level_1_and_400_in_x(self):
        app, window, _ = self.fresh(RPN)
        self.assertCaption(app, window, " Calculatrice RPN")
        app.keys(window, "F3")  # the stack panel, read below
        app.keys(window, "ctrl+Delete", "1", "Return", "2", "plus")  # 3, Last X 2
        self.assertX(app, window, "3")
        app.keys(window, "1", "0", "Return", "4", "0", "0")  # levels 400, 10, 3
        shown = self.assertFaultChangesNothing(
            app, window, lambda: app.click(window, *POWER_BUTTON), OVERFLOW)
        self.assertEqual((shown["X"], shown["Y"], shown["Stack"], shown["LastX"]),
                         ("400", "10", ["400", "10", "3", "0"], True))
        self.assertX(app, window, "400")
        # Last X as before, 2, replaces the 400 being typed: the levels are 2, 10, 3.
        app.click(window, *LAST_X_BUTTON)
        self.assertX(app, window, "2")
        app.keys(window, "plus")
        self.assertX(app, window, "12")
        app.keys(window, "plus")
        self.assertX(app, window, "15")
        self.assertTakesKeys(app, window)

    def test_rpn_power_of_a_half_is_the_square_root(self):
        app, window, _ = self.fresh(RPN)
        self.assertCaption(app, window, " Calculatrice RPN")
        app.keys(window, "F3")  # the stack panel, read below
        app.keys(window, "ctrl+Delete", "2", "Return", "0", "period", "5")
        self.assertX(app, window, "0.5")
        app.click(window, *POWER_BUTTON)
        self.assertX(app, window, "1.4142")  # Fix 4 at a first start
        shown = self.displays(app)
        self.assertEqual((shown["X"], shown["Stack"][:2]), ("1.4142", ["1.4142135623731", "0"]))
        self.assertTakesKeys(app, window)

    def put_on_clipboard(self, app, text):
        """Another program owns the clipboard with `text` (xclip kept in the foreground, so the
        session tracks and ends it)."""
        path = os.path.join(app.folder, "clip-%d.txt" % len(text))
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        self.session.spawn(["xclip", "-quiet", "-selection", "clipboard", "-i", path])
        self.assertTrue(poll(lambda: app.clipboard() == text, 10), "xclip did not serve")

    def test_a_paste_without_a_number_says_so_and_changes_nothing(self):
        for settings, keys, then, x in (
                (RPN, ("5", "Return", "4", "2"), "plus", "47"),
                ("[Calc]\nMode=1\n", ("5", "plus", "4", "2"), "Return", "47")):
            with self.subTest(settings=settings):
                app, window, _ = self.fresh(settings)
                app.keys(window, "ctrl+Delete", *keys)
                self.assertX(app, window, "42")
                for text, box in (("abc", PASTE_REFUSED), ("12 %", PASTE_REFUSED),
                                  ("1E-400", PASTE_REFUSED), ("1E400", OVERFLOW)):
                    self.put_on_clipboard(app, text)
                    shown = self.assertFaultChangesNothing(
                        app, window, lambda: app.keys(window, "ctrl+v"), box)
                    self.assertEqual((shown["X"], shown["Y"]), ("42", "5"))
                # The operation goes on with the 42 typed before: 5 + 42.
                app.keys(window, then)
                self.assertX(app, window, x)
                self.assertTakesKeys(app, window)
                self.assertEqual(app.close(window), 0)


if __name__ == "__main__":
    run_tests(extra_tools=("dbus-daemon", "dbus-send"))
