#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets: python3 fuzz/seeds.py

Each seed is a small game in the byte language of its target (see fuzz/fuzz_support.h and the
targets), so that fuzzing starts from accepted rows, wins, losses, size changes and saved grids
rather than from random bytes. The fuzzer's own finds go beside them in the same folders.
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# Commands (fuzz_support.h, runCommand).
def press_any(index): return bytes([0]) + struct.pack("<H", index)
def key(k): return bytes([1, ord(k) - ord("A")])
OK = bytes([1, 26])
SUPP = bytes([1, 27])
def frames(n): return bytes([2, n - 1])
def wait(n): return bytes([3, n])           # 2 n frames
def focus(on): return bytes([4, 1 if on else 0])
def scale(index, pick): return bytes([5]) + struct.pack("<H", index) + bytes([pick])
def snap(view, item): return bytes([6, view, item])
def drag(view, dx, velocity=None):
    if velocity is None: return bytes([7, view, dx & 0xFF, 0])
    return bytes([7, view, dx & 0xFF, 1, velocity & 0xFF])
def candidate(index): return bytes([8]) + struct.pack("<H", index)
HIDDEN = bytes([9])

MAIN, GUIDED, PRACTICE, FIRST_LAUNCH = 0, 1, 2, 0x80
REVEAL = wait(230)  # the reveal of a 9-letter row and a little more

commands = {
    "main_win": bytes([MAIN]) + candidate(1) + REVEAL + candidate(2) + REVEAL + HIDDEN + REVEAL + focus(False) + focus(True),
    "main_loss": bytes([MAIN]) + b"".join(candidate(i) + REVEAL for i in (1, 2, 3, 4, 5, 6)) + frames(10),
    "main_typing": bytes([MAIN]) + key("O") + frames(1) + key("U") + SUPP + frames(2) + SUPP + SUPP + key("Z") + frames(3) + OK + frames(20) + SUPP + frames(10),
    "main_sizes": bytes([MAIN]) + snap(0, 2) + wait(30) + candidate(0) + REVEAL + snap(0, 3) + wait(30) + HIDDEN + REVEAL + snap(0, 0) + wait(30) + snap(0, 1) + wait(30),
    "main_drag": bytes([MAIN]) + drag(0, -40) + frames(5) + drag(0, -40, -60) + wait(60) + drag(0, 30, 100) + wait(60),
    "main_scales": bytes([MAIN]) + scale(3, 2) + frames(1) + scale(5, 6) + frames(2) + candidate(0) + frames(30) + scale(7, 6) + wait(100),
    "first_launch": bytes([FIRST_LAUNCH]) + candidate(1) + REVEAL + candidate(2) + REVEAL + candidate(0) + REVEAL + frames(5),
    "guided_wrong": bytes([GUIDED]) + candidate(3) + wait(20) + candidate(1) + frames(30) + OK + REVEAL,
    "practice_win": bytes([PRACTICE]) + candidate(1) + frames(2) + candidate(2) + frames(2) + HIDDEN + frames(2) + focus(False),
    "practice_loss": bytes([PRACTICE]) + b"".join(candidate(i) + frames(2) for i in (1, 2, 3, 4, 1, 2)) + frames(2),
}

# Saved grids (fuzz_saved_grid.cpp).
KEYS_PER_SIZE = 5 + 6 + 54 + 26 + 10
def main_key(name, size):
    base = ["Saved", "word", "win", "row", "RdispCount"]
    if name in base: offset = base.index(name)
    elif name.startswith("Word"): offset = 5 + int(name[4:])
    elif name.startswith("Button"): offset = 11 + int(name[8:-1])
    elif name.startswith("Rdisp_"): offset = 11 + 54 + 26 + int(name[6:])
    else: offset = 11 + 54 + ord(name) - ord("A")
    return 3 + (size - 6) * KEYS_PER_SIZE + offset
def tuto_key(name):
    base = ["Saved", "word", "win", "row", "RdispCount"]
    if name in base: return base.index(name)
    if name.startswith("Word"): return 5 + int(name[4:])
    if name.startswith("Button"): return 11 + int(name[8:-1])
    if name.startswith("Rdisp_") and name[6:].isdigit(): return 11 + 54 + 26 + int(name[6:])
    if name.startswith("Rdisp_"): return 11 + 54 + 26 + 10 + ord(name[6]) - ord("A")
    return 11 + 54 + ord(name) - ord("A")
INTS = [0, 1, 2, 3, 5, 6, 7, 8, 9, -1, 53, 54, 100, -2**31, 2**31 - 1]
def set_int(index, value):
    pick = INTS.index(value) if value in INTS else None
    raw = bytes([pick]) if pick is not None else bytes([200]) + struct.pack("<i", value)
    return bytes([1]) + struct.pack("<H", index) + raw
def set_string(index, text):
    data = text.encode("latin-1")
    return bytes([2]) + struct.pack("<H", index) + bytes([192, len(data)]) + data
END = bytes([0])

def main_save(size, word, rows, hints, win):
    out = set_string(main_key("Saved", size), "01-01-2026") + set_string(main_key("word", size), word)
    out += set_int(main_key("row", size), len(rows)) + set_int(main_key("win", size), win)
    grid = rows + ([hints] if len(rows) < 6 else [])
    for r in range(6):
        text = grid[r] if r < len(grid) else " " * size
        out += set_string(main_key("Word%d" % r, size), text)
        for c, letter in enumerate(text):
            if letter != " ": out += set_string(main_key("Button (%d)" % (r * 9 + c), size), letter)
    letters = "".join(ch for ch in hints if ch != " ")
    out += set_string(main_key("RdispCount", size), letters)
    for k, c in enumerate(i for i, ch in enumerate(hints) if ch != " "):
        out += set_int(main_key("Rdisp_%d" % k, size), c)
    return out

saved = {
    "main_one_row": bytes([0]) + main_save(6, "MAISON", ["MOUTON"], "M   ON", 0) + END + candidate(1) + REVEAL,
    "main_every_size": bytes([0]) + main_save(7, "BONJOUR", ["BLONDIR"], "B     R", 0)
        + main_save(8, "MONTAGNE", ["MOUCHOIR"], "MO      ", 0)
        + main_save(9, "CROCODILE", ["CHOCOLATS"], "C  CO    ", 0) + END + HIDDEN + REVEAL,
    "main_won": bytes([0]) + main_save(6, "MAISON", ["MAISON"], "", 1) + END + focus(False),
    "main_damaged": bytes([0]) + set_string(main_key("Saved", 6), "x") + set_int(main_key("row", 6), 100)
        + set_int(main_key("win", 6), -1) + set_string(main_key("Word0", 6), "MA\0\xc3\xa9ON")
        + set_string(main_key("RdispCount", 6), "MZ?") + set_int(main_key("Rdisp_1", 6), 54) + END + candidate(0) + REVEAL,
    "practice_rows": bytes([2]) + set_string(tuto_key("Saved"), "01-01-2026") + set_int(tuto_key("row"), 1)
        + set_string(tuto_key("Word0"), "BLONDIR") + set_string(tuto_key("Word1"), "B     R")
        + set_string(tuto_key("RdispCount"), "BR") + set_int(tuto_key("Rdisp_B"), 0) + set_int(tuto_key("Rdisp_R"), 6)
        + END + candidate(2) + frames(2),
    "guided_rows": bytes([1]) + set_int(tuto_key("row"), 6) + set_int(tuto_key("win"), 2)
        + set_string(tuto_key("Word5"), "BONJOUR") + END + HIDDEN + REVEAL,
}

words = {
    "plain": b"\x01MAISON\nBONJOUR\nMONTAGNE\nCROCODILE\n",
    "crlf": b"\x02MAISON\r\nMOUTON\r\nMARCHE\r\nBONJOUR\r\n",
    "no_final_break": b"\x01MAISON\nBONJOUR\nMONTAGNE\nCROCODILE",
    "lower_case": b"\x02maison\nmouton\nbonjour\n",
    "binary": b"\x02MAI\x00SON\n",
    "utf16": b"\x01" + "MAISON\n".encode("utf-16"),
    "utf8": b"\x02\xc3\x89COLE\nMAISON\n",
    "blank_lines": b"\x01\n\n\nMAISON\n\n",
    "empty": b"\x01",
    "schedule": b"\x00DANOIS\nLANCEMENT\nPREMIERE\nINSULTE\nMIGNONNE\nGRAINE\nCHRONIQUE\necliPSER\r\nROYALE\n",
}

# Texts for the JSON reader: what the browser stores, the shapes of the game's files, and the
# corners of numbers, escapes and nesting.
texts = {
    "store": b'{"kestrum-settings":1,"values":{"FirstOpen":1,"Saved6":"MAISON;1;\\"q\\"\\n\xc3\xa9","statsWin6":-7}}',
    "layout": b'{"canvas": [720, 1280.5], "objects": [{"name": "a", "position": [1, -2.5e1], "children": '
              b'{"k": {"name": "b", "active": false}}, "name": "c"}], "sprites": {"s": {"colour": "#3F6FB5"}}}',
    "numbers": b'[0, -0, 1e400, -1e-400, 2147483648, -2147483649, 9223372036854775808, '
               b'18446744073709551616, 1.5, 0.1e1, 1E+2, 123456789012345678901234567890]',
    "escapes": b'["\\u00e9\\n\\t\\"\\\\\\/", "\\ud83d\\udfe6", "\\ud800", "\xf0\x9f\x9f\xa6", "\xc3\x28"]',
    "keys_twice": b'{"b": 1, "a": [true, false, null], "b": {"": ""}}',
    "deep": b"[" * 256 + b"]" * 256,
    "too_deep": b"[" * 257 + b"]" * 257,
    "bom": b'\xef\xbb\xbf{"a": 1}',
    "blanks": b' \t\r\n"x" \n',
    "cut": b'{"values": {"a": ',
}

for target, seeds in (("fuzz_commands", commands), ("fuzz_saved_grid", saved), ("fuzz_word_lists", words),
                      ("fuzz_json_reader", texts)):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, "seed_" + name), "wb") as f:
            f.write(data)
