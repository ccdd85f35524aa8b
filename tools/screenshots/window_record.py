#!/usr/bin/env python3
"""Takes the window screenshots of the record (▮) in the four palettes (dark and light, standard
and high contrast): a player with free-play games of several sizes, losses and days won.

usage: tools/screenshots/window_record.py KESTRUM_BINARY DATA_DIR OUTPUT_DIR
Needs Xvfb, xdotool and ImageMagick's import, as the window test does.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_session import WindowSession  # noqa: E402

# settingsTheme (0 dark, 1 light) and settingsPalette (0 standard, 1 high contrast).
LOOKS = [("dark", 0, 0), ("light", 1, 0), ("contrast-dark", 0, 1), ("contrast-light", 1, 1)]
# The same player as the browser's screenshots (tools/screenshots/web_record.js).
RECORD = {"FirstOpen": 1, "statsWin6": 16, "statsLoose6": 2, "statsTotalWins": 19, "statsTotalLoose": 3,
          "statsTotalGames": 22, "statsWinRow3_6": 2, "statsWinRow4_6": 13, "statsWinRow5_6": 1,
          "statsWinRow3_7": 2, "statsWinRow4_8": 1, "statsStreak6": 2, "statsBestStreak6": 4,
          "statsTotalStreak": 2, "statsTotalBestStreak": 5, "dailyStatsPlayed": 4, "dailyStatsWon": 3,
          "dailyStatsWinRow2": 1, "dailyStatsWinRow4": 2, "dailyStatsBestStreak": 2}


def main():
    kestrum, data, out = sys.argv[1:4]
    for name, theme, palette in LOOKS:
        s = WindowSession(kestrum, data, out, dict(RECORD, settingsTheme=theme, settingsPalette=palette))
        try:
            s.click("stats_btn")
            s.shot(f"window-record-{name}.png")
        finally:
            s.close()


if __name__ == "__main__":
    main()
