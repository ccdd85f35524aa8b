#!/usr/bin/env python3
"""A fixed set of scripted games on the headless front-end, kept so that two builds can be compared.

    reference_games.py record KESTRUM DATA OUT      plays every game, writes OUT/<game>/{log,store,dumps,texts}
    reference_games.py compare KESTRUM DATA REF     plays them again and diffs against REF

Every game runs on a fixed tick count and a fixed local date, so the same build writes the same
files byte for byte: the log (--log), the store as `sqlite3 .dump` prints it, and the dumps'
fields, and the texts a player reads at each dump (every object's text and spoken name, the
clipboard, the shares). A change that keeps behaviour leaves the log and the store identical; `compare` prints a
unified diff of whatever moved and exits 1.

The games: a win and a refused row on each size, a loss, a reset, a saved grid reloaded in a later
run, the word of the day won and reopened, the guided tutorial (a wrong word on the way) and the
practice screen lost then won after a reset.
"""
import difflib
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

DATE = "2026-12-24"
TICK = "4242"
SELECTOR = {9: 0, 6: 1, 7: 2, 8: 3}  # the size selector's items, left to right


def guesses(data, size, first, hidden, count):
    """The first `count` accepted words of the size and first letter, the hidden word left out."""
    out = []
    with open(os.path.join(data, "dicoProposer"), encoding="utf-8") as f:
        for line in f:
            w = line.strip()
            if len(w) == size and w[0] == first and w != hidden and w.isalpha():
                out.append(w)
                if len(out) == count:
                    break
    return out


class Game:
    """One run of the game; `send` takes commands and returns the dump that ends them."""

    def __init__(self, kestrum, data, data_dir, log, *extra):
        self.proc = subprocess.Popen(
            [kestrum, "--frontend", "headless", "--data-dir", data_dir, "--resources", data, "--script", "-",
             "--start-tick", TICK, "--date", DATE, "--log", log, *extra],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
            env=dict(os.environ, TZ="UTC"))
        self.dumps = []

    def send(self, commands):
        self.proc.stdin.write(commands.strip() + "\ndump\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError("the game stopped: " + self.proc.stderr.read())
        dump = json.loads(line) if line.startswith("{") else {"fields": {}, "objects": [], "screen": ""}
        self.dumps.append(dump)
        return dump

    def close(self):
        self.proc.stdin.write("quit\n")
        self.proc.stdin.close()
        self.proc.wait(timeout=120)
        return self.proc.returncode


def row(word):
    """Erases what the row holds, types the word after its given letter, checks it and waits."""
    return "press Supp\nframe\n" * len(word) + f"type {word[1:]}\npress Ok\nwait {0.4 * len(word) + 0.6:.1f}"


def first_open(data_dir):
    os.makedirs(data_dir, exist_ok=True)
    db = sqlite3.connect(os.path.join(data_dir, "settings.sqlite3"))
    db.execute("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, type TEXT, value)")
    db.execute("INSERT OR REPLACE INTO settings VALUES('FirstOpen', 'int', 1)")
    db.commit()
    db.close()


def fields(dump):
    return dump.get("fields", {})


def play_sizes(run, data):
    """Each size: a row too short, an unknown word, the given letter erased, a wrong row, the win."""
    g = run()
    for size in (6, 7, 8, 9):
        d = g.send(f"snap gridSizes {SELECTOR[size]}\nwait 1")
        word = fields(d).get("word_oft_day", "")
        wrong = guesses(data, size, word[0], word, 1) if word else []
        g.send("type AB\npress Ok\nframe 30")
        g.send("press Supp\npress Supp\nframe\npress Supp\nframe")
        g.send("type " + "Z" * (size - 1) + "\npress Ok\nframe 40")
        for _ in range(size):
            g.send("press Supp\nframe")
        for w in wrong:
            g.send(row(w))
        g.send("press Supp\nframe\n" + row(word))
        g.send("press share_obj\nframe\nfocus off\nframe\nfocus on\nframe 2")
        g.send("press analyse_btn\nwait 3")
    return g


def play_loss(run, data):
    g = run()
    d = g.send("frame")
    word = fields(d)["word_oft_day"]
    for w in guesses(data, len(word), word[0], word, 6):
        g.send(row(w))
    g.send("press share_obj\nframe 2\npress analyse_btn\nwait 3")
    return g


def play_reset_and_reload(run, data):
    """A row, ↻, two rows on the new grid; a later run reloads the grid and wins it."""
    g = run()
    d = g.send("snap gridSizes 2\nwait 1")
    word = fields(d)["word_oft_day"]
    g.send(row(guesses(data, 7, word[0], word, 1)[0]))
    # ↻ on a grid under way asks first.
    d = g.send("press reset_btn\nframe\npress reset_yes\nframe 2")
    word = fields(d)["word_oft_day"]
    for w in guesses(data, 7, word[0], word, 2):
        g.send(row(w))
    g.send("type AB\nframe")
    g.close()
    g = run()
    d = g.send("snap gridSizes 2\nwait 1")
    g.send(row(fields(d)["word_oft_day"]))
    return g


def play_daily(run, data):
    """The day lost on its first run, reopened finished in the next, then back to free play."""
    g = run()
    d = g.send("press daily_btn\nframe 2")
    word = fields(d)["word_oft_day"]
    for w in guesses(data, len(word), word[0], word, 6):
        g.send(row(w))
    g.send("press share_obj\nframe 2")
    g.close()
    g = run()
    g.send("press daily_btn\nframe 2")
    g.send("press stats_btn\nframe 2")
    g.send("press daily_btn\nframe 2")
    return g


def play_daily_win(run, data):
    g = run()
    d = g.send("press daily_btn\nframe 2")
    word = fields(d)["word_oft_day"]
    g.send(row(guesses(data, len(word), word[0], word, 1)[0]))
    g.send(row(word))
    g.send("press share_obj\nframe 2\npress stats_btn\nframe 2")
    return g


def play_challenge(run, data):
    """A free-play win, the record, « Défier un ami »; its code played in a later run, lost, reopened
    finished in the next, and left for free play; the day's grid opened from the challenge."""
    g = run()
    d = g.send("frame")
    word = fields(d)["word_oft_day"]
    g.send(row(word))
    g.send("press stats_btn\nframe 2\npress win_defi\nframe 2\nfocus off\nframe\nfocus on\nframe 2")
    d = g.send("frame")
    clip = d.get("clipboard", "")
    g.close()
    code = clip.split("#defi=")[-1].split()[-1] if "#defi=" in clip else clip.split()[-1]
    g = run("--defi", code)
    d = g.send("frame 2")
    word = fields(d)["word_oft_day"]
    for w in guesses(data, len(word), word[0], word, 6):
        g.send(row(w))
    g.send("press share_obj\nframe 2\nfocus off\nframe\nfocus on\nframe 2")
    g.close()
    g = run("--defi", code)
    g.send("frame 2\npress result_btn\nframe 2\npress loose_new\nframe 2")
    g.close()
    g = run("--defi", code)
    g.send("frame 2\npress daily_btn\nframe 2\npress daily_btn\nframe 2")
    return g


def play_switches(run, data):
    """A row on a size, the day's grid, a row there, free play again, another size and back."""
    g = run()
    d = g.send("snap gridSizes 3\nwait 1")
    word = fields(d)["word_oft_day"]
    g.send(row(guesses(data, len(word), word[0], word, 1)[0]))
    d = g.send("press daily_btn\nframe 2")
    word = fields(d)["word_oft_day"]
    g.send(row(guesses(data, len(word), word[0], word, 1)[0]))
    g.send("press stats_btn\nframe 2\npress settings_btn\nframe 2")
    g.send("press daily_btn\nframe 2\nsnap gridSizes 0\nwait 1\nsnap gridSizes 3\nwait 1")
    g.close()
    g = run()
    g.send("press daily_btn\nframe 2")
    return g


def play_guided(run, data):
    """The first launch: the rules, a wrong word, the three steps, the hand-over."""
    g = run()
    d = g.send("frame")
    pages = [o["name"] for o in d["objects"] if o.get("parent") == "scroll_pages"]
    g.send(f"snap scroll_pages {len(pages) - 1}\nwait 1")
    g.send("type AB\npress Ok\nframe 40")
    g.send("press Supp\npress Supp\nframe\n" + row("BONBONS"))
    for w in ("BLONDIR", "BOURSES", "BONJOUR"):
        g.send("press Supp\nframe\n" + "press Supp\nframe\n" * 6 + row(w))
    g.send("press share_obj\nframe")
    g.send("press win_canvas\nframe 3")
    return g


def play_practice(run, data):
    g = run("--screen", "Practice")
    g.send("frame")
    g.send("type AB\npress Ok\nframe 40")
    for w in guesses(data, 7, "B", "BONJOUR", 6):
        g.send(row(w))
    g.send("press share_obj\nframe")
    g.close()
    g = run("--screen", "Practice")
    g.send("frame")
    return g


def play_practice_win(run, data):
    g = run("--screen", "Practice")
    g.send("frame")
    g.send(row(guesses(data, 7, "B", "BONJOUR", 1)[0]))
    g.send(row("BONJOUR"))
    g.send("press share_obj\nframe")
    return g


def play_damaged(run, data):
    """A saved grid of 6 letters whose values a damaged store holds, loaded and played on."""
    db = sqlite3.connect(os.path.join(run.data_dir, "settings.sqlite3"))
    bad = {"Saved6": "24-12-2026", "word6": "RABBIN", "win6": 7, "row6": 2, "Button (0)6": "R", "Button (1)6": "7",
           "Button (2)6": "BB", "Word06": "RAB9TS", "Word16": "R\u00e9BBIN", "Word26": "R", "RdispCount6": "RA#",
           "Rdisp_06": 0, "Rdisp_16": 44, "Rdisp_26": 1}
    for key, value in bad.items():
        db.execute("INSERT OR REPLACE INTO settings VALUES(?, ?, ?)", (key, "int" if isinstance(value, int) else "string", value))
    db.commit()
    db.close()
    g = run()
    g.send("frame")
    g.send(row("RABATS"))
    g.send(row("RABBIN"))
    return g


GAMES = {
    "damaged": (play_damaged, True),
    "sizes": (play_sizes, True),
    "loss": (play_loss, True),
    "reset_reload": (play_reset_and_reload, True),
    "daily": (play_daily, True),
    "daily_win": (play_daily_win, True),
    "challenge": (play_challenge, True),
    "switches": (play_switches, True),
    "guided": (play_guided, False),
    "practice": (play_practice, True),
    "practice_win": (play_practice_win, True),
}


def store_dump(data_dir):
    out = subprocess.run(["sqlite3", os.path.join(data_dir, "settings.sqlite3"), ".dump"],
                         capture_output=True, text=True, check=True).stdout
    return out


def record(kestrum, data, out):
    os.makedirs(out, exist_ok=True)
    for name, (play, returning) in GAMES.items():
        with tempfile.TemporaryDirectory() as tmp:
            data_dir = os.path.join(tmp, "data")
            os.makedirs(data_dir)
            if returning:
                first_open(data_dir)
            log = os.path.join(tmp, "log.txt")
            runs = []

            def run(*extra):
                g = Game(kestrum, data, data_dir, log, *extra)
                runs.append(g)
                return g

            run.data_dir = data_dir

            play(run, data).close()
            target = os.path.join(out, name)
            os.makedirs(target, exist_ok=True)
            shutil.copyfile(log, os.path.join(target, "log"))
            with open(os.path.join(target, "store"), "w", encoding="utf-8") as f:
                f.write(store_dump(data_dir))
            with open(os.path.join(target, "dumps"), "w", encoding="utf-8") as f:
                for g in runs:
                    for d in g.dumps:
                        f.write(json.dumps(d.get("fields", {}), sort_keys=True, ensure_ascii=False) + "\n")
                    f.write(f"-- exit {g.proc.returncode}\n")
            with open(os.path.join(target, "texts"), "w", encoding="utf-8") as f:
                for g in runs:
                    for d in g.dumps:
                        f.write(json.dumps(shown_texts(d), sort_keys=True, ensure_ascii=False) + "\n")
                    f.write(f"-- exit {g.proc.returncode}\n")


def shown_texts(dump):
    """What the player reads at a dump: every object's text and spoken name, what was copied and
    shared."""
    said = {o["name"]: [o.get("text"), o.get("accessible")] for o in dump.get("objects", [])
            if o.get("text") is not None or o.get("accessible") is not None}
    return {"objects": said, "clipboard": dump.get("clipboard"), "shares": dump.get("shares")}


def compare(kestrum, data, ref):
    with tempfile.TemporaryDirectory() as tmp:
        record(kestrum, data, tmp)
        moved = 0
        for name in GAMES:
            for part in ("log", "store", "dumps", "texts"):
                # A reference recorded before the texts were kept compares the rest.
                if not os.path.exists(os.path.join(ref, name, part)):
                    continue
                with open(os.path.join(ref, name, part), encoding="utf-8") as f:
                    before = f.read().splitlines(keepends=True)
                with open(os.path.join(tmp, name, part), encoding="utf-8") as f:
                    after = f.read().splitlines(keepends=True)
                diff = list(difflib.unified_diff(before, after, f"{name}/{part} (reference)", f"{name}/{part}"))
                if diff:
                    moved += 1
                    sys.stdout.writelines(diff[:80])
                print(f"{'same ' if not diff else 'DIFF '} {name}/{part} ({len(after)} lines)")
        return 1 if moved else 0


if __name__ == "__main__":
    if len(sys.argv) != 5 or sys.argv[1] not in ("record", "compare"):
        sys.exit(__doc__)
    mode, kestrum, data, path = sys.argv[1:]
    sys.exit(record(kestrum, data, path) or 0 if mode == "record" else compare(kestrum, data, path))
