#!/usr/bin/env python3
"""Takes the window screenshots of docs/ that show a friend's challenge: its end panel, which
compares the friend's result with the player's, and « Défi » typing a code in the grid's place.

usage: tools/screenshots/window_challenge.py KESTRUM_BINARY DATA_DIR OUTPUT_DIR CHALLENGE_CODE_TOOL
Needs Xvfb, xdotool and ImageMagick's import, as the window test does.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_session import WindowSession  # noqa: E402


def main():
    kestrum, data, out, code_tool = sys.argv[1:5]
    # A friend found MOUCHOIR on their third row; the player finds it on the second.
    word = "MOUCHOIR"
    code = subprocess.run([code_tool, word, "3", "7"], check=True, capture_output=True, text=True).stdout.strip()
    s = WindowSession(kestrum, data, out, {"FirstOpen": 1}, args=["--defi", code])
    try:
        s.play(s.other_guess(word)[0])
        s.play(word)
        s.shot("window-challenge-end.png")
        s.key("Escape")
        s.click("stats_btn")
        s.click("defi_btn")
        s.key(*code[:7].lower())
        s.shot("window-challenge-code.png")
    finally:
        s.close()


if __name__ == "__main__":
    main()
