#!/usr/bin/python3
"""Screenshots of the calculator window in each mode, for a person to compare with the
layout: the real pivella on a private Xvfb display with openbox and trayer.

    /usr/bin/python3 tests/e2e/screenshots.py PROGRAM OUT_FOLDER

Writes classic.png, rpn.png and rpn-stack.png (RPN with the stack panel shown) into
OUT_FOLDER; each shows the window with its title bar."""

import hashlib
import os
import sys
import time

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pivella_driver import Pivella, make_program_folder  # noqa: E402
from xsession import SKIP, XSession, missing_tools, poll  # noqa: E402

# (file, settings file text, keys typed before the picture, X expected after them)
SHOTS = [
    ("classic.png", "[Calc]\nMode=1\n", "1 2 plus 3 Return", "15"),
    ("rpn.png", "[Calc]\nMode=0\n", "1 2 Return 3 plus", "15"),
    ("rpn-stack.png", "[Calc]\nMode=0\n", "1 Return 2 Return 3 Return 4", "4"),
]


def capture(session, window, path):
    """Takes the window, frame included, once two pictures in a row agree (painting done)."""
    def digest():
        r = session.run(["import", "-frame", "-window", window, path])
        if r.returncode != 0:
            return None
        with open(path, "rb") as f:
            return hashlib.sha256(f.read()).hexdigest()
    last = [None]

    def stable():
        time.sleep(0.3)
        now = digest()
        same = now is not None and now == last[0]
        last[0] = now
        return same
    poll(stable, 20, interval=0)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    program, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    missing = missing_tools(extra=("import",))
    if missing:
        print("not installed: " + ", ".join(missing))
        return SKIP
    os.makedirs(out, exist_ok=True)
    with XSession(tray=True) as session:
        for name, settings, keys, expected in SHOTS:
            folder = make_program_folder(session, program, settings)
            app = Pivella(session, folder)
            try:
                window = app.window()
                app.keys(window, *keys.split())
                if name == "rpn-stack.png":
                    app.keys(window, "F3")
                app.read_x(window, expected)
                # Move the pointer off the keypad so no button shows its hover look.
                session.run(["xdotool", "mousemove", "0", "0"])
                capture(session, window, os.path.join(out, name))
                print(os.path.join(out, name))
                app.close(window)
            finally:
                app.end()
    return 0


if __name__ == "__main__":
    sys.exit(main())
