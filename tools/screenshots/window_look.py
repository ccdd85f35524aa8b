#!/usr/bin/env python3
"""Takes the window screenshots of docs/ that show the panels around the grid: a refused row and its
notice, the end panel and « Partager »'s notice, the record (statistics), the
settings, the light theme and the high-contrast palette.

usage: tools/screenshots/window_look.py KESTRUM_BINARY DATA_DIR OUTPUT_DIR
Needs Xvfb, xdotool and ImageMagick's import, as the window test does.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_session import WindowSession, run, until  # noqa: E402


def main():
    kestrum, data, out = sys.argv[1:4]
    # A player with a few games behind them, so the record has something to show.
    record = {"FirstOpen": 1, "statsWin6": 6, "statsLoose6": 2, "statsTotalWins": 9, "statsTotalLoose": 3,
              "statsTotalGames": 12, "statsWinRow3_6": 2, "statsWinRow4_6": 3, "statsWinRow5_6": 1,
              "statsWinRow3_7": 2, "statsWinRow4_8": 1, "statsStreak6": 2, "statsBestStreak6": 4,
              "statsTotalStreak": 2, "statsTotalBestStreak": 5}
    s = WindowSession(kestrum, data, out, record)
    try:
        hidden = until("the hidden word", lambda: s.words()[:1])[0]
        # A row the lists refuse: its notice in the header's gap, clear of the row typed.
        run("xdotool", "windowfocus", "--sync", s.wid)
        run("xdotool", "type", "--delay", "60", "z" * (len(hidden) - 1))
        s.key("Return")
        run("import", "-window", s.wid, os.path.join(out, "window-refused-row.png"))
        s.key(*["BackSpace"] * (len(hidden) - 1))
        for word in s.other_guess(hidden) + [hidden]:
            s.play(word)
        s.shot("window-end-panel.png")
        # « Partager » copies the result, and says so in the header's gap.
        s.click("win_share")
        run("import", "-window", s.wid, os.path.join(out, "window-copied.png"))
        s.key("Escape")
        s.click("stats_btn")
        s.shot("window-statistics.png")
        s.key("Escape")
        s.click("settings_btn")
        s.click("theme_light")
        s.shot("window-settings.png")
        s.key("Escape")
        s.shot("window-light.png")
        s.click("settings_btn")
        s.click("theme_dark")
        s.click("palette_contrast")
        s.key("Escape")
        s.shot("window-high-contrast.png")
        # Leave the look as a new player finds it.
        s.click("settings_btn")
        s.click("palette_standard")
        s.key("Escape")
    finally:
        s.close()


if __name__ == "__main__":
    main()
