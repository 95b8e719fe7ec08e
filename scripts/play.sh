#!/usr/bin/env bash
# Plays the first game on the sample game: in a window with sound when there is a display,
# else headless with a built-in input script, keeping the recording and the trace. Extra
# arguments go to the game (host options too).
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$root/build}"
game_dir="$BUILD_DIR/sample"
if [ ! -d "$game_dir" ]; then
    # Until the sample game is generated: a directory with the configuration alone (plain
    # text, library, scene file, no buffer file, the mouse, the sound card at 220h, IRQ 7,
    # DMA 1, type 1, no asset prefix).
    game_dir="$BUILD_DIR/play"
    mkdir -p "$game_dir"
    printf 'plain\nsample.lib\nsample.scn\n\nM\nA220 I7 D1 T1\n\n' >"$game_dir/DUSKRA.CFG"
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$BUILD_DIR/bin/game1" --dir "$game_dir" "$@"
fi

out_dir="$BUILD_DIR/play-headless"
rm -rf "$out_dir"
mkdir -p "$out_dir/frames"
# A player who aims about, shoots a few times, reloads, opens and leaves the menu.
cat >"$out_dir/script.txt" <<'SCRIPT'
1000 move 160 100
2000 click 160 100
3000 click 100 80
4000 click 220 120
5000 click 160 190 right
6000 key esc
7000 key esc
20000 quit
SCRIPT
"$BUILD_DIR/bin/game1" --headless --speed fast --dir "$game_dir" --script "$out_dir/script.txt" \
    --record "$out_dir/frames" --trace "$out_dir/trace.txt" "$@" >"$out_dir/stdout.txt"
status=$?

echo "No display: game1 ran headless on $game_dir with the input script $out_dir/script.txt;"
echo "exit status $status."
echo "--- standard output ($out_dir/stdout.txt) ---"
cat "$out_dir/stdout.txt"
echo "--- trace ($out_dir/trace.txt) ---"
cat "$out_dir/trace.txt" 2>/dev/null
echo "--- recording: $(ls "$out_dir/frames" | wc -l) frames in $out_dir/frames ---"
exit $status
