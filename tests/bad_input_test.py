#!/usr/bin/env python3
"""Starts the real game on bad input, one case a row of a table, and checks what it says.

    python3 bad_input_test.py KESTRUM DATA [--private-build]

--private-build first copies the game into a directory only its owner may enter, the way a clone in
root's home or in a mktemp -d directory holds it, and plays the cases that run the game as another
user from there.

Word lists, layouts and the settings file that the game cannot use end the start-up with one
message naming the file and the fault, an exit status other than 0, and every file as it was. A
store that is not SQLite is refused the same way; a store that cannot be written (read-only, disk
full) lets the game go on, says so once, keeps what was saved before, and ends with status 1.
"""

import hashlib
import json
import os
import resource
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile

KESTRUM, DATA = sys.argv[1], sys.argv[2]
PRIVATE_BUILD = "--private-build" in sys.argv[3:]
ROOT = os.geteuid() == 0
NOBODY = 65534


def tree_hashes(*folders):
    out = {}
    for folder in folders:
        for base, _, files in os.walk(folder):
            for name in files:
                path = os.path.join(base, name)
                # A FIFO would block the reading; the game's refusal leaves it as it was.
                if name in ("kestrum.log", "stderr.txt") or os.path.islink(path) or not os.path.isfile(path):
                    continue
                with open(path, "rb") as f:
                    out[path] = hashlib.sha256(f.read()).hexdigest()
    return out


def store_rows(path):
    db = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    try:
        return sorted(db.execute("SELECT key, type, value FROM settings"))
    finally:
        db.close()


class Case:
    def __init__(self, work):
        self.work = work
        self.resources = os.path.join(work, "res")
        self.data = os.path.join(work, "player")
        os.makedirs(self.resources)
        for name in ("layouts", "fonts"):
            shutil.copytree(os.path.join(DATA, name), os.path.join(self.resources, name))
        for name in ("settings.json", "dicoDeviner", "dicoProposer", "dicoJour", "dicoAccents"):
            shutil.copy(os.path.join(DATA, name), self.resources)
        os.makedirs(self.data)
        self.store = os.path.join(self.data, "settings.sqlite3")

    def res(self, name):
        return os.path.join(self.resources, name)

    def write(self, name, data):
        with open(self.res(name), "wb") as f:
            f.write(data)

    def edit_layout(self, screen, drop):
        path = self.res("layouts/%s.json" % screen)
        with open(path) as f:
            layout = json.load(f)

        def strip(objects):
            return [dict(o, children=strip(o.get("children", []))) for o in objects if o.get("name") != drop]
        layout["objects"] = strip(layout["objects"])
        with open(path, "w") as f:
            json.dump(layout, f)

    def rebind(self, screen, control, operation):
        """The layout's `control` calls `operation` instead (an operation renamed on one side only)."""
        path = self.res("layouts/%s.json" % screen)
        with open(path) as f:
            layout = json.load(f)

        def visit(objects):
            for o in objects:
                if o.get("name") == control:
                    o["button"]["on"] = operation
                    return True
                if visit(o.get("children", [])):
                    return True
            return False
        assert visit(layout["objects"]), "no control %s in %s" % (control, screen)
        with open(path, "w") as f:
            json.dump(layout, f)

    def saved_store(self, first_open=1):
        """A store holding one saved 6-letter row, written by the game itself."""
        db = sqlite3.connect(self.store)
        db.execute("CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value)")
        db.execute("INSERT INTO settings VALUES('FirstOpen', 'int', ?)", (first_open,))
        db.commit()
        db.close()
        state = self.play("frame 1\ndump\n")
        word = state["fields"]["word_oft_day"]
        self.guess = next(w for w in open(self.res("dicoProposer")).read().split() if len(w) == 6 and w[0] == word[0] and w != word)
        self.play("frame 1\ntype %s\npress Ok\nwait 3\n" % self.guess[1:])
        assert store_rows(self.store), "the store setting up the case is empty"

    def hold_open_for_reading(self):
        """The game's store (in WAL mode, as the game leaves it) that another program keeps a read
        transaction open on, for the length of the case. The reader is a process of its own: this
        one reads the store's file, and closing it would drop a lock held here."""
        self.saved_store()
        self.reader = subprocess.Popen(
            [sys.executable, "-c", "import sqlite3, sys\n"
             "db = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
             "db.execute('BEGIN'); db.execute('SELECT count(*) FROM settings').fetchall()\n"
             "print('reading', flush=True); sys.stdin.read()", self.store],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        assert self.reader.stdout.readline() == b"reading\n"

    def play(self, script, screen="SampleScene"):
        out = subprocess.run([KESTRUM, "--frontend", "headless", "--data-dir", self.data, "--resources",
                              self.resources, "--screen", screen, "--script", "-", "--start-tick", "7"],
                             input=script.encode(), capture_output=True, check=True)
        lines = out.stdout.decode().splitlines()
        return json.loads(lines[-1]) if lines else None


SCRIPT = "frame 1\ndump\n"


def run(case, preexec=None, screen="SampleScene", script=SCRIPT, program=KESTRUM):
    out = subprocess.run([program, "--frontend", "headless", "--data-dir", case.data, "--resources", case.resources,
                          "--screen", screen, "--script", "-", "--start-tick", "7"],
                         input=script.encode(), capture_output=True, preexec_fn=preexec, timeout=60)
    return out.returncode, out.stderr.decode(errors="replace"), out.stdout.decode(errors="replace")


def as_nobody():
    os.setgroups([])
    os.setgid(NOBODY)
    os.setuid(NOBODY)


def program_for_nobody(case):
    """A copy of the game that nobody can run: the build tree may lie in a directory only its owner
    enters (a clone in root's home, or in a mktemp -d directory)."""
    folder = os.path.join(case.work, "bin")
    os.makedirs(folder)
    os.chmod(folder, 0o755)
    program = os.path.join(folder, "kestrum")
    shutil.copy(KESTRUM, program)
    os.chmod(program, 0o755)
    return program


def small_files():
    # No file may grow past 4 KiB, less than one page of the store's journal, and a write past that
    # fails with EFBIG instead of a signal: the disk is full as far as the game can tell.
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))


def utf16(text):
    return text.encode("utf-16")


# name, set-up, (screen), expected pieces of the message, kind:
#   "refused": status not 0, the message names the file, nothing changed
#   "plays":   status 0 and a row was played
#   "store":   the game goes on, says so once, status 1, the store keeps what it held
CASES = [
    ("missing word list", lambda c: os.remove(c.res("dicoDeviner")), "SampleScene",
     ["dicoDeviner", "cannot be read"], "refused"),
    ("empty word list", lambda c: c.write("dicoProposer", b""), "SampleScene",
     ["dicoProposer", "is empty"], "refused"),
    ("binary word list", lambda c: c.write("dicoProposer", b"MAISON\n\x00\x01\x02\x7fELF\n"), "SampleScene",
     ["dicoProposer", "line 2", "0x00", "binary"], "refused"),
    ("UTF-16 word list", lambda c: c.write("dicoDeviner", utf16("MAISON\nBONJOUR\n")), "SampleScene",
     ["dicoDeviner", "line 1", "UTF-16"], "refused"),
    ("UTF-16 word list without a byte-order mark", lambda c: c.write("dicoProposer", "MAISON\n".encode("utf-16-le")),
     "SampleScene", ["dicoProposer", "line 1", "0x00", "UTF-16"], "refused"),
    ("UTF-16 guesses on the practice screen", lambda c: c.write("dicoProposer", utf16("BONJOUR\n")), "Practice",
     ["dicoProposer", "UTF-16"], "refused"),
    ("CRLF word lists are valid", lambda c: ([c.write(n, open(os.path.join(DATA, n), "rb").read().replace(b"\n", b"\r\n"))
                                              for n in ("dicoDeviner", "dicoProposer")], c.saved_store()), "SampleScene", [], "plays"),
    ("hidden words lacking a size", lambda c: c.write("dicoDeviner", b"".join(
        w + b"\n" for w in open(os.path.join(DATA, "dicoDeviner"), "rb").read().split() if len(w) != 8)), "SampleScene",
     ["dicoDeviner", "no hidden word of 8 letters"], "refused"),
    ("missing display spellings", lambda c: os.remove(c.res("dicoAccents")), "SampleScene",
     ["dicoAccents", "cannot be read"], "refused"),
    ("display spelling of other letters", lambda c: c.write("dicoAccents", "ABIME ABÎME\nCROISE CRAISÉ\n".encode()),
     "SampleScene", ["dicoAccents", "line 2", "does not fold"], "refused"),
    ("display spellings out of order", lambda c: c.write("dicoAccents", "CROISE CROISÉ\nABIME ABÎME\n".encode()),
     "SampleScene", ["dicoAccents", "line 2", "sorted"], "refused"),
    ("a bad word list told before bad display spellings",
     lambda c: (c.write("dicoProposer", b"MAISON\n\x00\n"), c.write("dicoAccents", "CROISE CROISÉ\nABIME ABÎME\n".encode())),
     "SampleScene", ["dicoProposer", "line 2", "binary"], "refused"),
    ("missing daily schedule", lambda c: os.remove(c.res("dicoJour")), "SampleScene",
     ["dicoJour", "cannot be read"], "refused"),
    ("daily schedule with a short word", lambda c: c.write("dicoJour", b"DANOIS\nCHAT\n"), "SampleScene",
     ["dicoJour", "line 2"], "refused"),
    ("a day's word that is no guess", lambda c: c.write("dicoJour", b"DANOIS\nAZERTYU\n"), "SampleScene",
     ["dicoJour", "line 2", "AZERTYU", "dicoProposer"], "refused"),
    ("a hidden word that is no guess", lambda c: c.write("dicoDeviner", b"ZZZZZZ\n" + open(os.path.join(DATA, "dicoDeviner"), "rb").read()),
     "SampleScene", ["dicoDeviner", "line 1", "ZZZZZZ", "dicoProposer"], "refused"),
    ("daily schedule without its last line break", lambda c: c.write("dicoJour", b"DANOIS\nLANCEMENT"), "SampleScene",
     ["dicoJour"], "refused"),
    ("main layout without Ok", lambda c: c.edit_layout("SampleScene", "Ok"), "SampleScene",
     ["layouts/SampleScene.json", "no object \"Ok\""], "refused"),
    ("main layout without the size selector", lambda c: c.edit_layout("SampleScene", "gridSizes"), "SampleScene",
     ["layouts/SampleScene.json", "no object \"gridSizes\""], "refused"),
    ("tutorial layout without its help panels", lambda c: c.edit_layout("Tuto", "aide_obj"), "Tuto",
     ["layouts/Tuto.json", "no object \"aide_obj\""], "refused"),
    ("practice layout without a tile", lambda c: c.edit_layout("Practice", "Button (40)"), "Practice",
     ["layouts/Practice.json", "no object \"Button (40)\""], "refused"),
    # A control bound to an operation its screen does not have would be a dead button.
    ("main layout binding an unknown operation", lambda c: c.rebind("SampleScene", "settings_btn", "OpenReglages"),
     "SampleScene", ["layouts/SampleScene.json", "\"settings_btn\"", "\"OpenReglages\"", "does not have"], "refused"),
    ("main layout binding a tutorial's operation", lambda c: c.rebind("SampleScene", "stats_btn", "ReglesFin"),
     "SampleScene", ["layouts/SampleScene.json", "\"stats_btn\"", "\"ReglesFin\""], "refused"),
    ("practice layout binding an unknown operation", lambda c: c.rebind("Practice", "regles_btn", "ReglesFini"),
     "Practice", ["layouts/Practice.json", "\"regles_btn\"", "\"ReglesFini\""], "refused"),
    ("layout that is not JSON", lambda c: c.write("layouts/SampleScene.json", b"{\"objects\": [\n"), "SampleScene",
     ["layouts/SampleScene.json", "malformed layout"], "refused"),
    ("layout nested deeper than any reader should follow",
     lambda c: c.write("layouts/SampleScene.json", b"{\"objects\": [" + b"{\"name\": \"o\", \"children\": [" * 100000),
     "SampleScene", ["layouts/SampleScene.json", "malformed layout", "nested too deep"], "refused"),
    ("palettes that are not JSON", lambda c: c.write("layouts/palettes.json", b"{\"default\": \n"), "SampleScene",
     ["layouts/palettes.json", "malformed palettes"], "refused"),
    ("wording file that is not JSON", lambda c: c.write("layouts/wording.json", b"{\"pages\": "), "SampleScene",
     ["layouts/wording.json", "malformed wording file"], "refused"),
    ("settings file that is not JSON", lambda c: c.write("settings.json", b"{\"advertisements\": {"), "SampleScene",
     ["settings.json", "malformed settings file"], "refused"),
    ("settings file lacking a key", lambda c: c.write("settings.json", b"{\"advertisements\": {}}"), "SampleScene",
     ["settings.json", "malformed settings file", "main_interstitial_unit"], "refused"),
    ("settings file with a plain http address", lambda c: c.write("settings.json", open(os.path.join(DATA, "settings.json"), "rb")
                                                                   .read().replace(b'"share_link": ""', b'"share_link": "http://kestrum.org"')),
     "SampleScene", ["settings.json", "share_link", "is not an https:// address"], "refused"),
    ("store that is not SQLite", lambda c: open(c.store, "wb").write(b"SQLite format 2\x00" + os.urandom(8000)), "SampleScene",
     ["settings.sqlite3", "is not a SQLite database"], "refused"),
    ("store that is a text file", lambda c: open(c.store, "wb").write(b"FirstOpen=1\n"), "SampleScene",
     ["settings.sqlite3", "is not a SQLite database"], "refused"),
    ("store of another shape", lambda c: sqlite3.connect(c.store).execute("CREATE TABLE settings(k, v)").connection.commit(),
     "SampleScene", ["settings.sqlite3", "no usable settings table"], "refused"),
    ("store whose settings table has no primary key",
     lambda c: sqlite3.connect(c.store).execute("CREATE TABLE settings(key TEXT, type TEXT, value)").connection.commit(),
     "SampleScene", ["settings.sqlite3", "primary key"], "refused"),
    ("store whose settings table has another primary key",
     lambda c: sqlite3.connect(c.store).execute("CREATE TABLE settings(key TEXT, type TEXT PRIMARY KEY, value)").connection.commit(),
     "SampleScene", ["settings.sqlite3", "primary key"], "refused"),
    ("store whose settings table has a CHECK constraint",
     lambda c: sqlite3.connect(c.store).execute(
         "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value check (length(value) < 2))").connection.commit(),
     "SampleScene", ["settings.sqlite3", "CHECK constraint"], "refused"),
    ("store that is a FIFO", lambda c: os.mkfifo(c.store), "SampleScene",
     ["settings.sqlite3", "is not a regular file (a FIFO)"], "refused"),
    ("log that is a FIFO", lambda c: os.mkfifo(os.path.join(c.data, "kestrum.log")), "SampleScene",
     ["kestrum.log", "is not a regular file (a FIFO)"], "refused"),
    ("store that is a directory", lambda c: os.mkdir(c.store), "SampleScene",
     ["settings.sqlite3", "is not a regular file (a directory)"], "refused"),
    ("data directory that is a dangling link", lambda c: (os.rmdir(c.data), os.symlink(os.path.join(c.work, "gone"), c.data)),
     "SampleScene", ["player", "is a link to", "gone", "which does not exist"], "refused"),
    ("store held open by a program that reads it", lambda c: c.hold_open_for_reading(), "SampleScene",
     ["settings.sqlite3", "another program that reads it"], "refused"),
    ("store of another program", lambda c: sqlite3.connect(c.store).execute("CREATE TABLE notes(t)").connection.commit(),
     "SampleScene", ["settings.sqlite3", "without a settings table"], "refused"),
    ("read-only store", lambda c: (c.saved_store(), os.chmod(c.store, 0o444), os.chmod(c.data, 0o777),
                                   os.chmod(os.path.join(c.data, "kestrum.log"), 0o666)), "SampleScene",
     ["settings.sqlite3", "cannot be written", "readonly"], "store"),
    ("store on a full disk", lambda c: c.saved_store(), "SampleScene",
     ["settings.sqlite3", "cannot be written"], "store"),
    # Neither the log nor the store's journal files can be created there: the game plays from the
    # saved grid (a store in WAL mode, as the game leaves it) and says once that it saves nothing.
    ("read-only data directory", lambda c: (c.saved_store(), os.chmod(c.data, 0o555)), "SampleScene",
     ["player", "the data directory is read-only", "saves nothing"], "store"),
]


# The cases that run the game as another user than the one who built it.
OTHER_USER = ("read-only store", "read-only data directory")


def main():
    global KESTRUM
    cases = CASES
    private = None
    if PRIVATE_BUILD:
        private = tempfile.mkdtemp(prefix="kestrum-private-")  # mode 0700
        KESTRUM = shutil.copy(KESTRUM, os.path.join(private, "kestrum"))
        cases = [c for c in CASES if c[0] in OTHER_USER]
    try:
        return play_cases(cases)
    finally:
        if private:
            shutil.rmtree(private, ignore_errors=True)


def play_cases(cases):
    failures = []
    table = []
    for name, setup, screen, pieces, kind in cases:
        work = tempfile.mkdtemp(prefix="kestrum-bad-")
        os.chmod(work, 0o755)
        case = None
        try:
            case = Case(work)
            setup(case)
            before = tree_hashes(case.resources, case.data)
            rows_before = store_rows(case.store) if kind == "store" else None
            preexec = None
            program = KESTRUM
            if name in OTHER_USER and ROOT:
                preexec = as_nobody  # root writes whatever the file mode says
                program = program_for_nobody(case)
            if name == "store on a full disk":
                preexec = small_files
            # The store cases play on: a second row over the saved one, then a new grid.
            script = SCRIPT
            if kind == "plays":
                script = "frame 1\ntype %s\npress Ok\nwait 3\ndump\n" % case.guess[1:]
            elif kind == "store":
                script = "frame 1\ntype %s\npress Ok\nwait 3\npress reset_btn\nframe 2\npress reset_yes\nframe 2\ndump\n" % case.guess[1:]
            status, err, out = run(case, preexec, screen, script, program)
            lines = [l for l in err.splitlines() if l.startswith("kestrum: ") and "not live" not in l]
            problems = []
            if kind == "refused":
                if status == 0:
                    problems.append("exit status 0")
                if len(lines) != 1:
                    problems.append("%d messages: %r" % (len(lines), lines))
                after = tree_hashes(case.resources, case.data)
                if any(after.get(path) != digest for path, digest in before.items()):
                    problems.append("a file changed")
            elif kind == "plays":
                # The set-up played one row on these lists; the game reloads it and plays another.
                state = json.loads(out.splitlines()[-1]) if out.strip() else {}
                if status != 0 or lines:
                    problems.append("status %d, messages %r" % (status, lines))
                elif state.get("fields", {}).get("current_row") != 2:
                    problems.append("the rows were not accepted")
            else:
                state = json.loads(out.splitlines()[-1]) if out.strip() else {}
                if status != 1:
                    problems.append("exit status %d, expected 1" % status)
                if len(lines) != 1:
                    problems.append("%d messages: %r" % (len(lines), lines))
                if state.get("fields", {}).get("current_row") != 0 or state.get("fields", {}).get("win") not in (0,):
                    problems.append("the game did not go on to a new grid")
                try:
                    if store_rows(case.store) != rows_before:
                        problems.append("the store lost or changed what it held")
                except sqlite3.Error as e:
                    problems.append("the store no longer opens: %s" % e)
                # And the next run, on a store that works again, finds the old save and plays on.
                if name == "store on a full disk":
                    again = case.play("frame 1\ndump\n")
                    if again["fields"]["current_row"] != 1:
                        problems.append("the saved row is gone after the full disk")
            message = lines[0] if lines else ""
            for piece in pieces:
                if piece not in message:
                    problems.append("message lacks %r" % piece)
            table.append((name, message.replace(work, "…"), status, "yes" if kind != "store" or not problems else "no"))
            if problems:
                failures.append("%s: %s\n    stderr: %s" % (name, "; ".join(problems), err.strip()[:600]))
        finally:
            reader = getattr(case, "reader", None)
            if reader:
                reader.stdin.close()
                reader.wait()
            shutil.rmtree(work, ignore_errors=True)
    for name, message, status, untouched in table:
        print("%-45s | status %d | untouched: %-3s | %s" % (name, status, untouched, message))
    if failures:
        print("\nFAIL\n" + "\n".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
