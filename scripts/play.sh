#!/usr/bin/env bash
# Plays a sample game: the first (default) or, with "--game 2" first, the second. In a
# window with sound when there is a display, else headless with a built-in input script on a
# copy of the game, keeping the recording and the trace. Other arguments go to the game
# (host options too).
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$root/build}"

source "$root/scripts/games.sh"
games=($(dusk_game_folders))
game=1
if [ "${1:-}" = "--game" ]; then
    if [[ " ${games[*]} " == *" game${2:-} "* ]]; then
        game=$2
    else
        numbers=$(echo "${games[*]#game}" | sed 's/ \([^ ]*\)$/ or \1/')
        echo "play.sh: --game takes $numbers, not '${2:-}'" >&2
        exit 2
    fi
    shift 2
fi
program="game$game"
game_dir="$BUILD_DIR/sample/game$game"  # made by the build (target sample_games)

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$BUILD_DIR/bin/$program" --dir "$game_dir" "$@"
fi

out_dir="$BUILD_DIR/play-headless"
rm -rf "$out_dir"
mkdir -p "$out_dir/frames"
# A copy of the game: what the script saves stays out of the player's own game directory.
cp -r "$game_dir" "$out_dir/game"
rm -f "$out_dir/game/state.gam"
if [ "$game" = 1 ]; then
    # Opens the menu, saves, goes on; shoots the town's saloon, bursts in, frees the
    # bartender, reloads and shoots for a drink; plays on.
    cat >"$out_dir/script.txt" <<'SCRIPT'
1500 click 30 180
2000 click 250 65
2500 click 160 100
9800 click 248 50
10500 click 160 100
11800 click 216 52
12100 click 300 190 right
15500 click 160 60
30000 quit
SCRIPT
else
    # Starts a new game through the menu, shoots the stagecoach's robber and then at where
    # the padre's attacker stands, reloads, plays on.
    cat >"$out_dir/script.txt" <<'SCRIPT'
1500 click 30 185
2000 click 70 30
3300 click 269 60
3700 click 269 60
4100 click 269 60
5800 click 195 60
6200 click 195 60
6600 click 300 190 right
30000 quit
SCRIPT
fi
"$BUILD_DIR/bin/$program" --headless --speed fast --dir "$out_dir/game" \
    --script "$out_dir/script.txt" --record "$out_dir/frames" --trace "$out_dir/trace.txt" \
    "$@" >"$out_dir/stdout.txt"
status=$?

echo "No display: $program ran headless on a copy of $game_dir ($out_dir/game) with the input script"
echo "$out_dir/script.txt; exit status $status."
echo "--- standard output ($out_dir/stdout.txt) ---"
cat "$out_dir/stdout.txt"
echo "--- trace ($out_dir/trace.txt) ---"
cat "$out_dir/trace.txt" 2>/dev/null
echo "--- recording: $(ls "$out_dir/frames" | wc -l) frames in $out_dir/frames ---"
exit $status
