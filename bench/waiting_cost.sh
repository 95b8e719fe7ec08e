#!/usr/bin/env bash
# What the host pays while a game waits: plays a game directory for 60 s of virtual time with
# the pointer resting over the film (the mouse, the sound card present, --mute) three ways and
# prints the figures:
#   fast mode          virtual time per wall time        (goal: at least 1000 x)
#   real time headless share of one host core             (goal: at most 1 %)
#   real time window   share of one core, under Xvfb at the default scale (goal: at most 2 %)
# The window is left out when Xvfb is not installed.
# Usage: bench/waiting_cost.sh [game directory] [seconds of virtual time]
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$root/build}"
game_dir="${1:-$BUILD_DIR/sample/game1}"
seconds="${2:-60}"
if [ -f "$game_dir/DUSKRA.CFG" ]; then
    program="$BUILD_DIR/bin/game1"
elif [ -f "$game_dir/DUSKRA2.CFG" ]; then
    program="$BUILD_DIR/bin/game2"
else
    echo "waiting_cost: $game_dir: no game directory (DUSKRA.CFG or DUSKRA2.CFG missing)" >&2
    exit 2
fi
case "$seconds" in
    '' | *[!0-9]*) echo "waiting_cost: $seconds: seconds must be a whole number" >&2; exit 2 ;;
esac
log="$BUILD_DIR/waiting_cost.out"
: >"$log"

# Runs the game with the given host options; prints "wall user system" in seconds.
measure() {
    local times status
    TIMEFORMAT="%R %U %S"
    times=$( { time "$program" --dir "$game_dir" --until "$((seconds * 1000))" --mute "$@" \
                   >>"$log" 2>&1; } 2>&1 )
    status=$?
    if [ $status -ne 0 ]; then
        echo "waiting_cost: $(basename "$program") $* ended with status $status; see $log" >&2
        exit 1
    fi
    echo "$times"
}

share() {  # wall user system -> per cent of one core
    awk -v w="$1" -v u="$2" -v s="$3" 'BEGIN { printf "%.2f", 100 * (u + s) / w }'
}

read -r wall user sys <<<"$(measure --headless --speed fast)"
awk -v v="$seconds" -v w="$wall" 'BEGIN {
    printf "fast mode:          %6.0f x virtual time per wall time (%d s in %.3f s; goal >= 1000 x)\n",
           v / w, v, w }'

read -r wall user sys <<<"$(measure --headless --speed real)"
echo "real time headless: $(share "$wall" "$user" "$sys") % of one core (goal <= 1 %)"

if ! command -v Xvfb >/dev/null; then
    echo "real time window:   not measured (no Xvfb)"
    exit 0
fi
display=":$((200 + $$ % 500))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
read -r wall user sys <<<"$(DISPLAY="$display" measure --speed real)"
echo "real time window:   $(share "$wall" "$user" "$sys") % of one core, Xvfb at the default scale (goal <= 2 %)"
