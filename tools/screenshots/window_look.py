#!/usr/bin/env python3
"""Takes the window screenshots of docs/ that show the panels around the grid: the end panel, the
record (statistics), the settings, the light theme and the high-contrast palette.

usage: tools/screenshots/window_look.py KESTRUM_BINARY DATA_DIR OUTPUT_DIR
Needs Xvfb, xdotool and ImageMagick's import, as the window test does.
"""

import json
import os
import sqlite3
import subprocess
import sys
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


def main():
    kestrum, data, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="kestrum-look-")
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as f:
        os.environ["DISPLAY"] = ":" + f.readline().strip()
    # A player with a few games behind them, so the record has something to show.
    record = {"FirstOpen": 1, "statsWin6": 6, "statsLoose6": 2, "statsTotalWins": 9, "statsTotalLoose": 3,
              "statsTotalGames": 12, "statsWinRow3_6": 2, "statsWinRow4_6": 3, "statsWinRow5_6": 1,
              "statsWinRow3_7": 2, "statsWinRow4_8": 1, "statsStreak6": 2, "statsBestStreak6": 4,
              "statsTotalStreak": 2, "statsTotalBestStreak": 5}
    with sqlite3.connect(os.path.join(work, "settings.sqlite3")) as db:
        db.execute("CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value)")
        db.executemany("INSERT INTO settings VALUES(?, 'int', ?)", record.items())
    log = os.path.join(work, "kestrum.log")
    game = subprocess.Popen([kestrum, "--frontend", "sdl", "--data-dir", work, "--resources", data, "--log", log,
                             "--ad-delay", "9999"])
    try:
        wid = until("the window", lambda: run("xdotool", "search", "--name", "^Kestrum$", check=False).split()[:1])[0]
        time.sleep(1)

        def click(name):
            geometry = run("xdotool", "getwindowgeometry", wid)
            w, h = map(int, geometry.split("Geometry:")[1].split()[0].split("x"))
            s = min(w / CANVAS[0], h / CANVAS[1])
            x, y = canvas_point(data, name)
            wx, wy = int((w - CANVAS[0] * s) // 2 + x * s), int((h - CANVAS[1] * s) // 2 + y * s)
            run("xdotool", "mousemove", "--window", wid, str(wx), str(wy), "click", "1")
            time.sleep(0.8)

        def shot(name):
            time.sleep(0.6)
            run("import", "-window", wid, os.path.join(out, name))

        def key(*keys):
            for k in keys:
                run("xdotool", "key", k)
                time.sleep(0.3)

        hidden = until("the hidden word", lambda: next((l.split(":", 1)[1].strip() for l in open(log, encoding="utf-8")
                                                        if l.startswith("WORD : ")), None))
        with open(os.path.join(data, "dicoProposer"), encoding="utf-8") as f:
            other = next(w.strip() for w in f if len(w.strip()) == len(hidden) and w[0] == hidden[0]
                         and w.strip() != hidden)
        run("xdotool", "windowfocus", "--sync", wid)
        for word in (other, hidden):
            run("xdotool", "type", "--delay", "60", word[1:].lower())
            key("Return")
            time.sleep(0.45 * len(word) + 0.8)
        shot("window-end-panel.png")
        key("Escape")
        click("stats_btn")
        shot("window-statistics.png")
        key("Escape")
        click("settings_btn")
        click("theme_light")
        shot("window-settings.png")
        key("Escape")
        shot("window-light.png")
        click("settings_btn")
        click("theme_dark")
        click("palette_contrast")
        key("Escape")
        shot("window-high-contrast.png")
        # Leave the look as a new player finds it.
        click("settings_btn")
        click("palette_standard")
        key("Escape", "ctrl+q")
        game.wait(10)
    finally:
        if game.poll() is None:
            game.kill()
        xvfb.kill()


if __name__ == "__main__":
    main()
