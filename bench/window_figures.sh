#!/usr/bin/env bash
# The window's figures: CPU at rest over 10 s, and the frame cadence during a reveal. Prints one
# JSON object for kestrum_bench_report.
#
#   bench/window_figures.sh BUILD_DIR
#
# The game runs under Xvfb on the main screen. The CPU at rest is utime+stime from /proc over 10 s.
# For the cadence the window front-end writes one line per presented frame, a monotonic time in
# seconds, to the file named by KESTRUM_FRAME_TIMES; the script starts a reveal with xdotool and
# reports the median and slowest gap between frames. Where Xvfb is missing or the window does not
# open, it prints {"available": false, "reason": ...} instead.
set -euo pipefail
build=$(cd "${1:-build/release}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
game="$build/app/kestrum"

na() { printf '{"available": false, "reason": "%s"}\n' "$1"; exit 0; }

command -v Xvfb >/dev/null || na "Xvfb is not installed"
work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 0.5

mkdir -p "$work/data"
# The first launch is over, so the main screen stays, on a saved grid whose hidden word is MAISON.
"$build/bench/kestrum_startup" --preset-only "$work/data/settings.sqlite3"

DISPLAY=$display KESTRUM_FRAME_TIMES="$work/frames.txt" \
  "$game" --frontend sdl --data-dir "$work/data" --resources "$root/data" >"$work/out.txt" 2>&1 &
game_pid=$!
sleep 2
if ! kill -0 "$game_pid" 2>/dev/null; then
  reason=$(head -c 200 "$work/out.txt" | tr -d '"\\' | tr '\n' ' ')
  game_pid=
  na "the window front-end does not run: ${reason% }"
fi

ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks); s0=$(date +%s.%N)
sleep 10
t1=$(ticks); s1=$(date +%s.%N)
cpu=$(awk -v a="$t0" -v b="$t1" -v s="$s0" -v e="$s1" -v hz="$hz" 'BEGIN {printf "%.3f", 100 * (b - a) / hz / (e - s)}')

cadence="n/a: the front-end writes no frame times"
if [ -s "$work/frames.txt" ] && command -v xdotool >/dev/null; then
  : >"$work/frames.txt"
  # MARCHE on the grid of MAISON: the first letter is shown; five letters and Enter start the reveal.
  DISPLAY=$display xdotool type --delay 50 "arche" && DISPLAY=$display xdotool key Return
  # Only the frames drawn while the row is being revealed count (the front-end appends).
  sleep 0.2
  : >"$work/frames.txt"
  sleep 1.8
  cadence=$(awk 'NR > 1 {d = $1 - p; print d} {p = $1}' "$work/frames.txt" | sort -g |
    awk '{a[NR] = $1} END {if (NR) printf "median %.2f ms, slowest %.2f ms", 1000 * a[int((NR + 1) / 2)], 1000 * a[NR]; else print "no frames"}')
fi
printf '{"available": true, "rest_cpu_percent": %s, "reveal_cadence": "%s"}\n' "$cpu" "$cadence"
