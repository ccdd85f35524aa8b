#!/usr/bin/env python3
"""Checks that the player's texts keep to their home, in every C++ file of the game's code.

    tools/check_texts.py [ROOT]

Every text the code shows a player is a constant of screens/common/texts.h (the gesture words
that differ between front-ends are in data/layouts/wording.json, the layouts' own labels in the
layouts). Anywhere else in core/, effects/, screens/, frontends/, platform/ and app/, a string literal that reads
as French is a fault: one with a letter outside ASCII or a French space (U+00A0, U+202F), or one
that holds a word of the texts' own vocabulary (every word of texts.h, less the few that are
English words too). A literal may still carry a symbol (« ▶ », a box's border) and the program's
English messages.

The browser's page says a few things of its own when the game's code cannot start or has stopped,
which texts.h cannot say: those are in one table at the top of its script (`const TEXTS = {`); a
French literal elsewhere in the page's scripts (frontends/web/site/*.js) is a fault.

Log lines are not shown to a player: a literal inside a call to log(...) or log.write(...) stays
where it is logged, exactly as the log has always written it.

Prints one line per fault (file:line and the literal) and exits with 1 when there is any.
"""

import pathlib
import re
import sys
import unicodedata

HOME = "screens/common/texts.h"
FOLDERS = ("core/", "effects/", "screens/", "frontends/", "platform/", "app/")
SOURCES = (".cpp", ".h", ".hpp", ".cc")
# Words of the texts that the program's English messages use too.
ENGLISH = {"change", "code", "date", "kestrum", "message", "mode", "ok", "page", "plus", "position", "possible", "record",
           "six", "standard", "tab", "terminal"}
FRENCH_SPACES = {"\u00a0", "\u202f"}

LITERAL = re.compile(
    r"""(?P<comment>//[^\n]*|/\*.*?\*/)"""
    r"""|(?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^()\\\s]{0,16})\((?P<rawbody>.*?)\)(?P=delim)")"""
    r"""|(?P<string>(?:u8|u|U|L)?"(?P<body>(?:[^"\\\n]|\\.)*)")"""
    r"""|(?P<char>(?:u8|u|U|L)?'(?:[^'\\\n]|\\.)*')"""
    r"""|(?P<word>[A-Za-z_]\w*)"""
    r"""|(?P<punct>->|[().;{}\[\]])""",
    re.S,
)
ESCAPE = re.compile(r"\\(u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|x[0-9a-fA-F]+|[0-7]{1,3}|.)", re.S)
SIMPLE = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "\\": "\\", '"': '"', "'": "'", "?": "?", "a": "\a",
          "b": "\b", "f": "\f", "v": "\v"}


def decoded(body):
    def one(match):
        e = match.group(1)
        if e[0] in "uU":
            return chr(int(e[1:], 16))
        # A byte given by its number (a byte-order mark) is no character of a text.
        if e[0] == "x" and len(e) > 1:
            return "\ufffd"
        if e[0].isdigit() and e not in SIMPLE:
            return "\ufffd"
        return SIMPLE.get(e, e)

    return ESCAPE.sub(one, body)


def literals(text):
    """(line, decoded text, inside a log call) of each string literal of a C++ text."""
    calls = []  # for each open parenthesis: whether it is a call that logs
    words = []  # the last two names and what joined them: [..., name, "." or "->", name]
    found = []
    for m in LITERAL.finditer(text):
        kind = m.lastgroup if m.lastgroup not in ("delim", "rawbody", "body") else None
        if m.group("comment") is not None:
            continue
        line = text.count("\n", 0, m.start()) + 1
        if m.group("raw") is not None:
            found.append((line, m.group("rawbody"), any(calls)))
            words = []
        elif m.group("string") is not None:
            found.append((line, decoded(m.group("body")), any(calls)))
            words = []
        elif m.group("char") is not None:
            words = []
        elif m.group("word") is not None:
            words = (words + [m.group("word")])[-3:]
        else:
            p = m.group("punct")
            if p in (".", "->"):
                words = (words + [p])[-3:]
            elif p == "(":
                name = words[-1] if words else ""
                owner = words[-3] if len(words) >= 3 and words[-2] in (".", "->") else ""
                calls.append(name == "log" or (name == "write" and owner in ("log", "log_")))
                words = []
            elif p == ")":
                if calls:
                    calls.pop()
                words = []
            elif p in (";", "{", "}"):
                calls = [] if p != "{" else calls
                words = []
            else:
                words = []
    return found


JS_LITERAL = re.compile(
    r"""(?P<comment>//[^\n]*|/\*.*?\*/)"""
    r"""|(?P<string>'(?:[^'\\\n]|\\.)*'|"(?:[^"\\\n]|\\.)*"|`(?:[^`\\]|\\.)*`)""",
    re.S,
)
# The page's own texts, in one table at the top of its script: what it says when the game's code
# cannot start or has stopped, which texts.h cannot say.
PAGE_TEXTS = re.compile(r"^ *(?:export )?const TEXTS = \{\n.*?^ *\};\n", re.S | re.M)
PAGE_SCRIPTS = "frontends/web/site/"


def page_literals(text):
    """(line, text) of each string literal of the page's script outside its table of texts."""
    text = PAGE_TEXTS.sub(lambda m: "\n" * m.group(0).count("\n"), text, count=1)
    found = []
    for m in JS_LITERAL.finditer(text):
        if m.group("string") is not None:
            found.append((text.count("\n", 0, m.start()) + 1, decoded(m.group("string")[1:-1])))
    return found


def word_list(text):
    """The words of a text; a name of the code ("aide_obj", "page_0") is not a word."""
    return {w.lower() for w in re.findall(r"\w+", text) if len(w) >= 2 and not re.search(r"[\d_]", w)}


def vocabulary(root):
    """The words of every text of texts.h that are not English words too."""
    home = root / HOME
    if not home.exists():
        return set()
    words = set()
    for _, text, _ in literals(home.read_text(encoding="utf-8")):
        words |= word_list(re.sub(r"\{\w+\}", " ", text))
    return words - ENGLISH


def reads_french(text, french):
    for c in text:
        if c in FRENCH_SPACES or (ord(c) > 0x7F and unicodedata.category(c).startswith("L")):
            return f"holds {c!r}" if c in FRENCH_SPACES else f"holds « {c} »"
    common = sorted(word_list(text) & french)
    return f"holds the word « {common[0]} »" if common else None


def skipped(parts):
    folders = parts[:-1]
    return bool(folders) and (folders[0].startswith("build") or any(f.startswith(".") or f == "node_modules" for f in folders))


def main(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    root = pathlib.Path(argv[0] if argv else pathlib.Path(__file__).parents[1]).resolve()
    french = vocabulary(root)
    if not french:
        print(f"check_texts: {root / HOME} has no text")
        return 1
    faults = []
    files = sorted(
        p.relative_to(root).as_posix()
        for p in root.rglob("*")
        if p.suffix in SOURCES and p.is_file() and not skipped(p.relative_to(root).parts)
    )
    files = [f for f in files if f.startswith(FOLDERS) and f != HOME]
    scripts = sorted(p.relative_to(root).as_posix() for p in (root / PAGE_SCRIPTS).glob("*.js"))
    for path in scripts:
        text = (root / path).read_text(encoding="utf-8", errors="replace")
        for line, literal in page_literals(text):
            why = reads_french(literal, french)
            if why:
                shown = literal.replace("\n", "\\n")
                faults.append(f"{path}:{line}: \"{shown}\" {why}: the page's own texts go in its TEXTS table")
    for path in files:
        text = (root / path).read_text(encoding="utf-8", errors="replace")
        for line, literal, logged in literals(text):
            if logged:
                continue
            why = reads_french(literal, french)
            if why:
                shown = literal.replace("\n", "\\n")
                faults.append(f"{path}:{line}: \"{shown}\" {why}: a player's text goes in {HOME}")
    for fault in faults:
        print(fault)
    print(f"check_texts: {len(files) + len(scripts)} files, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
