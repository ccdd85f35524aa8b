#!/usr/bin/env python3
"""A friend's challenge between two new players, each in `kestrum --frontend tty` under tmux.

The creator (the tutorial done) makes a challenge of a word of their own in ▮ → « Créer un défi »,
by Tab and Enter as a keyboard player does; its code is read off the captured screen, never the
clipboard. The friend starts with a fresh data directory (a first launch) and `--defi` with the
code read: « Un ami te défie : 8 lettres » stands in the grid's place, « Jouer le défi » opens the
challenge under the rules, Escape closes them, two rows win it, and « Défier en retour » shows the
code of a word of their own. After a restart, the first code typed again in ▮ → « Défi » brings
the finished grid back as it was drawn, and its keys in the store as they were; a row typed on it
changes nothing.

Usage: challenge_in_tmux.py KESTRUM_BINARY DATA_DIR. Exit status 77 (skipped) when tmux is missing.
"""

import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
from contextlib import closing

if len(sys.argv) != 3:
    sys.exit(__doc__)
KESTRUM, DATA = sys.argv[1], sys.argv[2]
if shutil.which("tmux") is None:
    print("tmux is not installed: skipped")
    sys.exit(77)

SOCKET = f"kestrum-challenge-{os.getpid()}"
SESSION = "game"
CODE = re.compile(r"(?<![A-Z])([A-Z]{4} [A-Z]{4} [A-Z]{1,4})(?![A-Z])")
results = []


class Failure(Exception):
    pass


def tmux(*args, check=True):
    result = subprocess.run(["tmux", "-L", SOCKET, "-f", "/dev/null", *args], capture_output=True, text=True)
    if check and result.returncode != 0:
        raise RuntimeError(f"tmux {' '.join(args)}: {result.stderr.strip()}")
    return result.stdout


def capture(colours=False):
    return tmux("capture-pane", "-p", *(["-e"] if colours else []), "-t", SESSION, check=False)


def wait_for(what, condition, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise Failure(f"gave up waiting for {what}\n--- screen ---\n{capture()}")


def check(name, condition, detail=""):
    results.append(bool(condition))
    print(("ok   " if condition else "FAIL ") + name + ("" if condition else f": {detail}"))
    if not condition:
        raise Failure(name)


def keys(*names):
    for name in names:
        tmux("send-keys", "-t", SESSION, name)
        time.sleep(0.15)


def type_letters(letters):
    tmux("send-keys", "-t", SESSION, "-l", letters.lower())
    time.sleep(0.3)


def key_line():
    lines = [l for l in capture().splitlines() if l.strip()]
    return lines[-1] if lines else ""


def press(label):
    """Tab until the key line offers `label` to Enter, then Enter: the control is pressed."""
    for _ in range(20):
        keys("Tab")
        time.sleep(0.15)
        if re.search(r"Entrée ou Espace : " + re.escape(label) + r"(\s|$)", key_line()):
            keys("Enter")
            time.sleep(0.3)
            return
    raise Failure(f"Tab never reached « {label} »\n--- screen ---\n{capture()}")


def play(word):
    type_letters(word[1:])
    keys("Enter")
    time.sleep(0.45 * len(word) + 0.8)


def start(data_dir, *options):
    tmux("kill-session", "-t", SESSION, check=False)
    command = " ".join([KESTRUM, "--frontend", "tty", "--data-dir", data_dir, "--resources", DATA,
                        "--editor", *options])
    tmux("new-session", "-d", "-s", SESSION, "-x", "80", "-y", "40",
         f"env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color {command}; sleep 30")
    wait_for("the game's screen", lambda: "KESTRUM" in capture())


def quit_game(data_dir):
    keys("C-q")
    wait_for("the game to end", lambda: "KESTRUM" not in capture())
    # The store is written through and closed when the game ends.
    with closing(sqlite3.connect(os.path.join(data_dir, "settings.sqlite3"))) as db:
        return {k: v for k, v in db.execute("SELECT key, value FROM settings")}


def shown_code():
    """The code on screen, under « Le code de ton défi »."""
    screen = wait_for("a code on screen", lambda: "Le code de ton défi" in capture() and capture())
    after = screen.split("Le code de ton défi", 1)[1]
    found = CODE.search(after)
    return found.group(1) if found else None


def letters(line):
    """The letters of a captured line, each with its column and the colours it is drawn in."""
    out, column, state = [], 0, {}
    for params, char in re.findall(r"\x1b\[([0-9;]*)m|(.)", line):
        if char:
            if char.strip():
                out.append((column, char, tuple(sorted(state.items()))))
            column += 1
            continue
        codes = params.split(";") if params else ["0"]
        i = 0
        while i < len(codes):
            code = codes[i]
            if code == "0":
                state = {}
            elif code in ("38", "48") and i + 2 < len(codes):
                state["fg" if code == "38" else "bg"] = codes[i + 2]
                i += 2
            elif code in ("39", "49"):
                state.pop("fg" if code == "39" else "bg", None)
            elif len(code) == 2 and code[0] in "34":
                state["fg" if code[0] == "3" else "bg"] = code
            else:
                state[code] = True
            i += 1
    return out


def grid_lines():
    """The board's rows as drawn, each letter with its place and colours: the lines under the
    line above the board that hold letters, up to the next line of words."""
    lines = capture(colours=True).splitlines()
    plain = [re.sub(r"\x1b\[[0-9;]*m", "", l) for l in lines]
    top = next(i for i, l in enumerate(plain) if "Défi d’un ami" in l)
    rows = []
    for line, text in zip(lines[top + 1:], plain[top + 1:]):
        if re.search(r"[a-zé]", text):
            break
        if text.strip():
            rows.append(letters(line))
    return rows


def main():
    with open(os.path.join(DATA, "dicoProposer"), encoding="utf-8") as f:
        guesses = [l.strip() for l in f if l.strip().isalpha()]
    own = next(g for g in guesses if len(g) == 8 and sum(1 for h in guesses if len(h) == 8 and h[0] == g[0]) > 10)
    other = next(g for g in guesses if len(g) == 8 and g[0] == own[0] and g != own)
    back = next(g for g in guesses if len(g) == 7)
    root = tempfile.mkdtemp(prefix="kestrum-challenge-tmux-")
    try:
        creator = os.path.join(root, "creator")
        os.makedirs(creator)
        with closing(sqlite3.connect(os.path.join(creator, "settings.sqlite3"))) as db:
            db.execute("CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value)")
            db.execute("INSERT INTO settings VALUES('FirstOpen', 'int', 1)")
            db.commit()
        start(creator)
        press("▮")
        press("Créer un défi")
        type_letters(own)
        keys("Enter")
        shown = shown_code()
        check("the creator's screen shows the code in groups of four", shown, capture())
        code = shown.replace(" ", "")
        print(f"     the creator's screen shows {shown}")
        quit_game(creator)

        # The friend: a first launch, by the code read off the screen.
        friend = os.path.join(root, "friend")
        start(friend, "--defi", code)
        screen = wait_for("the invitation", lambda: "Un ami te défie" in capture() and capture())
        check("a first launch by a challenge says « Un ami te défie : 8 lettres » in the grid's place",
              f"Un ami te défie\u00a0: {len(own)} lettres" in screen and "Apprendre d’abord" in screen and
              "Tutoriel" not in screen, screen)
        press("Jouer le défi")
        wait_for("the rules", lambda: "Bienvenue dans Kestrum" in capture())
        keys("Escape")
        wait_for("the rules closed", lambda: "Bienvenue dans Kestrum" not in capture())
        check("« Jouer le défi » opens the challenge", f"Défi d’un ami · {len(own)} lettres" in capture(), capture())
        play(other)
        play(own)
        screen = wait_for("the win panel", lambda: "Bravo" in capture() and capture())
        check("the friend wins on the second row", "2/6" in screen, screen)
        keys("Escape")
        time.sleep(0.3)
        finished = grid_lines()
        # The end panel again, by « Résultat »: « Défier en retour » is there.
        press("Résultat")
        press("Défier en retour")
        type_letters(back)
        keys("Enter")
        sent = shown_code()
        check("« Défier en retour » shows the code of a word of the friend's own",
              sent and sent.replace(" ", "") != code, f"{sent} against {code}")
        keys("Escape")
        kept = {k: v for k, v in quit_game(friend).items() if k.startswith("defi")}

        # Again, without the link: the first code typed in « Défi ».
        start(friend)
        press("▮")
        press("Défi")
        type_letters(code)
        keys("Enter")
        wait_for("the challenge", lambda: "Défi d’un ami" in capture())
        time.sleep(0.5)
        again = grid_lines()
        check("the code typed again brings the finished grid back as it was drawn", again == finished,
              f"{again}\n---\n{finished}")
        play(other)
        check("a row typed on it changes nothing", grid_lines() == finished, capture())
        stored = {k: v for k, v in quit_game(friend).items() if k.startswith("defi")}
        check("and its keys in the store are as they were", stored == kept, f"{stored} != {kept}")
    except Failure as e:
        if not results or results[-1]:
            print(f"FAIL: {e}")
            results.append(False)
    finally:
        tmux("kill-server", check=False)
        shutil.rmtree(root, ignore_errors=True)
    passed = sum(results)
    print(f"{passed} passed, {len(results) - passed} failed")
    return 0 if results and passed == len(results) else 1


if __name__ == "__main__":
    sys.exit(main())
