#!/usr/bin/env python3
"""« Jours passés » through the real executable's headless front-end (`archive`, `day N`).

A past day won reopens finished; another past day started meanwhile keeps its row; the record's
« Jours passés » line counts them while the day's record and streak stay as they were; the "daily"
keys of the day played on its own date do not move. A clock set earlier opens no later day and
loses none; a clock set later lists the days passed since.

Usage: past_days_e2e.py KESTRUM DATA_DIR STORE_KEYS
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
NBSP = "\u00a0"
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


def run(script, data_dir, date):
    env = dict(os.environ, TZ="Europe/Paris")
    proc = subprocess.run([KESTRUM, "--frontend", "headless", "--data-dir", data_dir, "--resources", DATA,
                           "--script", "-", "--date", date, "--start-tick", "7"],
                          input=script, capture_output=True, text=True, timeout=120, env=env)
    dumps = [json.loads(line) for line in proc.stdout.splitlines() if line.startswith("{")]
    return proc, dumps


def rows(data_dir):
    db = sqlite3.connect(os.path.join(data_dir, "settings.sqlite3"))
    out = {key: value for key, _, value in db.execute("SELECT key, type, value FROM settings")}
    db.close()
    return out


def obj(dump, name):
    return next(o for o in dump["objects"] if o["name"] == name)


def play_row(word):
    return f"type {word[1:]}\npress Ok\nwait {0.4 * len(word) + 0.5}\n"


with open(os.path.join(DATA, "dicoProposer"), encoding="utf-8") as f:
    GUESSES = f.read().split()
with open(os.path.join(DATA, "dicoJour"), encoding="utf-8") as f:
    SCHEDULE = f.read().split()


def wrong_row(word):
    return next(w for w in GUESSES if len(w) == len(word) and w[0] == word[0] and w != word)


def day_record(store):
    return {k: v for k, v in store.items() if k.startswith("dailyStats")}


def listed(dump):
    return dump["fields"].get("pastDays")


with tempfile.TemporaryDirectory() as tmp:
    p = player(tmp, "p")
    # The 23rd won on its own date: the day's record and its streak start.
    word23 = SCHEDULE[22]
    proc, d = run("press daily_btn\nframe\n" + play_row(word23) + "wait 1\ndump\n", p, "2026-12-23")
    check("the 23rd is won on its date", d and d[-1]["fields"]["win"] == 1, proc.stderr[-300:])
    before = rows(p)
    record_before = day_record(before)
    check("the day's streak is 1", record_before.get("dailyStatsStreak") == 1, str(record_before))

    # On the 24th: the list holds the 23rd down to the 1st, newest first, the 23rd won.
    _, d = run("archive\ndump\n", p, "2026-12-24")
    days = listed(d[-1])
    check("the list holds days 23 down to 1", days and len(days) == 23 and days[0].startswith(f"n°{NBSP}23 ")
          and days[-1].startswith(f"n°{NBSP}1 "), str(days)[:300])
    check("the 23rd reads won in 1, the 22nd not played",
          days[0] == f"n°{NBSP}23 — mercredi 23 décembre 2026 — gagné en 1" and days[1].endswith("— pas joué"),
          str(days[:2]))
    check("today is not in the list", not any(x.startswith(f"n°{NBSP}24 ") for x in days), str(days[:2]))

    # Past day 12 played to a win after a wrong row.
    word12 = SCHEDULE[11]
    proc, d = run("day 12\nframe\n" + play_row(wrong_row(word12)) + play_row(word12) + "wait 1\ndump\n",
                  p, "2026-12-24")
    f = d[-1]["fields"] if d else {}
    check("day 12 opens as a past day on its word", f.get("dailyShown") == {"number": 12, "word": word12, "past": True},
          str(f.get("dailyShown")))
    check("day 12's title names it and its date",
          obj(d[-1], "daily_title")["text"] == f"Mot du jour n°{NBSP}12 — samedi 12 décembre 2026",
          obj(d[-1], "daily_title")["text"])
    check("day 12 is won on row 2", f.get("win") == 1 and f.get("current_row") == 2, proc.stderr[-300:])
    copied = d[-1].get("clipboard", "")
    check("its share text is the day's", copied.startswith("Kestrum n° 12 — 2/6\n"), copied)
    after = rows(p)
    check("the past day counts once in the past days' keys",
          after.get("pastDaysPlayed") == 1 and after.get("pastDaysWon") == 1,
          str({k: v for k, v in after.items() if k.startswith("past")}))
    check("the day's record and streak did not move", day_record(after) == record_before,
          str(set(day_record(after).items()) ^ set(record_before.items())))
    check("the day's own keys still hold the 23rd",
          after.get(KEYS.get("daily_day", "dailyDay")) == 23 and after.get(DAILY + "word") == word23,
          str((after.get("dailyDay"), after.get(DAILY + "word"))))
    check("day 12 is kept under keys of its own", after.get(DAILY + "word_12") == word12, str(after.get(DAILY + "word_12")))

    # Another past day started, then day 12 reopened finished, then the other in progress.
    word5 = SCHEDULE[4]
    row5 = wrong_row(word5)
    run("day 5\nframe\n" + play_row(row5) + "wait 1\n", p, "2026-12-24")
    _, d = run("day 12\nframe\ndump\nday 5\nframe\ndump\npress stats_btn\nframe 2\ndump\narchive\ndump\n",
               p, "2026-12-24")
    f12, f5 = d[0]["fields"], d[1]["fields"]
    check("day 12 reopens finished", f12["win"] == 1 and f12["current_row"] == 2 and
          obj(d[0], "share_obj")["live"] and not obj(d[0], "keyboard_obj")["live"], f"{f12['win']} {f12['current_row']}")
    check("day 5 reopens on its row", f5["win"] == 0 and f5["current_row"] == 1 and f5["word_oft_day"] == word5,
          f"{f5['win']} {f5['current_row']}")
    block = obj(d[2], "stats_day_lines")["text"]
    check("the record's « Jours passés » line", block.endswith(f"\nJours passés{NBSP}: 1 joué, 1 gagné"), block)
    check("the record's day block still reads one day and its streak",
          block.startswith(f"Parties{NBSP}: 1\n") and f"\nSérie{NBSP}: 1\n" in block, block)
    days = listed(d[3])
    check("the list reads day 12 won and day 5 in progress",
          days[24 - 12 - 1].endswith("— gagné en 2") and days[24 - 5 - 1].endswith("— en cours"), str(days)[:400])

    # Today and later days are refused; the day's grid stays what the header opens.
    _, d = run("day 24\nframe\ndump\nday 30\nframe\ndump\nday 0\nframe\ndump\n", p, "2026-12-24")
    check("today is not opened as a past day", all(x["fields"]["dailyShown"] is None for x in d) and
          "Jour passé refusé : 24" in d[0]["log"], str([x["fields"]["dailyShown"] for x in d]))

    # A clock set earlier: day 12 is not opened, the list stops before it, its grid is not lost.
    kept = rows(p)
    _, d = run("day 12\nframe\ndump\narchive\ndump\n", p, "2026-12-10")
    check("a clock set earlier opens no later day", d[0]["fields"]["dailyShown"] is None, str(d[0]["fields"]["dailyShown"]))
    days = listed(d[1])
    check("its list ends at the day before its date", days and len(days) == 9 and days[0].startswith(f"n°{NBSP}9 "),
          str(days)[:200])
    check("the later days' grids stay in the store", {k: v for k, v in rows(p).items() if k.endswith("_12")} ==
          {k: v for k, v in kept.items() if k.endswith("_12")})
    # The clock moved earlier while the game is open.
    _, d = run("date 2026-12-10\nframe\nday 12\nframe\ndump\n", p, "2026-12-24")
    check("the clock moved back during a run opens no later day", d[0]["fields"]["dailyShown"] is None,
          str(d[0]["fields"]["dailyShown"]))
    # A clock set later: the days passed since are listed, day 12 still finished.
    _, d = run("archive\ndump\nday 12\nframe\ndump\n", p, "2027-01-05")
    days = listed(d[0])
    check("a clock set later lists the days since", days and days[0].startswith(f"n°{NBSP}35 ") and len(days) == 35,
          str(days)[:200])
    check("and day 12 still reads won", days[35 - 12].endswith("— gagné en 2"), days[35 - 12] if days else "")
    check("day 12 reopens finished on a later clock", d[1]["fields"]["win"] == 1, str(d[1]["fields"]["win"]))
    check("the past days' line counted nothing twice", rows(p).get("pastDaysPlayed") == 1)

passed = sum(results)
print(f"{passed} passed, {len(results) - passed} failed")
sys.exit(0 if passed == len(results) else 1)
