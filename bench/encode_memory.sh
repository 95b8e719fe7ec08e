#!/usr/bin/env bash
# Encodes a film made by ffmpeg's test sources (default two minutes of 320 x 240 at 25
# frames a second with 44.1 kHz stereo sound) with mmtool encode, and reports its peak
# memory and time (goal: a few frames' worth, whatever the film's length).
# Usage: bench/encode_memory.sh [seconds of film]
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$root/build}"
seconds="${1:-120}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ffmpeg -loglevel error -y -f lavfi -i testsrc=size=320x240:rate=25 \
    -f lavfi -i "sine=frequency=440:sample_rate=44100" -ac 2 -t "$seconds" \
    -c:v mpeg4 -q:v 5 -c:a pcm_s16le "$work/film.mkv" || exit 1
# GNU time (Debian's package "time") gives the peak resident memory and the time.
/usr/bin/time -f "%M %e" -o "$work/usage" "$BUILD_DIR/bin/mmtool" encode -q -o "$work/film.mm" \
    "$work/film.mkv" || { echo "encode_memory: mmtool failed" >&2; exit 1; }
read -r peak wall <"$work/usage"
echo "encode_memory: ${seconds} s of film, ${peak} KB peak, ${wall} s"
