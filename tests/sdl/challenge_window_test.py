#!/usr/bin/env python3
"""A friend's challenge between two new players, each in a real window on a private Xvfb display.

The creator (the tutorial done) makes a challenge of a word of their own in « Créer un défi »; its
code is read off the screenshot, never the clipboard, and must be the code the game made (its log
says which). A whole message pasted with Ctrl+V in « Défi » types the code alone. The friend starts
with a fresh data directory (a first launch) and `--defi` with the code read: the invitation shows
in the grid's place, « Jouer le défi » opens the challenge under the rules, Escape closes them, two
rows win it, and « Défier en retour » shows the code of a word of their own, read off the screen
too. After a restart, the first code typed again in « Défi » brings the finished grid back: the
same colours, and the challenge's keys in the store as they were.

The screen is read by the shapes of its letters: the game types each letter A to Z in the code's
own text box first (« Défi » typing them), so the letters of a code are recognised against the
game's own drawing of them, in its font at its size.

usage: challenge_window_test.py KESTRUM_BINARY DATA_DIR CHALLENGE_CODE_TOOL OUTPUT_DIR
Exits 77 (skipped) when Xvfb is not installed.
"""

import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
from contextlib import closing

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_test as w  # noqa: E402
from window_test import Failure, Screenshot, Window, close, run, until  # noqa: E402

# The letters A to Z, typed in the code's box a few at a time, each beside an I, whose plain stem
# never touches the letter next to it: every letter is a shape of its own there.
SAMPLES = ["AIBICIDIEIFI", "GIHIJIKILIMI", "NIOIPIQIRISI", "TIUIVIWIXIYI", "ZI"]
CODE = re.compile(r"[A-Z]{4} [A-Z]{4} [A-Z]{1,4}")


def grey(path, box):
    """The pixels of `box` (left, top, width, height) of a screenshot, one grey byte each."""
    left, top, width, height = box
    data = subprocess.run(["convert", path, "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                           "-colorspace", "Gray", "-depth", "8", "gray:-"], check=True,
                          capture_output=True).stdout
    return [data[y * width:(y + 1) * width] for y in range(height)]


def shapes(rows):
    """The letters drawn in `rows`, left to right: each a set of ink pixels from its box's top left
    corner, with its box. Ink is what stands apart from the box's most common grey (the card); a
    shape that touches the edge (the card's rounded corners) is none."""
    height, width = len(rows), len(rows[0])
    counts = [0] * 256
    for row in rows:
        for v in row:
            counts[v] += 1
    card = counts.index(max(counts))
    far = max(range(256), key=lambda v: abs(v - card) if counts[v] else -1)
    threshold = abs(far - card) / 2
    ink = [[abs(v - card) > threshold for v in row] for row in rows]
    seen = [[False] * width for _ in range(height)]
    found = []
    for y in range(height):
        for x in range(width):
            if not ink[y][x] or seen[y][x]:
                continue
            stack, pixels = [(x, y)], []
            seen[y][x] = True
            while stack:
                px, py = stack.pop()
                pixels.append((px, py))
                for nx in (px - 1, px, px + 1):
                    for ny in (py - 1, py, py + 1):
                        if 0 <= nx < width and 0 <= ny < height and ink[ny][nx] and not seen[ny][nx]:
                            seen[ny][nx] = True
                            stack.append((nx, ny))
            xs, ys = [p[0] for p in pixels], [p[1] for p in pixels]
            x0, y0, x1, y1 = min(xs), min(ys), max(xs), max(ys)
            if x0 == 0 or y0 == 0 or x1 == width - 1 or y1 == height - 1 or len(pixels) < 8:
                continue
            found.append(((x0, y0, x1, y1), frozenset(pixels)))
    return sorted(found, key=lambda s: s[0][0])


def placed(letter, left=None, right=None):
    """The pixels of a letter learnt (its box, its pixels), moved so that its box starts at `left`
    or ends at `right`, at the height it was drawn."""
    (x0, _, x1, _), pixels = letter
    dx = left - x0 if left is not None else right - x1
    return frozenset((x + dx, y) for x, y in pixels)


def likeness(a, b):
    return len(a & b) / len(a | b)


class Reader:
    """Reads the text of one box of the main screen from screenshots, by the shapes of letters."""

    def __init__(self, window, name, out):
        self.window, self.name, self.out = window, name, out
        self.letters = {}

    def box(self):
        x, y, width, height = w.layout_box(self.name, self.window.size(), shown=("defi_entry",))
        left, top, _, _ = self.window.geometry()
        wx, wy = self.window.to_window(x - width / 2, y - height / 2)
        wx2, wy2 = self.window.to_window(x + width / 2, y + height / 2)
        return left + wx, top + wy, wx2 - wx, wy2 - wy

    def shot(self, label):
        path = os.path.join(self.out, f"challenge-window-{label}.png")
        Screenshot(path)
        return shapes(grey(path, self.box()))

    def learn(self, text, label):
        found = self.shot(label)
        if len(found) != len(text):
            raise Failure(f"{len(found)} shapes where {text!r} was typed in {self.name}")
        for letter, shape in zip(text, found):
            self.letters.setdefault(letter, shape)

    def recognise(self, box, shape):
        """The letters of one shape: one letter, or two or three drawn so close that they touch
        (« KA »): the first from the shape's left edge, the last to its right edge, and one between
        them where the first ends."""
        x0, _, x1, _ = box
        best, score = "", 0.0

        def consider(text, pixels):
            nonlocal best, score
            alike = likeness(shape, pixels)
            if alike > score:
                best, score = text, alike

        # A reading with fewer letters is taken when it is all but exact: two letters can look
        # like one wide one, and a thin I fits in the joint of any two.
        for k, v in self.letters.items():
            consider(k, placed(v, left=x0))
        if score >= 0.95:
            return best

        # The letters that fit inside the shape at its left and at its right edge.
        def inside(pixels):
            return len(pixels & shape) / len(pixels) >= 0.9

        firsts = [(k, placed(v, left=x0)) for k, v in self.letters.items() if inside(placed(v, left=x0))]
        lasts = [(k, placed(v, right=x1)) for k, v in self.letters.items() if inside(placed(v, right=x1))]
        for a, pa in firsts:
            for c, pc in lasts:
                consider(a + c, pa | pc)
        if score >= 0.95:
            return best
        for a, pa in firsts:
            for c, pc in lasts:
                end = max(x for x, _ in pa)
                for b, vb in self.letters.items():
                    for left in range(end - 4, end + 3):
                        pb = placed(vb, left=left)
                        if inside(pb):
                            consider(a + b + c, pa | pb | pc)
        if score < 0.8:
            raise Failure(f"a shape in {self.name} is no letter (at best {best}, {score:.2f} alike)")
        return best

    def read(self, label):
        """The text of the box, with a space wherever a gap is wider than 0.4 of a letter."""
        found = self.shot(label)
        if not found:
            return ""
        widths = sorted(v[0][2] - v[0][0] + 1 for v in self.letters.values())
        space = widths[len(widths) // 2] * 0.4
        text, right = "", None
        for box, shape in found:
            if right is not None and box[0] - right > space:
                text += " "
            text += self.recognise(box, shape)
            right = box[2]
        return text


class Game:
    def __init__(self, kestrum, data, work, args=()):
        self.work = work
        os.makedirs(work, exist_ok=True)
        self.log = os.path.join(work, "kestrum.log")
        self.process = subprocess.Popen([kestrum, "--frontend", "sdl", "--data-dir", work, "--resources", data,
                                         "--log", self.log, "--ad-delay", "0", "--editor", *args])

        def find():
            found = run("xdotool", "search", "--name", "^Kestrum$", check=False).split()
            return Window(found[-1]) if found else None

        self.window = until("the window", find)
        until("the first frame", lambda: self.logged("WORD : "))
        time.sleep(1)
        self.window = until("the window", find)
        run("xdotool", "windowfocus", "--sync", self.window.wid)

    def logged(self, prefix):
        try:
            with open(self.log, encoding="utf-8") as f:
                return [l[len(prefix):].strip() for l in f if l.startswith(prefix)]
        except FileNotFoundError:
            return []

    def click(self, name, shown=()):
        x, y, _, _ = w.layout_box(name, self.window.size(), shown=shown)
        wx, wy = self.window.to_window(x, y)
        run("xdotool", "mousemove", "--window", self.window.wid, str(wx), str(wy), "click", "1")
        time.sleep(0.5)

    def keys(self, *keys):
        for k in keys:
            run("xdotool", "key", k)
            time.sleep(0.3)

    def type(self, letters):
        run("xdotool", "type", "--delay", "60", letters.lower())
        time.sleep(0.3)

    def play(self, word):
        self.type(word[1:])
        self.keys("Return")
        time.sleep(0.45 * len(word) + 0.8)

    def quit(self):
        self.keys("ctrl+q")
        rc = self.process.wait(timeout=w.TIMEOUT)
        if rc != 0:
            raise Failure(f"the game ended with status {rc}")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def learn_letters(game, reader):
    """« Défi » typing every letter in the code's box, then Escape."""
    for i, sample in enumerate(SAMPLES):
        game.click("stats_btn")
        game.click("defi_btn", shown=("stats_canvas",))
        game.type(sample)
        reader.learn(sample, f"letters-{i}")
        game.keys("Escape")
    missing = set("ABCDEFGHIJKLMNOPQRSTUVWXYZ") - set(reader.letters)
    if missing:
        raise Failure(f"letters never seen: {sorted(missing)}")


def row_colours(game, shot, row, size):
    return [w.tile_colour(game.window, shot, row * w.COLUMNS + c) for c in range(size)]


def challenge_keys(path):
    with closing(sqlite3.connect(path)) as db:
        return {k: v for k, v in db.execute("SELECT key, value FROM settings") if k.startswith("defi")}


def main():
    kestrum, data, code_tool, out = sys.argv[1:5]
    if not shutil.which("Xvfb"):
        print("Xvfb is not installed; skipping the challenge window test")
        return 77
    for tool in ("xdotool", "import", "convert", "xclip"):
        if not shutil.which(tool):
            raise Failure(f"{tool} is not installed")
    w.DATA = data
    colours = w.palette_colours(data)
    w.RED, w.YELLOW, w.BLUE, w.WHITE = (colours[n] for n in ("tile_red", "tile_yellow", "tile_grey", "tile_white"))
    w.CARD = colours["card"]
    with open(os.path.join(data, "dicoProposer"), encoding="utf-8") as f:
        guesses = [l.strip() for l in f if l.strip().isalpha()]
    own = next(g for g in guesses if len(g) == 8 and sum(1 for h in guesses if len(h) == 8 and h[0] == g[0]) > 10)
    other = next(g for g in guesses if len(g) == 8 and g[0] == own[0] and g != own)
    back = next(g for g in guesses if len(g) == 7)
    # The grid's tiles are placed for the challenge's size.
    w.SIZE, w.GRID_SCALE = len(own), 1 + 0.1 * (9 - len(own))

    root = tempfile.mkdtemp(prefix="kestrum-challenge-window-")
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    game = None
    try:
        with os.fdopen(read_fd) as f:
            os.environ["DISPLAY"] = ":" + f.readline().strip()

        # The creator: the tutorial done.
        creator = os.path.join(root, "creator")
        os.makedirs(creator)
        with closing(sqlite3.connect(os.path.join(creator, "settings.sqlite3"))) as db:
            db.execute("CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value)")
            db.execute("INSERT INTO settings VALUES('FirstOpen', 'int', 1)")
            db.commit()
        game = Game(kestrum, data, creator)
        reader = Reader(game.window, "defi_entry_text", out)
        learn_letters(game, reader)
        game.click("stats_btn")
        game.click("defi_create_btn", shown=("stats_canvas",))
        game.type(own)
        game.keys("Return")
        shown = reader.read("code")
        made = game.logged("Défi partagé : ")
        if not CODE.fullmatch(shown):
            raise Failure(f"the code on the creator's screen reads {shown!r}, not groups of four")
        code = shown.replace(" ", "")
        if made != [code]:
            raise Failure(f"the screen shows {code}, the game made {made}")
        print(f"the creator's screen shows {shown}")
        game.keys("Escape")

        # The whole message pasted with Ctrl+V in « Défi »: its code alone is typed.
        message = f"Trouveras-tu mon mot ? Dans Kestrum : \u25ae \u2192 D\u00e9fi \u2192 {shown}\n"
        subprocess.run(["xclip", "-selection", "clipboard"], input=message, text=True, check=True)
        game.click("stats_btn")
        game.click("defi_btn", shown=("stats_canvas",))
        game.keys("ctrl+v")
        pasted = reader.read("pasted")
        if pasted != code:
            raise Failure(f"Ctrl+V of the message typed {pasted!r}, not {code}")
        print("Ctrl+V in « Défi » typed the code of the message")
        game.keys("Escape")
        game.quit()

        # The friend: a first launch, by the code read off the screen.
        friend = os.path.join(root, "friend")
        game = Game(kestrum, data, friend, ["--defi", code])
        reader.window = game.window
        shot = Screenshot(os.path.join(out, "challenge-window-invitation.png"))
        x, y, width, height = w.layout_box("invitation_play", game.window.size(), shown=("challenge_invitation",))
        left, top, _, _ = game.window.geometry()
        wx, wy = game.window.to_window(x - width * 0.4, y)
        if not close(shot.pixel(left + wx, top + wy), colours["button"]):
            raise Failure("no « Jouer le défi » on a first launch by a challenge")
        if close(w.tile_colour(game.window, shot, 0), w.WHITE):
            raise Failure("the grid shows under the invitation")
        game.click("invitation_play", shown=("challenge_invitation",))
        game.keys("Escape")
        words = game.logged("WORD : ")
        if words[-1:] != [own]:
            raise Failure(f"« Jouer le défi » opened {words[-1:]}, not the challenge of {own}")
        game.play(other)
        game.play(own)
        until("the win panel", lambda: close(w.card_corner(game.window, Screenshot(os.path.join(out, "challenge-window-won.png"))), w.CARD))
        game.click("win_defi", shown=("win_canvas",))
        game.type(back)
        game.keys("Return")
        sent = reader.read("back")
        if not CODE.fullmatch(sent) or sent.replace(" ", "") == code:
            raise Failure(f"« Défier en retour » shows {sent!r}")
        if game.logged("Défi partagé : ") != [sent.replace(" ", "")]:
            raise Failure(f"the screen shows {sent}, the game made {game.logged('Défi partagé : ')}")
        print(f"« Défier en retour » shows {sent}")
        game.keys("Escape")
        shot = Screenshot(os.path.join(out, "challenge-window-finished.png"))
        finished = [row_colours(game, shot, r, len(own)) for r in (0, 1)]
        if not all(close(c, w.RED) for c in finished[1]):
            raise Failure("the finished challenge's second row is not all red")
        game.quit()
        kept = challenge_keys(os.path.join(friend, "settings.sqlite3"))

        # Again, without the link: the code typed in « Défi » brings the finished grid back.
        game = Game(kestrum, data, friend)
        reader.window = game.window
        game.click("stats_btn")
        game.click("defi_btn", shown=("stats_canvas",))
        game.type(code)
        game.keys("Return")
        time.sleep(1)
        game.type(other[1:])
        game.keys("Return")
        time.sleep(1)
        shot = Screenshot(os.path.join(out, "challenge-window-again.png"))
        again = [row_colours(game, shot, r, len(own)) for r in (0, 1, 2)]
        if not all(close(a, b) for a, b in zip(again[0] + again[1], finished[0] + finished[1])):
            raise Failure("the code typed again does not bring back the finished grid")
        if not all(close(c, w.WHITE) for c in again[2]):
            raise Failure("a row was played on the finished challenge")
        game.quit()
        game = None
        if challenge_keys(os.path.join(friend, "settings.sqlite3")) != kept:
            raise Failure("the challenge's keys changed when its code was typed again")
        print("the code typed again brought back the finished grid, its keys unchanged")
        return 0
    except Failure as e:
        print(f"FAIL: {e}", file=sys.stderr)
        return 1
    finally:
        if game:
            game.kill()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
