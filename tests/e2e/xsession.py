"""A private X display for driving the real program: Xvfb on a free display number,
the openbox window manager (without one, new windows get no focus) and, when asked, the
trayer notification area. Everything is started by this module, tracked by process id and
ended by it; nothing else on the machine is touched."""

import ctypes
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

# Exit status that CTest reads as "skipped" (SKIP_RETURN_CODE).
SKIP = 77

# Tools without which the window cannot be driven at all.
NEEDED_TOOLS = ("Xvfb", "openbox", "xdotool", "xclip", "xprop", "xwininfo")

_libc = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1


def _die_with_parent():
    # Runs in each child before exec: if the test process dies (a CTest time-out kills it),
    # the child is ended too instead of being left running.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


def missing_tools(extra=()):
    return [t for t in NEEDED_TOOLS + tuple(extra) if shutil.which(t) is None]


def poll(what, timeout, interval=0.1):
    """Calls `what` until it returns something true, or `timeout` seconds have passed.
    Returns the last result."""
    deadline = time.monotonic() + timeout
    while True:
        result = what()
        if result or time.monotonic() >= deadline:
            return result
        time.sleep(interval)


class XSession:
    """with XSession(tray=True) as x: ... x.env is the environment for programs on it;
    x.tray tells whether a notification area really runs."""

    def __init__(self, tray=True, size="1280x1024x24"):
        self.tray = tray
        self.size = size
        self.children = []  # every process this session started, oldest first
        self.folder = None
        self.env = None
        self.display = None

    # --- start and stop -------------------------------------------------------------------

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()

    def start(self):
        self.folder = tempfile.mkdtemp(prefix="pivella-e2e-")
        home = os.path.join(self.folder, "home")
        runtime = os.path.join(self.folder, "runtime")
        for d in (home, runtime, os.path.join(self.folder, "tmp")):
            os.makedirs(d, mode=0o700)
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                            "XAUTHORITY", "SESSION_MANAGER")}
        env.update({
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local/share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_RUNTIME_DIR": runtime,
            "TMPDIR": os.path.join(self.folder, "tmp"),
            # No session bus: a bus address that leads nowhere keeps libdbus from launching
            # a bus daemon of its own that would outlive the test.
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + os.path.join(self.folder, "no-bus"),
            "QT_QPA_PLATFORM": "xcb",
            "LC_ALL": "C.UTF-8",
        })
        self.env = env
        self.display = self._start_xvfb()
        env["DISPLAY"] = self.display
        self.spawn(["openbox", "--sm-disable"])
        if not poll(self._window_manager_ready, 60):
            raise RuntimeError("openbox did not take over the display")
        # The notification area is optional: without trayer the program behaves as on a
        # desktop without one, which the tests accept as well.
        self.tray = self.tray and shutil.which("trayer") is not None
        if self.tray:
            self.spawn(["trayer", "--edge", "bottom", "--align", "right", "--widthtype",
                        "request", "--height", "32", "--SetDockType", "true"])
            if not poll(lambda: self.run(["xdotool", "search", "--classname", "trayer"]).stdout,
                        60):
                raise RuntimeError("trayer did not start")

    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        try:
            self.spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.size,
                        "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,))
        finally:
            os.close(write_end)
        number = b""
        deadline = time.monotonic() + 60
        with os.fdopen(read_end, "rb", buffering=0) as pipe:
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([pipe], [], [], left)[0]:
                    raise RuntimeError("Xvfb gave no display number")
                chunk = pipe.read(64)
                if not chunk:
                    raise RuntimeError("Xvfb ended before giving a display number")
                number += chunk
        return ":" + number.decode().strip()

    def _window_manager_ready(self):
        out = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]).stdout
        return "window id" in out

    def stop(self):
        """Ends every process of the session, newest first, then removes its folder."""
        for proc in reversed(self.children):
            end_process(proc)
        self.children = []
        if self.folder:
            shutil.rmtree(self.folder, ignore_errors=True)
            self.folder = None

    # --- running programs on the display --------------------------------------------------

    def spawn(self, argv, env=None, **kw):
        kw.setdefault("stdin", subprocess.DEVNULL)
        kw.setdefault("stdout", subprocess.DEVNULL)
        kw.setdefault("stderr", subprocess.DEVNULL)
        proc = subprocess.Popen(argv, env=env or self.env, preexec_fn=_die_with_parent, **kw)
        self.children.append(proc)
        return proc

    def run(self, argv, timeout=30, env=None):
        """Runs a short tool to its end; never raises on its failure."""
        try:
            return subprocess.run(argv, env=env or self.env, capture_output=True, text=True,
                                  timeout=timeout, preexec_fn=_die_with_parent)
        except subprocess.TimeoutExpired as e:
            return subprocess.CompletedProcess(argv, -1, e.stdout or "", e.stderr or "")


def end_process(proc, grace=10):
    """Ends one process this program started: politely, then by force."""
    if proc.poll() is not None:
        return proc.returncode
    proc.terminate()
    try:
        return proc.wait(grace)
    except subprocess.TimeoutExpired:
        proc.kill()
        return proc.wait()
