#!/usr/bin/python3
"""End-to-end checks of the program start and its settings file: settings saved by other tools
(UTF-16, CR line ends), leftovers of writes cut short, a program named like its settings file,
one running copy per display, and a running copy that is stopped.

Run through CTest, or by hand:
    PIVELLA_PROGRAM=build-test/bin/pivella /usr/bin/python3 tests/e2e/test_start_and_settings_file.py
Exits 77 (skipped) only when a tool needed to drive a window is not installed."""

import hashlib
import os
import shutil
import signal
import socket
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pivella_driver import Pivella, make_program_folder, read_settings  # noqa: E402
from test_pivella_window import PROGRAM, SessionTest, run_tests  # noqa: E402
from xsession import XSession  # noqa: E402

SETTINGS_LINES = ["; réglages écrits par un autre outil", "[Calc]", "Fix=2", "Mode=0", "",
                  "[Autre]", "Clé=Été"]


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


class SettingsFile(SessionTest):
    tray = False

    def start_with(self, settings_bytes):
        folder = make_program_folder(self.session, PROGRAM)
        with open(os.path.join(folder, "pivella.Ini"), "wb") as f:
            f.write(settings_bytes)
        app = self.start(folder)
        return app, app.window(), folder

    def test_files_of_other_tools_are_read_and_rewritten_in_utf8(self):
        cases = (
            ("UTF-16 little-endian, CR/LF",
             b"\xff\xfe" + "\r\n".join(SETTINGS_LINES).encode("utf-16-le") + b"\r\0\n\0",
             "\r\n"),
            ("UTF-16 big-endian, LF",
             b"\xfe\xff" + "\n".join(SETTINGS_LINES).encode("utf-16-be") + b"\0\n", "\n"),
            ("UTF-8, CR", "\r".join(SETTINGS_LINES).encode() + b"\r", "\n"),
        )
        for name, data, eol in cases:
            with self.subTest(name):
                app, window, folder = self.start_with(data)
                self.assertCaption(app, window, " Calculatrice RPN")  # Mode=0 was read
                self.assertIsNone(app.takes_keys(window))
                self.assertEqual(app.close(window), 0)
                with open(os.path.join(folder, "pivella.Ini"), "rb") as f:
                    after = f.read().decode("utf-8")  # fails on anything but UTF-8
                lines = after.split(eol)
                for line in SETTINGS_LINES:
                    self.assertIn(line, lines)
                self.assertEqual(read_settings(folder)["calc"]["fix"], "2")
                self.assertNotIn("\r", after.replace("\r\n", "") if eol == "\r\n" else after)

    def test_stale_temporary_copies_are_removed_at_start(self):
        folder = make_program_folder(self.session, PROGRAM, "[Calc]\nFix=3\n")
        stale = [".pivella.Ini.k2x9a1.tmp", ".pivella.Ini.0.tmp"]
        kept = [".pivella.Ini.K2X.tmp", ".pivella.Ini.k2x.tmp.old", "notes.tmp"]
        for name in stale + kept:
            with open(os.path.join(folder, name), "w") as f:
                f.write("[Calc]\nFix=")
        os.symlink(os.path.join(folder, "notes.tmp"), os.path.join(folder, ".pivella.Ini.l.tmp"))
        app = self.start(folder)
        window = app.window()
        present = set(os.listdir(folder))
        self.assertFalse(present & set(stale))
        self.assertTrue(set(kept) | {".pivella.Ini.l.tmp"} <= present)
        self.assertIsNone(app.takes_keys(window))
        self.assertEqual(app.close(window), 0)

    def test_program_named_like_its_settings_file_is_never_written(self):
        folder = make_program_folder(self.session, PROGRAM)
        program = os.path.join(folder, "pivella.Ini")
        os.rename(os.path.join(folder, "pivella"), program)
        before = digest(program)
        log = open(os.path.join(folder, "output.txt"), "w+")
        app = Pivella.__new__(Pivella)
        app.session, app.folder, app.log, app.sums = self.session, folder, log, 0
        app.proc = self.session.spawn([program], stdout=log, stderr=subprocess.STDOUT,
                                      cwd=folder)
        app.pid = app.proc.pid
        self.started.append(app)
        window = app.window()
        self.assertIsNone(app.takes_keys(window))
        self.assertEqual(app.close(window), 0)
        self.assertEqual(digest(program), before)
        self.assertIn("n'est pas un fichier de réglages", app.output())


class OneCopyPerDisplay(SessionTest):
    tray = False

    def test_a_start_on_another_display_runs_its_own_copy(self):
        folder = make_program_folder(self.session, PROGRAM)
        first = self.start(folder)
        first_window = first.window()
        with XSession(tray=False) as other:
            env = dict(other.env)
            for name in ("XDG_RUNTIME_DIR", "TMPDIR", "XDG_CONFIG_HOME", "HOME"):
                env[name] = self.session.env[name]
            second = Pivella(other, folder, env=env)
            self.started.append(second)
            second_window = second.window()  # shown where the user is
            self.assertIsNone(second.takes_keys(second_window))
            again = self.start(folder)  # the first display again: hands over
            self.assertEqual(again.wait(), 0)
            self.assertEqual(again.windows(), [])
            self.assertEqual(second.close(second_window), 0)
        self.assertIsNone(first.takes_keys(first_window))
        self.assertEqual(first.close(first_window), 0)

    def test_a_stopped_copy_is_not_taken_over(self):
        first, window, folder = self.fresh()
        runtime = self.session.env["XDG_RUNTIME_DIR"]
        name = [f for f in os.listdir(runtime) if f.startswith(" Pivella")
                and not f.endswith(".lock")][0]
        path = os.path.join(runtime, name)
        first.proc.send_signal(signal.SIGSTOP)
        waiting = []
        try:
            while True:  # fill its queue, as many starts meanwhile would
                caller = socket.socket(socket.AF_UNIX)
                caller.setblocking(False)
                try:
                    caller.connect(path)
                except BlockingIOError:
                    caller.close()
                    break
                waiting.append(caller)
            later = self.start(folder)
            self.assertEqual(later.wait(), 1)
            self.assertIn("ne répond pas", later.output())
            self.assertEqual(later.windows(), [])
        finally:
            for caller in waiting:
                caller.close()
            first.proc.send_signal(signal.SIGCONT)
        self.assertIsNone(first.takes_keys(window))
        self.assertEqual(self.all_calculator_windows(), [window])
        self.assertEqual(first.close(window), 0)


if __name__ == "__main__":
    run_tests()
