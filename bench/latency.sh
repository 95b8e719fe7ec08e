#!/usr/bin/env bash
# The delay between the hand and the cursor, measured from outside in a window under Xvfb:
# bench/latency_probe.c moves the X pointer with XTest and polls a few pixels of the window
# until the moved cursor shows, 60 moves at random phases. game1 plays its sample game with
# the pointer moving over the left panel (static, so the film does not count); side by side,
# when DOSBox is installed, DOSBox runs bench/dos_cursor.s, which reads int 33h at each
# retrace and draws a box there. Goal: game1's median at most 0.6 of DOSBox's, p95 at most
# 20 ms. Prints each program's median, p95, min and max in milliseconds.
# Usage: bench/latency.sh [moves]
name=latency
moves="${1:-60}"
source "$(dirname "${BASH_SOURCE[0]}")/x_bench.sh"

# Starts a program in the background, probes its window and ends it; prints the summary.
probe() {
    local label="$1" title="$2" points="$3"
    shift 3
    "$@" >"$out/latency_$label.log" 2>&1 &
    running=$!
    sleep 2  # past the start: the window up and the cursor drawn
    local summary
    # shellcheck disable=SC2086
    summary=$("$out/latency_probe" "$title" $points "$moves" 2>>"$out/latency_$label.log")
    kill "$running" 2>/dev/null
    wait "$running" 2>/dev/null
    running=""
    echo "$summary" | awk -v label="$label" '
        $1 == "median" { m = $2 } $1 == "p95" { p = $2 } $1 == "min" { lo = $2 }
        $1 == "max" { hi = $2 }
        END { if (m == "") { printf "%-7s no readings\n", label; exit 1 }
              printf "%-7s median %6.2f ms  p95 %6.2f ms  min %6.2f  max %6.2f\n",
                     label, m, p, lo, hi }'
}

echo "pointer to cursor under Xvfb, $moves moves each"
# At --scale 2 in 4:3 the window is 640 x 480: picture (30, 60) and (30, 85).
probe game1 game1 "60 144 60 204" \
    "$BUILD_DIR/bin/game1" --dir "$BUILD_DIR/sample/game1" --mute --scale 2 --until 600000
if [ -n "$have_dosbox" ]; then
    # The window is 640 x 400: the mouse at (100, 100) and (220, 100) of the 320 x 200 mode.
    probe DOSBox DOSBox "200 200 440 200" dosbox -conf "$out/dosbox.conf" "$out/CURSOR.COM"
else
    echo "DOSBox  not measured (dosbox is not installed)"
fi
