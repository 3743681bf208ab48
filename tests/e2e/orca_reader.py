"""The Orca screen reader on an XSession, speaking to nobody: what it would say is read from
its debug log (every "SPEECH OUTPUT: '...'" line).

Orca (Debian's orca), speech-dispatcher with espeak-ng, on the session's own session bus with
its accessibility bus switched on; speech goes to libao's null output, so no sound card is
needed. Everything is started here, by process id, and ended with the session."""

import os
import re
import shutil
import subprocess
import time

from xsession import poll

# Tools and Debian packages the reader needs beyond those of the display.
NEEDED = ("orca", "speech-dispatcher", "dbus-daemon", "gsettings")

# Orca's debug log is block-buffered: this makes it line-buffered, so that the test reads
# each line as soon as Orca writes it.
CUSTOMIZATIONS = """\
import orca.debug as _debug
if _debug.debugFile is not None:
    _debug.debugFile.reconfigure(line_buffering=True)
"""

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*\[?\{'established", re.S)


def missing():
    return [tool for tool in NEEDED if shutil.which(tool) is None]


def _quiet_speech_settings(home):
    """speech-dispatcher's settings with espeak-ng as the voice and libao as the output, and
    libao's output set to nothing."""
    folder = os.path.join(home, ".config", "speech-dispatcher")
    os.makedirs(folder, exist_ok=True)
    kept = []
    with open("/etc/speech-dispatcher/speechd.conf", encoding="utf-8") as f:
        for line in f:
            if re.match(r"\s*(AudioOutputMethod|DefaultModule|DefaultLanguage)\b", line):
                continue
            kept.append(line)
    kept.append('AudioOutputMethod "libao"\nDefaultModule espeak-ng\nDefaultLanguage "fr"\n')
    kept.append('AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n')
    with open(os.path.join(folder, "speechd.conf"), "w", encoding="utf-8") as f:
        f.writelines(kept)
    for sub in ("modules", "clients"):
        source = os.path.join("/etc/speech-dispatcher", sub)
        if os.path.isdir(source) and not os.path.exists(os.path.join(folder, sub)):
            shutil.copytree(source, os.path.join(folder, sub))
    with open(os.path.join(home, ".libao"), "w", encoding="utf-8") as f:
        f.write("default_driver=null\n")
    return folder


class OrcaReader:
    """Starts speech-dispatcher and Orca on `session` (whose accessibility bus is on, see
    pivella_driver.start_accessibility_bus). spoken() lists what Orca said."""

    def __init__(self, session):
        self.session = session
        self.log_path = os.path.join(session.folder, "orca-debug.log")
        self.mark = 0
        home = session.env["HOME"]
        config = _quiet_speech_settings(home)
        custom = os.path.join(home, ".local", "share", "orca")
        os.makedirs(custom, exist_ok=True)
        with open(os.path.join(custom, "orca-customizations.py"), "w", encoding="utf-8") as f:
            f.write(CUSTOMIZATIONS)
        session.run(["gsettings", "set", "org.gnome.desktop.interface",
                     "toolkit-accessibility", "true"])
        runtime = session.env["XDG_RUNTIME_DIR"]
        socket = os.path.join(runtime, "speech-dispatcher", "speechd.sock")
        os.makedirs(os.path.dirname(socket), exist_ok=True)
        self.speech = session.spawn(["speech-dispatcher", "--run-single", "--timeout", "0",
                                     "--config-dir", config, "--communication-method",
                                     "unix_socket", "--socket-path", socket])
        poll(lambda: os.path.exists(socket), 30)
        env = dict(session.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   SPEECHD_ADDRESS="unix_socket:" + socket)
        self.orca = session.spawn(["orca", "--disable", "braille", "--debug-file",
                                   self.log_path], env=env)
        if not poll(lambda: "Screen reader on" in self.log(), 90, interval=0.3):
            raise RuntimeError("Orca did not start:\n" + self.log()[-3000:])

    def log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def spoken(self):
        """What Orca said since the last forget()."""
        return SPOKEN.findall(self.log()[self.mark:])

    def forget(self):
        """What was said so far no longer counts."""
        self.mark = len(self.log())

    def wait_for(self, wanted, timeout=20):
        """Polls what Orca said since forget() until `wanted` (a function of that list) is
        true; returns the list."""
        poll(lambda: wanted(self.spoken()), timeout, interval=0.3)
        time.sleep(0.2)
        return self.spoken()

    def stop(self):
        for proc in (self.orca, self.speech):
            if proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(10)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
