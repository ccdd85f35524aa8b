#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang, libFuzzer, ASan, UBSan) and runs each one for
# SECONDS (default 600) over its committed seeds, all targets at once. New inputs go to
# build/fuzz/corpus/<target>/, crashes to build/fuzz/artifacts/; the exit status is not 0 when a
# target crashed. A found crash belongs in fuzz/corpus/<target>/ and in a regression test.
#
#   fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_word_lists fuzz_saved_grid fuzz_commands)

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
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$t.log")
  corpus=$(ls "$out/corpus/$t" | wc -l)
  echo "fuzz: $t: $result, ${runs:-?} executions in ${seconds} s, corpus of $corpus inputs"
  if [ "$result" != ok ]; then grep -E 'ERROR|invariant broken|runtime error|SUMMARY' "$out/$t.log" | head -5; fi
done
exit $status
