#!/usr/bin/env python3
"""Takes the window screenshots of docs/ that show the settings with « Clavier » and the game on
each of the four keyboards (AZERTY, BÉPO, QWERTY, QWERTZ), a row typed on each.

usage: tools/screenshots/window_keyboards.py KESTRUM_BINARY DATA_DIR OUTPUT_DIR
Needs Xvfb, xdotool and ImageMagick's import, as the window test does.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_session import WindowSession, until  # noqa: E402

KEYBOARDS = [("keyboard_bepo", "bepo"), ("keyboard_qwerty", "qwerty"), ("keyboard_qwertz", "qwertz"),
             ("keyboard_azerty", "azerty")]


def main():
    kestrum, data, out = sys.argv[1:4]
    s = WindowSession(kestrum, data, out, {"FirstOpen": 1})
    try:
        hidden = until("the hidden word", lambda: s.words()[:1])[0]
        guess = s.other_guess(hidden)[0]
        s.click("settings_btn")
        s.click("keyboard_bepo")
        s.shot("window-settings-keyboard.png")
        s.key("Escape")
        for choice, name in KEYBOARDS:
            s.click("settings_btn")
            s.click(choice)
            s.key("Escape")
            # A row typed and scored, so the keys show their states in this keyboard's places.
            s.play(guess)
            s.shot(f"window-keyboard-{name}.png")
            s.key("Escape")
    finally:
        s.close()


if __name__ == "__main__":
    main()
