#!/usr/bin/env bash
# Fuzzes every reader: each target runs SECONDS under libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer, then a table gives its executions, speed, coverage and
# findings. Targets named after SECONDS run alone.
#   scripts/fuzz.sh SECONDS [TARGET...]
# Builds clang's tree in build-fuzz/ (FUZZ_BUILD_DIR) first. Each target grows its corpus in
# build-fuzz/fuzz-work/TARGET/ from its findings (fuzz/corpus/TARGET/) and the seeds the
# build makes (build-fuzz/fuzz-seeds/TARGET/); what it finds goes to
# build-fuzz/fuzz-findings/TARGET/. A finding stops libFuzzer, so the target starts again
# for the time left, and every finding is kept. FUZZ_JOBS targets run at once (default: 6,
# at most every processor); FUZZ_NO_BUILD=1 runs the targets as they were last built;
# FUZZ_RUNS=N also ends a target once it has run N inputs (a campaign: ten million or an hour).
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"

source "$root/scripts/games.sh"
games=($(dusk_game_folders))
all_targets=(config "${games[@]/#/scene_}" "${games[@]/#/scenecheck_}" "${games[@]/#/state_}"
             movie movie_single library ani vga sound sound_single gun_config lightgun_cal
             input_script settings png wav media)

usage() {
    echo "Usage: scripts/fuzz.sh SECONDS [TARGET...]" >&2
    echo "Targets: ${all_targets[*]}" >&2
    exit 2
}

[ $# -ge 1 ] && [[ "$1" =~ ^[0-9]+$ ]] && [ "$1" -gt 0 ] || usage
seconds="$1"
shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")
for t in "${targets[@]}"; do
    [[ " ${all_targets[*]} " == *" $t "* ]] || { echo "fuzz.sh: no target $t" >&2; usage; }
done

jobs="${FUZZ_JOBS:-6}"
[ "$jobs" -gt "$(nproc)" ] && jobs="$(nproc)"

# The movie readers take whole films; a few of their chunks fit in 64 KiB. A film or sound
# of the media target is a fraction of a second, its seeds all below 16 KiB.
max_len_of() {
    case "$1" in
        movie | movie_single | library) echo 65536 ;;
        media) echo 16384 ;;
        # The checker reads on after every fault, so an input costs as much as it is long.
        scenecheck_game1 | scenecheck_game2) echo 2048 ;;
        *) echo 8192 ;;
    esac
}

build_targets() {
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$build" -DDUSK_FUZZ=ON -DCMAKE_C_COMPILER=clang \
            -DCMAKE_CXX_COMPILER=clang++ >&2 || return 1
    fi
    local names=(fuzz_seeds)
    for t in "${targets[@]}"; do names+=("fuzz_$t"); done
    cmake --build "$build" -j "$jobs" --target "${names[@]}" >&2
}

# Runs one target for the whole time, again after each finding; writes its row's figures.
fuzz_one() {
    local t="$1" work="$build/fuzz-work/$1" found="$build/fuzz-findings/$1"
    local log_dir="$build/fuzz-logs/$1"
    mkdir -p "$work" "$found" "$log_dir"
    # The corpus starts as a copy of the findings kept and the seeds, so that an input that
    # still fails can leave it (a finding stops libFuzzer, even while it reads the corpus).
    for d in "$root/fuzz/corpus/$t" "$build/fuzz-seeds/$t"; do
        [ -d "$d" ] && cp -n "$d"/* "$work"/ 2>/dev/null
    done
    local start now left round=0 runs=0 cov=0 ft=0 corpus=0 runs_cap=()
    start=$(date +%s)
    while :; do
        now=$(date +%s)
        left=$((seconds - (now - start)))
        [ "$left" -le 0 ] && break
        if [ -n "${FUZZ_RUNS:-}" ]; then
            [ "$runs" -ge "$FUZZ_RUNS" ] && break
            runs_cap=(-runs=$((FUZZ_RUNS - runs)))
        fi
        round=$((round + 1))
        local log="$log_dir/round$round.log"
        (cd "$found" && "$build/fuzz/fuzz_$t" "$work" "${runs_cap[@]}" -max_total_time="$left" \
            -max_len="$(max_len_of "$t")" \
            -timeout=10 -rss_limit_mb=1536 -print_final_stats=1 \
            -artifact_prefix="$found/" >"$log" 2>&1)
        local done_runs
        done_runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | head -1 |
            grep -o '[0-9]*$')
        if [ -z "$done_runs" ]; then
            # Stopped by a finding: the last status line has the count.
            done_runs=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
        fi
        runs=$((runs + ${done_runs:-0}))
        local last
        last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -1)
        if [ -n "$last" ]; then
            cov=$(grep -o 'cov: [0-9]*' <<<"$last" | grep -o '[0-9]*')
            ft=$(grep -o 'ft: [0-9]*' <<<"$last" | grep -o '[0-9]*')
            corpus=$(grep -o 'corp: [0-9]*' <<<"$last" | grep -o '[0-9]*')
        fi
        grep -q 'SUMMARY\|ERROR: libFuzzer' "$log" || break
        # The finding leaves the corpus, if it came from there.
        local artifact sum
        artifact=$(grep -o "Test unit written to [^ ]*" "$log" | tail -1 | cut -d' ' -f5)
        [ -f "$artifact" ] || break
        sum=$(sha1sum <"$artifact" | cut -d' ' -f1)
        for f in "$work"/*; do
            [ "$(sha1sum <"$f" | cut -d' ' -f1)" = "$sum" ] && rm -f "$f"
        done
    done
    local elapsed=$(($(date +%s) - start))
    [ "$elapsed" -le 0 ] && elapsed=1
    local findings
    findings=$(find "$found" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' \
        -o -name 'timeout-*' -o -name 'oom-*' -o -name 'slow-unit-*' \) | wc -l)
    echo "$t $runs $((runs / elapsed)) $cov $ft $corpus $findings" >"$log_dir/row"
}

[ -n "${FUZZ_NO_BUILD:-}" ] || build_targets || { echo "fuzz.sh: the fuzz targets did not build" >&2; exit 1; }
export -f fuzz_one max_len_of
export seconds build root
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'fuzz_one {}'

printf '%-14s %12s %8s %7s %8s %7s %9s\n' target executions exec/s cov features corpus findings
status=0
for t in "${targets[@]}"; do
    row="$build/fuzz-logs/$t/row"
    if [ ! -f "$row" ]; then
        printf '%-14s did not run\n' "$t"
        status=1
        continue
    fi
    read -r name runs rate cov ft corpus findings <"$row"
    printf '%-14s %12s %8s %7s %8s %7s %9s\n' "$name" "$runs" "$rate" "$cov" "$ft" "$corpus" \
        "$findings"
    [ "$findings" -gt 0 ] && status=1
done
echo "Findings: $build/fuzz-findings/TARGET/; logs: $build/fuzz-logs/TARGET/" >&2
exit $status
