"""Expansion of a Hunspell dictionary (.dic + .aff) into its word forms.

Only the subset of the affix language used by the French Grammalecte
dictionary is handled: long flags, PFX/SFX groups with cross products,
continuation classes on prefixes, NEEDAFFIX and FORBIDDENWORD. Every form
comes with the morphological fields of its entry and of the affix rules
that built it, so callers can tell nouns, adjectives and verb forms apart.
"""

import re
import unicodedata
from dataclasses import dataclass, field


@dataclass
class Rule:
    strip: str
    add: str
    cont: frozenset
    cond: re.Pattern
    morph: tuple


@dataclass
class Group:
    kind: str  # "PFX" or "SFX"
    flag: str
    cross: bool
    rules: list = field(default_factory=list)


@dataclass
class Entry:
    word: str
    flags: frozenset
    morph: tuple
    line: int


@dataclass
class Form:
    text: str
    entry: Entry
    morph: tuple  # entry fields followed by the fields of the affixes used


def _split_flags(text, mode):
    if mode == "long":
        return frozenset(text[i:i + 2] for i in range(0, len(text), 2))
    if mode == "num":
        return frozenset(text.split(","))
    return frozenset(text)


def _condition(text, kind):
    """Compile a Hunspell affix condition into a regular expression."""
    if text == ".":
        return re.compile(r"(?s).*")
    parts = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == "[":
            j = text.index("]", i)
            body = text[i + 1:j]
            neg = body.startswith("^")
            if neg:
                body = body[1:]
            parts.append("[" + ("^" if neg else "") + re.escape(body) + "]")
            i = j + 1
        elif c == ".":
            parts.append(".")
            i += 1
        else:
            parts.append(re.escape(c))
            i += 1
    body = "".join(parts)
    return re.compile("^" + body if kind == "PFX" else body + "$")


class Dictionary:
    def __init__(self, aff_path, dic_path):
        self.groups = {}
        self.flag_mode = "short"
        self.needaffix = None
        self.forbidden = None
        self.circumfix = None
        self._read_aff(aff_path)
        self.entries = self._read_dic(dic_path)

    def _read_aff(self, path):
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        pending = 0
        current = None
        for raw in lines:
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split()
            key = parts[0]
            if key == "FLAG":
                self.flag_mode = parts[1]
            elif key == "NEEDAFFIX":
                self.needaffix = parts[1]
            elif key == "FORBIDDENWORD":
                self.forbidden = parts[1]
            elif key == "CIRCUMFIX":
                self.circumfix = parts[1]
            elif key in ("PFX", "SFX"):
                if pending == 0:
                    current = Group(key, parts[1], parts[2] == "Y")
                    self.groups[parts[1]] = current
                    pending = int(parts[3])
                    continue
                strip = "" if parts[2] == "0" else parts[2]
                add, _, cont = parts[3].partition("/")
                add = "" if add == "0" else add
                cond = parts[4] if len(parts) > 4 else "."
                morph = tuple(parts[5:])
                current.rules.append(Rule(
                    unicodedata.normalize("NFC", strip),
                    unicodedata.normalize("NFC", add),
                    _split_flags(cont, self.flag_mode),
                    _condition(unicodedata.normalize("NFC", cond), key),
                    morph,
                ))
                pending -= 1

    def _read_dic(self, path):
        entries = []
        with open(path, encoding="utf-8") as f:
            f.readline()  # approximate entry count
            for number, raw in enumerate(f, start=2):
                line = unicodedata.normalize("NFC", raw.rstrip("\n"))
                if not line.strip():
                    continue
                head, *morph = line.split()
                word, _, flags = head.partition("/")
                entries.append(Entry(word, _split_flags(flags, self.flag_mode),
                                     tuple(morph), number))
        return entries

    def _apply(self, group, word):
        """Yield (form, rule) for each rule of the group that fits the word."""
        for rule in group.rules:
            if group.kind == "SFX":
                if rule.strip and not word.endswith(rule.strip):
                    continue
                if not rule.cond.search(word):
                    continue
                stem = word[:len(word) - len(rule.strip)] if rule.strip else word
                yield stem + rule.add, rule
            else:
                if rule.strip and not word.startswith(rule.strip):
                    continue
                if not rule.cond.search(word):
                    continue
                yield rule.add + word[len(rule.strip):], rule

    def forms(self, entry):
        """Every form of one entry, with its morphology."""
        if self.forbidden in entry.flags:
            return
        flags = entry.flags
        needs = self.needaffix in flags
        base_circ = self.circumfix in flags
        if not needs and not base_circ:
            yield Form(entry.word, entry, entry.morph)
        suffixes = [self.groups[f] for f in sorted(flags)
                    if f in self.groups and self.groups[f].kind == "SFX"]
        prefixes = [self.groups[f] for f in sorted(flags)
                    if f in self.groups and self.groups[f].kind == "PFX"]
        for group in suffixes:
            for text, rule in self._apply(group, entry.word):
                if self.needaffix in rule.cont or self.circumfix in rule.cont:
                    continue
                yield Form(text, entry, entry.morph + rule.morph)
        for group in prefixes:
            for text, rule in self._apply(group, entry.word):
                alone = (self.needaffix not in rule.cont
                         and self.circumfix not in rule.cont)
                if alone:
                    yield Form(text, entry, entry.morph + rule.morph)
                # A prefix combines with the entry's own suffixes (when both
                # allow cross products) and with those it carries itself.
                combined = [g for g in suffixes if g.cross and group.cross]
                combined += [self.groups[f] for f in sorted(rule.cont)
                             if f in self.groups
                             and self.groups[f].kind == "SFX"
                             and self.groups[f] not in combined]
                for sgroup in combined:
                    for stext, srule in self._apply(sgroup, entry.word):
                        if self.needaffix in srule.cont:
                            continue
                        whole = rule.add + stext[len(rule.strip):]
                        yield Form(whole, entry,
                                   entry.morph + rule.morph + srule.morph)

    def all_forms(self):
        for entry in self.entries:
            yield from self.forms(entry)
