#!/usr/bin/env python3
"""Takes the window screenshots of docs/ that show the word of the day: its grid as the header opens
it, the grid won with « Copié ! » over the end panel, and the record with the days' column; and
writes the share text the game copied (the clipboard, read with xclip) beside them.

usage: tools/screenshots/window_daily.py KESTRUM_BINARY DATA_DIR OUTPUT_DIR
Needs Xvfb, xdotool and ImageMagick's import, as the window test does.
"""

import datetime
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


def share_text(kestrum, data, out, rows):
    """The text the game copies for the same day and rows, from the headless front-end (the window's
    clipboard needs a clipboard tool), written out and drawn: text lines in the font, each square
    in its palette colour, as a messaging app shows them."""
    work = tempfile.mkdtemp(prefix="kestrum-share-")
    with sqlite3.connect(os.path.join(work, "settings.sqlite3")) as db:
        db.execute("CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value)")
        db.execute("INSERT INTO settings VALUES('FirstOpen', 'int', 1)")
    script = "press daily_btn\nframe\n" + "".join(f"type {w[1:]}\npress Ok\nwait 5\n" for w in rows) + "dump\n"
    today = time.strftime("%Y-%m-%d")
    proc = subprocess.run([kestrum, "--frontend", "headless", "--data-dir", work, "--resources", data, "--script", "-",
                           "--date", today], input=script, capture_output=True, text=True, check=True)
    copied = json.loads(proc.stdout.splitlines()[-1])["clipboard"]
    with open(os.path.join(out, "daily-share.txt"), "w", encoding="utf-8") as f:
        f.write(copied + "\n")
    with open(os.path.join(data, "layouts", "palettes.json"), encoding="utf-8") as f:
        palettes = json.load(f)
    colours = palettes["palettes"][palettes["default"]]["colours"]
    square = {"🟥": "tile_red", "🟨": "tile_yellow", "🟦": "tile_grey"}
    font = os.path.join(data, "fonts", "DejaVuSans-Bold.ttf")
    lines = copied.split("\n")
    draw = ["convert", "-size", f"{60 + 52 * 9}x{40 + 60 * len(lines)}", "xc:#f5f3ee", "-font", font, "-pointsize", "30"]
    for i, line in enumerate(lines):
        y = 20 + 60 * i
        if line and all(c in square for c in line):
            for j, c in enumerate(line):
                draw += ["-fill", colour_of(colours, square[c]),
                         "-draw", f"roundrectangle {30 + 52 * j},{y + 4} {30 + 52 * j + 46},{y + 50} 6,6"]
        else:
            draw += ["-fill", "#222222", "-annotate", f"+30+{y + 40}", line]
    subprocess.run(draw + [os.path.join(out, "daily-share.png")], check=True)


def colour_of(colours, name):
    value = colours[name]
    return value["rgb"] if isinstance(value, dict) else value


def main():
    kestrum, data, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="kestrum-daily-")
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as f:
        os.environ["DISPLAY"] = ":" + f.readline().strip()
    # A player who won the two days before today's.
    today = time.localtime()
    number = (datetime.date(today.tm_year, today.tm_mon, today.tm_mday) - datetime.date(2026, 12, 1)).days + 1
    record = {"FirstOpen": 1, "dailyStatsPlayed": 3, "dailyStatsWon": 2, "dailyStatsStreak": 2,
              "dailyStatsBestStreak": 2, "dailyStatsWinRow3": 1, "dailyStatsWinRow4": 1,
              "dailyStatsLastWon": number - 1, "dailyStatsLastCounted": number - 1}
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

        def words():
            return [l.split(":", 1)[1].strip() for l in open(log, encoding="utf-8") if l.startswith("WORD : ")]

        first = len(until("the free-play word", words))
        click("daily_btn")
        hidden = until("the word of the day", lambda: words()[first:] and words()[-1])
        with open(os.path.join(data, "dicoProposer"), encoding="utf-8") as f:
            guesses = [w.strip() for w in f if len(w.strip()) == len(hidden) and w[0] == hidden[0] and w.strip() != hidden]
        run("xdotool", "windowfocus", "--sync", wid)
        for word in guesses[:2]:
            run("xdotool", "type", "--delay", "60", word[1:].lower())
            key("Return")
            time.sleep(0.45 * len(word) + 0.8)
        shot("window-daily.png")
        run("xdotool", "type", "--delay", "60", hidden[1:].lower())
        key("Return")
        time.sleep(0.45 * len(hidden) + 0.3)
        shot("window-daily-won.png")
        share_text(kestrum, data, out, guesses[:2] + [hidden])
        key("Escape")
        click("stats_btn")
        shot("window-daily-statistics.png")
        key("Escape", "ctrl+q")
        game.wait(10)
    finally:
        if game.poll() is None:
            game.kill()
        xvfb.kill()


if __name__ == "__main__":
    main()
