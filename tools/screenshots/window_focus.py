#!/usr/bin/env python3
"""Takes docs/window-focus.png: the window after a first row, two letters typed on the next, the
keyboard's focus ring on « 7 lettres » and the cursor bar under the next tile.

usage: tools/screenshots/window_focus.py KESTRUM_BINARY DATA_DIR OUTPUT_DIR [TABS]
Needs Xvfb, xdotool and ImageMagick's import, as the window test does.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_session import WindowSession, until  # noqa: E402


def main():
    kestrum, data, out = sys.argv[1:4]
    # Tab from the grid: the ring visits the header, then the sizes from the left.
    tabs = int(sys.argv[4]) if len(sys.argv) > 4 else 8
    s = WindowSession(kestrum, data, out, {"FirstOpen": 1})
    try:
        hidden = until("the hidden word", lambda: s.words()[:1])[0]
        s.play(s.other_guess(hidden)[0])
        s.key(*[c for c in hidden[1:3].lower()])
        s.key(*["Tab"] * tabs)
        s.shot("window-focus.png")
    finally:
        s.close()


if __name__ == "__main__":
    main()
