#!/usr/bin/env python3
"""Writes the screen layouts of data/layouts/ (SampleScene, Tuto, Practice).

The layouts are data: this script only saves typing 54 tiles and 28 keys three times. Edit it and
run `python3 tools/layouts/make_layouts.py` to regenerate; the JSON files are committed, and a test
(tools/layouts/check_layouts.py) fails when they differ from what this script writes.

Coordinates: portrait canvas of 1080 x 1920; an object's position is its centre relative to its
parent's centre, y pointing down. The canvas takes the screen's shape: it grows taller (a long
phone) or wider (a tablet), and every object follows its parent's box by its "anchor" [x, y]
("centre", "left"/"top", "right"/"bottom", "stretch"): the header keeps to the top, the keyboard to
the bottom, the grid stretches over the room between them and its "fit" scales the tiles into it.
A screen wider than tall takes the "landscape" arrangement of each object that has one, placed on
the landscape reference canvas of 1920 x 1080 (the board on the left, the keyboard on the right).
A "hit" area, centred on the object, is what a press reaches when it is larger than the shape.

The layouts describe the scene for every front-end: each object's "role" (what it is for), the
"accessible" name of each control, the "cell" of each tile and key, and the "state" (colour) of
tiles and keys, whose sprite the "states" table gives. Colours are names of the palette
(data/layouts/palettes.json), the only place colour values are written.
"""
import json
import unicodedata
import os

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "data", "layouts")
SETTINGS_HEADER = os.path.join(HERE, "..", "..", "screens", "common", "settings_table.h")

CANVAS = [1080, 1920]
LANDSCAPE = [1920, 1080]
# A thumb's target: every control reaches at least this far (44 CSS pixels on a 320-pixel-wide
# phone is 149 canvas units), and letter keys are drawn at least 48 pixels tall there.
TARGET = 150
# The least size of a text a player reads: 12 CSS pixels on a 320-pixel-wide phone (40.5 canvas
# units), and held sideways on a phone 390 pixels tall.
PANEL_TEXT = 42
FONT = {"dejavu-sans-bold": "fonts/DejaVuSans-Bold.ttf"}
SPRITES = {
    "img_white": {"colour": "tile_white", "radius": 12},
    "img_yellow": {"colour": "tile_yellow", "radius": 12},
    "img_red": {"colour": "tile_red", "radius": 12},
    "img_grey": {"colour": "tile_grey", "radius": 12},   # absent letters, on tiles and keys alike
    "key_wide": {"colour": "key_wide", "radius": 14},
    "chip": {"colour": "chip", "radius": 40},
    "button": {"colour": "button", "radius": 30},
    "panel": {"colour": "panel", "radius": 0},
    "card": {"colour": "card", "radius": 36},
    "page": {"colour": "page", "radius": 40},
    "bar": {"colour": "bar", "radius": 10},
    "bar_highlight": {"colour": "bar_highlight", "radius": 10},
    "sheet": {"colour": "background", "radius": 0},   # an opaque panel in the screen's own colour
    "tinted": {"colour": "tint_rest", "radius": 30},   # white: a button whose tints give its colour
}
STATES = {"white": "img_white", "grey": "img_grey", "yellow": "img_yellow", "red": "img_red"}
# The letter of a tile or key, in the colour that reads on its state (a test checks the contrast).
STATE_INKS = {"white": "ink_tile_white", "grey": "ink_tile_grey", "yellow": "ink_tile_yellow",
              "red": "ink_tile_red"}
# What a screen reader says for a tile: {row} and {column} count from 1.
TILE_NAMES = {
    "empty": "ligne {row}, colonne {column} : vide",
    "letter": "ligne {row}, colonne {column} : {letter}",
    "scored": "ligne {row}, colonne {column} : {letter}, {state}",
    # A letter found in an earlier row, shown in its place until the row is typed: not a result.
    "hint": "ligne {row}, colonne {column} : {letter}, indice",
    "states": {"red": "bien placée", "yellow": "ailleurs dans le mot", "grey": "absente"},
}
DARK = "ink_dark"
LIGHT = "ink_light"
MUTED = "ink_muted"


def keyboards_table():
    """The on-screen keyboards (keyboards.json): each one's three rows, every letter A to Z once,
    the last row short enough to leave its two ends to the wide keys."""
    with open(os.path.join(HERE, "keyboards.json"), encoding="utf-8") as f:
        table = json.load(f)["keyboards"]
    for board in table:
        rows = board["rows"]
        if len(rows) != 3 or sorted("".join(rows)) != [chr(c) for c in range(ord("A"), ord("Z") + 1)]:
            raise SystemExit(f"keyboards.json: {board['name']} must hold every letter from A to Z once, in 3 rows")
        if max(len(r) for r in rows) > 10 or len(rows[-1]) > 8:
            raise SystemExit(f"keyboards.json: {board['name']} has a row too long for the keyboard")
    if table[0]["value"] != 0:
        raise SystemExit("keyboards.json: the first keyboard is the default, value 0")
    return table


# The keyboard the layouts are laid out with, row by row: the table's first. The screens place the
# keys again for the keyboard the player chose (screens/common/keyboard_placement.h).
KEYBOARD = keyboards_table()[0]["rows"]
# The keys span the width of the canvas with small gaps, and their hit areas meet.
KEY_PITCH, KEY_WIDTH, KEYBOARD_WIDTH = 108, 100, 1080
KEY_HEIGHT, ROW_PITCH = 165, 177
KEYBOARD_HEIGHT = 2 * ROW_PITCH + KEY_HEIGHT
# Where the keyboard sits: its bottom 12 above the canvas's (the page keeps the safe area apart).
KEYBOARD_Y = CANVAS[1] / 2 - 12 - KEYBOARD_HEIGHT / 2
LANDSCAPE_KEYBOARD = [LANDSCAPE[0] / 2 - KEYBOARD_WIDTH / 2, LANDSCAPE[1] / 2 - 12 - KEYBOARD_HEIGHT / 2]
# The header: three rows of controls from the top (the buttons and the title, the word of the
# day, the size selector), each a target tall.
HEADER_ROWS = [-CANVAS[1] / 2 + 85, -CANVAS[1] / 2 + 240, -CANVAS[1] / 2 + 420]
LANDSCAPE_ROWS = [-LANDSCAPE[1] / 2 + 85, -LANDSCAPE[1] / 2 + 265]
# The line of the screen above the keyboard (its tag line); the grid's room ends above it, on the
# top edge of an end panel (SHEET_TOP).
TAG_Y = KEYBOARD_Y - KEYBOARD_HEIGHT / 2 - 40
GRID_BOTTOM = 315
# The notice shows in the gap between the header's second and third rows (the word of the day and
# the selector), and held sideways between the first row and the selector: over nothing the
# player reads or presses, and never over the row being typed.
NOTICE_Y = (HEADER_ROWS[1] + 60 + HEADER_ROWS[2] - 55) / 2
NOTICE_HEIGHT = 56
NOTICE_WIDTH = 1040
STRETCH = ["stretch", "stretch"]
TOP = ["centre", "top"]
BOTTOM = ["centre", "bottom"]
# Under every panel that a press closes.
# The gesture that closes a panel, in the words of each front-end (wording.json).
CLOSE_HINT = "{close}"
NBSP, NARROW_NBSP = "\u00a0", "\u202f"


def french(value):
    """French typography: a no-break space before « : », a narrow one before « ! ? ; », so that a
    line never starts with the sign, and the typographic apostrophe. The texts below are written
    with plain spaces and straight apostrophes."""
    value = value.replace("'", "\u2019").replace(" :", NBSP + ":")
    for sign in "!?;":
        value = value.replace(" " + sign, NARROW_NBSP + sign)
    return value


def text(value, size=56, colour=DARK, align=None):
    t = {"text": french(value), "size": size, "colour": colour}
    if align:
        t["align"] = align
    return t


def tiles():
    """54 tiles, 6 rows of 9, 110 apart, centred on the grid container."""
    out = []
    for n in range(54):
        r, c = divmod(n, 9)
        out.append({
            "name": f"Button ({n})",
            "role": "tile",
            "cell": [r, c],
            "position": [(c - 4) * 110, (r - 2.5) * 110],
            "size": [100, 100],
            "state": "white",
            "button": {"rest": "tint_rest"},
            "text": text("", 70),
        })
    return out


def keyboard(y, operation="Keyboard"):
    """The keys of KEYBOARD, each row centred; the last row ends in the wide erase and OK keys."""
    keys = []
    last = len(KEYBOARD) - 1
    for row, letters in enumerate(KEYBOARD):
        ky = (row - last / 2) * ROW_PITCH
        first = (len(letters) - 1) / 2
        wide_keys = row == last
        shift = 1 if wide_keys else 0
        row_keys = [key(letter, (i - first) * KEY_PITCH, ky, [row, i + shift], operation)
                    for i, letter in enumerate(letters)]
        if wide_keys:
            # The wide keys take what the row leaves, a gap from the letters and the edge.
            gap = KEY_PITCH - KEY_WIDTH
            edge = first * KEY_PITCH + KEY_WIDTH / 2 + gap
            wide = KEYBOARD_WIDTH / 2 - edge - gap / 2
            row_keys.insert(0, key("Supp", -(edge + wide / 2), ky, [row, 0, 2], operation, label="⌫",
                                   says="Effacer", shortcut="Backspace", width=wide))
            row_keys.append(key("Ok", edge + wide / 2, ky, [row, len(letters) + 1, 2], operation, label="OK",
                                says="Valider", shortcut="Enter", width=wide))
        keys += row_keys
    return {"name": "keyboard_obj", "role": "keyboard", "position": [0, y], "size": [KEYBOARD_WIDTH, KEYBOARD_HEIGHT],
            "anchor": BOTTOM,
            "landscape": {"position": LANDSCAPE_KEYBOARD, "size": [KEYBOARD_WIDTH, KEYBOARD_HEIGHT],
                          "anchor": ["right", "bottom"]},
            "children": keys}


def key(name, x, y, cell, operation, label=None, says=None, shortcut=None, width=KEY_WIDTH):
    """A letter key shows the colour state of its letter; a wide key (cell spanning 2) has none.
    The shortcut is the physical key that presses it: its letter, or Enter and Backspace."""
    wide = len(cell) == 3
    out = {
        "name": name,
        "role": "key",
        "accessible": says or name,
        "shortcut": shortcut or name,
        "cell": cell,
        "position": [x, y],
        "size": [width, KEY_HEIGHT],
        # The hit areas of neighbouring keys meet half-way across the gap.
        "hit": [width + KEY_PITCH - KEY_WIDTH, ROW_PITCH],
    }
    if wide:
        out["image"] = "key_wide"
    else:
        out["state"] = "white"
    out["button"] = {"on": operation, "rest": "tint_rest", "selected": "tint_key_down"}
    out["text"] = text(label or name, 56)
    return out


def full_screen(o, content):
    """An object that covers the canvas whatever its shape; its children keep to the middle, scaled
    down (never up) where `content` would not fit the screen."""
    fit = {"most": 1, "content": list(content)}
    o["anchor"] = STRETCH
    o["fit"] = fit
    o["landscape"] = {"position": [0, 0], "size": LANDSCAPE, "anchor": STRETCH, "fit": fit}
    return o


def panel(name, lines, children=(), operation="PanelDisp", text_size=64, card_size=(900, 460), hint_y=500):
    card = {"name": name + "_card", "size": list(card_size), "image": "card",
            "children": list(children)}
    if lines is not None:
        card["role"] = "title"
        card["text"] = text(lines, text_size)
    return full_screen({
        "name": name,
        "role": "panel",
        "accessible": "Fermer",
        "size": CANVAS,
        "image": "panel",
        "button": {"on": operation, "rest": "tint_rest"},
        "children": [card, {"name": name + "_hint", "role": "label", "position": [0, hint_y], "size": [900, 80],
                            "anchor": BOTTOM, "text": text(CLOSE_HINT, 40, LIGHT)}],
    }, [CANVAS[0], 2 * hint_y + 100])


def notice(y, anchor, landscape, height=76):
    """The short message of the screen (why a row was refused, that the result was copied): the
    screen fills it, shows it and hides it again; it is drawn above the panels. As wide as the
    keyboard allows: the hard mode's reasons must fit."""
    return {"name": "notice", "role": "notice", "position": [0, y], "size": [NOTICE_WIDTH, height], "image": "card",
            "active": False, "anchor": anchor,
            "landscape": {"position": landscape, "size": [NOTICE_WIDTH, height], "anchor": ["right", "top"]},
            "text": text("", PANEL_TEXT)}


def share_button(operation, position, width, landscape, size=60):
    """In the keyboard's place once the grid is over."""
    return {"name": "share_obj", "role": "button", "accessible": "Partager", "position": list(position),
            "size": [width, 150], "image": "button", "anchor": BOTTOM,
            "landscape": {"position": list(landscape), "size": [width, 150], "anchor": ["right", "bottom"]},
            "button": {"on": operation, "rest": "tint_rest", "selected": "tint_button_down"},
            "text": text("Partager", size, LIGHT)}


def advertisement():
    """The house advertisement, over everything on every screen: opaque, in the screen's own
    colour, so that nothing of the end panel beneath shows through and the window's bars beside
    the canvas match it. The platform shows it when an advertisement is due and closes it on
    « Fermer » (the operation CloseAdvertisement is its own); the game gives its words, so its
    texts are empty here. A press anywhere else on it does nothing. « Fermer » is white on a red
    dark enough for it in every palette (4.5:1)."""
    ink = "advertisement_ink"
    return full_screen({
        "name": "house_ad", "role": "advertisement", "active": False, "size": CANVAS, "image": "sheet",
        "button": {},
        "children": [
            {"name": "house_ad_title", "role": "title", "position": [0, -480], "size": [CANVAS[0] * 4 // 5, 160],
             "text": text("", 120, ink)},
            {"name": "house_ad_text", "role": "title", "position": [0, -80], "size": [CANVAS[0] * 4 // 5, 400],
             "text": text("", 64, ink)},
            {"name": "house_ad_close", "role": "button", "position": [0, 500], "size": [420, 140],
             "image": "tinted",
             "button": {"on": "CloseAdvertisement", "rest": "advertisement_button",
                        "selected": "advertisement_button_down"},
             "text": text("", 60, "advertisement_button_ink")},
        ]}, [CANVAS[0], 1200])


def layout(objects):
    return {"canvas": CANVAS, "landscape_canvas": LANDSCAPE, "background": "background", "fonts": FONT,
            "sprites": SPRITES, "states": STATES, "state_inks": STATE_INKS,
            "tile_names": TILE_NAMES,
            "objects": [{"name": "Canvas", "size": CANVAS, "anchor": STRETCH,
                         "landscape": {"position": [0, 0], "size": LANDSCAPE, "anchor": STRETCH},
                         "children": objects},
                        advertisement()]}


def analyse_button():
    """On the card of each end panel of the main screen: opens the analysis of the game; typing A
    presses it too."""
    return {"name": "analyse_btn", "role": "button", "accessible": "Analyse de la partie", "shortcut": "A",
            "position": [220, 140], "size": [400, 110], "hit": [420, TARGET], "image": "button",
            "button": {"on": "Analyse", "rest": "tint_rest", "selected": "tint_button_down"},
            "text": text("Analyse", 48, LIGHT)}


# The analysis: a row block a row played, its small tiles (the mark before them), then its line of
# counts and its judgement. On the phone the blocks stack; held sideways they make two columns of
# three. Its texts are at least 42 canvas units, 12 CSS pixels on a 320-pixel-wide phone.
ANALYSIS_TEXT = 42
ANALYSIS_TILE, ANALYSIS_TILE_PITCH = 62, 68
ANALYSIS_ROW_PITCH = 245
ANALYSIS_FIRST_ROW = -700                       # portrait: the first block's tiles
ANALYSIS_LANDSCAPE_FIRST_ROW = -330
ANALYSIS_LANDSCAPE_COLUMN_X = 490


def analysis_row(r):
    """Row block `r`: the screen shows the tiles of the word's size, centred with the mark, and
    writes the two texts; a block of no row played is hidden."""
    y = ANALYSIS_FIRST_ROW + r * ANALYSIS_ROW_PITCH
    landscape = [(-1 if r < 3 else 1) * ANALYSIS_LANDSCAPE_COLUMN_X,
                 ANALYSIS_LANDSCAPE_FIRST_ROW + (r % 3) * ANALYSIS_ROW_PITCH]
    strip = [{"name": f"analyse_mark_{r}", "role": "label", "position": [-5 * ANALYSIS_TILE_PITCH, 0],
              "size": [70, ANALYSIS_TILE], "text": text("", 48, LIGHT)}]
    for c in range(9):
        strip.append({"name": f"analyse_tile_{r}_{c}", "role": "tile", "cell": [r, c],
                      "position": [(c - 4) * ANALYSIS_TILE_PITCH, 0], "size": [ANALYSIS_TILE, ANALYSIS_TILE],
                      "state": "white", "button": {"rest": "tint_rest"}, "text": text("", ANALYSIS_TEXT)})

    def at(dy, size):
        return {"position": [0, y + dy], "size": size,
                "landscape": {"position": [landscape[0], landscape[1] + dy], "size": size}}

    return [
        dict({"name": f"analyse_row_{r}", "children": strip}, **at(0, [9 * ANALYSIS_TILE_PITCH + 140, ANALYSIS_TILE])),
        dict({"name": f"analyse_count_{r}", "role": "label", "text": text("", ANALYSIS_TEXT, LIGHT)},
             **at(68, [1040, 50])),
        # Under the counts, on one line or two.
        dict({"name": f"analyse_judgement_{r}", "role": "label", "text": text("", ANALYSIS_TEXT, MUTED)},
             **at(120, [1040, 50])),
        dict({"name": f"analyse_judgement_more_{r}", "role": "label", "text": text("", ANALYSIS_TEXT, MUTED)},
             **at(170, [1040, 50])),
    ]


def analysis_panel():
    """In the place of the end panel: each row played as its tiles, the words still possible
    before and after it, how it compares with the best row at that point, and a mark. « Fermer »
    brings the end panel back (Escape too); a press elsewhere does nothing. The screen writes the
    rows (« Calcul… » while it computes)."""
    children = [
        {"name": "analyse_title", "role": "title", "position": [0, -860], "size": [1000, 80],
         "landscape": {"position": [0, -490], "size": [1000, 70]}, "text": text("Analyse de la partie", 56, LIGHT)},
        # What the counts count.
        {"name": "analyse_header", "role": "label", "position": [0, -790], "size": [1040, 50],
         "landscape": {"position": [0, -430], "size": [1040, 50]},
         "text": text("mots : ceux qui peuvent être le mot caché", ANALYSIS_TEXT, MUTED)},
        {"name": "analyse_rows", "role": "label", "position": [0, -300], "size": [1040, 60],
         "landscape": {"position": [0, -200], "size": [1040, 60]}, "text": text("", ANALYSIS_TEXT, LIGHT)},
    ]
    for r in range(6):
        children += analysis_row(r)
    children += [
        {"name": "analyse_legend", "role": "label", "position": [0, 780], "size": [1040, 50],
         "landscape": {"position": [-200, 450], "size": [1200, 50]},
         "text": text("★ meilleur  ✓ bien  ▽ à revoir  ✗ mot connu", ANALYSIS_TEXT, LIGHT)},
        {"name": "analyse_close", "role": "button", "accessible": "Fermer", "position": [0, 875],
         "size": [420, 130], "hit": [440, TARGET], "image": "button",
         "landscape": {"position": [620, 450], "size": [380, 120]},
         "button": {"on": "CloseAnalysis", "rest": "tint_rest", "selected": "tint_button_down"},
         "text": text("Fermer", 52, LIGHT)},
    ]
    analysis = full_screen({"name": "analyse_canvas", "role": "panel", "accessible": "Analyse de la partie",
                            "active": False, "size": CANVAS, "image": "sheet", "button": {},
                            "children": children}, [CANVAS[0], 1840])
    analysis["landscape"]["fit"] = {"most": 1, "content": list(LANDSCAPE)}
    return analysis


def header_button(name, x, label, operation, says, landscape_x, colour=LIGHT):
    """A round button of the header's first row, a target wide and tall."""
    side = "left" if landscape_x < 0 else "right"
    return {"name": name, "role": "button", "accessible": says, "position": [x, HEADER_ROWS[0]], "size": [120, 120],
            "hit": [TARGET, TARGET], "anchor": TOP,
            "landscape": {"position": [landscape_x, LANDSCAPE_ROWS[0]], "size": [120, 120], "anchor": [side, "top"]},
            "image": "chip", "button": {"on": operation, "rest": "tint_rest", "selected": "tint_chip_down"},
            "text": text(label, 56, colour)}


def closing_panel(name, says, children, landscape_hint=None):
    """A full-screen panel over the main screen, closed by a press anywhere on it. Its hint keeps to
    the bottom of a portrait screen; held sideways, the content is scaled into the screen's height
    and the hint keeps its place under it (anchored to the bottom it would leave the screen). A
    panel whose children have a landscape arrangement of their own gives `landscape_hint`, the
    hint's place on the landscape canvas: it is then laid out there at full size."""
    hint = {"name": name + "_hint", "role": "label", "position": [0, 850], "size": [900, 80], "anchor": BOTTOM,
            "landscape": {"position": landscape_hint or [0, 850], "size": [900, 80], "anchor": ["centre", "centre"]},
            "text": text(CLOSE_HINT, PANEL_TEXT, LIGHT)}
    panel = full_screen({"name": name, "role": "panel", "accessible": says, "active": False, "size": CANVAS,
                         "image": "sheet", "button": {"on": "ClosePanel", "rest": "tint_rest"},
                         "children": children + [hint]}, CANVAS)
    if landscape_hint:
        panel["landscape"]["fit"] = {"most": 1, "content": list(LANDSCAPE)}
    return panel


def landscape_at(o, position, size=None):
    """`o` at `position` on the landscape canvas (its size there `size`, or its own)."""
    o["landscape"] = {"position": list(position), "size": list(size or o["size"])}
    return o


# The record: three charts side by side, the word of the day's first, then free play of the grid's
# size and of all sizes. Each has its heading, its lines (Parties … Record) and its bars: the games
# won on each row and those lost, the row's name once at the left for all three. Each bar grows
# right from the left edge of its chart's box; a row of none shows its count alone. All of it is
# one table for a screen reader: the charts across, the lines and the rows down.
RECORD_CHARTS = [("day", "Mot du jour"), ("size", "6 lettres"), ("all", "Toutes tailles")]
STATS_CHART_X = [-175, 100, 375]
STATS_CHART_WIDTH = 265
STATS_LABEL_X, STATS_LABEL_WIDTH = -435, 200   # the rows' names
STATS_BAR_EMPTY = 70     # the least a bar is drawn: room for its count
STATS_BAR_HEIGHT = 58
STATS_BAR_PITCH = 80
STATS_BARS_TOP = -150    # the first row's centre
# Held sideways the charts keep their size on the left of the canvas, moved by this much, and the
# title and the buttons stand in a column on the right.
STATS_LANDSCAPE_SHIFT = [-300, 90]
STATS_LANDSCAPE_COLUMN = 620
RECORD_ROWS = ["Parties", "Gagnées", "Série", "Record"]
# The bars' rows: won on row 1 … 6, then lost.
BAR_ROWS = [(str(r), f"{r} essai" + ("s" if r > 1 else "")) for r in range(1, 7)] + [("Perdues", "Perdues")]


def shifted(o):
    """A part of the charts, at its place on the landscape canvas."""
    x, y = o["position"][:2]
    return landscape_at(o, [x + STATS_LANDSCAPE_SHIFT[0], y + STATS_LANDSCAPE_SHIFT[1]])


def stats_chart(k, column, title):
    """Chart `k` (table column k + 1): its heading, its lines (silent: the screen writes each one's
    value into a cell of its own, unseen) and its box of bars, each bar a cell the screen names."""
    x = STATS_CHART_X[k]
    out = [{"name": f"stats_{column}_title", "role": "title", "position": [x, -575], "size": [STATS_CHART_WIDTH, 100],
            "table": [0, k + 1], "text": text(title, 38, LIGHT)},
           {"name": f"stats_{column}_lines", "role": "label", "position": [x, -390], "size": [STATS_CHART_WIDTH, 250],
            "silent": True, "text": text("", 30, LIGHT)}]
    for r in range(1, len(RECORD_ROWS) + 1):
        out.append({"name": f"stats_cell_{column}_{r}", "role": "label", "position": [x, -390], "size": [0, 0],
                    "table": [r, k + 1]})
    rows = len(BAR_ROWS)
    box_height = (rows - 1) * STATS_BAR_PITCH + STATS_BAR_HEIGHT
    box_y = STATS_BARS_TOP + (rows - 1) * STATS_BAR_PITCH // 2
    bars = []
    for r in range(1, rows + 1):
        y = STATS_BARS_TOP + (r - 1) * STATS_BAR_PITCH
        bars.append({"name": f"stats_bar_{column}_{r}", "role": "label",
                     "position": [-STATS_CHART_WIDTH // 2 + STATS_BAR_EMPTY // 2, y - box_y],
                     "size": [STATS_BAR_EMPTY, STATS_BAR_HEIGHT], "image": "bar",
                     "table": [len(RECORD_ROWS) + r, k + 1], "text": text("0", PANEL_TEXT, "ink_tile_grey")})
    out.append({"name": f"stats_bars_{column}", "role": "group", "position": [x, box_y],
                "size": [STATS_CHART_WIDTH, box_height], "children": bars})
    return [shifted(o) for o in out]


def stats_row_heads():
    """The record table's row headers: the lines' names, read and never drawn; the bars' rows,
    drawn at the left (« 3 », read « 3 essais »; « Perdues »)."""
    out = [{"name": "stats_corner", "role": "label", "position": [0, -575], "size": [0, 0],
            "accessible": "Statistiques", "table": [0, 0]}]
    out += [{"name": f"stats_head_{r}", "role": "label", "position": [0, -390], "size": [0, 0],
             "accessible": word, "table": [r, 0]} for r, word in enumerate(RECORD_ROWS, 1)]
    for r, (shown, said) in enumerate(BAR_ROWS, 1):
        out.append({"name": f"stats_row_{r}", "role": "label", "accessible": said,
                    "position": [STATS_LABEL_X, STATS_BARS_TOP + (r - 1) * STATS_BAR_PITCH],
                    "size": [STATS_LABEL_WIDTH, 70], "table": [len(RECORD_ROWS) + r, 0],
                    "text": text(shown, PANEL_TEXT, MUTED)})
    return [shifted(o) for o in out]


def record_button(name, says, label, operation, x, landscape_y):
    """A button under the charts, a target tall; held sideways, in the column on the right."""
    return landscape_at({"name": name, "role": "button", "accessible": says, "position": [x, 715],
                         "size": [420, 120], "hit": [440, TARGET], "image": "button",
                         "button": {"on": operation, "rest": "tint_rest", "selected": "tint_button_down"},
                         "text": text(label, 46, LIGHT)}, [STATS_LANDSCAPE_COLUMN, landscape_y])


def stats_panel():
    charts = []
    for k, (column, title) in enumerate(RECORD_CHARTS):
        charts += stats_chart(k, column, title)
    return closing_panel("stats_canvas", "Fermer les statistiques", [
        landscape_at({"name": "stats_title", "role": "title", "position": [0, -720], "size": [900, 110],
                      "text": text("Statistiques", 72, LIGHT)}, [STATS_LANDSCAPE_COLUMN, -380], [560, 110]),
    ] + charts + stats_row_heads() + [
        landscape_at({"name": "stats_past_btn", "role": "button", "accessible": "Jours passés",
                      "position": [0, 560], "size": [600, 120], "hit": [600, TARGET], "image": "button",
                      "button": {"on": "OpenPastDays", "rest": "tint_rest", "selected": "tint_button_down"},
                      "text": text("Jours passés", 46, LIGHT)}, [STATS_LANDSCAPE_COLUMN, 150], [420, 120]),
        # A friend's challenge: type the code they sent, or a word of one's own to send.
        record_button("defi_btn", "Défi : taper le code d'un ami", "Défi", "EnterChallenge", -230, -190),
        record_button("defi_create_btn", "Créer un défi", "Créer un défi", "CreateChallenge", 230, -20),
    ], landscape_hint=[STATS_LANDSCAPE_COLUMN, 330])


def choice(name, y, label, width=620, x=0, size=44, hit=150):
    return {"name": name, "role": "button", "accessible": label, "position": [x, y], "size": [width, 120],
            "hit": [hit if x else width, TARGET], "image": "chip",
            "button": {"on": "ChooseSetting", "rest": "tint_rest", "selected": "tint_chip_down"},
            "text": text(label, size, LIGHT)}


def settings_table():
    with open(os.path.join(HERE, "settings_table.json"), encoding="utf-8") as f:
        return json.load(f)["settings"]


# The settings panel stacks the table's rows under its title: each heading, its choices, its note.
# Four rows fit above the closing hint: the chips a target apart, their hit areas meeting. Held
# sideways, the rows stand two by two in two columns, at full size.
SETTINGS_TITLE = -880
SETTINGS_FIRST_HEADING = -775
SETTINGS_GAPS = {("heading", "choice"): 100, ("choice", "choice"): TARGET, ("choice", "note"): 140,
                 ("note", "choice"): 140, ("choice", "heading"): 115, ("note", "heading"): 120}
SETTINGS_LANDSCAPE_TITLE = -480
SETTINGS_LANDSCAPE_ROWS = [(-480, -370), (480, -370), (-480, 130), (480, 130)]   # each row's heading
SETTINGS_NOTE_HEIGHT = 150
# The choices of a row across the panel: side by side, their hit areas meeting.
ACROSS_PITCH, ACROSS_WIDTH = 240, 228


def settings_panel():
    children = [landscape_at({"name": "settings_title", "role": "title", "position": [0, SETTINGS_TITLE],
                              "size": [900, 110], "text": text("Réglages", 72, LIGHT)},
                             [0, SETTINGS_LANDSCAPE_TITLE])]
    # Two stacks: the portrait one runs on through the rows, the landscape one starts again at the
    # head of each row's column.
    stack = {"y": SETTINGS_FIRST_HEADING, "last": None}
    wide = {}

    def place(kind):
        """The next place in each stack, by the gap between the two kinds of object."""
        for s in (stack, wide):
            if s["last"]:
                s["y"] += SETTINGS_GAPS[(s["last"], kind)]
            s["last"] = kind
        return stack["y"], wide["y"]
    for row, setting in enumerate(settings_table()):
        wide_x, wide_top = SETTINGS_LANDSCAPE_ROWS[row]
        wide.update(y=wide_top, last=None)
        heading = setting["heading"]
        at, wide_y = place("heading")
        children.append(landscape_at({"name": heading["name"], "role": "label", "position": [0, at],
                                      "size": [900, 70], "text": text(heading["label"], 44, MUTED)},
                                     [wide_x, wide_y]))
        # A setting that changes between games is greyed out by the screen while a grid is under way.
        if setting.get("across"):
            (y_across, wide_y), first = place("choice"), (len(setting["choices"]) - 1) / 2
            for i, c in enumerate(setting["choices"]):
                dx = (i - first) * ACROSS_PITCH
                children.append(landscape_at(choice(c["name"], y_across, c["label"], ACROSS_WIDTH, dx,
                                                    PANEL_TEXT, ACROSS_PITCH), [wide_x + dx, wide_y]))
        else:
            for c in setting["choices"]:
                at, wide_y = place("choice")
                children.append(landscape_at(choice(c["name"], at, c["label"]), [wide_x, wide_y]))
        if "note" in setting:
            at, wide_y = place("note")
            note = landscape_at({"name": setting["note"]["name"], "role": "label", "position": [0, at],
                                 "size": [1000, SETTINGS_NOTE_HEIGHT],
                                 "text": text(setting["note"]["label"], PANEL_TEXT, MUTED)},
                                [wide_x, wide_y])
            children.append(note)
            if setting.get("between_games"):
                # Why the choice waits, said over its note (and never over a choice) when it is
                # pressed while a grid is under way.
                children.append(dict(note, name="settings_notice", role="notice", active=False, image="card",
                                     text=text("", PANEL_TEXT)))
    return closing_panel("settings_canvas", "Fermer les réglages", children, landscape_hint=[480, 400])


def settings_header():
    """The table as the screen reads it (screens/common/settings_table.h): keys, defaults, choices."""
    lines = ["#pragma once",
             "// Written by tools/layouts/make_layouts.py from tools/layouts/settings_table.json, the one table",
             "// of the settings: edit the table and run the generator (a test compares this file with what",
             "// it writes). The labels are the layout's; the keyboards' rows are tools/layouts/keyboards.json's.",
             "",
             '#include "screens/common/setting.h"',
             "",
             "namespace kestrum::settings_table {",
             ""]
    rows = []
    for i, setting in enumerate(settings_table()):
        choices = ", ".join(f'{{"{c["name"]}", {int(c["value"])}}}' for c in setting["choices"])
        line = f"inline constexpr SettingChoice kChoices{i}[] = {{{choices}}};"
        # Written as clang-format writes it: a line too long breaks after the opening brace.
        if len(line) > 110:
            line = f"inline constexpr SettingChoice kChoices{i}[] = {{\n    {choices}}};"
        lines.append(line)
        kind = "SettingKind::Toggle" if setting.get("toggle") else "SettingKind::OneOf"
        change = "SettingChange::BetweenGames" if setting.get("between_games") else "SettingChange::AtOnce"
        rows.append(f'    Setting{{"{setting["key"]}", {int(setting["default"])}, {kind}, {change}, kChoices{i}}},')
    lines += ["", "inline constexpr Setting kRows[] = {"] + rows + ["};", ""]
    # The keyboards of the setting settingsKeyboard, from tools/layouts/keyboards.json.
    lines.append("inline constexpr KeyboardRows kKeyboards[] = {")
    for board in keyboards_table():
        letters = ", ".join(f'"{r}"' for r in board["rows"])
        # The name in ASCII (BEPO): the code's copy is no text a player reads, the layout's label is.
        name = unicodedata.normalize("NFKD", board["name"]).encode("ascii", "ignore").decode()
        lines.append(f'    KeyboardRows{{{int(board["value"])}, "{name}", {{{letters}}}}},')
    lines += ["};", "", "}  // namespace kestrum::settings_table", ""]
    return "\n".join(lines)


# The end panels of the main screen are a sheet over the keyboard's place, so that the board's
# played rows stay in view above it: from SHEET_TOP (under the canvas centre) to the bottom edge.
SHEET_TOP = GRID_BOTTOM + 5
SHEET_HEIGHT = CANVAS[1] // 2 - SHEET_TOP


# « Jours passés »: a window of rows over the days before today, newest first, between the
# controls of the days before and after those shown (their shortcuts "Up" and "Down": the arrows,
# a wheel and a swipe press them); the screen writes the rows and the line of the days shown.
# Each row is a target tall (its two lines, the day and its state, in text a phone reads), the rows
# and the controls meeting without overlapping.
PAST_DAYS_ROWS = 7
PAST_DAYS_TOP, PAST_DAYS_PITCH = -505, TARGET


def past_days_panel():
    def control(name, y, label, says, operation, shortcut):
        return {"name": name, "role": "button", "accessible": says, "shortcut": shortcut, "position": [0, y],
                "size": [600, 110], "hit": [600, TARGET], "image": "button",
                "button": {"on": operation, "rest": "tint_rest", "selected": "tint_button_down"},
                "text": text(label, 44, LIGHT)}
    rows = [{"name": f"past_day_{i}", "role": "button", "accessible": "Jour passé", "active": False,
             "position": [0, PAST_DAYS_TOP + i * PAST_DAYS_PITCH], "size": [1000, TARGET - 12],
             "hit": [1000, TARGET], "image": "chip",
             "button": {"on": "OpenPastDay", "rest": "tint_rest", "selected": "tint_chip_down"},
             "text": text("", 42, LIGHT)} for i in range(PAST_DAYS_ROWS)]
    first, last = PAST_DAYS_TOP, PAST_DAYS_TOP + (PAST_DAYS_ROWS - 1) * PAST_DAYS_PITCH
    return closing_panel("past_days_canvas", "Fermer les jours passés", [
        {"name": "past_days_title", "role": "title", "position": [0, first - 335], "size": [900, 100],
         "text": text("Jours passés", 64, LIGHT)},
        # Told to a screen reader as the list moves.
        {"name": "past_days_where", "role": "label", "position": [0, first - 250], "size": [900, 60], "live": True,
         "text": text("", 42, MUTED)},
        control("past_days_newer", first - TARGET, "▲ Plus récents", "Jours plus récents", "PastDaysNewer", "Up"),
    ] + rows + [
        control("past_days_older", last + TARGET, "▼ Plus anciens", "Jours plus anciens", "PastDaysOlder", "Down"),
    ])


def sheet_button(name, x, label, operation, says=None, shortcut=None):
    out = {"name": name, "role": "button", "accessible": says or label, "position": [x, 80], "size": [334, 110],
           "hit": [354, TARGET], "image": "button", "button": {"on": operation, "rest": "tint_rest", "selected": "tint_button_down"},
           "text": text(label, 36, LIGHT)}
    if shortcut:
        out["shortcut"] = shortcut
    return out


def end_sheet(name, lines):
    """An end panel: its lines, the day's countdown (the screen writes it under the word of the
    day), « Partager », « Analyse » (typing A presses it too) and « Nouvelle grille ». The panel
    itself is clear over the board; a press outside the buttons closes it."""
    prefix = name.split("_")[0]
    children = lines + [
        {"name": prefix + "_next", "role": "label", "position": [0, -10], "size": [1000, 50],
         "text": text("", 32)},
        sheet_button(prefix + "_share", -354, "Partager", "ShareText"),
        sheet_button("analyse_btn", 0, "Analyse", "Analyse", says="Analyse de la partie", shortcut="A"),
        sheet_button(prefix + "_new", 354, "Nouvelle grille", "NewGrid"),
        challenge_button(prefix + "_defi"),
        # In its place where the grid offers no challenge (the screen shows one of the two).
        dict(challenge_button(prefix + "_past"), accessible="Jours passés", active=False,
             button={"on": "OpenPastDays", "rest": "tint_rest", "selected": "tint_button_down"},
             text=text("Jours passés", 46, LIGHT)),
        {"name": name + "_hint", "role": "label", "position": [0, 272], "size": [900, 60],
         "text": text(CLOSE_HINT, 34)},
    ]
    # It keeps to the bottom of the screen, and to the keyboard's place on the right in landscape.
    card = {"name": name + "_card", "position": [0, SHEET_TOP + SHEET_HEIGHT / 2],
            "size": [CANVAS[0], SHEET_HEIGHT], "image": "card", "anchor": BOTTOM,
            "landscape": {"position": [LANDSCAPE_KEYBOARD[0], LANDSCAPE[1] / 2 - SHEET_HEIGHT / 2],
                          "size": [CANVAS[0], SHEET_HEIGHT], "anchor": ["right", "bottom"]},
            "children": children}
    return {"name": name, "role": "panel", "accessible": "Fermer", "size": CANVAS, "anchor": STRETCH,
            "landscape": {"position": [0, 0], "size": LANDSCAPE, "anchor": STRETCH},
            "button": {"on": "PanelDisp", "rest": "tint_rest"}, "children": [card]}


def challenge_button(name):
    """On the sheet of each end panel, under its buttons: shares a free-play grid's word with a
    friend (the screen hides it on the other grids)."""
    return {"name": name, "role": "button", "accessible": "Défier un ami", "position": [0, 192],
            "size": [600, 90], "image": "button",
            "button": {"on": "ChallengeFriend", "rest": "tint_rest", "selected": "tint_button_down"},
            "text": text("Défier un ami", 46, LIGHT)}


def challenge_entry(grid):
    """In the grid's place (`grid`, whose box it takes) while a challenge's code, or a word of
    one's own, is typed on the keyboard: what to type (the screen writes it), the letters typed,
    and a way back. Once a challenge is made, the same place shows its code in large letters and
    the link (the screen writes them), « Partager » again at the left of « Fermer » (the way back,
    relabelled, at the right of the line in both). The code and the link can be selected and
    copied by hand where the front-end lets text be selected."""
    landscape = dict(grid["landscape"], fit={"most": 1})
    return {"name": "defi_entry", "position": grid["position"], "size": grid["size"], "anchor": grid["anchor"],
            "fit": {"most": 1}, "landscape": landscape, "active": False, "children": [
        {"name": "defi_entry_title", "role": "label", "position": [0, -200], "size": [960, 70],
         "text": text("Code du défi", 44, MUTED)},
        {"name": "defi_entry_text", "role": "title", "position": [0, -60], "size": [960, 130], "image": "card",
         "selectable": True, "text": text("", 76)},
        {"name": "defi_entry_note", "role": "label", "position": [0, 70], "size": [960, 60], "selectable": True,
         "text": text("Tape-le avec le clavier, puis OK.", 34, MUTED)},
        {"name": "defi_entry_cancel", "role": "button", "accessible": "Annuler", "shortcut": "Escape",
         "position": [220, 200], "size": [400, 120], "hit": [TARGET, TARGET], "image": "button",
         "button": {"on": "CancelEntry", "rest": "tint_rest", "selected": "tint_button_down"},
         "text": text("Annuler", 46, LIGHT)},
        {"name": "challenge_code_share", "role": "button", "accessible": "Partager le défi", "active": False,
         "position": [-220, 200], "size": [400, 120], "hit": [TARGET, TARGET], "image": "button",
         "button": {"on": "ShareChallengeCode", "rest": "tint_rest", "selected": "tint_button_down"},
         "text": text("Partager", 46, LIGHT)},
    ]}


def challenge_invitation(grid):
    """In the grid's place on a first visit by a challenge's link, before the tutorial: who is
    waiting and the size of their word (the screen writes it), then the challenge at once, after
    the rules in short (« Jouer le défi », the main choice), or after the tutorial."""
    landscape = dict(grid["landscape"], fit={"most": 1})
    return {"name": "challenge_invitation", "position": grid["position"], "size": grid["size"], "anchor": grid["anchor"],
            "fit": {"most": 1}, "landscape": landscape, "active": False, "children": [
        {"name": "invitation_text", "role": "title", "position": [0, -170], "size": [960, 90],
         "text": text("", 60, LIGHT)},
        {"name": "invitation_play", "role": "button", "accessible": "Jouer le défi",
         "position": [0, 20], "size": [640, 130], "hit": [640, TARGET], "image": "button",
         "button": {"on": "PlayInvitation", "rest": "tint_rest", "selected": "tint_button_down"},
         "text": text("Jouer le défi", 50, LIGHT)},
        {"name": "invitation_learn", "role": "button", "accessible": french("Apprendre d'abord"),
         "position": [0, 190], "size": [640, 120], "hit": [640, TARGET], "image": "chip",
         "button": {"on": "LearnFirst", "rest": "tint_rest", "selected": "tint_chip_down"},
         "text": text("Apprendre d'abord", 46, LIGHT)},
    ]}


def main_end_panels():
    """The end panels of the main screen: the message, the result and the word, the record of the
    size, and their controls."""
    win = end_sheet("win_canvas", [
        {"name": "win_title", "role": "title", "position": [0, -262], "size": [1000, 76],
         "text": text("Bravo !", 56)},
        {"name": "win_result", "role": "title", "position": [0, -190], "size": [1000, 70], "text": text("", 56)},
        {"name": "win_word", "role": "label", "position": [0, -122], "size": [1000, 56], "text": text("", 40)},
        {"name": "win_record", "role": "label", "position": [0, -66], "size": [1000, 50], "text": text("", 28)},
    ])
    loose = end_sheet("loose_canvas", [
        {"name": "loose_result", "role": "title", "position": [0, -262], "size": [1000, 76],
         "text": text("", 56)},
        {"name": "loose_txt", "role": "title", "position": [0, -160], "size": [1000, 110],
         "text": text("Le mot était :", 44)},
        {"name": "loose_record", "role": "label", "position": [0, -66], "size": [1000, 50], "text": text("", 28)},
    ])
    return [win, loose]


def reset_dialog():
    """↻ on a grid in progress asks first; a press beside the question answers « Non »."""
    return full_screen({"name": "reset_confirm", "role": "panel", "accessible": "Garder cette grille", "active": False,
            "size": CANVAS, "image": "panel", "button": {"on": "KeepGrid", "rest": "tint_rest"},
            "children": [{"name": "reset_confirm_card", "size": [860, 440], "image": "card", "children": [
                {"name": "reset_confirm_text", "role": "title", "position": [0, -125], "size": [800, 90],
                 "text": text("Abandonner cette grille ?", 48)},
                {"name": "reset_confirm_note", "role": "label", "position": [0, -45], "size": [800, 60],
                 "text": text("Elle comptera comme perdue.", 38)},
                # « Oui » loses the grid: drawn as the lesser choice; « Non », the safe one, as the main.
                {"name": "reset_yes", "role": "button", "accessible": "Oui, abandonner la grille : elle comptera comme perdue",
                 "position": [-190, 110], "size": [320, 120], "hit": [360, TARGET], "image": "chip",
                 "button": {"on": "AbandonGrid", "rest": "tint_rest", "selected": "tint_chip_down"},
                 "text": text("Oui", 48, LIGHT)},
                {"name": "reset_no", "role": "button", "accessible": "Non, garder la grille",
                 "position": [190, 110], "size": [320, 120], "hit": [360, TARGET], "image": "button",
                 "button": {"on": "KeepGrid", "rest": "tint_rest", "selected": "tint_button_down"},
                 "text": text("Non", 48, LIGHT)},
            ]}]}, [CANVAS[0], 480])


RESULT_Y = KEYBOARD_Y - 50


# The three controls in the keyboard's place after a game: « Résultat », « Nouvelle grille » (free
# play's next grid, one press away) and « Partager », left to right.
RESULT_X = 370
RESULT_WIDTH, NEW_GRID_WIDTH = 300, 420


def result_controls():
    """In the keyboard's place once a game is over and its end panel closed: « Résultat » opens it
    again; beside it « Nouvelle grille » on a finished free-play grid; the share control at their
    right (share_button); the day's countdown under them (the screen writes it)."""
    landscape_y = LANDSCAPE_KEYBOARD[1] - 50
    return [
        {"name": "result_btn", "role": "button", "accessible": "Résultat", "active": False,
         "position": [-RESULT_X, RESULT_Y], "size": [RESULT_WIDTH, 150], "image": "button", "anchor": BOTTOM,
         "landscape": {"position": [LANDSCAPE_KEYBOARD[0] - RESULT_X, landscape_y], "size": [RESULT_WIDTH, 150],
                       "anchor": ["right", "bottom"]},
         "button": {"on": "ShowResult", "rest": "tint_rest", "selected": "tint_button_down"},
         "text": text("Résultat", 52, LIGHT)},
        {"name": "result_new", "role": "button", "accessible": "Nouvelle grille", "active": False,
         "position": [0, RESULT_Y], "size": [NEW_GRID_WIDTH, 150], "image": "button", "anchor": BOTTOM,
         "landscape": {"position": [LANDSCAPE_KEYBOARD[0], landscape_y], "size": [NEW_GRID_WIDTH, 150],
                       "anchor": ["right", "bottom"]},
         "button": {"on": "NewGrid", "rest": "tint_rest", "selected": "tint_button_down"},
         "text": text("Nouvelle grille", 42, LIGHT)},
        {"name": "next_word", "role": "label", "active": False, "position": [0, RESULT_Y + 150], "size": [1000, 60],
         "anchor": BOTTOM,
         "landscape": {"position": [LANDSCAPE_KEYBOARD[0], LANDSCAPE_KEYBOARD[1] + 100], "size": [1000, 60],
                       "anchor": ["right", "bottom"]},
         "text": text("", 34, MUTED)},
    ]


def placed(o, position, anchor, landscape=None, landscape_anchor=None):
    """Puts `o` at `position` with `anchor`, and at `landscape` on the landscape canvas."""
    o["position"] = list(position)
    o["anchor"] = anchor
    if landscape is not None:
        o["landscape"] = {"position": list(landscape), "size": o["size"], "anchor": landscape_anchor or anchor}
    return o


# The items' hit areas meet at 0.8 and 1 (0.9 of a hit area a spacing), and the far item of four
# ends at the edge of the screen: 3 spacings and 0.4 of an item from the middle.
SIZE_ITEM, SIZE_ITEM_HIT, SIZE_SPACING = 96, 186, 167


def main_screen():
    sizes = [("9", "9 lettres"), ("6", "6 lettres"), ("7", "7 lettres"), ("8", "8 lettres")]
    # The items shrink to 0.8 away from the centre and grow to 1.1 at it: their hit areas stay a
    # target wide and tall at 0.8. Each shows its number of letters alone (its name says the
    # rest), so that the four are on screen whichever is centred.
    items = [{"name": f"size_{n}", "role": "selector_item", "accessible": label, "size": [SIZE_ITEM, 110],
              "hit": [SIZE_ITEM_HIT, 190], "image": "chip", "text": text(n, 56, LIGHT)}
             for n, label in sizes]
    row1, row2, row3 = HEADER_ROWS
    wide1, wide2 = LANDSCAPE_ROWS
    # On the landscape canvas: the header's buttons and the title over the board on the left, the
    # word of the day, the record and the selector over the keyboard on the right.
    right = LANDSCAPE_KEYBOARD[0]
    board_x = (-LANDSCAPE[0] / 2 + (right - KEYBOARD_WIDTH / 2)) / 2
    selector_y = wide2
    # The room between the header and the notice: the tiles fill it, up to half as big again.
    # On the landscape canvas, the room left of the keyboard.
    grid = {"name": "grid", "role": "grid", "position": [0, (row3 + 105 + GRID_BOTTOM) / 2],
            "size": [980, GRID_BOTTOM - (row3 + 105)], "anchor": STRETCH, "fit": {"most": 1.5},
            "centre_content": True,
            "landscape": {"position": [board_x, (wide1 + 75 + LANDSCAPE[1] / 2) / 2],
                          "size": [right - KEYBOARD_WIDTH / 2 + LANDSCAPE[0] / 2 - 40,
                                   LANDSCAPE[1] / 2 - (wide1 + 75) - 20],
                          "anchor": STRETCH, "fit": {"most": 1.5}},
            "children": tiles()}
    return layout([
        # The title in the middle of the first row, between two buttons on each side, whatever the
        # screen hides (« Installer » in a browser, ↻ on the word of the day): held sideways, the
        # first of the row's left part.
        placed({"name": "title", "role": "title", "size": [330, 110], "text": text("KESTRUM", 56, LIGHT)},
               [0, row1], TOP, [-480, wide1], ["left", "top"]),
        # The tag line just above the keyboard.
        placed({"name": "txt", "role": "label", "size": [1040, 54],
                "text": text("Trouve le mot caché en six essais", PANEL_TEXT, MUTED)},
               [0, TAG_Y], BOTTOM, [right, wide2 + 150], ["right", "top"]),
        placed({"name": "txt2", "role": "label", "size": [900, 40], "text": text("", 28, MUTED)},
               [0, TAG_Y - 50], BOTTOM, [right, wide2 + 200], ["right", "top"]),
        # At the left of the word of the day, where hiding it moves nothing; held sideways, after
        # the title. First in the focus order still, as the ring has always begun there. In a
        # browser: « Installer », the browser's install prompt, shown while it offers one.
        placed({"name": "store_btn", "role": "button", "accessible": "Kestrum dans la boutique d'applications",
                "install": True,
                "size": [120, 120], "hit": [TARGET, TARGET], "image": "chip",
                "button": {"on": "OpenPlayStore", "rest": "tint_rest", "selected": "tint_chip_down"},
                "text": text("★", 60, "ink_star")},
               [-465, row2], TOP, [-240, wide1], ["left", "top"]),
        header_button("help_btn", -465, "?", "OpenRules", "Règles du jeu", -885),
        header_button("settings_btn", -315, "⚙", "OpenSettings", "Réglages", -735),
        # The reset button of the selector sits between the title and this one.
        header_button("stats_btn", 465, "▮", "OpenStats", "Statistiques", 885),
        # The word of the day, under the title: the screen writes its label (the day's number, or
        # « Partie libre » inside the day's grid).
        placed({"name": "daily_btn", "role": "button", "accessible": "Mot du jour", "size": [740, 96],
                "hit": [740, TARGET], "image": "chip",
                "button": {"on": "DailyBtn", "rest": "tint_rest", "selected": "tint_chip_down"},
                "text": text("Mot du jour", PANEL_TEXT, LIGHT)},
               [0, row2], TOP, [280, wide1], ["right", "top"]),
        # In the selector's place while the day's grid is shown: its number and date.
        placed({"name": "daily_title", "role": "label", "size": [1060, 100], "active": False, "live": True,
                "text": text("", 38, LIGHT)},
               [0, row3], TOP, [right, selector_y], ["right", "top"]),
        # The reset button belongs to the selector, so the reveal hides it with the selector: a
        # grid reset under a running reveal would be saved half old, half new.
        placed({"name": "scroller", "role": "selector", "accessible": "Taille de la grille", "size": [1080, 120],
                "scroll": {"content": "gridSizes", "spacing": SIZE_SPACING, "start": 1},
                "children": [{"name": "gridSizes", "size": [1080, 120], "children": items},
                             {"name": "reset_btn", "role": "button", "accessible": "Nouvelle grille",
                              "position": [315, row1 - row3], "size": [120, 120], "hit": [TARGET, TARGET],
                              "landscape": {"position": [735 - right, wide1 - selector_y], "size": [120, 120]},
                              "image": "chip",
                              "button": {"on": "ResetGridBtn", "rest": "tint_rest", "selected": "tint_chip_down"},
                              "text": text("↻", 60, LIGHT)}]},
               [0, row3], TOP, [right, selector_y], ["right", "top"]),
        grid,
        challenge_entry(grid),
        challenge_invitation(grid),
        keyboard(KEYBOARD_Y),
    ] + result_controls() + [
        # After « Résultat », at its right: the ring visits them as they read.
        share_button("ShareText", (RESULT_X, RESULT_Y), RESULT_WIDTH,
                     (LANDSCAPE_KEYBOARD[0] + RESULT_X, LANDSCAPE_KEYBOARD[1] - 50), 52),
    ] + main_end_panels() + [
        analysis_panel(),
        stats_panel(),
        # Over the record and the end panels it is opened from.
        past_days_panel(),
        settings_panel(),
        rules_panel(),
        reset_dialog(),
        notice(NOTICE_Y, TOP, [right, (wide1 + 60 + wide2 - 61) / 2], NOTICE_HEIGHT),
    ])


# The pages of the rules, in order; the carousel closes as the page after the last one slides in.
RULE_PAGES = [
    # {pages} is the gesture that turns the pages, in the words of each front-end (wording.json).
    "Bienvenue dans Kestrum !\n\nTrouve le mot caché\nen six essais.\n\n{pages}",
    # The typing rule: hints are shown, never kept; the row is typed whole after its first letter.
    "Chaque essai est un mot\nfrançais de la bonne\nlongueur. Sa première\nlettre est donnée :\ntape la suite.\n\n"
    "Les lettres bien placées\nreviennent en indices,\nqui s'effacent quand tu\ntapes. Tape tout le mot.",
    # The colours, each beside a tile drawn in it (COLOUR_EXAMPLES).
    None,
    "À toi de jouer !\n\nLes bulles d'aide\nte guident pas à pas.",
]


# The page of the colours: a tile of each colour beside what it means, the colour named in the
# words of the player's palette (`{red}`: screens/common/colour_words.h).
COLOUR_EXAMPLES = [
    ("red", "B", "{red} : la lettre\nest à sa place."),
    ("yellow", "O", "{yellow} : elle est\ndans le mot, mais\nailleurs."),
    ("grey", "L", "{grey} : elle n'est\npas dans le mot."),
]


def colour_examples():
    out = []
    for i, (state, letter, says) in enumerate(COLOUR_EXAMPLES):
        y = (i - 1) * 270
        # Drawn, not read: the text beside it says what the colour means.
        out.append({"name": f"rules_tile_{state}", "role": "tile", "silent": True, "position": [-300, y],
                    "size": [140, 140], "state": state, "button": {"rest": "tint_rest"},
                    "text": text(letter, 90)})
        out.append({"name": f"rules_colour_{state}", "role": "label", "position": [90, y], "size": [600, 230],
                    "text": text(says, 52, LIGHT, align="left")})
    return out


# The rules' buttons, under the pages: the way out on the left, the next page on the right (which
# the screen words « C'est parti ! » on the last page to read).
RULES_BUTTONS_Y = 480
RULES_PAGES_Y = -90


def rules_button(name, label, operation, x):
    return {"name": name, "role": "button", "accessible": label, "position": [x, RULES_BUTTONS_Y],
            "size": [470, 130], "hit": [470, TARGET], "image": "button",
            "button": {"on": operation, "rest": "tint_rest", "selected": "tint_button_down"},
            "text": text(label, 42, LIGHT)}


def scroll_panel(last_page_button=None, pages=RULE_PAGES, way_out=("Passer", "ReglesPasser")):
    """The rules as a carousel of pages, turned by a drag, a tap on a page's side (the arrows say
    where), the arrow keys, or « Suivant »; `way_out` is the button that leaves them at once."""
    # Their text stays 12 CSS px or more on the smallest phone (320 x 568).
    pages = [{"name": f"page_{i}", "role": "carousel_page", "size": [820, 900], "image": "page",
              "text": text(t, 52, LIGHT)} if t is not None else
             {"name": f"page_{i}", "role": "carousel_page", "size": [820, 900], "image": "page",
              "children": colour_examples()}
             for i, t in enumerate(pages)]
    # The closing page: the carousel closes as it slides in, so it holds no reading.
    last = {"name": "scroll_end", "role": "carousel_page", "size": [820, 900], "image": "page"}
    if last_page_button:
        last["children"] = [last_page_button]
    else:
        last["text"] = text("C'est parti !", 56, LIGHT)
    pages.append(last)
    # The sides of a page that a tap turns, marked; a screen reader turns them with the buttons.
    arrows = [{"name": f"rules_{side}_mark", "role": "label", "position": [x, RULES_PAGES_Y], "size": [90, 140],
               "silent": True, "text": text(mark, 72, LIGHT)}
              for side, mark, x in (("previous", "‹", -470), ("next", "›", 470))]
    return full_screen({"name": "scrollObj", "role": "carousel", "accessible": "Règles du jeu", "size": CANVAS,
                        "image": "panel",
                        "scroll": {"content": "scroll_pages", "spacing": 900},
                        "children": [{"name": "scroll_pages", "position": [0, RULES_PAGES_Y], "size": [1080, 1000],
                                      "children": pages}] + arrows + [
                            rules_button("rules_skip", way_out[0], way_out[1], -250),
                            rules_button("rules_next", "Suivant", "ReglesSuivant", 250)]},
                       [CANVAS[0], 1220])


def rules_panel():
    """The rules again, from the main screen's "?": the pages of the tutorial but its last (which
    speaks of the help bubbles), closed, as there, when the closing page slides in, and by a tap
    outside the card."""
    panel = scroll_panel(pages=RULE_PAGES[:-1], way_out=("Fermer", "ReglesPasser"))
    panel["active"] = False
    # Opened by the player, they close by a tap beside the card too (above or below it; its sides
    # turn the pages), as « Fermer » does.
    panel["scroll"]["outside"] = "rules_skip"
    return panel


def tutorial_screen(practice):
    right = LANDSCAPE_KEYBOARD[0]
    board_x = (-LANDSCAPE[0] / 2 + (right - KEYBOARD_WIDTH / 2)) / 2
    wide1 = LANDSCAPE_ROWS[0]
    objects = [
        placed({"name": "title", "role": "title", "size": [700, 110],
                "text": text("Entraînement" if practice else "Tutoriel", 72, LIGHT)},
               [0 if practice else -250, HEADER_ROWS[0]], TOP, [board_x, wide1], ["left", "top"]),
        # The room between the title and the help panel: the tiles fill it, up to half as big again.
        {"name": "grid", "role": "grid", "position": [0, -260], "size": [980, 780],
         "anchor": STRETCH, "fit": {"most": 1.5}, "centre_content": True,
         "landscape": {"position": [board_x, (wide1 + 75 + LANDSCAPE[1] / 2) / 2],
                       "size": [right - KEYBOARD_WIDTH / 2 + LANDSCAPE[0] / 2 - 40,
                                LANDSCAPE[1] / 2 - (wide1 + 75) - 20],
                       "anchor": STRETCH, "fit": {"most": 1.5}},
         "children": tiles()},
    ]
    if not practice:
        # The way out for a player who knows the game, while the help bubbles guide.
        objects.append(placed({"name": "tuto_skip", "role": "button", "accessible": "Passer le tutoriel",
                               "size": [440, 110], "hit": [440, TARGET], "image": "button",
                               "button": {"on": "TutoPasser", "rest": "tint_rest", "selected": "tint_button_down"},
                               "text": text("Passer le tutoriel", 36, LIGHT)},
                              [270, HEADER_ROWS[0]], TOP, [right, wide1], TOP))
        # One panel a step, shown before BLONDIR, after it and after BOURSES. The first letter is
        # in place already: each panel names the letters that are typed, and the colours of the
        # row just revealed (a test scores the words and checks every letter named here).
        helps = [
            "Le mot caché commence par B.\nLe B est déjà là : tape LONDIR, puis OK.",
            "{red} : B et R sont bien placées.\n{yellow} : O et N sont ailleurs dans le mot.\n"
            "{grey} : L, D et I n'y sont pas.\nTape OURSES, puis OK : les indices s'effacent.",
            "{red} : B et O sont bien placées.\n{yellow} : U et R sont ailleurs.\n"
            "{grey} : S et E n'y sont pas.\nTu y es presque : tape ONJOUR, puis OK !",
        ]
        objects.append({"name": "aide_obj", "role": "help_panels", "position": [0, 250], "size": [1000, 170],
                        "anchor": BOTTOM,
                        "landscape": {"position": [right, -200], "size": [1000, 170], "anchor": ["right", "top"]},
                        "children": [
            {"name": f"aide_{i}", "role": "help_panel", "size": [1000, 170], "image": "card", "text": text(h, 32)}
            for i, h in enumerate(helps)]})
    objects += [
        keyboard(KEYBOARD_Y),
        share_button("Share", (0, KEYBOARD_Y), 560, LANDSCAPE_KEYBOARD),
        panel("win_canvas", "Bravo !\nTu as trouvé BONJOUR." if practice else
              "Bravo !\nTu connais les règles.\nÀ toi de jouer !"),
        panel("loose_canvas", None, [{"name": "loose_txt", "role": "title", "size": [860, 400],
                                      "text": text("Perdu ! Le mot était :", 60)}]),
    ]
    # Between the title and the grid; on the landscape canvas, over the help panel.
    objects.append(notice(-760, TOP, [right, -420]))
    if practice:
        objects.append(scroll_panel({"name": "regles_btn", "role": "button", "accessible": "C'est parti",
                                     "position": [0, 320], "size": [500, 140], "hit": [500, TARGET],
                                     "image": "button",
                                     "button": {"on": "ReglesFin", "rest": "tint_rest",
                                                "selected": "tint_button_down"},
                                     "text": text("C'est parti", 50, LIGHT)}))
    else:
        objects.append(scroll_panel(way_out=("Passer le tutoriel", "TutoPasser")))
    return layout(objects)


def colours_used(data):
    """Every palette colour a layout names."""
    found = {data["background"]} | {s["colour"] for s in data["sprites"].values()}

    def visit(o):
        if "text" in o:
            found.add(o["text"]["colour"])
        for key in ("rest", "selected"):
            if key in o.get("button", {}):
                found.add(o["button"][key])
        for c in o.get("children", []):
            visit(c)
    for o in data["objects"]:
        visit(o)
    return found


def write(name, data, out=DATA):
    with open(os.path.join(DATA, "palettes.json"), encoding="utf-8") as f:
        palettes = json.load(f)["palettes"]
    for palette_name, palette in palettes.items():
        missing = colours_used(data) - set(palette["colours"])
        if missing:
            raise SystemExit(f"{name}: palette {palette_name} has no colour {sorted(missing)}")
    path = os.path.join(out, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    import sys
    # An output folder other than data/layouts/ (the check that the committed files are current
    # writes to a temporary one).
    out = sys.argv[1] if len(sys.argv) > 1 else DATA
    write("SampleScene", main_screen(), out)
    write("Tuto", tutorial_screen(practice=False), out)
    write("Practice", tutorial_screen(practice=True), out)
    # The screen's copy of the settings table, beside the layouts when they go elsewhere.
    header = os.path.join(out, "settings_table.h") if len(sys.argv) > 1 else SETTINGS_HEADER
    with open(header, "w", encoding="utf-8") as f:
        f.write(settings_header())
