#!/usr/bin/env python3
"""Checks that no include crosses a layer the wrong way, in every C++ file of the tree.

    tools/check_layers.py [ROOT] [--no-exceptions]

From the bottom up: base (what every layer may use: Result, Status, byte scans), then beside each
other core (the rules, the standard library only) and platform (the engine, which knows nothing of
the game, so sees no core header), effects, the screens, then the front-ends, which see the scene view
of frontends/frontend.h and the platform it exposes, and the player's texts
(screens/common/texts.h), never the screens' code. The application, the
tests, the benchmarks and the fuzz targets sit above everything. The CMake targets expose the
same layers (cmake/KestrumLayers.cmake), so a wrong include in a source file does not compile;
this check also covers the headers, which no compiler sees on their own, the system headers, which
every target can reach, and the game's name in the platform's strings.

Prints one line per fault (file:line and the rule) and exits with 1 when there is any.
"""

import pathlib
import posixpath
import re
import sys

STANDARD = set("""
algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv chrono
cinttypes climits clocale cmath codecvt compare complex concepts condition_variable coroutine
csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque
exception execution filesystem format forward_list fstream functional future initializer_list
iomanip ios iosfwd iostream istream iterator latch limits list locale map memory memory_resource
mutex new numbers numeric optional ostream queue random ranges ratio regex scoped_allocator
semaphore set shared_mutex source_location span sstream stack stdexcept stop_token streambuf
string string_view syncstream system_error thread tuple type_traits typeindex typeinfo
unordered_map unordered_set utility valarray variant vector version experimental/coroutine
""".split())

BASE = ["base/"]
CORE = BASE + ["core/"]
PLATFORM = BASE + ["platform/"]
EFFECTS = CORE + PLATFORM + ["effects/"]
SCREENS = EFFECTS + ["screens/common/"]
# The player's texts: a header of constants, the one screen header every front-end sees.
TEXTS = ["screens/common/texts.h"]
FRONTEND = CORE + PLATFORM + TEXTS + ["frontends/frontend.h", "frontends/common/"]
# The front-ends themselves see the scene view: frontends/frontend.h, the session, and the
# platform and core headers that frontend.h itself includes (read from its #include lines, so the
# two cannot disagree; a header it only names in a comment is not one of them).
FRONTEND_NAMES = re.compile(r"\b(?:platform|core|base)/\w+\.h\b")


def scene_view(root):
    described = root / "frontends/frontend.h"
    text = described.read_text(encoding="utf-8", errors="replace") if described.exists() else ""
    included = []
    for line in strip_comments(text).splitlines():
        match = INCLUDE.match(line)
        if match and FRONTEND_NAMES.fullmatch(normal(match.group(2))):
            included.append(normal(match.group(2)))
    return TEXTS + ["frontends/frontend.h", "frontends/common/"] + sorted(set(included))


def standard_only(header):
    return header in STANDARD


def platform_libraries(header):
    return header in STANDARD or header == "sqlite3.h"


def any_header(header):
    return True


# (files, the project headers they may include, the system headers they may include), the most
# specific first. A project header is a directory ("core/") or one file ("frontends/frontend.h").
def layers(root):
    view = scene_view(root)
    return [
        ("base/", BASE, standard_only),
        ("core/", CORE, standard_only),
        ("platform/", PLATFORM, platform_libraries),
        ("effects/", EFFECTS, standard_only),
        ("screens/common/", SCREENS, standard_only),
        ("screens/main/", SCREENS + ["screens/main/"], standard_only),
        ("screens/tutorial/", SCREENS + ["screens/tutorial/"], standard_only),
        ("screens/", EFFECTS + ["screens/"], standard_only),
        # The session assembles the game's screens into the platform: the registry is the one
        # screen header below the front-ends.
        ("frontends/common/", FRONTEND + ["screens/registry.h"], any_header),
        ("frontends/frontend.h", FRONTEND, any_header),
        # Its scripts set a scroll view or a scale directly, as a test would; it dumps a screen's
        # fields, as the browser does for its tests.
        ("frontends/headless/", view + ["frontends/headless/", "platform/scroll_view.h", "platform/field_sink.h"],
         any_header),
        ("frontends/sdl/", view + ["frontends/sdl/"], any_header),
        ("frontends/tty/", view + ["frontends/tty/"], any_header),
        # The browser has no SQLite: it brings its own store, in the page's storage (read, like
        # the page's options, with the platform's JSON reader); and it hands the game its guess
        # list in slices, then whole.
        ("frontends/web/", view + ["frontends/web/", "base/result.h", "platform/store.h", "core/word_table.h",
                                   "screens/common/shared_lists.h", "platform/json_reader.h",
                                   "platform/field_sink.h"], any_header),
        ("app/", view + ["app/"], any_header),
        ("tests/", None, any_header),
        ("bench/", None, any_header),
        ("fuzz/", None, any_header),
    ]


# System headers that belong to one front-end: the others, and the game, start without them.
FRONTEND_LIBRARIES = [
    (re.compile(r"SDL"), "frontends/sdl/"),
    (re.compile(r"n?cursesw?[/.]|^term\.h$"), "frontends/tty/"),
    # The game reads JSON with the platform's own reader; the headless host writes its dumps
    # with this library (as the tests, the benchmarks and the fuzz targets may), and nothing the
    # browser runs holds it.
    (re.compile(r"^nlohmann/"), "frontends/headless/"),
]

# Faults that are known and on their way out: (file, what it includes or says). Each one must
# still be there; once it is gone, its line here goes too.
KNOWN = set()

# The platform never names the game, in any case: its name is the game's to say (a message
# "kestrum: ..." or a provider "kestrum-house" belongs to the game's settings or its front-ends).
GAME_NAME = re.compile(r'"(?:[^"\\\n]|\\.)*kestrum(?:[^"\\\n]|\\.)*"', re.IGNORECASE)
# The rules never know how a front-end delivers the lists: the browser's slices are the web's
# (frontends/web/web_lists.h); core sees a list that arrives only as a ListSource.
DELIVERY = re.compile(r"\w*slice\w*", re.IGNORECASE)
# A screen's insides are the tests' and the benchmarks' alone to reach (MainScreenTestAccess,
# tests/main_screen_access.h): elsewhere the name stands only in the screen's friend line.
TEST_ACCESS = re.compile(r"\b\w+TestAccess\b")
FRIEND = re.compile(r"^\s*friend\s+(?:struct|class)\s+\w+TestAccess\s*;\s*$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCES = (".cpp", ".h", ".hpp", ".cc")
# The folders of the tree's own headers: an include of one of them, in any spelling, is checked
# as one of ours.
PROJECT = ("base/", "core/", "platform/", "effects/", "screens/", "frontends/", "app/", "tests/", "bench/", "fuzz/")


def normal(header):
    """The header's path with "./", "//" and "dir/.." taken out."""
    return posixpath.normpath(header) if header else header


def project_header(root, path, header):
    """The tree's own header that an include names, as a path from the root, or None for a
    system header. An include may name it from the root, relative to the including file
    ("../../platform/ui.h", "input.h"), between angle brackets or quotes alike."""
    beside = normal(posixpath.join(posixpath.dirname(path), header))
    if not beside.startswith("../") and (root / beside).is_file() and beside != normal(header):
        return beside
    plain = normal(header)
    if plain.startswith(PROJECT) or (root / plain).is_file():
        return plain
    return None


def rule_for(path, rules):
    for prefix, quoted, system in rules:
        if path == prefix or (prefix.endswith("/") and path.startswith(prefix)):
            return prefix, quoted, system
    return None


def allowed(header, quoted):
    return any(header == p or (p.endswith("/") and header.startswith(p)) for p in quoted)


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def check_file(root, rules, path, faults, seen, known):
    rule = rule_for(path, rules)
    if rule is None:
        faults.append(f"{path}: in no layer; add its folder to layers() in tools/check_layers.py")
        return
    prefix, quoted, system = rule
    text = (root / path).read_text(encoding="utf-8", errors="replace")
    for number, line in enumerate(text.splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        kind, header = match.groups()
        where = f"{path}:{number}"
        ours = project_header(root, path, header)
        if ours is not None:
            if quoted is None or allowed(ours, quoted):
                continue
            if (path, ours) in known:
                seen.add((path, ours))
                continue
            spelt = f'"{header}"' if kind == '"' else f"<{header}>"
            named = "" if header == ours else f" ({ours})"
            faults.append(f"{where}: includes {spelt}{named}, which the layer of {prefix} may not see")
            continue
        for library, owner in FRONTEND_LIBRARIES:
            if library.search(header) and not path.startswith(owner) and quoted is not None:
                faults.append(f"{where}: includes <{header}>, which only {owner} may use")
                break
        else:
            if not system(header):
                faults.append(f"{where}: includes <{header}>, outside what the layer of {prefix} may use")
    if prefix == "core/":
        for number, line in enumerate(strip_comments(text).splitlines(), 1):
            if DELIVERY.search(line):
                faults.append(f"{path}:{number}: core names the browser's delivery of the lists "
                              f"({DELIVERY.search(line).group(0)}): it belongs in frontends/web/")
    if not path.startswith(("tests/", "bench/")):
        for number, line in enumerate(strip_comments(text).splitlines(), 1):
            if TEST_ACCESS.search(line) and not FRIEND.match(line):
                faults.append(f"{path}:{number}: reaches inside a screen through {TEST_ACCESS.search(line).group(0)}, "
                              "which only tests/ and bench/ may use")
    if prefix == "platform/":
        for number, line in enumerate(strip_comments(text).splitlines(), 1):
            if GAME_NAME.search(line):
                if (path, "Kestrum") in known:
                    seen.add((path, "Kestrum"))
                    continue
                faults.append(f"{path}:{number}: the platform names the game in a string")


def skipped(parts):
    """Build trees at the root (build/, build-asan/) and hidden folders hold no source of ours;
    a source file is checked whatever its own name ("build_info.cpp")."""
    folders = parts[:-1]
    return bool(folders) and (folders[0].startswith("build") or any(f.startswith(".") or f == "node_modules" for f in folders))


def main(argv=None, exceptions=None):
    argv = sys.argv[1:] if argv is None else argv
    args = [a for a in argv if a != "--no-exceptions"]
    known = set() if "--no-exceptions" in argv else (KNOWN if exceptions is None else exceptions)
    root = pathlib.Path(args[0] if args else pathlib.Path(__file__).parents[1]).resolve()
    faults = []
    seen = set()
    files = sorted(
        p.relative_to(root).as_posix()
        for p in root.rglob("*")
        if p.suffix in SOURCES and p.is_file() and not skipped(p.relative_to(root).parts)
    )
    if not files:
        print(f"check_layers: no C++ file under {root}")
        return 1
    rules = layers(root)
    for path in files:
        check_file(root, rules, path, faults, seen, known)
    for path, what in sorted(known - seen):
        faults.append(f"{path}: no longer has {what}; remove its line from KNOWN in tools/check_layers.py")
    for fault in faults:
        print(fault)
    print(f"check_layers: {len(files)} files, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
