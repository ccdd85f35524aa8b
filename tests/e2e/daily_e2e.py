#!/usr/bin/env python3
"""The word of the day through the real executable's headless front-end.

Two players on two data directories with the same local date (TZ and --date) get the same word;
the next date brings another; a won day's grid reloads finished in a later run; a whole daily game
leaves every free-play row of the store byte for byte as it was; a row played on an earlier day
(a clock or a time zone moved back) leaves a later finished day finished.

Usage: daily_e2e.py KESTRUM DATA_DIR STORE_KEYS
Prints one line per check and a closing "N passed, N failed" line; exits 1 on any failure.
"""
import json
import os
import sqlite3
import subprocess
import sys
import tempfile

KESTRUM, DATA, STORE_KEYS = sys.argv[1], sys.argv[2], sys.argv[3]
KEYS = json.loads(subprocess.run([STORE_KEYS], check=True, capture_output=True, text=True).stdout)
DAILY = KEYS["daily_prefix"]
results = []


def check(name, condition, detail=""):
    results.append(bool(condition))
    print(("ok   " if condition else "FAIL ") + name + ("" if condition else f": {detail}"))


def player(root, name):
    path = os.path.join(root, name)
    os.makedirs(path)
    db = sqlite3.connect(os.path.join(path, "settings.sqlite3"))
    db.execute("CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value)")
    db.execute("INSERT INTO settings VALUES(?, 'int', 1)", (KEYS["first_open"],))
    db.commit()
    db.close()
    return path


def run(script, data_dir, date, tz="Europe/Paris", tick="7"):
    env = dict(os.environ, TZ=tz)
    proc = subprocess.run([KESTRUM, "--frontend", "headless", "--data-dir", data_dir, "--resources", DATA,
                           "--script", "-", "--date", date, "--start-tick", tick],
                          input=script, capture_output=True, text=True, timeout=120, env=env)
    dumps = [json.loads(line) for line in proc.stdout.splitlines() if line.startswith("{")]
    return proc, dumps


def rows(data_dir):
    db = sqlite3.connect(os.path.join(data_dir, "settings.sqlite3"))
    out = {key: (kind, value) for key, kind, value in db.execute("SELECT key, type, value FROM settings")}
    db.close()
    return out


def free_play(data_dir):
    return {k: v for k, v in rows(data_dir).items() if not k.startswith(DAILY)}


def obj(dump, name):
    return next(o for o in dump["objects"] if o["name"] == name)


def play_row(word):
    return f"type {word[1:]}\npress Ok\nwait {0.4 * len(word) + 0.5}\n"


with tempfile.TemporaryDirectory() as tmp:
    # Same date, two players, different clocks for the free-play draw: the same word of the day.
    a, b = player(tmp, "a"), player(tmp, "b")
    _, da = run("press daily_btn\nframe\ndump\n", a, "2026-12-23")
    _, db_ = run("press daily_btn\nframe\ndump\n", b, "2026-12-23", tz="America/Los_Angeles", tick="99")
    wa, wb = da[-1]["fields"]["dailyShown"], db_[-1]["fields"]["dailyShown"]
    check("the same local date gives both players the same word", wa == wb and wa["number"] == 23, f"{wa} {wb}")
    check("the word of the day is on the board", da[-1]["fields"]["word_oft_day"] == wa["word"])
    _, dn = run("press daily_btn\nframe\ndump\n", a, "2026-12-24")
    wn = dn[-1]["fields"]["dailyShown"]
    check("the next date brings the next day's word", wn["number"] == 24 and wn["word"] != wa["word"], f"{wn}")

    # A free-play row saved, then the whole day's grid won: the free-play rows do not move.
    c = player(tmp, "c")
    _, d0 = run("dump\n", c, "2026-12-23")
    fields = d0[-1]["fields"]
    free_word = fields["word_oft_day"]
    # The same clock draws the same free-play word in the next run.
    with open(os.path.join(DATA, "dicoProposer"), encoding="utf-8") as f:
        guesses = f.read().split()
    guess = next(w for w in guesses if len(w) == len(free_word) and w[0] == free_word[0] and w != free_word)
    run(play_row(guess), c, "2026-12-23")
    before = free_play(c)
    check("the free-play row is in the store", any(v == ("string", guess) for v in before.values()), str(before)[:300])
    day_word = wa["word"]
    other = next(w for w in guesses if len(w) == len(day_word) and w[0] == day_word[0] and w != day_word)
    proc, dd = run("press daily_btn\nframe\n" + play_row(other) + play_row(day_word) + "wait 1\ndump\n", c,
                   "2026-12-23")
    check("the day's grid is won", dd and dd[-1]["fields"]["win"] == 1, proc.stderr[-300:])
    check("the free-play rows of the store are byte-identical after a daily game", free_play(c) == before,
          str(set(free_play(c).items()) ^ set(before.items()))[:300])
    copied = dd[-1].get("clipboard", "")
    check("the share text starts with the day and the rows", copied.startswith("Kestrum n° 23 — 2/6\n"), copied)

    # Another run the same day: the grid reloads finished; the next day starts afresh.
    _, dr = run("press daily_btn\nframe\ndump\n", c, "2026-12-23")
    f = dr[-1]["fields"]
    check("a won day's grid reloads finished", f["win"] == 1 and f["current_row"] == 2 and
          obj(dr[-1], "share_obj")["live"] and not obj(dr[-1], "keyboard_obj")["live"], f"{f['win']}")
    _, dx = run("press daily_btn\nframe\ndump\n", c, "2026-12-24")
    f = dx[-1]["fields"]
    check("the next day's grid is a new one", f["win"] == 0 and f["current_row"] == 0 and
          f["word_oft_day"] == wn["word"], f"{f['win']} {f['current_row']}")

    # The 30th won, then a row on the 29th: the 30th reopens finished, the 29th keeps its row.
    e = player(tmp, "e")
    _, d30 = run("press daily_btn\nframe\ndump\n", e, "2026-12-30")
    word30 = d30[-1]["fields"]["word_oft_day"]
    proc, d30 = run("press daily_btn\nframe\n" + play_row(word30) + "wait 1\ndump\n", e, "2026-12-30")
    check("the 30th is won", d30 and d30[-1]["fields"]["win"] == 1, proc.stderr[-300:])
    _, d29 = run("press daily_btn\nframe\ndump\n", e, "2026-12-29")
    word29 = d29[-1]["fields"]["word_oft_day"]
    row29 = next(w for w in guesses if len(w) == len(word29) and w[0] == word29[0] and w != word29)
    run("press daily_btn\nframe\n" + play_row(row29) + "wait 1\n", e, "2026-12-29")
    _, d30 = run("press daily_btn\nframe\ndump\n", e, "2026-12-30")
    f = d30[-1]["fields"]
    check("a row on the 29th leaves the won 30th finished", f["win"] == 1 and f["current_row"] == 1 and
          f["word_oft_day"] == word30 and not obj(d30[-1], "keyboard_obj")["live"], f"{f['win']} {f['current_row']}")
    _, d29 = run("press daily_btn\nframe\ndump\n", e, "2026-12-29")
    f = d29[-1]["fields"]
    check("the 29th reopens on its own row", f["win"] == 0 and f["current_row"] == 1 and f["word_oft_day"] == word29,
          f"{f['win']} {f['current_row']}")

passed = sum(results)
print(f"{passed} passed, {len(results) - passed} failed")
sys.exit(0 if passed == len(results) else 1)
