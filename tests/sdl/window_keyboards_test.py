#!/usr/bin/env python3
"""Clicks on the window's drawn keys on each of the four keyboards, on a private Xvfb display.

For AZERTY, BÉPO, QWERTY and QWERTZ in turn, the game opens with « Clavier » stored as that
keyboard (settingsKeyboard) on the grid the last run saved, and a row is typed by clicks alone, the pointer on each key where that keyboard's rows place it
(tools/layouts/keyboards.json: each row centred at the layout's pitch, on the layout's row
heights), then Enter; the row must be revealed. Once the window is closed the store must hold the
four rows, each as typed: the letters clicked arrived, in order, from the places they are drawn.

usage: window_keyboards_test.py KESTRUM_BINARY DATA_DIR SOURCE_DIR
Exits 77 (skipped) when Xvfb is not installed.
"""

import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_test as w  # noqa: E402


def key_point(window, rows, letter):
    """Canvas centre of `letter`'s key on the keyboard of `rows`: the layout's rows are the first
    keyboard's, so they give the keyboard's centre, its pitch and its rows' heights."""
    first = KEYBOARDS[0]["rows"]
    size = window.size()
    a = w.layout_box(first[0][0], size)
    b = w.layout_box(first[0][1], size)
    last = w.layout_box(first[0][-1], size)
    centre, pitch = (a[0] + last[0]) / 2, b[0] - a[0]
    for r, row in enumerate(rows):
        if letter in row:
            y = w.layout_box(first[r][0], size)[1]
            return centre + (row.index(letter) - (len(row) - 1) / 2) * pitch, y
    raise w.Failure(f"no row holds {letter}")


def main():
    global KEYBOARDS
    kestrum, w.DATA, source = sys.argv[1:4]
    with open(os.path.join(source, "tools", "layouts", "keyboards.json"), encoding="utf-8") as f:
        KEYBOARDS = json.load(f)["keyboards"]
    colours = w.palette_colours(w.DATA)
    w.RED, w.YELLOW, w.BLUE, w.WHITE = (colours[n] for n in ("tile_red", "tile_yellow", "tile_grey", "tile_white"))
    if not shutil.which("Xvfb"):
        print("Xvfb is not installed; skipping the window keyboards test")
        return 77
    for tool in ("xdotool", "import", "convert"):
        if not shutil.which(tool):
            raise w.Failure(f"{tool} is not installed")

    work = tempfile.mkdtemp(prefix="kestrum-keyboards-")
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=[write_fd],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    game = None
    try:
        with os.fdopen(read_fd) as f:
            os.environ["DISPLAY"] = ":" + f.readline().strip()
        store = os.path.join(work, "settings.sqlite3")
        db = sqlite3.connect(store)
        with db:
            db.execute("CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value)")
            db.execute("INSERT INTO settings VALUES('FirstOpen', 'int', 1)")
        db.close()
        log = os.path.join(work, "kestrum.log")
        shot = os.path.join(work, "shot.png")

        def find_window():
            found = w.run("xdotool", "search", "--name", "^Kestrum$", check=False).split()
            return w.Window(found[-1]) if found else None

        # The first frame of a run: the row to type is drawn, its first tile blank or a hint.
        def first_frame(row):
            found = find_window()
            try:
                return found if found and w.close(w.tile_colour(found, w.Screenshot(shot), row * w.COLUMNS), w.WHITE) else None
            except subprocess.CalledProcessError:
                return None

        guesses = []
        # One run a keyboard, each on the grid the last one saved: a row more each time.
        for row, keyboard in enumerate(KEYBOARDS):
            db = sqlite3.connect(store)
            with db:
                db.execute("INSERT OR REPLACE INTO settings VALUES('settingsKeyboard', 'int', ?)", (keyboard["value"],))
            db.close()
            game = subprocess.Popen([kestrum, "--frontend", "sdl", "--data-dir", work, "--resources", w.DATA,
                                     "--log", log, "--ad-delay", "9999"])
            if not guesses:
                hidden = w.until("the hidden word in the log", lambda: w.hidden_word(log))
                with open(os.path.join(w.DATA, "dicoProposer"), encoding="utf-8") as f:
                    guesses = [g for g in (l.strip() for l in f) if len(g) == w.SIZE and g[0] == hidden[0]
                               and g != hidden and g.isalpha()][:len(KEYBOARDS)]
            guess = guesses[row]
            window = w.until("the first frame", lambda: first_frame(row))
            w.run("xdotool", "windowfocus", "--sync", window.wid)
            for letter in guess[1:]:
                x, y = key_point(window, keyboard["rows"], letter)
                wx, wy = window.to_window(x, y)
                w.run("xdotool", "mousemove", "--window", window.wid, str(wx), str(wy), "click", "1")
                time.sleep(0.1)
            w.run("xdotool", "key", "Return")
            w.until(f"row {row + 1}, clicked on {keyboard['name']}, to be revealed",
                    lambda: w.revealed(w.row_colours(window, w.Screenshot(shot), row)))
            print(f"{keyboard['name']}: {guess} clicked and revealed")
            w.run("xdotool", "key", "ctrl+q")
            rc = game.wait(timeout=w.TIMEOUT)
            game = None
            if rc != 0:
                raise w.Failure(f"the game ended with status {rc}")
        saved = w.read_store(store)
        for row, (keyboard, guess) in enumerate(zip(KEYBOARDS, guesses)):
            if saved.get(f"Word{row}{w.SIZE}") != guess:
                raise w.Failure(f"{keyboard['name']}: the store holds row {row + 1} as "
                                f"{saved.get(f'Word{row}{w.SIZE}')!r}, clicked {guess!r}")
        print("the store holds the four rows as clicked")
        return 0
    except w.Failure as e:
        print(f"FAIL: {e}", file=sys.stderr)
        return 1
    finally:
        if game:
            game.kill()
            game.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
