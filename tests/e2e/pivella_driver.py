"""Starts the real pivella on an XSession and works it the way a user does: keys typed into
its window, X read back through Ctrl+C and the clipboard, the settings file read after it
closes."""

import os
import re
import select
import shutil
import subprocess
import time

from xsession import end_process, poll

# Generous bounds for a loaded two-core machine; every wait polls and returns early.
WINDOW_TIMEOUT = 60
CLIPBOARD_TIMEOUT = 30
EXIT_TIMEOUT = 60

# The calculator window's caption in either mode starts with this (leading blank included).
CAPTION = "^ Calculatrice"


def start_accessibility_bus(session):
    """A session bus of the test's own, ended with the display, with the accessibility bus
    switched on as a screen reader does: programs started on it afterwards open their
    accessibility bridge. Returns the Atspi module, which reads that bus."""
    bus = session.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                        stdout=subprocess.PIPE)
    with bus.stdout:
        if not select.select([bus.stdout], [], [], 30)[0]:
            raise RuntimeError("the session bus gave no address")
        address = bus.stdout.readline().decode().strip()
    session.env["DBUS_SESSION_BUS_ADDRESS"] = address
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = address  # read by Atspi at its start
    os.environ["DISPLAY"] = session.display
    session.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                 "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                 "string:org.a11y.Status", "string:ScreenReaderEnabled",
                 "variant:boolean:true"])
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    return Atspi


def accessible_application(Atspi, pid, timeout=30):
    """The program of process `pid` on the accessibility bus, once it is there; None if it never
    comes within `timeout` seconds."""
    def find():
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            child = desktop.get_child_at_index(i)
            try:
                if child is not None and child.get_process_id() == pid:
                    return child
            except Exception:  # an application that just ended
                continue
        return None
    return poll(find, timeout, interval=0.3)


# The print module the program loads from its own folder when the user prints.
PRINT_MODULE = "libpivella-print.so"


def make_program_folder(session, program, settings=None):
    """Copies the built program (and the skins, manual and print module built beside it) into
    a fresh folder of the session, so that its settings file lands there. `settings`: text of a
    settings file to put beside it first."""
    folder = os.path.join(session.folder, "program-%d" % len(os.listdir(session.folder)))
    os.makedirs(folder)
    shutil.copy2(program, os.path.join(folder, "pivella"))
    module = os.path.join(os.path.dirname(program), PRINT_MODULE)
    if os.path.isfile(module):
        shutil.copy2(module, os.path.join(folder, PRINT_MODULE))
    for extra in ("AppSkins", "Help"):
        src = os.path.join(os.path.dirname(program), extra)
        if os.path.isdir(src):
            shutil.copytree(src, os.path.join(folder, extra))
    if settings is not None:
        with open(os.path.join(folder, "pivella.Ini"), "w", encoding="utf-8") as f:
            f.write(settings)
    return folder


def read_settings(folder):
    """The settings file as {section: {key: value}}; names compared without case, as the
    program reads them."""
    sections = {}
    current = None
    path = os.path.join(folder, "pivella.Ini")
    if not os.path.exists(path):
        return sections
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.strip()
            m = re.fullmatch(r"\[(.*)\]", line)
            if m:
                current = sections.setdefault(m.group(1).lower(), {})
            elif current is not None and "=" in line:
                key, value = line.split("=", 1)
                current.setdefault(key.strip().lower(), value.strip())
    return sections


class Pivella:
    """One started copy of the program."""

    def __init__(self, session, folder, args=(), env=None):
        self.session = session
        self.folder = folder
        self.log = open(os.path.join(folder, "output-%d.txt" % time.monotonic_ns()), "w+")
        self.proc = session.spawn([os.path.join(folder, "pivella"), *args], env=env,
                                  stdout=self.log, stderr=subprocess.STDOUT, cwd=folder)
        self.pid = self.proc.pid
        self.sums = 0

    def output(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()

    # --- finding the window ---------------------------------------------------------------

    def windows(self, visible_only=True):
        argv = ["xdotool", "search", "--all", "--pid", str(self.pid), "--name", CAPTION]
        if visible_only:
            argv.insert(3, "--onlyvisible")
        return self.session.run(argv).stdout.split()

    def window(self, timeout=WINDOW_TIMEOUT):
        """The calculator's visible window, waiting for it to be mapped."""
        found = poll(lambda: self.proc.poll() is None and self.windows(), timeout)
        if not found:
            raise AssertionError("no calculator window (program %s)\n%s" % (
                "running" if self.proc.poll() is None else "ended with %s" % self.proc.returncode,
                self.output()))
        return found[0]

    def caption(self, window):
        return self.session.run(["xdotool", "getwindowname", window]).stdout.rstrip("\n")

    def is_viewable(self, window):
        out = self.session.run(["xwininfo", "-id", window]).stdout
        return "IsViewable" in out

    def geometry(self, window):
        """(x, y, width, height) of the window on the screen."""
        out = self.session.run(["xwininfo", "-id", window]).stdout
        v = {k: int(re.search(r"%s:\s+(-?\d+)" % k, out).group(1))
             for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
        return (v["Absolute upper-left X"], v["Absolute upper-left Y"], v["Width"], v["Height"])

    # --- working it -----------------------------------------------------------------------

    def activate(self, window):
        """Gives the window the keyboard focus, waiting until the window manager did."""
        def active():
            self.session.run(["xdotool", "windowactivate", "--sync", window], timeout=10)
            out = self.session.run(["xdotool", "getactivewindow"]).stdout.strip()
            return out == window
        if not poll(active, WINDOW_TIMEOUT, interval=0.5):
            raise AssertionError("the calculator window never got the focus")

    def keys(self, window, *keys):
        self.activate(window)
        self.session.run(["xdotool", "key", "--delay", "30", *keys])

    def click(self, window, x, y):
        """A left click at (x, y) of the window's client area."""
        self.activate(window)
        self.session.run(["xdotool", "mousemove", "--window", window, str(x), str(y),
                          "click", "1"])

    def clipboard(self):
        r = self.session.run(["xclip", "-o", "-selection", "clipboard"], timeout=5)
        return r.stdout if r.returncode == 0 else None

    def read_x(self, window, expected, timeout=CLIPBOARD_TIMEOUT):
        """Copies X with Ctrl+C and reads the clipboard until it holds `expected` (or
        `timeout` seconds have passed); returns what it last read."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.keys(window, "ctrl+c")
            if poll(lambda: self.clipboard() == expected, 3):
                return expected
        return self.clipboard()

    # --- what a user sees after opening or closing something --------------------------------

    def flip_shortcut_items(self, window):
        """Opens the main menu with a right click and flips its desktop and autostart items from
        the keyboard: from the bottom, the autostart item is third and the desktop item fourth;
        Space flips a check item and leaves the menu open, Escape then closes it."""
        self.activate(window)
        self.session.run(["xdotool", "mousemove", "--window", window, "200", "150", "click", "3"])
        self.session.run(["xdotool", "sleep", "0.5", "key", "--delay", "150",
                          "Up", "Up", "Up", "space", "Up", "space", "Escape"])

    def active_window(self):
        return self.session.run(["xdotool", "getactivewindow"]).stdout.strip()

    def takes_keys(self, window):
        """The calculator still takes keys where the user left it: the window manager still
        has it active, and a short calculation typed without activating it first comes back
        through Ctrl+C. Returns None when it does, else what went wrong."""
        if not poll(lambda: self.active_window() == window, 10):
            return "the calculator is not the active window (active: %r, focus: %r)" % (
                self.active_window(),
                self.session.run(["xdotool", "getwindowfocus"]).stdout.strip())
        self.sums += 1
        first = 100 + self.sums  # a different result at each call: a stale clipboard never passes
        digits = list(str(first))
        if "RPN" in self.caption(window):
            keys = ["ctrl+Delete", *digits, "Return", "2", "plus"]
        else:
            keys = ["ctrl+Delete", *digits, "plus", "2", "Return"]
        expected = str(first + 2)
        self.session.run(["xdotool", "key", "--delay", "30", *keys])
        for _ in range(5):
            self.session.run(["xdotool", "key", "ctrl+c"])
            if poll(lambda: self.clipboard() == expected, 3):
                return None
        return "typed %s, X read back as %r instead of %r" % (" ".join(keys), self.clipboard(),
                                                             expected)

    def frame_extents(self, window):
        """(left, right, top, bottom) widths of the window manager's frame."""
        out = self.session.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"]).stdout
        found = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
        return tuple(int(v) for v in found.groups()) if found else None

    def frame_position(self, window):
        """The top-left corner of the window with its frame, on the screen."""
        extents = poll(lambda: self.frame_extents(window), 10)
        x, y, _, _ = self.geometry(window)
        return (x - extents[0], y - extents[2])

    def popups(self, window):
        """The program's pop-ups and menus on screen, as X window ids: the mapped windows of the
        program's class placed straight on the root window (the window manager frames the
        calculator window; pop-ups carry no process id). One running copy at a time."""
        tree = self.session.run(["xwininfo", "-root", "-children"]).stdout
        found = re.findall(r'^\s*(0x[0-9a-f]+) .*\("pivella" [^)]*\)\s+(\d+)x(\d+)', tree, re.M)
        return [w for w, width, height in found
                if int(w, 16) != int(window, 0) and int(width) > 1 and int(height) > 1
                and self.is_viewable(w)]

    def close(self, window):
        """Closes the window from the title bar's close command (Alt+F4 through the window
        manager) and waits for the program to end; returns its exit status."""
        self.keys(window, "alt+F4")
        try:
            return self.proc.wait(EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise AssertionError(
                "the program did not end after its window was closed (window %s, active "
                "window %s)\n%s" % ("still on screen" if self.is_viewable(window) else "gone",
                                     self.active_window(), self.output()))

    def wait(self, timeout=EXIT_TIMEOUT):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end\n" + self.output())

    def end(self):
        end_process(self.proc)
        self.log.close()
