#!/usr/bin/env python3
"""The manual page names every option that `kestrum --help` prints, and only those, and man reads
it without a warning.

    python3 man_page_test.py KESTRUM MANPAGE
"""

import os
import re
import subprocess
import sys

KESTRUM, PAGE = sys.argv[1], sys.argv[2]


def help_options():
    text = subprocess.run([KESTRUM, "--help"], capture_output=True, text=True, check=True).stdout
    # "  -h,--help   ..." and "  --frontend TEXT:{...}": the options open their lines.
    found = set()
    for line in text.splitlines():
        m = re.match(r"\s+((?:-\w,)?--[\w-]+)", line)
        if m:
            found.update(m.group(1).split(","))
    return found


def page_options():
    text = open(PAGE, encoding="utf-8").read()
    section = text.split("\n.SH OPTIONS\n", 1)[1].split("\n.SH ", 1)[0]
    found = set()
    lines = section.splitlines()
    for i, line in enumerate(lines):
        if line == ".TP" and i + 1 < len(lines):
            term = lines[i + 1].replace("\\-", "-")
            found.update(re.findall(r"(?<![\w-])(--?[a-z][\w-]*)", term))
    return found


def main():
    problems = []
    wanted, written = help_options(), page_options()
    if not wanted:
        problems.append("no option read from --help")
    for option in sorted(wanted - written):
        problems.append("%s is in --help but not in the manual page" % option)
    for option in sorted(written - wanted):
        problems.append("%s is in the manual page but not in --help" % option)
    env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8")
    shown = subprocess.run(["man", "--warnings", "-l", PAGE], capture_output=True, text=True, env=env)
    if shown.returncode != 0 or shown.stderr.strip():
        problems.append("man -l: status %d: %s" % (shown.returncode, shown.stderr.strip()))
    elif "--frontend" not in shown.stdout.replace("\u2010", "-"):
        problems.append("man -l shows no --frontend")
    print("options: %s" % " ".join(sorted(wanted)))
    if problems:
        print("FAIL\n" + "\n".join(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
