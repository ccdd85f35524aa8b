#!/usr/bin/env python3
"""Takes the window screenshots of the analysis in the four palettes (dark and light, standard and
high contrast): a game won on its fourth row, the analysis opened from the end panel with A.

usage: tools/screenshots/window_analysis.py KESTRUM_BINARY DATA_DIR OUTPUT_DIR
Needs Xvfb, xdotool and ImageMagick's import, as the window test does.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_session import WindowSession, until  # noqa: E402

# settingsTheme (0 dark, 1 light) and settingsPalette (0 standard, 1 high contrast).
LOOKS = [("dark", 0, 0), ("light", 1, 0), ("contrast-dark", 0, 1), ("contrast-light", 1, 1)]


def main():
    kestrum, data, out = sys.argv[1:4]
    for name, theme, palette in LOOKS:
        s = WindowSession(kestrum, data, out, {"FirstOpen": 1, "settingsTheme": theme, "settingsPalette": palette})
        try:
            hidden = until("the hidden word", lambda: s.words()[:1])[0]
            others = s.other_guess(hidden, 400)
            for word in [others[0], others[150], others[300], hidden]:
                s.play(word)
            time.sleep(1)
            s.key("a")
            time.sleep(3)
            s.shot(f"window-analysis-{name}.png")
        finally:
            s.close()


if __name__ == "__main__":
    main()
