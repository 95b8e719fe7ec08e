#!/usr/bin/env bash
# Plays the first game headless on a small game directory that this script makes in the
# build folder, and tells what happened. Extra arguments go to the game (host options too).
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$root/build}"
game_dir="$BUILD_DIR/play"
mkdir -p "$game_dir"

# The configuration: plain text, library, scene file, no buffer file, the mouse, the sound
# card at 220h, IRQ 7, DMA 1, type 1, no asset prefix.
printf 'plain\nsample.lib\nsample.scn\n\nM\nA220 I7 D1 T1\n\n' >"$game_dir/DUSKRA.CFG"

"$BUILD_DIR/bin/game1" --headless --speed fast --until 5000 --dir "$game_dir" \
    --trace "$game_dir/trace.txt" "$@" >"$game_dir/stdout.txt"
status=$?

echo "game1 ran headless on $game_dir for up to 5 s of virtual time; exit status $status."
echo "--- standard output ---"
cat "$game_dir/stdout.txt"
echo "--- trace ($game_dir/trace.txt) ---"
cat "$game_dir/trace.txt" 2>/dev/null
exit $status
