#!/usr/bin/env python3
"""The end of a game through the real executable and the shipped data (headless front-end).

With the shipped settings a won and a lost game end on their end panel and no advertisement
(`ads` counts 0 requests, 0 shown); « Nouvelle grille » resets the size; closing the panel shows
« Résultat », which opens it again; ↻ on a grid with one row asks, « Non » keeps the row, « Oui »
resets; the day's finished grid counts down to midnight and says so once the `date` command has
passed it. With a house unit (--ad-unit) the advertisement shows 2 s after the panel, and not on the
next game.

Usage: end_panel_e2e.py KESTRUM DATA_DIR
"""
import json
import os
import sqlite3
import subprocess
import sys
import tempfile

KESTRUM, DATA = sys.argv[1], sys.argv[2]
results = []


def check(name, condition, detail=""):
    results.append(bool(condition))
    print(("ok   " if condition else "FAIL ") + name + ("" if condition else f": {detail}"))


class Session:
    def __init__(self, data_dir, *extra):
        os.makedirs(data_dir, exist_ok=True)
        db = sqlite3.connect(os.path.join(data_dir, "settings.sqlite3"))
        db.execute("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, type TEXT, value)")
        db.execute("INSERT OR REPLACE INTO settings VALUES('FirstOpen', 'int', 1)")
        db.commit()
        db.close()
        self.proc = subprocess.Popen([KESTRUM, "--frontend", "headless", "--data-dir", data_dir, "--resources",
                                      DATA, "--script", "-", *extra], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def send(self, commands):
        self.proc.stdin.write(commands + "\ndump\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        return json.loads(line) if line.startswith("{") else {"fields": {}, "objects": [], "ads": {}}

    def close(self):
        self.proc.stdin.write("quit\n")
        self.proc.stdin.close()
        return self.proc.wait(timeout=60)


def obj(dump, name):
    return next((o for o in dump["objects"] if o["name"] == name and o["live"]), None) or \
        next((o for o in dump["objects"] if o["name"] == name), {"live": False, "text": None})


with open(os.path.join(DATA, "dicoProposer"), encoding="ascii") as f:
    GUESSES = f.read().split()


def others(word, count):
    return [w for w in GUESSES if len(w) == len(word) and w[0] == word[0] and w != word][:count]


def play(game, word):
    return game.send(f"type {word[1:]}\npress Ok\nwait {0.4 * len(word) + 0.5:.1f}")


with tempfile.TemporaryDirectory() as tmp:
    game = Session(os.path.join(tmp, "shipped"), "--start-tick", "7")
    state = game.send("frame")
    word = state["fields"]["word_oft_day"]
    for guess in others(word, 6):
        state = play(game, guess)
    state = game.send("wait 3")
    check("a lost game ends on its end panel", obj(state, "loose_canvas")["live"] and state["fields"]["win"] == 2)
    check("no advertisement after a loss", state["ads"]["requests"] == 0 and state["ads"]["shown"] == 0, state["ads"])

    state = game.send("press loose_new\nframe")
    check("« Nouvelle grille » resets the size", state["fields"]["win"] == 0 and state["fields"]["current_row"] == 0
          and state["fields"]["word_oft_day"] != word and not obj(state, "loose_canvas")["live"], state["fields"])
    word = state["fields"]["word_oft_day"]
    state = play(game, word)
    state = game.send("wait 3")
    check("a won game ends on its end panel", obj(state, "win_canvas")["live"] and state["fields"]["win"] == 1)
    check("no advertisement after a win", state["ads"]["requests"] == 0 and state["ads"]["shown"] == 0, state["ads"])

    state = game.send("press win_canvas\nframe")
    check("closed, the end panel leaves « Résultat »", obj(state, "result_btn")["live"]
          and obj(state, "result_btn")["text"] == "Résultat" and not obj(state, "win_canvas")["live"])
    state = game.send("press result_btn\nframe")
    check("« Résultat » opens it again, with « Analyse »", obj(state, "win_canvas")["live"]
          and obj(state, "analyse_btn")["live"])

    state = game.send("press win_new\nframe")
    word = state["fields"]["word_oft_day"]
    state = play(game, others(word, 1)[0])
    state = game.send("press reset_btn\nframe")
    check("↻ on a grid with one row asks", obj(state, "reset_confirm")["live"]
          and obj(state, "reset_confirm_text")["text"] == "Abandonner cette grille\u202f?")
    state = game.send("press reset_no\nframe")
    check("« Non » keeps the row", state["fields"]["current_row"] == 1 and not obj(state, "reset_confirm")["live"])
    state = game.send("press reset_btn\nframe\npress reset_yes\nframe")
    check("« Oui » resets", state["fields"]["current_row"] == 0 and state["fields"]["word_oft_day"] != word)

    state = game.send("date 2026-12-24 18:48\nframe\npress daily_btn\nframe")
    daily = state["fields"]["dailyShown"]["word"]
    state = play(game, daily)
    state = game.send("wait 1")
    check("the day's finished grid counts down to midnight",
          obj(state, "win_next")["text"] == "Prochain mot dans 5\u00a0h\u00a012", obj(state, "win_next")["text"])
    state = game.send("date 2026-12-25\nframe")
    check("the countdown changes at midnight", obj(state, "win_next")["text"] == "Le mot du jour suivant est là",
          obj(state, "win_next")["text"])
    check("the run ends with status 0", game.close() == 0)

    house = Session(os.path.join(tmp, "house"), "--start-tick", "7", "--ad-unit", "kestrum-house/demo",
                    "--ad-delay", "0")
    shown = []
    for _ in range(2):
        state = house.send("frame")
        state = play(house, state["fields"]["word_oft_day"])
        state = house.send("wait 0.5")
        before = state["ads"]["shown"]
        state = house.send("wait 2")
        shown.append((before, state["ads"]["shown"], obj(state, "win_canvas")["live"]))
        house.send("press house_ad_close\nframe\npress win_new\nframe")
    check("a house advertisement shows only after 2 s of the end panel", shown[0][:2] == (0, 1) and shown[0][2],
          shown)
    check("and not on the next game", shown[1][:2] == (1, 1), shown)
    check("the house run ends with status 0", house.close() == 0)

print(f"{sum(results)} passed, {len(results) - sum(results)} failed")
sys.exit(0 if all(results) else 1)
