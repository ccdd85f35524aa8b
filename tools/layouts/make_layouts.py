#!/usr/bin/env python3
"""Writes the screen layouts of data/layouts/ (SampleScene, Tuto, Practice).

The layouts are data: this script only saves typing 54 tiles and 28 keys three times. Edit it and
run `python3 tools/layouts/make_layouts.py` to regenerate; the JSON files are committed.

Coordinates: portrait canvas of 1080 x 1920; an object's position is its centre relative to its
parent's centre, y pointing down.
"""
import json
import os

CANVAS = [1080, 1920]
FONT = {"dejavu-sans-bold": "fonts/DejaVuSans-Bold.ttf"}
SPRITES = {
    "img_white": {"colour": "#F5F3EE", "radius": 12},
    "img_yellow": {"colour": "#F2C14E", "radius": 12},
    "img_red": {"colour": "#D9463B", "radius": 12},
    "img_grey": {"colour": "#3F6FB5", "radius": 12},   # absent letters: the blue of the share text
    "key_wide": {"colour": "#C9CED6", "radius": 14},
    "chip": {"colour": "#2E3B4E", "radius": 40},
    "button": {"colour": "#3A8F5C", "radius": 30},
    "panel": {"colour": "#0E1520E8", "radius": 0},
    "card": {"colour": "#F5F3EE", "radius": 36},
    "page": {"colour": "#24344A", "radius": 40},
}
DARK = "#1D232C"
LIGHT = "#F5F3EE"
AZERTY = ["AZERTYUIOP", "QSDFGHJKLM", "WXCVBN"]
NBSP, NARROW_NBSP = "\u00a0", "\u202f"


def french(value):
    """French spacing: a no-break space before « : », a narrow one before « ! ? ; », so that a
    line never starts with the sign. The texts below are written with plain spaces."""
    value = value.replace(" :", NBSP + ":")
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
            "position": [(c - 4) * 110, (r - 2.5) * 110],
            "size": [100, 100],
            "image": "img_white",
            "button": {"rest": "#FFFFFF"},
            "text": text("", 70),
        })
    return out


def keyboard(y, operation="Keyboard"):
    keys = []
    for row, letters in enumerate(AZERTY):
        ky = (row - 1) * 150
        if row < 2:
            for i, letter in enumerate(letters):
                keys.append(key(letter, (i - 4.5) * 104, ky, operation))
        else:
            keys.append(key("Supp", -4.5 * 104 + 52, ky, operation, wide=True, label="⌫"))
            for i, letter in enumerate(letters):
                keys.append(key(letter, (i - 2.5) * 104, ky, operation))
            keys.append(key("Ok", 4.5 * 104 - 52, ky, operation, wide=True, label="OK"))
    return {"name": "keyboard_obj", "position": [0, y], "size": [1060, 460], "children": keys}


def key(name, x, y, operation, wide=False, label=None):
    return {
        "name": name,
        "position": [x, y],
        "size": [196 if wide else 96, 132],
        "image": "key_wide" if wide else "img_white",
        "button": {"on": operation, "rest": "#FFFFFF", "selected": "#DADADA"},
        "text": text(label or name, 50),
    }


def panel(name, lines, children=(), operation="PanelDisp", text_size=64):
    card = {"name": name + "_card", "size": [900, 560], "image": "card",
            "children": list(children)}
    if lines is not None:
        card["text"] = text(lines, text_size)
    return {
        "name": name,
        "size": CANVAS,
        "image": "panel",
        "button": {"on": operation, "rest": "#FFFFFF"},
        "children": [card, {"name": name + "_hint", "position": [0, 380], "size": [900, 80],
                            "text": text("Appuie pour fermer", 40, LIGHT)}],
    }


def notice(y):
    """The short message of the screen (why a row was refused, that the result was copied): the
    screen fills it, shows it and hides it again; it is drawn above the panels."""
    return {"name": "notice", "position": [0, y], "size": [700, 90], "image": "card", "active": False,
            "text": text("", 40)}


def share_button(operation):
    return {"name": "share_obj", "position": [0, 640], "size": [560, 150], "image": "button",
            "button": {"on": operation, "rest": "#FFFFFF", "selected": "#DDDDDD"},
            "text": text("Partager", 60, LIGHT)}


def layout(objects):
    return {"canvas": CANVAS, "background": "#16202C", "fonts": FONT, "sprites": SPRITES,
            "objects": [{"name": "Canvas", "size": CANVAS, "children": objects}]}


def main_screen():
    sizes = [("9", "9 lettres"), ("6", "6 lettres"), ("7", "7 lettres"), ("8", "8 lettres")]
    items = [{"name": f"size_{n}", "size": [190, 100], "image": "chip", "text": text(label, 36, LIGHT)}
             for n, label in sizes]
    return layout([
        {"name": "title", "position": [0, -870], "size": [700, 110], "text": text("KESTRUM", 84, LIGHT)},
        {"name": "txt", "position": [0, -800], "size": [900, 50],
         "text": text("Trouve le mot caché en six essais", 34, "#9FB0C4")},
        {"name": "txt2", "position": [0, 900], "size": [900, 40], "text": text("", 28, "#9FB0C4")},
        {"name": "store_btn", "position": [-455, -870], "size": [130, 100], "image": "chip",
         "button": {"on": "OpenPlayStore", "rest": "#FFFFFF", "selected": "#BBBBBB"},
         "text": text("★", 56, "#F2C14E")},
        # The reset button belongs to the selector, so the reveal hides it with the selector: a
        # grid reset under a running reveal would be saved half old, half new.
        {"name": "scroller", "position": [0, -710], "size": [1080, 120],
         "scroll": {"content": "gridSizes", "spacing": 220, "start": 1},
         "children": [{"name": "gridSizes", "size": [1080, 120], "children": items},
                      {"name": "reset_btn", "position": [455, -160], "size": [130, 100], "image": "chip",
                       "button": {"on": "ResetGridBtn", "rest": "#FFFFFF", "selected": "#BBBBBB"},
                       "text": text("↻", 60, LIGHT)}]},
        {"name": "grid", "position": [0, -190], "size": [990, 660], "centre_content": True,
         "children": tiles()},
        keyboard(560),
        share_button("ShareText"),
        panel("win_canvas", "Bravo !\nTu as trouvé le mot."),
        panel("loose_canvas", None, [{"name": "loose_txt", "size": [860, 400],
                                      "text": text("Le mot était :", 64)}]),
        # Between the grid (at its tallest, 6 letters) and the keyboard.
        notice(288),
    ])


# The pages of the rules, in order; the carousel closes as the page after the last one slides in.
RULE_PAGES = [
    "Bienvenue dans Kestrum !\n\nTrouve le mot caché\nen six essais.\n\nFais glisser pour lire\nla suite →",
    "Chaque essai est un mot\nfrançais de la bonne\nlongueur.\n\nSa première lettre\nest donnée : ne la\ntape pas, tape la suite.",
    "Rouge : la lettre est\nà la bonne place.\n\nJaune : elle est dans\nle mot, mais ailleurs.\n\nBleu : elle n'y est pas.",
    "À toi de jouer !\n\nLes bulles d'aide\nte guident pas à pas.",
]


def scroll_panel(last_page_button=None):
    pages = [{"name": f"page_{i}", "size": [820, 900], "image": "page", "text": text(t, 46, LIGHT)}
             for i, t in enumerate(RULE_PAGES)]
    # The closing page: the carousel closes as it slides in, so it holds no reading.
    last = {"name": "scroll_end", "size": [820, 900], "image": "page"}
    if last_page_button:
        last["children"] = [last_page_button]
    else:
        last["text"] = text("C'est parti !", 56, LIGHT)
    pages.append(last)
    return {"name": "scrollObj", "size": CANVAS, "image": "panel",
            "scroll": {"content": "scroll_pages", "spacing": 900},
            "children": [{"name": "scroll_pages", "size": [1080, 1000], "children": pages}]}


def tutorial_screen(practice):
    objects = [
        {"name": "title", "position": [0, -870], "size": [700, 110],
         "text": text("Entraînement" if practice else "Tutoriel", 72, LIGHT)},
        {"name": "grid", "position": [0, -260], "size": [990, 660], "centre_content": True,
         "children": tiles()},
    ]
    if not practice:
        # One panel a step, shown before BLONDIR, after it and after BOURSES. The first letter is
        # in place already: each panel names the letters that are typed, and the colours of the
        # row just revealed (a test scores the words and checks every letter named here).
        helps = [
            "Le mot caché commence par B.\nLe B est déjà là : tape LONDIR, puis OK.",
            "Rouge : B et R sont bien placées.\nJaune : O et N sont ailleurs dans le mot.\n"
            "Bleu : L, D et I n'y sont pas.\nTape maintenant OURSES, puis OK.",
            "Rouge : B et O sont bien placées.\nJaune : U et R sont ailleurs.\n"
            "Bleu : S et E n'y sont pas.\nTu y es presque : tape ONJOUR, puis OK !",
        ]
        objects.append({"name": "aide_obj", "position": [0, 250], "size": [1000, 170], "children": [
            {"name": f"aide_{i}", "size": [1000, 170], "image": "card", "text": text(h, 32)}
            for i, h in enumerate(helps)]})
    objects += [
        keyboard(560),
        share_button("Share"),
        panel("win_canvas", "Bravo !\nTu as trouvé BONJOUR." if practice else
              "Bravo !\nTu connais les règles.\nÀ toi de jouer !"),
        panel("loose_canvas", None, [{"name": "loose_txt", "size": [860, 400],
                                      "text": text("Perdu ! Le mot était :", 60)}]),
    ]
    # Between the title and the grid.
    objects.append(notice(-735))
    if practice:
        objects.append(scroll_panel({"name": "regles_btn", "position": [0, 320], "size": [500, 140],
                                     "image": "button",
                                     "button": {"on": "ReglesFin", "rest": "#FFFFFF", "selected": "#DDDDDD"},
                                     "text": text("C'est parti", 50, LIGHT)}))
    else:
        objects.append(scroll_panel())
    return layout(objects)


def write(name, data):
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, "..", "..", "data", "layouts", name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("SampleScene", main_screen())
    write("Tuto", tutorial_screen(practice=False))
    write("Practice", tutorial_screen(practice=True))
