#!/usr/bin/env python3
"""Checks the shipped word lists: python3 check_lists.py DATA_DIR

Reads the files the way the game does (split at line feeds, a final line
feed leaves an empty last entry) and exits non-zero on any failure.
"""

import re
import sys

SIZES = (6, 7, 8, 9)
MIN_PER_SIZE = 800
WORD = re.compile(r"[A-Z]{6,9}")

passed = 0
failed = 0


def check(name, ok, detail=""):
    global passed, failed
    if ok:
        passed += 1
        print(f"ok   {name}")
    else:
        failed += 1
        print(f"FAIL {name}: {detail}")


def load(path, name):
    with open(path, "rb") as f:
        raw = f.read()
    check(f"{name} is ASCII", all(b < 128 for b in raw), "non-ASCII bytes")
    text = raw.decode("ascii", errors="replace")
    check(f"{name} ends with a line feed", text.endswith("\n"), "no final line feed")
    entries = text.split("\n")
    words = entries[:-1] if entries and entries[-1] == "" else entries
    bad = [w for w in words if not WORD.fullmatch(w)]
    check(f"{name} has only words of 6 to 9 letters A to Z", not bad,
          f"{len(bad)} bad entries, first {bad[:5]!r}")
    dups = len(words) - len(set(words))
    check(f"{name} has no duplicates", dups == 0, f"{dups} duplicates")
    check(f"{name} is sorted", words == sorted(words), "not in sorted order")
    return set(words)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip())
    data = sys.argv[1]
    guesses = load(f"{data}/dicoProposer", "dicoProposer")
    hidden = load(f"{data}/dicoDeviner", "dicoDeviner")

    outside = sorted(hidden - guesses)
    check("every hidden word is a valid guess", not outside,
          f"{len(outside)} missing, first {outside[:5]}")
    for size in SIZES:
        n = sum(len(w) == size for w in hidden)
        check(f"dicoDeviner has at least {MIN_PER_SIZE} words of {size} letters",
              n >= MIN_PER_SIZE, f"only {n}")
    for size in SIZES:
        n = sum(len(w) == size for w in guesses)
        check(f"dicoProposer has five times the {size}-letter words of dicoDeviner",
              n > 5 * sum(len(w) == size for w in hidden), f"only {n}")

    # Inflected forms must be accepted as guesses, folded to plain letters.
    forms = ["BONJOUR", "BLONDIR", "BOURSES", "CHEVAUX", "HEUREUSE",
             "PARLIONS", "MANGEAIT", "FINISSONS", "ECOLIERS", "COEURS",
             "PECHERAI", "GARCONS"]
    missing = [w for w in forms if w not in guesses]
    check("dicoProposer accepts plurals, feminines and conjugations",
          not missing, f"missing {missing}")
    missing = [w for w in ["BONJOUR", "MAISON", "VACANCES", "REGARDER",
                           "SOUVENT", "FATIGUE", "HEUREUX"] if w not in hidden]
    check("dicoDeviner has common words", not missing, f"missing {missing}")

    # Finite verb forms, plain plurals, offensive words and names stay out.
    unwanted = ["PARLONS", "MANGEAIT", "SERAIENT", "CHOSES", "HOMMES",
                "CONNARD", "SALOPES", "ENCULER", "PUTAINS", "NICHONS",
                "RICHARD", "MARTIN", "TROUVEE", "SOMMES"]
    present = [w for w in unwanted if w in hidden]
    check("dicoDeviner leaves out verb forms, plurals, slurs and names",
          not present, f"present {present}")

    # Words a family should not meet as the answer, though a harmless sense
    # exists: they stay valid guesses.
    family = ["CHATTE", "PEDALE", "ROMANO", "GERBER", "GLANDER", "DECONNER",
              "BAISER", "GUEULE", "RACAILLE", "CHELOU"]
    present = [w for w in family if w in hidden]
    check("dicoDeviner leaves out words with a vulgar, sexual or slur sense",
          not present, f"present {present}")
    missing = [w for w in family if w not in guesses]
    check("words left out of dicoDeviner are still valid guesses",
          not missing, f"missing {missing}")
    # Only their spelling is blocked, not the ordinary words of the entry.
    missing = [w for w in ["GLANDE", "VIOLENT", "CAPOTER"]
               if w not in hidden]
    check("blocking a word keeps the ordinary words spelt from its entry",
          not missing, f"missing {missing}")

    # The display spellings: one line a guess that has accents, folding back to it.
    import unicodedata
    with open(f"{data}/dicoAccents", encoding="utf-8") as f:
        lines = f.read().split("\n")
    check("dicoAccents ends with a line feed", lines[-1] == "", "no final line feed")
    pairs = [line.split(" ") for line in lines[:-1]]

    def fold(text):
        text = text.replace("Œ", "OE").replace("Æ", "AE")
        return "".join(c for c in unicodedata.normalize("NFD", text) if unicodedata.category(c) != "Mn")
    bad = [p for p in pairs if len(p) != 2 or p[0] not in guesses or fold(p[1]) != p[0] or p[1] == p[0]]
    check("every display spelling folds to a guess and has an accent", not bad, f"first {bad[:5]!r}")
    keys = [p[0] for p in pairs]
    check("dicoAccents is sorted, one line a word", keys == sorted(set(keys)), "not sorted or repeated")
    shown = dict(p for p in pairs if len(p) == 2)
    expected = {"NOUVEAUTE": "NOUVEAUTÉ", "CROISE": "CROISÉ", "PECHEUR": "PÊCHEUR", "COEURS": "CŒURS"}
    wrong = {k: shown.get(k) for k, v in expected.items() if shown.get(k) != v}
    check("dicoAccents writes common words as French does", not wrong, f"{wrong}")
    check("dicoAccents spells the hidden words that have accents (over a thousand)",
          sum(k in hidden for k in keys) > 1000, f"{sum(k in hidden for k in keys)} hidden words")

    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
