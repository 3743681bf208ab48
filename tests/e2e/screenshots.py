#!/usr/bin/python3
"""Screenshots of the calculator window in each mode, for a person to compare with the
layout: the real pivella on a private Xvfb display with openbox and trayer.

    /usr/bin/python3 tests/e2e/screenshots.py PROGRAM OUT_FOLDER [--skins]

Writes classic.png, rpn.png and rpn-stack.png (RPN with the stack panel shown) into
OUT_FOLDER; each shows the window with its title bar.

With --skins it writes instead, for every skin shipped beside the program (AppSkins/*.skn)
and for the built-in skin, skin-NAME.png (the RPN window with the stack shown, started with
that skin recorded in its settings), then skin-chooser.png (the screen with the skin chooser
open over the window, one step down its list so the preview shows) and about.png (the about
box)."""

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


def dialog(session, app, caption):
    """The program's visible window named `caption`, waiting for it to be mapped."""
    def find():
        r = session.run(["xdotool", "search", "--onlyvisible", "--pid", str(app.pid),
                         "--name", caption])
        # The search also answers with other windows of the program: keep the named one.
        return [w for w in r.stdout.split() if caption in app.caption(w)]
    found = poll(find, 20)
    if not found:
        raise AssertionError("no window named %r\n%s" % (caption, app.output()))
    return found[0]


def key_to(session, window, key):
    """Activates the window, then presses the key (real key events, not sent ones)."""
    session.run(["xdotool", "windowactivate", "--sync", window], timeout=10)
    session.run(["xdotool", "key", key])


def open_menu_item(session, app, window, downs):
    """Opens the main menu with a right click on the window and picks its item number
    `downs` (1: the first item) with the keyboard."""
    app.activate(window)
    session.run(["xdotool", "mousemove", "--window", window, "200", "4", "click", "3"])
    time.sleep(0.5)
    session.run(["xdotool", "key", "--delay", "60", *(["Down"] * downs), "Return"])


def skin_shots(session, program, out):
    skins_folder = os.path.join(os.path.dirname(program), "AppSkins")
    skins = sorted(f for f in os.listdir(skins_folder) if f.lower().endswith(".skn")) \
        if os.path.isdir(skins_folder) else []
    for skin in skins + [None]:
        name = "skin-%s.png" % (os.path.splitext(skin)[0] if skin else "built-in")
        folder = make_program_folder(session, program)
        skin_file = os.path.join(folder, "AppSkins", skin) if skin else ""
        with open(os.path.join(folder, "pivella.Ini"), "w", encoding="utf-8") as f:
            f.write("[Application]\nSkinFile=%s\n[Calc]\nMode=0\n" % skin_file)
        app = Pivella(session, folder)
        try:
            window = app.window()
            app.keys(window, *"1 2 Return 3 Return 4 period 5 F3".split())
            app.read_x(window, "4.5")
            session.run(["xdotool", "mousemove", "0", "0"])
            capture(session, window, os.path.join(out, name))
            print(os.path.join(out, name))
            app.close(window)
        finally:
            app.end()

    folder = make_program_folder(session, program, "[Calc]\nMode=0\n")
    app = Pivella(session, folder)
    try:
        window = app.window()
        open_menu_item(session, app, window, 6)  # "Changer le skin d'affichage..."
        chooser = dialog(session, app, "Skin du programme")
        key_to(session, chooser, "Down")
        time.sleep(1)
        capture(session, "root", os.path.join(out, "skin-chooser.png"))
        print(os.path.join(out, "skin-chooser.png"))
        key_to(session, chooser, "Escape")
        time.sleep(1)
        open_menu_item(session, app, window, 3)  # "A Propos de Pivella "
        about = dialog(session, app, "A propos")
        capture(session, about, os.path.join(out, "about.png"))
        print(os.path.join(out, "about.png"))
        key_to(session, about, "Return")
        time.sleep(1)
        app.close(window)
    finally:
        app.end()


def main():
    args = [a for a in sys.argv[1:] if a != "--skins"]
    if len(args) != 2:
        print(__doc__)
        return 2
    program, out = os.path.abspath(args[0]), os.path.abspath(args[1])
    missing = missing_tools(extra=("import",))
    if missing:
        print("not installed: " + ", ".join(missing))
        return SKIP
    os.makedirs(out, exist_ok=True)
    with XSession(tray=True) as session:
        if "--skins" in sys.argv[1:]:
            skin_shots(session, program, out)
            return 0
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
