#!/usr/bin/env bash
# The frame benchmark of make bench: the game on the sample package (its main
# menu, level 1, level 1 with eight more guards and candles, the deduction
# board) and the voice widget recording, each run by the host headless on the
# 50-ms clock as the make run targets run them, with a window of steady frames
# measured (host --measure). Prints, per frame of the window, the instructions
# callgrind counts in the deliverable's own code, in everything but the GL
# driver (host and stand-in included), and in the GL driver, and the heap
# allocations (operator new, any thread); then the deliverable's own code per
# added guard and candle.
#   benchmarks/host/frame-bench.sh BUILD OUT
set -euo pipefail
build=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
gl='/(lib(GL|EGL|glapi|gallium)[^/]*|[^/]*_dri\.so)$'

rm -rf "$out"
mkdir -p "$out/package"
"$build/tools/package/make_package" "$root/tools/package/title-package.txt" "$out/package" >"$out/package.log"

# scenario NAME OWN-OBJECT FIRST COUNT HOST-ARGUMENTS...: prints its line and
# keeps the instructions of the deliverable's own code per frame in own_NAME.
scenario() {
    local name=$1 own=$2 first=$3 count=$4
    shift 4
    local log=$out/$name.log cg=$out/callgrind.$name
    local run=(valgrind --tool=callgrind --callgrind-out-file="$cg" --toggle-collect=host_measured_frame
               "$build/host/host" "$@" --screen 480x272 --frame-ms 50 --headless --measure "$first" "$count")
    # Without callgrind's client requests in the host, instrumenting from the start is the way.
    "${run[0]}" --instr-atstart=no "${run[@]:1}" >"$log" 2>&1 || { tail -n 20 "$log"; return 1; }
    read -r mine driver total < <(awk -v OWN="$own" -v GL="$gl" -f "$here/callgrind-split.awk" "$cg")
    if [ "$total" -eq 0 ]; then
        "${run[@]}" >"$log" 2>&1 || { tail -n 20 "$log"; return 1; }
        read -r mine driver total < <(awk -v OWN="$own" -v GL="$gl" -f "$here/callgrind-split.awk" "$cg")
    fi
    local allocations
    allocations=$(sed -n 's/.*measured frames [0-9]* to [0-9]*: \([0-9]*\) heap allocations.*/\1/p' "$log")
    printf -v "own_${name//-/_}" '%s' $((mine / count))
    awk -v n="$name" -v f="$first" -v c="$count" -v a="$mine" -v t="$total" -v g="$driver" -v h="${allocations:-?}" \
        'BEGIN { printf "%-18s %5d-%-5d %12.0f %12.0f %12.0f %8s\n", n, f, f + c - 1, a / c, (t - g) / c, g / c,
                 h == "?" ? "?" : sprintf("%.2f", h / c) }'
}

# A fresh device with a package (default the sample package): a new save game for each run.
device() {
    mkdir -p "$out/$1/device"
    cp -r "$out/${2:-package}/Title" "$out/$1/device/Title"
    echo "$out/$1/device"
}

# Level 1 with eight more guards and eight more candles along its top. The
# guards stand clear of the walls and of each other: one placed where it
# cannot stay at its post walks back to it every four seconds, an event (with
# its music step) rather than the steady cost of a guard.
cp "$root/tools/package/title-package.txt" "$out/crowded.txt"
{
    for at in 95,140 205,140 315,140 425,140 260,80 370,80 150,110 320,110; do
        echo "element A1_Level1 global Enemy $at name=Rival attr=0xfce0948d:Up"
    done
    for i in 0 1 2 3 4 5 6 7; do
        echo "element A1_Level1 automatic Candle $((60 + i * 55)),20 attr=light:0"
    done
} >>"$out/crowded.txt"
mkdir -p "$out/crowded"
"$build/tools/package/make_package" "$out/crowded.txt" "$out/crowded" >>"$out/package.log"

printf "%-18s %11s %12s %12s %12s %8s\n" "per frame" "frames" "own code" "without GL" "GL driver" "allocs"
app=(--app "$build/app/libApp.so" --capability 2)
scenario main-menu 'libApp\.so$' 300 100 "${app[@]}" --root "$(device main-menu)" --frames 400 \
    --screenshot-every 20 "$out/main-menu/shots"
scenario level-1 'libApp\.so$' 1440 100 "${app[@]}" --root "$(device level-1)" --frames 1540 \
    --input "$root/tools/runs/level1.txt" --screenshot-every 20 "$out/level-1/shots"
scenario level-1-crowded 'libApp\.so$' 1440 100 "${app[@]}" --root "$(device level-1-crowded crowded)" \
    --frames 1540 --input "$root/tools/runs/level1.txt" --screenshot-every 20 "$out/level-1-crowded/shots"
scenario deduction-board 'libApp\.so$' 1041 59 "${app[@]}" --root "$(device deduction-board)" --frames 1100 \
    --input "$root/tools/runs/deduction.txt" --screenshot-every 10 "$out/deduction-board/shots"

# The widget as make run-widget stages it, measured while it records.
widget=$out/widget-recording/device
audio=$widget/LocalData/0/GAME-0001/Audio/
mkdir -p "$widget/Widgets" "$audio"
cp -r "$build/widget/Pavlet" "$widget/Widgets/Pavlet"
printf '{"viewmode": 0, "positionX": 100, "positionY": 50, "limittime": 5, "folderpath": "%s", "audiofilename": "%sRecording.wav", "basename": "Recording.wav", "usedopengl": true}\n' \
    "$audio" "$audio" >"$out/widget-recording/params.json"
scenario widget-recording 'libPavlet\.so$' 28 100 --app "$widget/Widgets/Pavlet/libPavlet.so" --root "$widget" \
    --frames 128 --free-bytes 1073741824 --params "$out/widget-recording/params.json" \
    --input "$root/tools/widgetres/run-widget.txt" --screenshot-every 10 "$out/widget-recording/shots"
echo "own code per added guard and candle (level-1-crowded less level-1, over 8): $(( (own_level_1_crowded - own_level_1) / 8 ))"
