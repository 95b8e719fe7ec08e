#!/usr/bin/env bash
# Times mmtool encode beside ffmpeg's own decode, scale and palette conversion of the same
# film (640 x 480 at 25 frames a second with 44.1 kHz stereo sound, made by ffmpeg's test
# sources), and gives the encoder's peak memory: the encoder should take about ffmpeg's
# time, and memory that does not grow with the film.
# Usage: bench/encode_speed.sh [seconds of film]
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$root/build}"
seconds="${1:-30}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ffmpeg -loglevel error -y -f lavfi -i testsrc2=size=640x480:rate=25 \
    -f lavfi -i "sine=frequency=440:sample_rate=44100" -ac 2 -t "$seconds" \
    -c:v libx264 -preset veryfast -c:a aac "$work/film.mp4" || exit 1
# GNU time (Debian's package "time") gives the peak resident memory and the times.
/usr/bin/time -f "%M %e %U" -o "$work/encoder" "$BUILD_DIR/bin/mmtool" encode -q -o "$work/film.mm" \
    --rate 15 "$work/film.mp4" || { echo "encode_speed: mmtool failed" >&2; exit 1; }
# The same pictures, at the same rate and size, made 8-bit with a palette of ffmpeg's own.
/usr/bin/time -f "%M %e %U" -o "$work/ffmpeg" ffmpeg -loglevel error -y -i "$work/film.mp4" \
    -vf "fps=15,scale=208:160:flags=area,split[a][b];[a]palettegen=max_colors=128[p];[b][p]paletteuse" \
    -ac 1 -ar 11111 -c:a pcm_u8 -f null - || exit 1
read -r peak wall user <"$work/encoder"
read -r fpeak fwall fuser <"$work/ffmpeg"
echo "encode_speed: ${seconds} s of 640x480 film: mmtool ${wall} s (${user} s of CPU), ${peak} KB peak;" \
    "ffmpeg ${fwall} s (${fuser} s of CPU), ${fpeak} KB peak"
