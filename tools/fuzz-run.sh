#!/usr/bin/env bash
# Runs every fuzz target for its time, whatever the others found, then prints
# one line per target: executions, coverage, and the findings it left.
#   tools/fuzz-run.sh <replay build> <fuzz build> <output folder> <seconds> <malloc MB> <seconds an input> <target>...
# Each target's corpus starts from the replay driver's seeds; its log and
# findings (crash-, leak-, timeout-, oom-, slow-unit-) go to <output>/<target>/.
# The status is 1 when any target found something.
set -uo pipefail

seconds=$4 malloc_mb=$5 input_seconds=$6
# Absolute: a target may change its working directory.
mkdir -p "$3"
build=$(cd "$1" && pwd) fuzz_build=$(cd "$2" && pwd) out=$(cd "$3" && pwd)
shift 6
root=$(cd "$(dirname "$0")/.." && pwd)
summary=()
found_any=0

for t in "$@"; do
  dir=$out/$t
  mkdir -p "$dir/corpus"
  "$build/tests/fuzz/fuzz_replay_$t" --write-seeds "$dir/corpus" >/dev/null
  stamp=$(mktemp)
  echo "== fuzz_$t for $seconds s"
  LSAN_OPTIONS=suppressions=$root/tests/lsan.supp ASAN_OPTIONS=detect_leaks=1 \
    "$fuzz_build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout="$input_seconds" \
    -malloc_limit_mb="$malloc_mb" -print_final_stats=1 -artifact_prefix="$dir/" "$dir/corpus" \
    2>"$dir/log.txt" >/dev/null
  status=$?
  findings=$(find "$dir" -maxdepth 1 -newer "$stamp" -type f \
               \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'slow-unit-*' \) |
             sort)
  rm -f "$stamp"
  count=$(printf '%s' "$findings" | grep -c . || true)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log.txt" | tail -n 1)
  [ -n "$runs" ] || runs=$(grep -o '^#[0-9]*' "$dir/log.txt" | tail -n 1 | tr -d '#')
  cov=$(grep -o 'cov: [0-9]*' "$dir/log.txt" | tail -n 1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$dir/log.txt" | tail -n 1 | cut -d' ' -f2)
  corpus=$(grep -o 'corp: [0-9]*' "$dir/log.txt" | tail -n 1 | cut -d' ' -f2)
  if [ "$status" -ne 0 ] && [ "$count" -eq 0 ]; then
    # Stopped without leaving an input (a fault in start-up or in the seeds).
    count="stopped ($status)"
  fi
  if [ "$count" != 0 ]; then
    found_any=1
    tail -n 40 "$dir/log.txt"
  fi
  line=$(printf '%-22s %10s runs  cov %6s  ft %6s  corpus %5s  findings: %s' \
           "fuzz_$t" "${runs:-0}" "${cov:-0}" "${ft:-0}" "${corpus:-0}" "$count")
  for f in $findings; do line="$line $(basename "$f")"; done
  summary+=("$line")
done

echo "== summary (logs and findings in $out/<target>/)"
printf '%s\n' "${summary[@]}"
exit $found_any
