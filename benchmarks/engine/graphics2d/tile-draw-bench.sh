#!/usr/bin/env bash
# The tile benchmark of make bench: one draw of a tile animation of each
# given number of tiles (tile_draw_count), buffered and immediate, unturned
# and turned, counted by callgrind. Prints the instructions of the draw in
# the program's own code (the engine is linked into it), in everything but
# the GL driver, and in the driver; then, per path, the instructions per tile:
# the difference between the largest and the smallest count over the
# difference of their tiles.
#   benchmarks/engine/graphics2d/tile-draw-bench.sh BUILD OUT TILES...
set -euo pipefail
build=$1
out=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
split=$here/../../host/callgrind-split.awk
gl='/(lib(GL|EGL|glapi|gallium)[^/]*|[^/]*_dri\.so)$'
program=$build/benchmarks/engine/graphics2d/tile_draw_count

mkdir -p "$out"
printf "%-10s %-7s %8s %12s %12s %12s\n" "draw" "turn" "tiles" "own code" "without GL" "GL driver"
for path in "buffered plain" "buffered turned" "immediate plain"; do
    read -r draw turn <<<"$path"
    rows=()
    for tiles in "$@"; do
        cg=$out/callgrind.$draw-$turn-$tiles
        valgrind --tool=callgrind --callgrind-out-file="$cg" --toggle-collect=ka_bench_draw_tiles_once \
            "$program" "$out/device" "$draw" "$turn" "$tiles" >"$cg.log" 2>&1 || { tail -n 20 "$cg.log"; exit 1; }
        read -r mine driver total < <(awk -v OWN='/tile_draw_count$' -v GL="$gl" -f "$split" "$cg")
        printf "%-10s %-7s %8d %12d %12d %12d\n" "$draw" "$turn" "$tiles" "$mine" $((total - driver)) "$driver"
        rows+=("$tiles $mine $((total - driver))")
    done
    if [ "${#rows[@]}" -ge 2 ]; then
        printf '%s\n' "${rows[@]}" | sort -n | awk -v d="$draw" -v t="$turn" '
            NR == 1 { n = $1; a = $2; b = $3 } { m = $1; x = $2; y = $3 }
            END { printf "%-10s %-7s %8s %12.0f %12.0f   (%d less %d tiles)\n", d, t, "per tile",
                         (x - a) / (m - n), (y - b) / (m - n), m, n }'
    fi
done
