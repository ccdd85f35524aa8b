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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_session import WindowSession, until  # noqa: E402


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
    # A player who won the two days before today's.
    today = time.localtime()
    number = (datetime.date(today.tm_year, today.tm_mon, today.tm_mday) - datetime.date(2026, 12, 1)).days + 1
    record = {"FirstOpen": 1, "dailyStatsPlayed": 3, "dailyStatsWon": 2, "dailyStatsStreak": 2,
              "dailyStatsBestStreak": 2, "dailyStatsWinRow3": 1, "dailyStatsWinRow4": 1,
              "dailyStatsLastWon": number - 1, "dailyStatsLastCounted": number - 1}
    s = WindowSession(kestrum, data, out, record)
    try:
        first = len(until("the free-play word", s.words))
        s.click("daily_btn")
        hidden = until("the word of the day", lambda: s.words()[first:] and s.words()[-1])
        guesses = s.other_guess(hidden, 2)
        for word in guesses:
            s.play(word)
        s.shot("window-daily.png")
        s.play(hidden, settle=0.3)
        s.shot("window-daily-won.png")
        share_text(kestrum, data, out, guesses + [hidden])
        s.key("Escape")
        s.click("stats_btn")
        s.shot("window-daily-statistics.png")
        s.key("Escape")
    finally:
        s.close()


if __name__ == "__main__":
    main()
