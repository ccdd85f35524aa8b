#!/usr/bin/env python3
"""Takes the window screenshots of the end panel in the four palettes (dark and light, standard
and high contrast): a game won on its second row, the panel over the keyboard's place with the
played rows above it; then, once closed, « Résultat » in the keyboard's place (dark, standard).

usage: tools/screenshots/window_end_panel.py KESTRUM_BINARY DATA_DIR OUTPUT_DIR
Needs Xvfb, xdotool and ImageMagick's import, as the window test does.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_session import WindowSession, until  # noqa: E402

# settingsTheme (0 dark, 1 light) and settingsPalette (0 standard, 1 high contrast).
LOOKS = [("dark", 0, 0), ("light", 1, 0), ("contrast-dark", 0, 1), ("contrast-light", 1, 1)]


def main():
    kestrum, data, out = sys.argv[1:4]
    for name, theme, palette in LOOKS:
        record = {"FirstOpen": 1, "statsWin6": 6, "statsLoose6": 2, "statsTotalWins": 9, "statsTotalLoose": 3,
                  "statsTotalGames": 12, "statsStreak6": 2, "statsBestStreak6": 4, "settingsTheme": theme,
                  "settingsPalette": palette}
        s = WindowSession(kestrum, data, out, record)
        try:
            hidden = until("the hidden word", lambda: s.words()[:1])[0]
            for word in s.other_guess(hidden) + [hidden]:
                s.play(word)
            s.shot(f"window-end-panel-{name}.png")
            if name == "dark":
                s.key("Escape")
                s.shot("window-result-button.png")
        finally:
            s.close()


if __name__ == "__main__":
    main()
