#!/usr/bin/env python3
"""Checks the committed daily schedule: python3 check_schedule.py DATA_DIR

Exits non-zero on any failure. Every line once committed stays as it is: a player
who shares « Kestrum n° 42 » and one who plays day 42 later must have had the same
word. CHECKPOINTS pins the first lines by their digest; it only ever grows.
"""

import datetime
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import schedule as rules  # noqa: E402

# (days, SHA-256 of the first `days` lines, line feeds included). When make_schedule.py
# appends days, it prints the line to add here. Never change or remove a line: a new
# checkpoint goes below the last one, with more days.
CHECKPOINTS = [
    (3654, "1fb517d945a9aa9b8c3a3d29f8472e17b323609e7083b8e4028b7958fade8315"),
]

# Scheduled words that were hidden words when their day was written and left the
# hidden list later: their days keep them. Word -> why it left.
LEFT_THE_HIDDEN_LIST = {
}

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
    words, fault = rules.read_lines(path)
    check(f"{name} is ASCII text ending with a line feed", fault is None, fault)
    bad = rules.line_faults(words)
    check(f"{name} has only words of 6 to 9 letters A to Z", not bad,
          f"{len(bad)} bad lines, first {bad[:3]}")
    return words


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip())
    data = sys.argv[1]
    path = os.path.join(data, "dicoJour")
    schedule = load(path, "dicoJour")
    hidden = set(load(os.path.join(data, "dicoDeviner"), "dicoDeviner"))
    guesses = set(load(os.path.join(data, "dicoProposer"), "dicoProposer"))

    days = [n for n, _ in CHECKPOINTS]
    check("the checkpoints only grow", days == sorted(set(days)), f"days {days}")
    for n, expected in CHECKPOINTS:
        actual = rules.digest(path, n)
        check(f"the first {n} days are as committed", actual == expected,
              f"only {len(schedule)} days" if actual is None else
              f"SHA-256 {actual}, committed {expected}: a day already written has changed")
    check("every day is pinned by a checkpoint", days and days[-1] == len(schedule),
          f"{len(schedule)} days, the last checkpoint pins {days[-1] if days else 0}: "
          "add the checkpoint make_schedule.py printed")

    outside = [w for w in schedule if w not in guesses]
    check("every word of the schedule is a valid guess", not outside,
          f"{len(outside)} are not, first {outside[:5]}")
    outside = [w for w in schedule if w not in hidden and w not in LEFT_THE_HIDDEN_LIST]
    check("every word of the schedule is a hidden word", not outside,
          f"{len(outside)} are not, first {outside[:5]} (a word that left the hidden list "
          "after its day was written keeps its day: name it in LEFT_THE_HIDDEN_LIST)")

    faults = rules.rule_faults(schedule)
    check("no word comes back, no two days in a row share a length, every week has "
          "the four sizes", not faults, f"{len(faults)} faults, first {faults[:3]}")

    need = rules.ten_years()
    last = rules.FIRST_DAY + datetime.timedelta(days=len(schedule) - 1)
    check(f"the schedule holds ten years ({need} days) from {rules.FIRST_DAY}",
          len(schedule) >= need, f"{len(schedule)} days, up to {last}")

    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
