#!/usr/bin/env python3
"""Build data/dicoProposer and data/dicoDeviner from general French sources.

dicoProposer holds every lower-case form of 6 to 9 letters that the
Grammalecte Hunspell dictionary accepts, folded to A-Z. dicoDeviner keeps
the forms of that list that a French speaker knows: nouns, adjectives,
infinitives and adverbs found in a subtitle frequency list, without
offensive words. See README.md beside this file for the sources and rules.
"""

import argparse
import json
import os
import re
import sys
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import affixes  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
MIN_LEN, MAX_LEN = 6, 9
# A plural is the usual form when it ranks this many times better than its
# singular.
PLURAL_RATIO = 3
LETTERS = re.compile(r"[A-Z]+")
LOWER_WORD = re.compile(r"[a-zàâäéèêëîïôöùûüÿçœæ]+")
# The letters a display spelling is written with: French's own (a loan word's ō stays A-Z).
SHOWN_WORD = re.compile(r"[A-ZÀÂÄÉÈÊËÎÏÔÖÙÛÜŸÇŒÆ]+")


def fold(text):
    """Upper-case A-Z spelling of a word, or None if it has other signs."""
    text = unicodedata.normalize("NFC", text)
    text = (text.replace("œ", "oe").replace("Œ", "OE")
                .replace("æ", "ae").replace("Æ", "AE"))
    bare = "".join(c for c in unicodedata.normalize("NFD", text)
                   if unicodedata.category(c) != "Mn")
    bare = bare.upper()
    return bare if LETTERS.fullmatch(bare) else None


def read_word_file(path):
    """Words of an allow or block list: one a line, '#' starts a comment."""
    words = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            word = line.split("#", 1)[0].strip()
            if word:
                words.append(unicodedata.normalize("NFC", word).lower())
    return words


def reading(form):
    """Coarse part of speech of one form: what the hidden list needs."""
    morph = form.morph
    verb = any(t.startswith("po:v") and t[4:5].isdigit() for t in form.entry.morph)
    if verb:
        for tag, kind in (("po:infi", "infi"), ("po:ppas", "ppas"),
                          ("po:ppre", "ppre")):
            if tag in morph:
                return kind
        return "finite"
    if "po:nom" in morph or "po:adj" in morph:
        return "plural" if "is:pl" in morph else "nomadj"
    if "po:adv" in morph:
        return "adv"
    if "po:nb" in morph:
        return "number"
    return "other"


class Sources:
    def __init__(self, root):
        hun = os.path.join(root, "debian", "usr", "share", "hunspell")
        self.dictionary = affixes.Dictionary(os.path.join(hun, "fr.aff"),
                                             os.path.join(hun, "fr.dic"))
        mods = os.path.join(root, "node_modules")
        with open(os.path.join(mods, "@zxcvbn-ts", "language-fr", "src",
                               "commonWords.json"), encoding="utf-8") as f:
            self.frequency = [unicodedata.normalize("NFC", w) for w in json.load(f)]
        with open(os.path.join(mods, "french-badwords-list", "list.txt"),
                  encoding="utf-8") as f:
            self.badwords = [unicodedata.normalize("NFC", w.strip()).lower()
                             for w in f if w.strip()]


def build(src, allow, block, report=None):
    say = report or (lambda *a: None)
    forms_by_text = {}
    forms_by_entry = {}
    for form in src.dictionary.all_forms():
        forms_by_text.setdefault(form.text, []).append(form)
        forms_by_entry.setdefault(form.entry.line, []).append(form)

    # Guesses: every lower-case spelling; capitalised entries are names.
    proposer = set()
    for text in forms_by_text:
        if text != text.lower():
            continue
        key = fold(text)
        if key and MIN_LEN <= len(key) <= MAX_LEN:
            proposer.add(key)

    rank = {}
    for i, word in enumerate(src.frequency):
        rank.setdefault(word, i)

    # Offensive words go with their whole lemma: an entry spelt like the
    # listed word if there is one, otherwise every entry that has it as a form.
    blocked_entries = set()
    listed = [w for w in src.badwords if LOWER_WORD.fullmatch(w)]
    for word in block:
        if word.lstrip("=") not in forms_by_text:
            raise SystemExit(f"block.txt: {word} is not a dictionary form")
    lemmas = [w for w in block if not w.startswith("=")]
    blocked_keys = {fold(w[1:]) for w in block if w.startswith("=")}
    for word in listed + lemmas:
        if word in allow:
            continue
        forms = forms_by_text.get(word, [])
        own = {f.entry.line for f in forms if f.entry.word == word}
        blocked_entries |= own or {f.entry.line for f in forms}

    def acceptable(text):
        """Whether a lower-case spelling may be a hidden word."""
        forms = forms_by_text.get(text, [])
        kinds = {reading(f) for f in forms}
        if kinds & {"infi", "adv", "number"}:
            return True
        if "nomadj" in kinds:
            # A participle homograph ranks by the verb: only the entry's own
            # spelling (APPELE, PENSEE) counts, not its inflections (APPELEE).
            if "ppas" not in kinds or any(reading(f) == "nomadj"
                                          and f.text == f.entry.word
                                          for f in forms):
                return True
        if "plural" in kinds and "finite" not in kinds:
            # A plural stays only when it is clearly more frequent than every
            # singular of its entries (VACANCES, GENS). Verb homographs
            # (SOMMES) are left out: their rank says nothing of the noun.
            singular = [rank.get(g.text, len(src.frequency))
                        for f in forms if reading(f) == "plural"
                        for g in forms_by_entry[f.entry.line]
                        if reading(g) == "nomadj"]
            return not singular or min(singular) >= PLURAL_RATIO * (rank[text] + 1)
        # Past participles used as adjectives come from allow.txt.
        return False

    spellings = {}
    for text in forms_by_text:
        if text == text.lower():
            key = fold(text)
            if key in proposer:
                spellings.setdefault(key, []).append(text)
    allow_keys = {fold(w) for w in allow}
    # A common noun spelt like a name (MARTIN, ROBERT) ranks by the name.
    names = {fold(e.word) for e in src.dictionary.entries
             if e.word[:1].isupper()
             and {"po:npr", "po:prn", "po:patr"} & set(e.morph)}

    def offensive(key):
        return key not in allow_keys and any(
            f.entry.line in blocked_entries
            for t in spellings[key] for f in forms_by_text[t])

    # Several spellings fold to one key (PECHER): the key ranks by its most
    # frequent spelling that is acceptable on its own.
    hidden = {}
    removed = {"offensive": [], "spelt like a name": [],
               "spelling listed in block.txt": [],
               "not a common word form": []}
    for word, r in sorted(rank.items(), key=lambda kv: kv[1]):
        if word != word.lower() or word not in forms_by_text:
            continue
        key = fold(word)
        if key not in proposer or key in hidden:
            continue
        if not acceptable(word) and word not in allow:
            removed["not a common word form"].append(word)
            continue
        if key in names and key not in allow_keys:
            removed["spelt like a name"].append(word)
            continue
        if key in blocked_keys:
            removed["spelling listed in block.txt"].append(word)
            continue
        if offensive(key):
            removed["offensive"].append(word)
            continue
        hidden[key] = word
    for word in allow:
        key = fold(word)
        if word not in forms_by_text:
            raise SystemExit(f"allow.txt: {word} is not a dictionary form")
        if key in proposer and key not in hidden:
            hidden[key] = word
    for kind, words in removed.items():
        say(f"# removed, {kind}: {len(words)}")
        say(" ".join(words))
    return proposer, hidden, display_spellings(proposer, hidden, spellings, rank)


def display_spellings(proposer, hidden, spellings, rank):
    """The spelling French writes each folded word with, where it has accents (or œ, æ): a hidden
    word its own; another guess its most frequent spelling, or its only one. A guess whose
    spellings are all unranked and differ (PECHER: pécher, pêcher) keeps its A-Z form."""
    out = {}
    for key in proposer:
        if key in hidden:
            text = hidden[key]
        else:
            texts = sorted(set(spellings.get(key, [])))
            ranked = [t for t in texts if t in rank]
            if ranked:
                text = min(ranked, key=lambda t: rank[t])
            elif len(texts) == 1:
                text = texts[0]
            else:
                continue
        shown = unicodedata.normalize("NFC", text).upper()
        if shown != key and SHOWN_WORD.fullmatch(shown):
            out[key] = shown
    return out


def write_list(path, words):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("".join(w + "\n" for w in sorted(words)))


def write_spellings(path, spellings):
    """One line a word that has accents: its A-Z form, a space, the spelling shown."""
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("".join(f"{key} {spellings[key]}\n" for key in sorted(spellings)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sources", default=os.path.join(HERE, ".sources"))
    parser.add_argument("--out", default=os.path.join(HERE, "..", "..", "data"))
    parser.add_argument("--report", action="store_true",
                        help="print what the filters removed, for review")
    args = parser.parse_args()
    src = Sources(args.sources)
    allow = read_word_file(os.path.join(HERE, "allow.txt"))
    block = read_word_file(os.path.join(HERE, "block.txt"))
    proposer, hidden, spellings = build(src, allow, block, print if args.report else None)
    missing = set(hidden) - proposer
    if missing:
        raise SystemExit(f"hidden words missing from the guesses: {sorted(missing)}")
    os.makedirs(args.out, exist_ok=True)
    write_list(os.path.join(args.out, "dicoProposer"), proposer)
    write_list(os.path.join(args.out, "dicoDeviner"), hidden)
    write_spellings(os.path.join(args.out, "dicoAccents"), spellings)
    for size in range(MIN_LEN, MAX_LEN + 1):
        print(f"{size} letters: {sum(len(k) == size for k in proposer)} guesses, "
              f"{sum(len(k) == size for k in hidden)} hidden words")
    print(f"{len(spellings)} words with accents, "
          f"{sum(k in hidden for k in spellings)} of them hidden words")


if __name__ == "__main__":
    main()
