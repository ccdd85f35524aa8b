#!/usr/bin/env python3
"""Takes the window screenshots of « Jours passés »: the list opened from the record, moved down
by the arrow and back, a past day played to its end from it, and the list again with that day
won.

usage: tools/screenshots/window_past_days.py KESTRUM_BINARY DATA_DIR OUTPUT_DIR
Needs Xvfb, xdotool and ImageMagick's import, as the window test does.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_session import WindowSession  # noqa: E402

DATE = "2027-01-03"  # day 34: days 33 to 1 are past


def main():
    kestrum, data, out = sys.argv[1:4]
    s = WindowSession(kestrum, data, out, {"FirstOpen": 1}, args=("--date", DATE))
    try:
        s.click("stats_btn")
        s.click("stats_past_btn")
        s.shot("window-past-days.png")
        s.key("Down")
        s.shot("window-past-days-down.png")
        s.key("Up")
        s.click("past_day_2")
        with open(os.path.join(data, "dicoJour"), encoding="utf-8") as f:
            word = f.read().split()[31 - 1]
        s.play(word, settle=2)
        s.shot("window-past-day-won.png")
        s.click("win_past")
        s.shot("window-past-days-after.png")
    finally:
        s.close()


if __name__ == "__main__":
    main()
