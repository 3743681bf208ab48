#!/usr/bin/python3
"""End-to-end tests: the real pivella as a screen reader meets it, through AT-SPI.

A private X display with a session bus whose accessibility bus is switched on, as a screen
reader does; keys are typed with xdotool and the window's accessible objects are read with
Atspi (python3-gi, gir1.2-atspi-2.0). Run through CTest, or by hand:
    PIVELLA_PROGRAM=build-test/bin/pivella /usr/bin/python3 tests/e2e/test_accessibility.py
Exits 77 (skipped) when a tool is missing."""

import os
import sys
import time

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pivella_driver import (Pivella, accessible_application, make_program_folder,  # noqa: E402
                            start_accessibility_bus)
from test_pivella_window import SessionTest, run_accessibility_tests  # noqa: E402
from xsession import poll  # noqa: E402

PROGRAM = os.environ.get("PIVELLA_PROGRAM", "")
Atspi = None  # imported once the test's own session bus is known


class ScreenReader(SessionTest):
    """One display and one accessibility bus for the class; each test starts its program."""

    @classmethod
    def setUpClass(cls):
        global Atspi
        super().setUpClass()
        try:
            Atspi = start_accessibility_bus(cls.session)
        except BaseException:
            super().tearDownClass()
            raise

    def start(self, settings):
        folder = make_program_folder(self.session, PROGRAM, settings)
        app = Pivella(self.session, folder)
        self.started.append(app)
        return app, app.window()

    # --- the accessible tree ------------------------------------------------------------------

    def application(self, app):
        found = accessible_application(Atspi, app.pid)
        self.assertIsNotNone(found, "the program never appeared on the accessibility bus")
        return found

    def objects(self, root):
        """Every accessible object under root, depth first."""
        out, todo = [], [root]
        while todo:
            node = todo.pop()
            if node is None:
                continue
            out.append(node)
            try:
                count = node.get_child_count()
            except Exception:
                continue
            todo.extend(node.get_child_at_index(i) for i in reversed(range(count)))
        return out

    def named(self, app, name):
        for node in self.objects(self.application(app)):
            if node.get_name() == name:
                return node
        self.fail("no accessible object named %r" % name)

    def focused(self, app):
        for node in self.objects(self.application(app)):
            if node.get_state_set().contains(Atspi.StateType.FOCUSED):
                return node
        return None

    def listen(self, *kinds):
        """Starts recording the accessibility events of these kinds; returns the list they are
        added to as (kind, detail, role, name, parent's name), once pump() has run."""
        seen = []

        def record(event):
            try:
                source = event.source
                parent = source.get_parent()
                seen.append((event.type, event.detail1, source.get_role_name(),
                             source.get_name(), parent.get_name() if parent else None))
            except Exception:  # an object gone meanwhile
                pass
        listener = Atspi.EventListener.new(record)
        for kind in kinds:
            listener.register(kind)
        self.addCleanup(lambda: [listener.deregister(kind) for kind in kinds])
        self.listener = listener  # kept alive while the test runs
        return seen

    @staticmethod
    def pump(seconds):
        """Lets the events that arrived be delivered to the listeners."""
        from gi.repository import GLib
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while context.iteration(False):
                pass
            time.sleep(0.02)

    @staticmethod
    def text_of(node):
        if node is None or "Text" not in node.get_interfaces():
            return None
        return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))

    # --- the tests ------------------------------------------------------------------------------

    def test_focused_object_carries_x_and_the_mode_after_real_keys(self):
        app, window = self.start("[Calc]\nMode=1\n")
        app.keys(window, "1", "2", "plus", "3", "0", "Return")

        def carries_42():
            node = self.focused(app)
            return node if node is not None and self.text_of(node) == "42" else None
        node = poll(carries_42, 30, interval=0.3)
        focused = self.focused(app)
        self.assertIsNotNone(node, "focused object: %r" % (
            (focused.get_name(), self.text_of(focused)) if focused else None,))
        self.assertIn("calculatrice classique", node.get_name())
        self.assertIn("Registre X", node.get_name())
        # The keys went to the calculator as before: X reads back through the clipboard.
        self.assertEqual(app.read_x(window, "42"), "42")
        # A switch of mode shows in the focused object's name.
        app.keys(window, "ctrl+Delete")
        app.click(window, 384, 72)  # the Mode key
        self.assertTrue(poll(lambda: self.focused(app) is not None
                             and "calculatrice RPN" in self.focused(app).get_name(), 30))
        app.keys(window, "6", "Return", "7", "plus")
        self.assertTrue(poll(lambda: self.text_of(self.focused(app)) == "13", 30))
        self.assertIsNone(app.takes_keys(window))

    def test_registers_are_enabled_and_read_only(self):
        app, window = self.start("[Calc]\nMode=0\n")
        app.keys(window, "F3")  # the stack list is shown
        time.sleep(0.5)
        for name in ("Registre X, calculatrice RPN", "Registre Y", "Mémoire",
                     "Pile opérationnelle"):
            with self.subTest(name=name):
                states = self.named(app, name).get_state_set()
                self.assertTrue(states.contains(Atspi.StateType.ENABLED), name)
                self.assertTrue(states.contains(Atspi.StateType.SENSITIVE), name)
                if name != "Pile opérationnelle":
                    self.assertTrue(states.contains(Atspi.StateType.READ_ONLY), name)
                else:  # a list offers no editing at all
                    self.assertFalse(states.contains(Atspi.StateType.EDITABLE), name)
        # Only the X field holds the focus (the window does not claim it too).
        focused = [node.get_name() for node in self.objects(self.application(app))
                   if node.get_state_set().contains(Atspi.StateType.FOCUSED)]
        self.assertEqual(focused, ["Registre X, calculatrice RPN"])
        self.assertIsNone(app.takes_keys(window))

    def test_text_events_only_for_fields_that_change(self):
        app, window = self.start("[Calc]\nMode=0\n")
        app.keys(window, "7", "ctrl+c")
        self.application(app)
        changes = self.listen("object:text-changed")
        app.keys(window, "8")
        self.assertTrue(poll(lambda: self.pump(0.2) or any(
            name.startswith("Registre X") for _, _, _, name, _ in changes), 30), changes)
        self.pump(1)
        self.assertEqual({name for _, _, _, name, _ in changes},
                         {"Registre X, calculatrice RPN"})
        changes.clear()
        app.keys(window, "ctrl+c")
        self.assertEqual(app.read_x(window, "78"), "78")
        self.pump(1)
        self.assertEqual(changes, [])

    def test_stack_rows_carry_their_level_names(self):
        app, window = self.start("[Calc]\nMode=0\n")
        app.keys(window, "F3", "9", "Return", "0", "Return", "1", "Return", "2", "Return", "3")
        stack = self.named(app, "Pile opérationnelle")

        def rows():
            names = [node.get_name() for node in self.objects(stack)
                     if node.get_role() in (Atspi.Role.LIST_ITEM, Atspi.Role.TABLE_CELL)]
            return names if names[:4] == ["X : 3", "Y : 2", "Z : 1", "T : 0"] else None
        found = poll(rows, 30, interval=0.3)
        self.assertIsNotNone(found, "rows: %r" % [n.get_name() for n in self.objects(stack)])
        self.assertEqual(found[4:5], ["Niveau 5 : 9"])

    def test_shift_f10_opens_the_named_main_menu(self):
        app, window = self.start("[Calc]\nMode=1\n")
        self.application(app)
        # Menus are not children of the application: a reader meets them through events.
        shown = self.listen("object:state-changed:showing", "object:state-changed:focused")
        app.keys(window, "shift+F10")
        self.assertTrue(poll(lambda: app.popups(window), 30), "Shift+F10 opened no menu")
        self.session.run(["xdotool", "key", "Down"])
        self.assertTrue(poll(lambda: self.pump(0.2) or (
            "object:state-changed:showing", 1, "popup menu", "Menu principal", " Pivella")
            in shown, 30), shown)
        self.assertTrue(poll(lambda: self.pump(0.2) or any(
            kind == "object:state-changed:focused" and on and role == "menu item"
            and parent == "Menu principal" for kind, on, role, _, parent in shown), 30), shown)
        self.session.run(["xdotool", "key", "Escape"])
        self.assertTrue(poll(lambda: not app.popups(window), 30), "the menu did not close")
        self.assertIsNone(app.takes_keys(window))


if __name__ == "__main__":
    run_accessibility_tests()
