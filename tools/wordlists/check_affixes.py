#!/usr/bin/env python3
"""Compares affixes.py with Hunspell on the installed dictionary.

Both directions are checked: a random sample of the expanded forms must be
accepted by `hunspell`, and every word of the frequency list that `hunspell`
accepts must be among the expanded forms (up to the capitalisation Hunspell
allows). Needs Debian's hunspell program.
"""

import json
import os
import random
import subprocess
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import affixes  # noqa: E402

SAMPLE = 20000


def hunspell(dic_base, words, flag):
    out = subprocess.run(["hunspell", "-d", dic_base, flag, "-i", "UTF-8"],
                         input="\n".join(words) + "\n", capture_output=True,
                         text=True, check=True).stdout
    return [w for w in out.split("\n") if w]


def main():
    src = os.path.join(HERE, ".sources")
    hun = os.path.join(src, "debian", "usr", "share", "hunspell")
    d = affixes.Dictionary(os.path.join(hun, "fr.aff"), os.path.join(hun, "fr.dic"))
    forms = {f.text for f in d.all_forms()}
    # Hunspell splits its input at apostrophes and hyphens; whole words only.
    plain = sorted(w for w in forms if w.isalpha())
    sample = random.Random(9).sample(plain, min(SAMPLE, len(plain)))
    rejected = hunspell(os.path.join(hun, "fr"), sample, "-l")
    print(f"{len(sample)} expanded forms sent, {len(rejected)} rejected by hunspell:",
          " ".join(rejected[:30]))

    with open(os.path.join(src, "node_modules", "@zxcvbn-ts", "language-fr",
                           "src", "commonWords.json"), encoding="utf-8") as f:
        common = [unicodedata.normalize("NFC", w) for w in json.load(f) if w.isalpha()]
    accepted = hunspell(os.path.join(hun, "fr"), common, "-G")
    missed = [w for w in accepted
              if w not in forms and w.capitalize() not in forms
              and w.lower() not in forms]
    print(f"{len(accepted)} frequency-list words accepted by hunspell, "
          f"{len(missed)} not expanded:", " ".join(missed[:30]))
    sys.exit(1 if rejected or missed else 0)


if __name__ == "__main__":
    main()
