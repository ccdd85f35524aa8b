"""The rules of the daily schedule, shared by make_schedule.py and check_schedule.py.

data/dicoJour holds one hidden word a line: line n is the word of day n, day 1 being
FIRST_DAY. The lengths change from one day to the next, every week (days 1-7, 8-14, ...)
holds all four sizes, and no word comes back. Standard library only.
"""

import datetime
import hashlib
import re

FIRST_DAY = datetime.date(2026, 12, 1)
SIZES = (6, 7, 8, 9)
WEEK = 7
WORD = re.compile(rb"[A-Z]{6,9}")
MASK = (1 << 64) - 1


def ten_years():
    """Days from FIRST_DAY up to the same date ten years on, that one excluded."""
    end = FIRST_DAY.replace(year=FIRST_DAY.year + 10)
    return (end - FIRST_DAY).days


def read_lines(path):
    """Lines of a list read as the game reads it: (words, fault or None).

    The text must be ASCII and end with a line feed; a carriage return before the
    line feed is allowed. Words are returned as they stand, so a line that is no
    word of 6 to 9 letters A to Z shows up in `line_faults`.
    """
    with open(path, "rb") as f:
        raw = f.read()
    if not raw:
        return [], "is empty"
    if any(b >= 0x80 for b in raw):
        return [], "holds bytes outside ASCII"
    if not raw.endswith(b"\n"):
        return [], "does not end with a line feed"
    lines = raw[:-1].split(b"\n")
    return [line.rstrip(b"\r").decode("ascii") for line in lines], None


def line_faults(words):
    """(line number, word) of every line that is no word of 6 to 9 letters A to Z."""
    return [(i + 1, w) for i, w in enumerate(words)
            if not WORD.fullmatch(w.encode("ascii"))]


def digest(path, days):
    """SHA-256 of the first `days` lines of a file, line feeds included, or None when shorter."""
    with open(path, "rb") as f:
        raw = f.read()
    end = 0
    for _ in range(days):
        end = raw.find(b"\n", end) + 1
        if end == 0:
            return None
    return hashlib.sha256(raw[:end]).hexdigest()


def rule_faults(schedule):
    """Faults of a schedule against the rules that need no word list, as readable lines."""
    faults = []
    seen = {}
    for day, word in enumerate(schedule, 1):
        if word in seen:
            faults.append(f"day {day}: {word} comes back (day {seen[word]})")
        else:
            seen[word] = day
    for day in range(2, len(schedule) + 1):
        if len(schedule[day - 1]) == len(schedule[day - 2]):
            faults.append(f"day {day}: {schedule[day - 1]} has the length of the day before "
                          f"({schedule[day - 2]})")
    if len(schedule) % WEEK:
        faults.append(f"{len(schedule)} days is not a whole number of weeks")
    for start in range(0, len(schedule) - len(schedule) % WEEK, WEEK):
        sizes = {len(w) for w in schedule[start:start + WEEK]}
        missing = [s for s in SIZES if s not in sizes]
        if missing:
            faults.append(f"week of days {start + 1}-{start + WEEK}: no word of "
                          f"{', '.join(map(str, missing))} letters")
    return faults


class SplitMix64:
    """A small generator of our own, so the schedule never depends on a library's."""

    def __init__(self, seed):
        self.state = seed & MASK

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        return z ^ (z >> 31)

    def below(self, n):
        """Uniform in [0, n)."""
        limit = (1 << 64) - (1 << 64) % n
        while True:
            x = self.next()
            if x < limit:
                return x % n

    def shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = self.below(i + 1)
            items[i], items[j] = items[j], items[i]


def plan_weeks(rng, counts, weeks, last_size):
    """Sizes of `weeks` more weeks: each holds the four sizes, three of them twice.

    `counts` holds the days each size has had so far. The size left single is one of
    those that have had the most days, so that the four sizes come about as often.
    No two days in a row share a size, across weeks too.
    """
    counts = dict(counts)
    sizes = []
    for _ in range(weeks):
        most = max(counts.values())
        tied = [s for s in SIZES if counts[s] == most]
        single = tied[rng.below(len(tied))]
        week = [s for s in SIZES for _ in range(1 if s == single else 2)]
        while True:
            rng.shuffle(week)
            previous = [last_size] + week[:-1]
            if all(a != b for a, b in zip(previous, week)):
                break
        for s in week:
            counts[s] += 1
        sizes += week
        last_size = week[-1]
    return sizes


def extend(schedule, hidden, days, seed):
    """The words of the days after `schedule` up to `days` days, drawn from `hidden`.

    Deterministic: the same schedule, hidden list, target and seed give the same days.
    Raises ValueError when a size runs out of unused hidden words.
    """
    if len(schedule) % WEEK:
        raise ValueError(f"{len(schedule)} days is not a whole number of weeks")
    weeks = -(-(days - len(schedule)) // WEEK)
    if weeks <= 0:
        return []
    rng = SplitMix64(seed + len(schedule))
    used = set(schedule)
    pools = {}
    for size in SIZES:
        pool = sorted(w for w in set(hidden) if len(w) == size and w not in used)
        rng.shuffle(pool)
        pools[size] = pool
    last = len(schedule[-1]) if schedule else None
    counts = {s: sum(len(w) == s for w in schedule) for s in SIZES}
    sizes = plan_weeks(rng, counts, weeks, last)
    short = [s for s in SIZES if sizes.count(s) > len(pools[s])]
    if short:
        raise ValueError("not enough unused hidden words of " +
                         ", ".join(f"{s} letters ({sizes.count(s)} needed, {len(pools[s])} left)"
                                   for s in short))
    return [pools[s].pop() for s in sizes]
