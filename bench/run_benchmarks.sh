#!/usr/bin/env bash
# Runs every benchmark against its floor and prints one table (figure, value, floor, ratio,
# target, result). A missed target is reported, never an error: the exit status says only whether
# the benchmarks could run.
#
#   bench/run_benchmarks.sh BUILD_DIR     (./run bench builds build/release first, then calls this)
#
# Environment:
#   KESTRUM_BENCH_REPETITIONS   repetitions of each in-process benchmark, medians kept (default 5)
#   KESTRUM_BENCH_STARTUP_RUNS  runs of the game and of the floor program, alternated (default 41)
#   KESTRUM_BENCH_FILTER        only the in-process benchmarks matching this regular expression
set -euo pipefail
build=$(cd "${1:-build/release}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")

# Store and log files go on the file system of the player's data directory, where the game saves.
data_home=${XDG_DATA_HOME:-$HOME/.local/share}
mkdir -p "$data_home"
work=$(mktemp -d "$data_home/kestrum-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "bench: in-process benchmarks (Google Benchmark)..." >&2
KESTRUM_BENCH_DIR="$work/files" "$build/bench/kestrum_bench" \
  --benchmark_repetitions="${KESTRUM_BENCH_REPETITIONS:-5}" --benchmark_report_aggregates_only=true \
  --benchmark_filter="${KESTRUM_BENCH_FILTER:-.}" \
  --benchmark_out="$work/micro.json" --benchmark_out_format=json >"$work/micro.txt"

echo "bench: start-up of the whole process against the floor program..." >&2
mkdir -p "$work/startup"
"$build/bench/kestrum_startup" --game "$build/app/kestrum" --floor "$build/bench/kestrum_floor" \
  --resources "$root/data" --work "$work/startup" --runs "${KESTRUM_BENCH_STARTUP_RUNS:-41}" >"$work/startup.json"

echo "bench: window figures..." >&2
"$here/window_figures.sh" "$build" >"$work/window.json" || echo '{"available": false, "reason": "the window script failed"}' >"$work/window.json"

echo
"$build/bench/kestrum_bench_report" "$work/micro.json" "$work/startup.json" "$work/window.json"
echo
echo "cores: $(nproc); $(uname -srm); data directory file system: $(df -T "$data_home" | awk 'NR==2 {print $2}')"
if [ -n "${KESTRUM_BENCH_KEEP:-}" ]; then
  mkdir -p "$KESTRUM_BENCH_KEEP" && cp "$work"/*.json "$work/micro.txt" "$KESTRUM_BENCH_KEEP/"
fi
