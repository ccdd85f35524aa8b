"""The game in a real window on a private Xvfb display, for the screenshot scripts beside this one:
a fresh data directory holding the store values given, the window found, and clicks on layout
objects by name, keys, typing and screenshots."""

import json
import os
import sqlite3
import subprocess
import tempfile
import time

CANVAS = (1080, 1920)


def run(*args, check=True):
    return subprocess.run(args, check=check, capture_output=True, text=True).stdout


def until(what, predicate, timeout=20):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    raise SystemExit(f"timed out waiting for {what}")


def canvas_point(data, name):
    """Canvas centre of the object `name` of the main screen, whether shown now or not."""
    with open(os.path.join(data, "layouts", "SampleScene.json"), encoding="utf-8") as f:
        layout = json.load(f)

    def walk(objects, cx, cy):
        for o in objects:
            px, py = o.get("position", [0, 0])[:2]
            x, y = cx + px, cy + py
            if o["name"] == name:
                return x, y
            found = walk(o.get("children", []), x, y)
            if found:
                return found
        return None
    return walk(layout["objects"], CANVAS[0] / 2, CANVAS[1] / 2)


class WindowSession:
    def __init__(self, kestrum, data, out, store, args=()):
        """Starts Xvfb and the game on a data directory whose store holds `store` (integers), with
        the game's options `args` beside the session's own."""
        self.data, self.out = data, out
        os.makedirs(out, exist_ok=True)
        work = tempfile.mkdtemp(prefix="kestrum-shots-")
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
                                      "-nolisten", "tcp"], pass_fds=[write_fd],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            os.environ["DISPLAY"] = ":" + f.readline().strip()
        with sqlite3.connect(os.path.join(work, "settings.sqlite3")) as db:
            db.execute("CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value)")
            db.executemany("INSERT INTO settings VALUES(?, 'int', ?)", store.items())
        self.log = os.path.join(work, "kestrum.log")
        self.game = subprocess.Popen([kestrum, "--frontend", "sdl", "--data-dir", work, "--resources", data,
                                      "--log", self.log, "--ad-delay", "9999", *args])
        self.wid = until("the window", lambda: run("xdotool", "search", "--name", "^Kestrum$",
                                                   check=False).split()[:1])[0]
        time.sleep(1)

    def click(self, name):
        geometry = run("xdotool", "getwindowgeometry", self.wid)
        w, h = map(int, geometry.split("Geometry:")[1].split()[0].split("x"))
        s = min(w / CANVAS[0], h / CANVAS[1])
        x, y = canvas_point(self.data, name)
        wx, wy = int((w - CANVAS[0] * s) // 2 + x * s), int((h - CANVAS[1] * s) // 2 + y * s)
        run("xdotool", "mousemove", "--window", self.wid, str(wx), str(wy), "click", "1")
        time.sleep(0.8)

    def shot(self, name):
        time.sleep(0.6)
        run("import", "-window", self.wid, os.path.join(self.out, name))

    def key(self, *keys):
        for k in keys:
            run("xdotool", "key", k)
            time.sleep(0.3)

    def play(self, word, settle=0.8):
        """Types a word after its given first letter and waits for its reveal."""
        run("xdotool", "windowfocus", "--sync", self.wid)
        run("xdotool", "type", "--delay", "60", word[1:].lower())
        self.key("Return")
        time.sleep(0.45 * len(word) + settle)

    def words(self):
        """The hidden words the main screen logged, in order."""
        with open(self.log, encoding="utf-8") as f:
            return [l.split(":", 1)[1].strip() for l in f if l.startswith("WORD : ")]

    def other_guess(self, hidden, count=1):
        """Guesses of the hidden word's length and first letter, other than it."""
        with open(os.path.join(self.data, "dicoProposer"), encoding="utf-8") as f:
            found = [w.strip() for w in f if len(w.strip()) == len(hidden) and w[0] == hidden[0]
                     and w.strip() != hidden]
        return found[:count]

    def close(self):
        self.key("ctrl+q")
        try:
            self.game.wait(10)
        finally:
            if self.game.poll() is None:
                self.game.kill()
            self.xvfb.kill()
