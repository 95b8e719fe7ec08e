#!/usr/bin/env bash
# What a window costs, side by side with DOSBox, under Xvfb at the default scale:
#   first picture  from the start to the window's first lit pixel (median of 5), game1 and
#                  game2 with their sample games, DOSBox starting bench/dos_cursor.s
#   share          of one core over the run, and the peak memory (farm-bench): game1 playing
#                  its sample game (films and palette fades) in real time, against DOSBox
#                  polling the retrace in bench/dos_cursor.s for as long
# Goal: game1's share at most a fifth of DOSBox's. DOSBox is left out when not installed.
# Usage: bench/window_cost.sh [seconds]
name=window_cost
extra_tools=farm-bench
seconds="${1:-60}"
source "$(dirname "${BASH_SOURCE[0]}")/x_bench.sh"

# The median of five starts: the probe starts, then the program, which is ended after 2 s.
first_picture() {
    local label="$1" title="$2"
    shift 2
    local times=()
    for _ in 1 2 3 4 5; do
        "$out/latency_probe" --first "$title" >"$out/first.out" 2>/dev/null &
        local probe=$!
        timeout 2 "$@" >/dev/null 2>&1
        wait "$probe"
        times+=("$(awk '{ print $2 }' "$out/first.out")")
    done
    printf '%s\n' "${times[@]}" | sort -n | awk -v label="$label" '
        { t[NR] = $1 } END { printf "first picture %-7s %7.1f ms (of %s)\n", label, t[3], NR }'
}

# One run under farm-bench: share of a core and peak memory.
share() {
    local label="$1"
    shift
    farm-bench -n 1 --warmup 0 --timeout $((seconds + 30)) -- "$@" 2>&1 | awk -v label="$label" '
        $1 == "A" && $2 == "cpu" { c = $4 } $1 == "A" && $2 == "wall" { w = $4 }
        $1 == "A" && $2 == "peak" { p = $4 }
        END { printf "share %-7s %6.2f %% of one core over %.0f s, peak %5.1f MiB\n",
                     label, 100 * c / w, w, p }'
}

first_picture game1 game1 "$BUILD_DIR/bin/game1" --dir "$BUILD_DIR/sample/game1" --mute
first_picture game2 game2 "$BUILD_DIR/bin/game2" --dir "$BUILD_DIR/sample/game2" --mute
[ -n "$have_dosbox" ] &&
    first_picture DOSBox DOSBox dosbox -conf "$out/dosbox.conf" "$out/CURSOR.COM"
share game1 \
    "$BUILD_DIR/bin/game1" --dir "$BUILD_DIR/sample/game1" --mute --until $((seconds * 1000))
[ -n "$have_dosbox" ] &&
    share DOSBox timeout "$seconds" dosbox -conf "$out/dosbox.conf" "$out/CURSOR.COM"
exit 0
