#!/usr/bin/env bash
# Runs every GoogleTest program of a build whole (all its tests in one
# process, as a developer runs one) under each calendar start given, then,
# with per_test set to 1, the same suites through CTest one test a process
# under the same start. One line per start: the programs and tests that failed.
#   tools/test-sweep.sh <build> <jobs> <per_test 0|1> [<start seconds>...]
# With no start: once, on the test programs' default calendar. The start
# reaches the programs as KA_TEST_CALENDAR_START (tests/support/TestCalendar.h).
# Logs go to <build>/sweep/<start>/. The status is 1 when anything failed.
set -uo pipefail

build=$1 jobs=$2 per_test=$3
shift 3
programs=$build/tests/gtest-programs.txt
if [ ! -f "$programs" ]; then
  echo "no $programs: build the tests first" >&2
  exit 2
fi
[ $# -gt 0 ] || set -- default
failed_any=0

# One program whole; its log in $1, its failed tests (or how it ended) on stdout.
run_whole() {
  local log=$1 program=$2
  "$program" >"$log" 2>&1
  local status=$?
  if [ "$status" -ne 0 ]; then
    local tests
    tests=$(sed -n 's/^\[  FAILED  \] \([^ ,]*\.[^ ,]*\).*/\1/p' "$log" | sort -u | tr '\n' ' ')
    echo "$(basename "$program"): ${tests:-ended with status $status}"
  fi
}
export -f run_whole

for start in "$@"; do
  dir=$build/sweep/$start
  rm -rf "$dir"
  mkdir -p "$dir"
  if [ "$start" = default ]; then
    unset KA_TEST_CALENDAR_START
    label="the default calendar"
  else
    export KA_TEST_CALENDAR_START=$start
    label="calendar $start ($(date -u -d "@$start" '+%F %T UTC' 2>/dev/null || echo '?'))"
  fi
  count=$(grep -c . "$programs")
  failures=$(grep . "$programs" | xargs -P "$jobs" -I{} bash -c 'run_whole "$0/$(basename "$1").log" "$1"' "$dir" {})
  result="$count programs whole: ${failures:+failed}${failures:-passed}"
  if [ "$per_test" = 1 ]; then
    rm -f "$build/Testing/Temporary/LastTestsFailed.log"
    ctest --test-dir "$build" -j "$jobs" --output-log "$dir/ctest.log" >/dev/null 2>&1
    failed_tests=$(sed -n 's/^[0-9]*:\(.*\)$/\1/p' "$build/Testing/Temporary/LastTestsFailed.log" 2>/dev/null | tr '\n' ' ')
    if ! grep -q "100% tests passed" "$dir/ctest.log"; then
      failures="$failures${failures:+$'\n'}ctest, one test a process: ${failed_tests:-see $dir/ctest.log}"
      result="$result; one test a process: failed"
    else
      result="$result; one test a process: passed"
    fi
  fi
  echo "== $label: $result"
  if [ -n "$failures" ]; then
    failed_any=1
    printf '%s\n' "$failures" | sed 's/^/   /'
  fi
done
echo "Logs in $build/sweep/"
exit $failed_any
