#!/usr/bin/env python3
"""A friend's challenge and the hard mode through the real executable's headless front-end.

A code made for a word opens, on another data directory, a grid with that word whose rows and
result go under "defi" keys, every other key of the store byte for byte as it was; a code with one
letter changed is refused with its message and changes nothing; the friend's result is on the end
panel. In hard mode a row that breaks the rule is refused with its reason and changes nothing.

Usage: challenge_e2e.py KESTRUM DATA_DIR CHALLENGE_CODE_TOOL
Prints one line per check and a closing "N passed, N failed" line; exits 1 on any failure.
"""
import json
import os
import re
import sqlite3
import subprocess
import sys
import tempfile

KESTRUM, DATA, CODE_TOOL = sys.argv[1], sys.argv[2], sys.argv[3]
results = []


def check(name, condition, detail=""):
    results.append(bool(condition))
    print(("ok   " if condition else "FAIL ") + name + ("" if condition else f": {detail}"))


def player(root, name, values=()):
    path = os.path.join(root, name)
    os.makedirs(path)
    db = sqlite3.connect(os.path.join(path, "settings.sqlite3"))
    db.execute("CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value)")
    for key, value in (("FirstOpen", 1),) + tuple(values):
        db.execute("INSERT INTO settings VALUES(?, 'int', ?)", (key, value))
    db.commit()
    db.close()
    return path


def run(script, data_dir, *options):
    proc = subprocess.run([KESTRUM, "--frontend", "headless", "--data-dir", data_dir, "--resources", DATA,
                           "--script", "-", "--date", "2026-12-23", "--start-tick", "7", *options],
                          input=script, capture_output=True, text=True, timeout=120, env=dict(os.environ, TZ="UTC"))
    dumps = [json.loads(line) for line in proc.stdout.splitlines() if line.startswith("{")]
    return proc, dumps


def rows(data_dir):
    db = sqlite3.connect(os.path.join(data_dir, "settings.sqlite3"))
    out = {key: (kind, value) for key, kind, value in db.execute("SELECT key, type, value FROM settings")}
    db.close()
    return out


def not_challenge(data_dir):
    return {k: v for k, v in rows(data_dir).items() if not k.startswith("defi")}


def text(dump, name):
    return next(o for o in dump["objects"] if o["name"] == name)["text"]


def live(dump, name):
    return next(o for o in dump["objects"] if o["name"] == name)["live"]


def play_row(word):
    return f"type {word[1:]}\npress Ok\nwait {0.4 * len(word) + 0.5}\n"


def score(hidden, guess):
    """The game's two passes: exact places first, then each other letter the leftmost unclaimed."""
    result, used = [0] * len(guess), [False] * len(hidden)
    for i, (h, g) in enumerate(zip(hidden, guess)):
        if h == g:
            result[i], used[i] = 2, True
    for i, g in enumerate(guess):
        if result[i] == 2:
            continue
        for j, h in enumerate(hidden):
            if not used[j] and h == g:
                result[i], used[j] = 1, True
                break
    return result


with open(os.path.join(DATA, "dicoProposer"), encoding="utf-8") as f:
    GUESSES = [w.strip().upper() for w in f if w.strip()]
with open(os.path.join(DATA, "dicoDeviner"), encoding="utf-8") as f:
    HIDDEN = {w.strip().upper() for w in f if w.strip()}


def candidates(word):
    return [w for w in GUESSES if len(w) == len(word) and w[0] == word[0]]


with tempfile.TemporaryDirectory() as tmp:
    # The friend's word: a guess of seven letters that is no hidden word, won on row 3.
    word = next(w for w in GUESSES if len(w) == 7 and w not in HIDDEN and len(candidates(w)) > 10)
    code = subprocess.run([CODE_TOOL, word, "3"], check=True, capture_output=True, text=True).stdout.strip()
    check("the code is at most 12 letters A to Z and does not show the word",
          len(code) <= 12 and code.isalpha() and code.isupper() and word not in code, code)

    # A player with a free-play row and a day's row in their store.
    me = player(tmp, "me")
    _, d0 = run("dump\n", me)
    free_word = d0[-1]["fields"]["word_oft_day"]
    run(play_row(next(w for w in candidates(free_word) if w != free_word)), me)
    _, dd = run("press daily_btn\nframe\ndump\n", me)
    day_word = dd[-1]["fields"]["word_oft_day"]
    run("press daily_btn\nframe\n" + play_row(next(w for w in candidates(day_word) if w != day_word)), me)
    before = not_challenge(me)
    check("free play and the day's grid are saved", any(k.startswith("daily") for k in before) and
          any(v[1] == free_word for v in before.values()), str(before)[:200])

    # One letter changed: refused, with its message, and nothing changes.
    typo = code[:3] + ("A" if code[3] != "A" else "B") + code[4:]
    proc, dt = run(f"defi {typo}\ndump\n", me)
    check("a code with one letter changed is refused with the message",
          dt and text(dt[-1], "notice") == "Ce lien de défi n\u2019est pas valable" and
          dt[-1]["fields"]["challengeShown"] is None, proc.stderr[-300:])
    check("a refused code changes nothing in the store", not_challenge(me) == before and
          not any(k.startswith("defi") for k in rows(me)))

    # The code on the command line, in the other data directory: the friend's word, played and won.
    other = next(w for w in candidates(word) if w != word)
    proc, dc = run("dump\n" + play_row(other) + play_row(word) + "wait 1\ndump\n", me, "--defi", code)
    opened, won = dc[0]["fields"], dc[-1]["fields"]
    check("the code opens a grid with its word", opened["word_oft_day"] == word and
          opened["challengeShown"]["word"] == word and text(dc[0], "Button (0)") == word[0], proc.stderr[-300:])
    check("the challenge is won on row 2", won["win"] == 1 and won["current_row"] == 2, f"{won['win']}")
    check("the end panel compares the friend's result and the player's",
          text(dc[-1], "win_record") == "Ton ami\u00a0: 3 essais. Toi\u00a0: 2 essais. Tu gagnes\u202f!", text(dc[-1], "win_record"))
    stored = rows(me)
    check("its rows and result are kept under defi keys", stored.get("defiword") == ("string", word) and
          stored.get("defiwin") == ("int", 1) and stored.get("defiWord0") == ("string", other) and
          stored.get("defiCode") == ("string", code), str({k: v for k, v in stored.items() if k.startswith("defi")})[:300])
    check("free-play and daily keys are byte-identical before and after", not_challenge(me) == before,
          str(set(not_challenge(me).items()) ^ set(before.items()))[:300])

    # The same code by the script command: the finished grid comes back as it was.
    _, dr = run(f"defi {code}\ndump\n", me)
    check("the defi command reopens the finished challenge", dr[-1]["fields"]["win"] == 1 and
          dr[-1]["fields"]["current_row"] == 2)

    # Hard mode: a row that breaks the rule is refused with its reason, and nothing changes.
    hard = player(tmp, "hard", [("settingsHardMode", 1)])
    _, dh = run("dump\n", hard)
    hidden = dh[-1]["fields"]["word_oft_day"]
    first, second, reason = None, None, None
    for g in candidates(hidden):
        reds = [c for c, s in enumerate(score(hidden, g)) if s == 2 and c > 0]
        if g == hidden or not reds:
            continue
        for h in candidates(hidden):
            broken = [c for c in reds if h[c] != g[c]]
            if broken and broken[0] == reds[0]:
                first, second = g, h
                reason = f"Le {g[reds[0]]} doit rester en {reds[0] + 1}e position"
                break
        if first:
            break
    run(play_row(first), hard)
    kept = rows(hard)
    proc, db = run(f"type {second[1:]}\npress Ok\nframe\ndump\nwait 2\n", hard)
    check("in hard mode a row that breaks the rule shows its reason", db and text(db[-1], "notice") == reason,
          f"{text(db[-1], 'notice') if db else proc.stderr[-300:]} != {reason}")
    check("the refused row changes nothing", db[-1]["fields"]["current_row"] == 1 and rows(hard) == kept)

    # From one new player to another: the code is read off the creator's screen, never the clipboard;
    # the friend opens it on a first visit (fresh data directory) through the invitation, wins,
    # challenges back, and the code typed again brings the finished grid back unchanged.
    creator = player(tmp, "creator")
    own = next(w for w in GUESSES if len(w) == 8 and len(candidates(w)) > 10)
    _, dm = run(f"press stats_btn\nframe\npress defi_create_btn\nframe\ntype {own}\npress Ok\nframe\ndump\n", creator)
    shown = text(dm[-1], "defi_entry_text")
    made = shown.replace(" ", "")
    check("the code made is on the creator's screen in groups of four",
          re.fullmatch(r"[A-Z]{4} [A-Z]{4} [A-Z]{1,3}", shown) is not None and
          text(dm[-1], "defi_entry_title") == "Le code de ton d\u00e9fi", shown)
    friend = os.path.join(tmp, "friend")
    os.makedirs(friend)
    other = next(w for w in candidates(own) if w != own)
    back = next(w for w in GUESSES if len(w) == 6 and len(candidates(w)) > 10)
    proc, df = run("frame\ndump\npress invitation_play\nframe\ndump\npress rules_skip\nframe\nframe\n" +
                   play_row(other) + play_row(own) +
                   f"wait 1\ndump\npress win_defi\nframe\ntype {back}\npress Ok\nframe\ndump\n", friend, "--defi", made)
    check("a first visit with a challenge asks first: « Un ami te défie : 8 lettres »",
          len(df) >= 4 and df[0]["screen"] == "SampleScene" and live(df[0], "challenge_invitation") and
          not live(df[0], "grid") and text(df[0], "invitation_text") == "Un ami te d\u00e9fie\u00a0: 8 lettres", proc.stderr[-300:])
    check("« Jouer le défi » opens the challenge under the rules",
          len(df) >= 4 and df[1]["fields"]["word_oft_day"] == own and
          live(df[1], "scrollObj") and not live(df[1], "challenge_invitation"), proc.stderr[-300:])
    won = df[2]["fields"] if len(df) >= 4 else {}
    check("the friend wins the challenge on row 2", won.get("win") == 1 and won.get("current_row") == 2, str(won)[:200])
    sent = text(df[3], "defi_entry_text").replace(" ", "") if len(df) >= 4 else ""
    check("« Défier en retour » shows the code of the friend's own word",
          sent.isalpha() and sent != made and text(df[3], "defi_entry_title") == "Le code de ton d\u00e9fi", sent)
    finished = {k: v for k, v in rows(friend).items() if k.startswith("defi")}
    _, da = run(f"press stats_btn\nframe\npress defi_btn\nframe\ntype {made}\npress Ok\nframe\ndump\n" +
                play_row(other) + "dump\n", friend)
    again = da[0]["fields"] if da else {}
    check("the code typed again brings the finished grid back",
          again.get("word_oft_day") == own and again.get("win") == 1 and again.get("current_row") == 2, str(again)[:200])
    check("and nothing can be played on it: the store's challenge is unchanged",
          da and da[-1]["fields"]["current_row"] == 2 and
          {k: v for k, v in rows(friend).items() if k.startswith("defi")} == finished)

passed = sum(results)
print(f"{passed} passed, {len(results) - passed} failed")
sys.exit(0 if passed == len(results) else 1)
