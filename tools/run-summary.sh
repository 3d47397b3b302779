#!/usr/bin/env bash
# What a host run did, from its debug output: the frames run, the
# screenshots written and the lines that warn.
# usage: tools/run-summary.sh LOG [SHOTS_FOLDER]
set -u
log=$1
shots=${2:-}
frames=$(sed -n 's/^host: ran \([0-9]*\) frames.*/\1/p' "$log" | tail -n 1)
echo "Frames run: ${frames:-none}"
if [ -n "$shots" ]; then
  echo "Screenshots: $(find "$shots" -name '*.png' | wc -l) in $shots"
fi
warnings=$(grep -E -i "fail|error|cannot|can't|couldn't|not found|no sequence|missing|unknown|invalid|skipped|^host:" "$log" |
  grep -v -E "^host: ran [0-9]+ frames|without error" | sed 's/\[0x[0-9a-f]*\]/[address]/' | sort | uniq -c | sort -rn)
if [ -z "$warnings" ]; then
  echo "Warning lines: none"
else
  echo "Warning lines ($(printf '%s\n' "$warnings" | wc -l) kinds, most frequent first):"
  printf '%s\n' "$warnings" | head -n 20
fi
