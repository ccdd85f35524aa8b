#!/usr/bin/env python3
"""Stores written by earlier versions of the game load unchanged.

tests/data/store_2026-12.sql is the store a build of December 2026 wrote after a few games: two rows
on each of 6, 7 and 8 letters (a hint in place, keys of every colour), 9 letters won, the word of
the day under way and the practice screen two rows in. tests/data/store_2026-12.json is what that
build showed for each grid once reloaded: every live tile's letter and colour state, every key's
state, and the board's fields. This test loads the store into today's game and compares.

Usage: stored_grids_e2e.py KESTRUM DATA_DIR [--record]   (--record rewrites the JSON; only ever
with the build that wrote the store, never to make a failing run pass)
"""
import json
import os
import sqlite3
import subprocess
import sys
import tempfile

KESTRUM, DATA = sys.argv[1], sys.argv[2]
RECORD = "--record" in sys.argv[3:]
HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, "..", "data", "store_2026-12.sql")
EXPECTED = os.path.join(HERE, "..", "data", "store_2026-12.json")
FIELDS = ("word_oft_day", "word_size", "current_row", "current_col", "win", "acc_let", "row_display")
SELECTOR = {9: 0, 6: 1, 7: 2, 8: 3}


def board(dump):
    """What a player sees of the grid and the keys, and the board's fields."""
    tiles = [[o["name"], o.get("text", ""), o.get("state")] for o in dump["objects"]
             if o["name"].startswith("Button (") and o.get("live")]
    keys = {o["name"]: o.get("state") for o in dump["objects"] if len(o["name"]) == 1 and o["name"].isupper()}
    return {"fields": {k: dump["fields"].get(k) for k in FIELDS}, "tiles": tiles, "keys": keys,
            "keyboard": next((o["live"] for o in dump["objects"] if o["name"] == "keyboard_obj"), None)}


def load(sql, script, *extra):
    with tempfile.TemporaryDirectory() as tmp:
        db = sqlite3.connect(os.path.join(tmp, "settings.sqlite3"))
        db.executescript(sql)
        db.close()
        proc = subprocess.run([KESTRUM, "--frontend", "headless", "--data-dir", tmp, "--resources", DATA,
                               "--script", "-", "--date", "2026-12-24", "--start-tick", "1", *extra],
                              input=script, capture_output=True, text=True, timeout=120, env=dict(os.environ, TZ="UTC"))
        dumps = [json.loads(line) for line in proc.stdout.splitlines() if line.startswith("{")]
        return proc, dumps


with open(FIXTURE, encoding="utf-8") as f:
    sql = f.read()

seen = {}
script = "".join(f"snap gridSizes {SELECTOR[size]}\nwait 1\ndump\n" for size in (6, 7, 8, 9))
proc, dumps = load(sql, script + "press daily_btn\nframe 2\ndump\n")
for name, dump in zip(("6", "7", "8", "9", "daily"), dumps):
    seen[name] = board(dump)
proc2, dumps2 = load(sql, "frame\ndump\n", "--screen", "Practice")
if dumps2:
    seen["practice"] = board(dumps2[0])

if RECORD:
    with open(EXPECTED, "w", encoding="utf-8") as f:
        json.dump(seen, f, indent=1, ensure_ascii=False, sort_keys=True)
        f.write("\n")
    sys.exit(0)

with open(EXPECTED, encoding="utf-8") as f:
    expected = json.load(f)
failed = 0
for name in expected:
    ok = seen.get(name) == expected[name]
    failed += not ok
    print(("ok   " if ok else "FAIL ") + f"the {name} grid of the stored game loads as it was written")
    if not ok and name in seen:
        for part in ("fields", "tiles", "keys", "keyboard"):
            if seen[name].get(part) != expected[name].get(part):
                print(f"     {part}: expected {expected[name].get(part)}\n     {' ' * len(part)}  found    {seen[name].get(part)}")
ok = proc.returncode == 0 and proc2.returncode == 0
failed += not ok
print(("ok   " if ok else "FAIL ") + "both runs end with status 0" + ("" if ok else proc.stderr + proc2.stderr))
print(f"{len(expected) + 1 - failed} passed, {failed} failed")
sys.exit(1 if failed else 0)
