#!/usr/bin/env python3
"""The committed layouts are what make_layouts.py writes today.

Usage: check_layouts.py [MAKE_LAYOUTS]   (default: make_layouts.py beside this file)

Runs the generator into a temporary folder and compares each layout byte for byte with the one in
data/layouts/, and the settings table it writes for the screen with screens/common/settings_table.h; prints one line per layout and exits 1 when any differs (regenerate with
`python3 tools/layouts/make_layouts.py` and commit the result). Given a generator that writes
something else, it must fail: check_layouts_test in tests/CMakeLists.txt runs it so.
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "data", "layouts")
LAYOUTS = ("SampleScene", "Tuto", "Practice")
# What the generator writes besides the layouts: its name in the output folder, and the committed copy.
OTHERS = (("settings_table.h", os.path.join(HERE, "..", "..", "screens", "common", "settings_table.h")),)


def main():
    generator = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "make_layouts.py")
    with tempfile.TemporaryDirectory() as out:
        proc = subprocess.run([sys.executable, generator, out], capture_output=True, text=True)
        if proc.returncode != 0:
            print(f"FAIL {generator} ended with status {proc.returncode}: {proc.stderr.strip()}")
            return 1
        failed = 0
        files = [(name + ".json", os.path.join(DATA, name + ".json")) for name in LAYOUTS] + list(OTHERS)
        for name, committed in files:
            written = os.path.join(out, name)
            shown = os.path.relpath(committed, os.path.join(HERE, "..", ".."))
            if not os.path.exists(written):
                print(f"FAIL {name}: the generator wrote none")
                failed += 1
                continue
            with open(written, "rb") as a, open(committed, "rb") as b:
                same = a.read() == b.read()
            print(("ok   " if same else "FAIL ") + f"{shown} is what the generator writes"
                  + ("" if same else " (run tools/layouts/make_layouts.py and commit the result)"))
            failed += not same
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
