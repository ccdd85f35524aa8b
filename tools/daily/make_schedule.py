#!/usr/bin/env python3
"""Appends days to the daily schedule, data/dicoJour; never changes a line it holds.

    tools/daily/make_schedule.py [--data DIR] [--days N]

Draws the words of the new days from data/dicoDeviner with a fixed seed, by whole
weeks, until the schedule holds at least N days (by default ten years from the first
day, 2026-12-01). Days already in the file stay as they are, even when the hidden
list has changed since: players have shared their results. The file is only ever
opened for appending. Then prints the checkpoint to add to check_schedule.py.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import schedule as rules  # noqa: E402

SEED = 20261201


def fail(message):
    sys.exit(f"make_schedule.py: {message}")


def load_list(path):
    words, fault = rules.read_lines(path)
    if fault:
        fail(f"{path} {fault}")
    bad = rules.line_faults(words)
    if bad:
        line, word = bad[0]
        fail(f"{path}: line {line}: {word!r} is not a word of 6 to 9 letters A to Z")
    return words


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", default=os.path.normpath(os.path.join(here, "..", "..", "data")))
    parser.add_argument("--days", type=int, default=rules.ten_years(),
                        help="days the schedule must hold at least (default: ten years)")
    args = parser.parse_args()

    hidden = load_list(os.path.join(args.data, "dicoDeviner"))
    guesses = set(load_list(os.path.join(args.data, "dicoProposer")))
    path = os.path.join(args.data, "dicoJour")
    schedule = load_list(path) if os.path.exists(path) else []
    faults = rules.rule_faults(schedule)
    if faults:
        fail(f"{path} breaks the rules, so nothing is appended: {faults[0]}")
    outside = [w for w in hidden if w not in guesses]
    if outside:
        fail(f"hidden words that are no guesses: {outside[:5]}")

    try:
        new_days = rules.extend(schedule, hidden, args.days, SEED)
    except ValueError as e:
        fail(str(e))
    if not new_days:
        print(f"{path} holds {len(schedule)} days already; nothing appended")
        return
    faults = rules.rule_faults(schedule + new_days)
    if faults:
        fail(f"the new days would break the rules: {faults[0]}")

    before = open(path, "rb").read() if schedule else b""
    with open(path, "ab") as f:
        f.write("".join(w + "\n" for w in new_days).encode("ascii"))
    after = open(path, "rb").read()
    if not after.startswith(before):
        fail(f"{path}: the days it held have changed while appending")
    total = len(schedule) + len(new_days)
    print(f"{path}: appended days {len(schedule) + 1} to {total}")
    print("add this checkpoint to CHECKPOINTS in tools/daily/check_schedule.py:")
    print(f'    ({total}, "{rules.digest(path, total)}"),')


if __name__ == "__main__":
    main()
