#!/usr/bin/env python3
"""Builds the Debian package of a build directory, has lintian check it, unpacks it and plays a
headless game from the unpacked tree, the way the installed game finds its files.

    python3 debian_package_test.py BUILD_DIR

The package has no lintian error or warning (the informational tags are printed); its
dependencies are computed and name the font package; the unpacked game reads its own data (a list
taken out of the unpacked tree is missed by name); the manual page reads without a warning; the
menu entry validates; the font is the system's, through a link; and `cmake --install` lays out
the same files.
"""

import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

BUILD = os.path.abspath(sys.argv[1])
FONT_LINK = "usr/share/games/kestrum/fonts/DejaVuSans-Bold.ttf"


def run(*command, **kw):
    return subprocess.run(list(command), capture_output=True, text=True, **kw)


def files_under(root):
    out = set()
    for base, dirs, files in os.walk(root):
        for name in files + [d for d in dirs if os.path.islink(os.path.join(base, d))]:
            out.add(os.path.relpath(os.path.join(base, name), root))
    return out


def play(game, data, script):
    return run(game, "--frontend", "headless", "--data-dir", data, "--script", "-", "--start-tick", "7",
               input=script, timeout=60)


def main():
    problems = []
    work = tempfile.mkdtemp(prefix="kestrum-deb-")
    try:
        made = run("cpack", "-G", "DEB", "-B", work, "--config", os.path.join(BUILD, "CPackConfig.cmake"))
        debs = [f for f in os.listdir(work) if f.endswith(".deb")]
        if made.returncode != 0 or len(debs) != 1:
            print("FAIL\ncpack: %s%s" % (made.stdout[-2000:], made.stderr[-2000:]))
            return 1
        deb = os.path.join(work, debs[0])

        checked = run("lintian", "--info", "--display-info", "--fail-on", "error,warning", deb)
        tags = [l for l in checked.stdout.splitlines() if l[:2] in ("E:", "W:", "I:", "P:", "X:")]
        for line in tags:
            print("lintian: " + line)
        serious = [l for l in tags if l[:2] in ("E:", "W:")]
        if serious or checked.returncode != 0:
            problems.append("lintian (status %d): %s %s" % (checked.returncode, "; ".join(serious),
                                                           checked.stderr.strip()[-500:]))

        depends = run("dpkg-deb", "-f", deb, "Depends").stdout
        for needed in ("fonts-dejavu-core", "libc6", "libstdc++6"):
            if needed not in depends:
                problems.append("Depends lacks %s: %s" % (needed, depends.strip()))

        root = os.path.join(work, "root")
        if run("dpkg", "-x", deb, root).returncode != 0:
            problems.append("dpkg -x failed")
        game = os.path.join(root, "usr/games/kestrum")
        data = os.path.join(work, "player")

        # A game from the unpacked tree, by a player who has seen the tutorial: the hidden word's
        # first letter is shown, a guess of the unpacked list with that letter is typed and accepted.
        os.makedirs(data)
        store = sqlite3.connect(os.path.join(data, "settings.sqlite3"))
        store.execute("CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value)")
        store.execute("INSERT INTO settings VALUES('FirstOpen', 'int', 1)")
        store.commit()
        store.close()
        first = play(game, data, "frame 1\ndump\n")
        if first.returncode != 0:
            problems.append("the unpacked game does not start: %s" % first.stderr.strip())
        else:
            word = json.loads(first.stdout.splitlines()[-1])["fields"]["word_oft_day"]
            guesses = open(os.path.join(root, "usr/share/games/kestrum/dicoProposer")).read().split()
            guess = next(w for w in guesses if len(w) == len(word) and w[0] == word[0] and w != word)
            second = play(game, data, "frame 1\ntype %s\npress Ok\nwait 5\ndump\n" % guess[1:])
            state = json.loads(second.stdout.splitlines()[-1]) if second.stdout.strip() else {}
            if second.returncode != 0 or state.get("fields", {}).get("current_row") != 1:
                problems.append("the row %s was not played: %s" % (guess, second.stderr.strip()))
        # And the lists it read were the unpacked ones: without one it names the unpacked file.
        os.rename(os.path.join(root, "usr/share/games/kestrum/dicoDeviner"), os.path.join(work, "dicoDeviner"))
        missing = play(game, data, "frame 1\ndump\n")
        if missing.returncode == 0 or os.path.join(root, "usr/share/games/kestrum/dicoDeviner") not in missing.stderr:
            problems.append("the unpacked game does not read its own lists: %s" % missing.stderr.strip())
        os.rename(os.path.join(work, "dicoDeviner"), os.path.join(root, "usr/share/games/kestrum/dicoDeviner"))

        page = os.path.join(root, "usr/share/man/man6/kestrum.6.gz")
        shown = run("man", "--warnings", "-l", page, env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8"))
        if shown.returncode != 0 or shown.stderr.strip() or "kestrum" not in shown.stdout:
            problems.append("man -l %s: %s" % (page, shown.stderr.strip()))

        entry = run("desktop-file-validate", os.path.join(root, "usr/share/applications/kestrum.desktop"))
        if entry.returncode != 0 or entry.stdout.strip():
            problems.append("desktop-file-validate: %s" % entry.stdout.strip())

        link = os.path.join(root, FONT_LINK)
        if not os.path.islink(link):
            problems.append("%s is not a link to the system's font" % FONT_LINK)
        elif not os.path.isfile(os.path.normpath(os.path.join("/", os.path.dirname(FONT_LINK), os.readlink(link)))):
            problems.append("%s leads to no font once installed: %s" % (FONT_LINK, os.readlink(link)))

        # cmake --install lays out what the package holds.
        prefix = os.path.join(work, "prefix")
        installed = run("cmake", "--install", BUILD, "--prefix", os.path.join(prefix, "usr"))
        if installed.returncode != 0:
            problems.append("cmake --install: %s" % installed.stderr.strip())
        elif files_under(prefix) != files_under(root):
            problems.append("cmake --install and the package differ: %s" %
                            sorted(files_under(prefix) ^ files_under(root)))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if problems:
        print("FAIL\n" + "\n".join(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
