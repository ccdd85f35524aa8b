#!/usr/bin/env python3
"""The window front-end end to end, on a private Xvfb display.

The game opens on the main screen (the tutorial is marked as done in a fresh store); a first row
is typed with real key events, its last letter by a click on the on-screen key, and revealed; the
tiles are checked on a screenshot, again after a resize; a second row (the hidden word, read from
the log) wins, with no advertisement; Escape closes the win panel; Ctrl+Q closes the window and the store must hold the
saved grid.

usage: window_test.py KESTRUM_BINARY DATA_DIR OUTPUT_DIR
Exits 77 (skipped) when Xvfb is not installed.
"""

import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

CANVAS = (1080, 1920)
SIZE = 6                      # the selector starts on 6 letters
COLUMNS = 9                   # tiles per row in the layout
GRID_SCALE = 1 + 0.1 * (9 - SIZE)  # the main screen scales the grid up for short words
# The tile colours and the background, read from the default palette in main().
RED = YELLOW = BLUE = WHITE = CARD = None
TIMEOUT = 20


class Failure(Exception):
    pass


def until(what, predicate, timeout=TIMEOUT):
    """Polls `predicate` until it returns something true; fails naming `what`."""
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.1)


def run(*args, check=True):
    return subprocess.run(args, check=check, capture_output=True, text=True).stdout


def layout_box(name):
    """Canvas centre of object `name` on the main screen once a grid of SIZE letters is built."""
    import json
    with open(os.path.join(DATA, "layouts", "SampleScene.json"), encoding="utf-8") as f:
        layout = json.load(f)

    def live(obj, parent):
        if not obj.get("active", True):
            return False
        if parent and parent["name"] == "grid":
            return int(obj["name"][8:-1]) % COLUMNS < SIZE   # "Button (n)"
        return True

    def walk(objects, parent, cx, cy, sx, sy):
        kids = [o for o in objects if live(o, parent)]
        dx = dy = 0.0
        if parent and parent.get("centre_content") and kids:
            xs = [o.get("position", [0, 0])[0] for o in kids]
            ys = [o.get("position", [0, 0])[1] for o in kids]
            ws = [o["size"][0] / 2 for o in kids]
            hs = [o["size"][1] / 2 for o in kids]
            dx = -(min(x - w for x, w in zip(xs, ws)) + max(x + w for x, w in zip(xs, ws))) / 2
            dy = -(min(y - h for y, h in zip(ys, hs)) + max(y + h for y, h in zip(ys, hs))) / 2
        for o in kids:
            px, py = o.get("position", [0, 0])[:2]
            scale = GRID_SCALE if o["name"] == "grid" else o.get("scale", [1, 1])[0]
            x, y = cx + (px + dx) * sx, cy + (py + dy) * sy
            w, h = o["size"][0] * sx * scale, o["size"][1] * sy * scale
            if o["name"] == name:
                return x, y, w, h
            found = walk(o.get("children", []), o, x, y, sx * scale, sy * scale)
            if found:
                return found
        return None

    box = walk(layout["objects"], None, CANVAS[0] / 2, CANVAS[1] / 2, 1.0, 1.0)
    if not box:
        raise Failure(f"the layout has no live object {name!r}")
    return box


class Window:
    def __init__(self, wid):
        self.wid = wid

    def geometry(self):
        out = run("xdotool", "getwindowgeometry", self.wid)
        pos = out.split("Position:")[1].split()[0].split(",")
        size = out.split("Geometry:")[1].split()[0].split("x")
        return int(pos[0]), int(pos[1]), int(size[0]), int(size[1])

    def to_window(self, x, y):
        """Window pixel of canvas point (x, y), as the front-end letterboxes the canvas."""
        _, _, w, h = self.geometry()
        s = min(w / CANVAS[0], h / CANVAS[1])
        ox, oy = (w - CANVAS[0] * s) // 2, (h - CANVAS[1] * s) // 2
        return int(ox + x * s), int(oy + y * s)

    def click(self, name):
        x, y, _, _ = layout_box(name)
        wx, wy = self.to_window(x, y)
        run("xdotool", "mousemove", "--window", self.wid, str(wx), str(wy), "click", "1")


class Screenshot:
    def __init__(self, path):
        run("import", "-window", "root", path)
        self.path = path
        out = run("convert", path, "-format", "%w %h", "info:")
        self.width, self.height = map(int, out.split())
        self.rgb = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                                  capture_output=True).stdout

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])


def close(a, b, tolerance=14):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def tile_colour(window, shot, index):
    """Colour of tile `index` near its top-left corner, away from its letter."""
    x, y, w, h = layout_box(f"Button ({index})")
    wx, wy = window.to_window(x - 0.33 * w, y - 0.33 * h)
    left, top, _, _ = window.geometry()
    return shot.pixel(left + wx, top + wy)


def card_corner(window, shot):
    """Colour inside the win panel's sheet, near its top-left corner (it spans the canvas's width
    from 320 under its centre to the bottom edge)."""
    wx, wy = window.to_window(40, CANVAS[1] / 2 + 340)
    left, top, _, _ = window.geometry()
    return shot.pixel(left + wx, top + wy)


def row_colours(window, shot, row):
    return [tile_colour(window, shot, row * COLUMNS + c) for c in range(SIZE)]


def revealed(colours):
    return close(colours[0], RED) and all(any(close(c, k) for k in (RED, YELLOW, BLUE)) for c in colours)


def hidden_word(log):
    """The main screen logs its hidden word as "WORD : " and the word."""
    try:
        with open(log, encoding="utf-8") as f:
            return next((l.split(":", 1)[1].strip() for l in f if l.startswith("WORD : ")), None)
    except FileNotFoundError:
        return None


def read_store(path):
    with sqlite3.connect(path) as db:
        return {k: v for k, v in db.execute("SELECT key, value FROM settings")}


def palette_colours(data):
    """The default palette's colours as RGB byte triples, by name."""
    import json
    with open(os.path.join(data, "layouts", "palettes.json"), encoding="utf-8") as f:
        palettes = json.load(f)
    colours = palettes["palettes"][palettes["default"]]["colours"]

    def rgb(value):
        text = value["rgb"] if isinstance(value, dict) else value
        return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))
    return {name: rgb(value) for name, value in colours.items()}


def main():
    global DATA, RED, YELLOW, BLUE, WHITE, CARD
    kestrum, DATA, out_dir = sys.argv[1:4]
    colours = palette_colours(DATA)
    RED, YELLOW, BLUE, WHITE = (colours[n] for n in ("tile_red", "tile_yellow", "tile_grey", "tile_white"))
    CARD = colours["card"]
    if not shutil.which("Xvfb"):
        print("Xvfb is not installed; skipping the window test")
        return 77
    for tool in ("xdotool", "import", "convert"):
        if not shutil.which(tool):
            raise Failure(f"{tool} is not installed")

    work = tempfile.mkdtemp(prefix="kestrum-window-")
    read_fd, write_fd = os.pipe()
    # Xvfb picks a free display itself and writes its number on the pipe.
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=[write_fd],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    game = None
    try:
        with os.fdopen(read_fd) as f:
            display = ":" + f.readline().strip()
        os.environ["DISPLAY"] = display

        store = os.path.join(work, "settings.sqlite3")
        with sqlite3.connect(store) as db:
            db.execute("CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value)")
            db.execute("INSERT INTO settings VALUES('FirstOpen', 'int', 1)")
        log = os.path.join(work, "kestrum.log")
        shot_path = os.path.join(out_dir, "window.png")
        # The latest screenshot stays in the output directory, to look at when a step fails.
        last_shot = os.path.join(out_dir, "window-last.png")
        game = subprocess.Popen([kestrum, "--frontend", "sdl", "--data-dir", work, "--resources", DATA,
                                 "--log", log, "--ad-delay", "0"])

        window = Window(until("the window", lambda: run("xdotool", "search", "--name", "^Kestrum$",
                                                        check=False).split()[:1])[0])
        hidden = until("the hidden word in the log", lambda: hidden_word(log))
        if len(hidden) != SIZE:
            raise Failure(f"the hidden word {hidden!r} does not have {SIZE} letters")
        with open(os.path.join(DATA, "dicoProposer"), encoding="utf-8") as f:
            guess = next(w for w in (l.strip() for l in f)
                         if len(w) == SIZE and w[0] == hidden[0] and w != hidden and w.isalpha())

        until("the first frame", lambda: close(tile_colour(window, Screenshot(last_shot), 0),
                                                WHITE))
        run("xdotool", "windowfocus", "--sync", window.wid)

        # The first letter is given; the rest is typed, an accented letter folding to its base
        # letter, and the last one is a click on its key.
        typed = guess[1:-1].lower().replace("e", "é", 1)
        run("xdotool", "type", "--delay", "60", typed)
        window.click(guess[-1])
        run("xdotool", "key", "Return")

        until("the first row to be revealed",
              lambda: revealed(row_colours(window, Screenshot(last_shot), 0)))
        # Once revealed, the next row starts with the letters found in place.
        until("the second row's given letters",
              lambda: close(tile_colour(window, Screenshot(last_shot), COLUMNS), RED))
        left, top, width, height = window.geometry()
        run("convert", last_shot, "-crop", f"{width}x{height}+{left}+{top}", "+repage", shot_path)
        print(f"hidden word {hidden}, first row {guess}: screenshot in {shot_path}")

        # A resize draws the same grid at the new size.
        run("xdotool", "windowsize", window.wid, "640", "900")
        until("the resized window", lambda: window.geometry()[2:] == (640, 900))
        until("the first row in the resized window",
              lambda: revealed(row_colours(window, Screenshot(os.path.join(out_dir, "window-resized.png")), 0)))

        # The hidden word wins. The shipped settings configure no advertisement: the win panel
        # stays alone on screen; Escape closes it.
        run("xdotool", "type", "--delay", "60", hidden[1:].lower())
        run("xdotool", "key", "Return")
        until("the win panel", lambda: close(card_corner(window, Screenshot(last_shot)), CARD))
        time.sleep(2.5)
        shot = Screenshot(last_shot)
        if not close(card_corner(window, shot), CARD):
            raise Failure("something covered the win panel with the shipped settings")
        if not all(close(c, RED) for c in row_colours(window, shot, 1)):
            raise Failure("the win panel hides the winning row")
        run("xdotool", "key", "Escape")
        until("the winning row once the panel is closed", lambda: all(
            close(c, RED) for c in row_colours(window, Screenshot(last_shot), 1)))

        run("xdotool", "key", "ctrl+q")
        rc = game.wait(timeout=TIMEOUT)
        game = None
        if rc != 0:
            raise Failure(f"the game ended with status {rc}")

        saved = read_store(store)
        expected = {f"Word0{SIZE}": guess, f"Word1{SIZE}": hidden, f"row{SIZE}": 2, f"win{SIZE}": 1}
        for key, value in expected.items():
            if saved.get(key) != value:
                raise Failure(f"the store holds {key} = {saved.get(key)!r}, expected {value!r}")
        if saved.get(f"Saved{SIZE}", "nosave") == "nosave":
            raise Failure(f"the grid of {SIZE} letters is not marked as saved")
        print("the store holds both rows and the win")
        return 0
    except Failure as e:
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
