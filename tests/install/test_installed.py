#!/usr/bin/python3
"""End to end: the program installed under a temporary prefix (by install_tree.sh) and run
from there, its binary folder read-only, on a private X display with openbox and trayer.

    PIVELLA_PREFIX=<prefix> /usr/bin/python3 tests/install/test_installed.py
Exits 77 (skipped) only when a tool needed to drive a window is not installed."""

import os
import shutil
import stat
import subprocess
import sys
import time
import unittest

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from pivella_driver import Pivella, read_settings  # noqa: E402
from xsession import SKIP, XSession, missing_tools, poll  # noqa: E402

PREFIX = os.environ.get("PIVELLA_PREFIX", "")
BIN = os.path.join(PREFIX, "bin")
SHARE = os.path.join(PREFIX, "share", "pivella")


def installed_pid():
    """The process id of a running installed pivella, or None."""
    program = os.path.realpath(os.path.join(BIN, "pivella"))
    for name in os.listdir("/proc"):
        if name.isdigit():
            try:
                if os.readlink("/proc/%s/exe" % name) == program:
                    return int(name)
            except OSError:
                pass
    return None


def tree(folder):
    """Every name under a folder with its size and modification time."""
    result = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            st = os.lstat(os.path.join(root, name))
            result[os.path.relpath(os.path.join(root, name), folder)] = (st.st_size, st.st_mtime_ns)
    return result


class Installed(Pivella):
    """The installed program started by its path from a work folder of the session; its
    output goes to that work folder, never beside the executable."""

    def __init__(self, session, work, args=(), env=None):
        self.session = session
        self.folder = work
        self.log = open(os.path.join(work, "output-%d.txt" % time.monotonic_ns()), "w+")
        self.proc = session.spawn([os.path.join(BIN, "pivella"), *args], env=env,
                                  stdout=self.log, stderr=subprocess.STDOUT, cwd=work)
        self.pid = self.proc.pid


class InstalledProgram(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.session = XSession(tray=True)
        cls.session.__enter__()
        env = cls.session.env
        env["PATH"] = BIN + os.pathsep + env.get("PATH", "/usr/bin:/bin")
        cls.config = os.path.join(env["XDG_CONFIG_HOME"], "pivella")
        cls.user_skins = os.path.join(env["XDG_DATA_HOME"], "pivella", "AppSkins")
        cls.work = os.path.join(cls.session.folder, "work")
        os.makedirs(cls.work)
        # A portable settings file beside the installed program: ignored, never migrated.
        os.chmod(BIN, 0o755)
        with open(os.path.join(BIN, "pivella.Ini"), "w", encoding="utf-8") as f:
            f.write("[Calc]\nMode=0\nTopMost=1\n")
        os.chmod(BIN, 0o555)
        cls.bin_before = tree(BIN)

    @classmethod
    def tearDownClass(cls):
        os.chmod(BIN, 0o755)
        os.remove(os.path.join(BIN, "pivella.Ini"))
        cls.session.__exit__(None, None, None)

    def setUp(self):
        self.started = []
        self.launched_pid = None

    def tearDown(self):
        for app in self.started:
            app.end()
        if self.launched_pid and os.path.exists("/proc/%d" % self.launched_pid):
            os.kill(self.launched_pid, 15)  # the copy the desktop entry started for this test
        # Nothing beside the executable, whatever the test did.
        self.assertEqual(tree(BIN), self.bin_before)

    def start(self, *args):
        app = Installed(self.session, self.work, args)
        self.started.append(app)
        return app

    def menu_item(self, app, window, key, count):
        """Opens the main menu with a right click and activates the item reached with `count`
        presses of `key` ("Down" from the top, "Up" from the bottom)."""
        app.activate(window)
        self.session.run(["xdotool", "mousemove", "--window", window, "200", "150", "click", "3"])
        self.session.run(["xdotool", "sleep", "0.5", "key", "--delay", "150",
                          *([key] * count), "Return"])

    def find(self, app, title):
        return poll(lambda: self.session.run(
            ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(app.pid), "--name", title]
        ).stdout.split(), 30)

    def print_manual(self, app, viewer):
        """The viewer's "Imprimer..." button opens the print dialog from the installed print
        module: Escape closes it and leaves the viewer; accepted as it comes (no printer here:
        a PDF file in the home folder), it prints the manual into that file."""
        pdf = os.path.join(self.session.env["HOME"], "print.pdf")
        for key in ("Escape", "Return"):
            app.click(viewer, 195, 13)  # "Imprimer...", right of "Enregistrer une copie..."
            dialog = self.find(app, "^Imprimer le manuel$")
            self.assertTrue(dialog, "the print dialog did not open:\n" + app.output())
            self.session.run(["xdotool", "sleep", "0.5", "key", key])
            self.assertTrue(poll(lambda: "IsViewable" not in self.session.run(
                ["xwininfo", "-id", dialog[0]]).stdout, 30), "the print dialog did not close")
            self.assertIn("IsViewable", self.session.run(["xwininfo", "-id", viewer]).stdout)
            if key == "Escape":
                self.assertFalse(os.path.exists(pdf))

        def printed():
            with open(pdf, "rb") as f:
                return f.read(4) == b"%PDF" and os.path.getsize(pdf) > 10000
        self.assertTrue(poll(lambda: os.path.exists(pdf) and printed(), 30), "no PDF printed")
        app.activate(viewer)

    def choose_skin(self, app, window, key):
        """Opens the skin chooser, selects the first (Home) or last (End) skin, and clicks Ok."""
        self.menu_item(app, window, "Down", 5)  # classic mode: Mode, À propos, Aide, Manuel, Skin
        chooser = self.find(app, "^ Skin du programme")
        self.assertTrue(chooser, "the skin chooser did not open")
        chooser = chooser[0]
        self.session.run(["xdotool", "sleep", "0.5", "key", "--delay", "150", key])
        self.session.run(["xdotool", "sleep", "0.5", "mousemove", "--window", chooser,
                          "207", "351", "click", "1"])
        self.assertTrue(poll(lambda: not self.session.run(
            ["xwininfo", "-id", chooser]).stdout.count("IsViewable"), 30), "chooser still open")

    def test_runs_from_its_prefix_and_keeps_everything_in_the_user_folders(self):
        os.makedirs(self.user_skins, exist_ok=True)
        with open(os.path.join(self.user_skins, "Zz Perso.skn"), "w", encoding="utf-8") as f:
            f.write("[Skin]\nFormat = 1\nName = Perso\nWindow = #C08040\n")
        home = self.session.env["HOME"]
        os.makedirs(os.path.join(home, "Desktop"), exist_ok=True)

        app = self.start()
        window = app.window()
        app.keys(window, "2", "plus", "3", "Return")
        self.assertEqual(app.read_x(window, "5"), "5")

        # The manual comes from the installed data folder.
        self.menu_item(app, window, "Down", 4)
        viewer = self.find(app, "^Pivella : manuel de prise en main")
        self.assertTrue(viewer, "the manual did not open")
        self.print_manual(app, viewer[0])
        self.session.run(["xdotool", "sleep", "0.5", "key", "Escape"])  # it has the focus
        self.assertTrue(poll(lambda: "IsViewable" not in self.session.run(
            ["xwininfo", "-id", viewer[0]]).stdout, 30), "the manual did not close")
        app.keys(window, "7", "plus", "1", "Return")
        self.assertEqual(app.read_x(window, "8"), "8")

        # Both the shipped skins and the user's own are listed: the first one is shipped, the
        # last one is the user's.
        self.choose_skin(app, window, "Home")
        self.assertTrue(poll(lambda: read_settings(self.config).get("application", {}).get(
            "skinfile") == os.path.join(SHARE, "AppSkins", "Ardoise.skn"), 10),
            read_settings(self.config))
        self.choose_skin(app, window, "End")
        self.assertTrue(poll(lambda: read_settings(self.config).get("application", {}).get(
            "skinfile") == os.path.join(self.user_skins, "Zz Perso.skn"), 10),
            read_settings(self.config))

        # The desktop and autostart entries: valid, and starting the program by name.
        app.flip_shortcut_items(window)
        entries = [os.path.join(home, "Desktop", "Pivella.desktop"),
                   os.path.join(self.session.env["XDG_CONFIG_HOME"], "autostart",
                                "Pivella.desktop")]
        self.assertTrue(poll(lambda: all(os.path.exists(e) for e in entries), 30), entries)
        for entry in entries:
            r = self.session.run(["desktop-file-validate", entry])
            self.assertEqual((r.returncode, r.stdout + r.stderr), (0, ""))
            with open(entry, encoding="utf-8") as f:
                text = f.read()
            self.assertRegex(text, r'(?m)^Exec="pivella"( --minimized)?$')
            self.assertIn("Icon=" + os.path.join(PREFIX, "share", "icons", "hicolor",
                                                 "scalable", "apps", "pivella.svg"), text)
            self.assertNotIn("Path=", text)

        self.assertEqual(app.close(window), 0)
        settings = read_settings(self.config)
        self.assertEqual(settings["calc"]["mode"], "1")  # the portable file was not read
        self.assertNotEqual(settings["calc"].get("topmost"), "1")
        self.assertFalse(os.path.exists(os.path.join(self.session.env["XDG_CACHE_HOME"],
                                                     "pivella", "pivella_TMP")))
        self.assertEqual(sorted(n for n in os.listdir(self.work) if not n.startswith("output-")),
                         [])

        # The desktop entry starts the installed program by its name.
        if shutil.which("gio"):
            # gio's output is not kept: the program it starts would hold the pipes open.
            launched = subprocess.run(["gio", "launch", entries[0]], env=self.session.env,
                                      stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL, timeout=60)
            self.assertEqual(launched.returncode, 0)
            pid = poll(lambda: installed_pid(), 60)
            self.assertTrue(pid, "the desktop entry started no installed pivella")
            self.launched_pid = pid
            found = poll(lambda: self.session.run(
                ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name",
                 "^ Calculatrice"]).stdout.split(), 60)
            self.assertTrue(found, "the program started by the desktop entry shows no window")
            self.session.run(["xdotool", "windowactivate", "--sync", found[0], "key", "alt+F4"])
            self.assertTrue(poll(lambda: not os.path.exists("/proc/%d" % pid), 60))

    def test_without_a_home_folder_it_says_settings_are_not_kept(self):
        """HOME and XDG_CONFIG_HOME unset: the installed program has no settings folder. It
        runs on its defaults and says so in one line on its standard error."""
        env = {k: v for k, v in self.session.env.items()
               if k not in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME")}
        app = Installed(self.session, self.work, (), env=env)
        self.started.append(app)
        window = app.window()
        app.keys(window, "4", "plus", "5", "Return")
        self.assertEqual(app.read_x(window, "9"), "9")
        self.assertEqual(app.close(window), 0)
        said = [line for line in app.output().splitlines() if line.startswith("pivella :")]
        self.assertEqual(said, ["pivella : ni HOME ni XDG_CONFIG_HOME ne désignent un dossier ; "
                                "les réglages ne seront ni lus ni enregistrés."])

    def test_window_class_matches_the_menu_entry(self):
        app = self.start()
        window = app.window()
        wm_class = self.session.run(["xprop", "-id", window, "WM_CLASS"]).stdout
        with open(os.path.join(PREFIX, "share", "applications", "org.example.pivella.desktop"),
                  encoding="utf-8") as f:
            wanted = [l.split("=", 1)[1].strip() for l in f if l.startswith("StartupWMClass=")]
        self.assertEqual(len(wanted), 1)
        self.assertIn('"%s"' % wanted[0], wm_class)
        self.assertEqual(app.close(window), 0)


    def test_a_folder_name_that_is_not_utf8_is_still_the_program_folder(self):
        """The same program copied into a folder whose name holds the byte 0xFF (portable
        layout there), started from another current folder: its settings beside it, nothing
        created or deleted in the current folder."""
        base = os.fsencode(self.session.folder)
        folder = os.path.join(base, b"bad\xffname")
        os.makedirs(folder)
        shutil.copy2(os.path.join(os.fsencode(BIN), b"pivella"), os.path.join(folder, b"pivella"))
        work = os.path.join(self.session.folder, "elsewhere")
        os.makedirs(os.path.join(work, "pivella_TMP"))
        with open(os.path.join(work, "pivella_TMP", "keep.txt"), "w") as f:
            f.write("mine")
        log = open(os.path.join(self.session.folder, "bad-name-output.txt"), "w+")
        proc = self.session.spawn([os.path.join(folder, b"pivella")], cwd=work, stdout=log,
                                  stderr=subprocess.STDOUT)
        app = Installed.__new__(Installed)
        app.session, app.folder, app.log, app.proc, app.pid = (self.session, work, log, proc,
                                                               proc.pid)
        self.started.append(app)
        window = app.window()
        app.keys(window, "4", "plus", "5", "Return")
        self.assertEqual(app.read_x(window, "9"), "9")
        self.assertEqual(app.close(window), 0)
        with open(os.path.join(folder, b"pivella.Ini"), encoding="utf-8") as f:
            self.assertIn("[Calc]", f.read())
        self.assertTrue(os.path.isdir(os.path.join(folder, b"Datas")))
        self.assertFalse(os.path.exists(os.path.join(folder, b"pivella_TMP")))
        self.assertEqual(sorted(tree(work)), ["pivella_TMP", "pivella_TMP/keep.txt"])


if __name__ == "__main__":
    if not PREFIX or not os.access(os.path.join(BIN, "pivella"), os.X_OK):
        sys.exit("PIVELLA_PREFIX must name an installed prefix")
    missing = missing_tools(("desktop-file-validate",))
    if missing:
        print("skipped: missing " + ", ".join(missing))
        sys.exit(SKIP)
    result = unittest.main(exit=False, verbosity=2).result
    sys.exit(0 if result.wasSuccessful() else 1)
