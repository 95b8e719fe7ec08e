#!/usr/bin/env bash
# How fast a game starts, side by side with a program linked against SDL2 alone that starts
# and stops SDL (bench/sdl_start.c, built here with cc): game1 --version, and headless to the
# first frame (--until 15) in fast mode and in real time, each paired run by run with the
# anchor by farm-bench. Goal: at most twice the anchor's wall time. Real time waits the 15 ms
# of virtual time on the wall clock too, so its start-up is what lies above those 15 ms.
# Prints farm-bench's medians (wall and peak memory) and the pairs' ratio.
# Usage: bench/startup.sh [runs]
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$root/build}"
runs="${1:-20}"
game="$BUILD_DIR/bin/game1"
game_dir="$BUILD_DIR/sample/game1"
anchor="$BUILD_DIR/bench/sdl_start"
for tool in farm-bench cc pkg-config; do
    command -v "$tool" >/dev/null || { echo "startup: $tool is not installed" >&2; exit 2; }
done
[ -x "$game" ] || { echo "startup: $game is not built" >&2; exit 2; }
mkdir -p "$(dirname "$anchor")"
# shellcheck disable=SC2046
cc -O2 "$root/bench/sdl_start.c" $(pkg-config --cflags --libs sdl2) -o "$anchor" || exit 2

# farm-bench's report -> "A-wall B-wall ratio A-peak", medians.
medians() {
    awk '$1 == "A" && $2 == "wall" { a = $4 } $1 == "B" && $2 == "wall" { b = $4 }
         $1 == "A/B" && $2 == "wall" { r = $4 } $1 == "A" && $2 == "peak" { p = $4 }
         END { printf "%6.1f ms  SDL2 alone %5.1f ms  ratio %5.2f  peak %5.1f MiB\n",
               1000 * a, 1000 * b, r, p }'
}

compare() {
    local label="$1"
    shift
    printf '%-34s ' "$label"
    farm-bench -n "$runs" --vs "$anchor" -- "$@" 2>&1 | medians
}

echo "game1 start-up, $runs runs each (goal: ratio <= 2)"
compare "--version" "$game" --version
compare "--headless --speed fast --until 15" \
    "$game" --headless --speed fast --dir "$game_dir" --until 15
compare "--headless --until 15 (real time)" "$game" --headless --dir "$game_dir" --until 15
libraries=$(ldd "$game" | wc -l)
echo "shared libraries loaded at start: $libraries"
