#!/usr/bin/env python3
"""Plays the main screen in a real terminal: tmux runs `kestrum --frontend tty` in a UTF-8 pane.

Alt with a letter, PageUp and F1 are sent first and must neither quit nor type anything. A row is
typed (one letter accented, as a French keyboard would send it), its reveal is waited for, and
the tiles' letters and colours on the captured screen are checked against the scoring; the
hidden word then wins the grid, the clipboard goes through OSC 52 to tmux, Escape closes the
win panel (no advertisement shows), Tab reaches "Partager" and Enter copies the result (« Résultat
copié », no mail address), and q asks « Quitter ? o/n » before quitting on o. The
store must hold the grid, and a second run as a vt100 (no colour, fewer keys described) survives
the same keys, shows the grid again with the marks around the letters, says how large the
terminal must be when it is too small, and quits on Ctrl+Q. A third run opens the next grid (↻),
has a row accepted there, and abandons it (↻, « Oui »): the store counts it lost, the streak ended.

Usage: play_in_tmux.py KESTRUM_BINARY DATA_DIR. Exit status 77 (skipped) when tmux is missing.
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

SOCKET = f"kestrum-test-{os.getpid()}"
SESSION = "game"
RED, YELLOW, ABSENT = 2, 1, 0
# Background colours of each state: the eight basic ones, or their 256-colour stand-ins.
# An absent letter is the same grey on its tile and on its key.
BACKGROUNDS = {RED: {"41", "5;167"}, YELLOW: {"43", "5;221"}, ABSENT: {"40", "5;239"}}
MARKS = {RED: "[{}]", YELLOW: "({})", ABSENT: "-{}-"}
ACCENTED = {"E": "é", "A": "à", "U": "ù", "I": "î", "O": "ô", "C": "ç"}


def fail(message):
    print("FAIL: " + message)
    print("--- screen ---\n" + capture())
    sys.exit(1)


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
        if condition():
            return
        time.sleep(0.05)
    fail("gave up waiting for " + what)


def utf8_locale():
    names = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    for name in names:
        if name.lower().replace("-", "") in ("c.utf8", "en_us.utf8"):
            return name
    print("FAIL: no UTF-8 locale (C.UTF-8) is installed")
    sys.exit(1)


def score(hidden, guess):
    """Well placed letters first, then each other letter takes the leftmost unclaimed match."""
    result = [RED if h == g else ABSENT for h, g in zip(hidden, guess)]
    claimed = [r == RED for r in result]
    for i, g in enumerate(guess):
        if result[i] == RED:
            continue
        for j, h in enumerate(hidden):
            if not claimed[j] and h == g:
                result[i], claimed[j] = YELLOW, True
                break
    return result


def pick_guess(hidden):
    """A real word of the same length and first letter, preferably scoring all three states."""
    with open(os.path.join(DATA, "dicoProposer"), encoding="utf-8") as words:
        candidates = [w.strip() for w in words if len(w.strip()) == len(hidden) and w[0] == hidden[0]]
    candidates = [w for w in candidates if w != hidden]
    for wanted in ({RED, YELLOW, ABSENT}, {RED, ABSENT}):
        for word in candidates:
            if wanted <= set(score(hidden, word)[1:]):
                return word
    fail("no guess word found for " + hidden)


def cells(line):
    """The characters of a captured line with the background each is drawn on."""
    out, background = [], None
    for token in re.findall(r"\x1b\[([0-9;]*)m|(.)", line):
        params, char = token
        if char:
            out.append((char, background))
            continue
        codes = params.split(";") if params else ["0"]
        i = 0
        while i < len(codes):
            code = codes[i]
            if code in ("0", "49"):
                background = None
            elif code == "48" and i + 2 < len(codes):
                background, i = "5;" + codes[i + 2], i + 2
            elif code in ("38",) and i + 2 < len(codes):
                i += 2
            elif len(code) == 2 and code.startswith("4"):
                background = code
            i += 1
    return out


def find_tiles(lines, letters):
    """Line and column of a row of tiles showing `letters` (one every four columns), or None."""
    for y, line in enumerate(lines):
        text = "".join(c for c, _ in line)
        for x in range(len(text) - 4 * (len(letters) - 1)):
            if all(text[x + 4 * k] == letters[k] for k in range(len(letters))):
                return y, x
    return None


def state_of(background):
    for state, codes in BACKGROUNDS.items():
        if background in codes:
            return state
    return None


def check_colours(hidden, guess):
    lines = [cells(line) for line in capture(colours=True).splitlines()]
    found = find_tiles(lines, guess)
    if not found:
        fail(f"the row {guess} is not on screen")
    y, x = found
    expected = score(hidden, guess)
    for k, letter in enumerate(guess):
        char, background = lines[y][x + 4 * k]
        if state_of(background) != expected[k]:
            fail(f"tile {k} ({letter}) of {guess} against {hidden}: background {background}, expected state {expected[k]}")
    # Keys: a letter well placed somewhere is red, a letter the hidden word lacks is the grey of its tile.
    texts = ["".join(c for c, _ in line) for line in lines]
    for row in ("A   Z   E   R   T   Y   U   I   O   P", "Q   S   D   F   G   H   J   K   L   M", "W   X   C   V   B   N"):
        ky = next((i for i, t in enumerate(texts) if row in t), None)
        if ky is None:
            fail("keyboard row " + row.replace("   ", "") + " is not on screen")
        kx = texts[ky].index(row)
        for k, letter in enumerate(row.split("   ")):
            background = lines[ky][kx + 4 * k][1]
            state = state_of(background)
            if any(g == letter and e == RED for g, e in zip(guess, expected)) and state != RED:
                fail(f"key {letter} should be red")
            if letter in guess and letter not in hidden and state != ABSENT:
                fail(f"key {letter} should be the absent tiles' grey")


def start(data_dir, term, width, height):
    locale = utf8_locale()
    command = ["env", f"LANG={locale}", f"LC_ALL={locale}", f"TERM={term}", KESTRUM, "--frontend", "tty",
               "--data-dir", data_dir, "--resources", DATA, "--log", os.path.join(data_dir, "log"), "--ad-delay", "0"]
    # The exit status goes to a file: tmux does not always learn it before the pane is gone.
    status = os.path.join(data_dir, "status")
    if os.path.exists(status):
        os.remove(status)
    tmux("new-session", "-d", "-s", SESSION, "-x", str(width), "-y", str(height),
         "sh", "-c", '"$@"; echo $? > "$0.new" && mv "$0.new" "$0"', status, *command,
         ";", "set-option", "-g", "set-clipboard", "on")
    return status


def wait_for_exit(status):
    wait_for("the game to quit", lambda: os.path.exists(status))
    with open(status) as f:
        code = f.read().strip()
    if code != "0":
        fail("the game quit with status " + code)
    tmux("kill-session", "-t", SESSION, check=False)


def keys_survive(first_letter):
    """Alt+x, PageUp, F1 and raw PageUp bytes: the game goes on and types none of their letters."""
    tmux("send-keys", "-t", SESSION, "M-x")
    tmux("send-keys", "-t", SESSION, "PPage")
    tmux("send-keys", "-t", SESSION, "F1")
    tmux("send-keys", "-t", SESSION, "-H", "1b", "5b", "35", "7e")
    tmux("send-keys", "-t", SESSION, "-l", "u")
    # Only the U typed behind them lands: the grid's row reads first letter, U, then the cursor's
    # mark (the cursor keeps the pattern off the keyboard's rows, where Y and U sit side by side).
    grid = lambda letters: find_tiles([cells(l) for l in capture().splitlines()], letters)
    wait_for("the letter typed after Alt+x, PageUp and F1", lambda: grid(first_letter + "U_"))
    time.sleep(0.3)
    if grid(first_letter + "U_") is None:
        fail("the keys sent before U changed the row")
    tmux("send-keys", "-t", SESSION, "BSpace")
    wait_for("the U erased", lambda: grid(first_letter + "_") and not grid(first_letter + "U_"))


def log_has(data_dir, text):
    try:
        with open(os.path.join(data_dir, "log"), encoding="utf-8", errors="replace") as log:
            return text in log.read()
    except FileNotFoundError:
        return False


def hidden_words(data_dir):
    try:
        with open(os.path.join(data_dir, "log"), encoding="utf-8", errors="replace") as log:
            return re.findall(r"^WORD : ([A-Z]+)$", log.read(), re.M)
    except FileNotFoundError:
        return []


def log_count(data_dir, text):
    try:
        with open(os.path.join(data_dir, "log"), encoding="utf-8", errors="replace") as log:
            return log.read().count(text)
    except FileNotFoundError:
        return 0


def ring_on(label):
    """Tab until the focus ring is on the control `label`."""
    for _ in range(30):
        if f"▸ {label} ◂" in capture() or f"▸[ {label} ]◂" in capture():
            return
        tmux("send-keys", "-t", SESSION, "Tab")
        time.sleep(0.1)
    fail(f"Tab never reached {label}")


def main():
    data_dir = tempfile.mkdtemp(prefix="kestrum-tty-")
    store = os.path.join(data_dir, "settings.sqlite3")
    # Closed at once: the game opens its store for itself alone.
    with closing(sqlite3.connect(store)) as db, db:
        db.execute("CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value)")
        db.execute("INSERT INTO settings VALUES ('FirstOpen', 'int', 1)")
    try:
        # In colour: the main screen, its French text intact through the UTF-8 pane.
        status = start(data_dir, "xterm-256color", 100, 40)
        wait_for("the main screen", lambda: "KESTRUM" in capture() and log_has(data_dir, "WORD : "))
        with open(os.path.join(data_dir, "log"), encoding="utf-8") as log:
            hidden = re.search(r"^WORD : ([A-Z]+)$", log.read(), re.M).group(1)
        # The header's control and the line under the grid, their French text intact.
        if "Jouer le mot du jour n°" not in capture() or "Partie libre · " not in capture():
            fail("the header's control or the grid's line did not come through the UTF-8 terminal intact")
        keys_survive(hidden[0])

        guess = pick_guess(hidden)
        typed = [c.lower() for c in guess[1:]]
        accented = next((i for i, c in enumerate(guess[1:]) if c in ACCENTED), None)
        if accented is not None:
            typed[accented] = ACCENTED[guess[1 + accented]]
        tmux("send-keys", "-t", SESSION, "-l", "".join(typed))
        wait_for("the typed row", lambda: find_tiles([cells(l) for l in capture().splitlines()], guess))
        tmux("send-keys", "-t", SESSION, "Enter")
        wait_for("the reveal of " + guess, lambda: log_has(data_dir, "win : 0"))
        check_colours(hidden, guess)

        # The hidden word wins; the result reaches the clipboard through OSC 52 (a tmux buffer).
        tmux("send-keys", "-t", SESSION, "-l", hidden[1:].lower())
        wait_for("the typed hidden word", lambda: find_tiles([cells(l) for l in capture().splitlines()], hidden))
        tmux("send-keys", "-t", SESSION, "Enter")
        # The shipped settings configure no advertisement: the game ends on its win panel, which
        # stays alone on screen; Escape closes it.
        wait_for("the win panel", lambda: "Bravo" in capture())
        if "Grille n°" not in tmux("show-buffer", check=False):
            fail("the shared result did not reach the terminal's clipboard")
        time.sleep(2.5)
        if "Merci de jouer" in capture():
            fail("an advertisement showed with the shipped settings")
        tmux("send-keys", "-t", SESSION, "Escape")
        wait_for("the win panel to close", lambda: "Bravo" not in capture())
        # The next grid one press away: « Nouvelle grille » beside « Résultat » and « Partager ».
        line = next((l for l in capture().splitlines() if "Résultat" in l), "")
        if not ("Résultat" in line and "Nouvelle grille" in line and "Partager" in line
                and line.index("Résultat") < line.index("Nouvelle grille") < line.index("Partager")):
            fail("« Nouvelle grille » is not beside « Résultat »: " + line)
        # Without a mouse, Tab reaches "Partager" (the legend names the keys); Enter copies the
        # result, and the terminal says so rather than show a mail address.
        if "Tab : boutons" not in capture():
            fail("the keys line does not name Tab")
        for _ in range(16):
            tmux("send-keys", "-t", SESSION, "Tab")
            time.sleep(0.1)
            if "▸ Partager ◂" in capture():
                break
        else:
            fail("Tab never reached Partager")
        if "Entrée ou Espace : Partager" not in capture():
            fail("the keys line does not say what Enter presses")
        tmux("send-keys", "-t", SESSION, "Enter")
        wait_for("the copy notice", lambda: "Résultat copié" in capture())
        if "mailto" in capture():
            fail("the terminal showed a mailto: address")
        # Quitting by q or Escape is asked first; n stays, o quits.
        tmux("send-keys", "-t", SESSION, "q")
        wait_for("the question before quitting", lambda: "Quitter" in capture())
        tmux("send-keys", "-t", SESSION, "n")
        wait_for("the question to go", lambda: "Quitter" not in capture())
        if os.path.exists(status):
            fail("the game quit on n")
        tmux("send-keys", "-t", SESSION, "Escape")
        wait_for("the question before quitting", lambda: "Quitter" in capture())
        tmux("send-keys", "-t", SESSION, "o")
        wait_for_exit(status)

        with closing(sqlite3.connect(store)) as db:
            saved = dict(db.execute("SELECT key, value FROM settings"))
        size = str(len(hidden))
        expected = {"row" + size: 2, "Word0" + size: guess, "Word1" + size: hidden, "win" + size: 1}
        for key, value in expected.items():
            if saved.get(key) != value:
                fail(f"store: {key} = {saved.get(key)!r}, expected {value!r}")

        # Without colour, on the smallest terminal: the saved grid again, read from the marks.
        status = start(data_dir, "vt100", 80, 24)
        row = " ".join(MARKS[s].format(c) for s, c in zip(score(hidden, guess), guess))
        wait_for("the saved row drawn with marks: " + row, lambda: row in capture())
        # The finished grid comes back with « Résultat » in the keyboard's place, drawn at once
        # (not only once Tab reaches it or the terminal is resized).
        wait_for("« Résultat » on the finished grid after the restart", lambda: "Résultat" in capture(), 5)
        tmux("resize-window", "-t", SESSION, "-x", "60", "-y", "20")
        wait_for("the too-small message", lambda: "Agrandis le terminal : 80 × 24 au moins" in capture())
        tmux("resize-window", "-t", SESSION, "-x", "80", "-y", "24")
        wait_for("the grid after resizing", lambda: row in capture())
        tmux("send-keys", "-t", SESSION, "M-x")
        tmux("send-keys", "-t", SESSION, "PPage")
        tmux("send-keys", "-t", SESSION, "F1")
        time.sleep(0.5)
        if os.path.exists(status) or row not in capture():
            fail("Alt+x, PageUp or F1 ended the game as a vt100")
        tmux("send-keys", "-t", SESSION, "C-q")
        wait_for_exit(status)

        # Abandoned after an accepted row, a grid counts as lost and ends the streak: ↻ on the
        # finished grid opens the next one at once; a row accepted there, ↻ asks, « Oui » answers.
        status = start(data_dir, "xterm-256color", 100, 40)
        wait_for("the finished grid", lambda: "Résultat" in capture())
        ring_on("↻")
        words_before = len(hidden_words(data_dir))
        tmux("send-keys", "-t", SESSION, "Enter")
        wait_for("the next grid's word", lambda: len(hidden_words(data_dir)) > words_before)
        following = hidden_words(data_dir)[-1]
        reveals_before = log_count(data_dir, "win : 0")
        row = pick_guess(following)
        tmux("send-keys", "-t", SESSION, "-l", row[1:].lower())
        wait_for("the typed row", lambda: find_tiles([cells(l) for l in capture().splitlines()], row))
        tmux("send-keys", "-t", SESSION, "Enter")
        wait_for("the reveal of " + row, lambda: log_count(data_dir, "win : 0") > reveals_before)
        ring_on("↻")
        tmux("send-keys", "-t", SESSION, "Enter")
        wait_for("the question", lambda: "Abandonner cette grille" in capture())
        if "Elle comptera comme perdue" not in capture():
            fail("the question does not say the grid counts as lost")
        ring_on("Oui")
        tmux("send-keys", "-t", SESSION, "Enter")
        wait_for("the question to go", lambda: "Abandonner cette grille" not in capture())
        tmux("send-keys", "-t", SESSION, "C-q")
        wait_for_exit(status)
        with closing(sqlite3.connect(store)) as db:
            saved = dict(db.execute("SELECT key, value FROM settings"))
        expected = {"statsWin" + size: 1, "statsLoose" + size: 1, "statsTotalLoose": 1, "statsStreak" + size: 0,
                    "statsTotalStreak": 0, "statsBestStreak" + size: 1}
        for key, value in expected.items():
            if saved.get(key) != value:
                fail(f"after « Oui », store: {key} = {saved.get(key)!r}, expected {value!r}")
    finally:
        tmux("kill-server", check=False)
        shutil.rmtree(data_dir, ignore_errors=True)
    print(f"ok: {guess} against {hidden}")


main()
