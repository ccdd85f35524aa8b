#!/usr/bin/env python3
"""End-to-end checks of the real executable through the headless front-end.

Usage: headless_e2e.py KESTRUM DATA_DIR
Prints one line per check and a closing "N passed, N failed" line; exits 1 on any failure.
"""
import json
import os
import re
import sqlite3
import subprocess
import sys
import tempfile

KESTRUM, DATA = sys.argv[1], sys.argv[2]
results = []


def check(name, condition, detail=""):
    results.append(bool(condition))
    print(("ok   " if condition else "FAIL ") + name + ("" if condition else f": {detail}"))


def store_with(path, values):
    db = sqlite3.connect(os.path.join(path, "settings.sqlite3"))
    db.execute("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, type TEXT, value)")
    for key, value in values.items():
        kind = "int" if isinstance(value, int) else "string"
        db.execute("INSERT OR REPLACE INTO settings VALUES(?, ?, ?)", (key, kind, value))
    db.commit()
    db.close()


def run(script, data_dir, *extra):
    proc = subprocess.run([KESTRUM, "--frontend", "headless", "--data-dir", data_dir, "--resources", DATA,
                           "--script", "-", *extra], input=script, capture_output=True, text=True, timeout=120)
    dumps = [json.loads(line) for line in proc.stdout.splitlines() if line.startswith("{")]
    return proc, dumps


class Session:
    """The game on the headless front-end, one command at a time: `send` returns the next dump."""

    def __init__(self, data_dir, *extra):
        self.proc = subprocess.Popen([KESTRUM, "--frontend", "headless", "--data-dir", data_dir, "--resources", DATA,
                                      "--script", "-", *extra], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True)

    def send(self, commands):
        self.proc.stdin.write(commands + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        return json.loads(line) if line.startswith("{") else {"fields": {}, "objects": []}

    def close(self):
        self.proc.stdin.write("quit\n")
        self.proc.stdin.close()
        self.proc.wait(timeout=60)
        return self.proc


def obj(dump, name):
    return next(o for o in dump["objects"] if o["name"] == name)


with tempfile.TemporaryDirectory() as tmp:
    # The board: a fresh grid of 6 letters, three letters typed, one removed.
    data_dir = os.path.join(tmp, "main")
    os.makedirs(data_dir)
    store_with(data_dir, {"FirstOpen": 1})
    proc, dumps = run("dump\ntype ABC\ndump\npress Supp\nframe\ndump\n", data_dir, "--start-tick", "42")
    check("the run ends with status 0", proc.returncode == 0, proc.stderr)
    check("three dumps", len(dumps) == 3, proc.stdout[:200])
    if len(dumps) == 3:
        first, typed, deleted = dumps
        fields = first["fields"]
        word = fields["word_oft_day"]
        check("the main screen", first["screen"] == "SampleScene", first["screen"])
        check("36 tiles in go_list", len(fields["go_list"]) == 36, len(fields["go_list"]))
        inactive = [o for o in first["objects"] if o["name"].startswith("Button (") and not o["active"]]
        check("the 18 other tiles inactive", len(inactive) == 18, len(inactive))
        check("grid scaled 1.3", obj(first, "grid")["scale"] == [1.3, 1.3, 0], obj(first, "grid")["scale"])
        check("a hidden word of 6 letters", len(word) == 6 and word.isalpha() and word.isupper(), word)
        check("its first letter in tile 0", obj(first, "Button (0)")["text"] == word[0])
        row = [obj(typed, f"Button ({i})")["text"] for i in range(6)]
        check("the typed letters", row == [word[0], "A", "B", "C", "", ""], row)
        row = [obj(deleted, f"Button ({i})")["text"] for i in range(6)]
        check("one removed", row == [word[0], "A", "B", "", "", ""], row)
        check("log lines since the previous dump", "ICI ENLEVER LETTRE" in deleted["log"], deleted["log"])

    # The same tick count draws the same word.
    other = os.path.join(tmp, "other")
    os.makedirs(other)
    store_with(other, {"FirstOpen": 1})
    _, again = run("dump\n", other, "--start-tick", "42")
    check("the draw is seeded by the tick count", again and dumps and
          again[0]["fields"]["word_oft_day"] == dumps[0]["fields"]["word_oft_day"])

    # The tutorial opens on a fresh data directory.
    proc2, dumps2 = run("dump\n", data_dir + "-again", "--start-tick", "42")
    check("a fresh data directory opens the tutorial", dumps2 and dumps2[0]["screen"] == "Tuto",
          dumps2[0]["screen"] if dumps2 else proc2.stderr)

    # The first launch: the rules, then the tutorial played as a newcomer would, typing exactly the
    # letters that the current help panel names; then the hand-over, and the main screen for good.
    first = os.path.join(tmp, "first")
    game = Session(first)
    pages = [o["name"] for o in game.send("dump")["objects"] if o["parent"] == "scroll_pages"]
    last_text = game.send(f"snap scroll_pages {len(pages) - 2}\nwait 1\ndump")
    check("the last page of the rules stays open to be read", obj(last_text, "scrollObj")["active"]
          and "À toi de jouer" in obj(last_text, pages[-2])["text"], obj(last_text, pages[-2]))
    rules_closed = game.send(f"snap scroll_pages {len(pages) - 1}\nwait 1\ndump")
    check("the rules close as the closing page slides in", not obj(rules_closed, "scrollObj")["active"])
    state, typed = rules_closed, []
    for _ in range(3):
        fields = state["fields"]
        if fields["win"] != 0:
            break
        help_text = obj(state, f"aide_{fields['etape']}")["text"]
        named = re.findall(r"[Tt]ape (?:maintenant )?([A-Z]+), puis OK", help_text)
        check(f"help panel {fields['etape']} names the letters to type", len(named) == 1, help_text)
        if len(named) != 1:
            break
        typed.append(named[0])
        state = game.send(f"type {named[0]}\npress Ok\nwait 3\ndump")
        check(f"{named[0]} is accepted", state["fields"]["current_row"] == fields["current_row"] + 1,
              state["log"][-3:])
        if fields["etape"] == 0:
            row1 = [obj(state, f"Button ({9 + c})")["text"] for c in range(7)]
            check("BLONDIR leaves B and R as hints", row1 == ["B", "", "", "", "", "", "R"], row1)
            check("help panel 1 after BLONDIR", obj(state, "aide_1")["active"])
    check("the help panels lead to BONJOUR", typed == ["LONDIR", "OURSES", "ONJOUR"], typed)
    check("BONJOUR wins the tutorial", state["fields"]["win"] == 1 and obj(state, "win_canvas")["live"])
    handed = game.send("press win_canvas\nframe\ndump")
    check("the win panel opens the main screen", handed["screen"] == "SampleScene", handed["screen"])
    proc6 = game.close()
    check("the tutorial run ends with status 0", proc6.returncode == 0, proc6.stderr.read())
    db = sqlite3.connect(os.path.join(first, "settings.sqlite3"))
    row = db.execute("SELECT type, value FROM settings WHERE key = 'FirstOpen'").fetchone()
    db.close()
    check("FirstOpen is 1 in the store", row == ("int", 1), row)
    _, again = run("dump\n", first)
    check("the next launch opens the main screen", again and again[0]["screen"] == "SampleScene")

    # Script errors name their line and stop the run with status 2.
    for script, fragment in [("frame\nfly away\n", "line 2"), ("press Nothing\n", "no object"),
                             ("frame x\n", "line 1"), ("snap gridSizes 9\n", "no item")]:
        proc3, _ = run(script, data_dir)
        check(f"script error {script.strip()!r} -> status 2", proc3.returncode == 2, proc3.returncode)
        check(f"script error {script.strip()!r} named", fragment in proc3.stderr, proc3.stderr)

    # A press of an object that is not live is a warning, and the run goes on.
    proc4, dumps4 = run("press win_canvas\ndump\n", data_dir)
    check("a press of a hidden object is only a warning", proc4.returncode == 0 and len(dumps4) == 1, proc4.stderr)
    check("the warning names it", "win_canvas" in proc4.stderr, proc4.stderr)

    # The keyboard focus through the script: Tab goes to the store link, Shift+Tab back round to
    # the reset button; activate presses what is focused. The dump names the cursor's tile.
    focus_dir = os.path.join(tmp, "focus")
    os.makedirs(focus_dir)
    store_with(focus_dir, {"FirstOpen": 1})
    proc6, dumps6 = run("tab\ndump\nactivate\nframe\ndump\nbacktab\ndump\ntype A\ndump\n", focus_dir)
    check("the focus commands run", proc6.returncode == 0 and len(dumps6) == 4, proc6.stderr)
    if len(dumps6) == 4:
        check("tab focuses the store link", dumps6[0]["focused"] == "store_btn", dumps6[0]["focused"])
        check("activate presses it", any(u.startswith("appstream://") for u in dumps6[1]["urls"]), dumps6[1]["urls"])
        check("backtab goes back round", dumps6[2]["focused"] == "reset_btn", dumps6[2]["focused"])
        check("the cursor follows the letters", dumps6[2]["cursor"] == "Button (1)" and dumps6[3]["cursor"] == "Button (2)",
              (dumps6[2]["cursor"], dumps6[3]["cursor"]))
    proc7, _ = run("activate\n", focus_dir)
    check("activate with nothing focused only warns", proc7.returncode == 0 and "nothing is focused" in proc7.stderr,
          proc7.stderr)

    # Bad start-up input: one line naming the file, status not 0, nothing overwritten.
    bad = os.path.join(tmp, "bad")
    os.makedirs(bad)
    with open(os.path.join(bad, "settings.sqlite3"), "wb") as f:
        f.write(b"not a database" * 100)
    proc5, _ = run("dump\n", bad)
    lines = proc5.stderr.strip().splitlines()
    check("a store that is not SQLite is refused", proc5.returncode != 0 and len(lines) == 1
          and "settings.sqlite3" in lines[0], proc5.stderr)
    with open(os.path.join(bad, "settings.sqlite3"), "rb") as f:
        check("and left untouched", f.read() == b"not a database" * 100)

failed = results.count(False)
print(f"{len(results) - failed} passed, {failed} failed")
sys.exit(1 if failed else 0)
