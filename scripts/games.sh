# The game folders (game1 game2 ...) of DUSK_GAMES in CMakeLists.txt, the one list of the
# games, for the scripts: source it, then call dusk_game_folders.
dusk_game_folders() {
    local root
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    sed -n '/^set(DUSK_GAMES$/,/)/p' "$root/CMakeLists.txt" |
        sed -n 's/^ *"[^ ]* *\([^ ]*\) .*/\1/p' | awk '!seen[$0]++'
}
