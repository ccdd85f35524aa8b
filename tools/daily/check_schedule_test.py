#!/usr/bin/env python3
"""Shows that the schedule check and the schedule tool catch what they must.

    python3 check_schedule_test.py DATA_DIR

Works on copies of the shipped lists in a temporary directory: changing a day
already written fails the check, and the tool only ever appends days, refusing
(and leaving the file as it was) whatever it cannot extend by the rules.
"""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import schedule as rules  # noqa: E402

CHECK = os.path.join(HERE, "check_schedule.py")
MAKE = os.path.join(HERE, "make_schedule.py")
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


def run(script, *args):
    p = subprocess.run([sys.executable, script, *args], capture_output=True, text=True)
    return p.returncode, p.stdout + p.stderr


def copy_data(source, into):
    for name in ("dicoJour", "dicoDeviner", "dicoProposer"):
        shutil.copy(os.path.join(source, name), os.path.join(into, name))


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write_lines(path, words):
    with open(path, "wb") as f:
        f.write("".join(w + "\n" for w in words).encode("ascii"))


def failing_checks(output):
    return [line[5:].split(":")[0] for line in output.splitlines() if line.startswith("FAIL ")]


def main():
    data = sys.argv[1]
    schedule = read(os.path.join(data, "dicoJour")).decode("ascii").split()
    hidden = read(os.path.join(data, "dicoDeviner")).decode("ascii").split()
    unused = {}
    for w in hidden:
        if w not in schedule:
            unused.setdefault(len(w), w)
    pinned = "the first %d days are as committed" % len(schedule)

    # A day already written, changed for an unused hidden word of its length: every other
    # rule still holds, so only the digest can tell.
    def replace(day):
        words = list(schedule)
        words[day - 1] = unused[len(words[day - 1])]
        return words

    def swap_in_week(day):
        # Two words of one length swap places: the lengths of the days stay as they were.
        words = list(schedule)
        week = (day - 1) // rules.WEEK * rules.WEEK
        i, j = next((i, j) for i in range(week, week + rules.WEEK)
                    for j in range(i + 1, week + rules.WEEK) if len(words[i]) == len(words[j]))
        words[i], words[j] = words[j], words[i]
        return words

    cases = [
        ("the first day replaced", replace(1), [pinned]),
        ("a day in the middle replaced", replace(1000), [pinned]),
        ("the last day replaced", replace(len(schedule)), [pinned]),
        ("two days of one week swapped", swap_in_week(500), [pinned]),
        ("the last week removed", schedule[:-rules.WEEK],
         [pinned, "every day is pinned by a checkpoint",
          "the schedule holds ten years (%d days) from %s" % (rules.ten_years(), rules.FIRST_DAY)]),
    ]
    with tempfile.TemporaryDirectory() as tmp:
        copy_data(data, tmp)
        code, out = run(CHECK, tmp)
        check("the shipped schedule passes its check", code == 0, out)
        for name, words, expected in cases:
            write_lines(os.path.join(tmp, "dicoJour"), words)
            code, out = run(CHECK, tmp)
            check(f"the check fails when {name}", code != 0 and failing_checks(out) == expected,
                  f"exit {code}, failing {failing_checks(out)}")
        lower = list(schedule)
        lower[9] = lower[9].lower()
        write_lines(os.path.join(tmp, "dicoJour"), lower)
        code, out = run(CHECK, tmp)
        check("the check fails on a day written in lower case", code != 0, out)

    # The tool appends whole weeks after the days a file holds and changes none of them.
    with tempfile.TemporaryDirectory() as tmp:
        copy_data(data, tmp)
        path = os.path.join(tmp, "dicoJour")
        write_lines(path, schedule[:70])
        before = read(path)
        code, out = run(MAKE, "--data", tmp, "--days", "135")
        after = read(path)
        grown = after.decode("ascii").split()
        check("the tool appends whole weeks up to the days asked",
              code == 0 and len(grown) == 140, f"exit {code}, {len(grown)} days: {out}")
        check("the tool leaves the days already written byte for byte",
              after.startswith(before))
        check("the appended days keep the rules across the join",
              not rules.rule_faults(grown) and set(grown) <= set(hidden),
              str(rules.rule_faults(grown)[:3]))
        check("the tool prints the checkpoint of the new days",
              f'(140, "{rules.digest(path, 140)}")' in out, out)
        code, out = run(MAKE, "--data", tmp, "--days", "100")
        check("the tool asked for fewer days than the file holds leaves it alone",
              code == 0 and read(path) == after, out)

        # The full schedule with the shipped checkpoint: appending keeps it true.
        copy_data(data, tmp)
        run(MAKE, "--data", tmp, "--days", str(len(schedule) + 7))
        code, out = run(CHECK, tmp)
        check("after appending, the committed days still match their checkpoint and "
              "only the new days lack one",
              failing_checks(out) == ["every day is pinned by a checkpoint"], out)

    # What the tool cannot extend by the rules, it refuses, leaving the file as it was.
    refusals = [
        ("a line that is no word", schedule[:6] + ["MAI SON"], None),
        ("days that are not whole weeks", schedule[:10], None),
        ("a word that comes back", schedule[:13] + [schedule[1]], None),
        ("more days than unused hidden words", schedule[:7],
         [w for w in hidden if w in schedule[:7]] + [unused[s] for s in rules.SIZES]),
    ]
    for name, words, hidden_fixture in refusals:
        with tempfile.TemporaryDirectory() as tmp:
            copy_data(data, tmp)
            if hidden_fixture is not None:
                write_lines(os.path.join(tmp, "dicoDeviner"), sorted(hidden_fixture))
            path = os.path.join(tmp, "dicoJour")
            write_lines(path, words)
            before = read(path)
            code, out = run(MAKE, "--data", tmp, "--days", "70")
            print(f"     {out.strip()[:150]}")
            check(f"the tool refuses {name} and changes nothing",
                  code != 0 and read(path) == before and out.startswith("make_schedule.py: "),
                  f"exit {code}: {out}")

    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
