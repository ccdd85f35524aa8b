#!/usr/bin/env python3
"""Builds the browser game into a static site: build/web/site/, index.html at its root, every
path relative, ready for any static host.

    frontends/web/build_site.py [--build-dir build/web] [--jobs N]

The game is compiled with the web CMake preset (Emscripten); the page's own files come from
frontends/web/site/ and icons/; the data from data/, with the word lists front-coded (each word as
the count of letters it shares with the previous one and the rest), which gzips to a third of the
plain lists. The page's modules are bundled into one script, minified with the page's style
(esbuild, Debian's package), the style inlined in index.html, and the first visit's first board
drawn into it (first_board.js, which runs the game compiled here in Node): nothing holds the first
paint. The service worker's cache is named after a hash of every file, so a new version replaces
the old cache.
"""
import argparse
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
HERE = ROOT / "frontends" / "web"
WORDS_MAGIC = "KESTRUM-WORDS 1\n"
# Every file the first board needs, in one file (see bundle_bytes).
BUNDLE_MAGIC = "KESTRUM-BUNDLE 1\n"
BUNDLE_URL = "data/first.bundle"
# The word lists, one word a line each, sorted: they travel front-coded. (The daily schedule is in
# no order: front-coded it would be larger, so it goes as it is, with the other resources.)
WORD_LISTS = ["dicoDeviner", "dicoProposer"]
# The guess list also travels in slices, one a word size and first letter: the page fetches the
# slice of its first grid, draws it, and fetches the whole list afterwards. (The hidden words come
# whole: the first grid's draw reads every one of them.)
SLICED_LISTS = ["dicoProposer"]


def slice_name(size: int, first: str) -> str:
    """As the page names a slice (lists.js, sliceName): "7B", or "7-49" for a first character that is
    not a letter."""
    return f"{size}{first}" if "A" <= first <= "Z" else f"{size}-{ord(first)}"


def ascii_upper(text: str) -> str:
    return "".join(chr(ord(c) - 32) if "a" <= c <= "z" else c for c in text)


def slices_of(plain: str) -> dict:
    """The entries of each size and first letter, as the game splits the list and builds a
    candidate list (the last entry is never one), in list order."""
    groups: dict = {}
    for line in plain.split("\n")[:-1]:
        word = ascii_upper(line.rstrip("\r\n"))
        if word:
            groups.setdefault(slice_name(len(word), word[0]), []).append(word)
    return groups


def encode_words(text: str) -> str:
    lines = text.split("\n")
    out, previous = [], ""
    for line in lines:
        shared = 0
        limit = min(9, len(previous), len(line))
        while shared < limit and previous[shared] == line[shared]:
            shared += 1
        out.append(chr(48 + shared) + line[shared:])
        previous = line
    return WORDS_MAGIC + "\n".join(out)


def decode_words(text: str) -> str:
    """The page's decoder (data.js, decodeWords), to check the encoding gives the list back."""
    assert text.startswith(WORDS_MAGIC)
    out, previous = [], ""
    for line in text[len(WORDS_MAGIC):].split("\n"):
        shared = ord(line[0]) - 48
        assert 0 <= shared <= 9 and shared <= len(previous)
        previous = previous[:shared] + line[1:]
        out.append(previous)
    return "\n".join(out)


def write_compact_json(source: Path, target: Path) -> None:
    """The JSON files travel without their indentation, and with each object's keys in order, each
    once (its last value, as the game reads a key given twice): the same values, half the bytes,
    and objects the game's reader takes as they come, with nothing to sort (json_reader.cpp,
    members). A file that is not JSON goes as it is, for the game to refuse by name."""
    text = source.read_text(encoding="utf-8")
    try:
        compact = json.dumps(json.loads(text), separators=(",", ":"), ensure_ascii=False, allow_nan=False,
                             sort_keys=True)
    except ValueError:
        compact = text
    target.write_text(compact, encoding="utf-8")


def bundle_bytes(parts: list) -> bytes:
    """The files of the first board as one file, [(url, bytes)] in order: a header line, one line a
    file (its URL and its length in bytes), a blank line, then their bytes one after the other. The
    page's reader is data.js's splitBundle."""
    header = BUNDLE_MAGIC + "".join(f"{url} {len(body)}\n" for url, body in parts) + "\n"
    return header.encode("ascii") + b"".join(body for _, body in parts)


def split_bundle(bundle: bytes) -> list:
    """The page's reader (data.js, splitBundle), to check the bundle gives its files back."""
    header, _, rest = bundle.partition(b"\n\n")
    lines = header.decode("ascii").split("\n")
    assert lines[0] + "\n" == BUNDLE_MAGIC
    parts, at = [], 0
    for line in lines[1:]:
        url, length = line.rsplit(" ", 1)
        parts.append((url, rest[at:at + int(length)]))
        at += int(length)
    assert at == len(rest)
    return parts


def write_bundle(site: Path, data: list) -> None:
    """The first board's files (every data file but those fetched after it) go in one bundle, one
    request where each was one: the files themselves leave the site."""
    parts = []
    for entry in data:
        if entry.get("rest"):
            continue
        file = site / entry["url"]
        parts.append((entry["url"], file.read_bytes()))
        file.unlink()
        entry["bundled"] = True
    bundle = bundle_bytes(parts)
    if split_bundle(bundle) != parts:
        sys.exit(f"build_site: {BUNDLE_URL}: the bundle does not split into its files")
    (site / BUNDLE_URL).write_bytes(bundle)
    for folder in [site / "data" / "layouts"]:
        if not any(folder.iterdir()):
            folder.rmdir()


def minified(text: str, loader: str, source: Path) -> str:
    """The text as esbuild minifies it (`loader`: js or css). A script that opens with V8's
    compile hint (`//# allFunctionsCalledOnLoad`) keeps it, as its first line."""
    try:
        done = subprocess.run(["esbuild", "--minify", f"--loader={loader}", "--log-level=warning"], input=text,
                              capture_output=True, text=True, check=False)
    except FileNotFoundError:
        sys.exit("build_site: esbuild is not installed (the Debian package esbuild: ./run web installs it)")
    if done.returncode != 0:
        sys.exit(f"build_site: {source.relative_to(ROOT)}: esbuild refuses it: {done.stderr.strip()}")
    hint = "//# allFunctionsCalledOnLoad"
    return (hint + "\n" if text.startswith(hint) else "") + done.stdout


def bundled(entry: Path) -> str:
    """The module `entry` and every module it imports, as one minified ES module (esbuild --bundle),
    in the order the browser would run them. V8's compile hint, which each of the page's modules
    opens with, opens the bundle."""
    try:
        done = subprocess.run(["esbuild", entry.name, "--bundle", "--format=esm", "--minify", "--log-level=warning"],
                              cwd=entry.parent, capture_output=True, text=True, check=False)
    except FileNotFoundError:
        sys.exit("build_site: esbuild is not installed (the Debian package esbuild: ./run web installs it)")
    if done.returncode != 0:
        sys.exit(f"build_site: {entry.relative_to(ROOT)}: esbuild cannot bundle it: {done.stderr.strip()}")
    hint = "//# allFunctionsCalledOnLoad"
    return (hint + "\n" if entry.read_text().startswith(hint) else "") + done.stdout


def first_board(game: Path) -> str:
    """The first visit's first board, as the game compiled in `game` draws it (first_board.js)."""
    done = subprocess.run(["node", str(HERE / "first_board.js"), str(game), str(ROOT / "data")],
                          capture_output=True, text=True, check=False)
    if done.returncode != 0:
        sys.exit(f"build_site: frontends/web/first_board.js: {done.stderr.strip()}")
    if done.stderr.strip():
        print(done.stderr.strip(), file=sys.stderr)
    return done.stdout


def page_of(game: Path, preloads: str) -> str:
    """index.html as it is served: its preloads, its style inlined, its scripts minified, the first
    visit's board in its own."""
    source = HERE / "site" / "index.html"
    page = source.read_text()
    link = '<link rel="stylesheet" href="style.css">'
    for placeholder in ['"@PRELOAD@"', link, '>@FIRST-BOARD@<']:
        if placeholder not in page:
            sys.exit(f"build_site: frontends/web/site/index.html: no {placeholder}")
    style = minified((HERE / "site" / "style.css").read_text(), "css", HERE / "site" / "style.css").strip()
    page = page.replace(link, f"<style>{style}</style>")
    page = re.sub(r"<script>\n(.*?)</script>",
                  lambda m: f"<script>{minified(m.group(1), 'js', source).strip()}</script>", page, flags=re.S)
    if '"@PRELOAD@"' not in page:
        sys.exit('build_site: frontends/web/site/index.html: "@PRELOAD@" is lost in its minified script')
    # The board is JSON in a script element of its own: no script compiles it where it is not drawn.
    board = first_board(game).replace("</", "<\\/")
    return page.replace('"@PRELOAD@"', preloads).replace(">@FIRST-BOARD@<", f">{board}<")


def compile_game(jobs: int) -> Path:
    env = dict(os.environ)
    subprocess.run(["cmake", "--preset", "web"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL, env=env)
    subprocess.run(["cmake", "--build", "--preset", "web", "-j", str(jobs)], cwd=ROOT, check=True, env=env)
    return ROOT / "build" / "web" / "cmake" / "frontends" / "web"


def build(site: Path, game: Path) -> None:
    if site.exists():
        shutil.rmtree(site)
    (site / "data" / "layouts").mkdir(parents=True)
    (site / "icons").mkdir()
    shutil.copy2(HERE / "site" / "manifest.webmanifest", site / "manifest.webmanifest")
    for name in ["kestrum.js", "kestrum.wasm"]:
        shutil.copy2(game / name, site / name)
    for icon in sorted((HERE / "icons").glob("*.png")):
        shutil.copy2(icon, site / "icons" / icon.name)
    # What the page fetches into the game's file system: its URL, the game's path, and whether it
    # is an encoded word list.
    data = [{"url": "data/settings.json", "path": "/data/settings.json"}]
    write_compact_json(ROOT / "data" / "settings.json", site / "data" / "settings.json")
    for layout in sorted((ROOT / "data" / "layouts").glob("*.json")):
        write_compact_json(layout, site / "data" / "layouts" / layout.name)
        data.append({"url": f"data/layouts/{layout.name}", "path": f"/data/layouts/{layout.name}"})
    for name in WORD_LISTS:
        entry = {"url": f"data/{name}.txt", "path": f"/data/{name}", "words": True}
        if name in SLICED_LISTS:
            plain = (ROOT / "data" / name).read_bytes().decode("utf-8", errors="surrogateescape")
            groups = slices_of(plain)
            folder = site / "data" / "slices" / name
            folder.mkdir(parents=True)
            for slice_id, words in groups.items():
                text = "\n".join(words) + "\n"
                encoded = encode_words(text)
                if decode_words(encoded) != text:
                    sys.exit(f"build_site: data/{name}: slice {slice_id} does not decode to its words")
                (folder / f"{slice_id}.txt").write_bytes(encoded.encode("utf-8", errors="surrogateescape"))
            # Fetched after the first board ("rest"); its entry count is known before.
            entry.update({"rest": True, "count": plain.count("\n") + 1,
                          "slices": {"url": f"data/slices/{name}/", "path": f"/data/slices/{name}/",
                                     "names": sorted(groups)}})
        data.append(entry)
    # The other text resources of data/ (the word of the day's schedule), as they are.
    for resource in sorted((ROOT / "data").iterdir()):
        if resource.is_file() and resource.name not in WORD_LISTS + ["NOTICE", "settings.json"]:
            shutil.copy2(resource, site / "data" / f"{resource.name}.txt")
            data.append({"url": f"data/{resource.name}.txt", "path": f"/data/{resource.name}"})
    # The display spellings travel for the hidden words only (a fiftieth of the table): the
    # guesses' own would weigh on a first visit more than the lists, and the game reads any part of
    # the table; a guess without its line is shown A to Z.
    hidden = set((ROOT / "data" / "dicoDeviner").read_text(encoding="ascii").split())
    spellings = (ROOT / "data" / "dicoAccents").read_text(encoding="utf-8").splitlines(keepends=True)
    (site / "data" / "dicoAccents.txt").write_text(
        "".join(line for line in spellings if line.split(" ", 1)[0] in hidden), encoding="utf-8")
    # The page's modules as one script, boot.js with everything it imports (one request where there
    # was one a module), asked for with the game's files; and everything the first board needs: the
    # manifest, then the data, in one bundle (index.html asks for them).
    (site / "boot.js").write_text(bundled(HERE / "site" / "boot.js"))
    preloads = json.dumps([["modulepreload", "boot.js"]] + [["preload", url] for url in ["site.json", BUNDLE_URL]],
                          separators=(",", ":"))
    (site / "index.html").write_text(page_of(game, preloads))
    for name in WORD_LISTS:
        # Bytes outside ASCII would not survive the page's text decoding unchanged; the game
        # refuses them anyway, so they are sent as they are and refused there.
        plain = (ROOT / "data" / name).read_bytes().decode("utf-8", errors="surrogateescape")
        encoded = encode_words(plain)
        if decode_words(encoded) != plain:
            sys.exit(f"build_site: data/{name}: the encoded list does not decode to the same list")
        (site / "data" / f"{name}.txt").write_bytes(encoded.encode("utf-8", errors="surrogateescape"))
    write_bundle(site, data)

    # The manifest beside the page's modules: the version, the data files, and every file of the
    # site for the offline copy (the manifest among them; the worker, which is fetched apart, not).
    files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file())
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    version = digest.hexdigest()[:16]
    manifest = {"version": version, "bundle": BUNDLE_URL, "data": data, "files": sorted(files + ["site.json"])}
    (site / "site.json").write_text(json.dumps(manifest, separators=(",", ":")), encoding="utf-8")
    worker = (HERE / "site" / "sw.js").read_text()
    if "'kestrum-@VERSION@'" not in worker:
        sys.exit("build_site: frontends/web/site/sw.js: no 'kestrum-@VERSION@' for the cache's name")
    (site / "sw.js").write_text(minified(worker.replace("'kestrum-@VERSION@'", f"'kestrum-{version}'"), "js",
                                         HERE / "site" / "sw.js"))


def first_visit_bytes(site: Path) -> int:
    """Bytes a first visit transfers, gzipped as a static host serves them (every file of the site)."""
    return sum(len(gzip.compress(p.read_bytes(), 9)) for p in site.rglob("*") if p.is_file())


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", default=str(ROOT / "build" / "web"))
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()
    game = compile_game(args.jobs)
    site = Path(args.build_dir) / "site"
    build(site, game)
    print(f"build_site: {site} ({first_visit_bytes(site) / 1024:.0f} KiB gzipped)")


if __name__ == "__main__":
    main()
