#!/usr/bin/env python3
"""A row accepted, then the game ended during its reveal, in a real window or a real terminal.

    quit_during_reveal_test.py window|terminal KESTRUM RESOURCES

Each case starts the game on a fresh store, types a row (the hidden word, read from the log, or
another word of the grid) and presses Enter; as soon as the log says the row was read, the game
is ended in one of the ways a player or a system ends it: the quit key, closing the window,
SIGTERM, SIGHUP (a dropped SSH session), a closed terminal pane, a killed X connection. The log
must show that the end came before the reveal closed the turn. The headless front-end then opens
the same store: it must show the row, its outcome, and (for the winning row) the game in the
record.

Exits 77 (skipped) when Xvfb and xdotool, or tmux, are missing.
"""

import ctypes
import json
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
from contextlib import closing

TIMEOUT = 20
SIZE = 6  # the main screen opens on six letters


class Failure(Exception):
    pass


def until(what, predicate, timeout=TIMEOUT):
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.02)


def read_log(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except FileNotFoundError:
        return ""


def hidden_word(log):
    for line in read_log(log).splitlines():
        if line.startswith("WORD : "):
            return line.split(":", 1)[1].strip()
    return None


def other_word(resources, hidden):
    with open(os.path.join(resources, "dicoProposer"), encoding="utf-8") as f:
        return next(w for w in (l.strip() for l in f)
                    if len(w) == len(hidden) and w[0] == hidden[0] and w != hidden and w.isalpha())


def fresh_store(work):
    with closing(sqlite3.connect(os.path.join(work, "settings.sqlite3"))) as db, db:
        db.execute("CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value)")
        db.execute("INSERT INTO settings VALUES('FirstOpen', 'int', 1)")


def restarted(kestrum, resources, work):
    """The main screen's fields and the record's game count, as a new run on the store finds them."""
    out = subprocess.run([kestrum, "--frontend", "headless", "--data-dir", work, "--resources", resources,
                          "--script", "-"], input="frame 1\ndump\n", capture_output=True, text=True,
                         timeout=TIMEOUT)
    if out.returncode != 0:
        raise Failure("the headless restart failed: " + out.stderr.strip())
    fields = json.loads(out.stdout.splitlines()[-1])["fields"]
    with closing(sqlite3.connect(os.path.join(work, "settings.sqlite3"))) as db:
        games = dict(db.execute("SELECT key, value FROM settings")).get("statsTotalGames", 0)
    return fields, games


def check(case, kestrum, resources, work, log, row, hidden):
    if "win : " in read_log(log):
        raise Failure(case + ": the reveal had closed the turn before the game ended; the case proves nothing")
    fields, games = restarted(kestrum, resources, work)
    won = row == hidden
    shown = (fields["word_oft_day"], fields["current_row"], fields["win"])
    if shown != (hidden, 1, 1 if won else 0):
        raise Failure(f"{case}: the restart shows word, row, win = {shown}, expected {(hidden, 1, 1 if won else 0)}")
    if games != (1 if won else 0):
        raise Failure(f"{case}: the record counts {games} games after {'a win' if won else 'no finished game'}")


# ---------------------------------------------------------------------------------------------
# The window, on a private Xvfb display

def send_window_close(display, wid):
    """Asks the window to close as a window manager does (WM_DELETE_WINDOW)."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]

    dpy = x11.XOpenDisplay(display.encode())
    if not dpy:
        raise Failure("cannot open the display " + display)
    event = ClientMessage()
    event.type = 33  # ClientMessage
    event.window = wid
    event.message_type = x11.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
    event.format = 32
    event.data[0] = x11.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(dpy, wid, 0, 0, ctypes.byref(event))
    x11.XFlush(dpy)
    x11.XCloseDisplay(dpy)


def window_cases(kestrum, resources):
    if not shutil.which("Xvfb") or not shutil.which("xdotool"):
        print("Xvfb or xdotool is not installed: skipped")
        return 77
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    try:
        with os.fdopen(read_fd) as f:
            display = ":" + f.readline().strip()
        os.environ["DISPLAY"] = display
        ends = [
            ("Ctrl+Q", lambda game, wid: subprocess.run(["xdotool", "key", "ctrl+q"], check=True), 0),
            ("the window closed", lambda game, wid: send_window_close(display, int(wid)), 0),
            ("SIGTERM", lambda game, wid: game.send_signal(signal.SIGTERM), 0),
            # The row is on disk once the frame that accepted it has committed: the kill waits for it.
            ("SIGKILL", lambda game, wid: (time.sleep(0.2), game.send_signal(signal.SIGKILL)), -signal.SIGKILL),
        ]
        for n, (case, end, status) in enumerate(ends):
            work = tempfile.mkdtemp(prefix="kestrum-reveal-window-")
            try:
                fresh_store(work)
                log = os.path.join(work, "kestrum.log")
                game = subprocess.Popen([kestrum, "--frontend", "sdl", "--data-dir", work, "--resources", resources,
                                         "--log", log, "--ad-delay", "0"])
                try:
                    hidden = until("the hidden word", lambda: hidden_word(log), timeout=60)
                    # SDL may replace the window it first made (another renderer): the last one
                    # found, once the game has built its grid, takes the keys.
                    until("the first frame", lambda: read_log(log).count("WORD : ") and "LEN : " in read_log(log),
                          timeout=60)
                    wid = until("the window", lambda: subprocess.run(
                        ["xdotool", "search", "--name", "^Kestrum$"], capture_output=True, text=True).stdout.split()[-1:],
                        timeout=60)[0]
                    row = hidden if n % 2 == 0 else other_word(resources, hidden)
                    subprocess.run(["xdotool", "windowfocus", "--sync", wid], check=True)
                    subprocess.run(["xdotool", "type", "--delay", "30", row[1:].lower()], check=True)
                    subprocess.run(["xdotool", "key", "Return"], check=True)
                    until("the row read", lambda: "Mot de row : 1 est : " + row in read_log(log))
                    end(game, wid)
                    rc = game.wait(timeout=TIMEOUT)
                finally:
                    if game.poll() is None:
                        game.kill()
                        game.wait()
                if rc != status:
                    raise Failure(f"{case}: the game ended with status {rc}")
                check("window, " + case, kestrum, resources, work, log, row, hidden)
                print(f"window, {case}: {row} against {hidden} kept")
            finally:
                shutil.rmtree(work, ignore_errors=True)
        return 0
    finally:
        xvfb.terminate()
        xvfb.wait()


# ---------------------------------------------------------------------------------------------
# The terminal, in tmux

def terminal_cases(kestrum, resources):
    if shutil.which("tmux") is None:
        print("tmux is not installed: skipped")
        return 77
    socket = f"kestrum-reveal-{os.getpid()}"

    def tmux(*args):
        return subprocess.run(["tmux", "-L", socket, "-f", "/dev/null", *args], capture_output=True, text=True)

    def pane_pid():
        return int(tmux("display-message", "-p", "-t", "game", "#{pane_pid}").stdout.strip())

    ends = [
        ("Ctrl+Q", lambda: tmux("send-keys", "-t", "game", "C-q")),
        ("SIGHUP", lambda: os.kill(pane_pid(), signal.SIGHUP)),
        ("SIGTERM", lambda: os.kill(pane_pid(), signal.SIGTERM)),
        ("the pane closed", lambda: tmux("kill-pane", "-t", "game")),
    ]
    try:
        for n, (case, end) in enumerate(ends):
            work = tempfile.mkdtemp(prefix="kestrum-reveal-tty-")
            try:
                fresh_store(work)
                log = os.path.join(work, "log")
                # exec: the pane's process is the game itself, so the signals reach it.
                tmux("new-session", "-d", "-s", "game", "-x", "100", "-y", "40", "env", "LANG=C.UTF-8",
                     "LC_ALL=C.UTF-8", "TERM=xterm-256color", kestrum, "--frontend", "tty", "--data-dir", work,
                     "--resources", resources, "--log", log, "--ad-delay", "0")
                hidden = until("the hidden word", lambda: hidden_word(log))
                until("the main screen", lambda: "KESTRUM" in tmux("capture-pane", "-p", "-t", "game").stdout)
                row = hidden if n % 2 == 0 else other_word(resources, hidden)
                tmux("send-keys", "-t", "game", "-l", row[1:].lower())
                tmux("send-keys", "-t", "game", "Enter")
                until("the row read", lambda: "Mot de row : 1 est : " + row in read_log(log))
                end()
                until("the game to end", lambda: tmux("has-session", "-t", "game").returncode != 0)
                # The store is free once the game has closed it.
                until("the store to be closed", lambda: not os.path.exists(os.path.join(work, "settings.sqlite3-wal")))
                check("terminal, " + case, kestrum, resources, work, log, row, hidden)
                print(f"terminal, {case}: {row} against {hidden} kept")
            finally:
                tmux("kill-server")
                shutil.rmtree(work, ignore_errors=True)
        return 0
    finally:
        tmux("kill-server")


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("window", "terminal"):
        sys.exit(__doc__)
    which, kestrum, resources = sys.argv[1:]
    try:
        return (window_cases if which == "window" else terminal_cases)(kestrum, resources)
    except Failure as e:
        print("FAIL: " + str(e), file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
