#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang, libFuzzer, ASan, UBSan) and runs each one for
# SECONDS (default 600) over its committed seeds and the inputs kept by earlier runs, all targets
# at once, one process (one core) each. New inputs go to build/fuzz/corpus/<target>/, crashes to
# build/fuzz/artifacts/; the exit status is not 0 when a target crashed. A found crash belongs in
# fuzz/corpus/<target>/ and in a regression test.
#
#   fuzz/run.sh [SECONDS] [TARGET...]        a run (./run test runs 20 s)
#   fuzz/run.sh soak [SECONDS] [TARGET...]   a long soak (default 4 hours): the same, then the
#                                            kept corpus merged down to the inputs that add coverage
#
# Each target ends with one line: executions, executions a second, the coverage reached (libFuzzer's
# cov: edges and ft: features) and the size of the kept corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

soak=0
if [ "${1:-}" = soak ]; then
  soak=1
  shift
fi
seconds=${1:-$([ $soak = 1 ] && echo 14400 || echo 600)}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_word_lists fuzz_saved_grid fuzz_commands fuzz_json_reader)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc 2>/dev/null || echo 2)" --target "${targets[@]}"

out=build/fuzz
mkdir -p "$out/artifacts"
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t"
  "$out/fuzz/$t" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$out/artifacts/$t-" \
    "$out/corpus/$t" "fuzz/corpus/$t" >"$out/$t.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then result=ok; else result=CRASHED; status=1; fi
  if [ $soak = 1 ] && [ $result = ok ]; then
    # A soak's corpus grows with every input that touched a new feature once; keep those that
    # still add coverage, so that the next soak starts from a corpus it replays quickly.
    rm -rf "$out/corpus/$t.merged"
    mkdir -p "$out/corpus/$t.merged"
    if "$out/fuzz/$t" -merge=1 "$out/corpus/$t.merged" "$out/corpus/$t" >"$out/$t.merge.log" 2>&1; then
      rm -rf "$out/corpus/$t"
      mv "$out/corpus/$t.merged" "$out/corpus/$t"
    fi
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$t.log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$out/$t.log")
  reached=$(grep -E '^#[0-9]+' "$out/$t.log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+' || true)
  corpus=$(ls "$out/corpus/$t" | wc -l)
  echo "fuzz: $t: $result, ${runs:-?} executions in ${seconds} s (${rate:-?}/s), ${reached:-cov: ? ft: ?}, corpus of $corpus inputs"
  if [ "$result" != ok ]; then grep -E 'ERROR|invariant broken|runtime error|SUMMARY' "$out/$t.log" | head -5; fi
done
exit $status
