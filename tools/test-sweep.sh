#!/usr/bin/env bash
# Runs GoogleTest programs of a build whole (all the tests of a program in
# one process, as a developer runs one) under each calendar start given and,
# with per_test 1, also one test a process as CTest runs them. One line per
# start, then the programs and tests that failed.
#   tools/test-sweep.sh <build> <jobs> <per_test 0|1> <program regex> [<start seconds>...]
# The regex picks programs by path (empty: all of tests/gtest-programs.txt).
# With no start: once, on the test programs' default calendar. A start
# reaches the programs as KA_TEST_CALENDAR_START (tests/support/TestCalendar.h).
# Logs go to <build>/sweep/<start>/. The status is 1 when anything failed.
set -uo pipefail

build=$1 jobs=$2 per_test=$3 pick=$4
shift 4
list=$build/tests/gtest-programs.txt
if [ ! -f "$list" ]; then
  echo "no $list: configure and build the tests first" >&2
  exit 2
fi
programs=$(grep -E -- "${pick:-.}" "$list")
if [ -z "$programs" ]; then
  echo "no program of $list matches '$pick'" >&2
  exit 2
fi
[ $# -gt 0 ] || set -- default
failed_any=0

# One program whole ($2), its output in $1; on failure a line naming its
# failed tests (or how it ended).
run_whole() {
  local log=$1/$(basename "$2").log
  "$2" >"$log" 2>&1
  local status=$?
  if [ "$status" -ne 0 ]; then
    local tests
    tests=$(sed -n 's/^\[  FAILED  \] \([^ ,]*\.[^ ,]*\).*/\1/p' "$log" | sort -u | tr '\n' ' ')
    echo "$(basename "$2") whole: ${tests:-ended with status $status}"
  fi
}
# One test ($3) of a program ($2) in a process of its own; on failure a line.
run_one() {
  local log=$1/$(basename "$2").$3.log
  "$2" --gtest_filter="$3" >"$log" 2>&1 || echo "$(basename "$2") $3 alone"
}
# The tests of a program ($1) as "program test" lines.
list_tests() {
  "$1" --gtest_list_tests 2>/dev/null | awk -v p="$1" '
    /^[^ ]/ { suite = $1; next }
    /^  [^ ]/ { print p, suite $1 }'
}
export -f run_whole run_one list_tests

for start in "$@"; do
  dir=$build/sweep/$start
  rm -rf "$dir"
  mkdir -p "$dir"
  if [ "$start" = default ]; then
    unset KA_TEST_CALENDAR_START
    label="the default calendar"
  else
    export KA_TEST_CALENDAR_START=$start
    label="calendar $start ($(date -u -d "@$start" '+%F %T UTC' 2>/dev/null || echo 'beyond date'))"
  fi
  count=$(printf '%s\n' "$programs" | grep -c .)
  failures=$(printf '%s\n' "$programs" | xargs -P "$jobs" -I{} bash -c 'run_whole "$0" "$1"' "$dir" {})
  result="$count programs whole: $([ -n "$failures" ] && echo failed || echo passed)"
  if [ "$per_test" = 1 ]; then
    tests=$(printf '%s\n' "$programs" | xargs -I{} bash -c 'list_tests "$0"' {})
    alone=$(printf '%s\n' "$tests" | xargs -P "$jobs" -L1 bash -c 'run_one "$0" "$1" "$2"' "$dir")
    result="$result; $(printf '%s\n' "$tests" | grep -c .) tests one a process: $([ -n "$alone" ] && echo failed || echo passed)"
    failures=$(printf '%s\n%s\n' "$failures" "$alone" | grep .)
  fi
  echo "== $label: $result"
  if [ -n "$failures" ]; then
    failed_any=1
    printf '%s\n' "$failures" | sed 's/^/   /'
  fi
done
echo "Logs in $build/sweep/"
exit $failed_any
