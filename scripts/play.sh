#!/usr/bin/env bash
# Plays the first game on the sample game: in a window with sound when there is a display,
# else headless with a built-in input script, keeping the recording and the trace. Extra
# arguments go to the game (host options too).
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$root/build}"
game_dir="$BUILD_DIR/sample/game1"  # made by the build (target sample_games)

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$BUILD_DIR/bin/game1" --dir "$game_dir" "$@"
fi

out_dir="$BUILD_DIR/play-headless"
rm -rf "$out_dir"
mkdir -p "$out_dir/frames"
# A player who shoots at the outlaw, opens the menu, saves, goes on, reloads and plays on.
cat >"$out_dir/script.txt" <<'SCRIPT'
1500 click 30 180
2000 click 250 65
2500 click 160 100
4000 click 150 100
6000 click 160 190 right
7000 click 180 108
9000 click 150 110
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
