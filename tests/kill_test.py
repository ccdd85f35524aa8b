#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments of play and checks the store after each kill.

    python3 kill_test.py KESTRUM RESOURCES --keys STORE_KEYS [--kills N] [--workers W] [--seed S]
                         [--during-reveal]

Each worker plays on its own SQLite store through the headless front-end: it types real rows,
wins, loses, resets and changes grid sizes, and kills the process at a random point of an action
(or of the start-up). After every kill it checks that each saved size is a whole save that agrees
with one moment of the play since the last state it saw confirmed, then restarts the game on the
same store and checks that the game shows that save and plays on.

With --during-reveal every kill falls inside the reveal of a row the game has accepted (its dump
says so): the store must then hold that row already, not the state before it, and the record
must count the game the row ended (SIGKILL or SIGTERM, at a random moment of the reveal).

STORE_KEYS is the kestrum_store_keys tool of the build: it prints the game's table of store keys,
so this script spells none of them. Without --seed each run draws a new seed (the soak); CTest
passes a fixed one.
"""

import argparse
import json
import math
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

FRAME = 1.0 / 60.0
KEYS = None   # the game's table of store keys, from the tool given with --keys
SIZES = ()
ITEM_OF_SIZE = {}  # word size -> child of the grid-size selector
ROWS = 0
COLUMNS = 0


def load_keys(tool):
    global KEYS, SIZES, ITEM_OF_SIZE, ROWS, COLUMNS
    KEYS = json.loads(subprocess.run([tool], check=True, capture_output=True).stdout)
    SIZES = tuple(sorted(int(s) for s in KEYS["grids"]))
    ITEM_OF_SIZE = {size: item for item, size in enumerate(KEYS["selector_sizes"])}
    ROWS = KEYS["rows"]
    COLUMNS = KEYS["layout_columns"]


class Inconsistent(Exception):
    pass


def load_list(path):
    with open(path, "rb") as f:
        return [w.strip().decode("ascii").upper() for w in f.read().split(b"\n") if w.strip()]


class Lists:
    def __init__(self, resources):
        self.hidden = set(load_list(os.path.join(resources, "dicoDeviner")))
        guesses = load_list(os.path.join(resources, "dicoProposer"))
        self.guesses = set(guesses)
        self.by_start = {}
        for w in guesses:
            if len(w) in SIZES:
                self.by_start.setdefault((len(w), w[0]), []).append(w)

    def candidate(self, rng, word):
        return rng.choice(self.by_start[(len(word), word[0])])


def hints_of(word, rows):
    """The hint columns in the order the reveals found them, as (column, letter)."""
    found = []
    for row in rows:
        for c, letter in enumerate(row):
            if letter == word[c] and all(col != c for col, _ in found):
                found.append((c, letter))
    return found


def file_marks(path):
    marks = []
    for suffix in ("", "-wal", "-journal"):
        try:
            st = os.stat(path + suffix)
            marks.append((st.st_size, st.st_mtime_ns))
        except FileNotFoundError:
            marks.append(None)
    return marks


def read_store(path):
    """The settings of a store, read from a copy so that the game's own files stay untouched."""
    scratch = tempfile.mkdtemp(prefix="kestrum-kill-read-")
    try:
        for suffix in ("", "-wal", "-journal"):
            if os.path.exists(path + suffix):
                shutil.copy(path + suffix, os.path.join(scratch, "s.sqlite3" + suffix))
        db = sqlite3.connect(os.path.join(scratch, "s.sqlite3"))
        try:
            if db.execute("PRAGMA integrity_check").fetchone()[0] != "ok":
                raise Inconsistent("integrity check failed")
            values = {}
            for key, kind, value in db.execute("SELECT key, type, value FROM settings"):
                values[key] = value
            return values
        finally:
            db.close()
    finally:
        shutil.rmtree(scratch)


def saved_state(values, size, lists):
    """Checks that size `size` of the store is a whole save; returns (word, rows) or None."""
    K = KEYS["grids"][str(size)]
    if values.get(K["saved"], KEYS["no_save"]) == KEYS["no_save"]:
        return None
    where = "size %d: " % size
    ours = set(K["tile"]) | set(K["row_text"]) | set(K["hint_column"]) | set(K["key_state"].values()) | {
        K["saved"], K["word"], K["win"], K["row"], K["hint_letters"]}

    def need(cond, what):
        if not cond:
            raise Inconsistent(where + what + " | " + json.dumps({k: v for k, v in values.items() if k in ours}, sort_keys=True))

    word = values.get(K["word"])
    need(isinstance(word, str) and len(word) == size and word in lists.hidden, "%s is not a hidden word: %r" % (K["word"], word))
    row, win = values.get(K["row"]), values.get(K["win"])
    need(isinstance(row, int) and 1 <= row <= ROWS, "%s = %r" % (K["row"], row))
    need(win in (0, 1, 2), "%s = %r" % (K["win"], win))
    words = [values.get(key) for key in K["row_text"]]
    need(all(isinstance(w, str) and len(w) == size for w in words), "Word rows are not all of %d characters: %r" % (size, words))
    rows = words[:row]
    for w in rows:
        need(w in lists.guesses and w[0] == word[0], "accepted row %r is not a candidate" % w)
    won = [r for r, w in enumerate(rows) if w == word]
    if win == 1:
        need(won == [row - 1], "%s = 1 but the last row is not the word" % K["win"])
    elif win == 2:
        need(row == ROWS and not won, "%s = 2 without six missed rows" % K["win"])
    else:
        need(row < ROWS and not won, "%s = 0 after a win or six rows" % K["win"])
    hints = hints_of(word, rows)
    need(values.get(K["hint_letters"]) == "".join(l for _, l in hints),
         "%s = %r, rows give %r" % (K["hint_letters"], values.get(K["hint_letters"]), hints))
    for k, (c, _) in enumerate(hints):
        key = K["hint_column"][k]
        need(values.get(key) == c, "%s = %r, expected %d" % (key, values.get(key), c))
    for r in range(row, ROWS):
        expected = [" "] * size
        if r == row and win == 0:
            for c, l in hints:
                expected[c] = l
        need(words[r] == "".join(expected), "%s = %r after the cursor" % (K["row_text"][r], words[r]))
    for r in range(ROWS):
        for c in range(size):
            tile = values.get(K["tile"][r * COLUMNS + c])
            need(tile == words[r][c].strip(), "tile %d,%d = %r but %s = %r" % (r, c, tile, K["row_text"][r], words[r]))
    for w in rows:
        for c, letter in enumerate(w):
            if letter == word[c]:
                key = K["key_state"][letter]
                need(values.get(key) in (1, 2), "key %s = %r after a well-placed %s" % (key, values.get(key), letter))
    return (word, tuple(rows))


class Game:
    """One run of the headless front-end, fed over a pipe."""

    def __init__(self, kestrum, resources, data_dir, tick):
        self.errors = open(os.path.join(data_dir, "stderr.txt"), "ab")
        self.proc = subprocess.Popen(
            [kestrum, "--frontend", "headless", "--data-dir", data_dir, "--resources", resources,
             "--script", "-", "--start-tick", str(tick)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.errors)

    def send(self, commands):
        self.proc.stdin.write(commands.encode())
        self.proc.stdin.flush()

    def dump(self, commands=""):
        self.send(commands + "dump\n")
        line = self.proc.stdout.readline()
        if not line:
            raise Inconsistent("the game ended (status %r) instead of dumping" % self.proc.wait())
        return json.loads(line)

    def kill(self, how=signal.SIGKILL):
        self.proc.send_signal(how)
        self.proc.wait()
        self.errors.close()
        if self.proc.returncode not in (-how, 0):
            raise Inconsistent("the game ended with status %r before the kill" % self.proc.returncode)


def board(dump):
    """(word, accepted rows, current row, win) of the grid on screen."""
    f = dump["fields"]
    size = f["word_size"]
    text = {o["name"]: o["text"] or "" for o in dump["objects"]}
    tiles = [text.get(name, "") for name in f["go_list"]]
    rows = ["".join(t or " " for t in tiles[r * size:(r + 1) * size]) for r in range(ROWS)]
    return f["word_oft_day"], tuple(rows[:f["current_row"]]), f["current_row"], f["win"], size


def action(rng, lists, dump):
    """Commands of one random action on the grid on screen, the state they save for that size
    (None for a reset, False for no change), the grid size afterwards, and their frame count."""
    word, rows, row, win, size = board(dump)
    roll = rng.random()
    if roll < 0.25:
        target = rng.choice([s for s in SIZES if s != size])
        return "snap gridSizes %d\nframe 40\n" % ITEM_OF_SIZE[target], False, target, 40
    if win != 0 or roll < 0.3:
        # A grid in progress asks first; the answer is yes, and the grid counts as lost.
        if win == 0 and row >= 1:
            return "press reset_btn\nframe 2\npress reset_yes\nframe 2\n", None, size, 4
        return "press reset_btn\nframe 2\n", None, size, 2
    guess = word if rng.random() < 0.15 else lists.candidate(rng, word)
    reveal = math.ceil((0.4 * size + 0.1) / FRAME) + 6
    commands = "type %s\npress Ok\nframe %d\n" % (guess[1:], reveal)
    if rng.random() < 0.1:
        # The reset button pressed during the reveal is ignored: the row is saved whole.
        half = rng.randrange(1, int(0.4 * size * 60) - 2)
        commands = "type %s\npress Ok\nframe %d\npress reset_btn\nframe %d\n" % (guess[1:], half, reveal - half)
    return commands, (word, rows + (guess,)), size, len(guess) + reveal


def reveal_kill(rng, game, commands, saves, per_frame):
    """Plays the row of `commands` until a random frame of its reveal, checks that the game has
    accepted it, then kills the game at once or while it steps more frames of the reveal (never
    past its end). Returns 1 when the row ends the grid (the record counts it), else 0."""
    word, rows = saves
    guess = rows[-1]
    typed = commands.split("frame")[0]
    # The reveal lasts 0.4 s a letter at 60 frames a second; every kill falls before its end.
    reveal = int(0.4 * len(guess) * 60) - 2
    at = rng.randrange(1, reveal)
    dump = game.dump(typed + "frame %d\n" % at)
    shown = board(dump)
    if shown[:2] != saves or dump["fields"]["goodWordAnimDone"]:
        raise Inconsistent("the row %r is not accepted and under its reveal: %r" % (guess, shown))
    if at < reveal - 1 and rng.random() < 0.5:
        more = rng.randrange(1, reveal - at)
        game.send("frame %d\n" % more)
        time.sleep(rng.uniform(0, 1.2 * more * per_frame))
    game.kill(rng.choice([signal.SIGKILL, signal.SIGTERM]))
    return 1 if shown[3] != 0 else 0


def worker(index, args, lists, results):
    rng = random.Random(args.seed * 1000 + index)
    data_dir = tempfile.mkdtemp(prefix="kestrum-kill-%d-" % index)
    path = os.path.join(data_dir, "settings.sqlite3")
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value)")
    db.execute("INSERT INTO settings VALUES(?, 'int', 1)", (KEYS["first_open"],))
    db.commit()
    db.close()
    # Per size: the last state seen committed, and the states play may have reached since.
    confirmed = {s: None for s in SIZES}
    possible = {s: [] for s in SIZES}
    stats = {"kills": 0, "rows": 0, "wins": 0, "losses": 0, "resets": 0, "switches": 0, "startup_kills": 0,
             "commit_kills": 0, "reveal_kills": 0}
    per_frame = 0.0003
    games = 0  # grids won or lost so far, as the record must count them
    try:
        for _ in range(args.kills):
            values = read_store(path)
            if args.during_reveal and values.get(KEYS["games_played"], 0) != games:
                raise Inconsistent("the record counts %r games, %d were finished" % (values.get(KEYS["games_played"]), games))
            for s in SIZES:
                state = saved_state(values, s, lists)
                allowed = [confirmed[s]] + possible[s]
                if state not in allowed:
                    raise Inconsistent("size %d holds %r, not one of %r" % (s, state, allowed))
                confirmed[s], possible[s] = state, []

            game = Game(args.kestrum, args.resources, data_dir, rng.randrange(1 << 30))
            if not args.during_reveal and rng.random() < 0.08:
                # Killed during the start-up, while the store opens.
                time.sleep(rng.uniform(0, 0.15))
                game.kill()
                stats["kills"] += 1
                stats["startup_kills"] += 1
                continue
            dump = game.dump("frame 1\n")
            word, rows, row, win, size = board(dump)
            if confirmed[6] is not None and (word, rows) != confirmed[6]:
                raise Inconsistent("the game shows %r for size 6 but the store holds %r" % ((word, rows), confirmed[6]))
            killed = False
            # Under --during-reveal the play goes on until a row is typed and killed in its reveal.
            for step in range(100 if args.during_reveal else rng.randrange(0, 4) + 1):
                commands, saves, size_after, frames = action(rng, lists, dump)
                last = not args.during_reveal and step > 0 and rng.random() < 0.35
                if args.during_reveal and saves and (step >= 3 or rng.random() < 0.4):
                    games += reveal_kill(rng, game, commands, saves, per_frame)
                    confirmed[len(saves[0])], possible[len(saves[0])] = saves, []
                    stats["reveal_kills"] += 1
                    killed = True
                    break
                if saves is not False:
                    possible[board(dump)[4]].append(saves)
                if last:
                    if rng.random() < 0.5:
                        # The kill falls anywhere inside the action, or just after it.
                        game.send(commands)
                        time.sleep(rng.uniform(0, 1.3 * frames * per_frame))
                    else:
                        # The kill falls as the store's files start to change: inside a commit.
                        before = file_marks(path)
                        game.send(commands)
                        deadline = time.monotonic() + 3 * frames * per_frame + 0.05
                        while file_marks(path) == before and time.monotonic() < deadline:
                            pass
                        stats["commit_kills"] += file_marks(path) != before
                    break
                started = time.monotonic()
                dump = game.dump(commands)
                per_frame = 0.8 * per_frame + 0.2 * (time.monotonic() - started) / frames
                if saves is not False:
                    s = board(dump)[4] if saves is None else len(saves[0])
                    confirmed[s], possible[s] = saves, []
                if saves is None:
                    stats["resets"] += 1
                    # A grid abandoned after an accepted row counts as a game lost.
                    games += "reset_yes" in commands
                elif saves is False:
                    stats["switches"] += 1
                    shown = board(dump)
                    if shown[4] != size_after:
                        raise Inconsistent("the selector did not switch to %d" % size_after)
                    if confirmed[size_after] is not None and shown[:2] != confirmed[size_after]:
                        raise Inconsistent("size %d shows %r but the store holds %r" % (size_after, shown[:2], confirmed[size_after]))
                else:
                    stats["rows"] += 1
                    shown = board(dump)
                    if (shown[0], shown[1]) != saves:
                        raise Inconsistent("the game shows %r after the row, expected %r" % (shown[:2], saves))
                    stats["wins"] += shown[3] == 1
                    stats["losses"] += shown[3] == 2
                    games += shown[3] != 0
            if not killed:
                game.kill()
            stats["kills"] += 1
        results[index] = stats
    except Exception as e:  # reported by the main thread
        results[index] = e
        print("worker %d: %s (store kept in %s)" % (index, e, data_dir), file=sys.stderr)
        return
    shutil.rmtree(data_dir)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("kestrum")
    parser.add_argument("resources")
    parser.add_argument("--keys", required=True, help="the kestrum_store_keys tool of the build")
    parser.add_argument("--kills", type=int, default=200, help="kills in all")
    parser.add_argument("--workers", type=int, default=4)
    parser.add_argument("--seed", type=int, default=int(time.time()))
    parser.add_argument("--during-reveal", action="store_true",
                        help="every kill inside the reveal of an accepted row, which must be kept")
    args = parser.parse_args()
    load_keys(args.keys)
    lists = Lists(args.resources)
    workers = max(1, args.workers)
    share = [args.kills // workers + (1 if i < args.kills % workers else 0) for i in range(workers)]
    results = [None] * workers
    threads = []
    started = time.monotonic()
    for i in range(workers):
        a = argparse.Namespace(**vars(args))
        a.kills = share[i]
        threads.append(threading.Thread(target=worker, args=(i, a, lists, results)))
        threads[-1].start()
    for t in threads:
        t.join()
    failures = [r for r in results if not isinstance(r, dict)]
    if failures:
        print("FAIL (seed %d): %d worker(s) found an inconsistent store" % (args.seed, len(failures)))
        return 1
    total = {k: sum(r[k] for r in results) for k in results[0]}
    print("seed %d: %d kills survived (%d during start-up, %d as the store was being written, %d during "
          "the reveal of an accepted row), zero inconsistent stores; %d rows, %d wins, %d losses, %d resets, "
          "%d size changes; %.1f s"
          % (args.seed, total["kills"], total["startup_kills"], total["commit_kills"], total["reveal_kills"], total["rows"],
             total["wins"], total["losses"], total["resets"], total["switches"], time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
