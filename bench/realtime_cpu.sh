#!/usr/bin/env bash
# Plays the sample game in real time for 20 s of virtual time and reports the share of one
# host core it took (goal: under 5 %). In a window on a virtual X display (Xvfb) with SDL's
# dummy sound device when no display is set; --headless as an argument measures without one.
# Usage: bench/realtime_cpu.sh [game directory] [host options...]
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$root/build}"
game_dir="${1:-$BUILD_DIR/sample}"
shift || true
if [ ! -f "$game_dir/DUSKRA.CFG" ]; then
    echo "realtime_cpu: $game_dir: no game directory (DUSKRA.CFG missing)" >&2
    exit 2
fi
xvfb=""
if [ -z "${DISPLAY:-}" ]; then
    export DISPLAY=":$((200 + $$ % 500))"
    Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
fi
TIMEFORMAT="%R %U %S"
times=$( { time "$BUILD_DIR/bin/game1" --dir "$game_dir" --speed real --until 20000 "$@" \
              >"$BUILD_DIR/realtime_cpu.out" 2>&1; } 2>&1 )
status=$?
[ -n "$xvfb" ] && kill "$xvfb"
if [ $status -ne 0 ]; then
    echo "realtime_cpu: game1 ended with status $status before the 20 s; see $BUILD_DIR/realtime_cpu.out" >&2
    exit 1
fi
read -r wall user sys <<<"$times"
awk -v w="$wall" -v u="$user" -v s="$sys" 'BEGIN {
    printf "realtime_cpu: %.1f s of play, %.2f s user + %.2f s system: %.1f %% of one core (goal < 5 %%)\n",
           w, u, s, 100 * (u + s) / w }'
