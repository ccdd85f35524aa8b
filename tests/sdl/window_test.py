#!/usr/bin/env python3
"""The window front-end end to end, on a private Xvfb display.

The game opens on the main screen (the tutorial is marked as done in a fresh store); a first row
is typed with real key events, its last letter by a click on the on-screen key, and revealed; the
tiles are checked on a screenshot, again after resizes to 640 x 900, 800 x 600 (landscape) and
600 x 1000, where the canvas takes the window's shape (no bands, the keyboard flush with the
bottom; the screenshots stay in OUTPUT_DIR); a second row (the hidden word, read from
the log) wins, with no advertisement; Escape closes the win panel; the store holds the saved grid.
Then ↻ opens the next grid, a row is accepted there, and ↻ « Oui » abandons it: the store counts
it lost and the streak ended. Ctrl+Q closes the window.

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
RED = YELLOW = BLUE = WHITE = CARD = BACKGROUND = BUTTON = None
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


def canvas_of(width, height):
    """The canvas of a window of width x height pixels: the layout's reference grown along one axis
    to the window's shape (platform/placement.h), landscape with its own reference when wider."""
    import json
    with open(os.path.join(DATA, "layouts", "SampleScene.json"), encoding="utf-8") as f:
        layout = json.load(f)
    landscape = width > height and "landscape_canvas" in layout
    rw, rh = layout["landscape_canvas"] if landscape else layout["canvas"]
    if width / height > rw / rh:
        return layout, landscape, (rw, rh), (rh * width / height, rh)
    return layout, landscape, (rw, rh), (rw, rw * height / width)


def layout_box(name, window_size=None, shown=()):
    """Canvas centre and size of object `name` on the main screen once a grid of SIZE letters is
    built, as the window places it on a canvas of its shape: anchors, fits and the grid's centring
    (the placement of platform/placement.cpp). The objects named in `shown` are taken as on screen,
    whatever the layout starts them as (a panel the screen opens); `shown=True` takes `name` so (a
    control the screen shows after a game)."""
    shown = {name} if shown is True else set(shown)
    layout, landscape, (rw, rh), (cw, ch) = canvas_of(*(window_size or CANVAS))

    def live(obj, parent):
        if not obj.get("active", True) and obj["name"] not in shown:
            return False
        if parent and parent["name"] == "grid":
            return int(obj["name"][8:-1]) % COLUMNS < SIZE   # "Button (n)"
        return True

    def arrangement(o):
        a = o.get("landscape") if landscape else None
        a = a or o
        return (a.get("position", [0, 0])[:2], a["size"][:2], a.get("anchor", ["centre", "centre"]),
                a.get("fit"))

    def follow(anchor, grow, centre, size):
        if anchor in ("left", "top"):
            return centre - grow / 2, size
        if anchor in ("right", "bottom"):
            return centre + grow / 2, size
        if anchor == "stretch":
            return centre, size + grow
        return centre, size

    def walk(objects, parent, cx, cy, sx, sy, gx, gy):
        kids = [o for o in objects if live(o, parent)]
        dx = dy = 0.0
        bbox = None
        if parent and parent.get("centre_content") and kids:
            xs = [o.get("position", [0, 0])[0] for o in kids]
            ys = [o.get("position", [0, 0])[1] for o in kids]
            ws = [o["size"][0] / 2 for o in kids]
            hs = [o["size"][1] / 2 for o in kids]
            dx = -(min(x - w for x, w in zip(xs, ws)) + max(x + w for x, w in zip(xs, ws))) / 2
            dy = -(min(y - h for y, h in zip(ys, hs)) + max(y + h for y, h in zip(ys, hs))) / 2
        for o in kids:
            (px, py), (w, h), (ax, ay), fit = arrangement(o)
            px, bw = follow(ax, gx, px + dx, w)
            py, bh = follow(ay, gy, py + dy, h)
            scale = GRID_SCALE if o["name"] == "grid" else o.get("scale", [1, 1])[0]
            x, y = cx + px * sx, cy + py * sy
            if o["name"] == name:
                return x, y, bw * sx * scale, bh * sy * scale
            f, igx, igy = 1.0, bw - w, bh - h
            if fit:
                content = fit.get("content")
                if not content:
                    content = [w, h]
                    if o.get("centre_content"):
                        tiles = [c for c in o.get("children", []) if live(c, o)]
                        content = [max(c["position"][0] + c["size"][0] / 2 for c in tiles) -
                                   min(c["position"][0] - c["size"][0] / 2 for c in tiles),
                                   max(c["position"][1] + c["size"][1] / 2 for c in tiles) -
                                   min(c["position"][1] - c["size"][1] / 2 for c in tiles)]
                f = min(bw / (content[0] * scale), bh / (content[1] * scale), fit.get("most", 1))
                igx, igy = bw / (f * scale) - w, bh / (f * scale) - h
            found = walk(o.get("children", []), o, x, y, sx * scale * f, sy * scale * f, igx, igy)
            if found:
                return found
        return None

    box = walk(layout["objects"], None, cw / 2, ch / 2, 1.0, 1.0, cw - rw, ch - rh)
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

    def size(self):
        return self.geometry()[2:]

    def to_window(self, x, y):
        """Window pixel of canvas point (x, y): the canvas has the window's shape and fills it."""
        _, _, w, h = self.geometry()
        cw, ch = canvas_of(w, h)[3]
        s = min(w / cw, h / ch)
        ox, oy = (w - cw * s) // 2, (h - ch * s) // 2
        return int(ox + x * s), int(oy + y * s)

    def click(self, name, opened=()):
        x, y, _, _ = layout_box(name, self.size(), shown=opened)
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
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise Failure(f"{x},{y} is off the screen")
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])


def close(a, b, tolerance=14):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def tile_colour(window, shot, index):
    """Colour of tile `index` near its top-left corner, away from its letter."""
    x, y, w, h = layout_box(f"Button ({index})", window.size())
    wx, wy = window.to_window(x - 0.33 * w, y - 0.33 * h)
    left, top, _, _ = window.geometry()
    return shot.pixel(left + wx, top + wy)


def tile_edge_colour(window, shot, index):
    """Colour of tile `index` just inside its left edge, half-way down: a hint's outline."""
    x, y, w, h = layout_box(f"Button ({index})", window.size())
    wx, wy = window.to_window(x - 0.47 * w, y)
    left, top, _, _ = window.geometry()
    return shot.pixel(left + wx, top + wy)


def card_corner(window, shot, card="win_canvas_card", opened=()):
    """Colour inside a panel's card (the win panel's sheet), near its top-left corner."""
    x, y, w, h = layout_box(card, window.size(), shown=opened)
    wx, wy = window.to_window(x - w / 2 + 40, y - h / 2 + 30)
    left, top, _, _ = window.geometry()
    return shot.pixel(left + wx, top + wy)


def row_colours(window, shot, row):
    return [tile_colour(window, shot, row * COLUMNS + c) for c in range(SIZE)]


def revealed(colours):
    return close(colours[0], RED) and all(any(close(c, k) for k in (RED, YELLOW, BLUE)) for c in colours)


def hidden_words(log):
    """The main screen logs each grid's hidden word as "WORD : " and the word, in order."""
    try:
        with open(log, encoding="utf-8") as f:
            return [l.split(":", 1)[1].strip() for l in f if l.startswith("WORD : ")]
    except FileNotFoundError:
        return []


def hidden_word(log):
    return (hidden_words(log) or [None])[0]


def accepted_guess(size, first, hidden):
    with open(os.path.join(DATA, "dicoProposer"), encoding="utf-8") as f:
        return next(w for w in (l.strip() for l in f)
                    if len(w) == size and w[0] == first and w != hidden and w.isalpha())


def read_store(path):
    # Closed at once: the game opens its store exclusively, and is started again on it.
    db = sqlite3.connect(path)
    try:
        return {k: v for k, v in db.execute("SELECT key, value FROM settings")}
    finally:
        db.close()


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
    global DATA, RED, YELLOW, BLUE, WHITE, CARD, BACKGROUND, BUTTON
    kestrum, DATA, out_dir = sys.argv[1:4]
    colours = palette_colours(DATA)
    RED, YELLOW, BLUE, WHITE = (colours[n] for n in ("tile_red", "tile_yellow", "tile_grey", "tile_white"))
    CARD = colours["card"]
    BUTTON = colours["button"]
    BACKGROUND = colours["background"]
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

        # SDL may replace the window it first made when its renderer wants another kind (OpenGL):
        # the one found is looked for again until the first frame is in it.
        def find_window():
            found = run("xdotool", "search", "--name", "^Kestrum$", check=False).split()
            return Window(found[-1]) if found else None

        window = until("the window", find_window)
        hidden = until("the hidden word in the log", lambda: hidden_word(log))
        if len(hidden) != SIZE:
            raise Failure(f"the hidden word {hidden!r} does not have {SIZE} letters")
        guess = accepted_guess(SIZE, hidden[0], hidden)

        def first_frame():
            found = find_window()
            try:
                return found if found and close(tile_colour(found, Screenshot(last_shot), 0), WHITE) else None
            except subprocess.CalledProcessError:  # the window went as it was read
                return None

        window = until("the first frame", first_frame)
        run("xdotool", "windowfocus", "--sync", window.wid)

        # The first letter is given; the rest is typed, an accented letter folding to its base
        # letter, and the last one is a click on its key.
        typed = guess[1:-1].lower().replace("e", "é", 1)
        run("xdotool", "type", "--delay", "60", typed)
        window.click(guess[-1])
        run("xdotool", "key", "Return")

        until("the first row to be revealed",
              lambda: revealed(row_colours(window, Screenshot(last_shot), 0)))
        # Once revealed, the next row starts with the letters found in place, drawn as hints: the
        # blank tile inside a red outline, never a red tile a player could take for a result.
        until("the second row's given letters",
              lambda: close(tile_edge_colour(window, Screenshot(last_shot), COLUMNS), RED))
        if not close(tile_colour(window, Screenshot(last_shot), COLUMNS), WHITE):
            raise Failure("the second row's given letter is filled as a result, not drawn as a hint")
        left, top, width, height = window.geometry()
        run("convert", last_shot, "-crop", f"{width}x{height}+{left}+{top}", "+repage", shot_path)
        print(f"hidden word {hidden}, first row {guess}: screenshot in {shot_path}")

        # A resize draws the same grid at the new size, the canvas in the window's shape: no bands,
        # the keyboard flush with the bottom (landscape: on the right).
        for width, height in ((640, 900), (800, 600), (600, 1000)):
            run("xdotool", "windowmove", window.wid, "0", "0")
            run("xdotool", "windowsize", window.wid, str(width), str(height))
            until(f"the window at {width}x{height}", lambda: window.geometry()[2:] == (width, height))
            path = os.path.join(out_dir, f"window-{width}x{height}.png")
            until(f"the first row at {width}x{height}", lambda: revealed(row_colours(window, Screenshot(path), 0)))
            shot = Screenshot(path)
            left, top, _, _ = window.geometry()
            x, y, w, h = layout_box("W", (width, height))
            wx, wy = window.to_window(x, y + h / 2 - 6)
            if not close(shot.pixel(left + wx, top + wy), WHITE):
                raise Failure(f"at {width}x{height} the key W is not where the layout puts it")
            if height - wy > 24:
                raise Failure(f"at {width}x{height} the keyboard ends {height - wy} px above the bottom")
            # The corners are the screen's background, not a band of another colour.
            for cx, cy in ((1, 1), (width - 2, height - 2)):
                if not close(shot.pixel(left + cx, top + cy), BACKGROUND):
                    raise Failure(f"at {width}x{height} the corner {cx},{cy} is {shot.pixel(left + cx, top + cy)}")
            left, top, width, height = window.geometry()
            run("convert", path, "-crop", f"{width}x{height}+{left}+{top}", "+repage", path)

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
        # « Nouvelle grille » beside « Résultat »: each drawn as a button, just inside its left edge.
        def button_drawn(name):
            x, y, w, h = layout_box(name, window.size(), shown=True)
            wx, wy = window.to_window(x - 0.45 * w, y)
            left, top, _, _ = window.geometry()
            return close(Screenshot(last_shot).pixel(left + wx, top + wy), BUTTON)
        for name in ("result_btn", "result_new", "share_obj"):
            until(f"{name} in the keyboard's place", lambda: button_drawn(name))

        run("xdotool", "key", "ctrl+q")
        rc = game.wait(timeout=TIMEOUT)
        game = None
        if rc != 0:
            raise Failure(f"the game ended with status {rc}")

        saved = read_store(store)
        expected = {f"Word0{SIZE}": guess, f"Word1{SIZE}": hidden, f"row{SIZE}": 2, f"win{SIZE}": 1,
                    f"statsStreak{SIZE}": 1}
        for key, value in expected.items():
            if saved.get(key) != value:
                raise Failure(f"the store holds {key} = {saved.get(key)!r}, expected {value!r}")
        if saved.get(f"Saved{SIZE}", "nosave") == "nosave":
            raise Failure(f"the grid of {SIZE} letters is not marked as saved")
        print("the store holds both rows and the win")

        # Opened again on the finished grid, ↻ opens the next one at once; after a row accepted
        # there (its reveal done: the hints are drawn), ↻ asks, and « Oui » counts the grid as lost.
        game = subprocess.Popen([kestrum, "--frontend", "sdl", "--data-dir", work, "--resources", DATA,
                                 "--log", log, "--ad-delay", "0"])
        def finished_grid_drawn():
            found = find_window()
            try:
                return found if found and revealed(row_colours(found, Screenshot(last_shot), 1)) else None
            except subprocess.CalledProcessError:
                return None

        window = until("the window again, on the finished grid", finished_grid_drawn)
        run("xdotool", "windowfocus", "--sync", window.wid)
        words_before = len(hidden_words(log))
        window.click("reset_btn")
        following = until("the next grid's word", lambda: hidden_words(log)[words_before:words_before + 1])[0]
        row = accepted_guess(SIZE, following[0], following)
        run("xdotool", "type", "--delay", "60", row[1:].lower())
        run("xdotool", "key", "Return")
        until("the next grid's first row and its hints",
              lambda: close(tile_edge_colour(window, Screenshot(last_shot), COLUMNS), RED))
        window.click("reset_btn")
        until("the question", lambda: close(card_corner(window, Screenshot(last_shot), "reset_confirm_card",
                                                             {"reset_confirm"}), CARD))
        window.click("reset_yes", {"reset_confirm"})
        until("a new grid", lambda: not close(tile_edge_colour(window, Screenshot(last_shot), COLUMNS), RED))
        run("xdotool", "key", "ctrl+q")
        rc = game.wait(timeout=TIMEOUT)
        game = None
        if rc != 0:
            raise Failure(f"the game ended with status {rc}")
        saved = read_store(store)
        expected = {f"statsWin{SIZE}": 1, f"statsLoose{SIZE}": 1, "statsTotalLoose": 1, f"statsStreak{SIZE}": 0,
                    "statsTotalStreak": 0, f"statsBestStreak{SIZE}": 1}
        for key, value in expected.items():
            if saved.get(key) != value:
                raise Failure(f"after « Oui » the store holds {key} = {saved.get(key)!r}, expected {value!r}")
        print("the grid abandoned after an accepted row counts as lost and ends the streak")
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
