#!/usr/bin/env python3
"""check_layouts.py catches a layout that its generator no longer writes, and a generator that fails.

Each case is a copy of make_layouts.py with one change, reading the same palettes; the check must
exit 1 on every one (and 0 on the unchanged copy).
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "check_layouts.py")
with open(os.path.join(HERE, "make_layouts.py"), encoding="utf-8") as f:
    SOURCE = f.read()
# Every copy reads the palettes from the real folder.
SOURCE = SOURCE.replace('HERE = os.path.dirname(os.path.abspath(__file__))', f'HERE = {HERE!r}', 1)

CASES = [
    ("the unchanged generator", lambda s: s, 0),
    ("a changed text", lambda s: s.replace('"Bravo !"', '"Bravo"', 1), 1),
    ("a layout no longer written", lambda s: s.replace('    write("Practice", tutorial_screen(practice=True), out)\n', ""), 1),
    ("a changed setting for the screen", lambda s: s.replace('"SettingKind::Toggle"', '"SettingKind::OneOf"', 1), 1),
    ("no settings table for the screen", lambda s: s.replace('    with open(header, "w"', '    if 0:\n     with open(header, "w"', 1), 1),
    ("a generator that stops", lambda s: s.replace('if __name__ == "__main__":', 'raise SystemExit(3)\nif 0:', 1), 1),
]

failed = 0
with tempfile.TemporaryDirectory() as tmp:
    for name, change, expected in CASES:
        changed = change(SOURCE)
        if name != "the unchanged generator" and changed == SOURCE:
            print(f"FAIL {name}: the change no longer applies to make_layouts.py")
            failed += 1
            continue
        path = os.path.join(tmp, "make_layouts.py")
        with open(path, "w", encoding="utf-8") as f:
            f.write(changed)
        rc = subprocess.run([sys.executable, CHECK, path], capture_output=True, text=True).returncode
        ok = rc == expected
        failed += not ok
        print(("ok   " if ok else "FAIL ") + f"{name}: status {rc}, expected {expected}")
print(f"{len(CASES) - failed} passed, {failed} failed")
sys.exit(1 if failed else 0)
